// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// "Film suchen" and "Platz für eine Aufnahme", driven headless through the
// real dialogs: what they list as the user types, the counts, the echo of the
// length, how a row is chosen (and that nothing is chosen on cancel), sorting
// by a column, the tooltips of cut cells, the size they remember, what a
// screen reader is told, and that every text fits at a large font.

#include "dialogs/suchdialoge.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"
#include "tests/core/drucken.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QToolTip>

#include <ostream>
#include <utility>
#include <vector>


namespace {


using Wahl = std::vector<std::pair<int, int>>;

// Stations ARD and Arte.
// 1 "Krimis" 22:45, 4:00: "Tatort" (ARD, 1:30, "Müller ermittelt"),
//   "Polizeiruf" (ARD, 1:30, at 24:15, 01:30 into the tape); 60 minutes free.
// 2 "Straßenfeger" 00:00, 3:00: "Das Boot" (Arte, 1:00), "Der Mueller"
//   (Arte, 0:30, "Tatort"); 90 minutes free.
// 3 "Leer" 00:00, 3:00, no film; 180 minutes free.
// 4 "Geschützt" 00:00, 5:00, write-protected, no film (300 minutes free).
class SuchDialoge : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        // Every test starts as a fresh run: no remembered size, no search.
        QSettings einstellungen(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"));
        // The test program keeps its settings in a folder of its own.
        ASSERT_FALSE(einstellungen.fileName().startsWith(QDir::homePath() + u'/'))
            << einstellungen.fileName().toStdString();
        einstellungen.clear();
        LetzteFilmsuche().clear();
        Katalog &k = *katalog;
        k.AddSender(S("ARD"));
        k.AddSender(S("Arte"));
        k.AddKassette(S("Krimis"), {22, 45}, {4, 0});
        k.AddFilm(1, {1, 30}, S("Tatort"), S("ARD"), S("Müller ermittelt"));
        k.AddFilm(1, {1, 30}, S("Polizeiruf"), S("ARD"), QString());
        k.AddKassette(S("Straßenfeger"), {0, 0}, {3, 0});
        k.AddFilm(2, {1, 0}, S("Das Boot"), S("Arte"), QString());
        k.AddFilm(2, {0, 30}, S("Der Mueller"), S("Arte"), S("Tatort"));
        k.AddKassette(S("Leer"), {0, 0}, {3, 0});
        k.AddKassette(S("Geschützt"), {0, 0}, {5, 0});
        k.Kassetten[4].ReadOnly = true;
    }

    // Opens the dialog of befehl, runs handle on it, and returns what the
    // command then asked of the main window.
    Wahl Bediene(void (*befehl)(Umgebung &), const std::function<void(QDialog &)> &handle)
    {
        ansicht.gewaehlt.clear();
        bool offen = false;
        ::Bediene([&](QDialog &d) {
            offen = true;
            handle(d);
        });
        befehl(u);
        EXPECT_TRUE(offen);
        return ansicht.gewaehlt;
    }
};

QTableView *Tabelle(QDialog &d) { return Kind<QTableView>(d, "Tabelle1"); }
QLineEdit *Box(QDialog &d) { return Kind<QLineEdit>(d, "Text1"); }
QString Anzahl(QDialog &d) { return Kind<QLabel>(d, "LabelAnzahl")->text(); }
QPushButton *Anzeigen(QDialog &d) { return Kind<QPushButton>(d, "Command1"); }

// The rows of the table as shown, cells joined by "|".
QStringList Zeilen(QDialog &d)
{
    const QAbstractItemModel *m = Tabelle(d)->model();
    QStringList zeilen;
    for (int z = 0; z < m->rowCount(); ++z) {
        QStringList zellen;
        for (int s = 0; s < m->columnCount(); ++s)
            zellen << m->index(z, s).data().toString();
        zeilen << zellen.join(u'|');
    }
    return zeilen;
}

QStringList Koepfe(QDialog &d)
{
    const QAbstractItemModel *m = Tabelle(d)->model();
    QStringList koepfe;
    for (int s = 0; s < m->columnCount(); ++s)
        koepfe << m->headerData(s, Qt::Horizontal).toString();
    return koepfe;
}

// Replaces the box's text as a user would: select all, then type.
void Ersetze(QDialog &d, const QString &text)
{
    QLineEdit *box = Box(d);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    Tippe(box, text);
}

QPoint MitteDerZeile(QDialog &d, int zeile)
{
    QTableView *t = Tabelle(d);
    return t->visualRect(t->model()->index(zeile, 1)).center();
}

// A click on the caption of a column, as a user sorts by it.
void KlickeKopf(QDialog &d, const QString &kopf)
{
    QHeaderView *k = Tabelle(d)->horizontalHeader();
    for (int s = 0; s < k->count(); ++s) {
        if (k->model()->headerData(s, Qt::Horizontal).toString() == kopf) {
            const QPoint p(k->sectionViewportPosition(s) + k->sectionSize(s) / 2, k->height() / 2);
            QTest::mouseClick(k->viewport(), Qt::LeftButton, {}, p);
            return;
        }
    }
    ADD_FAILURE() << "no column " << kopf.toStdString();
}

