// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/zeit.h"

#include <QString>

#include <vector>

class Katalog;

// The room left on a cassette for the next recording.
struct KassettenPlatz
{
    int kassette = 0;    // its 1-based slot
    int freiMinuten = 0; // its length minus the sum of its films' lengths; below 0 when overfull
    Zeit naechsterStart; // the start time a film appended now would get
    int filme = 0;       // the number of its films
    Zeit band;           // where on the tape a film appended now would start

    friend bool operator==(const KassettenPlatz &, const KassettenPlatz &) = default;
};

KassettenPlatz PlatzAuf(const Katalog &katalog, int k);

// Where film f of cassette k starts on the tape: its computed start minus the
// cassette's start, which is the sum of the lengths before it. A start time
// past midnight ("25:20") is no place on the tape; this is. f may be one past
// the last film: where the next one would start.
Zeit BandStelle(const Katalog &katalog, int k, int f);

// The cassettes that can take a film of that length: free time at least the
// length, fewer than 25 films and not write-protected (a protected tape cannot
// be recorded on). Best fit first: least free time first, ties in catalogue
// order.
std::vector<KassettenPlatz> KassettenMitPlatz(const Katalog &katalog, Zeit laenge);

// The cassettes whose free time would take a film of that length but which
// KassettenMitPlatz leaves out, as the line below its list counts them.
struct Ausgelassene
{
    int anzahl = 0;
    int voll = 0;       // of them: with 25 films
    int geschuetzt = 0; // of them: write-protected (a cassette may be both)

    friend bool operator==(const Ausgelassene &, const Ausgelassene &) = default;
};

Ausgelassene AusgelasseneKassetten(const Katalog &katalog, Zeit laenge);

// The line that names them; empty when there are none. More than one:
// "2 weitere Kassetten hätten genug Zeit, sind aber voll (25 Filme) oder
// schreibgeschützt." A single one is told why it is left out, since that is
// known for certain: "1 weitere Kassette hätte genug Zeit, ist aber
// schreibgeschützt."
QString AusgelassenText(const Ausgelassene &ausgelassene);
