// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// "Film suchen" and "Platz für eine Aufnahme", driven headless through the
// real dialogs: what they list as the user types, the counts, the echo of the
// length, how a row is chosen (and that nothing is chosen on cancel), what a
// screen reader is told, and that every text fits at a large font.

#include "tests/dialogs/befehlshilfe.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include <ostream>
#include <utility>
#include <vector>

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString T(const char *utf8) { return QString::fromUtf8(utf8); }

using Wahl = std::vector<std::pair<int, int>>;

// Stations ARD and Arte.
// 1 "Krimis" 20:15, 4:00: "Tatort" (ARD, 1:30, "Müller ermittelt"),
//   "Polizeiruf" (ARD, 1:30); 60 minutes free.
// 2 "Straßenfeger" 00:00, 3:00: "Das Boot" (Arte, 1:00), "Der Mueller"
//   (Arte, 0:30, "Tatort"); 90 minutes free.
// 3 "Leer" 00:00, 3:00, no film; 180 minutes free.
// 4 "Geschützt" 00:00, 5:00, write-protected, no film.
class SuchDialoge : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        Katalog &k = *katalog;
        k.AddSender(T("ARD"));
        k.AddSender(T("Arte"));
        k.AddKassette(T("Krimis"), {20, 15}, {4, 0});
        k.AddFilm(1, {1, 30}, T("Tatort"), T("ARD"), T("Müller ermittelt"));
        k.AddFilm(1, {1, 30}, T("Polizeiruf"), T("ARD"), QString());
        k.AddKassette(T("Straßenfeger"), {0, 0}, {3, 0});
        k.AddFilm(2, {1, 0}, T("Das Boot"), T("Arte"), QString());
        k.AddFilm(2, {0, 30}, T("Der Mueller"), T("Arte"), T("Tatort"));
        k.AddKassette(T("Leer"), {0, 0}, {3, 0});
        k.AddKassette(T("Geschützt"), {0, 0}, {5, 0});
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

const QString Tatort = T("Krimis|20:15|ARD|Tatort|Müller ermittelt|01:30");
const QString Polizeiruf = T("Krimis|21:45|ARD|Polizeiruf||01:30");
const QString Boot = T("Straßenfeger|00:00|Arte|Das Boot||01:00");
const QString Mueller = T("Straßenfeger|01:00|Arte|Der Mueller|Tatort|00:30");

