// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// Labels for all 100 cassettes of the full catalogue (25 films each, the
// catalogue of bench_pdf) on each sheet, painted into memory as "Speichern …"
// writes them; what fits on the labels alone, without painting; and the
// preview of the first page, as the dialog draws it on every change.

#include "ausgabe/etiketten.h"
#include "tests/robust/beispielkataloge.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const Katalog &VollerKatalog()
{
    static const std::unique_ptr<Katalog> katalog
        = BeispielKatalog(QString(), QStringLiteral("Bench"), MaxKassetten, MaxFilme, MaxSender);
    return *katalog;
}

EtikettenAuftrag AlleKassetten(int bogen)
{
    EtikettenAuftrag auftrag;
    auftrag.bogen = bogen;
    for (int k = 1; k <= VollerKatalog().AnzKassetten; ++k)
        auftrag.kassetten.append(k);
    auftrag.rechts = 0.5;
    auftrag.unten = -0.3;
    return auftrag;
}

// The argument is the sheet: 0 spine, 1 and 2 face labels.
void Etiketten_Pdf(benchmark::State &state)
{
    const EtikettenAuftrag auftrag = AlleKassetten(int(state.range(0)));
    int seiten = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        seiten = SchreibeEtikettenPdf(VollerKatalog(), auftrag, puffer);
        bytes = puffer.size();
        if (seiten == 0)
            state.SkipWithError("kein PDF");
    }
    state.counters["Seiten"] = seiten;
    state.counters["KB"] = double(bytes) / 1024;
}

void Etiketten_NurInhalt(benchmark::State &state)
{
    const EtikettenAuftrag auftrag = AlleKassetten(int(state.range(0)));
    const EtikettenSchrift schrift;
    for (auto _ : state) {
        qsizetype texte = 0;
        for (int k : auftrag.kassetten)
            texte += EtikettInhalt(VollerKatalog(), k, auftrag.Bogen(), schrift.Mass()).size();
        benchmark::DoNotOptimize(texte);
    }
}

void Etiketten_Vorschau(benchmark::State &state)
{
    const EtikettenAuftrag auftrag = AlleKassetten(int(state.range(0)));
    const EtikettenSchrift schrift;
    for (auto _ : state) {
        const QImage bild = EtikettenVorschau(VollerKatalog(), auftrag, schrift.Mass(), 400);
        benchmark::DoNotOptimize(bild.constBits());
    }
}

BENCHMARK(Etiketten_Pdf)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Etiketten_NurInhalt)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Etiketten_Vorschau)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need the GUI module; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
