// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The film commands and their two dialogs, driven headless through the real
// dialogs: preconditions and their messages, what the dialogs show and accept,
// what OK stores, and that "Kassetten.dat" is rewritten and the table
// refreshed exactly when it should be.
#include "core/zeit.h"
#include "dialogs/dialogstil.h"

#include "tests/core/drucken.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <ostream>
#include <vector>


namespace {


// The read-only refusal, compared character for character with the message the commands show.
const char *const Schreibschutz = "An dieser Kassette können keine Änderungen vorgenommen werden, "
                                  "das die Kassette schreibgeschützt ist.";

QLineEdit *Box(QDialog &d, const char *name) { return Kind<QLineEdit>(d, name); }

QString LabelText(QDialog &d, const char *name) { return Kind<QLabel>(d, name)->text(); }

// Command1 is the button announced as "OK"; Command2 is the one announced as "Abbrechen".
bool OkAn(QDialog &d) { return Kind<QPushButton>(d, "Command1")->isEnabled(); }

// Replaces a box's text as a user would: select all, delete, then type.
void Ersetze(QDialog &d, const char *box, const QString &text)
{
    // Gives the box the focus first, so the Delete key and Tippe's key events reach it as keyboard
    // input would. Delete removes the selection, so the typed text stands alone.
    QLineEdit *b = Box(d, box);
    b->setFocus();
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Delete);
    Tippe(b, text);
}

// Empty when no control of the dialog has the focus.
QString Fokus(QDialog &d) { return d.focusWidget() ? d.focusWidget()->objectName() : QString(); }

// The focus path of six Tab presses, starting where the focus is.
QStringList TabRunde(QDialog &d)
{
    QStringList namen;
    // Six presses over five focusable controls: the sixth entry repeats the first, which shows
    // that Tab wraps around.
    for (int i = 0; i < 6; ++i) {
        namen << Fokus(d);
        QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
    }
    return namen;
}

// Stations Kanal 1, Kanal 2, Arte. Cassette 1 "Spielfilme" from 00:05 with
// three films (01:30, 01:45, 00:50), cassette 2 "Leer" from 20:15 with none.
// Cassette 1 is current, no film.
void FuelleBeispiel(Katalog &k)
{
    // The start times follow from these: 00:05, then 01:35, 03:20 and 04:10 after the three films.
    k.AddSender(S("Kanal 1"));
    k.AddSender(S("Kanal 2"));
    k.AddSender(S("Arte"));
    k.AddKassette(S("Spielfilme"), {0, 5}, {4, 0});
    k.AddFilm(1, {1, 30}, S("Erster Film"), S("Kanal 1"), QString());
    k.AddFilm(1, {1, 45}, S("Zweiter Film"), S("Kanal 2"), S("mit Werbung"));
    k.AddFilm(1, {0, 50}, S("Dritter Film"), S("Arte"), QString());
    k.AddKassette(S("Leer"), {20, 15}, {3, 0});
    k.AktKassette = 1;
}

class Filme : public BefehlsTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so AppPfad points into the temporary folder before the
        // example is built.
        BefehlsTest::SetUp();
        FuelleBeispiel(k);
    }

    // A second catalogue like the example, in the same program folder.
    std::unique_ptr<Katalog> NochEinBeispiel() const
    {
        // Each case that breaks the catalogue gets a fresh copy, so k stays intact. The shared
        // AppPfad lets DateiDa see whether the command wrote the file.
        auto neu = std::make_unique<Katalog>();
        neu->AppPfad = k.AppPfad;
        FuelleBeispiel(*neu);
        return neu;
    }

    bool DateiDa() const { return QFile::exists(k.AppPfad + KassettenDatei); }
    QByteArray Datei() const { return BefehlsTest::Datei(KassettenDatei); }
    void EntferneDatei() const { QFile::remove(k.AppPfad + KassettenDatei); }

    std::vector<Zeit> Startzeiten(int kassette) const
    {
        std::vector<Zeit> z;
        // One entry more than there are films: the last is where a new film would start, 04:10 for
        // the example.
        for (int f = 1; f <= k.Kassetten[kassette].AnzahlFilme + 1; ++f)
            z.push_back(k.CalcStartzeit(kassette, f));
        return z;
    }

    Katalog &k = *katalog;
    FakePlattform &p = plattform;
    ZaehlAnsicht &a = ansicht;
};

