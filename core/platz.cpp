// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platz.h"

#include "core/katalog.h"

#include <algorithm>

// Free minutes are the cassette's length minus its films' lengths, all in whole minutes: a
// 240-minute cassette with films of 90 and 100 minutes has 50 left. Start time and tape position
// are computed for film AnzahlFilme+1, one past the last.
KassettenPlatz PlatzAuf(const Katalog &katalog, int k)
{
    const Kassette &kassette = katalog.Kassetten[k];
    int belegt = 0;
    for (int f = 1; f <= kassette.AnzahlFilme; ++f)
        belegt += InMinuten(katalog.Filme[k][f].Laenge);
    return KassettenPlatz{k, InMinuten(kassette.Laenge) - belegt,
                          katalog.CalcStartzeit(k, kassette.AnzahlFilme + 1), kassette.AnzahlFilme,
                          BandStelle(katalog, k, kassette.AnzahlFilme + 1)};
}

Zeit BandStelle(const Katalog &katalog, int k, int f)
{
    // The tape position is the difference in minutes, so a start of 25:20 on a cassette that
    // starts at 20:15 gives 1520 - 1215 = 305 minutes.
    return AusMinuten(InMinuten(katalog.CalcStartzeit(k, f))
                      - InMinuten(katalog.Kassetten[k].Startzeit));
}

std::vector<KassettenPlatz> KassettenMitPlatz(const Katalog &katalog, Zeit laenge)
{
    const int noetig = InMinuten(laenge);
    std::vector<KassettenPlatz> liste;
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        const Kassette &kassette = katalog.Kassetten[k];
        // Protected and full cassettes are dropped before their free time is computed.
        if (kassette.ReadOnly || kassette.AnzahlFilme >= MaxFilme)
            continue;
        const KassettenPlatz platz = PlatzAuf(katalog, k);
        // Equal is enough: a gap of exactly 50 minutes takes a 50-minute film.
        if (platz.freiMinuten >= noetig)
            liste.push_back(platz);
    }
    // stable_sort keeps cassettes with equal free time in slot order.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const KassettenPlatz &a, const KassettenPlatz &b) {
                         return a.freiMinuten < b.freiMinuten;
                     });
    return liste;
}

Ausgelassene AusgelasseneKassetten(const Katalog &katalog, Zeit laenge)
{
    const int noetig = InMinuten(laenge);
    Ausgelassene a;
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        const Kassette &kassette = katalog.Kassetten[k];
        const bool voll = kassette.AnzahlFilme >= MaxFilme;
        // Counts just the cassettes KassettenMitPlatz skips for protection or fullness whose free
        // time would still suffice; one that is neither is never counted. One that is both adds
        // one to anzahl but one each to voll and geschuetzt.
        if (!(kassette.ReadOnly || voll) || PlatzAuf(katalog, k).freiMinuten < noetig)
            continue;
        ++a.anzahl;
        a.voll += voll ? 1 : 0;
        a.geschuetzt += kassette.ReadOnly ? 1 : 0;
    }
    return a;
}

QString AusgelassenText(const Ausgelassene &a)
{
    if (a.anzahl <= 0)
        return {};
    // With several, the line gives both reasons together, without telling which applies to which.
    if (a.anzahl > 1)
        return QStringLiteral("%1 weitere Kassetten hätten genug Zeit, sind aber voll (25 Filme) "
                              "oder schreibgeschützt.")
            .arg(a.anzahl);
    QString grund;
    // With a single cassette, voll and geschuetzt are each 0 or 1, so the reason is exact.
    if (a.voll > 0 && a.geschuetzt > 0)
        grund = QStringLiteral("voll (25 Filme) und schreibgeschützt");
    else if (a.voll > 0)
        grund = QStringLiteral("voll (25 Filme)");
    else
        grund = QStringLiteral("schreibgeschützt");
    return QStringLiteral("1 weitere Kassette hätte genug Zeit, ist aber %1.").arg(grund);
}
