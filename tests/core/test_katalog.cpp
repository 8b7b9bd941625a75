// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue store: fixed slots with counts, removal by exchanges, and the
// computed start times of films.

#include "core/katalog.h"
#include "tests/core/drucken.h"
#include "tests/support/dateihilfe.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {



std::string Text(const Film &f)
{
    return Text(f.Laenge) + ' ' + f.Name.toStdString() + '|' + f.Sender.toStdString() + '|'
        + f.Infos.toStdString();
}

// Everything a cassette slot holds: the record and all 25 film slots, in use
// or not. Comparing these strings shows exactly which field went astray.
std::string Slot(const Katalog &kat, int k)
{
    const Kassette &kas = kat.Kassetten[k];
    std::string s = kas.Name.toStdString() + " start " + Text(kas.Startzeit) + " length "
        + Text(kas.Laenge) + " films " + std::to_string(kas.AnzahlFilme)
        + (kas.ReadOnly ? " read-only" : " writable");
    for (int f = 1; f <= MaxFilme; ++f)
        s += "\n  " + std::to_string(f) + ": " + Text(kat.Filme[k][f]);
    return s;
}

// Puts a cassette into slot k, writing every field and all 25 film slots with
// values that name the cassette, then marks the first anzahl films in use.
void Belege(Katalog &kat, int k, const QString &name, int anzahl, bool readOnly = false)
{
    kat.Kassetten[k] = Kassette{Zeit{static_cast<qint16>(k), 10}, static_cast<qint16>(anzahl), name,
                                Zeit{static_cast<qint16>(k), 20}, readOnly};
    for (int f = 1; f <= MaxFilme; ++f) {
        const QString nr = QString::number(f);
        kat.Filme[k][f]
            = Film{Zeit{static_cast<qint16>(f % 3), static_cast<qint16>(k + f)}, name + u'-' + nr,
                   name + QStringLiteral("-Sender") + nr, name + QStringLiteral("-Info") + nr};
    }
}

// Removing cassette k of n moves the ones behind it up, each with its 25 film
// slots, and parks the removed one with its films in slot n. Slots beyond n
// are not touched.
TEST(RemoveKassette, RueckenNachUndParkenAmEnde)
{
    const char *namen[] = {"A", "B", "C", "D", "E"};
    const int filme[] = {2, 3, 1, 0, 25};
    for (int n = 1; n <= 4; ++n) {
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(testing::Message() << "remove " << k << " of " << n);
            auto kat = std::make_unique<Katalog>();
            for (int i = 1; i <= 5; ++i)
                Belege(*kat, i, S(namen[i - 1]), filme[i - 1], i == 2);
            kat->AnzKassetten = static_cast<qint16>(n);
            kat->AktKassette = 2;
            kat->AktFilm = 1;
            std::vector<std::string> vorher(6);
            for (int i = 1; i <= 5; ++i)
                vorher[i] = Slot(*kat, i);

            kat->RemoveKassette(k);

            EXPECT_EQ(kat->AnzKassetten, n - 1);
            std::vector<int> erwartet; // slot -> original slot
            for (int i = 1; i <= n; ++i)
                if (i != k)
                    erwartet.push_back(i);
            erwartet.push_back(k);
            for (int i = n + 1; i <= 5; ++i)
                erwartet.push_back(i);
            for (int slot = 1; slot <= 5; ++slot)
                EXPECT_EQ(Slot(*kat, slot), vorher[erwartet[slot - 1]]) << "slot " << slot;
            EXPECT_EQ(kat->AktKassette, 2);
            EXPECT_EQ(kat->AktFilm, 1);
        }
    }
}

// A slot taken into use again hides the films left over from its last
// cassette, and the first new film overwrites all four fields.
TEST(RemoveKassette, SlotWirdWiederverwendet)
{
    auto kat = std::make_unique<Katalog>();
    kat->AddKassette(S("Alt"), Zeit{1, 0}, Zeit{3, 0});
    kat->AddFilm(1, Zeit{1, 30}, S("Alter Film"), S("Alter Sender"), S("alte Info"));
    kat->AddFilm(1, Zeit{0, 45}, S("Zweiter"), S("Alter Sender"), S("noch eine"));
    kat->Kassetten[1].ReadOnly = true;
    kat->RemoveKassette(1);
    ASSERT_EQ(kat->AnzKassetten, 0);

    kat->AddKassette(S("Neu"), Zeit{20, 15}, Zeit{4, 0});
    EXPECT_EQ(kat->AnzKassetten, 1);
    const Kassette &kas = kat->Kassetten[1];
    EXPECT_EQ(kas.Name, S("Neu"));
    EXPECT_EQ(kas.Startzeit, (Zeit{20, 15}));
    EXPECT_EQ(kas.Laenge, (Zeit{4, 0}));
    EXPECT_EQ(kas.AnzahlFilme, 0);
    EXPECT_FALSE(kas.ReadOnly);

    kat->AddFilm(1, Zeit{2, 5}, S("Neuer Film"), S("Neuer Sender"), QString());
    EXPECT_EQ(kat->Kassetten[1].AnzahlFilme, 1);
    EXPECT_EQ(Text(kat->Filme[1][1]), "2:5 Neuer Film|Neuer Sender|");
    // The second slot is beyond the count and keeps its old film.
    EXPECT_EQ(Text(kat->Filme[1][2]), "0:45 Zweiter|Alter Sender|noch eine");
}