// The column of a table as shown.
QStringList Spalte(QDialog &d, int spalte)
{
    const QAbstractItemModel *m = Tabelle(d)->model();
    QStringList zellen;
    for (int z = 0; z < m->rowCount(); ++z)
        zellen << m->index(z, spalte).data().toString();
    return zellen;
}

// The tooltip the table gives at the middle of a cell; empty when none shows.
QString Tooltip(QDialog &d, int zeile, int spalte)
{
    QTableView *t = Tabelle(d);
    const QPoint p = t->visualRect(t->model()->index(zeile, spalte)).center();
    // A tooltip fades out only after a delay: the one an earlier question
    // left behind is removed first.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("qtooltip_label"))
            delete w;
    }
    QHelpEvent frage(QEvent::ToolTip, p, t->viewport()->mapToGlobal(p));
    QApplication::sendEvent(t->viewport(), &frage);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// A double-click on the row as a user makes it: press, release, the
// double-click event, release.
void DoppelKlick(QDialog &d, int zeile)
{
    QWidget *vp = Tabelle(d)->viewport();
    const QPoint p = MitteDerZeile(d, zeile);
    QTest::mousePress(vp, Qt::LeftButton, {}, p);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
    QMouseEvent doppel(QEvent::MouseButtonDblClick, p, vp->mapToGlobal(p), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &doppel);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
}

const QString Tatort = S("Krimis|1|22:45|00:00|ARD|Tatort|Müller ermittelt|01:30");
// Past midnight the clock reads 24:15; the tape says where the film is.
const QString Polizeiruf = S("Krimis|2|24:15|01:30|ARD|Polizeiruf||01:30");
const QString Boot = S("Straßenfeger|1|00:00|00:00|Arte|Das Boot||01:00");
const QString Mueller = S("Straßenfeger|2|01:00|01:00|Arte|Der Mueller|Tatort|00:30");

TEST_F(SuchDialoge, FilmSuchenOeffnetMitAllenFilmen)
{
    Bediene(FilmSuchen_Click, [&](QDialog &d) {
        EXPECT_EQ(d.objectName(), S("FilmSuchenForm"));
        EXPECT_EQ(d.windowTitle(), S("Film suchen"));
        EXPECT_EQ(Kind<QLabel>(d, "Label1")->text(), S("Suchen nach:"));
        EXPECT_EQ(Koepfe(d),
                  (QStringList{S("Kassette"), S("Nr"), S("Zeit"), S("Band"), S("Sender"), S("Film"),
                               S("Infos"), S("Länge")}));
        // Catalogue order, the computed start times, no write protection
        // hiding anything.
        EXPECT_EQ(Zeilen(d), (QStringList{Tatort, Polizeiruf, Boot, Mueller}));
        EXPECT_EQ(Anzahl(d), S("4 Filme gefunden"));
        EXPECT_TRUE(Anzeigen(d)->isEnabled());
        EXPECT_TRUE(Anzeigen(d)->isDefault());
        EXPECT_EQ(Kind<QPushButton>(d, "Command2")->text(), S("Abbrechen"));
        EXPECT_EQ(d.focusWidget(), Box(d));
        EXPECT_EQ(TabReihenfolge(d),
                  (QStringList{S("Text1"), S("Tabelle1"), S("Command1"), S("Command2")}));
        // A screen reader names the box by its caption, the table by its
        // own name, and reads the count as shown, saying what it counts.
        EXPECT_EQ(Vorgelesen(Box(d)), S("Suchen nach:"));
        EXPECT_EQ(Vorgelesen(Tabelle(d)), S("Gefundene Filme"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "LabelAnzahl")), S("4 Filme gefunden"));
        EXPECT_FALSE(
            Vorgelesen(Kind<QLabel>(d, "LabelAnzahl"), QAccessible::Description).isEmpty());
        d.reject();
    });
}

