// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// A program that is killed while it saves must leave both data files loadable,
// each holding exactly one of the catalogues that were being saved. A child
// process saves two catalogues in turn without pause and is killed with
// SIGKILL at random moments; after every kill the files are loaded again.
// What the interrupted saves left beside them is removed at the next start.

#include "beispielkataloge.h"
#include "core/datendateien.h"
#include "tests/support/fakeplattform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Uhr = std::chrono::steady_clock;

constexpr int AnzahlAbbrueche = 200;
constexpr unsigned StandardSeed = 1987;

// What the child tells the test through shared memory: whether it was inside
// a save when it died, and how many catalogues it has saved completely.
struct Fortschritt
{
    std::atomic<int> imSpeichern{0};
    std::atomic<long> gespeichert{0};
};

std::optional<QByteArray> dateiInhalt(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return datei.readAll();
}

bool speichere(const Katalog &katalog, Plattform &plattform)
{
    return SaveKassetten(katalog, plattform) && SaveSender(katalog, plattform);
}

// The child's whole life: save A, save B, and again, until it is killed. A
// failed save ends it with a code the test reports.
[[noreturn]] void speichereOhneEnde(const Katalog &a, const Katalog &b, Fortschritt *fortschritt)
{
    FakePlattform plattform;
    for (;;) {
        for (const Katalog *katalog : {&a, &b}) {
            fortschritt->imSpeichern = 1;
            if (!speichere(*katalog, plattform))
                _exit(3);
            fortschritt->imSpeichern = 0;
            ++fortschritt->gespeichert;
        }
    }
}

unsigned seedAusUmgebung()
{
    const char *text = std::getenv("KALVOREN_ABSTURZ_SEED");
    return text ? unsigned(std::strtoul(text, nullptr, 10)) : StandardSeed;
}

const char *welcher(const QByteArray &inhalt, const QByteArray &a, const QByteArray &b)
{
    return inhalt == a ? "A" : inhalt == b ? "B" : "weder A noch B";
}

} // namespace

