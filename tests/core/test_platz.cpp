// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The room on a cassette for the next recording: free time, next start, and
// which cassettes can take a film of a given length, best fit first.

#include "core/katalog.h"
#include "core/platz.h"
#include "tests/core/drucken.h"
#include "tests/support/dateihilfe.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

static void PrintTo(const KassettenPlatz &p, std::ostream *os)
{
    *os << "cassette " << p.kassette << " free " << p.freiMinuten << " next "
        << p.naechsterStart.Stunden << ':' << p.naechsterStart.Minuten << " films " << p.filme
        << " tape " << p.band.Stunden << ':' << p.band.Minuten;
}

static void PrintTo(const Ausgelassene &a, std::ostream *os)
{
    *os << a.anzahl << " left out, " << a.voll << " full, " << a.geschuetzt << " protected";
}

namespace {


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
        // 10: full and protected at once.
        Kassette_(k, "Voll und geschützt", {0, 0}, {24, 0}, std::vector<Zeit>(25, Zeit{0, 1}),
                  true);
        Kassette_(k, "Nacht", {23, 0}, {3, 0}, {{1, 35}, {0, 50}}); // 11: 35 free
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
        Zeit band;
    };
    const Fall faelle[] = {
        {1, 105, {22, 30}, 2, {2, 15}}, // 20:15 + 1:30 + 0:45, never wrapped at 24 h
        {2, 180, {0, 0}, 0, {0, 0}},    // no film: its own start time, the tape's start
        {3, 90, {23, 30}, 1, {1, 30}},
        {5, 0, {3, 0}, 1, {3, 0}},
        {6, -40, {1, 40}, 2, {1, 40}}, // overfull: below zero, the tape position beyond its end
        {8, 24 * 60 - 25, {0, 25}, 25, {0, 25}},
        {11, 35, {25, 25}, 2, {2, 25}}, // past midnight: the clock reads 25:25, the tape 02:25
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.kassette);
        EXPECT_EQ(
            PlatzAuf(k, fall.kassette),
            (KassettenPlatz{fall.kassette, fall.frei, fall.naechster, fall.filme, fall.band}));
    }
}

// Where each film starts on the tape, whatever time of day the cassette
// starts at.
TEST_F(Platz, BandStelleIstDerStartMinusDemStartDerKassette)
{
    struct Fall
    {
        int kassette, film;
        Zeit start, band;
    };
    const Fall faelle[] = {
        {1, 1, {20, 15}, {0, 0}},                               // the first film: the tape's start
        {1, 2, {21, 45}, {1, 30}},  {1, 3, {22, 30}, {2, 15}},  // one past the last: where the next
                                                                // would start
        {11, 1, {23, 0}, {0, 0}},   {11, 2, {24, 35}, {1, 35}}, // the clock runs past midnight, the
                                                                // tape does not
        {11, 3, {25, 25}, {2, 25}}, {7, 2, {1, 30}, {0, 30}},   {8, 25, {0, 24}, {0, 24}},
        {8, 26, {0, 25}, {0, 25}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.kassette << '/' << fall.film);
        EXPECT_EQ(k.CalcStartzeit(fall.kassette, fall.film), fall.start);
        EXPECT_EQ(BandStelle(k, fall.kassette, fall.film), fall.band);
        EXPECT_EQ(FormatZeit(BandStelle(k, fall.kassette, fall.film)), FormatZeit(fall.band));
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
        // order. 4 (protected), 6 (overfull), 8 (25 films) and 10 (both)
        // never appear.
        {{0, 0}, {5, 11, 3, 7, 1, 2, 9}},
        {{0, 1}, {11, 3, 7, 1, 2, 9}},
        {{0, 35}, {11, 3, 7, 1, 2, 9}},
        {{0, 36}, {3, 7, 1, 2, 9}},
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
    EXPECT_EQ(liste.front(), (KassettenPlatz{1, 105, {22, 30}, 2, {2, 15}}));
}

// The cassettes with time enough that the list leaves out, counted by why.
TEST_F(Platz, AusgelasseneKassetten)
{
    struct Fall
    {
        Zeit laenge;
        Ausgelassene ausgelassen;
    };
    const Fall faelle[] = {
        // 4: protected, 300 free; 8: full, 1415 free; 10: both, 1415 free.
        {{0, 0}, {3, 2, 2}}, {{5, 0}, {3, 2, 2}}, // exactly fitting counts
        {{5, 1}, {2, 2, 1}}, {{23, 35}, {2, 2, 1}}, {{23, 36}, {0, 0, 0}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(FormatZeit(fall.laenge).toStdString());
        EXPECT_EQ(AusgelasseneKassetten(k, fall.laenge), fall.ausgelassen);
    }
    // The overfull one (6) never counts, nor does a cassette that has room
    // and is listed.
    auto klein = std::make_unique<Katalog>();
    Katalog &einzeln = *klein;
    einzeln.AddSender(S("ARD"));
    Kassette_(einzeln, "Überfüllt", {0, 0}, {1, 0}, {{0, 50}, {0, 50}}, true);
    Kassette_(einzeln, "Frei", {0, 0}, {3, 0}, {});
    EXPECT_EQ(AusgelasseneKassetten(einzeln, {0, 0}), (Ausgelassene{0, 0, 0}));
    einzeln.Kassetten[2].ReadOnly = true;
    EXPECT_EQ(AusgelasseneKassetten(einzeln, {0, 0}), (Ausgelassene{1, 0, 1}));
}

TEST(AusgelassenText, EinzahlNenntDenGrundMehrzahlBeide)
{
    struct Fall
    {
        Ausgelassene ausgelassen;
        const char *text;
    };
    const Fall faelle[] = {
        {{0, 0, 0}, ""},
        {{1, 0, 1}, "1 weitere Kassette hätte genug Zeit, ist aber schreibgeschützt."},
        {{1, 1, 0}, "1 weitere Kassette hätte genug Zeit, ist aber voll (25 Filme)."},
        {{1, 1, 1},
         "1 weitere Kassette hätte genug Zeit, ist aber voll (25 Filme) und schreibgeschützt."},
        {{2, 1, 1},
         "2 weitere Kassetten hätten genug Zeit, sind aber voll (25 Filme) oder "
         "schreibgeschützt."},
        {{2, 2, 0},
         "2 weitere Kassetten hätten genug Zeit, sind aber voll (25 Filme) oder "
         "schreibgeschützt."},
        {{100, 50, 50},
         "100 weitere Kassetten hätten genug Zeit, sind aber voll (25 Filme) oder "
         "schreibgeschützt."},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(AusgelassenText(fall.ausgelassen), S(fall.text));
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
