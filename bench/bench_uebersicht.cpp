// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// "Übersicht" on a full catalogue (100 cassettes of 25 films, 100
// stations): the window made, shown and painted once (offscreen), as the
// user waits for it after choosing the menu item; and the figures alone.

#include "core/uebersicht.h"
#include "dialogs/uebersicht.h"
#include "tests/robust/beispielkataloge.h"

#include <QApplication>
#include <QListView>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const Katalog &vollerKatalog()
{
    static const std::unique_ptr<Katalog> katalog
        = BeispielKatalog(QString(), QStringLiteral("Bench"), MaxKassetten, MaxFilme, MaxSender);
    return *katalog;
}

// From nothing to the first frame: the figures, the rows with their tooltip
// texts, the layout, and every visible row painted.
void Oeffnen(benchmark::State &state)
{
    for (auto _ : state) {
        UebersichtForm dialog(vollerKatalog(), 0);
        dialog.show();
        dialog.repaint();
        benchmark::DoNotOptimize(dialog.Baender().rowCount());
    }
    state.counters["Kassetten"] = vollerKatalog().AnzKassetten;
}

// The figures of the whole catalogue alone.
void Zahlen(benchmark::State &state)
{
    for (auto _ : state) {
        const Uebersicht u = BerechneUebersicht(vollerKatalog());
        benchmark::DoNotOptimize(u.aufgenommen);
    }
}

// One cassette's bar: the geometry of 25 films, as each row is painted.
void Band(benchmark::State &state)
{
    const std::vector<int> filme(25, 9);
    for (auto _ : state) {
        const BandGeometrie g = BerechneBand(filme, 240, 240, 600, 2);
        benchmark::DoNotOptimize(g.freiX);
    }
}

} // namespace

BENCHMARK(Oeffnen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Zahlen)->Unit(benchmark::kMicrosecond);
BENCHMARK(Band)->Unit(benchmark::kNanosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
