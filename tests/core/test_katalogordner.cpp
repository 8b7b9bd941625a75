// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the catalogue lives, and what a save leaves beside it.

#include "core/datendateien.h"
#include "core/katalogordner.h"
#include "tests/support/dateihilfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {




// All entries of a folder, hidden and system ones too but not . and .., sorted so lists compare
// regardless of the order the file system returns them in.
QStringList Eintraege(const QString &ordner)
{
    QStringList namen = QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    namen.sort();
    return namen;
}

TEST(SpeicherRest, NurNamenDieEinSpeichernVergibt)
{
    struct Fall
    {
        const char *name;
        bool rest;
    };
    // A leftover is exactly Kassetten.dat or Sender.dat, then .speichern- and exactly six ASCII
    // letters or digits. Any other name is kept.
    const Fall faelle[] = {
        {"Kassetten.dat.speichern-AbC123", true},
        {"Sender.dat.speichern-zzzzzz", true},
        {"Sender.dat.speichern-000000", true},
        {"Kassetten.dat.speichern-AbC12", false},   // too short
        {"Kassetten.dat.speichern-AbC1234", false}, // too long
        {"Kassetten.dat.speichern-AbC_23", false},
        {"Kassetten.dat.speichern-AbCäöü", false},
        {"Kassetten.dat.backup", false}, // a user's own copies stay
        {"Kassetten.dat.AbCdEf", false},
        {"Kassetten.dat", false},
        {"Sender.dat", false},
        {"kassetten.dat.speichern-AbCdEf", false},
        {"Filme.dat.speichern-AbCdEf", false},
        {"Kassetten.dat.speichern-", false},
        {".kalvoren.lock", false},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(IstSpeicherRest(S(fall.name)), fall.rest) << fall.name;
}

TEST(SpeicherRest, AufraeumenEntferntNurReste)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QDir dir(ordner.path());
    // Three of these names are leftovers of a save. The rest must survive the cleanup.
    for (const char *name : {"Kassetten.dat", "Sender.dat", "Kassetten.dat.speichern-Xy12Ab",
                             "Sender.dat.speichern-qwErTz", "Kassetten.dat.speichern-000111",
                             "Kassetten.dat.backup", "Sender.dat.alt", "Notizen.txt"})
        ASSERT_TRUE(Schreibe(dir.filePath(S(name)), "x\r\n")) << name;
    // A folder or a link under such a name is nothing a save made.
    ASSERT_TRUE(dir.mkdir(S("Sender.dat.speichern-Ordner")));
    ASSERT_TRUE(QFile::link(dir.filePath(S("Notizen.txt")),
                            dir.filePath(S("Sender.dat.speichern-Link01"))));

    // The count is the number of files removed. Only the three regular files go, and a second run
    // or a missing folder gives zero.
    EXPECT_EQ(RaeumeSpeicherResteAuf(ordner.path()), 3);
    EXPECT_EQ(Eintraege(ordner.path()),
              (QStringList{S("Kassetten.dat"), S("Kassetten.dat.backup"), S("Notizen.txt"),
                           S("Sender.dat"), S("Sender.dat.alt"), S("Sender.dat.speichern-Link01"),
                           S("Sender.dat.speichern-Ordner")}));
    EXPECT_EQ(Lies(dir.filePath(S("Notizen.txt"))), QByteArray("x\r\n"));
    EXPECT_EQ(RaeumeSpeicherResteAuf(ordner.path()), 0);
    EXPECT_EQ(RaeumeSpeicherResteAuf(dir.filePath(S("fehlt"))), 0);
}

