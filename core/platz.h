// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/zeit.h"

#include <vector>

class Katalog;

// The room left on a cassette for the next recording.
struct KassettenPlatz
{
    int kassette = 0;    // its 1-based slot
    int freiMinuten = 0; // its length minus the sum of its films' lengths; below 0 when overfull
    Zeit naechsterStart; // the start time a film appended now would get
    int filme = 0;       // the number of its films

    friend bool operator==(const KassettenPlatz &, const KassettenPlatz &) = default;
};

KassettenPlatz PlatzAuf(const Katalog &katalog, int k);

// The cassettes that can take a film of that length: free time at least the
// length, fewer than 25 films and not write-protected (a protected tape cannot
// be recorded on). Best fit first: least free time first, ties in catalogue
// order.
std::vector<KassettenPlatz> KassettenMitPlatz(const Katalog &katalog, Zeit laenge);
