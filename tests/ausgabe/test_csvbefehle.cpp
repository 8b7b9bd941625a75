// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The two commands of the spreadsheet list: the file dialogs they ask for,
// the files they write, the question and the messages.

#include "core/csv.h"
#include "core/katalogstand.h"
#include "core/schreibfehler.h"
#include "dialogs/dateiordner.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/robust/beispielkataloge.h"
#include "tests/support/dateihilfe.h"

#include <QDir>
#include <QUndoStack>

#include <memory>

#include <cerrno>

namespace {


// Title of every error message these tests expect.
const QString Fehler = S("Fehler");

// Adds file helpers for the catalogue's folder to the command test fixture.
class CsvTest : public BefehlsTest
{
protected:
    // Plain concatenation, so AppPfad ends with a separator; the files land in ordner, as the
    // listings of ordner.path() below check.
    QString Pfad(const QString &name) const { return katalog->AppPfad + name; }

    // A file that is missing or unreadable gives an empty array, so a comparison fails instead of
    // aborting the test.
    QByteArray Inhalt(const QString &pfad) const
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void Schreibe(const QString &pfad, const QByteArray &bytes) const
    {
        QFile f(pfad);
        // A failed ASSERT here returns only from this helper; the failure is recorded, but the
        // calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(CsvTest, ExportSchlaegtKalvorenCsvImDokumentenOrdnerVorUndSchreibt)
{
    // Replaces the fixture's catalogue, so a new Umgebung is built on it for the commands below
    // instead of u.
    katalog = BeispielKatalog(katalog->AppPfad, S("E"), 3, 2, 3);
    Umgebung umgebung{*katalog, plattform, ansicht, nullptr};

    // No answer is queued in dateiAntworten, so the fake dialog returns nothing.
    CsvExport_Click(umgebung); // cancelled: nothing is written
    ASSERT_EQ(plattform.dateiDialoge.size(), 1u);
    EXPECT_EQ(plattform.dateiDialoge[0].titel, S("Als CSV exportieren"));
    EXPECT_EQ(plattform.dateiDialoge[0].vorschlag,
              QDir(DokumenteOderHeim()).filePath(S("Kalvoren.csv")));
    // Only the start is checked, since the filter may offer more choices after the CSV one.
    EXPECT_TRUE(plattform.dateiDialoge[0].filter.startsWith(S("CSV-Dateien (*.csv)")));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList());

    const QString ziel = Pfad(S("Liste.csv"));
    // Old content in the file shows that the export replaces it whole rather than appending.
    Schreibe(ziel, "alt"); // the dialog has asked before overwriting
    plattform.dateiAntworten.push_back(ziel);
    CsvExport_Click(umgebung);
    EXPECT_EQ(Inhalt(ziel), CsvBytes(*katalog));
    EXPECT_TRUE(plattform.meldungen.empty());
    // Nothing else is left beside it.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{S("Liste.csv")});
    // Exporting does not ask the view to show the cassette list again.
    EXPECT_EQ(ansicht.showKassetten, 0);
}

TEST_F(CsvTest, MisslungenerExportNenntDenPfadUndLaesstKeineTeildatei)
{
    const QString inFehlendemOrdner = Pfad(S("fehlt/Liste.csv"));
    const QString aufOrdner = Pfad(S("Ordner"));
    ASSERT_TRUE(QDir(ordner.path()).mkdir(S("Ordner")));
    // The system's reason beside the path.
    const std::pair<QString, int> faelle[] = {{inFehlendemOrdner, ENOENT}, {aufOrdner, EISDIR}};
    for (const auto &[ziel, grund] : faelle) {
        SCOPED_TRACE(ziel.toStdString());
        // Cleared on each pass so that each target must give exactly one message.
        plattform.meldungen.clear();
        plattform.dateiAntworten.push_back(ziel);
        CsvExport_Click(u);
        ASSERT_EQ(plattform.meldungen.size(), 1u);
        EXPECT_EQ(plattform.meldungen[0].titel, Fehler);
        EXPECT_EQ(plattform.meldungen[0].text,
                  S("Die Datei „") + ziel + S("“ konnte nicht geschrieben werden. Grund: „")
                      + SystemGrund(grund)
                      + S("“. Eine Datei, die dort schon lag, ist unverändert erhalten."));
    }
    // The folder chosen as target is still a folder, and the listing shows that no partial or
    // temporary file is left next to it.
    EXPECT_TRUE(QFileInfo(aufOrdner).isDir());
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{S("Ordner")});
}

// The full catalogue goes out through one command and comes into an empty
// catalogue in another folder through the other: Kassetten.dat is the same
// byte for byte.
TEST_F(CsvTest, VollerKatalogHinUndZurueck)
{
    QTemporaryDir quelle;
    ASSERT_TRUE(quelle.isValid());
    // A catalogue at every limit: the most cassettes, films per cassette and stations.
    auto voll = BeispielKatalog(BestimmeAppPfad(quelle.path()), S("Bench"), MaxKassetten, MaxFilme,
                                MaxSender);
    // A name that starts like a spreadsheet formula and one that already starts with a quote; the
    // byte-for-byte check below shows that both come back unchanged.
    voll->Filme[7][3].Name = S("=1+1");
    voll->Filme[7][4].Name = S("'=1+1");
    FakePlattform quellPlattform;
    // Saved so that quelle holds a Kassetten.dat to compare the imported one with.
    ASSERT_TRUE(SaveKassetten(*voll, quellPlattform));
    Umgebung quellUmgebung{*voll, quellPlattform, ansicht, nullptr};
    const QString csv = quelle.filePath(S("Kalvoren.csv"));
    quellPlattform.dateiAntworten.push_back(csv);
    // The export runs on a platform of its own, so the fixture's platform records only the
    // import's dialogs, choices and messages.
    CsvExport_Click(quellUmgebung);
    ASSERT_TRUE(quellPlattform.meldungen.empty());

    plattform.dateiAntworten.push_back(csv);
    // Choice 0 is "Importieren", the first of the three buttons checked below.
    plattform.wahlAntworten.push_back(0);
    CsvImport_Click(u);
    EXPECT_TRUE(plattform.meldungen.empty());
    ASSERT_EQ(plattform.wahlen.size(), 1u);
    EXPECT_EQ(plattform.wahlen[0].titel, S("CSV importieren"));
    // The fixture's catalogue has no stations, so all 25 stations are counted as new; 100
    // cassettes × 25 films = 2500 films.
    EXPECT_EQ(plattform.wahlen[0].text,
              S("100 Kassetten mit 2500 Filmen und 25 neuen Sendern importieren?\n\n"
                "„Importieren“ hängt sie an die Kassetten des Katalogs an.\n"
                "„Katalog ersetzen“ setzt sie an die Stelle der Kassetten, die der Katalog "
                "jetzt hat; die Sender bleiben."));
    EXPECT_EQ(plattform.wahlen[0].knoepfe,
              (QStringList{S("Importieren"), S("Katalog ersetzen"), S("Abbrechen")}));
    // The three-way choice is the only question; no yes/no question is asked beside it.
    EXPECT_TRUE(plattform.fragen.empty());
    EXPECT_EQ(plattform.dateiDialoge[0].titel, S("CSV importieren"));
    // In the folder the export went to.
    EXPECT_EQ(plattform.dateiDialoge[0].vorschlag, quelle.path());

    // Appended to an empty catalogue, the cassettes give the very file the source catalogue saved.
    EXPECT_EQ(Datei(KassettenDatei), Inhalt(quelle.filePath(KassettenDatei)));
    EXPECT_EQ(Datei(SenderDatei), SenderBytes(*katalog));
    EXPECT_EQ(katalog->AnzSender, 25);
    EXPECT_EQ(ansicht.showKassetten, 1);
    // The first imported cassette, 1, becomes current.
    EXPECT_EQ(ansicht.gewaehlt, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(CsvTest, ImportHaengtAnUndAbbrechenAendertNichts)
{
    katalog->AddSender(S("ARD"));
    katalog->AddKassette(S("Alt"), Zeit{0, 0}, Zeit{3, 0});
    // Write protection on a cassette that is already there; the append below must leave it set.
    katalog->Kassetten[1].ReadOnly = true;
    const QString csv = Pfad(S("neu.csv"));
    // With a byte order mark and CR LF ends: one cassette "Neu" with one film on the station
    // "Arte", 90 minutes long.
    Schreibe(csv,
             "\xEF\xBB\xBFKassette;Kassette Startzeit;Kassette L\xC3\xA4nge;Film;Sender;"
             "L\xC3\xA4nge;Infos\r\nNeu;0;4;F;Arte;90;\r\n");

    plattform.dateiAntworten.push_back(csv);
    CsvImport_Click(u); // Escape: "Abbrechen"
    ASSERT_EQ(plattform.wahlen.size(), 1u);
    EXPECT_TRUE(plattform.wahlen[0].text.startsWith(
        S("1 Kassette mit 1 Film und 1 neuen Sender importieren?\n\n")));
    plattform.dateiAntworten.push_back(csv);
    // Answer 2 is "Abbrechen", the same result as the Escape above.
    plattform.wahlAntworten.push_back(2);
    CsvImport_Click(u);
    EXPECT_EQ(katalog->AnzKassetten, 1);
    EXPECT_EQ(katalog->AnzSender, 1);
    // Nothing has been saved yet, so Kassetten.dat does not exist at all.
    EXPECT_TRUE(Datei(KassettenDatei).isNull());
    EXPECT_EQ(ansicht.showKassetten, 0);
    EXPECT_TRUE(ansicht.gewaehlt.empty());

    plattform.dateiAntworten.push_back(csv);
    plattform.wahlAntworten.push_back(0);
    CsvImport_Click(u);
    ASSERT_EQ(katalog->AnzKassetten, 2);
    EXPECT_EQ(katalog->Kassetten[1].Name, S("Alt"));
    EXPECT_TRUE(katalog->Kassetten[1].ReadOnly); // what was there stays as it was
    EXPECT_EQ(katalog->Kassetten[2].Name, S("Neu"));
    // 90 minutes from the file becomes 1 h 30 min: 90 = 1 × 60 + 30.
    EXPECT_EQ(katalog->Filme[2][1].Laenge, (Zeit{1, 30}));
    // The new station is added after the existing one in the station file.
    EXPECT_EQ(Datei(SenderDatei), QByteArray("ARD\r\nArte\r\n"));
    // Per cassette: name, start, length, film count (" 0", " 1"); then per film: name, station,
    // length and the empty info line.
    EXPECT_EQ(Datei(KassettenDatei),
              QByteArray("Alt\r\n00:00\r\n03:00\r\n 0\r\nNeu\r\n00:00\r\n04:00\r\n 1\r\n"
                         "F\r\nArte\r\n01:30\r\n\r\n"));
    EXPECT_EQ(ansicht.showKassetten, 1);
    // The first cassette of the list is current, not the one before it.
    EXPECT_EQ(ansicht.gewaehlt, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_TRUE(plattform.meldungen.empty());
}

// A file with any problem, or none that can be read, changes nothing and
// asks nothing: one message titled "Fehler".
TEST_F(CsvTest, ProblemeAendernNichts)
{
    katalog->AddSender(S("ARD"));
    katalog->AddKassette(S("Alt"), Zeit{0, 0}, Zeit{3, 0});
    // Snapshot of the whole catalogue to compare against after every failed import.
    const KatalogStand vorher = StandVon(*katalog);
    const QString fehlerhaft = Pfad(S("fehler.csv"));
    // Row 3 gives the length "1:75", which is no valid time; row 2 is valid, yet the whole file is
    // refused.
    Schreibe(fehlerhaft,
             "Kassette;Kassette Startzeit;Kassette L\xC3\xA4nge;Film;Sender;"
             "L\xC3\xA4nge;Infos\r\nNeu;0;4;F;Arte;90;\r\nNeu;0;4;F;Arte;1:75;\r\n");
    const QString leer = Pfad(S("leer.csv"));
    Schreibe(leer, QByteArray());
    struct Fall
    {
        QString pfad;
        QString meldung;
    };
    const Fall faelle[] = {
        {fehlerhaft,
         S("Die Datei „") + fehlerhaft
             + S("“ wurde nicht importiert; der Katalog ist unverändert.\n\n"
                 "Zeile 3: Die Länge „1:75“ ist keine gültige Zeit.\n\n"
                 "Insgesamt hat 1 Zeile Probleme.")},
        {leer,
         S("Die Datei „") + leer
             + S("“ wurde nicht importiert; der Katalog ist unverändert.\n\nDie Datei ist "
                 "leer.")},
        {ordner.path(), S("„") + ordner.path() + S("“ ist ein Ordner, keine Datei.")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.pfad.toStdString());
        plattform.meldungen.clear();
        plattform.dateiAntworten.push_back(f.pfad);
        plattform.wahlAntworten.push_back(0);
        CsvImport_Click(u);
        ASSERT_EQ(plattform.meldungen.size(), 1u);
        EXPECT_EQ(plattform.meldungen[0].titel, Fehler);
        EXPECT_EQ(plattform.meldungen[0].text, f.meldung);
        plattform.wahlAntworten.clear();
    }
    EXPECT_TRUE(plattform.wahlen.empty());
    EXPECT_TRUE(GleicherStand(StandVon(*katalog), vorher));
    // Neither file is written by a refused import.
    EXPECT_TRUE(Datei(KassettenDatei).isNull());
    EXPECT_TRUE(Datei(SenderDatei).isNull());
    EXPECT_EQ(ansicht.showKassetten, 0);
}

// "Katalog ersetzen" on the full catalogue: the unchanged export gives the
// same two files byte for byte and is no step; an edited list replaces the
// catalogue's cassettes, keeps the stations and the write protection, and is
// one step that undo takes back to the very bytes before it.
TEST_F(CsvTest, KatalogErsetzenMitDerListeUndRueckgaengig)
{
    katalog = BeispielKatalog(katalog->AppPfad, S("Bench"), MaxKassetten, MaxFilme, MaxSender);
    // Cassette 2 is write-protected, cassette 4 has no films, and a name and an info text contain
    // commas; cassette 7 is current so that undo must restore it.
    katalog->Kassetten[2].ReadOnly = true;
    katalog->Kassetten[4].AnzahlFilme = 0;
    katalog->Kassetten[5].Name = S("Alien, Aliens");
    katalog->Filme[5][1].Infos = S("Western, 1968");
    katalog->AktKassette = 7;
    std::unique_ptr<QUndoStack> verlauf{NeuerVerlauf(nullptr)};
    Umgebung umgebung{*katalog, plattform, ansicht, nullptr, verlauf.get()};
    // Both files are saved first, to give the bytes that the unchanged export and the undo must
    // reproduce.
    ASSERT_TRUE(SaveKassetten(*katalog, plattform));
    ASSERT_TRUE(SaveSender(*katalog, plattform));
    const QByteArray kassettenVorher = Datei(KassettenDatei);
    const QByteArray senderVorher = Datei(SenderDatei);
    const KatalogStand vorher = StandVon(*katalog);

    const QString csv = Pfad(S("Kalvoren.csv"));
    plattform.dateiAntworten.push_back(csv);
    CsvExport_Click(umgebung);
    plattform.dateiAntworten.push_back(csv);
    // Choice 1 is "Katalog ersetzen".
    plattform.wahlAntworten.push_back(1);
    CsvImport_Click(umgebung);
    ASSERT_TRUE(plattform.meldungen.empty()) << plattform.meldungen[0].text.toStdString();
    ASSERT_EQ(plattform.wahlen.size(), 1u);
    // 2475 films = 100 × 25 − the 25 of cassette 4; "Importieren" is closed because the names are
    // already in the catalogue.
    EXPECT_EQ(plattform.wahlen[0].text,
              S("100 Kassetten mit 2475 Filmen importieren?\n\n"
                "„Importieren“ geht nicht: Die Kassette „Bench Kassette 1: Größte Spielfilme“ "
                "gibt es schon im Katalog.\n"
                "„Katalog ersetzen“ setzt sie an die Stelle der Kassetten, die der Katalog "
                "jetzt hat; die Sender bleiben."));
    EXPECT_EQ(Datei(KassettenDatei), kassettenVorher);
    EXPECT_EQ(Datei(SenderDatei), senderVorher);
    EXPECT_TRUE(GleicherStand(StandVon(*katalog), vorher)); // write protection too
    // Replacing the catalogue with an identical list adds no undo step.
    EXPECT_EQ(verlauf->count(), 0);
    EXPECT_EQ(ansicht.gewaehlt.back(), (std::pair<int, int>{1, 0}));

    // Edited in a spreadsheet: the second cassette (write-protected, left
    // as it is) moves to the end, the first gets another name, its first
    // film a station no film had.
    QByteArray bytes = Inhalt(csv);
    // Splitting at LF keeps each CR on its piece, so joining with LF again restores the CR LF
    // ends.
    QList<QByteArray> zeilen = bytes.split('\n');
    QList<QByteArray> zweite;
    // Walking backwards and prepending keeps the rows of cassette 2 in their order while removing
    // them.
    for (qsizetype i = zeilen.size() - 1; i >= 0; --i)
        if (zeilen[i].startsWith("Bench Kassette 2:"))
            zweite.prepend(zeilen.takeAt(i));
    zeilen.removeLast(); // the empty piece after the last CR LF
    zeilen += zweite;
    bytes = zeilen.join('\n') + '\n';
    // Renames cassette 1 on every one of its rows.
    bytes.replace("Bench Kassette 1:", "Umbenannt:");
    const QByteArray alterSender = "Bench Sender Nr. 2 – Öffentlich-rechtlich;01:07;";
    // Only the first match is changed: the first film of the first cassette, with its length 01:07
    // making the match exact.
    const qsizetype stelle = bytes.indexOf(alterSender);
    ASSERT_GE(stelle, 0);
    bytes.replace(stelle, alterSender.size(), "Bench Sender Nr. 100 – Öffentlich-rechtlich;01:07;");
    Schreibe(csv, bytes);
    plattform.dateiAntworten.push_back(csv);
    plattform.wahlAntworten.push_back(1);
    CsvImport_Click(umgebung);
    ASSERT_TRUE(plattform.meldungen.empty()) << plattform.meldungen[0].text.toStdString();
    ASSERT_EQ(katalog->AnzKassetten, 100);
    EXPECT_EQ(katalog->Kassetten[1].Name, S("Umbenannt: Größte Spielfilme"));
    // Write protection follows the unchanged cassette to its new place at the end; position 2
    // loses it.
    EXPECT_EQ(katalog->Kassetten[100].Name, S("Bench Kassette 2: Größte Spielfilme"));
    EXPECT_TRUE(katalog->Kassetten[100].ReadOnly);
    EXPECT_FALSE(katalog->Kassetten[2].ReadOnly);
    // Cassette 5 is now the fourth, since cassette 2 moved to the end; its commas come through the
    // round trip intact.
    EXPECT_EQ(katalog->Kassetten[4].Name, S("Alien, Aliens"));
    EXPECT_EQ(katalog->Filme[4][1].Infos, S("Western, 1968"));
    EXPECT_EQ(katalog->Filme[1][1].Sender, S("Bench Sender Nr. 100 – Öffentlich-rechtlich"));
    EXPECT_EQ(Datei(KassettenDatei), KassettenBytes(*katalog));
    EXPECT_EQ(Datei(SenderDatei), senderVorher); // every station stays
    EXPECT_EQ(ansicht.gewaehlt.back(), (std::pair<int, int>{1, 0}));
    ASSERT_EQ(verlauf->count(), 1);
    // The undo text names the imported file.
    EXPECT_EQ(verlauf->undoText(), S("Katalog ersetzen durch „Kalvoren.csv“"));
    const QByteArray kassettenNachher = Datei(KassettenDatei);

    verlauf->undo();
    EXPECT_EQ(Datei(KassettenDatei), kassettenVorher);
    EXPECT_EQ(Datei(SenderDatei), senderVorher);
    EXPECT_TRUE(GleicherStand(StandVon(*katalog), vorher));
    // Undo also brings back the cassette that was current before, 7.
    EXPECT_EQ(ansicht.gewaehlt.back(), (std::pair<int, int>{7, 0}));
    verlauf->redo();
    // Redo gives exactly the bytes the replacement wrote.
    EXPECT_EQ(Datei(KassettenDatei), kassettenNachher);
    EXPECT_TRUE(katalog->Kassetten[100].ReadOnly);
}

// One answer for each button where only one way is open, and a file that
// neither way takes.
TEST_F(CsvTest, EinWegGehtNichtOderKeiner)
{
    katalog->AddSender(S("ARD"));
    katalog->AddKassette(S("Alt"), Zeit{0, 0}, Zeit{3, 0});
    katalog->AddFilm(1, Zeit{1, 0}, S("Film"), S("ARD"), QString());
    katalog->Kassetten[1].ReadOnly = true;
    ASSERT_TRUE(SaveKassetten(*katalog, plattform));
    const QByteArray kassetten = Datei(KassettenDatei);
    const KatalogStand vorher = StandVon(*katalog);
    const QByteArray kopf = "Kassette;Kassette Startzeit;Kassette L\xC3\xA4nge;Film;Sender;"
                            "L\xC3\xA4nge;Infos\r\n";
    const QString alt = Pfad(S("alt.csv")); // appending refused
    // Contains "Alt" unchanged, so replacing would work but appending meets an existing name.
    Schreibe(alt, kopf + "Alt;0;3;Film;ARD;60;\r\nNeu;0;4;;;;\r\n");
    const QString ohne = Pfad(S("ohne.csv")); // replacing refused
    // Lacks the write-protected "Alt", so only appending would work.
    Schreibe(ohne, kopf + "Neu;0;4;;;;\r\n");
    const QString beides = Pfad(S("beides.csv")); // both refused
    // A duplicate cassette and an invalid time: no way works, and the file is refused without
    // asking.
    Schreibe(beides, kopf + "Alt;0;3;Film;ARD;60;\r\nNeu;0;4;F;ARD;1:75;\r\n");
    struct Fall
    {
        QString pfad;
        int wahl;
        const char *meldung; // after "… der Katalog ist unverändert.\n\n"
    };
    const Fall faelle[] = {
        {alt, 0,
         "Zeile 2: Die Kassette „Alt“ gibt es schon im Katalog.\n\n"
         "Insgesamt hat 1 Zeile Probleme."},
        {ohne, 1,
         "Die Kassette „Alt“ ist schreibgeschützt; damit der Katalog ersetzt werden kann, muss "
         "sie unverändert in der Datei stehen."},
        {beides, 0,
         "Zeile 3: Die Länge „1:75“ ist keine gültige Zeit.\n\nInsgesamt hat 1 Zeile Probleme."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.pfad.toStdString());
        plattform.meldungen.clear();
        plattform.wahlen.clear();
        plattform.dateiAntworten.push_back(f.pfad);
        // Each case picks the way that is closed for its file.
        plattform.wahlAntworten.push_back(f.wahl);
        CsvImport_Click(u);
        ASSERT_EQ(plattform.meldungen.size(), 1u);
        EXPECT_EQ(plattform.meldungen[0].titel, Fehler);
        EXPECT_EQ(plattform.meldungen[0].text,
                  S("Die Datei „") + f.pfad
                      + S("“ wurde nicht importiert; der Katalog ist unverändert.\n\n")
                      + S(f.meldung));
        // Asked only when one way is open.
        EXPECT_EQ(plattform.wahlen.size(), f.pfad == beides ? 0u : 1u);
        plattform.wahlAntworten.clear();
    }
    EXPECT_TRUE(GleicherStand(StandVon(*katalog), vorher));
    EXPECT_EQ(Datei(KassettenDatei), kassetten);
    EXPECT_EQ(ansicht.showKassetten, 0);

    // The question names why the closed way is closed.
    plattform.wahlen.clear();
    // No choice answer is queued this time, so the question is asked but nothing is imported.
    plattform.dateiAntworten.push_back(ohne);
    CsvImport_Click(u);
    ASSERT_EQ(plattform.wahlen.size(), 1u);
    EXPECT_EQ(plattform.wahlen[0].text,
              S("1 Kassette ohne Filme importieren?\n\n"
                "„Importieren“ hängt sie an die Kassetten des Katalogs an.\n"
                "„Katalog ersetzen“ geht nicht: Die Kassette „Alt“ ist schreibgeschützt; damit "
                "der Katalog ersetzt werden kann, muss sie unverändert in der Datei stehen."));
}

} // namespace