// The single error box that a refused command must show, titled "Fehler".
std::vector<FakePlattform::Meldung> EinFehler(const char *text) { return {{S("Fehler"), S(text)}}; }

TEST_F(Filme, NeuerFilmOeffnetMitKassetteStartzeitUndErstemSender)
{
    // The cassette without films starts the new film at its own start time;
    // its name holds markup and an ampersand, which must show as typed.
    struct Fall
    {
        int kassette;
        const char *name;
        const char *start;
    };
    const Fall faelle[] = {
        {1, "Spielfilme", "04:10"},
        {2, "<b>Leer</b> & Co", "20:15"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        k.AktKassette = qint16(fall.kassette);
        // The name of cassette 2 holds markup and an ampersand, to show that Label2 displays it as
        // plain text.
        k.Kassetten[fall.kassette].Name = S(fall.name);
        bool offen = false;
        BeiDialog([&](QDialog &d) {
            offen = true;
            EXPECT_EQ(d.windowTitle(), S("neuen Film"));
            EXPECT_EQ(d.size(), ImDialog(d, QRect(0, 0, 4200, 2715)).size());
            EXPECT_EQ(LabelText(d, "Label2"), S(fall.name));
            EXPECT_EQ(Kind<QLabel>(d, "Label2")->textFormat(), Qt::PlainText);
            // Cassette 1 ends at 04:10, so the new film starts there. Cassette 2 has no films, so
            // its own start, 20:15, is shown.
            EXPECT_EQ(LabelText(d, "Label4"), S(fall.start));
            EXPECT_EQ(Box(d, "Text1")->text(), S("01:30"));
            EXPECT_EQ(LabelText(d, "Label6"), S("01:30"));
            EXPECT_EQ(Box(d, "Text2")->text(), QString());
            EXPECT_EQ(Box(d, "Text3")->text(), QString());
            auto *combo = Kind<QComboBox>(d, "Combo1");
            EXPECT_FALSE(combo->isEditable());
            EXPECT_EQ(combo->count(), 3);
            EXPECT_EQ(combo->itemText(0), S("Kanal 1"));
            EXPECT_EQ(combo->itemText(2), S("Arte"));
            EXPECT_EQ(combo->currentIndex(), 0);
            // The name box is still empty, and a missing name keeps OK disabled.
            EXPECT_FALSE(OkAn(d));
            // Disabled OK takes no focus.
            EXPECT_EQ(TabRunde(d),
                      QStringList({S("Text1"), S("Text2"), S("Combo1"), S("Text3"), S("Command2"),
                                   S("Text1")}));
            // Cancel closes the dialog, so NeuFilm_Click returns and the next case can run.
            QTest::mouseClick(Kind<QPushButton>(d, "Command2"), Qt::LeftButton);
        });
        NeuFilm_Click(u);
        EXPECT_TRUE(offen);
    }
    EXPECT_TRUE(p.meldungen.empty());
}

TEST_F(Filme, DialogeZeigenFeldbeschriftungAusrichtungUndFilter)
{
    BeiDialog([&](QDialog &d) {
        const std::pair<const char *, const char *> paare[]
            = {{"Label5", "Text1"}, {"Label7", "Text2"}, {"Label8", "Combo1"}, {"Label9", "Text3"}};
        // Each caption is linked to its field, so the caption's shortcut moves the focus there.
        for (const auto &[label, feld] : paare)
            EXPECT_EQ(Kind<QLabel>(d, label)->buddy(), Kind<QWidget>(d, feld)) << label;
        EXPECT_TRUE(Box(d, "Text1")->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(Box(d, "Text2")->alignment() & Qt::AlignRight);
        EXPECT_TRUE(Box(d, "Text3")->alignment() & Qt::AlignRight);
        for (const char *name : {"Label2", "Label4", "Label6"}) {
            auto *label = Kind<QLabel>(d, name);
            EXPECT_NE(label->frameShape(), QFrame::NoFrame) << name;
            EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << name;
            // Announced as what it shows; what that is only described.
            EXPECT_FALSE(label->text().isEmpty()) << name;
            EXPECT_EQ(Vorgelesen(label), label->text()) << name;
            EXPECT_FALSE(Vorgelesen(label, QAccessible::Description).isEmpty()) << name;
        }
        // Each box is announced by its caption; Qt names the station box by
        // its current station and labels it with its caption.
        const std::pair<const char *, const char *> namen[]
            = {{"Text1", "Länge:"},   {"Text2", "Name:"}, {"Text3", "Infos:"},
               {"Combo1", "Kanal 1"}, {"Command1", "OK"}, {"Command2", "Abbrechen"}};
        // The station box is announced by its current entry, "Kanal 1", not by its caption.
        for (const auto &[control, name] : namen)
            EXPECT_EQ(Vorgelesen(Kind<QWidget>(d, control)), S(name)) << control;
        EXPECT_EQ(BeschriftetVon(Kind<QWidget>(d, "Combo1")), QStringList{S("Sender:")});
        // What the data file cannot hold never gets into a box.
        for (const char *name : {"Text1", "Text2", "Text3"}) {
            Ersetze(d, name, S("1"));
            Tippe(Box(d, name), S("\u03a9"));
            // The Omega typed after "1" is refused by the filter in every box.
            EXPECT_EQ(Box(d, name)->text(), S("1")) << name;
        }
        d.reject();
    });
    NeuFilm_Click(u);
}

TEST_F(Filme, LaengeWirdGeprueftUndGespiegelt)
{
    struct Fall
    {
        const char *laenge;
        const char *name;
        const char *echo;
        bool ok;
    };
    const Fall faelle[] = {
        {"90", "Titel", "01:30", true},    {"0090", "Titel", "01:30", true},
        {"1440", "Titel", "24:00", true},  {"1441", "Titel", "Fehler", false},
        {"1:30", "Titel", "01:30", true},  {"24:59", "Titel", "24:59", true},
        {"1,5", "Titel", "Fehler", false}, {"-5", "Titel", "Fehler", false},
        {"abc", "Titel", "Fehler", false}, {"90", "", "01:30", false},
        {"90", " x ", "01:30", true},      {"90", "   ", "01:30", false},
        {"", "Titel", "Fehler", false},
    };
    bool offen = false;
    BeiDialog([&](QDialog &d) {
        offen = true;
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(std::string(fall.laenge) + " / " + fall.name);
            // Name first, then length, so the echo and the OK state reflect both values of the
            // case.
            Ersetze(d, "Text2", S(fall.name));
            Ersetze(d, "Text1", S(fall.laenge));
            // The echo shows the length as hh:mm, or "Fehler" when it is invalid. "90" and "0090"
            // give 01:30, "1440" gives 24:00 and "1441" is refused. Given as h:mm, even "24:59"
            // passes.
            EXPECT_EQ(LabelText(d, "Label6"), S(fall.echo));
            EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "Label6")), S(fall.echo));
            // OK needs a valid length and a name that holds more than spaces: " x " passes, "   "
            // does not.
            EXPECT_EQ(OkAn(d), fall.ok);
        }
        // OK is disabled now: Enter must not close the dialog; Esc does.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        // The last case left the length empty, so OK is off and Return must be ignored.
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    NeuFilm_Click(u);
    EXPECT_TRUE(offen);
    // Leaving with Esc added no film.
    EXPECT_EQ(k.Kassetten[1].AnzahlFilme, 3);
}