// A save replaces the file's contents, not what the user set up around them:
// its permissions stay, and a link stays a link to the same file.
TEST(SchreibeDateiSicher, BehaeltRechteUndVerweise)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QDir dir(ordner.path());
    const QString datei = dir.filePath(S("Kassetten.dat"));
    ASSERT_TRUE(Schreibe(datei, "alt"));
    // Unusual permissions make it visible whether the save keeps them or creates a fresh file with
    // other bits.
    ASSERT_EQ(chmod(QFile::encodeName(datei).constData(), 0640), 0);
    ASSERT_TRUE(SchreibeDateiSicher(datei, "neu"));
    struct stat info
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(datei).constData(), &info), 0);
    // Only the permission bits are compared; the file type bits are masked off.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Lies(datei), QByteArray("neu"));

    ASSERT_TRUE(dir.mkdir(S("echt")));
    const QString ziel = dir.filePath(S("echt/Sender.dat"));
    const QString verweis = dir.filePath(S("Sender.dat"));
    ASSERT_TRUE(Schreibe(ziel, "alt"));
    // A relative link, resolved from the folder the link lies in.
    ASSERT_TRUE(QFile::link(S("echt/Sender.dat"), verweis));
    ASSERT_TRUE(SchreibeDateiSicher(verweis, "neu"));
    EXPECT_TRUE(QFileInfo(verweis).isSymLink());
    EXPECT_EQ(Lies(ziel), QByteArray("neu"));
    // No temporary file is left beside the link or in the real folder, and the link was written
    // through, not replaced.
    EXPECT_EQ(Eintraege(ordner.path()),
              (QStringList{S("Kassetten.dat"), S("Sender.dat"), S("echt")}));
    EXPECT_EQ(Eintraege(dir.filePath(S("echt"))), QStringList{S("Sender.dat")});
}

// Points XDG_DATA_HOME at a folder inside a temporary root for each test and restores or unsets it
// afterwards, so the user's real data folder is never touched.
class KatalogOrdnerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wurzel.isValid());
        alt = qgetenv("XDG_DATA_HOME");
        // Whether the variable was set is stored apart from its value, so TearDown can tell an
        // empty value from no variable.
        hatteAlt = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(Pfad(S("daten"))));
        // praefix/bin stands for the folder the program runs from.
        ASSERT_TRUE(QDir(wurzel.path()).mkpath(S("praefix/bin")));
    }
    void TearDown() override
    {
        if (hatteAlt)
            qputenv("XDG_DATA_HOME", alt);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QString Pfad(const QString &relativ) const { return QDir(wurzel.path()).filePath(relativ); }

    QTemporaryDir wurzel;
    QByteArray alt;
    bool hatteAlt = false;
};

TEST_F(KatalogOrdnerTest, TragbareKopieBehaeltDieDateienBeiSich)
{
    const QString bin = Pfad(S("praefix/bin"));
    EXPECT_FALSE(IstInstalliert(bin));
    EXPECT_EQ(KatalogOrdner(bin), bin);
    // A folder named like the marker is no marker.
    ASSERT_TRUE(QDir(wurzel.path()).mkpath(S("praefix/share/de.kalvoren.Kalvoren/installiert")));
    EXPECT_FALSE(IstInstalliert(bin));
    EXPECT_EQ(KatalogOrdner(bin), bin);
}

TEST_F(KatalogOrdnerTest, InstallierteKopieNimmtDenDatenordnerDesBenutzers)
{
    const QString bin = Pfad(S("praefix/bin"));
    // The marker is a regular file named installiert in share/de.kalvoren.Kalvoren beside bin.
    // With it the catalogue moves to kalvoren under XDG_DATA_HOME.
    ASSERT_TRUE(QDir(wurzel.path()).mkpath(S("praefix/share/de.kalvoren.Kalvoren")));
    ASSERT_TRUE(Schreibe(Pfad(S("praefix/share/de.kalvoren.Kalvoren/installiert")), "x"));
    EXPECT_TRUE(IstInstalliert(bin));
    EXPECT_EQ(KatalogOrdner(bin), Pfad(S("daten/kalvoren")));
    EXPECT_FALSE(QFileInfo::exists(Pfad(S("daten")))); // created by the program's start, not here
    // A copy of the same program elsewhere is portable again.
    EXPECT_EQ(KatalogOrdner(Pfad(S("praefix"))), Pfad(S("praefix")));
}

} // namespace
