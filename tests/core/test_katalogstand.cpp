// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue's contents as a value: taken and put back it gives the same
// files and write protection, every field counts as a difference, and states
// that are alike share their memory.

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/katalogstand.h"
#include "tests/core/drucken.h"
#include "tests/support/dateihilfe.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {


// Three cassettes of 2, 0 and 3 films, the second write-protected, and three
// stations.
std::unique_ptr<Katalog> Beispiel()
{
    auto k = std::make_unique<Katalog>();
    for (const char *s : {"ARD", "ZDF", "Arte"})
        k->AddSender(S(s));
    k->AddKassette(S("Spielfilme"), Zeit{0, 5}, Zeit{4, 0});
    k->AddFilm(1, Zeit{1, 30}, S("Casablanca"), S("ARD"), QString());
    k->AddFilm(1, Zeit{1, 45}, S("Metropolis"), S("Arte"), S("mit Werbung"));
    k->AddKassette(S("Urlaub 1998"), Zeit{20, 15}, Zeit{3, 0});
    k->Kassetten[2].ReadOnly = true;
    k->AddKassette(S("Größte Serien"), Zeit{1, 0}, Zeit{2, 0});
    for (const char *f : {"Folge 1", "Folge 2", "Folge 3"})
        k->AddFilm(3, Zeit{0, 30}, S(f), S("ZDF"), S("Über €"));
    return k;
}

QByteArray Bytes(const Katalog &k) { return KassettenBytes(k) + "|" + SenderBytes(k); }

QByteArray Schutz(const Katalog &k)
{
    QByteArray s;
    for (int i = 1; i <= k.AnzKassetten; ++i)
        s += k.Kassetten[i].ReadOnly ? '1' : '0';
    return s;
}

// A state put into a catalogue that holds something else, even more of
// everything, gives back exactly the files and write protection it was taken
// from; the slots left over behind the counts are never seen again.
TEST(KatalogStand, ZurueckgesetztGleicheDateienUndSchreibschutz)
{
    const auto quelle = Beispiel();
    const KatalogStand stand = StandVon(*quelle);
    ASSERT_EQ(stand.kassetten.size(), 3);
    EXPECT_EQ(stand.kassetten[2].filme.size(), 3);
    EXPECT_EQ(stand.sender, (QStringList{S("ARD"), S("ZDF"), S("Arte")}));

    auto ziel = Beispiel();
    ziel->AddKassette(S("Vierte"), Zeit{}, Zeit{1, 0});
    ziel->AddFilm(4, Zeit{0, 10}, S("x"), S("ARD"), QString());
    ziel->AddSender(S("Viert"));
    ziel->Kassetten[1].ReadOnly = true;
    ziel->Kassetten[2].ReadOnly = false;
    ziel->AddFilm(2, Zeit{0, 10}, S("neu"), S("ARD"), QString());
    ziel->Filme[3][2].Infos = S("geändert");
    ziel->AktKassette = 4;
    ziel->AktFilm = 1;
    ASSERT_NE(Bytes(*ziel), Bytes(*quelle));

    SetzeStand(*ziel, stand);
    EXPECT_EQ(Bytes(*ziel), Bytes(*quelle));
    EXPECT_EQ(Schutz(*ziel), Schutz(*quelle));
    EXPECT_TRUE(GleicherStand(StandVon(*ziel), stand));
    // The selection is the caller's.
    EXPECT_EQ(ziel->AktKassette, 4);
    EXPECT_EQ(ziel->AktFilm, 1);

    // An empty catalogue and back.
    SetzeStand(*ziel, KatalogStand{});
    EXPECT_EQ(Bytes(*ziel), QByteArray("|"));
    SetzeStand(*ziel, stand);
    EXPECT_EQ(Bytes(*ziel), Bytes(*quelle));
    EXPECT_EQ(Schutz(*ziel), Schutz(*quelle));
}