TEST_F(Filme, NeuerFilmSpeichertGetrimmtAmEnde)
{
    // Only spaces are trimmed; a no-break space is part of the text.
    struct Fall
    {
        const char *name;
        const char *infos;
        const char *nameGespeichert;
        const char *infosGespeichert;
    };
    const Fall faelle[] = {
        {"  Vierter Film  ", "  mit Werbung ", "Vierter Film", "mit Werbung"},
        {"Vierter Film", "   ", "Vierter Film", ""},
        {"\u00a0Vierter Film ", " \u00a0", "\u00a0Vierter Film", "\u00a0"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Resets the count so each case adds film 4 again, and the view counter so refreshes are
        // counted per case.
        k.Kassetten[1].AnzahlFilme = 3;
        a = ZaehlAnsicht();
        BeiDialog([&](QDialog &d) {
            Ersetze(d, "Text1", S("100"));
            Ersetze(d, "Text2", S(fall.name));
            // Down moves the station from Kanal 1 to Kanal 2.
            QTest::keyClick(Kind<QComboBox>(d, "Combo1"), Qt::Key_Down);
            Ersetze(d, "Text3", S(fall.infos));
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        });
        NeuFilm_Click(u);
        ASSERT_EQ(k.Kassetten[1].AnzahlFilme, 4);
        const Film &f = k.Filme[1][4];
        EXPECT_EQ(f.Name, S(fall.nameGespeichert));
        EXPECT_EQ(f.Infos, S(fall.infosGespeichert));
        EXPECT_EQ(f.Sender, S("Kanal 2"));
        // The 100 minutes typed are stored as 1:40.
        EXPECT_EQ(f.Laenge, (Zeit{1, 40}));
        // The file is rewritten to exactly the catalogue's current bytes.
        EXPECT_EQ(Datei(), KassettenBytes(k));
        // A save refreshes the film list once and leaves the cassette list alone.
        EXPECT_EQ(a.aktListView, 1);
        EXPECT_EQ(a.showKassetten, 0);
    }
    EXPECT_EQ(k.Filme[1][3].Name, S("Dritter Film"));
    EXPECT_TRUE(p.meldungen.empty());
}

TEST_F(Filme, NeuerFilmErgibtDieErwarteteDatei)
{
    // A smaller catalogue, so the whole expected file fits in the test. It uses the same folder,
    // so Datei reads what the command wrote.
    auto klein = std::make_unique<Katalog>();
    klein->AppPfad = k.AppPfad;
    klein->AddSender(S("Kanal 1"));
    klein->AddSender(S("Kanal 2"));
    klein->AddKassette(S("Spielfilme"), {0, 5}, {4, 0});
    klein->AddFilm(1, {1, 30}, S("Erster Film"), S("Kanal 1"), QString());
    klein->AktKassette = 1;
    Umgebung kleinU{*klein, p, a, nullptr};

    BeiDialog([&](QDialog &d) {
        Ersetze(d, "Text1", S("105"));
        Ersetze(d, "Text2", S("Zweiter Film"));
        QTest::keyClick(Kind<QComboBox>(d, "Combo1"), Qt::Key_Down);
        Ersetze(d, "Text3", S("mit Werbung"));
        QTest::mouseClick(Kind<QPushButton>(d, "Command1"), Qt::LeftButton);
    });
    NeuFilm_Click(kleinU);
    // Cassette lines are name, 00:05, 04:00 and the film count " 2" with a leading space. Each
    // film follows as name, station, length and infos. Every line ends in CR LF, and 105 minutes
    // appear as 01:45.
    EXPECT_EQ(Datei(),
              QByteArray("Spielfilme\r\n00:05\r\n04:00\r\n 2\r\n"
                         "Erster Film\r\nKanal 1\r\n01:30\r\n\r\n"
                         "Zweiter Film\r\nKanal 2\r\n01:45\r\nmit Werbung\r\n"));
}

TEST_F(Filme, GeschuetzteKassetteNimmtBisZum25tenFilmAuf)
{
    k.AktKassette = 2;
    // Read-only does not stop new films; the refusals below show that it stops changing or
    // deleting existing ones.
    k.Kassetten[2].ReadOnly = true;
    // 24 films of 30 minutes leave room for one more under the limit of 25.
    for (int i = 0; i < 24; ++i)
        k.AddFilm(2, {0, 30}, S("Folge"), S("Arte"), QString());

    bool offen = false;
    BeiDialog([&](QDialog &d) {
        offen = true;
        // 20:15 plus 24 half hours: the hours run on past 24.
        EXPECT_EQ(LabelText(d, "Label4"), S("32:15"));
        Ersetze(d, "Text2", S("Letzte Folge"));
        // The keypad Enter also presses OK, storing the defaults: the first station and 1:30.
        QTest::keyClick(d.focusWidget(), Qt::Key_Enter);
    });
    NeuFilm_Click(u);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(p.meldungen.empty());
    ASSERT_EQ(k.Kassetten[2].AnzahlFilme, 25);
    EXPECT_EQ(k.Filme[2][25].Name, S("Letzte Folge"));
    EXPECT_EQ(k.Filme[2][25].Sender, S("Kanal 1"));
    EXPECT_EQ(k.Filme[2][25].Laenge, (Zeit{1, 30}));
    EXPECT_EQ(a.aktListView, 1);

    // With 25 films the command refuses before any dialog opens.
    EXPECT_FALSE(OeffneteDialog([&] { NeuFilm_Click(u); }));
    EXPECT_EQ(p.meldungen, EinFehler("Es können maximal nur 25 Filme gespeichert werden."));
    EXPECT_EQ(k.Kassetten[2].AnzahlFilme, 25);
    EXPECT_EQ(a.aktListView, 1);
}

TEST_F(Filme, AblehnungenInDerReihenfolgeDerPruefungen)
{
    struct Fall
    {
        const char *wie;
        void (*befehl)(Umgebung &);
        std::function<void(Katalog &)> lage;
        const char *text;
    };
    // Fills cassette 1 up to the limit of 25 films.
    auto voll = [](Katalog &k) {
        while (k.Kassetten[1].AnzahlFilme < 25)
            k.AddFilm(1, {0, 10}, S("F"), S("Arte"), QString());
    };
    const char *kassetteWaehlen = "Sie müssen eine Kassette und einen Film auswählen.";
    const char *filmWaehlen = "Sie müssen einen Film auswählen.";
    const char *nurLetzter = "Sie können nur den letzten Film löschen.";
    // Each case sets up a state where several checks could fail, and the expected text shows which
    // check comes first. For a new film: cassette, then the film count, then stations. For
    // properties and delete: cassette and film before read-only. Delete checks for the last film
    // even before read-only.
    const std::vector<Fall> faelle = {
        {"neu: keine Kassette, keine Sender", NeuFilm_Click,
         [](Katalog &k) {
             k.AktKassette = 0;
             k.AnzSender = 0;
         },
         "Sie müssen eine Kassette auswählen."},
        {"neu: 25 Filme, keine Sender", NeuFilm_Click,
         [&](Katalog &k) {
             voll(k);
             k.AnzSender = 0;
         },
         "Es können maximal nur 25 Filme gespeichert werden."},
        {"neu: keine Sender", NeuFilm_Click, [](Katalog &k) { k.AnzSender = 0; },
         "Um einen neuen Film zu erstellen, müssen Sender vordefiniert sein."},
        {"eigenschaften: keine Kassette, alter Film", SetFilmEigenschaften_Click,
         [](Katalog &k) {
             k.AktKassette = 0;
             k.AktFilm = 2;
         },
         kassetteWaehlen},
        {"eigenschaften: kein Film, geschützt", SetFilmEigenschaften_Click,
         [](Katalog &k) { k.Kassetten[1].ReadOnly = true; }, filmWaehlen},
        {"eigenschaften: Film hinter dem letzten", SetFilmEigenschaften_Click,
         [](Katalog &k) { k.AktFilm = 4; }, filmWaehlen},
        {"eigenschaften: geschützt", SetFilmEigenschaften_Click,
         [](Katalog &k) {
             k.AktFilm = 2;
             k.Kassetten[1].ReadOnly = true;
         },
         Schreibschutz},
        {"löschen: keine Kassette, alter Film", LoeschenFilm_Click,
         [](Katalog &k) {
             k.AktKassette = 0;
             k.AktFilm = 3;
         },
         kassetteWaehlen},
        {"löschen: kein Film, geschützt", LoeschenFilm_Click,
         [](Katalog &k) { k.Kassetten[1].ReadOnly = true; }, filmWaehlen},
        {"löschen: erster Film", LoeschenFilm_Click, [](Katalog &k) { k.AktFilm = 1; }, nurLetzter},
        {"löschen: nicht der letzte, geschützt", LoeschenFilm_Click,
         [](Katalog &k) {
             k.AktFilm = 2;
             k.Kassetten[1].ReadOnly = true;
         },
         nurLetzter},
        {"löschen: Film hinter dem letzten", LoeschenFilm_Click, [](Katalog &k) { k.AktFilm = 4; },
         nurLetzter},
        {"löschen: letzter, geschützt", LoeschenFilm_Click,
         [](Katalog &k) {
             k.AktFilm = 3;
             k.Kassetten[1].ReadOnly = true;
         },
         Schreibschutz},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.wie);
        // A fresh catalogue per case, so one case's state does not carry into the next.
        auto kat = NochEinBeispiel();
        fall.lage(*kat);
        const QByteArray vorher = KassettenBytes(*kat);
        FakePlattform pl;
        ZaehlAnsicht an;
        Umgebung um{*kat, pl, an, nullptr};
        // OeffneteDialog closes any dialog that opens despite the refusal, so the test cannot
        // hang.
        const bool geoeffnet = OeffneteDialog([&] { fall.befehl(um); });
        EXPECT_EQ(pl.meldungen, EinFehler(fall.text));
        EXPECT_FALSE(geoeffnet);
        // None of these refusals ends the program.
        EXPECT_EQ(pl.beendet, 0);
        EXPECT_EQ(KassettenBytes(*kat), vorher);
        EXPECT_FALSE(DateiDa());
        // A refused command refreshes neither list.
        EXPECT_EQ(an.aktListView + an.showKassetten, 0);
    }
}

