// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

class Katalog;

// Finding films by what the user types. Case is ignored, and each of ä, ö, ü
// and ß matches itself, its base letter and its two-letter spelling, in the
// typed word and in the film's texts alike: "muller", "mueller" and "Müller"
// all find "Müller", "Müller" also finds "Mueller" and "Muller", and
// "strasse", "strase" and "straße" find "Straße".
//
// Why no folded copy of both sides: mapping "ue" to "u" in the text would
// also eat the "e" of "Abenteuer" ("abentur"), so "er" would no longer find
// it. Instead each word is matched against the lower-case text by a small
// automaton that lets a special letter stand for one or two letters on the
// other side. A special letter is matched whole: "e" alone does not match
// the second half of "ü". Other accents (é, ñ) match only themselves.

// A word as it is matched: lower case, with room for its matching state.
// Not to be shared between threads.
class SuchWort
{
public:
    explicit SuchWort(QStringView wort);

    // True when the word occurs in text, a text made by SuchText: lower case,
    // its fields ended by line breaks. A word never reaches across a line
    // break; an empty word occurs everywhere.
    bool KommtVorIn(QStringView text) const;

private:
    QString wort;
    // Bit k: the first k letters of the word end at the text's current
    // letter; halb: and the last of them is a special letter matched by its
    // base letter, so its second letter may still follow.
    mutable std::vector<std::uint64_t> voll, halb, neuVoll, neuHalb;
};

// What the user typed in the search box: words separated by blanks (U+0020),
// in any order.
class Suchanfrage
{
public:
    explicit Suchanfrage(QStringView eingabe);

    bool IstLeer() const { return woerter.empty(); }

    // True when every word occurs in one field of text (made by SuchText).
    // An empty query matches every text.
    bool Passt(QStringView text) const;

private:
    std::vector<SuchWort> woerter;
};

// The lower-case text a search looks at: each field followed by a line break.
QString SuchText(std::initializer_list<QStringView> felder);

// The text of film f of cassette k: the cassette's name, the film's name, its
// station and its infos.
QString SuchText(const Katalog &katalog, int k, int f);

struct FilmStelle
{
    int kassette = 0;
    int film = 0;
    friend bool operator==(const FilmStelle &, const FilmStelle &) = default;
};

// Every film the typed text finds, in catalogue order (cassette, then film).
std::vector<FilmStelle> FindeFilme(const Katalog &katalog, QStringView eingabe);
