// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The two commands of the spreadsheet list: the file dialogs they ask for,
// the files they write, the question and the messages.

#include "core/csv.h"
#include "core/katalogstand.h"
#include "core/schreibfehler.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/robust/beispielkataloge.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

const QString Fehler = S("Fehler");

class CsvTest : public BefehlsTest
{
protected:
    QString Pfad(const QString &name) const { return katalog->AppPfad + name; }

    QByteArray Inhalt(const QString &pfad) const
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void Schreibe(const QString &pfad, const QByteArray &bytes) const
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(CsvTest, ExportSchlaegtKalvorenCsvImDokumentenOrdnerVorUndSchreibt)
{
    katalog = BeispielKatalog(katalog->AppPfad, S("E"), 3, 2, 3);
    Umgebung umgebung{*katalog, plattform, ansicht, nullptr};

    CsvExport_Click(umgebung); // cancelled: nothing is written
    ASSERT_EQ(plattform.dateiDialoge.size(), 1u);
    EXPECT_EQ(plattform.dateiDialoge[0].titel, S("Als CSV exportieren"));
    EXPECT_EQ(plattform.dateiDialoge[0].vorschlag,
              QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                  .filePath(S("Kalvoren.csv")));
    EXPECT_TRUE(plattform.dateiDialoge[0].filter.startsWith(S("CSV-Dateien (*.csv)")));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList());

    const QString ziel = Pfad(S("Liste.csv"));
    Schreibe(ziel, "alt"); // the dialog has asked before overwriting
    plattform.dateiAntworten.push_back(ziel);
    CsvExport_Click(umgebung);
    EXPECT_EQ(Inhalt(ziel), CsvBytes(*katalog));
    EXPECT_TRUE(plattform.meldungen.empty());
    // Nothing else is left beside it.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{S("Liste.csv")});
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
    auto voll = BeispielKatalog(BestimmeAppPfad(quelle.path()), S("Bench"), MaxKassetten, MaxFilme,
                                MaxSender);
    voll->Filme[7][3].Name = S("=1+1");
    voll->Filme[7][4].Name = S("'=1+1");
    FakePlattform quellPlattform;
    ASSERT_TRUE(SaveKassetten(*voll, quellPlattform));
    Umgebung quellUmgebung{*voll, quellPlattform, ansicht, nullptr};
    const QString csv = quelle.filePath(S("Kalvoren.csv"));
    quellPlattform.dateiAntworten.push_back(csv);
    CsvExport_Click(quellUmgebung);
    ASSERT_TRUE(quellPlattform.meldungen.empty());

    plattform.dateiAntworten.push_back(csv);
    plattform.frageAntworten.push_back(true);
    CsvImport_Click(u);
    EXPECT_TRUE(plattform.meldungen.empty());
    ASSERT_EQ(plattform.fragen.size(), 1u);
    EXPECT_EQ(plattform.fragen[0].titel, S("CSV importieren"));
    EXPECT_EQ(plattform.fragen[0].text,
              S("100 Kassetten mit 2500 Filmen und 25 neuen Sendern importieren?"));
    EXPECT_EQ(plattform.fragen[0].ja, S("Importieren"));
    EXPECT_EQ(plattform.fragen[0].nein, S("Abbrechen"));
    EXPECT_EQ(plattform.dateiDialoge[0].titel, S("CSV importieren"));
    EXPECT_EQ(plattform.dateiDialoge[0].vorschlag,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

    EXPECT_EQ(Datei(KassettenDatei), Inhalt(quelle.filePath(KassettenDatei)));
    EXPECT_EQ(Datei(SenderDatei), SenderBytes(*katalog));
    EXPECT_EQ(katalog->AnzSender, 25);
    EXPECT_EQ(ansicht.showKassetten, 1);
}

TEST_F(CsvTest, ImportHaengtAnUndAbbrechenAendertNichts)
{
    katalog->AddSender(S("ARD"));
    katalog->AddKassette(S("Alt"), Zeit{0, 0}, Zeit{3, 0});
    katalog->Kassetten[1].ReadOnly = true;
    const QString csv = Pfad(S("neu.csv"));
    Schreibe(csv,
             "\xEF\xBB\xBFKassette;Kassette Startzeit;Kassette L\xC3\xA4nge;Film;Sender;"
             "L\xC3\xA4nge;Infos\r\nNeu;0;4;F;Arte;90;\r\n");

    plattform.dateiAntworten.push_back(csv);
    CsvImport_Click(u); // "Abbrechen"
    ASSERT_EQ(plattform.fragen.size(), 1u);
    EXPECT_EQ(plattform.fragen[0].text, S("1 Kassette mit 1 Film und 1 neuen Sender importieren?"));
    EXPECT_EQ(katalog->AnzKassetten, 1);
    EXPECT_EQ(katalog->AnzSender, 1);
    EXPECT_TRUE(Datei(KassettenDatei).isNull());
    EXPECT_EQ(ansicht.showKassetten, 0);

    plattform.dateiAntworten.push_back(csv);
    plattform.frageAntworten.push_back(true);
    CsvImport_Click(u);
    ASSERT_EQ(katalog->AnzKassetten, 2);
    EXPECT_EQ(katalog->Kassetten[1].Name, S("Alt"));
    EXPECT_TRUE(katalog->Kassetten[1].ReadOnly); // what was there stays as it was
    EXPECT_EQ(katalog->Kassetten[2].Name, S("Neu"));
    EXPECT_EQ(katalog->Filme[2][1].Laenge, (Zeit{1, 30}));
    EXPECT_EQ(Datei(SenderDatei), QByteArray("ARD\r\nArte\r\n"));
    EXPECT_EQ(Datei(KassettenDatei),
              QByteArray("Alt\r\n00:00\r\n03:00\r\n 0\r\nNeu\r\n00:00\r\n04:00\r\n 1\r\n"
                         "F\r\nArte\r\n01:30\r\n\r\n"));
    EXPECT_EQ(ansicht.showKassetten, 1);
    EXPECT_TRUE(plattform.meldungen.empty());
}

// A file with any problem, or none that can be read, changes nothing and
// asks nothing: one message titled "Fehler".
TEST_F(CsvTest, ProblemeAendernNichts)
{
    katalog->AddSender(S("ARD"));
    katalog->AddKassette(S("Alt"), Zeit{0, 0}, Zeit{3, 0});
    const KatalogStand vorher = StandVon(*katalog);
    const QString fehlerhaft = Pfad(S("fehler.csv"));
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
        plattform.frageAntworten.push_back(true);
        CsvImport_Click(u);
        ASSERT_EQ(plattform.meldungen.size(), 1u);
        EXPECT_EQ(plattform.meldungen[0].titel, Fehler);
        EXPECT_EQ(plattform.meldungen[0].text, f.meldung);
        plattform.frageAntworten.clear();
    }
    EXPECT_TRUE(plattform.fragen.empty());
    EXPECT_TRUE(GleicherStand(StandVon(*katalog), vorher));
    EXPECT_TRUE(Datei(KassettenDatei).isNull());
    EXPECT_TRUE(Datei(SenderDatei).isNull());
    EXPECT_EQ(ansicht.showKassetten, 0);
}

} // namespace
