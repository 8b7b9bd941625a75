// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the reader of the spreadsheet list. Whatever the
// bytes, reading must not crash, leak or misbehave; a list that reads gives a
// catalogue within the limits and the rules of the dialogs, and that
// catalogue's own export reads back to the same cassettes.

#include "core/cp1252.h"
#include "core/csv.h"
#include "core/katalogstand.h"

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

bool zeitGueltig(Zeit z)
{
    return z.Stunden >= 0 && z.Stunden <= 24 && z.Minuten >= 0 && z.Minuten <= 59;
}

bool getrimmt(const QString &s) { return !s.startsWith(u' ') && !s.endsWith(u' '); }

// What is there already: one cassette and two stations, so that the limits
// and the names already taken come into play.
const KatalogStand &vorhanden()
{
    static const KatalogStand stand = [] {
        auto k = std::make_unique<Katalog>();
        k->AddSender(QStringLiteral("ARD"));
        k->AddSender(QStringLiteral("ZDF"));
        k->AddKassette(QStringLiteral("Urlaub"), Zeit{0, 0}, Zeit{4, 0});
        k->AddFilm(1, Zeit{1, 30}, QStringLiteral("Film"), QStringLiteral("ARD"), QString());
        return StandVon(*k);
    }();
    return stand;
}

// The catalogue the export is written from, one for every input: SetzeStand
// puts back all it holds, and a Katalog is so large that building one per
// input cost more than the reading it serves.
Katalog &wiederverwendet()
{
    static const auto katalog = std::make_unique<Katalog>();
    return *katalog;
}

void lies(const CsvListe &liste, const KatalogStand &bisher)
{
    const CsvImport e = LiesCsv(liste, bisher);
    pruefe(e.probleme.size() <= CsvGezeigteProbleme, "höchstens so viele Probleme gezeigt");
    pruefe(e.probleme.size() <= e.problemeGesamt, "gezeigte Probleme gezählt");
    pruefe(e.problemZeilen <= e.problemeGesamt, "Problemzeilen höchstens so viele wie Probleme");
    if (!e.gelungen()) {
        pruefe(e.stand.kassetten.isEmpty() && e.stand.sender.isEmpty(), "nichts bei Problemen");
        pruefe(!CsvFehlerText(e, QStringLiteral("x.csv")).isEmpty(), "eine Meldung");
        return;
    }
    const auto &k = e.stand.kassetten;
    pruefe(k.size() <= MaxKassetten, "höchstens 100 Kassetten");
    pruefe(e.stand.sender.size() <= MaxSender, "höchstens 100 Sender");
    pruefe(k.size() == bisher.kassetten.size() + e.kassetten, "Kassetten gezählt");
    pruefe(e.stand.sender.size() == bisher.sender.size() + e.neueSender, "Sender gezählt");
    pruefe(e.stand.sender.first(bisher.sender.size()) == bisher.sender, "alte Sender bleiben");
    int filme = 0;
    for (qsizetype i = bisher.kassetten.size(); i < k.size(); ++i) {
        const auto &ks = k[i];
        pruefe(!ks.kassette.Name.isEmpty() && getrimmt(ks.kassette.Name)
                   && Cp1252::storable(ks.kassette.Name),
               "Kassettenname wie im Dialog");
        pruefe(zeitGueltig(ks.kassette.Startzeit) && zeitGueltig(ks.kassette.Laenge),
               "Zeiten der Kassette gültig");
        pruefe(ks.filme.size() <= MaxFilme && ks.kassette.AnzahlFilme == ks.filme.size(),
               "höchstens 25 Filme");
        for (const Film &f : ks.filme) {
            pruefe(!f.Name.isEmpty() && getrimmt(f.Name) && Cp1252::storable(f.Name),
                   "Filmname wie im Dialog");
            pruefe(getrimmt(f.Infos) && Cp1252::storable(f.Infos), "Infos wie im Dialog");
            pruefe(e.stand.sender.count(f.Sender) == 1,
                   "der Sender steht genau einmal in der Liste");
            pruefe(zeitGueltig(f.Laenge), "Länge des Films gültig");
        }
        filme += int(ks.filme.size());
    }
    pruefe(filme == e.filme, "Filme gezählt");

    // The imported cassettes, exported and read into an empty catalogue,
    // come back the same.
    KatalogStand neu;
    neu.kassetten = k.mid(bisher.kassetten.size());
    neu.sender = e.stand.sender;
    Katalog &nur = wiederverwendet();
    SetzeStand(nur, neu);
    const CsvImport wieder = LiesCsv(CsvBytes(nur), KatalogStand{});
    pruefe(wieder.gelungen(), "der eigene Export liest sich wieder");
    pruefe(wieder.stand.kassetten.size() == neu.kassetten.size(), "gleich viele Kassetten");
    KatalogStand ohneSender = wieder.stand;
    ohneSender.sender = neu.sender;
    pruefe(GleicherStand(ohneSender, neu), "der eigene Export gibt dieselben Kassetten");
}

// Replacing reads the same rows: it succeeds whenever appending to an empty
// catalogue does (unless a write-protected cassette is missing or changed,
// which the catalogue used here has none of), with the same cassettes, and
// keeps every station in front.
void ersetze(const CsvListe &liste, const KatalogStand &bisher)
{
    const CsvImport e = LiesCsv(liste, bisher, CsvArt::Ersetzen);
    KatalogStand nurSender;
    nurSender.sender = bisher.sender;
    const CsvImport leer = LiesCsv(liste, nurSender);
    pruefe(e.gelungen() == leer.gelungen(), "Ersetzen wie Anhängen an einen leeren Katalog");
    if (!e.gelungen()) {
        pruefe(e.stand.kassetten.isEmpty() && e.stand.sender.isEmpty(), "nichts bei Problemen");
        return;
    }
    pruefe(e.stand.sender == leer.stand.sender, "dieselben Sender");
    pruefe(e.stand.sender.first(bisher.sender.size()) == bisher.sender, "alte Sender bleiben");
    pruefe(GleicherStand(e.stand, leer.stand), "dieselben Kassetten");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // Split once and read four ways, as the import reads both of its ways.
    const CsvListe liste = ZerlegeCsv(bytes);
    lies(liste, KatalogStand{});
    lies(liste, vorhanden());
    ersetze(liste, vorhanden());
    return 0;
}