TEST_F(Filme, EigenschaftenOeffnenMitDemFilmUndFokusAufAbbrechen)
{
    // Film 2 starts at 01:35, after the 01:30 film that starts at 00:05.
    k.AktFilm = 2;
    bool offen = false;
    BeiDialog([&](QDialog &d) {
        offen = true;
        EXPECT_EQ(d.windowTitle(), S("Eigenschaften"));
        EXPECT_EQ(d.size(), ImDialog(d, QRect(0, 0, 4155, 2715)).size());
        EXPECT_EQ(LabelText(d, "Label2"), S("Spielfilme"));
        EXPECT_EQ(LabelText(d, "Label4"), S("01:35"));
        EXPECT_EQ(Box(d, "Text1")->text(), S("01:45"));
        EXPECT_EQ(LabelText(d, "Label6"), S("01:45"));
        EXPECT_EQ(Box(d, "Text2")->text(), S("Zweiter Film"));
        EXPECT_EQ(Box(d, "Text3")->text(), S("mit Werbung"));
        auto *combo = Kind<QComboBox>(d, "Combo1");
        EXPECT_FALSE(combo->isEditable());
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), S("Kanal 1"));
        EXPECT_EQ(combo->itemText(2), S("Arte"));
        EXPECT_EQ(combo->currentText(), S("Kanal 2"));
        EXPECT_TRUE(OkAn(d));
        // Here the focus starts on Cancel, and Tab visits the controls in a different order than
        // in the new film dialog.
        EXPECT_EQ(TabRunde(d),
                  QStringList({S("Command2"), S("Command1"), S("Text3"), S("Combo1"), S("Text2"),
                               S("Text1")}));
        // The same live check as in the new film dialog.
        Ersetze(d, "Text1", S("1441"));
        // 1441 minutes is one past the limit, so the echo shows "Fehler".
        EXPECT_EQ(LabelText(d, "Label6"), S("Fehler"));
        EXPECT_FALSE(OkAn(d));
        Ersetze(d, "Text1", S("75"));
        EXPECT_EQ(LabelText(d, "Label6"), S("01:15"));
        EXPECT_TRUE(OkAn(d));
        // Enter in a box presses OK.
        Box(d, "Text2")->setFocus();
        // Return in a box presses OK, even though the focus started on Cancel.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    SetFilmEigenschaften_Click(u);
    EXPECT_TRUE(offen);
    EXPECT_EQ(k.Filme[1][2].Laenge, (Zeit{1, 15}));
    EXPECT_TRUE(p.meldungen.empty());
}

