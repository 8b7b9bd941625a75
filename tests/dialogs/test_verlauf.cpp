// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The history of steps: every command that changes the catalogue is one
// step, which an undo takes back and a redo makes again, each time with both
// files byte for byte as they were and the step's cassette current.

#include "core/katalogstand.h"
#include "core/schreibfehler.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"
#include "tests/core/drucken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUndoStack>

#include <cerrno>
#include <ostream>
#include <utility>


namespace {



void Ueberschreibe(QDialog &d, const char *box, const QString &text)
{
    auto *b = Kind<QLineEdit>(d, box);
    b->selectAll();
    Tippe(b, text);
}

void Ok(QDialog &d) { QTest::mouseClick(Kind<QPushButton>(d, "Command1"), Qt::LeftButton); }
void Abbrechen(QDialog &d) { QTest::mouseClick(Kind<QPushButton>(d, "Command2"), Qt::LeftButton); }

using Befehl = void (*)(Umgebung &);

class Verlauf : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        u.verlauf = verlauf.get();
        Beispiel();
    }

    // Stations ARD, ZDF, Arte (used by no film); cassettes "Spielfilme" of
    // two films, "Urlaub 1998" of one and the write-protected "Leer" of none;
    // both files saved.
    void Beispiel()
    {
        verlauf->clear();
        // u refers to this catalogue: it is emptied, not replaced. The slots
        // of an earlier round stay behind the counts, as in a long run.
        katalog->AnzKassetten = 0;
        katalog->AnzSender = 0;
        for (const char *s : {"ARD", "ZDF", "Arte"})
            katalog->AddSender(S(s));
        katalog->AddKassette(S("Spielfilme"), Zeit{0, 5}, Zeit{4, 0});
        katalog->AddFilm(1, Zeit{1, 42}, S("Casablanca"), S("ARD"), QString());
        katalog->AddFilm(1, Zeit{2, 33}, S("Metropolis"), S("ZDF"), S("restauriert"));
        katalog->AddKassette(S("Urlaub 1998"), Zeit{0, 0}, Zeit{3, 0});
        katalog->AddFilm(2, Zeit{0, 45}, S("Gardasee"), S("ZDF"), S("Über € und Öl"));
        katalog->AddKassette(S("Leer"), Zeit{20, 15}, Zeit{2, 0});
        katalog->Kassetten[3].ReadOnly = true;
        ASSERT_TRUE(SaveSender(*katalog, plattform));
        ASSERT_TRUE(SaveKassetten(*katalog, plattform));
        ansicht = ZaehlAnsicht();
    }

    QByteArray NurDateien() const { return Datei(SenderDatei) + "|" + Datei(KassettenDatei); }

    // Both files and the write protection of every cassette.
    QByteArray Dateien() const
    {
        QByteArray schutz;
        for (int k = 1; k <= katalog->AnzKassetten; ++k)
            schutz += katalog->Kassetten[k].ReadOnly ? '1' : '0';
        return NurDateien() + "|" + schutz;
    }

    // The (cassette, film) the last undo or redo made current.
    std::pair<int, int> Gewaehlt() const
    {
        return ansicht.gewaehlt.empty() ? std::pair(-1, -1) : ansicht.gewaehlt.back();
    }

    // Runs a command, handing its dialog (if any) to bediene.
    void Fuehre(Befehl befehl, std::function<void(QDialog &)> bediene, int akt = 0, int film = 0)
    {
        katalog->AktKassette = qint16(akt);
        katalog->AktFilm = qint16(film);
        if (bediene)
            Bediene(std::move(bediene));
        befehl(u);
    }

    std::unique_ptr<QUndoStack> verlauf{NeuerVerlauf(nullptr)};
};

struct Schritt
{
    const char *name;
    Befehl befehl;
    int akt, film;
    std::function<void(QDialog &)> bediene; // none: the command opens no dialog
    QString text;
    int kassetteVorher, kassetteNachher; // current after an undo, a redo
};