TEST_F(SuchDialoge, FilmSuchenFolgtJedemTastendruck)
{
    struct Fall
    {
        const char *eingabe;
        QStringList zeilen;
        const char *anzahl;
    };
    const std::vector<Fall> faelle = {
        {"mueller", {Tatort, Mueller}, "2 Filme gefunden"}, // infos and film name
        {"Müller", {Tatort, Mueller}, "2 Filme gefunden"},
        {"muller", {Tatort}, "1 Film gefunden"}, // "ü" is "u"; a typed "u" is not "ue"
        {"tatort", {Tatort, Mueller}, "2 Filme gefunden"},
        {"tatort ard", {Tatort}, "1 Film gefunden"}, // station
        {"ARD TATORT", {Tatort}, "1 Film gefunden"},
        {"strasse", {Boot, Mueller}, "2 Filme gefunden"}, // cassette name
        {"boot strassenfeger", {Boot}, "1 Film gefunden"},
        {"krimi", {Tatort, Polizeiruf}, "2 Filme gefunden"},
        {"leer", {}, "Kein Film gefunden"}, // a cassette without films
        {"tatort zdf", {}, "Kein Film gefunden"},
        {"", {Tatort, Polizeiruf, Boot, Mueller}, "4 Filme gefunden"},
        {"   ", {Tatort, Polizeiruf, Boot, Mueller}, "4 Filme gefunden"},
    };
    Bediene(FilmSuchen_Click, [&](QDialog &d) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(fall.eingabe);
            Ersetze(d, S(fall.eingabe));
            EXPECT_EQ(Zeilen(d), fall.zeilen);
            EXPECT_EQ(Anzahl(d), S(fall.anzahl));
            EXPECT_EQ(Anzeigen(d)->isEnabled(), !fall.zeilen.isEmpty());
        }
        // With no rows, Enter does nothing and the dialog stays.
        Ersetze(d, S("zdf"));
        QTest::keyClick(Box(d), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // Narrowing keystroke by keystroke.
        Ersetze(d, QString());
        QStringList anzahlen;
        for (QChar c : S("polizei")) {
            Tippe(Box(d), QString(c));
            anzahlen << Anzahl(d);
        }
        EXPECT_EQ(anzahlen,
                  (QStringList{S("1 Film gefunden"), S("1 Film gefunden"), S("1 Film gefunden"),
                               S("1 Film gefunden"), S("1 Film gefunden"), S("1 Film gefunden"),
                               S("1 Film gefunden")}));
        d.reject();
    });
}