// Each single change of a field, an order or a count is a different state;
// the selection is none.
TEST(KatalogStand, JedesFeldIstEinUnterschied)
{
    struct Fall
    {
        const char *name;
        std::function<void(Katalog &)> aendere;
        bool anders;
    };
    const std::vector<Fall> faelle = {
        {"nichts", [](Katalog &) {}, false},
        {"Auswahl", [](Katalog &k) { k.AktKassette = 2, k.AktFilm = 1; }, false},
        {"Name der Kassette", [](Katalog &k) { k.Kassetten[2].Name += u' '; }, true},
        {"Startzeit", [](Katalog &k) { k.Kassetten[1].Startzeit.Minuten = 6; }, true},
        {"Länge der Kassette", [](Katalog &k) { k.Kassetten[3].Laenge.Stunden = 3; }, true},
        {"Schreibschutz", [](Katalog &k) { k.Kassetten[2].ReadOnly = false; }, true},
        {"Länge des Films", [](Katalog &k) { k.Filme[3][3].Laenge.Minuten = 31; }, true},
        {"Name des Films", [](Katalog &k) { k.Filme[1][1].Name = S("casablanca"); }, true},
        {"Sender des Films", [](Katalog &k) { k.Filme[1][2].Sender = S("ARD"); }, true},
        {"Infos", [](Katalog &k) { k.Filme[3][1].Infos.clear(); }, true},
        {"Film gelöscht", [](Katalog &k) { k.RemoveLastFilm(3); }, true},
        {"Kassettenfolge", [](Katalog &k) { k.SwapKassetten(1, 3); }, true},
        {"Kassette gelöscht", [](Katalog &k) { k.RemoveKassette(2); }, true},
        {"Senderfolge", [](Katalog &k) { k.SwapSender(1, 2); }, true},
        {"Sender gelöscht", [](Katalog &k) { k.RemoveSender(3); }, true},
        {"Sender umbenannt", [](Katalog &k) { k.SenderListe[2] = S("ZDF "); }, true},
        {"freier Slot", [](Katalog &k) { k.Filme[2][1].Name = S("versteckt"); }, false},
    };
    const KatalogStand vorher = StandVon(*Beispiel());
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto k = Beispiel();
        fall.aendere(*k);
        const KatalogStand nachher = StandVon(*k);
        EXPECT_EQ(GleicherStand(vorher, nachher), !fall.anders);
        EXPECT_EQ(GleicherStand(nachher, vorher), !fall.anders);
    }
}

// After a step the states before and after share every film list that the
// step did not touch, also where a deletion or an insertion moved the
// cassettes by one place, and they stay what they were.
TEST(KatalogStand, TeileMitNimmtNurGleiches)
{
    struct Fall
    {
        const char *name;
        std::function<void(Katalog &)> schritt;
        std::vector<bool> geteilt; // per cassette after the step; an empty list counts as shared
        bool senderGeteilt;
    };
    const std::vector<Fall> faelle = {
        {"Film geändert",
         [](Katalog &k) { k.Filme[1][2].Infos = S("ohne"); },
         {false, true, true},
         true},
        {"erste Kassette gelöscht", [](Katalog &k) { k.RemoveKassette(1); }, {true, true}, true},
        {"Kassette angehängt",
         [](Katalog &k) {
             k.AddKassette(S("Neu"), Zeit{}, Zeit{1, 0});
             k.AddFilm(4, Zeit{0, 30}, S("Folge 1"), S("ZDF"), S("Über €"));
         },
         {true, true, true, false},
         true},
        {"Sender angehängt", [](Katalog &k) { k.AddSender(S("3sat")); }, {true, true, true}, false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto k = Beispiel();
        const KatalogStand vorher = StandVon(*k);
        fall.schritt(*k);
        KatalogStand nachher = StandVon(*k);
        const KatalogStand kopie = StandVon(*k);
        TeileMit(nachher, vorher);
        EXPECT_TRUE(GleicherStand(nachher, kopie));
        std::vector<bool> geteilt;
        for (const auto &ks : nachher.kassetten) {
            bool mit = false;
            for (const auto &alt : vorher.kassetten)
                mit = mit || (ks.filme.isSharedWith(alt.filme) && !ks.filme.isEmpty());
            geteilt.push_back(mit || ks.filme.isEmpty());
        }
        EXPECT_EQ(geteilt, fall.geteilt);
        EXPECT_EQ(nachher.sender.isSharedWith(vorher.sender), fall.senderGeteilt);
    }
}

} // namespace
