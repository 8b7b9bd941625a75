// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/suche.h"

#include "core/katalog.h"

#include <QList>

#include <algorithm>
#include <bit>

namespace {

// Ends each field of a SuchText; KommtVorIn drops every open match at it, so a word never spans
// two fields.
constexpr char16_t Feldende = u'\n';

// The base letter of a special letter; 0 for every other character.
constexpr char16_t Grundbuchstabe(char16_t c)
{
    // Only lower-case forms are listed, since the word (Klein) and the text (SuchText) are both
    // lowered before they meet; "ß" maps to "s", which with ZweiterBuchstabe spells "ss".
    switch (c) {
    case u'ä':
        return u'a';
    case u'ö':
        return u'o';
    case u'ü':
        return u'u';
    case u'ß':
        return u's';
    default:
        return 0;
    }
}

// The second letter of a special letter's two-letter spelling ("ae", "ss").
constexpr char16_t ZweiterBuchstabe(char16_t c) { return c == u'ß' ? u's' : u'e'; }

QString Klein(QStringView text) { return text.toString().toLower(); }

void Setze(std::vector<std::uint64_t> &bits, qsizetype k)
{
    // Bit k lives in element k / 64 at position k % 64; callers keep k within the vector, at most
    // the word's length.
    bits[size_t(k) / 64] |= std::uint64_t(1) << (size_t(k) % 64);
}

bool Gesetzt(const std::vector<std::uint64_t> &bits, qsizetype k)
{
    return (bits[size_t(k) / 64] >> (size_t(k) % 64)) & 1;
}

void Leere(std::vector<std::uint64_t> &bits) { std::fill(bits.begin(), bits.end(), 0); }

// Calls f(k) for every set bit k.
template<class F> void JedesBit(const std::vector<std::uint64_t> &bits, F f)
{
    for (size_t i = 0; i < bits.size(); ++i) {
        std::uint64_t b = bits[i];
        while (b) {
            // countr_zero finds the lowest set bit and b &= b - 1 clears it, so bits come in
            // ascending order at one step each.
            f(qsizetype(i * 64 + size_t(std::countr_zero(b))));
            b &= b - 1;
        }
    }
}

} // namespace

SuchWort::SuchWort(QStringView w) : wort(Klein(w))
{
    // The word has m letters and needs one more bit, because bit m means the whole word matched;
    // for m = 64 that takes two elements.
    const size_t woerter = size_t(wort.size()) / 64 + 1; // bits 0 .. size
    voll.assign(woerter, 0);
    halb.assign(woerter, 0);
    neuVoll.assign(woerter, 0);
    neuHalb.assign(woerter, 0);
}

bool SuchWort::KommtVorIn(QStringView text) const
{
    const qsizetype m = wort.size();
    if (m == 0)
        return true;
    // erster and ersterGrund let the scan skip letters cheaply while no match is open: a text
    // letter can begin the word if it is the first letter, its special form, or the base of a
    // special first letter.
    const char16_t *w = reinterpret_cast<const char16_t *>(wort.utf16());
    const char16_t erster = w[0];
    const char16_t ersterGrund = Grundbuchstabe(erster);
    Leere(voll);
    Leere(halb);
    bool unterwegs = false; // some match has begun and not yet failed

    const char16_t *t = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype j = 0; j < n; ++j) {
        const char16_t c = t[j];
        if (!unterwegs) {
            // Nothing begun: skip ahead to a letter that can begin the word.
            if (c != erster && Grundbuchstabe(c) != erster && ersterGrund != c)
                continue;
        }
        // A line break is only reached here while a match is open; it drops that match, so the
        // next field starts fresh.
        if (c == Feldende) {
            Leere(voll);
            Leere(halb);
            unterwegs = false;
            continue;
        }
        Leere(neuVoll);
        Leere(neuHalb);
        Setze(voll, 0); // a match may begin at every letter
        const char16_t grund = Grundbuchstabe(c);
        // Example, word "mueller" against text "müller": after "m" bit 1 is set; "ü" has the base
        // "u" at k = 1 and w[2] is "e", so bits 2 and 3 are set and "ller" goes on from 3.
        JedesBit(voll, [&](qsizetype k) {
            const char16_t a = w[k];
            if (a == c) {
                Setze(neuVoll, k + 1);
            } else if (grund != 0 && grund == a) {
                // "a" or "ae" of the word against "ä" of the text.
                Setze(neuVoll, k + 1);
                if (k + 1 < m && w[k + 1] == ZweiterBuchstabe(c))
                    Setze(neuVoll, k + 2);
            } else if (Grundbuchstabe(a) == c) {
                // "ä" of the word against "a" of the text, perhaps "ae".
                Setze(neuVoll, k + 1);
                Setze(neuHalb, k + 1);
            }
        });
        // A halb bit k is at least 1, so w[k - 1] exists; re-setting bit k lets the optional
        // second letter be consumed: for word "müller" and text "mueller", "u" leaves bit 2 in
        // voll and halb, and "e" keeps bit 2 for "l".
        JedesBit(halb, [&](qsizetype k) {
            if (c == ZweiterBuchstabe(w[k - 1]))
                Setze(neuVoll, k);
        });
        // Bit m never reaches voll because the function returns here, so every w[k] read above
        // lies within the word.
        if (Gesetzt(neuVoll, m))
            return true;
        voll.swap(neuVoll);
        halb.swap(neuHalb);
        // Bit 0 is set only in voll at the top of the loop, never in neuVoll, so this is true only
        // while a real partial match survives.
        unterwegs = std::any_of(voll.begin(), voll.end(), [](std::uint64_t b) { return b != 0; })
            || std::any_of(halb.begin(), halb.end(), [](std::uint64_t b) { return b != 0; });
    }
    return false;
}

Suchanfrage::Suchanfrage(QStringView eingabe)
{
    // Splits only on U+0020; tabs and other spaces stay inside a word.
    for (QStringView wort : eingabe.split(u' ', Qt::SkipEmptyParts))
        woerter.emplace_back(wort);
}

bool Suchanfrage::Passt(QStringView text) const
{
    return std::all_of(woerter.begin(), woerter.end(),
                       [text](const SuchWort &w) { return w.KommtVorIn(text); });
}

QString SuchText(std::initializer_list<QStringView> felder)
{
    QString text;
    for (QStringView feld : felder) {
        text += feld;
        text += Feldende;
    }
    // Lowering the joined text once covers every field, and it leaves the line breaks as they are.
    return text.toLower();
}

QString SuchText(const Katalog &katalog, int k, int f)
{
    const Film &film = katalog.Filme[k][f];
    return SuchText({katalog.Kassetten[k].Name, film.Name, film.Sender, film.Infos});
}

std::vector<FilmStelle> FindeFilme(const Katalog &katalog, QStringView eingabe)
{
    const Suchanfrage anfrage(eingabe);
    std::vector<FilmStelle> treffer;
    // Cassettes and films are 1-based, so the loops run up to their counts inclusive; the query is
    // built once, and its words' state is reused for every film.
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        for (int f = 1; f <= katalog.Kassetten[k].AnzahlFilme; ++f) {
            if (anfrage.Passt(SuchText(katalog, k, f)))
                treffer.push_back({k, f});
        }
    }
    return treffer;
}
