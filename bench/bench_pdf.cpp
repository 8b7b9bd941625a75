// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The PDF of the full catalogue (100 cassettes of 25 films, the catalogue of
// bench_dateien) and of one full cassette, painted into memory and written to
// a file as the menu command writes it.

#include "ausgabe/pdfblatt.h"
#include "tests/robust/beispielkataloge.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Built on the first call only and then shared by all three benchmarks, so building the catalogue
// is never part of a timed loop.
const Katalog &VollerKatalog()
{
    static const std::unique_ptr<Katalog> katalog
        = BeispielKatalog(QString(), QStringLiteral("Bench"), MaxKassetten, MaxFilme, MaxSender);
    return *katalog;
}

void KatalogPdf_Speicher(benchmark::State &state)
{
    const Katalog &katalog = VollerKatalog();
    int seiten = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        // The date is fixed, so every iteration and every run paints the PDF from the same input.
        seiten = SchreibeKatalogPdf(katalog, puffer, QDate(2026, 12, 13));
        bytes = puffer.size();
        // Zero pages marks a failed PDF: the run is reported as an error, though the loop still
        // finishes its iterations.
        if (seiten == 0)
            state.SkipWithError("kein PDF");
    }
    // Both counters come from the last iteration; KB divides the byte count by 1024, so 51,200
    // bytes show as 50.
    state.counters["Seiten"] = seiten;
    state.counters["KB"] = double(bytes) / 1024;
}

void KatalogPdf_Datei(benchmark::State &state)
{
    const Katalog &katalog = VollerKatalog();
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(QStringLiteral("Katalog.pdf"));
    for (auto _ : state) {
        // A fresh QSaveFile each iteration writes into a temporary file and replaces Katalog.pdf
        // only on commit, so that replacement is part of the time.
        QSaveFile datei(pfad);
        // The checks stop at the first failure: a failed open skips painting, and a PDF of zero
        // pages skips the commit.
        if (!datei.open(QIODevice::WriteOnly)
            || SchreibeKatalogPdf(katalog, datei, QDate(2026, 12, 13)) == 0 || !datei.commit())
            state.SkipWithError("Schreiben scheiterte");
    }
}

void KassettePdf_Speicher(benchmark::State &state)
{
    const Katalog &katalog = VollerKatalog();
    for (auto _ : state) {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        // One full cassette must come out as exactly one page; any other count is reported as an
        // error.
        if (SchreibeKassettenPdf(katalog, 1, puffer, QDate(2026, 12, 13)) != 1)
            state.SkipWithError("nicht eine Seite");
    }
}

BENCHMARK(KatalogPdf_Speicher)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(KatalogPdf_Datei)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(KassettePdf_Speicher)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    // Runs the benchmarks with the default console report, with no ratio summary.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
