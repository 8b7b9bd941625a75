// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to both readers of the data files. Whatever the bytes,
// reading must not crash, leak or misbehave; and a file that reads must write
// back to bytes that read again to the same catalogue and the same bytes.

#include "core/datendateien.h"
#include "core/katalog.h"
#include "tests/support/fakeplattform.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void pruefe(bool bedingung, const char *was)
{
    if (!bedingung) {
        std::fprintf(stderr, "Verletzt: %s\n", was);
        std::abort();
    }
}

// The catalogues are made once and reused: a fresh one for every input costs
// more than the reading itself. Reuse is sound because a reader sets its count
// first and every field of each slot it fills, and nothing beyond a count is
// ever written; a stale slot that leaked into a save would show as a broken
// fixed point below.
Katalog &katalog(int nummer)
{
    static std::unique_ptr<Katalog> kataloge[2]
        = {std::make_unique<Katalog>(), std::make_unique<Katalog>()};
    return *kataloge[nummer];
}

bool zeitGueltig(Zeit z)
{
    return z.Stunden >= 0 && z.Stunden <= 24 && z.Minuten >= 0 && z.Minuten <= 59;
}

void sender(const QByteArray &bytes)
{
    Katalog &gelesen = katalog(0);
    if (!LeseSender(bytes, gelesen))
        return;
    pruefe(gelesen.AnzSender >= 0 && gelesen.AnzSender <= MaxSender, "AnzSender im Rahmen");
    for (int i = 1; i <= gelesen.AnzSender; ++i)
        pruefe(!gelesen.SenderListe[i].isEmpty(), "kein leerer Sendername");

    const QByteArray erste = SenderBytes(gelesen);
    Katalog &wieder = katalog(1);
    pruefe(LeseSender(erste, wieder), "gespeicherte Sender.dat liest sich wieder");
    pruefe(wieder.AnzSender == gelesen.AnzSender, "gleich viele Sender");
    pruefe(SenderBytes(wieder) == erste, "zweites Speichern von Sender.dat gleicht dem ersten");
}

void kassetten(const QByteArray &bytes)
{
    Katalog &gelesen = katalog(0);
    FakePlattform plattform;
    if (!LeseKassetten(bytes, gelesen, &plattform)) {
        // A damaged time says so once; any other damage says nothing here.
        pruefe(plattform.meldungen.size() <= 1, "höchstens eine Meldung beim Lesen");
        if (!plattform.meldungen.empty())
            pruefe(plattform.meldungen[0]
                       == FakePlattform::Meldung{QStringLiteral("Fehler"),
                                                 QStringLiteral("Das Zeitformat ist ungültig.")},
                   "die Meldung ist die des Zeitformats");
        return;
    }
    pruefe(plattform.meldungen.empty(), "keine Meldung, wenn das Lesen gelingt");
    pruefe(gelesen.AnzKassetten >= 0 && gelesen.AnzKassetten <= MaxKassetten,
           "AnzKassetten im Rahmen");
    for (int k = 1; k <= gelesen.AnzKassetten; ++k) {
        const Kassette &kassette = gelesen.Kassetten[k];
        pruefe(!kassette.Name.isEmpty(), "kein leerer Kassettenname");
        pruefe(!kassette.ReadOnly, "geladen ist keine Kassette schreibgeschützt");
        pruefe(kassette.AnzahlFilme >= 0 && kassette.AnzahlFilme <= MaxFilme,
               "AnzahlFilme im Rahmen");
        pruefe(zeitGueltig(kassette.Startzeit) && zeitGueltig(kassette.Laenge),
               "Zeiten der Kassette gültig");
        for (int f = 1; f <= kassette.AnzahlFilme; ++f)
            pruefe(zeitGueltig(gelesen.Filme[k][f].Laenge), "Länge des Films gültig");
    }

    const QByteArray erste = KassettenBytes(gelesen);
    Katalog &wieder = katalog(1);
    FakePlattform nochmal;
    pruefe(LeseKassetten(erste, wieder, &nochmal), "gespeicherte Kassetten.dat liest sich wieder");
    pruefe(nochmal.meldungen.empty(), "keine Meldung beim Wiederlesen");
    pruefe(wieder.AnzKassetten == gelesen.AnzKassetten, "gleich viele Kassetten");
    pruefe(KassettenBytes(wieder) == erste,
           "zweites Speichern von Kassetten.dat gleicht dem ersten");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No copy: a read past the end of the input is caught by AddressSanitizer.
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    sender(bytes);
    kassetten(bytes);
    return 0;
}
