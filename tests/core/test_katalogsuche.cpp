// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Searching films and room in every catalogue at once.

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/kataloge.h"
#include "core/katalogsuche.h"
#include "tests/support/dateihilfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {



// A cassette "name" of laenge minutes with films of the given names, 30
// minutes each.
void NeueKassette(Katalog &k, const QString &name, int laenge, const QStringList &filme)
{
    k.AddKassette(name, Zeit{0, 0}, AusMinuten(laenge));
    for (const QString &f : filme)
        k.AddFilm(k.AnzKassetten, Zeit{0, 30}, f, S("ARD"), {});
}

// The first catalogue on disk and in memory (as the open one may differ
// from its files), "Regal 2" and "Filme" on disk, "Kaputt" damaged.
class KatalogSucheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        haupt = tmp.path();
        NeueKassette(*offen, S("Haupt A"), 240, {S("Tatort"), S("Heimat")});
        // On disk the first catalogue has a film that memory no longer has.
        auto alt = std::make_unique<Katalog>();
        NeueKassette(*alt, S("Haupt A"), 240, {S("Tatort"), S("Heimat"), S("Tatort alt")});
        ASSERT_TRUE(Schreibe(haupt + S("/Kassetten.dat"), KassettenBytes(*alt)));

        auto regal = std::make_unique<Katalog>();
        NeueKassette(*regal, S("Regal A"), 180, {S("Tatort: Reifezeugnis")});
        NeueKassette(*regal, S("Regal B"), 240, {S("Heimat 2"), S("Tatort")});
        ASSERT_TRUE(LegeKatalogAn(haupt, S("Regal 2")));
        ASSERT_TRUE(Schreibe(haupt + S("/Kataloge/Regal 2/Kassetten.dat"), KassettenBytes(*regal)));

        auto filme = std::make_unique<Katalog>();
        NeueKassette(*filme, S("Filme A"), 60, {S("Kurz")});
        ASSERT_TRUE(LegeKatalogAn(haupt, S("Filme")));
        ASSERT_TRUE(Schreibe(haupt + S("/Kataloge/Filme/Kassetten.dat"), KassettenBytes(*filme)));

        ASSERT_TRUE(LegeKatalogAn(haupt, S("Kaputt")));
        ASSERT_TRUE(Schreibe(haupt + S("/Kataloge/Kaputt/Kassetten.dat"), "A\r\nxx\r\n"));
    }

    QTemporaryDir tmp;
    QString haupt;
    std::unique_ptr<Katalog> offen = std::make_unique<Katalog>();
};

QStringList Namen(const KatalogReihe &reihe)
{
    QStringList namen;
    for (int i = 0; i < reihe.Anzahl(); ++i)
        namen.push_back(reihe[i].name);
    return namen;
}

TEST_F(KatalogSucheTest, ReiheNimmtDenOffenenAusDemSpeicherUndLaesstBeschaedigteAus)
{
    for (const char *offenName : {"", "Regal 2"}) {
        SCOPED_TRACE(offenName);
        const KatalogReihe reihe = KatalogReihe::Alle(haupt, S(offenName), *offen);
        EXPECT_EQ(Namen(reihe), (QStringList{QString(), S("Filme"), S("Regal 2")}));
        EXPECT_EQ(reihe.Ausgelassen(), QStringList{S("Kaputt")});
        for (int i = 0; i < reihe.Anzahl(); ++i)
            EXPECT_EQ(reihe[i].katalog == offen.get(), reihe[i].name == S(offenName)) << i;
    }
    // Only the open one: nothing is read.
    const KatalogReihe allein(S("Regal 2"), *offen);
    ASSERT_EQ(allein.Anzahl(), 1);
    EXPECT_EQ(allein[0].katalog, offen.get());
}

TEST_F(KatalogSucheTest, FilmeAusAllenKatalogenInIhrerReihenfolge)
{
    const KatalogReihe reihe = KatalogReihe::Alle(haupt, QString(), *offen);
    struct Fall
    {
        const char *eingabe;
        std::vector<KatalogFilm> erwartet;
    };
    const Fall faelle[] = {
        // Memory, not the file, for the open one: no "Tatort alt".
        {"tatort", {{0, {1, 1}}, {2, {1, 1}}, {2, {2, 2}}}},
        {"heimat", {{0, {1, 2}}, {2, {2, 1}}}},
        {"kurz", {{1, {1, 1}}}},
        {"regal b", {{2, {2, 1}}, {2, {2, 2}}}},
        {"gibtsnicht", {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        EXPECT_EQ(FindeFilmeInKatalogen(reihe, S(fall.eingabe)), fall.erwartet);
    }
}

TEST_F(KatalogSucheTest, PlatzBesteZuerstUeberAlleKataloge)
{
    const KatalogReihe reihe = KatalogReihe::Alle(haupt, QString(), *offen);
    // Free: Haupt A 180, Filme A 30, Regal A 150, Regal B 180.
    struct Fall
    {
        int minuten;
        std::vector<std::pair<int, int>> erwartet; // catalogue, cassette
    };
    const Fall faelle[] = {
        {30, {{1, 1}, {2, 1}, {0, 1}, {2, 2}}},
        {150, {{2, 1}, {0, 1}, {2, 2}}},
        {170, {{0, 1}, {2, 2}}},
        {181, {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.minuten);
        std::vector<std::pair<int, int>> liste;
        for (const KatalogPlatz &p : KassettenMitPlatzInKatalogen(reihe, AusMinuten(fall.minuten)))
            liste.emplace_back(p.katalog, p.platz.kassette);
        EXPECT_EQ(liste, fall.erwartet);
    }
}

TEST_F(KatalogSucheTest, AusgelasseneZaehlenInAllenKatalogen)
{
    // Write-protected in the open one, full (25 films) in "Regal 2".
    offen->Kassetten[1].ReadOnly = true;
    auto regal = std::make_unique<Katalog>();
    regal->AddKassette(S("Regal A"), Zeit{0, 0}, Zeit{3, 0});
    for (int f = 1; f <= MaxFilme; ++f)
        regal->AddFilm(1, Zeit{0, 1}, S("Kurz"), S("ARD"), {});
    ASSERT_TRUE(Schreibe(haupt + S("/Kataloge/Regal 2/Kassetten.dat"), KassettenBytes(*regal)));
    const KatalogReihe reihe = KatalogReihe::Alle(haupt, QString(), *offen);
    EXPECT_EQ(AusgelasseneInKatalogen(reihe, AusMinuten(60)), (Ausgelassene{2, 1, 1}));
    EXPECT_TRUE(KassettenMitPlatzInKatalogen(reihe, AusMinuten(60)).empty());
}

} // namespace