TEST_F(SuchDialoge, FilmSuchenOeffnetMitAllenFilmen)
{
    Bediene(FilmSuchen_Click, [&](QDialog &d) {
        EXPECT_EQ(d.objectName(), T("FilmSuchenForm"));
        EXPECT_EQ(d.windowTitle(), T("Film suchen"));
        EXPECT_EQ(Kind<QLabel>(d, "Label1")->text(), T("Suchen nach:"));
        EXPECT_EQ(Koepfe(d),
                  (QStringList{T("Kassette"), T("Zeit"), T("Sender"), T("Film"), T("Infos"),
                               T("Länge")}));
        // Catalogue order, the computed start times, no write protection
        // hiding anything.
        EXPECT_EQ(Zeilen(d), (QStringList{Tatort, Polizeiruf, Boot, Mueller}));
        EXPECT_EQ(Anzahl(d), T("4 Filme gefunden"));
        EXPECT_TRUE(Anzeigen(d)->isEnabled());
        EXPECT_TRUE(Anzeigen(d)->isDefault());
        EXPECT_EQ(Kind<QPushButton>(d, "Command2")->text(), T("Abbrechen"));
        EXPECT_EQ(d.focusWidget(), Box(d));
        EXPECT_EQ(TabReihenfolge(d),
                  (QStringList{T("Text1"), T("Tabelle1"), T("Command1"), T("Command2")}));
        // A screen reader names the box by its caption, the table by its
        // own name, and reads the count as shown, saying what it counts.
        EXPECT_EQ(Vorgelesen(Box(d)), T("Suchen nach:"));
        EXPECT_EQ(Vorgelesen(Tabelle(d)), T("Gefundene Filme"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "LabelAnzahl")), T("4 Filme gefunden"));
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
            Ersetze(d, T(fall.eingabe));
            EXPECT_EQ(Zeilen(d), fall.zeilen);
            EXPECT_EQ(Anzahl(d), T(fall.anzahl));
            EXPECT_EQ(Anzeigen(d)->isEnabled(), !fall.zeilen.isEmpty());
        }
        // With no rows, Enter does nothing and the dialog stays.
        Ersetze(d, T("zdf"));
        QTest::keyClick(Box(d), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // Narrowing keystroke by keystroke.
        Ersetze(d, QString());
        QStringList anzahlen;
        for (QChar c : T("polizei")) {
            Tippe(Box(d), QString(c));
            anzahlen << Anzahl(d);
        }
        EXPECT_EQ(anzahlen,
                  (QStringList{T("1 Film gefunden"), T("1 Film gefunden"), T("1 Film gefunden"),
                               T("1 Film gefunden"), T("1 Film gefunden"), T("1 Film gefunden"),
                               T("1 Film gefunden")}));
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
             Tippe(Box(d), T("strasse"));
             QTest::keyClick(Box(d), Qt::Key_Return);
         },
         {{2, 1}}},
        {"Pfeiltasten in der Box wandern durch die Tabelle",
         [](QDialog &d) {
             Tippe(Box(d), T("tatort"));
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
             Tippe(Box(d), T("mueller"));
             QTest::mouseClick(Anzeigen(d), Qt::LeftButton);
         },
         {{1, 1}}},
        {"Doppelklick",
         [](QDialog &d) {
             Tippe(Box(d), T("ard"));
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
             Tippe(Box(d), T("boot"));
             QTest::keyClick(Box(d), Qt::Key_Escape);
         },
         {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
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
        EXPECT_EQ(Anzahl(d), T("Kein Film gefunden"));
        EXPECT_FALSE(Anzeigen(d)->isEnabled());
        QTest::keyClick(Box(d), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    FilmSuchen_Click(leer);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(ansicht.gewaehlt.empty());
}

const QString Krimis = T("Krimis|01:00|23:15|2");
const QString Strassenfeger = T("Straßenfeger|01:30|01:30|2");
const QString Leer = T("Leer|03:00|00:00|0");

TEST_F(SuchDialoge, PlatzSuchenOeffnetMitNeunzigMinuten)
{
    Bediene(PlatzSuchen_Click, [&](QDialog &d) {
        EXPECT_EQ(d.objectName(), T("PlatzSuchenForm"));
        EXPECT_EQ(d.windowTitle(), T("Platz für eine Aufnahme"));
        EXPECT_EQ(Kind<QLabel>(d, "Label1")->text(), T("Länge:"));
        EXPECT_EQ(Koepfe(d),
                  (QStringList{T("Kassette"), T("Frei"), T("Nächster Film ab"), T("Filme")}));
        // As the new-film dialog proposes, selected so that typing replaces it.
        EXPECT_EQ(Box(d)->text(), T("01:30"));
        EXPECT_EQ(Box(d)->selectedText(), T("01:30"));
        EXPECT_EQ(Kind<QLabel>(d, "Label2")->text(), T("01:30"));
        EXPECT_EQ(Zeilen(d), (QStringList{Strassenfeger, Leer}));
        EXPECT_EQ(Anzahl(d), T("2 Kassetten mit genug Platz"));
        EXPECT_TRUE(Anzeigen(d)->isDefault());
        EXPECT_EQ(d.focusWidget(), Box(d));
        EXPECT_EQ(TabReihenfolge(d),
                  (QStringList{T("Text1"), T("Tabelle1"), T("Command1"), T("Command2")}));
        EXPECT_EQ(Vorgelesen(Box(d)), T("Länge:"));
        EXPECT_EQ(Vorgelesen(Tabelle(d)), T("Kassetten mit genug Platz"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "Label2")), T("01:30"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "Label2"), QAccessible::Description),
                  T("Länge, gelesen"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "LabelAnzahl")), T("2 Kassetten mit genug Platz"));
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
        const char *anzahl;
    };
    const std::vector<Fall> faelle = {
        {"60", "01:00", {Krimis, Strassenfeger, Leer}, "3 Kassetten mit genug Platz"},
        {"61", "01:01", {Strassenfeger, Leer}, "2 Kassetten mit genug Platz"},
        {"1:30", "01:30", {Strassenfeger, Leer}, "2 Kassetten mit genug Platz"}, // exactly
        {"2:00", "02:00", {Leer}, "1 Kassette mit genug Platz"},
        {"180", "03:00", {Leer}, "1 Kassette mit genug Platz"},
        {"181", "03:01", {}, "Keine Kassette hat genug Platz"},
        {"0", "00:00", {Krimis, Strassenfeger, Leer}, "3 Kassetten mit genug Platz"},
        {" 0090 ", "01:30", {Strassenfeger, Leer}, "2 Kassetten mit genug Platz"},
        {"1441", "Fehler", {}, "Keine Kassette hat genug Platz"},
        {"1,5", "Fehler", {}, "Keine Kassette hat genug Platz"}, // minutes: no fraction
        {"abc", "Fehler", {}, "Keine Kassette hat genug Platz"},
        {"", "Fehler", {}, "Keine Kassette hat genug Platz"},
    };
    const Wahl wahl = Bediene(PlatzSuchen_Click, [&](QDialog &d) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(fall.eingabe);
            Ersetze(d, T(fall.eingabe));
            EXPECT_EQ(Kind<QLabel>(d, "Label2")->text(), T(fall.echo));
            EXPECT_EQ(Zeilen(d), fall.zeilen);
            EXPECT_EQ(Anzahl(d), T(fall.anzahl));
            EXPECT_EQ(Anzeigen(d)->isEnabled(), !fall.zeilen.isEmpty());
        }
        // The box keeps out what the film dialogs keep out.
        Ersetze(d, T("1"));
        Tippe(Box(d), T("\u03a9"));
        EXPECT_EQ(Box(d)->text(), T("1"));
        // "Fehler": Enter does nothing; Esc cancels.
        Ersetze(d, T("x"));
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
             Tippe(Box(d), T("45"));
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
        for (void (*befehl)(Umgebung &) : {FilmSuchen_Click, PlatzSuchen_Click}) {
            Bediene(befehl, [&](QDialog &d) {
                SCOPED_TRACE(d.windowTitle().toStdString());
                EXPECT_EQ(d.minimumSize(), d.maximumSize()); // a fixed border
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