// Every way to choose a film names the right cassette and film to the main
// window; cancelling names none.
TEST_F(SuchDialoge, FilmSuchenWaehltDenFilm)
{
    struct Fall
    {
        const char *name;
        std::function<void(QDialog &)> handle;
        Wahl wahl;
    };
    const std::vector<Fall> faelle = {
        {"Anzeigen ohne Auswahl: die erste Zeile",
         [](QDialog &d) { QTest::mouseClick(Anzeigen(d), Qt::LeftButton); },
         {{1, 1}}},
        {"Enter in der Box",
         [](QDialog &d) {
             Tippe(Box(d), S("strasse"));
             QTest::keyClick(Box(d), Qt::Key_Return);
         },
         {{2, 1}}},
        {"Pfeiltasten in der Box wandern durch die Tabelle",
         [](QDialog &d) {
             Tippe(Box(d), S("tatort"));
             QTest::keyClick(Box(d), Qt::Key_Down);
             QTest::keyClick(Box(d), Qt::Key_Down);
             EXPECT_EQ(d.focusWidget(), Box(d));
             QTest::keyClick(Box(d), Qt::Key_Enter);
         },
         {{2, 2}}},
        {"gewählte Zeile, Enter in der Tabelle",
         [](QDialog &d) {
             QTest::mouseClick(Tabelle(d)->viewport(), Qt::LeftButton, {}, MitteDerZeile(d, 2));
             EXPECT_EQ(d.focusWidget(), Tabelle(d));
             QTest::keyClick(Tabelle(d), Qt::Key_Return);
         },
         {{2, 1}}},
        {"gewählte Zeile, dann gefiltert: die erste der übrigen",
         [](QDialog &d) {
             QTest::mouseClick(Tabelle(d)->viewport(), Qt::LeftButton, {}, MitteDerZeile(d, 1));
             Tippe(Box(d), S("mueller"));
             QTest::mouseClick(Anzeigen(d), Qt::LeftButton);
         },
         {{1, 1}}},
        {"Doppelklick",
         [](QDialog &d) {
             Tippe(Box(d), S("ard"));
             DoppelKlick(d, 1);
         },
         {{1, 2}}},
        {"Abbrechen",
         [](QDialog &d) {
             QTest::mouseClick(Tabelle(d)->viewport(), Qt::LeftButton, {}, MitteDerZeile(d, 1));
             QTest::mouseClick(Kind<QPushButton>(d, "Command2"), Qt::LeftButton);
         },
         {}},
        {"Esc",
         [](QDialog &d) {
             Tippe(Box(d), S("boot"));
             QTest::keyClick(Box(d), Qt::Key_Escape);
         },
         {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        LetzteFilmsuche().clear(); // each case as the first search of a run
        EXPECT_EQ(Bediene(FilmSuchen_Click, fall.handle), fall.wahl);
    }
    // Searching changes nothing and writes nothing.
    EXPECT_EQ(Datei(KassettenDatei), QByteArray());
    EXPECT_TRUE(plattform.meldungen.empty());
    EXPECT_EQ(ansicht.showKassetten + ansicht.aktListView, 0);
}

TEST_F(SuchDialoge, FilmSuchenOhneFilme)
{
    katalog = std::make_unique<Katalog>();
    Umgebung leer{*katalog, plattform, ansicht, nullptr};
    bool offen = false;
    ::Bediene([&](QDialog &d) {
        offen = true;
        EXPECT_EQ(Zeilen(d), QStringList());
        EXPECT_EQ(Anzahl(d), S("Kein Film gefunden"));
        EXPECT_FALSE(Anzeigen(d)->isEnabled());
        QTest::keyClick(Box(d), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    FilmSuchen_Click(leer);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(ansicht.gewaehlt.empty());
}

// The next film of "Krimis" would start at 25:45 by the clock, three hours
// into the tape.
const QString Krimis = S("Krimis|01:00|25:45|03:00|2");
const QString Strassenfeger = S("Straßenfeger|01:30|01:30|01:30|2");
const QString Leer = S("Leer|03:00|00:00|00:00|0");
const QString EineGeschuetzte
    = S("1 weitere Kassette hätte genug Zeit, ist aber schreibgeschützt.");

// The line below the count, empty while it is hidden.
QString Weitere(QDialog &d)
{
    auto *label = Kind<QLabel>(d, "LabelWeitere");
    return label->isVisible() ? label->text() : QString();
}

TEST_F(SuchDialoge, PlatzSuchenOeffnetMitNeunzigMinuten)
{
    Bediene(PlatzSuchen_Click, [&](QDialog &d) {
        EXPECT_EQ(d.objectName(), S("PlatzSuchenForm"));
        EXPECT_EQ(d.windowTitle(), S("Platz für eine Aufnahme"));
        EXPECT_EQ(Kind<QLabel>(d, "Label1")->text(), S("Länge:"));
        EXPECT_EQ(
            Koepfe(d),
            (QStringList{S("Kassette"), S("Frei"), S("Nächster Film ab"), S("Band"), S("Filme")}));
        // As the new-film dialog proposes, selected so that typing replaces it.
        EXPECT_EQ(Box(d)->text(), S("01:30"));
        EXPECT_EQ(Box(d)->selectedText(), S("01:30"));
        EXPECT_EQ(Kind<QLabel>(d, "Label2")->text(), S("01:30"));
        EXPECT_EQ(Zeilen(d), (QStringList{Strassenfeger, Leer}));
        EXPECT_EQ(Anzahl(d), S("2 Kassetten mit genug Platz"));
        // "Geschützt" would have the time.
        EXPECT_EQ(Weitere(d), EineGeschuetzte);
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "LabelWeitere")), EineGeschuetzte);
        EXPECT_TRUE(Anzeigen(d)->isDefault());
        EXPECT_EQ(d.focusWidget(), Box(d));
        EXPECT_EQ(TabReihenfolge(d),
                  (QStringList{S("Text1"), S("Tabelle1"), S("Command1"), S("Command2")}));
        EXPECT_EQ(Vorgelesen(Box(d)), S("Länge:"));
        EXPECT_EQ(Vorgelesen(Tabelle(d)), S("Kassetten mit genug Platz"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "Label2")), S("01:30"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "Label2"), QAccessible::Description),
                  S("Länge, gelesen"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "LabelAnzahl")), S("2 Kassetten mit genug Platz"));
        d.reject();
    });
}

