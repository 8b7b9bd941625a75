// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's figures and the geometry of a tape bar: the films' parts in
// proportion, the gaps between them, the free rest, and rounding that never
// lets a bar run past its row.

#include "core/katalog.h"
#include "core/uebersicht.h"
#include "tests/core/drucken.h"
#include "tests/support/dateihilfe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <ostream>
#include <vector>

// Found by gtest through argument lookup, so a failed comparison of part vectors prints each part
// as film number, start and width instead of raw bytes.
static void PrintTo(const BandStueck &s, std::ostream *os)
{
    *os << "film " << s.film << " at " << s.x << " width " << s.breite;
}

namespace {


// One row of the geometry table: the inputs to BerechneBand, then the bar width, parts and free
// rest it must give; the overflow width is derived in the loop, not listed.
struct BandFall
{
    const char *was;
    std::vector<int> filme;
    // laenge is this cassette's length and laengste the longest in the list, in the same unit as
    // the films; pixel is the row's width and luecke the gap cut from each part but the last.
    int laenge, laengste, pixel, luecke;
    int breite;
    // Each part as film number, start and width; a part starts at the previous film's rounded end,
    // so a film of no length leaves the next one starting at the same x.
    std::vector<BandStueck> stuecke;
    int freiX, freiBreite;
};

// Traced for the first row: 180 minutes on 180 pixels is one pixel per minute, so film 1 ends at
// 60 and keeps 58 after the gap, film 2 as the last part keeps all of 60 to 90, and 90 to 180 is
// free. In the second row the longest cassette sets the scale: 300 × 120 / 240 = 150 for the bar,
// 300 × 60 / 240 = 75 for the film.
TEST(Band, Geometrie)
{
    // Thirds with gap 1 end at 33.3, 66.7 and 100, rounded to 33, 67 and 100, leaving widths 32,
    // 33 and 33. In the overfull row the films' 100 minutes set the scale, so the bar is 100 × 60
    // / 100 = 60 while the parts reach 100. A half-pixel share under a gap of 2 keeps its 1 pixel,
    // and negative lengths, longest and gap are read as 0.
    const std::vector<BandFall> faelle = {
        {"half full: 60 and 30 of 180 minutes on 180 pixels, gap 2",
         {60, 30},
         180,
         180,
         180,
         2,
         180,
         {{1, 0, 58}, {2, 60, 30}},
         90,
         90},
        {"the bar in proportion to the longest cassette",
         {60},
         120,
         240,
         300,
         2,
         150,
         {{1, 0, 75}},
         75,
         75},
        {"a cassette without films is all free", {}, 180, 180, 100, 2, 100, {}, 0, 100},
        {"a full cassette has no free rest",
         {90, 90},
         180,
         180,
         100,
         2,
         100,
         {{1, 0, 48}, {2, 50, 50}},
         100,
         0},
        {"an overfull cassette's films run past its end, on the same scale",
         {50, 50},
         60,
         60,
         100,
         2,
         60,
         {{1, 0, 48}, {2, 50, 50}},
         60,
         0},
        {"thirds round at their ends: 33, 67, 100",
         {1, 1, 1},
         3,
         3,
         100,
         1,
         100,
         {{1, 0, 32}, {2, 33, 33}, {3, 67, 33}},
         100,
         0},
        {"a share no wider than the gap keeps its pixel",
         {1, 179},
         180,
         180,
         90,
         2,
         90,
         {{1, 0, 1}, {2, 1, 89}},
         90,
         0},
        {"a film of no length has no pixel",
         {0, 60},
         120,
         120,
         100,
         2,
         100,
         {{1, 0, 0}, {2, 0, 50}},
         50,
         50},
        {"a cassette of no length and no films", {}, 0, 180, 100, 2, 0, {}, 0, 0},
        {"no width at all", {30, 30}, 180, 180, 0, 2, 0, {{1, 0, 0}, {2, 0, 0}}, 0, 0},
        {"negative values count as 0",
         {-30, 60},
         120,
         -5,
         100,
         -2,
         100,
         {{1, 0, 0}, {2, 0, 50}},
         50,
         50},
    };
    for (const BandFall &f : faelle) {
        SCOPED_TRACE(f.was);
        const BandGeometrie g = BerechneBand(f.filme, f.laenge, f.laengste, f.pixel, f.luecke);
        EXPECT_EQ(g.breite, f.breite);
        EXPECT_EQ(g.stuecke, f.stuecke);
        EXPECT_EQ(g.freiX, f.freiX);
        EXPECT_EQ(g.freiBreite, f.freiBreite);
        // The overflow is whatever the last part reaches past the bar: parts ending at 100 on a
        // 60-pixel bar give 40, rows without films or within their length give 0.
        const int filmEnde = f.stuecke.empty() ? 0 : f.stuecke.back().x + f.stuecke.back().breite;
        EXPECT_EQ(g.ueberBreite, std::max(0, filmEnde - f.breite));
    }
}

// An overfull tape ends where its length ends; what its films hold beyond
// runs on past it, on the scale of the whole list.
TEST(Band, UeberfuelltesBand)
{
    // Traced: 70 minutes on a 60-minute tape that is also the longest make 70 the scale, so the
    // bar is 140 × 60 / 70 = 120 and the films run 20 further; beside a 140-minute tape the bar is
    // 60 and the films reach 70, 10 over.
    struct Fall
    {
        const char *was;
        std::vector<int> filme;
        int laenge, laengste, pixel;
        int breite, ueberBreite;
    };
    const std::vector<Fall> faelle = {
        {"10 minutes too many on a 60-minute tape, the longest bar", {40, 30}, 60, 60, 140, 120, 20},
        {"beside a longer tape", {40, 30}, 60, 140, 140, 60, 10},
        {"a tape of no length with a film", {30}, 0, 60, 120, 0, 60},
        {"full to the minute runs over nothing", {30, 30}, 60, 120, 120, 60, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const BandGeometrie g = BerechneBand(f.filme, f.laenge, f.laengste, f.pixel, 0);
        EXPECT_EQ(g.breite, f.breite);
        EXPECT_EQ(g.ueberBreite, f.ueberBreite);
        EXPECT_EQ(g.freiBreite, 0);
        EXPECT_EQ(g.stuecke.back().x + g.stuecke.back().breite, g.breite + g.ueberBreite);
        // Because the films' total is part of the scale, bar and overflow fit in the row together,
        // as 0 + 60 = 60 of 120 for the tape of no length.
        EXPECT_LE(g.breite + g.ueberBreite, f.pixel);
    }
}

// Over many lengths and widths: every part lies inside the bar, after the
// one before it, the free rest ends exactly at the bar's end, the bar never
// passes the row, and each film's share is its length's within a pixel.
TEST(Band, RundungBleibtImBand)
{
    // Lists with no film, equal films whose shares round unevenly, one-minute films beside long
    // ones, and totals above several lengths below, such as 600 + 1 + 600 = 1201.
    const std::vector<std::vector<int>> filmListen = {{},
                                                      {1},
                                                      {7, 7, 7},
                                                      {1, 1, 1, 1, 1, 1, 1},
                                                      {179, 1},
                                                      {45, 46, 47, 48},
                                                      std::vector<int>(25, 13),
                                                      {600, 1, 600},
                                                      {100, 100, 100, 100}};
    for (const auto &filme : filmListen) {
        int belegt = 0;
        for (int m : filme)
            belegt += m;
        // 32767 × 60 = 1,966,020, and times the widest row of 1921 pixels that is about 3.78
        // billion, past a 32-bit int, so the rules below only hold if the scaling copes with that
        // range.
        for (int laenge : {0, 1, 180, 241, 999, 32767 * 60}) {
            for (int pixel : {0, 1, 3, 17, 100, 333, 1921}) {
                for (int luecke : {0, 1, 3}) {
                    const int laengste = std::max(laenge, 240);
                    const BandGeometrie g = BerechneBand(filme, laenge, laengste, pixel, luecke);
                    SCOPED_TRACE(testing::Message()
                                 << "films " << filme.size() << " length " << laenge << " pixel "
                                 << pixel << " gap " << luecke);
                    ASSERT_GE(g.breite, 0);
                    ASSERT_GE(g.ueberBreite, 0);
                    ASSERT_LE(g.breite + g.ueberBreite, pixel);
                    ASSERT_EQ(g.stuecke.size(), filme.size());
                    int ende = 0;
                    for (size_t i = 0; i < g.stuecke.size(); ++i) {
                        const BandStueck &s = g.stuecke[i];
                        ASSERT_EQ(s.film, int(i) + 1);
                        ASSERT_GE(s.x, ende);
                        ASSERT_GE(s.breite, 0);
                        ASSERT_LE(s.x + s.breite, g.breite + g.ueberBreite);
                        ende = s.x + s.breite;
                        // Tape and films on one scale.
                        const int massstab = std::max({laengste, laenge, belegt});
                        if (massstab > 0) {
                            const double soll = double(pixel) * filme[i] / massstab;
                            // Each end is rounded to a whole pixel and a gap is cut from every
                            // part but the last, so a share may miss its exact value by one pixel
                            // plus the gap.
                            ASSERT_NEAR(s.breite, soll, 1.0 + luecke);
                        }
                    }
                    ASSERT_GE(g.freiBreite, 0);
                    ASSERT_EQ(g.freiX + g.freiBreite, g.breite);
                    // A total equal to the length is not overfull: the free rest then starts after
                    // the last part, possibly empty, and there is no overflow.
                    if (belegt > laenge) {
                        ASSERT_EQ(g.freiBreite, 0);
                    } else {
                        ASSERT_GE(g.freiX, ende);
                        ASSERT_EQ(g.ueberBreite, 0);
                    }
                }
            }
        }
    }
}

// FilmBei gives the number of the film whose part covers a pixel, and 0 for gaps, the free rest
// and anything outside the row.
TEST(Band, FilmUnterEinemPunkt)
{
    // Parts 0..57 and 60..89, the gap 58..59, the free rest 90..179.
    const BandGeometrie g = BerechneBand({60, 30}, 180, 180, 180, 2);
    // Pixel and expected film; -1 and 180 lie outside the 180-pixel row, 57 and 89 are the last
    // pixels of each part.
    const std::vector<std::pair<int, int>> punkte = {{-1, 0}, {0, 1},  {57, 1}, {58, 0},  {59, 0},
                                                     {60, 2}, {89, 2}, {90, 0}, {179, 0}, {180, 0}};
    for (const auto &[x, film] : punkte)
        EXPECT_EQ(g.FilmBei(x), film) << "x " << x;
}

// DauerText writes minutes as hours and minutes, two digits at least and no upper bound: 110730 =
// 1845 × 60 + 30 gives 1845:30. AnzahlText groups three digits with a point, also after a minus.
TEST(Texte, DauerUndAnzahl)
{
    const std::vector<std::pair<qint64, const char *>> dauern
        = {{0, "00:00"},     {50, "00:50"},       {190, "03:10"}, {5999, "99:59"},
           {6000, "100:00"}, {110730, "1845:30"}, {-15, "-00:15"}};
    for (const auto &[minuten, text] : dauern)
        EXPECT_EQ(DauerText(minuten), S(text)) << minuten;
    const std::vector<std::pair<qint64, const char *>> anzahlen = {{0, "0"},
                                                                   {7, "7"},
                                                                   {999, "999"},
                                                                   {1000, "1.000"},
                                                                   {2477, "2.477"},
                                                                   {100000, "100.000"},
                                                                   {1234567, "1.234.567"},
                                                                   {-2477, "-2.477"}};
    for (const auto &[anzahl, text] : anzahlen)
        EXPECT_EQ(AnzahlText(anzahl), S(text)) << anzahl;
}

// Stations ARD, ZDF, arte (arte unused).
// 1 "Urlaub 1998" 4:00: Tatort (ARD 1:35), Heute (ZDF 0:30), Wetter (ARD 1:05)
// 2 "Leer" 3:00, no film
// 3 "Überfüllt" 1:00: Krimi (ZDF 0:50), Serie (ZDF 0:20)
// 4 "Voll" 3:00: Film (ARD 3:00)
class Zahlen : public ::testing::Test
{
protected:
    // Cassettes are numbered 1 to 4 in the order added; each AddFilm names its cassette by that
    // number and its station by name.
    void SetUp() override
    {
        k.AddSender(S("ARD"));
        k.AddSender(S("ZDF"));
        k.AddSender(S("arte"));
        k.AddKassette(S("Urlaub 1998"), {20, 15}, {4, 0});
        k.AddFilm(1, {1, 35}, S("Tatort"), S("ARD"), QString());
        k.AddFilm(1, {0, 30}, S("Heute"), S("ZDF"), QString());
        k.AddFilm(1, {1, 5}, S("Wetter"), S("ARD"), QString());
        k.AddKassette(S("Leer"), {0, 0}, {3, 0});
        k.AddKassette(S("Überfüllt"), {0, 0}, {1, 0});
        k.AddFilm(3, {0, 50}, S("Krimi"), S("ZDF"), QString());
        k.AddFilm(3, {0, 20}, S("Serie"), S("ZDF"), QString());
        k.AddKassette(S("Voll"), {0, 0}, {3, 0});
        k.AddFilm(4, {3, 0}, S("Film"), S("ARD"), QString());
    }
    std::unique_ptr<Katalog> katalog = std::make_unique<Katalog>();
    Katalog &k = *katalog;
};

TEST_F(Zahlen, SummenUndZeilen)
{
    const Uebersicht u = BerechneUebersicht(k);
    // 3:10 + 1:10 + 3:00 recorded; free 0:50 + 3:00, the overfull one adds
    // nothing.
    EXPECT_EQ(SummenText(u), S("4 Kassetten, 6 Filme, 07:20 aufgenommen, 03:50 frei"));
    EXPECT_EQ(u.laengste, 240);
    const std::vector<const char *> zeilen = {
        "Urlaub 1998: 3 Filme, 03:10 aufgenommen, frei 00:50",
        "Leer: 0 Filme, 00:00 aufgenommen, frei 03:00",
        "Überfüllt: 2 Filme, 01:10 aufgenommen, 00:10 zu viel",
        "Voll: 1 Film, 03:00 aufgenommen, frei 00:00",
    };
    ASSERT_EQ(u.kassetten.size(), zeilen.size());
    for (size_t i = 0; i < zeilen.size(); ++i)
        EXPECT_EQ(KassettenText(k, u.kassetten[i]), S(zeilen[i]));
    // frei is length minus recorded time and goes negative when overfull: 60 − 70 = −10, shown in
    // the row as 00:10 zu viel.
    EXPECT_EQ(u.kassetten[2].frei, -10);
}

TEST_F(Zahlen, SenderMeisteZuerst)
{
    // ARD 1:35 + 1:05 + 3:00, ZDF 0:30 + 0:50 + 0:20, arte nothing; a film
    // whose station is missing from the list counts for no station.
    k.AddFilm(2, {0, 10}, S("Gelöscht"), S("Gibt es nicht"), QString());
    const Uebersicht u = BerechneUebersicht(k);
    ASSERT_EQ(u.sender.size(), 3u);
    EXPECT_EQ(u.sender[0].name, S("ARD"));
    EXPECT_EQ(u.sender[0].minuten, 340);
    EXPECT_EQ(u.sender[0].platz, 1);
    EXPECT_EQ(u.sender[1].name, S("ZDF"));
    EXPECT_EQ(u.sender[1].minuten, 100);
    EXPECT_EQ(u.sender[2].name, S("arte"));
    EXPECT_EQ(u.sender[2].minuten, 0);
    // The total still counts the film of the unlisted station: 340 + 100 + 10 = 450.
    EXPECT_EQ(u.aufgenommen, 450);
}

TEST_F(Zahlen, GleicheZeitenBleibenInListenReihenfolge)
{
    k.AddSender(S("3sat"));
    k.AddFilm(2, {1, 40}, S("Doku"), S("3sat"), QString()); // 3sat 100 = ZDF 100
    const Uebersicht u = BerechneUebersicht(k);
    // ARD leads with 340; ZDF and 3sat tie at 100 and keep the order they were added in.
    EXPECT_EQ(u.sender[1].name, S("ZDF"));
    EXPECT_EQ(u.sender[2].name, S("3sat"));
}

TEST_F(Zahlen, Reihenfolge)
{
    const Uebersicht u = BerechneUebersicht(k);
    EXPECT_EQ(KassettenReihenfolge(u, false), (std::vector<int>{1, 2, 3, 4}));
    // Most free first; "Überfüllt" (-10) after "Voll" (0).
    EXPECT_EQ(KassettenReihenfolge(u, true), (std::vector<int>{2, 1, 4, 3}));
    k.AddKassette(S("Auch leer"), {0, 0}, {3, 0});
    // Cassette 5 ties with Leer at 3:00 free and follows it, so equal free time keeps catalogue
    // order.
    EXPECT_EQ(KassettenReihenfolge(BerechneUebersicht(k), true), (std::vector<int>{2, 5, 1, 4, 3}));
}

// Singular words for one cassette and one film, and hours past 99: 14400 − 7230 = 7170 minutes
// free, written 119:30; an empty catalogue uses the plural with 0.
TEST(Zahlen1, EinzahlUndGrosseZahlen)
{
    auto katalog = std::make_unique<Katalog>();
    Katalog &k = *katalog;
    k.AddSender(S("ARD"));
    k.AddKassette(S("Eine"), {0, 0}, {240, 0});
    k.AddFilm(1, {120, 30}, S("Lang"), S("ARD"), QString());
    const Uebersicht u = BerechneUebersicht(k);
    EXPECT_EQ(SummenText(u), S("1 Kassette, 1 Film, 120:30 aufgenommen, 119:30 frei"));
    EXPECT_EQ(SummenText(BerechneUebersicht(*std::make_unique<Katalog>())),
              S("0 Kassetten, 0 Filme, 00:00 aufgenommen, 00:00 frei"));
}

// Every station of a list, however long, looks unlike every other: the
// first eight plain in the eight colours, then each eight with the next
// pattern; an unknown station is grey.
TEST(Aussehen, JederSenderSeinEigenes)
{
    std::set<std::pair<quint32, int>> gesehen;
    std::set<QString> worte;
    for (int s = 1; s <= MaxSender; ++s) {
        const SenderAussehen a = SenderAussehenVon(s);
        EXPECT_TRUE(gesehen.insert({a.farbe, int(a.muster)}).second) << "station " << s;
        EXPECT_TRUE(worte.insert(AussehenText(a)).second) << "station " << s;
        EXPECT_EQ(SenderFarbe(s), a.farbe);
        EXPECT_NE(a.farbe, UnbekannterSenderFarbe);
        EXPECT_NE(a.farbe, ZuVielFarbe);
    }
    // Sample stations: the colour repeats every eight, as 1, 9 and 17 or 5 and 13 show, while the
    // pattern changes with each eight; station 0 is unknown, grey and plain.
    const struct
    {
        int sender;
        quint32 farbe;
        Muster muster;
        const char *text;
    } faelle[] = {
        {1, 0xE69F00, Muster::Voll, "orange"},
        {5, 0x0072B2, Muster::Voll, "blau"},
        {8, 0x000000, Muster::Voll, "schwarz"},
        {9, 0xE69F00, Muster::Schraeg, "orange, schräg gestreift"},
        {13, 0x0072B2, Muster::Schraeg, "blau, schräg gestreift"},
        {17, 0xE69F00, Muster::Gegenschraeg, "orange, gegenschräg gestreift"},
        {24, 0x000000, Muster::Gegenschraeg, "schwarz, gegenschräg gestreift"},
        {100, 0xF0E442, Muster::Kreuze, "gelb, mit Kreuzen"},
        {0, UnbekannterSenderFarbe, Muster::Voll, "grau"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.sender);
        EXPECT_EQ(SenderAussehenVon(f.sender), (SenderAussehen{f.farbe, f.muster}));
        EXPECT_EQ(AussehenText(SenderAussehenVon(f.sender)), S(f.text));
    }
}

// A pattern is drawn in black on the light colours and in white on the dark.
TEST(Aussehen, MusterHebtSichAb)
{
    for (quint32 hell : {0xE69F00u, 0x56B4E9u, 0x009E73u, 0xF0E442u, 0xCC79A7u, 0xD55E00u})
        EXPECT_EQ(MusterStrichFarbe(hell), 0x000000u) << std::hex << hell;
    for (quint32 dunkel : {0x000000u, 0x0072B2u, ZuVielFarbe})
        EXPECT_EQ(MusterStrichFarbe(dunkel), 0xFFFFFFu) << std::hex << dunkel;
}

} // namespace
