// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// Several catalogues of 100 cassettes of 25 films: opening another one in
// the main window (offscreen), as the user waits for it after "Öffnen": the
// open one saved as at the end (both files, durably), its lock given up, the
// other's taken, read, and the list refilled and painted. Each round goes
// back and forth between two further catalogues, so every opening reads and
// saves full ones.

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/kataloge.h"
#include "core/plattform.h"
#include "mainwindow/form1.h"
#include "tests/robust/beispielkataloge.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The desktop's services as far as opening a catalogue needs them: none
// of its messages may come.
class StillePlattform final : public Plattform
{
public:
    explicit StillePlattform(QString ordner) : ordner(std::move(ordner)) {}
    void messageBox(const QString &text, const QString &) override
    {
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(text));
        ++meldungen;
    }
    void endProgram() override {}
    QString katalogOrdner() const override { return ordner; }
    QString speichernUnter(const QString &, const QString &, const QString &) override { return {}; }
    QString oeffnen(const QString &, const QString &, const QString &) override { return {}; }
    QString ordnerWaehlen(const QString &, const QString &) override { return {}; }
    bool frage(const QString &, const QString &, const QString &, const QString &) override
    {
        return false;
    }
    int wahl(const QString &, const QString &, const QStringList &) override { return 0; }

    int meldungen = 0;

private:
    QString ordner;
};

void Oeffnen(benchmark::State &state)
{
    const QByteArray anderer = qgetenv("KALVOREN_BENCH_ORDNER");
    QTemporaryDir tmp(anderer.isEmpty() ? QDir::tempPath() + QStringLiteral("/kataloge-XXXXXX")
                                        : QString::fromLocal8Bit(anderer)
                                              + QStringLiteral("/kataloge-XXXXXX"));
    const QString haupt = tmp.path();
    // Three full catalogues: the first and "Regal 2", "Regal 3".
    const QString namen[] = {QString(), QStringLiteral("Regal 2"), QStringLiteral("Regal 3")};
    for (const QString &name : namen) {
        if (!name.isEmpty())
            LegeKatalogAn(haupt, name);
        const auto k = BeispielKatalog(BestimmeAppPfad(KatalogPfad(haupt, name)), name + u'x',
                                       MaxKassetten, MaxFilme, MaxSender);
        StillePlattform p(haupt);
        SaveSender(*k, p);
        SaveKassetten(*k, p);
    }
    StillePlattform plattform(haupt);
    auto katalog = std::make_unique<Katalog>();
    Form1 form(*katalog, plattform);
    form.Form_Load();
    form.repaint();
    int welcher = 1;
    for (auto _ : state) {
        welcher = 3 - welcher;
        if (!form.OeffneKatalog(namen[welcher], 1, 1))
            state.SkipWithError("nicht geöffnet");
        form.repaint();
        benchmark::DoNotOptimize(katalog->AnzKassetten);
    }
    state.counters["Kassetten"] = katalog->AnzKassetten;
    state.counters["Meldungen"] = plattform.meldungen;
    form.GibSperreFrei();
}

} // namespace

BENCHMARK(Oeffnen)->Unit(benchmark::kMillisecond)->UseRealTime();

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