TEST(AddKassette, NimmtDenSlotHinterDemZaehler)
{
    auto kat = std::make_unique<Katalog>();
    Belege(*kat, 3, S("Rest"), 7, true);
    kat->AddKassette(S("Eins"), Zeit{0, 5}, Zeit{3, 0});
    kat->AddKassette(S("Zwei"), Zeit{0, 0}, Zeit{2, 0});
    const std::string zwei = Slot(*kat, 2);
    kat->AddKassette(S("Drei"), Zeit{21, 0}, Zeit{1, 30});
    EXPECT_EQ(kat->AnzKassetten, 3);
    EXPECT_EQ(kat->Kassetten[1].Name, S("Eins"));
    EXPECT_EQ(Slot(*kat, 2), zwei);
    EXPECT_EQ(kat->Kassetten[3].Name, S("Drei"));
    EXPECT_EQ(kat->Kassetten[3].Startzeit, (Zeit{21, 0}));
    EXPECT_EQ(kat->Kassetten[3].Laenge, (Zeit{1, 30}));
    EXPECT_EQ(kat->Kassetten[3].AnzahlFilme, 0);
    EXPECT_FALSE(kat->Kassetten[3].ReadOnly);
}

// All 25 film slots change places, whatever the two counts are.
TEST(SwapKassetten, TauschtAlleFilmslots)
{
    struct Fall
    {
        int i, j;
    };
    for (const Fall fall : {Fall{1, 2}, Fall{2, 1}, Fall{1, 100}, Fall{37, 5}}) {
        SCOPED_TRACE(testing::Message() << "swap " << fall.i << ", " << fall.j);
        auto kat = std::make_unique<Katalog>();
        Belege(*kat, fall.i, S("Drei Filme"), 3, true);
        Belege(*kat, fall.j, S("Ohne Filme"), 0, false);
        kat->AnzKassetten = 2;
        const std::string vorI = Slot(*kat, fall.i);
        const std::string vorJ = Slot(*kat, fall.j);

        kat->SwapKassetten(fall.i, fall.j);

        EXPECT_EQ(Slot(*kat, fall.i), vorJ);
        EXPECT_EQ(Slot(*kat, fall.j), vorI);
        EXPECT_EQ(kat->AnzKassetten, 2);
    }
}

TEST(SwapKassetten, MitSichSelbstAendertNichts)
{
    auto kat = std::make_unique<Katalog>();
    Belege(*kat, 4, S("Vier"), 5, true);
    const std::string vorher = Slot(*kat, 4);
    kat->SwapKassetten(4, 4);
    EXPECT_EQ(Slot(*kat, 4), vorher);
}

TEST(RemoveSender, RueckenNach)
{
    struct Fall
    {
        int k;
        std::vector<const char *> danach; // slots 1..3 afterwards
    };
    const Fall faelle[] = {
        {1, {"Y", "Z", "X"}},
        {2, {"X", "Z", "Y"}},
        {3, {"X", "Y", "Z"}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.k);
        auto kat = std::make_unique<Katalog>();
        kat->AddSender(S("X"));
        kat->AddSender(S("Y"));
        kat->AddSender(S("Z"));
        kat->SenderListe[4] = S("W");
        kat->RemoveSender(fall.k);
        EXPECT_EQ(kat->AnzSender, 2);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(kat->SenderListe[i], S(fall.danach[i - 1])) << "slot " << i;
        EXPECT_EQ(kat->SenderListe[4], S("W"));
    }
}

TEST(RemoveSender, EinzigerUndWiederverwendung)
{
    auto kat = std::make_unique<Katalog>();
    kat->AddSender(S("Kanal 1"));
    kat->RemoveSender(1);
    EXPECT_EQ(kat->AnzSender, 0);
    EXPECT_EQ(kat->SenderListe[1], S("Kanal 1"));
    kat->AddSender(S("Kanal 2"));
    EXPECT_EQ(kat->AnzSender, 1);
    EXPECT_EQ(kat->SenderListe[1], S("Kanal 2"));
}