// One of each kind of step, with the dialog filled as a user would.
std::vector<Schritt> JedeArt()
{
    return {
        {"neue Kassette", NeuKassette_Click, 0, 0,
         [](QDialog &d) {
             Tippe(Kind<QLineEdit>(d, "Text1"), S("Serien"));
             Ok(d);
         },
         S("neue Kassette „Serien“"), 0, 4},
        {"Eigenschaften der Kassette", SetKassettenEigenschaften_Click, 1, 0,
         [](QDialog &d) {
             Ueberschreibe(d, "Text1", S("Filme"));
             Ueberschreibe(d, "Text3", S("3"));
             Kind<QCheckBox>(d, "Check1")->click();
             Ok(d);
         },
         S("Eigenschaften der Kassette „Spielfilme“"), 1, 1},
        {"nur der Schreibschutz", SetKassettenEigenschaften_Click, 3, 0,
         [](QDialog &d) {
             Kind<QCheckBox>(d, "Check1")->click();
             Ok(d);
         },
         S("Eigenschaften der Kassette „Leer“"), 3, 3},
        {"Kassette löschen", LoeschenKassette_Click, 1, 0, nullptr,
         S("Kassette „Spielfilme“ löschen"), 1, 0},
        {"neuer Film", NeuFilm_Click, 2, 0,
         [](QDialog &d) {
             Ueberschreibe(d, "Text1", S("102"));
             Tippe(Kind<QLineEdit>(d, "Text2"), S("Casablanca"));
             Ok(d);
         },
         S("neuer Film „Casablanca“"), 2, 2},
        {"Eigenschaften des Films", SetFilmEigenschaften_Click, 1, 2,
         [](QDialog &d) {
             Ueberschreibe(d, "Text2", S("Metropolis (1927)"));
             Ok(d);
         },
         S("Eigenschaften des Films „Metropolis“"), 1, 1},
        {"Film löschen", LoeschenFilm_Click, 1, 2, nullptr, S("Film „Metropolis“ löschen"), 1, 1},
        {"neuer Sender", NeuSender_Click, 0, 0,
         [](QDialog &d) {
             Tippe(Kind<QLineEdit>(d, "Text1"), S("3sat"));
             Ok(d);
         },
         S("neuer Sender „3sat“"), 0, 0},
        {"Sender löschen", LoeschenSender_Click, 0, 0,
         [](QDialog &d) {
             Kind<QListWidget>(d, "List1")->setCurrentRow(2);
             Ok(d);
         },
         S("Sender „Arte“ löschen"), 0, 0},
    };
}

// Each kind of step: undo gives back the files as they were before it, redo
// the files as it left them, byte for byte, with the write protection and the
// step's cassette current; and once more both ways.
TEST_F(Verlauf, JedeArtVonSchrittHinUndZurueck)
{
    for (const Schritt &s : JedeArt()) {
        SCOPED_TRACE(s.name);
        Beispiel();
        const QByteArray vorher = Dateien();
        const KatalogStand standVorher = StandVon(*katalog);

        Fuehre(s.befehl, s.bediene, s.akt, s.film);
        const QByteArray nachher = Dateien();
        const KatalogStand standNachher = StandVon(*katalog);
        ASSERT_NE(nachher, vorher);
        ASSERT_EQ(verlauf->count(), 1);
        EXPECT_EQ(verlauf->undoText(), s.text);
        EXPECT_FALSE(verlauf->canRedo());
        EXPECT_TRUE(ansicht.gewaehlt.empty()) << "recording changes nothing";

        for (int runde = 0; runde < 2; ++runde) {
            const int zeigen = ansicht.showKassetten;
            verlauf->undo();
            EXPECT_EQ(Dateien(), vorher);
            EXPECT_TRUE(GleicherStand(StandVon(*katalog), standVorher));
            EXPECT_EQ(Gewaehlt(), std::pair(s.kassetteVorher, 0));
            EXPECT_EQ(ansicht.showKassetten, zeigen + 1);
            EXPECT_EQ(verlauf->redoText(), s.text);

            verlauf->redo();
            EXPECT_EQ(Dateien(), nachher);
            EXPECT_TRUE(GleicherStand(StandVon(*katalog), standNachher));
            EXPECT_EQ(Gewaehlt(), std::pair(s.kassetteNachher, 0));
            EXPECT_EQ(ansicht.showKassetten, zeigen + 2);
        }
        EXPECT_TRUE(plattform.meldungen.empty());
    }
}

