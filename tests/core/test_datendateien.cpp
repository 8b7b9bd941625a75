// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The two data files, byte for byte, in a temporary program folder.

#include "core/cp1252.h"
#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/schreibfehler.h"
#include "tests/core/drucken.h"
#include "tests/support/fakeplattform.h"
#include "tests/support/dateihilfe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {



// The example catalogue and the exact bytes of its two files.
const QByteArray BeispielSender("Kanal 1\r\nKanal 2\r\n");
// Each cassette record is a name line, a start time, a length and a count line, here " 2" with a
// leading space as the save writes it. Each of its films then follows as four lines: name,
// station, length and info. The empty line is the first film's empty info field, not the end of
// the list.
const QByteArray BeispielKassetten("Spielfilme\r\n"
                                   "00:05\r\n"
                                   "04:00\r\n"
                                   " 2\r\n"
                                   "Erster Film\r\n"
                                   "Kanal 1\r\n"
                                   "01:30\r\n"
                                   "\r\n"
                                   "Zweiter Film\r\n"
                                   "Kanal 2\r\n"
                                   "01:45\r\n"
                                   "mit Werbung\r\n");

// Builds in memory exactly what BeispielSender and BeispielKassetten hold. Both films go to
// cassette 1, the one just added, and the first film's info is a null QString, which must compare
// equal to the empty info line read from the file.
void FuelleBeispiel(Katalog &kat)
{
    kat.AddSender(S("Kanal 1"));
    kat.AddSender(S("Kanal 2"));
    kat.AddKassette(S("Spielfilme"), Zeit{0, 5}, Zeit{4, 0});
    kat.AddFilm(1, Zeit{1, 30}, S("Erster Film"), S("Kanal 1"), QString());
    kat.AddFilm(1, Zeit{1, 45}, S("Zweiter Film"), S("Kanal 2"), S("mit Werbung"));
}

// Converts a field for the failure output, keeping every printable character and replacing each C0
// or C1 control by its code. For example "A\rB" becomes "A<13>B".
std::string Text(const QString &s)
{
    // Controls made visible, so a stray CR in a field shows in a failure.
    std::string out;
    for (QChar c : s) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            out += "<" + std::to_string(c.unicode()) + ">";
        else
            out += QString(c).toStdString();
    }
    return out;
}


// The part of a catalogue that the files hold, plus ReadOnly, as one text.
std::string Inhalt(const Katalog &kat)
{
    // The lists are 1-based, so indices 1 to AnzSender are printed. Index 0 is never shown.
    std::string s = "stations " + std::to_string(kat.AnzSender) + "\n";
    for (int i = 1; i <= kat.AnzSender; ++i)
        s += "  [" + Text(kat.SenderListe[i]) + "]\n";
    s += "cassettes " + std::to_string(kat.AnzKassetten) + "\n";
    for (int k = 1; k <= kat.AnzKassetten; ++k) {
        const Kassette &kas = kat.Kassetten[k];
        s += "  [" + Text(kas.Name) + "] " + Text(kas.Startzeit) + ' ' + Text(kas.Laenge)
            + " films " + std::to_string(kas.AnzahlFilme) + (kas.ReadOnly ? " read-only\n" : "\n");
        // The bound on MaxFilme keeps a count larger than the film array from reading past it,
        // even if a broken load left such a count behind.
        for (int f = 1; f <= kas.AnzahlFilme && f <= MaxFilme; ++f) {
            const Film &film = kat.Filme[k][f];
            s += "    [" + Text(film.Name) + "] [" + Text(film.Sender) + "] " + Text(film.Laenge)
                + " [" + Text(film.Infos) + "]\n";
        }
    }
    return s;
}

// Gives the four lines of each of `anzahl` films, named "Film 1", "Film 2" and so on, each with
// station "Kanal", length 00:10 and info "Info". For 0 it gives an empty array.
QByteArray FilmZeilen(int anzahl)
{
    QByteArray b;
    for (int f = 1; f <= anzahl; ++f)
        b += "Film " + QByteArray::number(f) + "\r\nKanal\r\n00:10\r\nInfo\r\n";
    return b;
}

// One cassette record with fixed times and the count line taken raw, so a test can write a count
// that does not match the films that follow. For example Satz("K", " 1", 1) is
// "K\r\n00:00\r\n01:00\r\n 1\r\nFilm 1\r\nKanal\r\n00:10\r\nInfo\r\n".
QByteArray Satz(const QByteArray &name, const QByteArray &anzahl, int filme)
{
    return name + "\r\n00:00\r\n01:00\r\n" + anzahl + "\r\n" + FilmZeilen(filme);
}

