// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// A program killed while it moves a cassette between two catalogues must
// leave the cassette in exactly one of them, every file whole. A child
// process moves one cassette back and forth without pause, as the main
// window does (completing a cut-off move, reading both catalogues, moving,
// writing both through the journal), and is killed with SIGKILL at random
// moments; after every kill the next opening completes what the journal
// holds, and then both catalogues are read.

#include "beispielkataloge.h"
#include "core/datendateien.h"
#include "core/kataloge.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Uhr = std::chrono::steady_clock;

constexpr int AbbruecheBeimVerschieben = 200;
const QString Wanderer = QStringLiteral("Wanderkassette");
const QString Zweiter = QStringLiteral("Regal 2");

struct VerschiebeFortschritt
{
    std::atomic<long> verschoben{0};
};

// Where the cassette is: 0 in the first, 1 in "Regal 2", with its slot.
struct Fund
{
    int anzahl = 0; // how many catalogues hold it
    int katalog = -1;
    int kassette = 0;
};

Fund Suche(const Katalog *kataloge[2])
{
    Fund f;
    for (int i = 0; i < 2; ++i) {
        for (int k = 1; k <= kataloge[i]->AnzKassetten; ++k) {
            if (kataloge[i]->Kassetten[k].Name == Wanderer) {
                ++f.anzahl;
                f.katalog = i;
                f.kassette = k;
            }
        }
    }
    return f;
}

// One move as the window makes it; false when something did not read.
bool VerschiebeEinmal(const QString &haupt)
{
    VollendeVerschiebung(haupt);
    auto a = std::make_unique<Katalog>();
    auto b = std::make_unique<Katalog>();
    if (!LiesKatalog(haupt, *a).isEmpty() || !LiesKatalog(KatalogPfad(haupt, Zweiter), *b).isEmpty())
        return false;
    const Katalog *beide[2] = {a.get(), b.get()};
    const Fund f = Suche(beide);
    if (f.anzahl != 1)
        return false;
    Katalog &geber = f.katalog == 0 ? *a : *b;
    Katalog &nehmer = f.katalog == 0 ? *b : *a;
    const QString geberName = f.katalog == 0 ? QString() : Zweiter;
    const QString nehmerName = f.katalog == 0 ? Zweiter : QString();
    VerschiebeKassette(geber, f.kassette, nehmer);
    return SchreibeVerschiebung(haupt, VerschiebungsDateien(nehmerName, nehmer, geberName, geber))
        .isEmpty();
}

[[noreturn]] void VerschiebeOhneEnde(const QString &haupt, VerschiebeFortschritt *fortschritt)
{
    for (;;) {
        if (!VerschiebeEinmal(haupt))
            _exit(3);
        ++fortschritt->verschoben;
    }
}

} // namespace

TEST(Absturz, BeimVerschiebenGetoeteterProzessLaesstDieKassetteInGenauEinemKatalog)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString haupt = tmp.path();
    ASSERT_TRUE(LegeKatalogAn(haupt, Zweiter));
    // Two catalogues of some size, the wandering cassette in the first.
    auto a = BeispielKatalog(BestimmeAppPfad(haupt), QStringLiteral("A"), 40, 20, 60);
    a->AddKassette(Wanderer, Zeit{0, 0}, Zeit{4, 0});
    a->AddFilm(a->AnzKassetten, Zeit{1, 0}, QStringLiteral("Film"), QStringLiteral("Nur hier"), {});
    a->AddSender(QStringLiteral("Nur hier"));
    auto b = BeispielKatalog(BestimmeAppPfad(KatalogPfad(haupt, Zweiter)), QStringLiteral("B"), 40,
                             20, 60);
    ASSERT_TRUE(SchreibeVerschiebung(haupt, VerschiebungsDateien(Zweiter, *b, QString(), *a))
                    .isEmpty());
    const int gesamt = a->AnzKassetten + b->AnzKassetten;

    // The pace of one move, to spread the kills over about two of them.
    const auto start = Uhr::now();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(VerschiebeEinmal(haupt));
    double runde = std::chrono::duration<double, std::micro>(Uhr::now() - start).count() / 4;

    auto *fortschritt = static_cast<VerschiebeFortschritt *>(mmap(
        nullptr, sizeof(VerschiebeFortschritt), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(fortschritt, MAP_FAILED);
    new (fortschritt) VerschiebeFortschritt;
    std::mt19937 zufall(1998);
    std::uniform_real_distribution<double> anteil(0, 2);
    int mitJournal = 0;
    int abbrueche = 0;
    for (int i = 1; i <= 4 * AbbruecheBeimVerschieben; ++i) {
        if (i > AbbruecheBeimVerschieben && fortschritt->verschoben.load() > 0 && mitJournal > 0)
            break;
        // A machine busier than when the pace was taken: while no move has
        // gone through, every twenty kills the pace doubles. It never
        // shrinks: the kills fall into a loop of moves, so a spread of at
        // least one move reaches every part of one however fast the moves
        // are (on a RAM disk the moment a move is cut off is short, and
        // a spread shorter than a child's start would only kill children
        // before their first move).
        if (i % 20 == 0 && fortschritt->verschoben.load() == 0)
            runde *= 2;
        abbrueche = i;
        const auto warten = std::chrono::microseconds(static_cast<long>(anteil(zufall) * runde));
        SCOPED_TRACE(testing::Message() << "Abbruch " << i << " nach " << warten.count() << " µs");
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0)
            VerschiebeOhneEnde(haupt, fortschritt);
        std::this_thread::sleep_for(warten);
        ASSERT_EQ(kill(kind, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "das Kind endete selbst, Status " << status << " (3: etwas war nicht lesbar)";

        // The next opening of either catalogue completes a cut-off move.
        if (!JournalKataloge(haupt).isEmpty()) {
            ++mitJournal;
            EXPECT_FALSE(VollendeVerschiebung(haupt).isEmpty());
        }
        EXPECT_FALSE(QFile::exists(haupt + u'/' + VerschiebenJournal));
        auto x = std::make_unique<Katalog>();
        auto y = std::make_unique<Katalog>();
        ASSERT_EQ(LiesKatalog(haupt, *x), QString());
        ASSERT_EQ(LiesKatalog(KatalogPfad(haupt, Zweiter), *y), QString());
        const Katalog *beide[2] = {x.get(), y.get()};
        const Fund f = Suche(beide);
        ASSERT_EQ(f.anzahl, 1);
        ASSERT_EQ(x->AnzKassetten + y->AnzKassetten, gesamt);
        // Its film's station is where it is.
        const Katalog &hier = *beide[f.katalog];
        bool sender = false;
        for (int s = 1; s <= hier.AnzSender; ++s)
            sender = sender || hier.SenderListe[s] == QStringLiteral("Nur hier");
        EXPECT_TRUE(sender);
    }
    const long verschoben = fortschritt->verschoben.load();
    munmap(fortschritt, sizeof(VerschiebeFortschritt));
    // The kills hit both moves that went through and moves cut off midway.
    EXPECT_GT(verschoben, 0);
    EXPECT_GT(mitJournal, 0);
    std::cout << abbrueche << " Abbrüche, " << verschoben << " Verschiebungen ganz, "
              << mitJournal << " mittendrin abgebrochen und vollendet\n";
}