// A dialog left with "Abbrechen" or Esc, one confirmed without a change, a
// refusal inside a dialog and a refused command are no step: the history
// stays as it was, and what could be redone still can.
TEST_F(Verlauf, KeinSchrittOhneAenderung)
{
    const auto esc = [](QDialog &d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); };
    const Schritt keine[] = {
        {"neue Kassette abgebrochen",
         NeuKassette_Click,
         0,
         0,
         [](QDialog &d) {
             Tippe(Kind<QLineEdit>(d, "Text1"), S("Serien"));
             Abbrechen(d);
         },
         {},
         0,
         0},
        {"Eigenschaften der Kassette mit Esc",
         SetKassettenEigenschaften_Click,
         1,
         0,
         [](QDialog &d) {
             Ueberschreibe(d, "Text1", S("Filme"));
             QTest::keyClick(Kind<QLineEdit>(d, "Text1"), Qt::Key_Escape);
         },
         {},
         0,
         0},
        {"Eigenschaften der Kassette ohne Änderung",
         SetKassettenEigenschaften_Click,
         1,
         0,
         Ok,
         {},
         0,
         0},
        {"Eigenschaften der Kassette gleich eingetippt",
         SetKassettenEigenschaften_Click,
         1,
         0,
         [](QDialog &d) {
             Ueberschreibe(d, "Text2", S("5"));
             Ueberschreibe(d, "Text3", S("4"));
             Ok(d);
         },
         {},
         0,
         0},
        {"neuer Film abgebrochen", NeuFilm_Click, 1, 0, esc, {}, 0, 0},
        {"Eigenschaften des Films ohne Änderung", SetFilmEigenschaften_Click, 1, 1, Ok, {}, 0, 0},
        {"Eigenschaften des Films abgebrochen",
         SetFilmEigenschaften_Click,
         1,
         1,
         [](QDialog &d) {
             Ueberschreibe(d, "Text2", S("anders"));
             Abbrechen(d);
         },
         {},
         0,
         0},
        {"doppelter Sender",
         NeuSender_Click,
         0,
         0,
         [](QDialog &d) {
             Tippe(Kind<QLineEdit>(d, "Text1"), S("ZDF"));
             Ok(d);
             Abbrechen(d);
         },
         {},
         0,
         0},
        {"Sender in Gebrauch",
         LoeschenSender_Click,
         0,
         0,
         [](QDialog &d) {
             Ok(d); // ARD: "Casablanca" uses it
             Abbrechen(d);
         },
         {},
         0,
         0},
        {"geschützte Kassette löschen", LoeschenKassette_Click, 3, 0, nullptr, {}, 0, 0},
        {"nicht den letzten Film löschen", LoeschenFilm_Click, 1, 1, nullptr, {}, 0, 0},
        {"Eigenschaften ohne Kassette", SetKassettenEigenschaften_Click, 0, 0, nullptr, {}, 0, 0},
        {"neuer Film ohne Kassette", NeuFilm_Click, 0, 0, nullptr, {}, 0, 0},
    };
    // Something to redo: a station made and taken back.
    Fuehre(NeuSender_Click, [](QDialog &d) {
        Tippe(Kind<QLineEdit>(d, "Text1"), S("3sat"));
        Ok(d);
    });
    verlauf->undo();
    const QByteArray dateien = Dateien();
    for (const Schritt &s : keine) {
        SCOPED_TRACE(s.name);
        Fuehre(s.befehl, s.bediene, s.akt, s.film);
        EXPECT_EQ(Dateien(), dateien);
        EXPECT_EQ(verlauf->count(), 1);
        EXPECT_EQ(verlauf->index(), 0);
        EXPECT_EQ(verlauf->redoText(), S("neuer Sender „3sat“"));
    }
    verlauf->redo();
    EXPECT_EQ(katalog->SenderListe[katalog->AnzSender], S("3sat"));
}