TEST(Absturz, BeimSpeichernGetoeteterProzessHinterlaesstAltenOderNeuenKatalog)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString appPfad = BestimmeAppPfad(ordner.path());
    // A is large, so a save takes long enough to be hit in the middle; B is
    // small and different in every line, so a mix of the two shows.
    const auto a = BeispielKatalog(appPfad, QStringLiteral("A"), 60, 20, 100);
    const auto b = BeispielKatalog(appPfad, QStringLiteral("B"), 3, 2, 4);
    const QByteArray kassettenA = KassettenBytes(*a), kassettenB = KassettenBytes(*b);
    const QByteArray senderA = SenderBytes(*a), senderB = SenderBytes(*b);
    const QString kassettenPfad = appPfad + KassettenDatei;
    const QString senderPfad = appPfad + SenderDatei;

    // B lies on disk before the first child starts, which then writes A.
    FakePlattform plattform;
    ASSERT_TRUE(speichere(*b, plattform));

    // The kills are spread over about two rounds of the child's loop: saving
    // A and B once each.
    std::vector<Uhr::duration> runden;
    for (int i = 0; i < 5; ++i) {
        const auto start = Uhr::now();
        ASSERT_TRUE(speichere(*a, plattform) && speichere(*b, plattform));
        runden.push_back(Uhr::now() - start);
    }
    std::sort(runden.begin(), runden.end());
    // Time for saving A and B once; follows the child's pace below.
    double runde = std::chrono::duration<double, std::micro>(runden[2]).count();
    const double ersteRunde = runde;

    auto *fortschritt = static_cast<Fortschritt *>(mmap(
        nullptr, sizeof(Fortschritt), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(fortschritt, MAP_FAILED);
    new (fortschritt) Fortschritt;

    const unsigned seed = seedAusUmgebung();
    SCOPED_TRACE(testing::Message()
                 << "seed " << seed << ", wiederholen mit KALVOREN_ABSTURZ_SEED=" << seed);
    std::mt19937 zufall(seed);
    std::uniform_real_distribution<double> anteil(0, 2);
    double gelebt = 0; // µs that the children were given, all together

    int mittenImSpeichern = 0;
    int kassettenA_gesehen = 0, kassettenB_gesehen = 0;
    for (int i = 1; i <= AnzahlAbbrueche; ++i) {
        // Other processes writing to the same disk can make an fsync many
        // times slower than it was when the round was measured; kills that
        // always come before the first save is done would prove nothing.
        if (i % 20 == 0) {
            const long fertig = fortschritt->gespeichert.load();
            runde = fertig > 0 ? 2 * gelebt / double(fertig) : 2 * runde;
        }
        const auto warten = std::chrono::microseconds(static_cast<long>(anteil(zufall) * runde));
        gelebt += double(warten.count());
        SCOPED_TRACE(testing::Message() << "Abbruch " << i << " nach " << warten.count() << " µs");

        fortschritt->imSpeichern = 0;
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0)
            speichereOhneEnde(*a, *b, fortschritt);
        std::this_thread::sleep_for(warten);
        ASSERT_EQ(kill(kind, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "das Kind endete selbst, Status " << status << " (3: Speichern schlug fehl)";
        mittenImSpeichern += fortschritt->imSpeichern.load();

        const auto kassetten = dateiInhalt(kassettenPfad);
        const auto sender = dateiInhalt(senderPfad);
        ASSERT_TRUE(kassetten && sender) << "eine Datendatei fehlt";
        ASSERT_TRUE(*kassetten == kassettenA || *kassetten == kassettenB)
            << KassettenDatei.toStdString() << " hat " << kassetten->size()
            << " Bytes: " << welcher(*kassetten, kassettenA, kassettenB);
        ASSERT_TRUE(*sender == senderA || *sender == senderB)
            << SenderDatei.toStdString() << " hat " << sender->size()
            << " Bytes: " << welcher(*sender, senderA, senderB);
        (*kassetten == kassettenA ? kassettenA_gesehen : kassettenB_gesehen)++;

        // The program's own start-up loads what lies there without a word.
        auto geladen = std::make_unique<Katalog>();
        geladen->AppPfad = appPfad;
        FakePlattform start;
        ASSERT_TRUE(LoadSender(*geladen, start));
        ASSERT_TRUE(LoadKassetten(*geladen, start));
        ASSERT_TRUE(start.meldungen.empty()) << start.meldungen.front().text.toStdString();
        ASSERT_TRUE(KassettenBytes(*geladen) == *kassetten);
        ASSERT_TRUE(SenderBytes(*geladen) == *sender);
    }
    const long gespeichert = fortschritt->gespeichert.load();
    munmap(fortschritt, sizeof(Fortschritt));

    // Anything left beside the two files can only be a save's temporary file,
    // and loading above did not mind them. The next start, holding the
    // catalogue's lock, removes them all.
    const auto eintraege = [&ordner] {
        return QDir(ordner.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    int reste = 0;
    for (const QString &name : eintraege()) {
        if (name == KassettenDatei || name == SenderDatei)
            continue;
        ++reste;
        EXPECT_TRUE(IstSpeicherRest(name)) << "unerwartete Datei " << name.toStdString();
    }
    EXPECT_EQ(RaeumeSpeicherResteAuf(ordner.path()), reste);
    QStringList uebrig = eintraege();
    uebrig.sort();
    EXPECT_EQ(uebrig, (QStringList{KassettenDatei, SenderDatei}));

    std::printf("Runde A+B: anfangs %.0f µs, zuletzt %.0f µs; %d Abbrüche, %d mitten im Speichern; "
                "%ld Kataloge "
                "vollständig gespeichert; Kassetten.dat danach %d× A, %d× B; %d temporäre Reste\n",
                ersteRunde, runde, AnzahlAbbrueche, mittenImSpeichern, gespeichert,
                kassettenA_gesehen, kassettenB_gesehen, reste);
    // Without kills inside a save, and without both catalogues ever on disk,
    // this test would have proved nothing. A quarter at least: on a RAM disk
    // (a /tmp on tmpfs) a save is so quick that a child's start takes a good
    // share of the kills (71 and 89 of 200 seen there, 120-150 on a disk).
    EXPECT_GT(mittenImSpeichern, AnzahlAbbrueche / 4);
    EXPECT_GT(kassettenA_gesehen, 0);
    EXPECT_GT(kassettenB_gesehen, 0);
}