TEST_F(SuchDialoge, PlatzSuchenLiestDieLaengeWieDieFilmdialoge)
{
    struct Fall
    {
        const char *eingabe;
        const char *echo;
        QStringList zeilen;
        QString anzahl;
        QString weitere;
    };
    const QString ungueltig = S("Bitte eine gültige Länge eingeben.");
    const std::vector<Fall> faelle = {
        {"60",
         "01:00",
         {Krimis, Strassenfeger, Leer},
         S("3 Kassetten mit genug Platz"),
         EineGeschuetzte},
        {"61", "01:01", {Strassenfeger, Leer}, S("2 Kassetten mit genug Platz"), EineGeschuetzte},
        {"1:30",
         "01:30",
         {Strassenfeger, Leer},
         S("2 Kassetten mit genug Platz"), // exactly
         EineGeschuetzte},
        {"2:00", "02:00", {Leer}, S("1 Kassette mit genug Platz"), EineGeschuetzte},
        {"180", "03:00", {Leer}, S("1 Kassette mit genug Platz"), EineGeschuetzte},
        {"181", "03:01", {}, S("Keine Kassette hat genug Platz"), EineGeschuetzte},
        {"300", "05:00", {}, S("Keine Kassette hat genug Platz"), EineGeschuetzte},
        {"301", "05:01", {}, S("Keine Kassette hat genug Platz"), QString()},
        {"0",
         "00:00",
         {Krimis, Strassenfeger, Leer},
         S("3 Kassetten mit genug Platz"),
         EineGeschuetzte},
        {" 0090 ",
         "01:30",
         {Strassenfeger, Leer},
         S("2 Kassetten mit genug Platz"),
         EineGeschuetzte},
        // What cannot be read as a length is said to be so, not that no
        // cassette has room.
        {"1441", "Fehler", {}, ungueltig, QString()},
        {"1,5", "Fehler", {}, ungueltig, QString()}, // minutes: no fraction
        {"abc", "Fehler", {}, ungueltig, QString()},
        {"E-240", "Fehler", {}, ungueltig, QString()},
        {"-30", "Fehler", {}, ungueltig, QString()},
        {"", "Fehler", {}, ungueltig, QString()},
    };
    const Wahl wahl = Bediene(PlatzSuchen_Click, [&](QDialog &d) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(fall.eingabe);
            Ersetze(d, S(fall.eingabe));
            EXPECT_EQ(Kind<QLabel>(d, "Label2")->text(), S(fall.echo));
            EXPECT_EQ(Zeilen(d), fall.zeilen);
            EXPECT_EQ(Anzahl(d), fall.anzahl);
            EXPECT_EQ(Weitere(d), fall.weitere);
            EXPECT_EQ(Anzeigen(d)->isEnabled(), !fall.zeilen.isEmpty());
        }
        // The box keeps out what the film dialogs keep out.
        Ersetze(d, S("1"));
        Tippe(Box(d), S("\u03a9"));
        EXPECT_EQ(Box(d)->text(), S("1"));
        // "Fehler": Enter does nothing; Esc cancels.
        Ersetze(d, S("x"));
        QTest::keyClick(Box(d), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(Box(d), Qt::Key_Escape);
    });
    EXPECT_EQ(wahl, Wahl());
}