TEST(SwapSender, Tauscht)
{
    auto kat = std::make_unique<Katalog>();
    kat->SenderListe[1] = S("Erster");
    kat->SenderListe[100] = S("Letzter");
    kat->SwapSender(1, 100);
    EXPECT_EQ(kat->SenderListe[1], S("Letzter"));
    EXPECT_EQ(kat->SenderListe[100], S("Erster"));
    kat->SwapSender(1, 1);
    EXPECT_EQ(kat->SenderListe[1], S("Letzter"));
}

// The freed slot keeps its film until the next AddFilm overwrites it whole.
TEST(RemoveLastFilm, SlotBleibtUndWirdUeberschrieben)
{
    auto kat = std::make_unique<Katalog>();
    kat->AddKassette(S("K1"), Zeit{0, 0}, Zeit{3, 0});
    kat->AddKassette(S("K2"), Zeit{0, 0}, Zeit{3, 0});
    kat->AddFilm(2, Zeit{0, 10}, S("Nachbar"), S("S"), S("i"));
    kat->AddFilm(1, Zeit{0, 30}, S("Eins"), S("Kanal 1"), S("a"));
    kat->AddFilm(1, Zeit{0, 40}, S("Zwei"), S("Kanal 2"), S("b"));
    kat->AddFilm(1, Zeit{1, 50}, S("Drei"), S("Kanal 3"), S("c"));
    const std::string nachbar = Slot(*kat, 2);

    kat->RemoveLastFilm(1);
    EXPECT_EQ(kat->Kassetten[1].AnzahlFilme, 2);
    EXPECT_EQ(Text(kat->Filme[1][3]), "1:50 Drei|Kanal 3|c");
    EXPECT_EQ(Text(kat->Filme[1][2]), "0:40 Zwei|Kanal 2|b");

    kat->AddFilm(1, Zeit{2, 0}, S("Vier"), S("Kanal 4"), QString());
    EXPECT_EQ(kat->Kassetten[1].AnzahlFilme, 3);
    EXPECT_EQ(Text(kat->Filme[1][3]), "2:0 Vier|Kanal 4|");
    EXPECT_EQ(Slot(*kat, 2), nachbar);

    kat->RemoveLastFilm(1);
    kat->RemoveLastFilm(1);
    kat->RemoveLastFilm(1);
    EXPECT_EQ(kat->Kassetten[1].AnzahlFilme, 0);
    EXPECT_EQ(Text(kat->Filme[1][1]), "0:30 Eins|Kanal 1|a");
}

TEST(CalcStartzeit, SummiertDieFilmeDavor)
{
    struct Fall
    {
        Zeit start;
        std::vector<Zeit> laengen;
        std::vector<Zeit> starts; // f = 1 .. films + 1
    };
    const Fall faelle[] = {
        {{0, 10}, {{1, 30}, {0, 45}}, {{0, 10}, {1, 40}, {2, 25}}},
        {{0, 0}, {}, {{0, 0}}},
        // The carry applies after each film.
        {{0, 50}, {{0, 50}, {0, 50}}, {{0, 50}, {1, 40}, {2, 30}}},
        // Past midnight the hours keep counting.
        {{23, 0}, {{1, 30}, {0, 40}}, {{23, 0}, {24, 30}, {25, 10}}},
    };
    for (const auto &fall : faelle) {
        auto kat = std::make_unique<Katalog>();
        kat->AddKassette(S("K"), fall.start, Zeit{4, 0});
        for (const Zeit &l : fall.laengen)
            kat->AddFilm(1, l, S("F"), S("S"), QString());
        for (size_t f = 1; f <= fall.starts.size(); ++f)
            EXPECT_EQ(kat->CalcStartzeit(1, static_cast<int>(f)), fall.starts[f - 1])
                << "film " << f << " from " << Text(fall.start);
    }
    // 22:00 plus 24 films of 24:59: 22 + 24*24 hours + 24*59 minutes.
    auto kat = std::make_unique<Katalog>();
    kat->AddKassette(S("Lang"), Zeit{22, 0}, Zeit{4, 0});
    for (int f = 1; f <= 24; ++f)
        kat->AddFilm(1, Zeit{24, 59}, S("F"), S("S"), QString());
    EXPECT_EQ(kat->CalcStartzeit(1, 25), (Zeit{22 + 24 * 24 + 23, 36}));
}

} // namespace