TEST_F(Filme, EigenschaftenSpeichernUndVerschiebenNurSpaetereStartzeiten)
{
    k.AktFilm = 2;
    // 00:05 plus 1:30, 1:45 and 0:50 in turn, with the last entry where a new film would go.
    const auto vorher = Startzeiten(1);
    ASSERT_EQ(vorher, (std::vector<Zeit>{{0, 5}, {1, 35}, {3, 20}, {4, 10}}));
    BeiDialog([&](QDialog &d) {
        // The leading no-break space is kept and only the trailing spaces are trimmed.
        Ersetze(d, "Text2", S("\u00a0Zweiter Teil  "));
        // Infos of nothing but spaces are stored empty.
        Ersetze(d, "Text3", S("   "));
        Ersetze(d, "Text1", S("120"));
        QTest::keyClick(Kind<QComboBox>(d, "Combo1"), Qt::Key_Down);
        QTest::mouseClick(Kind<QPushButton>(d, "Command1"), Qt::LeftButton);
    });
    SetFilmEigenschaften_Click(u);

    EXPECT_EQ(k.Kassetten[1].AnzahlFilme, 3);
    const Film &f = k.Filme[1][2];
    EXPECT_EQ(f.Name, S("\u00a0Zweiter Teil"));
    EXPECT_EQ(f.Infos, QString());
    EXPECT_EQ(f.Laenge, (Zeit{2, 0}));
    EXPECT_EQ(f.Sender, S("Arte"));
    // Film 2 grows from 1:45 to 2:00, so only the later starts move by 15 minutes: 03:20 becomes
    // 03:35 and 04:10 becomes 04:25. Film 2's own start stays 01:35.
    EXPECT_EQ(Startzeiten(1), (std::vector<Zeit>{{0, 5}, {1, 35}, {3, 35}, {4, 25}}));
    EXPECT_EQ(k.Filme[1][3].Name, S("Dritter Film"));
    EXPECT_EQ(Datei(), KassettenBytes(k));
    // The file holds the no-break space as the single byte 0xA0, and the empty infos as an empty
    // line.
    EXPECT_TRUE(Datei().contains("\xa0Zweiter Teil\r\nArte\r\n02:00\r\n\r\n"));
    EXPECT_EQ(a.aktListView, 1);
    EXPECT_EQ(a.showKassetten, 0);
    // Saving the properties leaves the current cassette and film as they were.
    EXPECT_EQ(k.AktKassette, 1);
    EXPECT_EQ(k.AktFilm, 2);
}