// Every test gets its own empty temporary folder. The fake platform points at that folder, and
// kat's AppPfad is derived from it, so all file names resolve inside it.
class Datendateien : public testing::Test
{
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, the test stops here instead of writing
        // elsewhere.
        ASSERT_TRUE(ordner.isValid());
        plattform.ordner = ordner.path();
        kat->AppPfad = BestimmeAppPfad(ordner.path());
    }

    // AppPfad already ends in a separator (see BestimmeAppPfad below), so plain concatenation
    // gives the full path.
    QString Pfad(const QString &datei) const { return kat->AppPfad + datei; }

    void Schreibe(const QString &datei, const QByteArray &bytes)
    {
        QFile f(Pfad(datei));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Comparing the written count with the size makes a short write fail the test instead of
        // leaving a truncated file.
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QByteArray Lies(const QString &datei) const
    {
        QFile f(Pfad(datei));
        // A missing or unreadable file gives this marker rather than empty bytes, so an absent
        // file can be told apart from an empty one.
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<unreadable>");
        return f.readAll();
    }

    QStringList Eintraege() const
    {
        // Hidden and system entries are listed too, so any temporary file a save leaves behind
        // would show. The list is sorted so comparisons do not depend on directory order.
        QStringList namen
            = QDir(ordner.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        namen.sort();
        return namen;
    }

    // Loads both files into a fresh catalogue of the same folder.
    std::unique_ptr<Katalog> Lade(bool erwartet = true)
    {
        // A fresh catalogue, so nothing from kat can mask a field the loader failed to set. Only
        // the folder is shared.
        auto neu = std::make_unique<Katalog>();
        neu->AppPfad = kat->AppPfad;
        // EXPECT rather than ASSERT, so the cassette file is still loaded when the station file
        // fails.
        EXPECT_EQ(LoadSender(*neu, plattform), erwartet);
        EXPECT_EQ(LoadKassetten(*neu, plattform), erwartet);
        return neu;
    }

    QTemporaryDir ordner;
    FakePlattform plattform;
    std::unique_ptr<Katalog> kat = std::make_unique<Katalog>();
};

// A trailing separator is added only when missing, so "/" stays "/". Spaces and non-ASCII
// characters pass through unchanged.
TEST(BestimmeAppPfad, HaengtDenTrennerAn)
{
    struct Fall
    {
        const char *ordner;
        const char *pfad;
    };
    const Fall faelle[] = {
        {"/opt/kalvoren", "/opt/kalvoren/"},
        {"/opt/kalvoren/", "/opt/kalvoren/"},
        {"/", "/"},
        {"/home/a b/Fünf", "/home/a b/Fünf/"},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(BestimmeAppPfad(S(fall.ordner)), S(fall.pfad));
}

// The saved files and the in-memory byte functions must agree byte for byte with the example. A
// successful save reports no message.
TEST_F(Datendateien, BeispielWirdGeschrieben)
{
    FuelleBeispiel(*kat);
    EXPECT_TRUE(SaveSender(*kat, plattform));
    EXPECT_TRUE(SaveKassetten(*kat, plattform));
    EXPECT_EQ(Lies(SenderDatei), BeispielSender);
    EXPECT_EQ(Lies(KassettenDatei), BeispielKassetten);
    EXPECT_EQ(SenderBytes(*kat), BeispielSender);
    EXPECT_EQ(KassettenBytes(*kat), BeispielKassetten);
    EXPECT_TRUE(plattform.meldungen.empty());
}

// Reading the example and saving it again must reproduce the same bytes, and the loaded catalogue
// must match the one built by FuelleBeispiel.
TEST_F(Datendateien, BeispielWirdGelesenUndGleichZurueckgeschrieben)
{
    Schreibe(SenderDatei, BeispielSender);
    Schreibe(KassettenDatei, BeispielKassetten);
    auto geladen = Lade();
    FuelleBeispiel(*kat);
    EXPECT_EQ(Inhalt(*geladen), Inhalt(*kat));
    EXPECT_TRUE(plattform.meldungen.empty());
    // beendet stays 0: a clean load never asks the platform to end the program.
    EXPECT_EQ(plattform.beendet, 0);

    // The cassette file is saved before the station file here, and the bytes still come out the
    // same, so neither save depends on the other having run first.
    EXPECT_TRUE(SaveKassetten(*geladen, plattform));
    EXPECT_TRUE(SaveSender(*geladen, plattform));
    EXPECT_EQ(Lies(SenderDatei), BeispielSender);
    EXPECT_EQ(Lies(KassettenDatei), BeispielKassetten);

    // The same through the byte functions, without a file.
    auto ausBytes = std::make_unique<Katalog>();
    // The byte functions parse without any folder or platform. They must give the same catalogue
    // as the file loaders.
    EXPECT_TRUE(LeseSender(BeispielSender, *ausBytes));
    EXPECT_TRUE(LeseKassetten(BeispielKassetten, *ausBytes, nullptr));
    EXPECT_EQ(Inhalt(*ausBytes), Inhalt(*kat));
}

// With neither file present, loading succeeds with zero stations and zero cassettes, creates both
// files and leaves them empty.
TEST_F(Datendateien, ErsterStartLegtLeereDateienAn)
{
    auto geladen = Lade();
    EXPECT_EQ(geladen->AnzSender, 0);
    EXPECT_EQ(geladen->AnzKassetten, 0);
    EXPECT_TRUE(plattform.meldungen.empty());
    EXPECT_TRUE(QFileInfo(Pfad(SenderDatei)).isFile());
    EXPECT_TRUE(QFileInfo(Pfad(KassettenDatei)).isFile());
    EXPECT_EQ(Lies(SenderDatei), QByteArray());
    EXPECT_EQ(Lies(KassettenDatei), QByteArray());

    // An empty catalogue saves as zero bytes, with no trailing CR LF.
    EXPECT_TRUE(SaveKassetten(*geladen, plattform));
    EXPECT_TRUE(SaveSender(*geladen, plattform));
    EXPECT_EQ(Lies(SenderDatei), QByteArray());
    EXPECT_EQ(Lies(KassettenDatei), QByteArray());
}

// Saving an empty catalogue over existing data empties both files instead of keeping the old
// contents.
TEST_F(Datendateien, LeererKatalogErsetztAlteInhalte)
{
    Schreibe(SenderDatei, BeispielSender);
    Schreibe(KassettenDatei, BeispielKassetten);
    EXPECT_TRUE(SaveSender(*kat, plattform));
    EXPECT_TRUE(SaveKassetten(*kat, plattform));
    EXPECT_EQ(Lies(SenderDatei), QByteArray());
    EXPECT_EQ(Lies(KassettenDatei), QByteArray());
}

// Each case lists the file, the stations it must load and the bytes a save writes back. An empty
// line ends the list, so nothing after it is read and a leading empty line gives no stations at
// all. A last line without CR LF still counts. Spaces and duplicates are kept. Bytes are decoded
// as code page 1252, so 0xC4 becomes Ä and 0x80 becomes €, and they are encoded back the same way.
// Every saved line ends in CR LF.
TEST_F(Datendateien, SenderZeilen)
{
    struct Fall
    {
        QByteArray datei;
        std::vector<const char *> sender;
        QByteArray gespeichert;
    };
    const std::vector<Fall> faelle = {
        {"A\r\n\r\nB\r\n", {"A"}, "A\r\n"},
        {"A\r\nB", {"A", "B"}, "A\r\nB\r\n"},
        {"\r\nA\r\n", {}, ""},
        {"  Kanal 1 \r\n B\r\n", {"  Kanal 1 ", " B"}, "  Kanal 1 \r\n B\r\n"},
        {"A\r\nA\r\n", {"A", "A"}, "A\r\nA\r\n"},
        {"\xC4rger \x80\r\n", {"Ärger €"}, "\xC4rger \x80\r\n"},
        // Lines ended by LF alone are lines too; a lone CR belongs to the field.
        {"A\nB\n", {"A", "B"}, "A\r\nB\r\n"},
        {"A\r\nB\nC\r\n", {"A", "B", "C"}, "A\r\nB\r\nC\r\n"},
        {"A\n\nB\n", {"A"}, "A\r\n"},
        {"A\rB\r\n", {"A\rB"}, "A\rB\r\n"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(testing::PrintToString(fall.datei));
        Schreibe(SenderDatei, fall.datei);
        auto geladen = std::make_unique<Katalog>();
        geladen->AppPfad = kat->AppPfad;
        EXPECT_TRUE(LoadSender(*geladen, plattform));
        // ASSERT, because the loop below indexes the list by the expected size.
        ASSERT_EQ(geladen->AnzSender, static_cast<int>(fall.sender.size()));
        for (size_t i = 0; i < fall.sender.size(); ++i)
            EXPECT_EQ(geladen->SenderListe[i + 1], S(fall.sender[i]));
        // Loading alone must not rewrite the file, not even to normalise line ends.
        EXPECT_EQ(Lies(SenderDatei), fall.datei);
        EXPECT_TRUE(SaveSender(*geladen, plattform));
        EXPECT_EQ(Lies(SenderDatei), fall.gespeichert);
        EXPECT_TRUE(plattform.meldungen.empty());
    }
}

// Ways the example can stand in the file that all read as the example.
TEST_F(Datendateien, KassettenListeEndet)
{
    // Variants: an extra empty line at the end, the final CR LF missing, a whole record after an
    // empty line, a broken line after an empty line, and LF line ends. Anything after the empty
    // line is ignored, even when it could not be parsed.
    QByteArray nurLf = BeispielKassetten;
    nurLf.replace("\r\n", "\n");
    QByteArray ohneLetztesCrLf = BeispielKassetten;
    ohneLetztesCrLf.chop(2);
    const QByteArray faelle[] = {
        BeispielKassetten + "\r\n",
        ohneLetztesCrLf,
        BeispielKassetten + "\r\nNoch eine\r\n00:00\r\n01:00\r\n 0\r\n",
        BeispielKassetten + "\r\nkaputt\r\n",
        nurLf,
    };
    auto beispiel = std::make_unique<Katalog>();
    FuelleBeispiel(*beispiel);
    // Only the cassette file is loaded here, so the expected catalogue must show no stations.
    beispiel->AnzSender = 0;
    for (const auto &datei : faelle) {
        SCOPED_TRACE(testing::PrintToString(datei));
        Schreibe(KassettenDatei, datei);
        auto geladen = std::make_unique<Katalog>();
        geladen->AppPfad = kat->AppPfad;
        EXPECT_TRUE(LoadKassetten(*geladen, plattform));
        EXPECT_EQ(Inhalt(*geladen), Inhalt(*beispiel));
        EXPECT_EQ(Lies(KassettenDatei), datei);
        EXPECT_TRUE(plattform.meldungen.empty());
    }
}

// Leading spaces on the count line are optional, and an empty line counts as 0. A fractional count
// is rounded to the nearest integer, with halves going to the even neighbour: 2.5→2, 3.5→4, 0.5→0,
// 1.5→2, 24.5→24. The line is always saved back as a space followed by the integer.
TEST_F(Datendateien, AnzahlZeile)
{
    struct Fall
    {
        QByteArray zeile;
        int anzahl;
    };
    const Fall faelle[] = {
        {" 3", 3},   {"3", 3},    {"   3", 3}, {"", 0},     {" 0", 0},   {"0", 0},
        {" 2.5", 2}, {" 3.5", 4}, {" 0.5", 0}, {" 1.5", 2}, {" 25", 25}, {" 24.5", 24},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(testing::PrintToString(fall.zeile));
        // A second cassette behind it shows that exactly the counted films were read.
        Schreibe(KassettenDatei, Satz("Erste", fall.zeile, fall.anzahl) + Satz("Zweite", " 1", 1));
        auto geladen = std::make_unique<Katalog>();
        geladen->AppPfad = kat->AppPfad;
        ASSERT_TRUE(LoadKassetten(*geladen, plattform));
        ASSERT_EQ(geladen->AnzKassetten, 2);
        EXPECT_EQ(geladen->Kassetten[1].AnzahlFilme, fall.anzahl);
        EXPECT_EQ(geladen->Kassetten[2].Name, S("Zweite"));
        EXPECT_EQ(geladen->Kassetten[2].AnzahlFilme, 1);
        if (fall.anzahl > 0) {
            // The first cassette's last film must be "Film N". Together with the second cassette's
            // name, this shows the loader took exactly N film records, no more and no fewer.
            EXPECT_EQ(geladen->Filme[1][fall.anzahl].Name,
                      QStringLiteral("Film ") + QString::number(fall.anzahl));
        }
        EXPECT_TRUE(SaveKassetten(*geladen, plattform));
        // The saved count line is normalised, so " 2.5" comes back as " 2" and an empty line as "
        // 0".
        EXPECT_EQ(Lies(KassettenDatei),
                  Satz("Erste", " " + QByteArray::number(fall.anzahl), fall.anzahl)
                      + Satz("Zweite", " 1", 1));
        EXPECT_TRUE(plattform.meldungen.empty());
    }
}

// The same time text is used for the cassette's start time, its length and its film's length.
// Spaces around the parts, missing leading zeros and extra leading zeros are all accepted, and
// 24:59 is in range. The save always writes two-digit hours and minutes: "1:5" becomes "01:05".
TEST_F(Datendateien, ZeitzeilenWerdenGelesenUndNormalGeschrieben)
{
    struct Fall
    {
        QByteArray zeile;
        Zeit wert;
        QByteArray geschrieben;
    };
    const Fall faelle[] = {
        {"1:5", {1, 5}, "01:05"},     {" 7 : 05 ", {7, 5}, "07:05"}, {"0:0", {0, 0}, "00:00"},
        {"000:000", {0, 0}, "00:00"}, {"24:59", {24, 59}, "24:59"},  {"07:5", {7, 5}, "07:05"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(testing::PrintToString(fall.zeile));
        Schreibe(KassettenDatei,
                 "K\r\n" + fall.zeile + "\r\n" + fall.zeile + "\r\n 1\r\nF\r\nS\r\n" + fall.zeile
                     + "\r\n\r\n");
        auto geladen = std::make_unique<Katalog>();
        geladen->AppPfad = kat->AppPfad;
        ASSERT_TRUE(LoadKassetten(*geladen, plattform));
        EXPECT_EQ(geladen->Kassetten[1].Startzeit, fall.wert);
        EXPECT_EQ(geladen->Kassetten[1].Laenge, fall.wert);
        EXPECT_EQ(geladen->Filme[1][1].Laenge, fall.wert);
        EXPECT_TRUE(SaveKassetten(*geladen, plattform));
        EXPECT_EQ(Lies(KassettenDatei),
                  "K\r\n" + fall.geschrieben + "\r\n" + fall.geschrieben + "\r\n 1\r\nF\r\nS\r\n"
                      + fall.geschrieben + "\r\n\r\n");
        EXPECT_TRUE(plattform.meldungen.empty());
    }
}

// A damaged time line: the time message once, false, and the file untouched.
TEST_F(Datendateien, BeschaedigteZeitzeile)
{
    // Rejected times: hours above 24, no colon, empty, blank, minute 60, a negative hour, a
    // decimal point and trailing text. Each one is placed in the start time, the length, a film's
    // length, a second cassette behind the valid example, and both times at once.
    const QByteArray schlecht[] = {"25:00", "12", "", " ", "1:60", "-1:00", "1.5", "12:00x"};
    for (const auto &zeit : schlecht) {
        const QByteArray dateien[] = {
            "K\r\n" + zeit + "\r\n04:00\r\n 0\r\n",
            "K\r\n00:05\r\n" + zeit + "\r\n 0\r\n",
            "K\r\n00:05\r\n04:00\r\n 1\r\nF\r\nS\r\n" + zeit + "\r\nInfo\r\n",
            BeispielKassetten + "K\r\n00:05\r\n04:00\r\n 2\r\nF\r\nS\r\n01:00\r\n\r\nG\r\nS\r\n"
                + zeit + "\r\n\r\n",
            // Both times damaged: still one message, the loader stops at the first.
            "K\r\n" + zeit + "\r\n" + zeit + "\r\n 0\r\n",
        };
        for (const auto &datei : dateien) {
            SCOPED_TRACE(testing::PrintToString(datei));
            Schreibe(KassettenDatei, datei);
            // A platform per case, so the messages of one case do not pile up into the next case's
            // comparison.
            FakePlattform p(ordner.path());
            auto geladen = std::make_unique<Katalog>();
            geladen->AppPfad = kat->AppPfad;
            EXPECT_FALSE(LoadKassetten(*geladen, p));
            EXPECT_EQ(p.meldungen, (std::vector<FakePlattform::Meldung>{{Fehler, Zeitfehler}}));
            EXPECT_EQ(p.beendet, 0);
            // A failed load leaves the damaged file as it was: nothing is created or truncated.
            EXPECT_EQ(Lies(KassettenDatei), datei);

            auto ausBytes = std::make_unique<Katalog>();
            // The byte parser rejects the same input. It has no platform to report through.
            EXPECT_FALSE(LeseKassetten(datei, *ausBytes, nullptr));
        }
    }
}

TEST(LeseFehlerText, NenntDenPfad)
{
    for (const char *pfad : {"/opt/kalvoren/Kassetten.dat", "/home/ä b/\"x\"/Sender.dat"}) {
        // The path is inserted verbatim between plain double quotes, even when it holds its own
        // quotes, spaces or umlauts.
        EXPECT_EQ(LeseFehlerText(S(pfad)),
                  S("Ein Fehler beim Lesen der Daten ist aufgetreten. Falls der Fehler wieder "
                    "auftritt, dann löschen sie die Datei \"")
                      + S(pfad)
                      + S("\", allerdings gehen dabei alle Filme und Kassetten verloren."));
    }
}

// A file that the program could not have written: false without the time
// message, and the file untouched.
TEST_F(Datendateien, BeschaedigterAufbau)
{
    // Each of these inputs must fail without any message and without changing the file.
    const QByteArray b = BeispielKassetten;
    // Returns the first n complete lines of the example, including their CR LF. Each indexOf
    // starts from the end of the previous line: 4 lines stop after the count line, 5 to 8 cut the
    // first film short, and 11 cuts the second film short.
    auto zeilen = [&b](int n) {
        qsizetype pos = 0;
        for (int i = 0; i < n; ++i)
            pos = b.indexOf("\r\n", pos) + 2;
        return b.left(pos);
    };
    // 101 records with no empty line between them, one more than the list can hold.
    QByteArray hunderteins;
    for (int k = 1; k <= 101; ++k)
        hunderteins += Satz("K" + QByteArray::number(k), " 0", 0);
    // Truncated headers with and without the final CR LF, films cut off, a second cassette cut
    // short, and count lines that are out of range or negative. " 26" fails where " 25" passes,
    // and " 25.5" fails because it rounds to 26. Each too-large count is given as many film lines
    // as its value would leave in 16 bits (65537 → 1, -65535 → 1), so the count must be checked at
    // its full value for the load to fail.
    const QByteArray faelle[] = {
        "Spielfilme\r\n",
        "Spielfilme",
        "Spielfilme\r\n00:05\r\n",
        "Spielfilme\r\n00:05",
        "Spielfilme\r\n00:05\r\n04:00\r\n",
        "Spielfilme\r\n00:05\r\n04:00",
        zeilen(4),
        zeilen(5),
        zeilen(6),
        zeilen(7),
        zeilen(8),
        zeilen(11),
        b + "Zweite\r\n",
        b + "Zweite\r\n00:00\r\n01:00\r\n 1\r\n",
        Satz("K", " 26", 26),
        Satz("K", " 25.5", 26),
        Satz("K", "-1", 0),
        Satz("K", " 65536", 0),
        Satz("K", " 65537", 1),
        Satz("K", "-65535", 1),
        Satz("K", " 32768", 0),
        Satz("K", " 99999999999999999999", 1),
        hunderteins,
    };
    for (const auto &datei : faelle) {
        SCOPED_TRACE(testing::PrintToString(datei));
        Schreibe(KassettenDatei, datei);
        FakePlattform p(ordner.path());
        auto geladen = std::make_unique<Katalog>();
        geladen->AppPfad = kat->AppPfad;
        EXPECT_FALSE(LoadKassetten(*geladen, p));
        EXPECT_TRUE(p.meldungen.empty());
        EXPECT_EQ(p.beendet, 0);
        EXPECT_EQ(Lies(KassettenDatei), datei);
    }
}

// Exactly 100 cassettes load. A 101st record after an empty line is ignored like any data behind
// the end of the list, so both files give the same 100.
TEST_F(Datendateien, HoechstensHundertKassetten)
{
    QByteArray hundert;
    for (int k = 1; k <= 100; ++k)
        hundert += Satz("K" + QByteArray::number(k), " 1", 1);
    for (const QByteArray &datei : {hundert, hundert + "\r\n" + Satz("K101", " 0", 0)}) {
        Schreibe(KassettenDatei, datei);
        auto geladen = std::make_unique<Katalog>();
        geladen->AppPfad = kat->AppPfad;
        EXPECT_TRUE(LoadKassetten(*geladen, plattform));
        EXPECT_EQ(geladen->AnzKassetten, 100);
        EXPECT_EQ(geladen->Kassetten[100].Name, S("K100"));
        EXPECT_EQ(geladen->Filme[100][1].Name, S("Film 1"));
    }
    EXPECT_TRUE(plattform.meldungen.empty());
}

// A 101st station directly after the 100th fails the load, whether or not it ends in CR LF. Behind
// an empty line it is ignored and the load succeeds.
TEST_F(Datendateien, HoechstensHundertSender)
{
    QByteArray hundert;
    for (int i = 1; i <= 100; ++i)
        hundert += "Sender " + QByteArray::number(i) + "\r\n";
    struct Fall
    {
        QByteArray datei;
        bool ok;
    };
    const Fall faelle[] = {
        {hundert, true},
        {hundert + "\r\nSender 101\r\n", true},
        {hundert + "Sender 101\r\n", false},
        {hundert + "Sender 101", false},
    };
    for (const auto &fall : faelle) {
        Schreibe(SenderDatei, fall.datei);
        FakePlattform p(ordner.path());
        auto geladen = std::make_unique<Katalog>();
        geladen->AppPfad = kat->AppPfad;
        // The size in the message tells the cases apart, since the files are too long to print.
        EXPECT_EQ(LoadSender(*geladen, p), fall.ok) << fall.datei.size() << " bytes";
        if (fall.ok) {
            EXPECT_EQ(geladen->AnzSender, 100);
            EXPECT_EQ(geladen->SenderListe[100], S("Sender 100"));
        }
        EXPECT_TRUE(p.meldungen.empty());
        EXPECT_EQ(Lies(SenderDatei), fall.datei);
    }
}

// Every byte but CR and LF survives a load and a save, also the ones the
// code page leaves unassigned and a NUL inside a field.
TEST_F(Datendateien, BeliebigeBytesKommenZurueck)
{
    // All 253 byte values from 1 to 255 except CR and LF. In the station check below, the decoded
    // length equals the byte count, so each byte becomes one character.
    QByteArray alle;
    for (int i = 1; i < 256; ++i)
        if (i != '\r' && i != '\n')
            alle.append(static_cast<char>(i));
    QByteArray mitNul("vor");
    mitNul.append('\0');
    mitNul.append("nach\x81\x8D\x8F\x90\x9D");
    QByteArray rueckwaerts;
    for (auto it = alle.rbegin(); it != alle.rend(); ++it)
        rueckwaerts.append(*it);

    // The cassette file reuses these fields in every position: cassette name, film name, station
    // and info, with the byte order reversed for one name.
    const QByteArray sender = alle + "\r\n" + mitNul + "\r\n";
    const QByteArray kassetten = alle + "\r\n00:05\r\n04:00\r\n 2\r\n" + rueckwaerts + "\r\n" + alle
        + "\r\n01:30\r\n" + mitNul + "\r\n" + mitNul + "\r\n" + mitNul + "\r\n00:01\r\n" + alle
        + "\r\n";
    Schreibe(SenderDatei, sender);
    Schreibe(KassettenDatei, kassetten);
    auto geladen = Lade();
    ASSERT_EQ(geladen->AnzSender, 2);
    EXPECT_EQ(geladen->SenderListe[1], Cp1252::decode(alle));
    EXPECT_EQ(geladen->SenderListe[1].size(), 253);
    EXPECT_EQ(geladen->SenderListe[2], Cp1252::decode(mitNul));
    // Every byte, the NUL included, maps to exactly one character, so the decoded length equals
    // the byte count.
    EXPECT_EQ(geladen->SenderListe[2].size(), mitNul.size());
    ASSERT_EQ(geladen->AnzKassetten, 1);
    EXPECT_EQ(geladen->Kassetten[1].Name, Cp1252::decode(alle));
    EXPECT_EQ(geladen->Filme[1][1].Name, Cp1252::decode(rueckwaerts));
    EXPECT_EQ(geladen->Filme[1][2].Infos, Cp1252::decode(alle));
    EXPECT_TRUE(plattform.meldungen.empty());

    // The files are removed first, so the save must create them from the catalogue alone and
    // cannot reuse old bytes.
    ASSERT_TRUE(QFile::remove(Pfad(SenderDatei)));
    ASSERT_TRUE(QFile::remove(Pfad(KassettenDatei)));
    EXPECT_TRUE(SaveSender(*geladen, plattform));
    EXPECT_TRUE(SaveKassetten(*geladen, plattform));
    EXPECT_EQ(Lies(SenderDatei), sender);
    EXPECT_EQ(Lies(KassettenDatei), kassetten);
}

// The fields read from one file share its decoded text. Each must still
// behave as a string of its own: null-terminated, changed without touching
// the others, and kept when the rest of the catalogue is gone.
TEST_F(Datendateien, GeleseneFelderSindEigenstaendig)
{
    // The last line ends in LF alone and has no CR, and the second station holds byte 0x80, which
    // must decode to €.
    const QByteArray datei = "Spielfilme\r\n00:05\r\n04:00\r\n 2\r\nErster\r\nKanal 1\r\n01:30\r\n"
                             "mit Werbung\r\nZweiter\r\nKanal \x80\r\n01:45\r\nohne\n";
    Schreibe(KassettenDatei, datei);
    auto geladen = Lade();
    ASSERT_EQ(geladen->AnzKassetten, 1);
    const Film &erster = geladen->Filme[1][1];
    const Film &zweiter = geladen->Filme[1][2];
    for (const QString *feld :
         {static_cast<const QString *>(&geladen->Kassetten[1].Name), &erster.Name, &erster.Sender,
          &erster.Infos, &zweiter.Name, &zweiter.Sender, &zweiter.Infos}) {
        SCOPED_TRACE(feld->toStdString());
        // Reading one past the last character must find a terminating 0 in each field.
        EXPECT_EQ(feld->utf16()[feld->size()], 0);
    }
    EXPECT_EQ(zweiter.Sender, S("Kanal €"));
    EXPECT_EQ(zweiter.Infos, S("ohne"));

    // Changing one film's name and one station character must leave every other field as loaded.
    geladen->Filme[1][1].Name.append(S(" Teil"));
    geladen->Filme[1][1].Sender[0] = u'k';
    EXPECT_EQ(erster.Name, S("Erster Teil"));
    EXPECT_EQ(erster.Sender, S("kanal 1"));
    EXPECT_EQ(erster.Infos, S("mit Werbung"));
    EXPECT_EQ(zweiter.Name, S("Zweiter"));
    EXPECT_EQ(zweiter.Sender, S("Kanal €"));

    // The last field left of the file, grown in place, overwrites nothing
    // any other string still shows.
    QString allein = zweiter.Infos;
    // Dropping the whole catalogue must not free or shrink the copy still held. The append below
    // then has to find room without touching released text.
    geladen.reset();
    allein.append(S(" und noch viel mehr Text als vorher"));
    EXPECT_EQ(allein, S("ohne und noch viel mehr Text als vorher"));
    EXPECT_EQ(allein.utf16()[allein.size()], 0);
}

// Leading and trailing spaces are kept in cassette names, film names and stations, and a blank
// info line stays three spaces. The save writes them back unchanged.
TEST_F(Datendateien, NamenBehaltenIhreLeerzeichen)
{
    const QByteArray datei
        = "  Spielfilme \r\n00:05\r\n04:00\r\n 1\r\n Film  \r\n  Kanal 1 \r\n01:30\r\n"
          "   \r\n";
    Schreibe(KassettenDatei, datei);
    auto geladen = Lade();
    ASSERT_EQ(geladen->AnzKassetten, 1);
    EXPECT_EQ(geladen->Kassetten[1].Name, S("  Spielfilme "));
    EXPECT_EQ(geladen->Filme[1][1].Name, S(" Film  "));
    EXPECT_EQ(geladen->Filme[1][1].Sender, S("  Kanal 1 "));
    EXPECT_EQ(geladen->Filme[1][1].Infos, S("   "));
    EXPECT_TRUE(SaveKassetten(*geladen, plattform));
    EXPECT_EQ(Lies(KassettenDatei), datei);
}

// A ReadOnly cassette is saved like any other, so the bytes equal the example. The flag is not in
// the file, so it reads back as false.
TEST_F(Datendateien, ReadOnlyWirdWederGeschriebenNochGelesen)
{
    FuelleBeispiel(*kat);
    kat->Kassetten[1].ReadOnly = true;
    EXPECT_TRUE(SaveKassetten(*kat, plattform));
    EXPECT_EQ(Lies(KassettenDatei), BeispielKassetten);
    auto geladen = Lade();
    ASSERT_EQ(geladen->AnzKassetten, 1);
    EXPECT_FALSE(geladen->Kassetten[1].ReadOnly);
}

// Loading checks no film's station against the list.
TEST_F(Datendateien, SenderWerdenNichtGeprueft)
{
    // The station list may hold duplicates, and a film may name a station not in the list
    // ("Fehlt"). Both load without a message.
    Schreibe(SenderDatei, "Kanal 1\r\nKanal 1\r\n");
    Schreibe(KassettenDatei,
             "K\r\n00:00\r\n03:00\r\n 2\r\nA\r\nKanal 1\r\n01:00\r\n\r\n"
             "B\r\nFehlt\r\n01:00\r\n\r\n");
    auto geladen = Lade();
    EXPECT_EQ(geladen->AnzSender, 2);
    EXPECT_EQ(geladen->Filme[1][2].Sender, S("Fehlt"));
    EXPECT_TRUE(plattform.meldungen.empty());
    EXPECT_EQ(plattform.beendet, 0);
}

// Directories where the files belong: both loads fail, and neither asks the platform to end the
// program.
TEST_F(Datendateien, UnlesbareDatei)
{
    ASSERT_TRUE(QDir(ordner.path()).mkdir(SenderDatei));
    ASSERT_TRUE(QDir(ordner.path()).mkdir(KassettenDatei));
    auto geladen = std::make_unique<Katalog>();
    geladen->AppPfad = kat->AppPfad;
    EXPECT_FALSE(LoadSender(*geladen, plattform));
    EXPECT_FALSE(LoadKassetten(*geladen, plattform));
    EXPECT_EQ(plattform.beendet, 0);
}

TEST_F(Datendateien, DateiOhneLeserecht)
{
    // Mode 0 does not keep root from reading, so the test would prove nothing under root.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    Schreibe(SenderDatei, BeispielSender);
    Schreibe(KassettenDatei, BeispielKassetten);
    ASSERT_EQ(chmod(QFile::encodeName(Pfad(SenderDatei)).constData(), 0), 0);
    ASSERT_EQ(chmod(QFile::encodeName(Pfad(KassettenDatei)).constData(), 0), 0);
    auto geladen = std::make_unique<Katalog>();
    geladen->AppPfad = kat->AppPfad;
    EXPECT_FALSE(LoadSender(*geladen, plattform));
    EXPECT_FALSE(LoadKassetten(*geladen, plattform));
}

// The save writes a new file and renames it over the old one: a second name
// for the old file still sees the old bytes, and nothing is left beside it.
TEST_F(Datendateien, SpeichernErsetztDieDateiAtomar)
{
    // Each file gets a second hard link. If the save wrote into the existing file, the link would
    // see the new bytes as well.
    Schreibe(SenderDatei, "Alt\r\n");
    Schreibe(KassettenDatei, "Alt\r\n00:00\r\n00:00\r\n 0\r\n");
    ASSERT_EQ(link(QFile::encodeName(Pfad(SenderDatei)).constData(),
                   QFile::encodeName(Pfad(S("sender.alt"))).constData()),
              0);
    ASSERT_EQ(link(QFile::encodeName(Pfad(KassettenDatei)).constData(),
                   QFile::encodeName(Pfad(S("kassetten.alt"))).constData()),
              0);
    FuelleBeispiel(*kat);
    EXPECT_TRUE(SaveSender(*kat, plattform));
    EXPECT_TRUE(SaveKassetten(*kat, plattform));
    EXPECT_EQ(Lies(SenderDatei), BeispielSender);
    EXPECT_EQ(Lies(KassettenDatei), BeispielKassetten);
    // The old contents survive under the second names, so the save's data went to a new file that
    // now holds the original name.
    EXPECT_EQ(Lies(S("sender.alt")), QByteArray("Alt\r\n"));
    EXPECT_EQ(Lies(S("kassetten.alt")), QByteArray("Alt\r\n00:00\r\n00:00\r\n 0\r\n"));
    // Only the two files and their two links exist, with no temporary file left beside them.
    EXPECT_EQ(Eintraege(),
              (QStringList{KassettenDatei, SenderDatei, S("kassetten.alt"), S("sender.alt")}));
    EXPECT_TRUE(plattform.meldungen.empty());
}

TEST_F(Datendateien, SchreibeDateiSicher)
{
    // It creates a new file, overwrites it with empty contents, and leaves only that one file.
    // With a missing parent folder it returns false.
    const QString pfad = Pfad(S("neu.dat"));
    EXPECT_TRUE(SchreibeDateiSicher(pfad, "eins\r\n"));
    EXPECT_EQ(Lies(S("neu.dat")), QByteArray("eins\r\n"));
    EXPECT_TRUE(SchreibeDateiSicher(pfad, QByteArray()));
    EXPECT_EQ(Lies(S("neu.dat")), QByteArray());
    EXPECT_EQ(Eintraege(), QStringList{S("neu.dat")});
    EXPECT_FALSE(SchreibeDateiSicher(Pfad(S("fehlt/neu.dat")), "x"));
}

// A save that cannot write says so, returns false and leaves what was there.
TEST_F(Datendateien, SpeichernScheitert)
{
    // The same two failures are checked for both save functions through one table.
    FuelleBeispiel(*kat);
    struct Fall
    {
        const char *name;
        bool (*speichern)(const Katalog &, Plattform &);
        QString datei;
    };
    const Fall faelle[] = {
        {"SaveSender", SaveSender, SenderDatei},
        {"SaveKassetten", SaveKassetten, KassettenDatei},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        {
            // The folder is gone.
            auto woanders = std::make_unique<Katalog>(*kat);
            woanders->AppPfad = kat->AppPfad + S("fehlt/");
            FakePlattform p;
            EXPECT_FALSE(fall.speichern(*woanders, p));
            // The path in „…“ and the system's reason, as every failed
            // write of the program names them.
            EXPECT_EQ(p.meldungen,
                      (std::vector<FakePlattform::Meldung>{
                          {Fehler, S("Die Datei „") + woanders->AppPfad + fall.datei
                                       + S("“ konnte nicht gespeichert werden. Ihr bisheriger "
                                           "Inhalt ist unverändert erhalten. Grund: „")
                                       + QString::fromLocal8Bit(std::strerror(ENOENT))
                                       + S("“.")}}));
            // The failed save must not create the missing folder.
            EXPECT_FALSE(QFileInfo::exists(woanders->AppPfad));
        }
        {
            // A folder stands where the file belongs.
            ASSERT_TRUE(QDir(ordner.path()).mkpath(fall.datei + S("/innen")));
            const QStringList vorher = Eintraege();
            FakePlattform p;
            EXPECT_FALSE(fall.speichern(*kat, p));
            EXPECT_EQ(p.meldungen,
                      (std::vector<FakePlattform::Meldung>{
                          {Fehler, SchreibFehlerText(Pfad(fall.datei), SystemGrund(EISDIR))}}));
            EXPECT_TRUE(QFileInfo(Pfad(fall.datei)).isDir());
            EXPECT_TRUE(QFileInfo(Pfad(fall.datei + S("/innen"))).isDir());
            EXPECT_EQ(Eintraege(), vorher);
            // Removed so the next save function's run finds the same folder layout.
            ASSERT_TRUE(QDir(Pfad(fall.datei)).removeRecursively());
        }
    }
}

// Whatever is set to act before a save sees the path and the new contents
// while the file still holds the old ones, once per save; with none set,
// saves go ahead alone.
TEST_F(Datendateien, VorDemSpeichernKommtVorJedemSpeichern)
{
    // The station file exists with old contents. The cassette file does not exist yet, so the hook
    // reads the "<unreadable>" marker for it.
    Schreibe(SenderDatei, "Alt\r\n");
    FuelleBeispiel(*kat);
    struct Aufruf
    {
        QString pfad;
        QByteArray neu;
        QByteArray aufDerPlatte;
    };
    std::vector<Aufruf> aufrufe;
    // The hook is called with the path, the new bytes and the caller's platform. It reads the file
    // as it stands at that moment.
    const VorDemSpeichern vorher
        = SetzeVorDemSpeichern([&](const QString &pfad, const QByteArray &neu, Plattform &p) {
              EXPECT_EQ(&p, &plattform);
              aufrufe.push_back({pfad, neu, Lies(QFileInfo(pfad).fileName())});
          });
    // No hook was set before this test, so the returned previous hook is empty.
    EXPECT_FALSE(vorher);
    EXPECT_TRUE(SaveSender(*kat, plattform));
    EXPECT_TRUE(SaveKassetten(*kat, plattform));
    // Cleared before the ASSERT below, so an early return cannot leave a hook in place that
    // captures this test's locals.
    SetzeVorDemSpeichern({});
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0].pfad, Pfad(SenderDatei));
    EXPECT_EQ(aufrufe[0].neu, SenderBytes(*kat));
    EXPECT_EQ(aufrufe[0].aufDerPlatte, QByteArray("Alt\r\n"));
    EXPECT_EQ(aufrufe[1].pfad, Pfad(KassettenDatei));
    EXPECT_EQ(aufrufe[1].neu, KassettenBytes(*kat));
    EXPECT_EQ(aufrufe[1].aufDerPlatte, QByteArray("<unreadable>")); // not there yet

    kat->AddSender(S("Noch einer"));
    EXPECT_TRUE(SaveSender(*kat, plattform));
    // With the hook cleared, the save still succeeds and the list of calls does not grow.
    EXPECT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(Lies(SenderDatei), SenderBytes(*kat));
    EXPECT_TRUE(plattform.meldungen.empty());
}

TEST_F(Datendateien, SpeichernInSchreibgeschuetztenOrdner)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into every folder";
    Schreibe(SenderDatei, "Alt\r\n");
    Schreibe(KassettenDatei, "Alt\r\n00:00\r\n00:00\r\n 0\r\n");
    const QByteArray o = QFile::encodeName(ordner.path());
    // 0555 keeps the files readable but forbids creating entries in the folder, so both saves fail
    // with EACCES. The old contents must remain.
    ASSERT_EQ(chmod(o.constData(), 0555), 0);
    FuelleBeispiel(*kat);
    const bool sender = SaveSender(*kat, plattform);
    const bool kassetten = SaveKassetten(*kat, plattform);
    // Write permission is restored before any check, so the temporary folder can still be removed
    // at teardown.
    chmod(o.constData(), 0755);
    EXPECT_FALSE(sender);
    EXPECT_FALSE(kassetten);
    EXPECT_EQ(
        plattform.meldungen,
        (std::vector<FakePlattform::Meldung>{
            {Fehler, SchreibFehlerText(Pfad(SenderDatei), SystemGrund(EACCES))},
            {Fehler, SchreibFehlerText(Pfad(KassettenDatei), SystemGrund(EACCES))}}));
    EXPECT_EQ(Lies(SenderDatei), QByteArray("Alt\r\n"));
    EXPECT_EQ(Lies(KassettenDatei), QByteArray("Alt\r\n00:00\r\n00:00\r\n 0\r\n"));
}

} // namespace
