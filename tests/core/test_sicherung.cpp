// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Backups: their names, which are kept, how one is made and read, when a
// save makes one, and the start with a damaged file.

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/sicherung.h"
#include "tests/support/fakeplattform.h"
#include "tests/support/dateihilfe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {


// Only meant for names already in the exact backup form, because the optional from SicherungsZeit
// is dereferenced without a check; every name passed in this file has that form.
QDateTime Um(const char *name) { return *SicherungsZeit(S(name)); }



// Read as two stations, which LiesSicherung counts as senderAnzahl 2.
const QByteArray Sender1 = "ARD\r\nZDF\r\n";
// Read as one cassette with two films, matching the counts 1, 2 that LiesSicherung expects.
const QByteArray Kassetten1 = "Urlaub\r\n20:15\r\n03:00\r\n 2\r\nFilm 1\r\nARD\r\n01:30\r\n\r\n"
                              "Film 2\r\nZDF\r\n00:45\r\nInfo\r\n";
const QByteArray Kassetten2 = "Krimis\r\n00:00\r\n04:00\r\n 0\r\n";
// Differs from Kassetten2 only in the hour 25, which the readers reject, so any file or backup
// holding it counts as unreadable.
const QByteArray KaputteKassetten = "Krimis\r\n25:00\r\n04:00\r\n 0\r\n";

// Each test gets its own temporary folder, so backups from one test never show up in another.
class Sicherung : public testing::Test
{
protected:
    // Seeds the folder with both data files, so every test starts from Sender1 and Kassetten1 on
    // disk.
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test, so no test body runs against a folder that could not
        // be created.
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path();
        ASSERT_TRUE(Schreibe(Pfad(SenderDatei), Sender1));
        ASSERT_TRUE(Schreibe(Pfad(KassettenDatei), Kassetten1));
    }
    QString Pfad(const QString &name) const { return ordner + u'/' + name; }
    QString SPfad(const QString &name) const
    {
        return ordner + u'/' + SicherungenOrdner + u'/' + name;
    }
    QStringList Eintraege() const
    {
        // Hidden is needed so dot-named leftovers such as ".neu-Ab12Cd" appear in the listing.
        // Sorting by name makes the result stable.
        return QDir(Pfad(SicherungenOrdner))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    QString ordner;
};

} // namespace