TEST_F(Filme, AbbrechenSpeichertNichtsAberSchreibtDieDateiNeu)
{
    struct Weg
    {
        const char *wie;
        std::function<void(QDialog &)> schliesse;
    };
    const Weg wege[] = {
        {"Abbrechen",
         [](QDialog &d) { QTest::mouseClick(Kind<QPushButton>(d, "Command2"), Qt::LeftButton); }},
        {"Esc", [](QDialog &d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }},
        {"Enter auf Abbrechen",
         [](QDialog &d) {
             Kind<QPushButton>(d, "Command2")->setFocus();
             QTest::keyClick(d.focusWidget(), Qt::Key_Return);
         }},
        {"Schließfeld", [](QDialog &d) { d.close(); }},
    };
    // Both dialogs, each closed in all four ways.
    for (auto befehl : {NeuFilm_Click, SetFilmEigenschaften_Click}) {
        for (const Weg &weg : wege) {
            SCOPED_TRACE(weg.wie);
            // The file is removed first, so the check below shows that closing the dialog writes
            // it again.
            EntferneDatei();
            k.AktFilm = 2;
            // Captured before the dialog opens; closing without OK must leave the catalogue at
            // exactly these bytes.
            const QByteArray vorher = KassettenBytes(k);
            a = ZaehlAnsicht();
            bool offen = false;
            BeiDialog([&](QDialog &d) {
                offen = true;
                // Everything valid, so OK would store all of it.
                Ersetze(d, "Text1", S("20"));
                Ersetze(d, "Text2", S("Anderer Name"));
                Ersetze(d, "Text3", S("Andere Infos"));
                QTest::keyClick(Kind<QComboBox>(d, "Combo1"), Qt::Key_Down);
                EXPECT_TRUE(OkAn(d));
                weg.schliesse(d);
            });
            befehl(u);
            EXPECT_TRUE(offen);
            EXPECT_EQ(KassettenBytes(k), vorher);
            // Even a cancelled dialog rewrites the file, with the unchanged catalogue, and
            // refreshes the film list once.
            EXPECT_EQ(Datei(), vorher);
            EXPECT_EQ(a.aktListView, 1);
        }
    }
    EXPECT_TRUE(p.meldungen.empty());
}

