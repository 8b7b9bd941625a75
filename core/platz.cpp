// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platz.h"

#include "core/katalog.h"

#include <algorithm>

KassettenPlatz PlatzAuf(const Katalog &katalog, int k)
{
    const Kassette &kassette = katalog.Kassetten[k];
    int belegt = 0;
    for (int f = 1; f <= kassette.AnzahlFilme; ++f)
        belegt += InMinuten(katalog.Filme[k][f].Laenge);
    return KassettenPlatz{k, InMinuten(kassette.Laenge) - belegt,
                          katalog.CalcStartzeit(k, kassette.AnzahlFilme + 1), kassette.AnzahlFilme};
}

std::vector<KassettenPlatz> KassettenMitPlatz(const Katalog &katalog, Zeit laenge)
{
    const int noetig = InMinuten(laenge);
    std::vector<KassettenPlatz> liste;
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        const Kassette &kassette = katalog.Kassetten[k];
        if (kassette.ReadOnly || kassette.AnzahlFilme >= MaxFilme)
            continue;
        const KassettenPlatz platz = PlatzAuf(katalog, k);
        if (platz.freiMinuten >= noetig)
            liste.push_back(platz);
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const KassettenPlatz &a, const KassettenPlatz &b) {
                         return a.freiMinuten < b.freiMinuten;
                     });
    return liste;
}