// Steps of every kind one after another: undone one by one, the files are at
// each step what they were, down to the first files; redone, up to the last.
TEST_F(Verlauf, GemischteSchritteBisZumAnfangUndZurueck)
{
    std::vector<QByteArray> stufen{Dateien()};
    const auto merke = [&] {
        ASSERT_EQ(verlauf->count(), qsizetype(stufen.size()));
        stufen.push_back(Dateien());
        ASSERT_NE(stufen.back(), stufen[stufen.size() - 2]);
    };
    const auto name = [](const char *text) {
        return [text](QDialog &d) {
            Tippe(Kind<QLineEdit>(d, "Text1"), S(text));
            Ok(d);
        };
    };
    Fuehre(NeuSender_Click, name("3sat"));
    merke();
    Fuehre(NeuKassette_Click, name("Serien"));
    merke();
    Fuehre(
        NeuFilm_Click,
        [](QDialog &d) {
            Tippe(Kind<QLineEdit>(d, "Text2"), S("Tatort"));
            Kind<QComboBox>(d, "Combo1")->setCurrentIndex(3); // 3sat
            Ok(d);
        },
        4);
    merke();
    Fuehre(
        SetKassettenEigenschaften_Click,
        [](QDialog &d) {
            Kind<QCheckBox>(d, "Check1")->click();
            Ok(d);
        },
        4);
    merke();
    Fuehre(LoeschenFilm_Click, nullptr, 1, 2);
    merke();
    Fuehre(LoeschenKassette_Click, nullptr, 2);
    merke();
    Fuehre(
        SetFilmEigenschaften_Click,
        [](QDialog &d) {
            Ueberschreibe(d, "Text3", S("ohne Werbung"));
            Ok(d);
        },
        1, 1);
    merke();
    Fuehre(LoeschenSender_Click, [](QDialog &d) {
        Kind<QListWidget>(d, "List1")->setCurrentRow(2); // Arte
        Ok(d);
    });
    merke();

    for (size_t i = stufen.size() - 1; i-- > 0;) {
        verlauf->undo();
        EXPECT_EQ(Dateien(), stufen[i]) << "after undoing step " << i + 1;
    }
    EXPECT_FALSE(verlauf->canUndo());
    for (size_t i = 1; i < stufen.size(); ++i) {
        verlauf->redo();
        EXPECT_EQ(Dateien(), stufen[i]) << "after redoing step " << i;
    }
    EXPECT_FALSE(verlauf->canRedo());
    EXPECT_TRUE(plattform.meldungen.empty());
}

// A change after an undo drops what could have been redone.
TEST_F(Verlauf, NeueAenderungVerwirftWiederherstellen)
{
    const QByteArray anfang = Dateien();
    Fuehre(LoeschenKassette_Click, nullptr, 1);
    Fuehre(LoeschenKassette_Click, nullptr, 1);
    verlauf->undo();
    ASSERT_TRUE(verlauf->canRedo());
    Fuehre(LoeschenFilm_Click, nullptr, 1, 1);
    EXPECT_FALSE(verlauf->canRedo());
    EXPECT_EQ(verlauf->count(), 2);
    EXPECT_EQ(verlauf->undoText(), S("Film „Gardasee“ löschen"));
    verlauf->undo();
    verlauf->undo();
    EXPECT_EQ(Dateien(), anfang);
    EXPECT_FALSE(verlauf->canUndo());
}

