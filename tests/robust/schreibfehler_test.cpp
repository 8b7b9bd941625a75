// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// A save that cannot be completed must say so, keep the old file and leave the
// catalogue in memory alone; a data file that cannot be created at start-up is
// reported and the program goes on with an empty list. The tests run as root
// in CI, where a read-only folder stops no write, so a full disk is played by
// a child process whose file size limit is smaller than the new contents.

#include "beispielkataloge.h"
#include "kindprozess.h"
#include "core/datendateien.h"
#include "core/schreibfehler.h"
#include "tests/support/fakeplattform.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Readable failure output for the recorded messages.
static void PrintTo(const FakePlattform::Meldung &m, std::ostream *os)
{
    *os << '{' << m.titel.toStdString() << ": " << m.text.toStdString() << '}';
}

namespace {

constexpr rlim_t Groessengrenze = 4096;

QByteArray ganzeDatei(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Everything of the catalogue that a save could touch or that the user sees.
QByteArray abbild(const Katalog &k)
{
    QByteArray out = KassettenBytes(k) + SenderBytes(k);
    out += QByteArray::number(k.AktKassette) + ' ' + QByteArray::number(k.AktFilm);
    for (int i = 1; i <= k.AnzKassetten; ++i)
        out += k.Kassetten[i].ReadOnly ? '1' : '0';
    return out + k.AppPfad.toUtf8();
}

struct SaveFall
{
    const char *name;
    const QString &datei;
    bool (*save)(const Katalog &, Plattform &);
};

void PrintTo(const SaveFall &fall, std::ostream *os) { *os << fall.name; }

class SaveUeberGrenze : public testing::TestWithParam<SaveFall>
{
};

} // namespace

TEST_P(SaveUeberGrenze, MeldetFehlerUndLaesstAlteDateiUndKatalogUnveraendert)
{
    const SaveFall &fall = GetParam();
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString appPfad = BestimmeAppPfad(ordner.path());
    const QString pfad = appPfad + fall.datei;

    FakePlattform plattform;
    const auto alt = BeispielKatalog(appPfad, QStringLiteral("alt"), 2, 3, 3);
    ASSERT_TRUE(fall.save(*alt, plattform));
    const QByteArray alterInhalt = ganzeDatei(pfad);
    ASSERT_LT(alterInhalt.size(), qsizetype(Groessengrenze));

    auto neu = BeispielKatalog(appPfad, QStringLiteral("neu"), 100, 25, 100);
    neu->AktKassette = 7;
    neu->AktFilm = 3;
    neu->Kassetten[5].ReadOnly = true;
    ASSERT_GT(KassettenBytes(*neu).size(), qsizetype(Groessengrenze));
    ASSERT_GT(SenderBytes(*neu).size(), qsizetype(Groessengrenze));

    const auto bericht = imKind([&](QDataStream &out) {
        const rlimit grenze{Groessengrenze, Groessengrenze};
        setrlimit(RLIMIT_FSIZE, &grenze);
        signal(SIGXFSZ, SIG_IGN); // write() fails with EFBIG instead of killing the process
        FakePlattform kindPlattform;
        const QByteArray vorher = abbild(*neu);
        const bool ok = fall.save(*neu, kindPlattform);
        out << ok << (abbild(*neu) == vorher) << qint32(kindPlattform.meldungen.size());
        for (const auto &m : kindPlattform.meldungen)
            out << m.titel << m.text;
    });
    ASSERT_TRUE(bericht) << "das Kind endete nicht normal";

    QDataStream in(*bericht);
    bool ok = true, unveraendert = false;
    qint32 anzahl = 0;
    in >> ok >> unveraendert >> anzahl;
    std::vector<FakePlattform::Meldung> meldungen(size_t(std::max(anzahl, 0)));
    for (auto &m : meldungen)
        in >> m.titel >> m.text;
    ASSERT_EQ(in.status(), QDataStream::Ok);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(unveraendert);
    const std::vector<FakePlattform::Meldung> erwartet{
        {QStringLiteral("Fehler"), SchreibFehlerText(pfad, SystemGrund(EFBIG))}};
    EXPECT_EQ(meldungen, erwartet);
    EXPECT_TRUE(ganzeDatei(pfad) == alterInhalt) << "die alte Datei wurde verändert";
    // The aborted save leaves nothing behind beside the old file.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{fall.datei});

    // Without the limit the same save goes through: the limit was the cause.
    ASSERT_TRUE(fall.save(*neu, plattform));
    EXPECT_GT(ganzeDatei(pfad).size(), qsizetype(Groessengrenze));
    EXPECT_TRUE(plattform.meldungen.empty());
}

INSTANTIATE_TEST_SUITE_P(BeideDateien, SaveUeberGrenze,
                         testing::Values(SaveFall{"Kassetten", KassettenDatei, SaveKassetten},
                                         SaveFall{"Sender", SenderDatei, SaveSender}),
                         [](const auto &info) { return std::string(info.param.name); });

// The program folder missing, or a regular file standing where it should be:
// neither data file can be created. Start-up shows one message per file, in
// the order of loading, and goes on with empty lists; a later save fails the
// same way and says so.
TEST(AnlegenUnmoeglich, MeldetJedeDateiUndStartetMitLeerenListen)
{
    QTemporaryDir basis;
    ASSERT_TRUE(basis.isValid());
    QFile datei(basis.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();

    const std::pair<QString, int> faelle[] = {{basis.filePath(QStringLiteral("fehlt")), ENOENT},
                                              {datei.fileName(), ENOTDIR}};
    for (const auto &[ordner, grund] : faelle) {
        SCOPED_TRACE(ordner.toStdString());
        const QString appPfad = BestimmeAppPfad(ordner);
        auto katalog = std::make_unique<Katalog>();
        katalog->AppPfad = appPfad;
        FakePlattform plattform;

        EXPECT_TRUE(LoadSender(*katalog, plattform));
        EXPECT_TRUE(LoadKassetten(*katalog, plattform));
        EXPECT_EQ(katalog->AnzSender, 0);
        EXPECT_EQ(katalog->AnzKassetten, 0);
        const FakePlattform::Meldung senderMeldung{QStringLiteral("Fehler"),
                                                   SchreibFehlerText(appPfad + SenderDatei, SystemGrund(grund))};
        const FakePlattform::Meldung kassettenMeldung{QStringLiteral("Fehler"),
                                                      SchreibFehlerText(appPfad + KassettenDatei, SystemGrund(grund))};
        EXPECT_EQ(plattform.meldungen, (std::vector{senderMeldung, kassettenMeldung}));
        EXPECT_EQ(plattform.beendet, 0);

        // The exit's saves fail the same way, each with its message.
        katalog->AddSender(QStringLiteral("Kanal 1"));
        plattform.meldungen.clear();
        EXPECT_FALSE(SaveKassetten(*katalog, plattform));
        EXPECT_FALSE(SaveSender(*katalog, plattform));
        EXPECT_EQ(plattform.meldungen, (std::vector{kassettenMeldung, senderMeldung}));
    }
    // Nothing was made in place of the missing folder, and the file is as it was.
    EXPECT_FALSE(QFileInfo::exists(basis.filePath(QStringLiteral("fehlt"))));
    EXPECT_EQ(QFileInfo(datei.fileName()).size(), 0);
}