TEST(SicherungsName, NurDieGenaueForm)
{
    // Fields are zero-padded, so 7 seconds becomes "07".
    EXPECT_EQ(SicherungsName(QDateTime(QDate(2026, 12, 12), QTime(20, 15, 7))),
              S("2026-12-12 20-15-07"));
    const struct
    {
        const char *name;
        bool gilt;
    } faelle[] = {
        {"2026-12-12 20-15-07", true},   {"2024-02-29 00-00-00", true},
        {"2026-02-29 10-00-00", false},  {"2026-12-12 20-15", false},
        {"2026-12-12 20:15:07", false},  {"2026-12-12 20-15-07x", false},
        {"2026-12-12  20-15-07", false}, {".neu-Ab12Cd", false},
        {"2026-13-01 10-00-00", false},  {"", false},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(SicherungsZeit(S(fall.name)).has_value(), fall.gilt) << fall.name;
    // Turns a valid name into the day-first form with colons that the restore question shows.
    EXPECT_EQ(SicherungsDatum(S("2026-12-12 20-15-07")), S("12.12.2026 20:15:07"));
}

// The 10 newest, and the newest of each of the 12 months up to today's.
TEST(ZuBehaltendeSicherungen, ZehnNeuesteUndJeMonatDieNeueste)
{
    const QDateTime jetzt = Um("2026-12-13 12-00-00");
    QStringList dezember;
    // Thirteen names, one at 08:00 on each of 1 to 13 December.
    for (int tag = 1; tag <= 13; ++tag)
        dezember << QStringLiteral("2026-12-%1 08-00-00").arg(tag, 2, 10, QLatin1Char('0'));
    // Dropping the three oldest leaves 4 to 13 December, the ten newest.
    const QStringList zehnImDezember = dezember.mid(3);

    struct Fall
    {
        const char *name;
        QStringList namen;
        // The expected lists are newest first, so the reversed inputs below are compared in that
        // order.
        QStringList behalten; // newest first
        QDateTime heute;
    };
    const Fall faelle[] = {
        {"keine", {}, {}, jetzt},
        {"wenige alle",
         {S("2020-01-01 00-00-00"), S("2026-12-01 00-00-00")},
         {S("2026-12-01 00-00-00"), S("2020-01-01 00-00-00")},
         jetzt},
        {"13 an 13 Tagen: die 10 neuesten", dezember,
         [&] {
             // All thirteen fall in December, whose newest backup is already among the ten, so the
             // month rule adds nothing and 1 to 3 December are removed.
             QStringList l = zehnImDezember;
             std::reverse(l.begin(), l.end());
             return l;
         }(),
         jetzt},
        {"je Monat die neueste, bis zurück zum Januar",
         zehnImDezember
             + QStringList{S("2026-11-30 23-59-59"), S("2026-11-02 10-00-00"),
                           S("2026-01-31 10-00-00"), S("2026-01-01 10-00-00"),
                           S("2025-12-31 23-59-59"), S("2019-05-05 05-05-05")},
         [&] {
             QStringList l = zehnImDezember;
             std::reverse(l.begin(), l.end());
             // November keeps only its newest, 30 November 23:59:59. January 2026 keeps 31
             // January. December 2025 is the thirteenth month back from December 2026, so it goes,
             // and so does 2019.
             return l + QStringList{S("2026-11-30 23-59-59"), S("2026-01-31 10-00-00")};
         }(),
         jetzt},
        {"Monate über den Jahreswechsel, Lücken bleiben leer",
         [] {
             QStringList l;
             for (int i = 0; i < 10; ++i)
                 l << QStringLiteral("2027-03-01 0%1-00-00").arg(i);
             // The hours 00 to 09 on 1 March 2027 give the ten newest. February 2027 and the
             // months from May 2026 to December 2026 have no backup, and no other backup is kept
             // in their place.
             return l
                 + QStringList{S("2027-01-15 10-00-00"), S("2026-04-30 10-00-00"),
                               S("2026-03-31 10-00-00")};
         }(),
         // As of March 2027, April 2026 is the oldest month kept.
         [] {
             QStringList l;
             for (int i = 9; i >= 0; --i)
                 l << QStringLiteral("2027-03-01 0%1-00-00").arg(i);
             return l + QStringList{S("2027-01-15 10-00-00"), S("2026-04-30 10-00-00")};
         }(),
         Um("2027-03-20 10-00-00")},
        {"fremde Namen und doppelte zählen nicht",
         {S("notiz.txt"), S(".neu-abcdef"), S("2026-12-01 00-00-00"), S("2026-12-01 00-00-00")},
         {S("2026-12-01 00-00-00")},
         jetzt},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The comparison also checks the order, so a correct set in the wrong order fails.
        EXPECT_EQ(ZuBehaltendeSicherungen(fall.namen, fall.heute), fall.behalten);
    }
}

TEST_F(Sicherung, KopiertBeideDateienUndNurWennSichEtwasGeaendertHat)
{
    const QDateTime t = Um("2026-12-12 20-15-00");
    // An empty string is the result expected from every successful call here.
    EXPECT_EQ(LegeSicherungAn(ordner, t), QString());
    ASSERT_EQ(Sicherungen(ordner), QStringList{S("2026-12-12 20-15-00")});
    EXPECT_EQ(Lies(SPfad(S("2026-12-12 20-15-00/Sender.dat"))), Sender1);
    EXPECT_EQ(Lies(SPfad(S("2026-12-12 20-15-00/Kassetten.dat"))), Kassetten1);

    // The same files again: no second backup.
    EXPECT_EQ(LegeSicherungAn(ordner, t.addSecs(3600)), QString());
    EXPECT_EQ(Sicherungen(ordner).size(), 1);

    // Changed within the same second: the next second, so it sorts newest.
    ASSERT_TRUE(Schreibe(Pfad(KassettenDatei), Kassetten2));
    // The same time would reuse the existing name 20-15-00, so the new backup is named one second
    // later and sorts first.
    EXPECT_EQ(LegeSicherungAn(ordner, t), QString());
    EXPECT_EQ(Sicherungen(ordner),
              (QStringList{S("2026-12-12 20-15-01"), S("2026-12-12 20-15-00")}));
    EXPECT_EQ(Lies(SPfad(S("2026-12-12 20-15-01/Kassetten.dat"))), Kassetten2);

    // A missing data file is backed up as the empty list it is read as.
    ASSERT_TRUE(QFile::remove(Pfad(SenderDatei)));
    // A day later, with Sender.dat deleted, the backup still holds a Sender.dat, and it is empty.
    EXPECT_EQ(LegeSicherungAn(ordner, t.addDays(1)), QString());
    EXPECT_EQ(Lies(SPfad(S("2026-12-13 20-15-00/Sender.dat"))), QByteArray());
}

TEST_F(Sicherung, RaeumtResteAufUndEntferntAlteErstNachDerNeuen)
{
    QDateTime t = Um("2025-01-01 10-00-00");
    // Each round writes different cassette contents, so every call makes a backup. The rounds are
    // 11 days apart, spanning well over a year.
    for (int i = 0; i < 40; ++i, t = t.addDays(11)) {
        ASSERT_TRUE(Schreibe(Pfad(KassettenDatei), Kassetten1 + QByteArray::number(i)));
        ASSERT_EQ(LegeSicherungAn(ordner, t), QString());
    }
    const QStringList liste = Sicherungen(ordner);
    // Pruning keeps the stored list equal to the rule applied as of the last time. More than
    // SicherungenNeueste survive because older months each keep their newest backup.
    EXPECT_EQ(liste, ZuBehaltendeSicherungen(liste, t));
    EXPECT_LT(liste.size(), 40);
    EXPECT_GT(liste.size(), SicherungenNeueste);
    // The newest backup holds the contents of the last round, ending in "39".
    EXPECT_EQ(Lies(SPfad(liste.first() + S("/Kassetten.dat"))), Kassetten1 + "39");

    // Debris of interrupted backups goes; what is not ours stays.
    ASSERT_TRUE(QDir().mkpath(SPfad(S(".neu-Ab12Cd"))));
    ASSERT_TRUE(Schreibe(SPfad(S(".neu-Ab12Cd/Sender.dat")), "halb"));
    ASSERT_TRUE(QDir().mkpath(SPfad(S(".weg-2020-01-01 10-00-00"))));
    ASSERT_TRUE(QDir().mkpath(SPfad(S("Eigenes"))));
    ASSERT_TRUE(Schreibe(SPfad(S("notiz.txt")), "x"));
    // Changing the contents makes the next call actually create a backup, which is when the
    // leftovers are checked.
    ASSERT_TRUE(Schreibe(Pfad(KassettenDatei), Kassetten2));
    ASSERT_EQ(LegeSicherungAn(ordner, t), QString());
    const QStringList eintraege = Eintraege();
    EXPECT_FALSE(eintraege.contains(S(".neu-Ab12Cd")));
    EXPECT_FALSE(eintraege.contains(S(".weg-2020-01-01 10-00-00")));
    EXPECT_TRUE(eintraege.contains(S("Eigenes")));
    EXPECT_TRUE(eintraege.contains(S("notiz.txt")));
}

TEST_F(Sicherung, LiestMitDenEigenenLesern)
{
    const struct
    {
        const char *name;
        QByteArray sender, kassetten;
        bool fehlt, lesbar;
        // fehlt leaves Kassetten.dat out of the backup. k, f and s are the expected counts of
        // cassettes, films and stations.
        int k, f, s;
    } faelle[] = {
        {"2026-01-01 10-00-00", Sender1, Kassetten1, false, true, 1, 2, 2},
        {"2026-01-02 10-00-00", "", "", false, true, 0, 0, 0},
        {"2026-01-03 10-00-00", Sender1, KaputteKassetten, false, false, 0, 0, 0},
        {"2026-01-04 10-00-00", Sender1, "Krimis\r\n00:00\r\n", false, false, 0, 0, 0},
        {"2026-01-05 10-00-00", Sender1, Kassetten1, true, false, 0, 0, 0},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(QDir().mkpath(SPfad(S(fall.name))));
        ASSERT_TRUE(Schreibe(SPfad(S(fall.name)) + S("/Sender.dat"), fall.sender));
        if (!fall.fehlt) {
            ASSERT_TRUE(Schreibe(SPfad(S(fall.name)) + S("/Kassetten.dat"), fall.kassetten));
        }
        const SicherungsInhalt inhalt = LiesSicherung(ordner, S(fall.name));
        EXPECT_EQ(inhalt.lesbar, fall.lesbar);
        if (fall.lesbar) {
            EXPECT_EQ(inhalt.kassettenAnzahl, fall.k);
            EXPECT_EQ(inhalt.filmAnzahl, fall.f);
            EXPECT_EQ(inhalt.senderAnzahl, fall.s);
            // The raw cassette bytes come back unchanged along with the counts.
            EXPECT_EQ(inhalt.kassetten, fall.kassetten);
        }
    }
    // Unreadable backups are still listed, so the newest name comes first.
    EXPECT_EQ(Sicherungen(ordner).first(), S("2026-01-05 10-00-00"));
}

// The first save that changes a file backs up both as they were; saves that
// change nothing, later saves and saves without a session make none.
TEST_F(Sicherung, ErstesAenderndesSpeichernDerSitzung)
{
    auto katalog = std::make_unique<Katalog>();
    katalog->AppPfad = BestimmeAppPfad(ordner);
    FakePlattform plattform;
    // Both loads read the files written by SetUp.
    ASSERT_TRUE(LoadSender(*katalog, plattform) && LoadKassetten(*katalog, plattform));

    // With no SicherungsSitzung alive, saving makes no backup.
    ASSERT_TRUE(SaveKassetten(*katalog, plattform) && SaveSender(*katalog, plattform));
    EXPECT_TRUE(Sicherungen(ordner).isEmpty()) << "ohne Sitzung keine Sicherung";
    {
        // Backups on save happen only while this object lives. Leaving the block ends the session.
        SicherungsSitzung sitzung;
        ASSERT_TRUE(SaveKassetten(*katalog, plattform) && SaveSender(*katalog, plattform));
        EXPECT_TRUE(Sicherungen(ordner).isEmpty()) << "nichts geändert";

        // Only the station list changes, so saving the cassettes first writes identical bytes and
        // triggers nothing.
        katalog->AddSender(S("Arte"));
        ASSERT_TRUE(SaveKassetten(*katalog, plattform));
        EXPECT_TRUE(Sicherungen(ordner).isEmpty()) << "Kassetten.dat ändert sich nicht";
        // This save is the first to change a file. The backup is taken before writing, so it holds
        // the old Sender1 and Kassetten1.
        ASSERT_TRUE(SaveSender(*katalog, plattform));
        ASSERT_EQ(Sicherungen(ordner).size(), 1);
        const QString erste = Sicherungen(ordner).first();
        EXPECT_EQ(Lies(SPfad(erste + S("/Sender.dat"))), Sender1);
        EXPECT_EQ(Lies(SPfad(erste + S("/Kassetten.dat"))), Kassetten1);
        EXPECT_EQ(Lies(Pfad(SenderDatei)), Sender1 + "Arte\r\n");

        // A further change in the same session adds no second backup.
        katalog->AddSender(S("3sat"));
        ASSERT_TRUE(SaveSender(*katalog, plattform));
        EXPECT_EQ(Sicherungen(ordner).size(), 1) << "eine Sicherung je Sitzung";
    }
    // No message reaches the user on any of these saves.
    EXPECT_TRUE(plattform.meldungen.empty());
}

// A start with a damaged file: the newest backup the readers accept is
// offered; "Laden" keeps the damaged file and puts the backup in place,
// "Beenden" or no such backup changes nothing.
TEST_F(Sicherung, BeschaedigteDateiBeimStart)
{
    // Captures the names and contents of the files directly in the data folder, leaving out the
    // backup folder, to show whether anything was replaced.
    const auto dateien = [this] {
        QStringList l = QDir(ordner).entryList(QDir::Files, QDir::Name);
        QList<QByteArray> inhalt;
        for (const QString &n : l)
            inhalt << Lies(Pfad(n));
        return std::pair(l, inhalt);
    };
    ASSERT_TRUE(Schreibe(Pfad(KassettenDatei), KaputteKassetten));

    FakePlattform plattform;
    // With no backup, nothing is offered and no question is asked.
    EXPECT_FALSE(BieteSicherungAn(ordner, KassettenDatei, plattform)) << "keine Sicherung";
    EXPECT_TRUE(plattform.fragen.empty());

    // The older backup is readable. The newer one holds the damaged cassettes and is passed over,
    // so the question names 12.12.2026.
    ASSERT_TRUE(QDir().mkpath(SPfad(S("2026-12-12 20-15-00"))));
    ASSERT_TRUE(Schreibe(SPfad(S("2026-12-12 20-15-00/Sender.dat")), "RTL\r\n"));
    ASSERT_TRUE(Schreibe(SPfad(S("2026-12-12 20-15-00/Kassetten.dat")), Kassetten2));
    ASSERT_TRUE(QDir().mkpath(SPfad(S("2026-12-13 09-00-00"))));
    ASSERT_TRUE(Schreibe(SPfad(S("2026-12-13 09-00-00/Sender.dat")), Sender1));
    ASSERT_TRUE(Schreibe(SPfad(S("2026-12-13 09-00-00/Kassetten.dat")), KaputteKassetten));

    const auto vorher = dateien();
    // The answer false stands for "Beenden".
    plattform.frageAntworten = {false};
    EXPECT_FALSE(BieteSicherungAn(ordner, KassettenDatei, plattform));
    ASSERT_EQ(plattform.fragen.size(), 1u);
    EXPECT_TRUE(plattform.fragen[0].text.startsWith(
        S("Die Sicherung vom 12.12.2026 20:15:00 laden?\n\nDie beschädigte Datei bleibt als "
          "„Kassetten.dat.beschädigt-")))
        << plattform.fragen[0].text.toStdString();
    EXPECT_EQ(plattform.fragen[0].ja, S("Laden"));
    EXPECT_EQ(plattform.fragen[0].nein, S("Beenden"));
    EXPECT_EQ(dateien(), vorher) << "Beenden ändert nichts";

    plattform.fragen.clear();
    plattform.frageAntworten = {true};
    // Answering "Laden" replaces both files, so Sender.dat becomes the backup's "RTL" even though
    // it was not damaged.
    EXPECT_TRUE(BieteSicherungAn(ordner, KassettenDatei, plattform));
    EXPECT_EQ(Lies(Pfad(SenderDatei)), "RTL\r\n");
    EXPECT_EQ(Lies(Pfad(KassettenDatei)), Kassetten2);
    const QStringList namen = dateien().first;
    // Sender.dat, Kassetten.dat, and the damaged file kept under a new name.
    ASSERT_EQ(namen.size(), 3) << namen.join(u',').toStdString();
    const QString behalten = namen.filter(S("Kassetten.dat.beschädigt-")).value(0);
    // The part after the prefix must parse as a backup time, so the kept name carries a timestamp.
    ASSERT_TRUE(SicherungsZeit(behalten.mid(S("Kassetten.dat.beschädigt-").size())))
        << behalten.toStdString();
    EXPECT_EQ(Lies(Pfad(behalten)), KaputteKassetten);
    // The question named the very file that now holds the damaged contents.
    ASSERT_EQ(plattform.fragen.size(), 1u);
    // The full text already held this exact name when the question was asked, so the name is fixed
    // before the answer.
    EXPECT_EQ(plattform.fragen[0].text,
              S("Die Sicherung vom 12.12.2026 20:15:00 laden?\n\nDie beschädigte Datei bleibt als „")
                  + behalten + S("“ erhalten."));
    EXPECT_TRUE(plattform.meldungen.empty());
}

// Both files damaged: the question names where each is kept, and both are.
TEST_F(Sicherung, BeideDateienBeschaedigt)
{
    ASSERT_TRUE(Schreibe(Pfad(KassettenDatei), KaputteKassetten));
    QByteArray sender;
    // i runs from 0 up to MaxSender inclusive, so there are MaxSender + 1 stations, which makes
    // Sender.dat unreadable too.
    for (int i = 0; i <= MaxSender; ++i)
        sender += "S" + QByteArray::number(i) + "\r\n"; // one station too many
    ASSERT_TRUE(Schreibe(Pfad(SenderDatei), sender));
    ASSERT_TRUE(QDir().mkpath(SPfad(S("2026-12-12 20-15-00"))));
    ASSERT_TRUE(Schreibe(SPfad(S("2026-12-12 20-15-00/Sender.dat")), Sender1));
    ASSERT_TRUE(Schreibe(SPfad(S("2026-12-12 20-15-00/Kassetten.dat")), Kassetten1));

    FakePlattform plattform;
    plattform.frageAntworten = {true};
    EXPECT_TRUE(BieteSicherungAn(ordner, KassettenDatei, plattform));
    // Sorted by name, the Kassetten.dat copy comes first and the Sender.dat copy second. The
    // question names them the other way round.
    const QStringList behalten
        = QDir(ordner).entryList({S("*.beschädigt-*")}, QDir::Files, QDir::Name);
    ASSERT_EQ(behalten.size(), 2) << behalten.join(u',').toStdString();
    ASSERT_EQ(plattform.fragen.size(), 1u);
    EXPECT_EQ(plattform.fragen[0].text,
              S("Die Sicherung vom 12.12.2026 20:15:00 laden?\n\nDie beschädigten Dateien "
                "bleiben als „")
                  + behalten[1] + S("“ und „") + behalten[0] + S("“ erhalten."));
    EXPECT_TRUE(behalten[1].startsWith(SenderDatei));
    EXPECT_EQ(Lies(Pfad(behalten[1])), sender);
    EXPECT_EQ(Lies(Pfad(behalten[0])), KaputteKassetten);
    EXPECT_EQ(Lies(Pfad(SenderDatei)), Sender1);
    EXPECT_EQ(Lies(Pfad(KassettenDatei)), Kassetten1);
}

// What a backup holds against the catalogue now, in words.
TEST(SicherungsUnterschied, InWorten)
{
    // Now: stations ARD, ZDF; "Urlaub 1998" with two films, "Krimis" with
    // one, "Leer" with none.
    const auto jetzt = [] {
        // Cassettes and stations are addressed from 1 below: cassette 1 is "Urlaub 1998", 2 is
        // "Krimis" and 3 is "Leer".
        auto k = std::make_unique<Katalog>();
        k->AddSender(S("ARD"));
        k->AddSender(S("ZDF"));
        k->AddKassette(S("Urlaub 1998"), {20, 15}, {3, 0});
        k->AddFilm(1, {1, 30}, S("Alpen"), S("ARD"), S("Teil 1"));
        k->AddFilm(1, {0, 45}, S("Heute"), S("ZDF"), QString());
        k->AddKassette(S("Krimis"), {0, 0}, {4, 0});
        k->AddFilm(2, {1, 30}, S("Tatort"), S("ARD"), QString());
        k->AddKassette(S("Leer"), {0, 0}, {3, 0});
        return k;
    };
    const struct
    {
        const char *was;
        // Only the second catalogue is changed. The text describes it against the first, so
        // removing films from it reads "weniger".
        std::function<void(Katalog &)> aendern;
        const char *text;
    } faelle[] = {
        {"the same", [](Katalog &) {}, "gleich"},
        {"a film's infos", [](Katalog &k) { k.Filme[1][1].Infos = S("Teil 2"); },
         "„Urlaub 1998“ anders"},
        {"two films fewer",
         [](Katalog &k) {
             k.RemoveLastFilm(1);
             k.RemoveLastFilm(2);
         },
         "2 Filme weniger, „Urlaub 1998“ anders, „Krimis“ anders"},
        {"a cassette more",
         [](Katalog &k) {
             k.AddKassette(S("Neu"), {0, 0}, {1, 0});
             k.AddFilm(4, {0, 30}, S("Kurz"), S("ZDF"), QString());
         },
         "1 Kassette mehr, 1 Film mehr, „Neu“ dazu"},
        {"a cassette fewer", [](Katalog &k) { k.RemoveKassette(3); },
         "1 Kassette weniger, ohne „Leer“"},
        {"a station more", [](Katalog &k) { k.AddSender(S("arte")); }, "1 Sender mehr"},
        {"a station renamed", [](Katalog &k) { k.SenderListe[2] = S("ZDFneo"); },
         "Sender anders"},
        {"a cassette's length", [](Katalog &k) { k.Kassetten[3].Laenge = {4, 0}; },
         "„Leer“ anders"},
        {"the order only",
         [](Katalog &k) { std::swap(k.Kassetten[2].Name, k.Kassetten[3].Name); },
         "„Leer“ anders, „Krimis“ anders"},
        {"many cassettes differ",
         [](Katalog &k) {
             // Four new cassettes: three are named, and the rest is summed up as "und 1 weitere
             // Kassette".
             for (int i = 0; i < 4; ++i)
                 k.AddKassette(S("Neu %1").arg(i), {0, 0}, {1, 0});
         },
         "4 Kassetten mehr, „Neu 0“ dazu, „Neu 1“ dazu, „Neu 2“ dazu, und 1 weitere Kassette"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        const auto a = jetzt();
        auto b = jetzt();
        f.aendern(*b);
        EXPECT_EQ(SicherungsUnterschied(*a, *b), S(f.text));
    }
    // Cassettes of the same name pair in their order; one moved is only
    // "Reihenfolge anders".
    auto a = jetzt();
    auto b = jetzt();
    // Swapping cassettes together with their films keeps each name with its contents, so only the
    // order differs.
    std::swap(b->Kassetten[1], b->Kassetten[2]);
    std::swap(b->Filme[1], b->Filme[2]);
    EXPECT_EQ(SicherungsUnterschied(*a, *b), S("Reihenfolge anders"));
    // Two cassettes named "Leer" are paired in their order: the first with the first, the added
    // one with the added one.
    a->AddKassette(S("Leer"), {0, 0}, {2, 0});
    b->AddKassette(S("Leer"), {0, 0}, {2, 0});
    EXPECT_EQ(SicherungsUnterschied(*a, *b), S("Reihenfolge anders"));
    // Changing the length of the added "Leer" alone is reported under that name.
    b->Kassetten[4].Laenge = {1, 0};
    EXPECT_EQ(SicherungsUnterschied(*a, *b), S("„Leer“ anders"));
}