TEST_F(SuchDialoge, PlatzSuchenWaehltDieKassette)
{
    struct Fall
    {
        const char *name;
        std::function<void(QDialog &)> handle;
        Wahl wahl;
    };
    const std::vector<Fall> faelle = {
        {"Enter: die beste", [](QDialog &d) { QTest::keyClick(Box(d), Qt::Key_Return); }, {{2, 0}}},
        {"getippt, Pfeil, Enter",
         [](QDialog &d) {
             Tippe(Box(d), S("45"));
             QTest::keyClick(Box(d), Qt::Key_Down);
             QTest::keyClick(Box(d), Qt::Key_Down);
             QTest::keyClick(Box(d), Qt::Key_Return);
         },
         {{2, 0}}},
        {"Doppelklick", [](QDialog &d) { DoppelKlick(d, 1); }, {{3, 0}}},
        {"Anzeigen", [](QDialog &d) { QTest::mouseClick(Anzeigen(d), Qt::LeftButton); }, {{2, 0}}},
        {"Abbrechen",
         [](QDialog &d) { QTest::mouseClick(Kind<QPushButton>(d, "Command2"), Qt::LeftButton); },
         {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(Bediene(PlatzSuchen_Click, fall.handle), fall.wahl);
    }
}

// The line below the list names the cassettes whose free time would do but
// that cannot take the film, one reason or both.
TEST_F(SuchDialoge, PlatzSuchenNenntVolleUndGeschuetzteKassetten)
{
    struct Fall
    {
        const char *name;
        std::function<void(Katalog &)> aendere;
        const char *eingabe;
        const char *weitere;
    };
    // "Leer" filled with 25 films of a minute: full, 155 minutes free.
    const auto fuelleLeer = [](Katalog &k) {
        for (int i = 0; i < 25; ++i)
            k.AddFilm(3, {0, 1}, S("Kurz"), S("ARD"), QString());
    };
    const std::vector<Fall> faelle = {
        {"zwei geschützte", [](Katalog &k) { k.Kassetten[3].ReadOnly = true; }, "1:30",
         "2 weitere Kassetten hätten genug Zeit, sind aber voll (25 Filme) oder "
         "schreibgeschützt."},
        {"eine volle, eine geschützte", fuelleLeer, "2:00",
         "2 weitere Kassetten hätten genug Zeit, sind aber voll (25 Filme) oder "
         "schreibgeschützt."},
        {"die volle allein",
         [&](Katalog &k) {
             fuelleLeer(k);
             k.Kassetten[4].ReadOnly = false;
         },
         "2:00", "1 weitere Kassette hätte genug Zeit, ist aber voll (25 Filme)."},
        {"voll und geschützt",
         [&](Katalog &k) {
             fuelleLeer(k);
             k.Kassetten[3].ReadOnly = true;
             k.Kassetten[4].ReadOnly = false;
         },
         "2:00",
         "1 weitere Kassette hätte genug Zeit, ist aber voll (25 Filme) und schreibgeschützt."},
        // "Leer" has 155 minutes: only "Geschützt" is left.
        {"zu wenig Zeit", fuelleLeer, "2:36",
         "1 weitere Kassette hätte genug Zeit, ist aber schreibgeschützt."},
        {"keine", [](Katalog &k) { k.Kassetten[4].ReadOnly = false; }, "1:30", ""},
    };
    const auto vorher = std::make_unique<Katalog>(*katalog);
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        *katalog = *vorher;
        fall.aendere(*katalog);
        Bediene(PlatzSuchen_Click, [&](QDialog &d) {
            Ersetze(d, S(fall.eingabe));
            EXPECT_EQ(Weitere(d), S(fall.weitere));
            // Shown or not, the line has its room: the table does not move.
            EXPECT_GE(Kind<QLabel>(d, "LabelWeitere")->width(),
                      Kind<QLabel>(d, "LabelWeitere")->sizeHint().width());
            d.reject();
        });
    }
}

// A click on a column header sorts by it: times and numbers by value, texts
// in German order; the second click turns it round, the third gives back the
// catalogue's order. Whatever the order, the row chosen is the film shown.
TEST_F(SuchDialoge, FilmSuchenSortiertNachDerGeklicktenSpalte)
{
    Katalog &k = *katalog;
    // Eleven episodes on "Leer", ten minutes each, and a cassette whose name
    // begins with an umlaut in lower case.
    for (int i = 1; i <= 11; ++i)
        k.AddFilm(3, {0, 10}, S("Folge ") + QString::number(i), S("Arte"), QString());
    k.AddKassette(S("ärger"), {23, 50}, {3, 0});
    k.AddFilm(5, {0, 20}, S("Zwischenspiel"), S("ARD"), QString());
    k.AddFilm(5, {0, 15}, S("Nachspiel"), S("ARD"), QString()); // at 24:10

    const Wahl wahl = Bediene(FilmSuchen_Click, [&](QDialog &d) {
        Tippe(Box(d), S("folge"));
        ASSERT_EQ(Tabelle(d)->model()->rowCount(), 11);
        KlickeKopf(d, S("Film"));
        // "Folge 2" before "Folge 10", as a reader counts.
        EXPECT_EQ(Spalte(d, 5).mid(0, 3), (QStringList{S("Folge 1"), S("Folge 2"), S("Folge 3")}));
        EXPECT_EQ(Spalte(d, 5).last(), S("Folge 11"));
        KlickeKopf(d, S("Nr"));
        EXPECT_EQ(Spalte(d, 1),
                  (QStringList{S("1"), S("2"), S("3"), S("4"), S("5"), S("6"), S("7"), S("8"),
                               S("9"), S("10"), S("11")}));
        KlickeKopf(d, S("Nr"));
        EXPECT_EQ(Spalte(d, 1).mid(0, 3), (QStringList{S("11"), S("10"), S("9")}));

        Ersetze(d, QString());
        KlickeKopf(d, S("Kassette"));
        // Case and umlauts as a German reader sorts; equal names keep their
        // films in order.
        EXPECT_EQ(Spalte(d, 0).mid(0, 3), (QStringList{S("ärger"), S("ärger"), S("Krimis")}));
        EXPECT_EQ(Spalte(d, 5).mid(0, 2), (QStringList{S("Zwischenspiel"), S("Nachspiel")}));
        EXPECT_EQ(Spalte(d, 0).last(), S("Straßenfeger"));
        // Times as times: 24:10 after 23:50, and the tape's "Band" by its
        // own value.
        KlickeKopf(d, S("Zeit"));
        const QStringList zeiten = Spalte(d, 2);
        EXPECT_EQ(zeiten.first(), S("00:00"));
        EXPECT_EQ(zeiten.mid(zeiten.size() - 3), (QStringList{S("23:50"), S("24:10"), S("24:15")}));
        KlickeKopf(d, S("Band"));
        EXPECT_EQ(Spalte(d, 3).last(), S("01:40")); // the eleventh episode
        // A new query keeps the order of the clicked column.
        KlickeKopf(d, S("Film"));
        Tippe(Box(d), S("spiel"));
        EXPECT_EQ(Spalte(d, 5), (QStringList{S("Nachspiel"), S("Zwischenspiel")}));
        Ersetze(d, S("e"));
        KlickeKopf(d, S("Zeit"));
        KlickeKopf(d, S("Zeit"));
        EXPECT_EQ(Spalte(d, 2).first(), S("24:15"));
        // The third click: the catalogue's order again.
        KlickeKopf(d, S("Zeit"));
        EXPECT_EQ(Zeilen(d).first(), Tatort);
        // Sorted by station, the third row chosen by click and Enter is the
        // film it shows.
        KlickeKopf(d, S("Sender"));
        EXPECT_EQ(Spalte(d, 4)[2], S("ARD"));
        EXPECT_EQ(Spalte(d, 5)[2], S("Zwischenspiel"));
        QTest::mouseClick(Tabelle(d)->viewport(), Qt::LeftButton, {}, MitteDerZeile(d, 2));
        QTest::keyClick(Tabelle(d), Qt::Key_Return);
    });
    EXPECT_EQ(wahl, (Wahl{{5, 1}}));
    // Double-click and Enter in the box, on a sorted table.
    EXPECT_EQ(Bediene(FilmSuchen_Click,
                      [&](QDialog &d) {
                          Ersetze(d, S("folge"));
                          KlickeKopf(d, S("Länge"));
                          KlickeKopf(d, S("Nr"));
                          KlickeKopf(d, S("Nr"));
                          DoppelKlick(d, 1); // "Folge 10"
                      }),
              (Wahl{{3, 10}}));
    EXPECT_EQ(Bediene(FilmSuchen_Click,
                      [&](QDialog &d) {
                          Ersetze(d, QString());
                          KlickeKopf(d, S("Film"));
                          QTest::keyClick(Box(d), Qt::Key_Return); // the first: "Das Boot"
                      }),
              (Wahl{{2, 1}}));
}

TEST_F(SuchDialoge, PlatzSuchenSortiertNachDerGeklicktenSpalte)
{
    const Wahl wahl = Bediene(PlatzSuchen_Click, [&](QDialog &d) {
        Ersetze(d, S("0"));
        EXPECT_EQ(Zeilen(d), (QStringList{Krimis, Strassenfeger, Leer})); // best fit first
        KlickeKopf(d, S("Nächster Film ab"));
        // By the clock: 00:00, 01:30, 25:45.
        EXPECT_EQ(Zeilen(d), (QStringList{Leer, Strassenfeger, Krimis}));
        KlickeKopf(d, S("Band"));
        KlickeKopf(d, S("Band"));
        EXPECT_EQ(Zeilen(d), (QStringList{Krimis, Strassenfeger, Leer}));
        KlickeKopf(d, S("Kassette"));
        EXPECT_EQ(Zeilen(d), (QStringList{Krimis, Leer, Strassenfeger}));
        // A new length keeps the order of the clicked column.
        Ersetze(d, S("61"));
        EXPECT_EQ(Zeilen(d), (QStringList{Leer, Strassenfeger}));
        QTest::keyClick(Box(d), Qt::Key_Return); // the first row shown
    });
    EXPECT_EQ(wahl, (Wahl{{3, 0}}));
    EXPECT_EQ(Bediene(PlatzSuchen_Click,
                      [&](QDialog &d) {
                          Ersetze(d, S("0"));
                          KlickeKopf(d, S("Frei"));
                          KlickeKopf(d, S("Frei"));
                          DoppelKlick(d, 1); // "Straßenfeger"
                      }),
              (Wahl{{2, 0}}));
}

// A cell too narrow for its text shows it whole when the mouse rests on it,
// as the main window's table does; a whole text shows none.
TEST_F(SuchDialoge, VerkuerzteZellenZeigenIhrenTextAlsTooltip)
{
    katalog->Filme[1][1].Infos
        = S("Müller ermittelt in einem Fall, der nie in seine Spalte passt <b>fett</b>");
    katalog->Kassetten[3].Name = S("Eine Kassette mit einem Namen, der nie in seine Spalte passt");
    Bediene(FilmSuchen_Click, [&](QDialog &d) {
        EXPECT_EQ(Tooltip(d, 0, 6),
                  S("<p style='white-space:pre'>Müller ermittelt in einem Fall, der nie in seine "
                    "Spalte passt &lt;b&gt;fett&lt;/b&gt;</p>"));
        EXPECT_EQ(Tooltip(d, 0, 5), QString()); // "Tatort"
        EXPECT_EQ(Tooltip(d, 0, 2), QString()); // a time
        d.reject();
    });
    Bediene(PlatzSuchen_Click, [&](QDialog &d) {
        ASSERT_EQ(Spalte(d, 0).last(), katalog->Kassetten[3].Name);
        EXPECT_EQ(Tooltip(d, 1, 0),
                  S("<p style='white-space:pre'>Eine Kassette mit einem Namen, "
                    "der nie in seine Spalte passt</p>"));
        EXPECT_EQ(Tooltip(d, 0, 0), QString());
        d.reject();
    });
}

// Both windows can be made larger (never smaller than their texts need);
// the table takes what they gain, and the next opening has the size the
// last one closed with, however it closed.
TEST_F(SuchDialoge, GroesseLaesstSichAendernUndBleibt)
{
    for (void (*befehl)(Umgebung &) : {FilmSuchen_Click, PlatzSuchen_Click}) {
        QSize gross;
        Bediene(befehl, [&](QDialog &d) {
            SCOPED_TRACE(d.windowTitle().toStdString());
            EXPECT_LT(d.minimumWidth(), d.maximumWidth());
            EXPECT_LT(d.minimumHeight(), d.maximumHeight());
            const QSize tabelle = Tabelle(d)->size();
            // Larger, within the screen (800 x 600 offscreen).
            const QSize mehr(qMin(60, d.screen()->availableSize().width() - d.width()), 40);
            ASSERT_GT(mehr.width(), 0);
            gross = d.size() + mehr;
            d.resize(gross);
            QCoreApplication::processEvents();
            EXPECT_EQ(d.size(), gross);
            EXPECT_EQ(Tabelle(d)->size(), tabelle + mehr);
            QTest::keyClick(Box(d), Qt::Key_Escape);
        });
        Bediene(befehl, [&](QDialog &d) {
            SCOPED_TRACE(d.windowTitle().toStdString());
            EXPECT_EQ(d.size(), gross);
            // Too small to show the texts: the smallest size that does.
            d.resize(10, 10);
            EXPECT_EQ(d.size(), d.minimumSize());
            QTest::keyClick(Box(d), Qt::Key_Return);
        });
        Bediene(befehl, [&](QDialog &d) {
            EXPECT_EQ(d.size(), d.minimumSize());
            d.reject();
        });
        // A size from elsewhere that the text would not fit is not taken.
        QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"))
            .setValue(
                QStringLiteral("%1/Groesse")
                    .arg(befehl == FilmSuchen_Click ? S("FilmSuchenForm") : S("PlatzSuchenForm")),
                QSize(5, 5));
        Bediene(befehl, [&](QDialog &d) {
            EXPECT_GE(d.width(), d.minimumWidth());
            EXPECT_GE(d.height(), d.minimumHeight());
            EXPECT_GT(d.minimumWidth(), 5);
            d.reject();
        });
    }
}

// The last search stays while the program runs: it opens again, selected,
// so that Enter repeats it and typing replaces it.
TEST_F(SuchDialoge, FilmSuchenBehaeltDenLetztenText)
{
    Bediene(FilmSuchen_Click, [&](QDialog &d) {
        EXPECT_EQ(Box(d)->text(), QString());
        Tippe(Box(d), S("boot"));
        QTest::keyClick(Box(d), Qt::Key_Escape);
    });
    EXPECT_EQ(Bediene(FilmSuchen_Click,
                      [&](QDialog &d) {
                          EXPECT_EQ(Box(d)->text(), S("boot"));
                          EXPECT_EQ(Box(d)->selectedText(), S("boot"));
                          EXPECT_EQ(Zeilen(d), QStringList{Boot});
                          EXPECT_EQ(Anzahl(d), S("1 Film gefunden"));
                          QTest::keyClick(Box(d), Qt::Key_Return);
                      }),
              (Wahl{{2, 1}}));
    EXPECT_EQ(Bediene(FilmSuchen_Click,
                      [&](QDialog &d) {
                          Tippe(Box(d), S("polizei"));
                          EXPECT_EQ(Box(d)->text(), S("polizei"));
                          QTest::keyClick(Box(d), Qt::Key_Return);
                      }),
              (Wahl{{1, 2}}));
    // Kept in memory only, not among the settings of the next run.
    const QStringList schluessel
        = QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren")).allKeys();
    EXPECT_EQ(schluessel, QStringList{S("FilmSuchenForm/Groesse")});
}

// At a large font both dialogs grow: every caption and button shows its text
// whole, and the table still shows its column captions whole.
TEST_F(SuchDialoge, TexteHabenBeiGrosserSchriftPlatz)
{
    const QFont vorher = QApplication::font();
    QFont gross = vorher;
    gross.setPointSize(vorher.pointSize() > 0 ? vorher.pointSize() * 2 : 20);
    QApplication::setFont(gross);
    QSize klein;
    for (const bool grossGeschrieben : {true, false}) {
        QApplication::setFont(grossGeschrieben ? gross : vorher);
        // The size a larger font left behind is not what is measured here.
        QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren")).clear();
        for (void (*befehl)(Umgebung &) : {FilmSuchen_Click, PlatzSuchen_Click}) {
            Bediene(befehl, [&](QDialog &d) {
                SCOPED_TRACE(d.windowTitle().toStdString());
                // Never smaller than its texts need.
                EXPECT_GE(d.width(), d.minimumSizeHint().width());
                for (QLabel *label : d.findChildren<QLabel *>())
                    EXPECT_GE(label->width(), label->sizeHint().width())
                        << label->objectName().toStdString();
                for (QPushButton *knopf : d.findChildren<QPushButton *>())
                    EXPECT_GE(knopf->width(), knopf->sizeHint().width())
                        << knopf->objectName().toStdString();
                QHeaderView *kopf = Tabelle(d)->horizontalHeader();
                for (int s = 0; s < kopf->count(); ++s)
                    EXPECT_GE(kopf->sectionSize(s), kopf->sectionSizeHint(s)) << s;
                if (befehl == FilmSuchen_Click) {
                    if (grossGeschrieben)
                        klein = d.size();
                    else
                        EXPECT_LT(d.width(), klein.width());
                }
                d.reject();
            });
        }
    }
    QApplication::setFont(vorher);
}

} // namespace