// A save that fails during an undo shows its message for each file and keeps
// the old file; the catalogue is undone in memory all the same, and once the
// folder is back, redo and undo save again.
TEST_F(Verlauf, RueckgaengigBeiFehlgeschlagenemSpeichern)
{
    const QByteArray vorher = Dateien();
    Fuehre(LoeschenKassette_Click, nullptr, 1);
    const QByteArray nachher = Dateien();
    const QByteArray dateienNachher = NurDateien();

    const QString weg = ordner.path() + QStringLiteral("-weg");
    ASSERT_TRUE(QDir().rename(ordner.path(), weg));
    verlauf->undo();
    ASSERT_TRUE(QDir().rename(weg, ordner.path()));
    EXPECT_EQ(plattform.meldungen,
              (std::vector<FakePlattform::Meldung>{
                  {Fehler, SchreibFehlerText(katalog->AppPfad + KassettenDatei, SystemGrund(ENOENT))},
                  {Fehler, SchreibFehlerText(katalog->AppPfad + SenderDatei, SystemGrund(ENOENT))}}));
    EXPECT_EQ(NurDateien(), dateienNachher) << "the old files are kept";
    EXPECT_EQ(katalog->AnzKassetten, 3);
    EXPECT_EQ(Gewaehlt(), std::pair(1, 0));

    plattform.meldungen.clear();
    verlauf->redo();
    EXPECT_EQ(Dateien(), nachher);
    verlauf->undo();
    EXPECT_EQ(Dateien(), vorher);
    EXPECT_TRUE(plattform.meldungen.empty());
}

// What MerkeSchritt promises: it records without applying or saving; nothing
// without a history or without a change; a cassette that is no longer there
// is not made current; and the history keeps at least 100 steps.
TEST_F(Verlauf, MerkeSchrittUndGrenze)
{
    const QByteArray dateien = Dateien();
    KatalogStand vorher = StandVon(*katalog);
    katalog->Kassetten[2].Name = S("geändert, nicht gespeichert");
    MerkeSchritt(u, vorher, S("Umbenennen"), 5, 2);
    EXPECT_EQ(verlauf->count(), 1);
    EXPECT_EQ(Dateien(), dateien);
    EXPECT_EQ(ansicht.showKassetten + ansicht.aktListView, 0);
    EXPECT_TRUE(ansicht.gewaehlt.empty());
    verlauf->undo();
    EXPECT_EQ(Gewaehlt(), std::pair(0, 0)) << "there is no fifth cassette";
    EXPECT_EQ(Dateien(), dateien);
    verlauf->redo();
    EXPECT_EQ(Gewaehlt(), std::pair(2, 0));
    EXPECT_EQ(katalog->Kassetten[2].Name, S("geändert, nicht gespeichert"));

    MerkeSchritt(u, StandVon(*katalog), S("nichts"), 1, 1);
    Umgebung ohne{*katalog, plattform, ansicht, nullptr};
    vorher = StandVon(*katalog);
    katalog->AddSender(S("ohne Verlauf"));
    MerkeSchritt(ohne, vorher, S("ohne Verlauf"), 0, 0);
    EXPECT_EQ(verlauf->count(), 1);

    verlauf->clear();
    Beispiel();
    const QByteArray anfang = Dateien();
    for (int i = 1; i <= 101; ++i) {
        vorher = StandVon(*katalog);
        katalog->Kassetten[1].Name = QStringLiteral("Name %1").arg(i);
        SaveKassetten(*katalog, plattform);
        MerkeSchritt(u, vorher, QStringLiteral("Schritt %1").arg(i), 1, 1);
    }
    int zurueck = 0;
    while (verlauf->canUndo()) {
        verlauf->undo();
        ++zurueck;
    }
    EXPECT_GE(zurueck, 100);
    if (zurueck == 101) {
        EXPECT_EQ(Dateien(), anfang);
    } else {
        EXPECT_EQ(katalog->Kassetten[1].Name, QStringLiteral("Name %1").arg(101 - zurueck));
    }
}

TEST(Zitiert, DeutscheAnfuehrungUndKuerzung)
{
    const QString sechzig(60, u'x');
    const struct
    {
        QString name, zitiert;
    } faelle[] = {
        {S("Urlaub 1998"), S("„Urlaub 1998“")},
        {QString(), S("„“")},
        {S("Tom & Jerry"), S("„Tom & Jerry“")},
        {sechzig, u'„' + sechzig + u'“'},
        {sechzig + u'y', u'„' + QString(59, u'x') + S("…“")},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Zitiert(f.name), f.zitiert);
}

} // namespace
