// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/katalog.h"

#include <QString>

#include <memory>

// Catalogues for the tests of saving and loading under crashes and failures,
// of the spreadsheet list and for the benchmarks. Names carry umlauts, "€",
// „quotes“, ";" and '"', so that every save goes through the code page and
// every spreadsheet field needs quoting somewhere.

// kassetten cassettes of filme films each, plus sender stations, all in slots
// that a load gives back unchanged. praefix tells two such catalogues apart.
inline std::unique_ptr<Katalog> BeispielKatalog(const QString &appPfad, const QString &praefix,
                                                int kassetten, int filme, int sender)
{
    auto katalog = std::make_unique<Katalog>();
    katalog->AppPfad = appPfad;
    for (int s = 1; s <= sender; ++s)
        katalog->AddSender(praefix
                           + QStringLiteral(" Sender Nr. %1 – Öffentlich-rechtlich").arg(s));
    for (int k = 1; k <= kassetten; ++k) {
        katalog->AddKassette(praefix + QStringLiteral(" Kassette %1: Größte Spielfilme").arg(k),
                             Zeit{qint16(k % 25), qint16(k % 60)}, Zeit{4, 0});
        for (int f = 1; f <= filme; ++f)
            katalog->AddFilm(k, Zeit{qint16(f % 3), qint16((7 * f) % 60)},
                             praefix
                                 + QStringLiteral(" Film %1/%2 „Über den Dächern“").arg(k).arg(f),
                             katalog->SenderListe[(f % sender) + 1],
                             f % 4 == 0 ? QString() : QStringLiteral("mit Werbung; 5 € Gebühr, \"Zweikanalton\""));
    }
    return katalog;
}