TEST_F(Filme, LoeschenNimmtNurDenLetztenUndDanachGiltKeinFilmMehr)
{
    // Film 3 is the last of the cassette, so it may be deleted.
    k.AktFilm = 3;
    LoeschenFilm_Click(u);
    EXPECT_TRUE(p.meldungen.empty());
    EXPECT_EQ(k.Kassetten[1].AnzahlFilme, 2);
    EXPECT_EQ(Datei(), KassettenBytes(k));
    // The film count in the file has dropped to " 2".
    EXPECT_TRUE(Datei().startsWith("Spielfilme\r\n00:05\r\n04:00\r\n 2\r\n"));
    EXPECT_FALSE(Datei().contains("Dritter Film"));
    // Only the film list is refreshed after a delete.
    EXPECT_EQ(a.aktListView, 1);
    // Only picking a row changes the current film.
    EXPECT_EQ(k.AktFilm, 3);

    // The current film now names the freed slot: no command may act on it.
    EntferneDatei();
    // AktFilm 3 now lies past the last film, 2. Properties refuses with "Sie müssen einen Film
    // auswählen." and delete with "Sie können nur den letzten Film löschen.".
    EXPECT_FALSE(OeffneteDialog([&] { SetFilmEigenschaften_Click(u); }));
    LoeschenFilm_Click(u);
    EXPECT_EQ(p.texte(),
              (std::vector<QString>{S("Sie müssen einen Film auswählen."),
                                    S("Sie können nur den letzten Film löschen.")}));
    // Neither refusal writes the file.
    EXPECT_FALSE(DateiDa());
    EXPECT_EQ(a.aktListView, 1);

    // Film 2 is now the last, so it may be deleted; that is the second refresh of the list.
    k.AktFilm = 2;
    LoeschenFilm_Click(u);
    EXPECT_EQ(k.Kassetten[1].AnzahlFilme, 1);
    EXPECT_EQ(Datei(), KassettenBytes(k));
    EXPECT_EQ(a.aktListView, 2);
    // The successful delete adds no message to the two refusals.
    EXPECT_EQ(p.meldungen.size(), 2u);
}

