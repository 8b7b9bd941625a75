// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding films: case, umlauts and ß against their base letters and
// two-letter spellings, several words in any order, the four fields, and the
// order of the hits.

#include "core/katalog.h"
#include "core/suche.h"
#include "tests/core/drucken.h"
#include "tests/support/dateihilfe.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

static void PrintTo(const FilmStelle &s, std::ostream *os) { *os << s.kassette << '/' << s.film; }

namespace {


// One field of text and a typed query.
TEST(Suche, WortImText)
{
    struct Fall
    {
        const char *anfrage;
        const char *text;
        bool gefunden;
    };
    const Fall faelle[] = {
        // Case.
        {"tatort", "Tatort", true},
        {"TATORT", "tatort", true},
        {"ÜBER", "über den Dächern", true},
        {"über", "ÜBER DEN DÄCHERN", true},
        // An umlaut in the text: itself, its base letter, its two-letter spelling.
        {"Müller", "Müller", true},
        {"muller", "Müller", true},
        {"mueller", "Müller", true},
        {"MUELLER", "Müller", true},
        {"dachern", "Über den Dächern", true},
        {"daechern", "Über den Dächern", true},
        {"oel", "Öl", true},
        {"ol", "Öl", true},
        {"uber", "Über", true},
        {"ueber", "Über", true},
        // And the other way round: an umlaut typed finds both spellings.
        {"Müller", "Mueller", true},
        {"Müller", "Muller", true},
        {"Dächern", "Daechern", true},
        // ß: itself, "s", "ss", and capital ẞ.
        {"strasse", "Straße", true},
        {"strase", "Straße", true},
        {"STRASSE", "Lindenstraße", true},
        {"straße", "Strasse", true},
        {"straße", "STRAẞE", true},
        {"Mass", "Maß", true},
        // Both spellings in one word.
        {"muellerstraße", "Müllerstrasse", true},
        {"mullerstrasse", "Müllerstraße", true},
        // Part of a word, at the start, inside and at the end.
        {"tort", "Tatort", true},
        {"ller", "Müller", true},
        {"ueller", "Müller", true},
        // Removing the "e" of an "ue" in the text would break these.
        {"er", "Abenteuer", true},
        {"en", "Die neuen Abenteuer", true},
        {"euer", "Feuer", true},
        {"queen", "Queen", true},
        // No hit.
        {"mieller", "Müller", false},
        {"muler", "Müller", false},
        {"strasse", "Strabe", false},
        {"müller", "Möller", false},
        {"ä", "e", false},
        {"ss", "s", false},
        // A special letter is matched whole, not its second half alone.
        {"eller", "Müller", false},
        {"tatorte", "Tatort", false},
        // Accents other than the umlauts match only themselves.
        {"cafe", "Café", false},
        {"café", "Café", true},
        // The empty query finds everything, also an empty text.
        {"", "", true},
        {"", "Tatort", true},
        {"a", "", false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.anfrage) + " in " + fall.text);
        EXPECT_EQ(Suchanfrage(S(fall.anfrage)).Passt(SuchText({S(fall.text)})), fall.gefunden);
    }
}

// Words are separated by blanks only, stand in any order, and each must occur
// within one field; several may occur in the same field.
TEST(Suche, WoerterUndFelder)
{
    const QString text
        = SuchText({S("Krimis 1998"), S("Tatort: Der Fall Müller"), S("ARD"), S("ohne Werbung")});
    struct Fall
    {
        const char *anfrage;
        bool gefunden;
    };
    const Fall faelle[] = {
        {"krimis", true},     // the cassette's name
        {"tatort", true},     // the film's name
        {"ard", true},        // the station
        {"werbung", true},    // the infos
        {"ard krimis", true}, // two fields, any order
        {"mueller tatort", true},
        {"  tatort   ard  ", true}, // blanks before, between and after
        {"fall tatort der", true},  // three words in one field
        {"tatort zdf", false},      // every word must occur
        {"1998tatort", false},      // no word across two fields
        {"ardohne", false},
        {"1998\ntatort", false}, // not even with the line break that ends a field
        {"ard\tkrimis", false},  // a tab is no separator
        {"   ", true},           // blanks only: the empty query
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.anfrage);
        EXPECT_EQ(Suchanfrage(S(fall.anfrage)).Passt(text), fall.gefunden);
    }
    EXPECT_TRUE(Suchanfrage(S("  ")).IstLeer());
    EXPECT_FALSE(Suchanfrage(S(" a ")).IstLeer());
}

// A long word and a text full of special letters: every bit of the matching
// state beyond the first 64 letters counts, and nothing takes exponential time.
TEST(Suche, LangeWoerter)
{
    const QString ss = QString(70, u's');
    EXPECT_TRUE(Suchanfrage(ss).Passt(SuchText({QString(35, u'ß')})));
    EXPECT_TRUE(Suchanfrage(ss).Passt(SuchText({QString(100, u'ß')})));
    EXPECT_FALSE(Suchanfrage(ss + u'x').Passt(SuchText({QString(200, u'ß')})));
    const QString lang = QString(100, u'a') + u'b';
    EXPECT_TRUE(Suchanfrage(lang).Passt(SuchText({QString(300, u'ä') + u'b'})));
    EXPECT_FALSE(Suchanfrage(lang).Passt(SuchText({QString(300, u'ä') + u'c'})));
    EXPECT_TRUE(Suchanfrage(QString(40, u'ü') + QString(40, u'u'))
                    .Passt(SuchText({QString(40, u'u') + QString(40, u'ü')})));
}

// The films of a catalogue: its four texts, catalogue order, the cassette's
// films in use only.
TEST(Suche, FindeFilmeInKatalogreihenfolge)
{
    auto katalog = std::make_unique<Katalog>();
    Katalog &k = *katalog;
    k.AddSender(S("ARD"));
    k.AddSender(S("Arte"));
    k.AddKassette(S("Krimis"), {20, 15}, {4, 0});
    k.AddFilm(1, {1, 30}, S("Tatort"), S("ARD"), S("Müller ermittelt"));
    k.AddFilm(1, {1, 30}, S("Polizeiruf"), S("ARD"), QString());
    k.AddKassette(S("Straßenfeger"), {0, 0}, {3, 0});
    k.AddFilm(2, {1, 0}, S("Das Boot"), S("Arte"), QString());
    k.AddFilm(2, {1, 0}, S("Der Mueller"), S("Arte"), S("Tatort"));
    k.AddKassette(S("Leer"), {0, 0}, {3, 0});
    // A film slot beyond the count is no film.
    k.Filme[3][1] = Film{{1, 0}, S("Tatort"), S("ARD"), QString()};

    struct Fall
    {
        const char *anfrage;
        std::vector<FilmStelle> treffer;
    };
    const std::vector<Fall> faelle = {
        {"tatort", {{1, 1}, {2, 2}}},
        {"müller", {{1, 1}, {2, 2}}},
        {"strasse", {{2, 1}, {2, 2}}}, // the cassette's name
        {"arte", {{2, 1}, {2, 2}}},    // the station
        {"ard", {{1, 1}, {1, 2}}},
        {"ard tatort", {{1, 1}}},
        {"boot strassenfeger", {{2, 1}}},
        {"", {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        {"kein film", {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.anfrage);
        EXPECT_EQ(FindeFilme(k, S(fall.anfrage)), fall.treffer);
    }
}

} // namespace
