// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The room on a cassette for the next recording: free time, next start, and
// which cassettes can take a film of a given length, best fit first.

#include "core/katalog.h"
#include "core/platz.h"
#include "tests/core/drucken.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

static void PrintTo(const KassettenPlatz &p, std::ostream *os)
{
    *os << "cassette " << p.kassette << " free " << p.freiMinuten << " next "
        << p.naechsterStart.Stunden << ':' << p.naechsterStart.Minuten << " films " << p.filme;
}

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// A cassette of the given length and start with films of the given lengths.
void Kassette_(Katalog &k, const char *name, Zeit start, Zeit laenge,
               const std::vector<Zeit> &filme, bool readOnly = false)
{
    k.AddKassette(S(name), start, laenge);
    for (Zeit l : filme)
        k.AddFilm(k.AnzKassetten, l, S("F"), S("ARD"), QString());
    k.Kassetten[k.AnzKassetten].ReadOnly = readOnly;
}

class Platz : public ::testing::Test
{
protected:
    void SetUp() override
    {
        k.AddSender(S("ARD"));
        Kassette_(k, "Halb voll", {20, 15}, {4, 0}, {{1, 30}, {0, 45}}); // 1: 105 free
        Kassette_(k, "Leer", {0, 0}, {3, 0}, {});                        // 2: 180 free
        Kassette_(k, "Genau 90", {22, 0}, {3, 0}, {{1, 30}});            // 3: 90 free
        Kassette_(k, "Geschützt", {0, 0}, {5, 0}, {}, true);             // 4: protected
        Kassette_(k, "Voll", {0, 0}, {3, 0}, {{3, 0}});                  // 5: 0 free
        Kassette_(k, "Überfüllt", {0, 0}, {1, 0}, {{0, 50}, {0, 50}});   // 6: -40 free
        Kassette_(k, "Auch 90", {1, 0}, {2, 0}, {{0, 30}});              // 7: 90 free
        // 25 films of 1 minute on 24 hours: room, but no slot left.
        Kassette_(k, "25 Filme", {0, 0}, {24, 0}, std::vector<Zeit>(25, Zeit{0, 1}));
        Kassette_(k, "24 Filme", {0, 0}, {24, 0}, std::vector<Zeit>(24, Zeit{0, 1})); // 9
    }
    std::unique_ptr<Katalog> katalog = std::make_unique<Katalog>();
    Katalog &k = *katalog;
};

TEST_F(Platz, FreieZeitUndNaechsterStart)
{
    struct Fall
    {
        int kassette;
        int frei;
        Zeit naechster;
        int filme;
    };
    const Fall faelle[] = {
        {1, 105, {22, 30}, 2}, // 20:15 + 1:30 + 0:45, never wrapped at 24 h
        {2, 180, {0, 0}, 0},   // no film: its own start time
        {3, 90, {23, 30}, 1},
        {5, 0, {3, 0}, 1},
        {6, -40, {1, 40}, 2}, // overfull: below zero
        {8, 24 * 60 - 25, {0, 25}, 25},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.kassette);
        EXPECT_EQ(PlatzAuf(k, fall.kassette),
                  (KassettenPlatz{fall.kassette, fall.frei, fall.naechster, fall.filme}));
    }
}

TEST_F(Platz, KassettenMitPlatzBesteZuerst)
{
    const auto nummern = [&](Zeit laenge) {
        std::vector<int> n;
        for (const KassettenPlatz &p : KassettenMitPlatz(k, laenge))
            n.push_back(p.kassette);
        return n;
    };
    struct Fall
    {
        Zeit laenge;
        std::vector<int> kassetten;
    };
    const Fall faelle[] = {
        // Least free time first; 3 and 7 both have 90 minutes: catalogue
        // order. 4 (protected), 6 (overfull) and 8 (25 films) never appear.
        {{0, 0}, {5, 3, 7, 1, 2, 9}},
        {{0, 1}, {3, 7, 1, 2, 9}},
        {{1, 30}, {3, 7, 1, 2, 9}}, // exactly fitting counts
        {{1, 31}, {1, 2, 9}},
        {{3, 0}, {2, 9}},
        {{3, 1}, {9}},
        {{23, 35}, {9}},
        {{23, 37}, {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(FormatZeit(fall.laenge).toStdString());
        EXPECT_EQ(nummern(fall.laenge), fall.kassetten);
    }
    // Each entry carries what the dialog shows.
    const std::vector<KassettenPlatz> liste = KassettenMitPlatz(k, {1, 31});
    ASSERT_FALSE(liste.empty());
    EXPECT_EQ(liste.front(), (KassettenPlatz{1, 105, {22, 30}, 2}));
}

TEST(PlatzOhneKassetten, LeereListe)
{
    auto k = std::make_unique<Katalog>();
    EXPECT_TRUE(KassettenMitPlatz(*k, {0, 0}).empty());
}

TEST(Minuten, HinUndZurueck)
{
    EXPECT_EQ(InMinuten({2, 5}), 125);
    EXPECT_EQ(InMinuten({0, 0}), 0);
    EXPECT_EQ(AusMinuten(125), (Zeit{2, 5}));
    EXPECT_EQ(AusMinuten(24 * 60 + 59), (Zeit{24, 59}));
}

} // namespace