TEST_F(Filme, SenderDesFilmsNichtGenauEinmalBeendetDasProgramm)
{
    struct Fall
    {
        const char *wie;
        std::function<void(Katalog &)> lage;
    };
    // The film's station must match a station exactly once. A different case, a trailing space, a
    // missing or removed station, and a doubled one all end the program.
    const Fall faelle[] = {
        {"fehlt", [](Katalog &k) { k.Filme[1][2].Sender = S("Kanal 9"); }},
        {"andere Schreibung", [](Katalog &k) { k.Filme[1][2].Sender = S("kanal 2"); }},
        {"Leerzeichen", [](Katalog &k) { k.Filme[1][2].Sender = S("Kanal 2 "); }},
        {"gelöscht", [](Katalog &k) { k.RemoveSender(2); }},
        {"doppelt", [](Katalog &k) { k.AddSender(S("Kanal 2")); }},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.wie);
        auto kat = NochEinBeispiel();
        kat->AktFilm = 2;
        fall.lage(*kat);
        const QByteArray vorher = KassettenBytes(*kat);
        FakePlattform pl;
        ZaehlAnsicht an;
        Umgebung um{*kat, pl, an, nullptr};
        const bool geoeffnet = OeffneteDialog([&] { SetFilmEigenschaften_Click(um); });
        EXPECT_EQ(pl.meldungen, EinFehler("Schwerer Programmfehler."));
        // The program is ended once, after the single error box, without any dialog or written
        // file.
        EXPECT_EQ(pl.beendet, 1);
        EXPECT_FALSE(geoeffnet);
        EXPECT_FALSE(DateiDa());
        EXPECT_EQ(KassettenBytes(*kat), vorher);
        EXPECT_EQ(an.aktListView + an.showKassetten, 0);
    }
}

TEST_F(Filme, AenderungDerInfosPrueftErneut)
{
    // A film read from a file may have an empty name. Loading it changes no
    // box that would run the check, so OK starts enabled; the first change of
    // the info box runs it.
    k.Filme[1][1].Name = QString();
    k.AktFilm = 1;
    BeiDialog([&](QDialog &d) {
        EXPECT_TRUE(OkAn(d));
        // Typing into the info box runs the check, which now finds the empty name and disables OK.
        Tippe(Box(d, "Text3"), S("x"));
        EXPECT_FALSE(OkAn(d));
        // The length echo is unaffected: only the name fails.
        EXPECT_EQ(LabelText(d, "Label6"), S("01:30"));
        d.reject();
    });
    SetFilmEigenschaften_Click(u);
}

} // namespace
