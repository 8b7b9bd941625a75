// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving a full catalogue through the program's own functions,
// against reading and writing the same bytes with plain system calls and the
// same durability (temporary file, fsync, rename, fsync of the folder). The
// summary at the end gives the ratio of the two for loading and for saving.

#include "core/datendateien.h"
#include "tests/robust/beispielkataloge.h"
#include "tests/support/fakeplattform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The catalogue at its limits: 100 stations, 100 cassettes of 25 films.
struct Umgebung
{
    std::unique_ptr<QTemporaryDir> ordner;
    QString appPfad;          // the program's files
    std::string direktOrdner; // the plain calls' files, a folder of their own
    std::unique_ptr<Katalog> katalog;
    QByteArray senderBytes;
    QByteArray kassettenBytes;

    Umgebung()
    {
        const char *basis = std::getenv("KALVOREN_BENCH_ORDNER");
        ordner = std::make_unique<QTemporaryDir>(
            (basis ? QString::fromLocal8Bit(basis) : QDir::tempPath())
            + QStringLiteral("/kalvoren-bench-XXXXXX"));
        if (!ordner->isValid()) {
            std::fprintf(stderr, "kein temporärer Ordner: %s\n", qPrintable(ordner->errorString()));
            std::exit(1);
        }
        QDir(ordner->path()).mkpath(QStringLiteral("programm"));
        QDir(ordner->path()).mkpath(QStringLiteral("direkt"));
        appPfad = BestimmeAppPfad(ordner->filePath(QStringLiteral("programm")));
        direktOrdner = QFile::encodeName(ordner->filePath(QStringLiteral("direkt"))).toStdString();
        katalog
            = BeispielKatalog(appPfad, QStringLiteral("Bench"), MaxKassetten, MaxFilme, MaxSender);
        senderBytes = SenderBytes(*katalog);
        kassettenBytes = KassettenBytes(*katalog);
        FakePlattform plattform;
        if (!SaveSender(*katalog, plattform) || !SaveKassetten(*katalog, plattform)) {
            std::fprintf(stderr, "Speichern in %s scheiterte\n", qPrintable(appPfad));
            std::exit(1);
        }
    }
};

Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

// Plain reading: open, size, read it all, close.
bool liesDirekt(const std::string &pfad, std::string &inhalt)
{
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    inhalt.resize(size_t(st.st_size));
    size_t gelesen = 0;
    while (gelesen < inhalt.size()) {
        const ssize_t n = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
        if (n <= 0)
            break;
        gelesen += size_t(n);
    }
    ::close(fd);
    return gelesen == inhalt.size();
}

// Plain durable writing: a temporary file beside the target, written, synced,
// renamed over the target, then the folder synced.
bool schreibeDirekt(const std::string &ordner, const std::string &name, const QByteArray &bytes)
{
    const std::string pfad = ordner + '/' + name;
    const std::string temp = pfad + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const char *p = bytes.constData();
    size_t rest = size_t(bytes.size());
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, rest);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        p += n;
        rest -= size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), pfad.c_str()) != 0)
        return false;
    const int dfd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return false;
    const bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

// The program's work and the plain calls' work on the same files, in turns
// within each iteration, so that both meet the same state of the disk: while
// other processes write, one fsync can take a hundred times as long as the
// next, and two benchmarks run one after the other would compare two
// different disks. The order alternates so that neither always follows the
// other's fsync. Reported per iteration: Programm_us, Direkt_us, and the
// ratio of their sums.
template<typename Programm, typename Direkt>
void imWechsel(benchmark::State &state, Programm programm, Direkt direkt)
{
    using Uhr = std::chrono::steady_clock;
    Uhr::duration programmZeit{}, direktZeit{};
    bool programmZuerst = true;
    for (auto _ : state) {
        for (int schritt = 0; schritt < 2; ++schritt) {
            const bool istProgramm = (schritt == 0) == programmZuerst;
            const auto start = Uhr::now();
            const bool ok = istProgramm ? programm() : direkt();
            (istProgramm ? programmZeit : direktZeit) += Uhr::now() - start;
            if (!ok) {
                state.SkipWithError(istProgramm ? "das Programm scheiterte"
                                                : "die direkten Aufrufe scheiterten");
                return;
            }
        }
        programmZuerst = !programmZuerst;
    }
    const double n = double(state.iterations());
    const auto us
        = [n](Uhr::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
    state.counters["Programm_us"] = us(programmZeit);
    state.counters["Direkt_us"] = us(direktZeit);
    state.counters["Verhaeltnis"] = us(programmZeit) / us(direktZeit);
}

void Laden(benchmark::State &state)
{
    Umgebung &u = umgebung();
    auto katalog = std::make_unique<Katalog>();
    katalog->AppPfad = u.appPfad;
    FakePlattform plattform;
    const std::string ordner = QFile::encodeName(u.appPfad).toStdString();
    std::string sender, kassetten;
    imWechsel(
        state,
        [&] {
            return LoadSender(*katalog, plattform) && LoadKassetten(*katalog, plattform)
                && katalog->AnzKassetten == MaxKassetten && katalog->AnzSender == MaxSender;
        },
        [&] {
            const bool ok = liesDirekt(ordner + "Sender.dat", sender)
                && liesDirekt(ordner + "Kassetten.dat", kassetten);
            benchmark::DoNotOptimize(sender.data());
            benchmark::DoNotOptimize(kassetten.data());
            return ok;
        });
}

void Speichern(benchmark::State &state)
{
    Umgebung &u = umgebung();
    FakePlattform plattform;
    imWechsel(
        state,
        [&] { return SaveSender(*u.katalog, plattform) && SaveKassetten(*u.katalog, plattform); },
        [&] {
            return schreibeDirekt(u.direktOrdner, "Sender.dat", u.senderBytes)
                && schreibeDirekt(u.direktOrdner, "Kassetten.dat", u.kassettenBytes);
        });
}

// The parts of the program's work that the plain calls do not have: turning
// bytes into the catalogue and the catalogue into bytes, without any file.
void Nur_Einlesen(benchmark::State &state)
{
    Umgebung &u = umgebung();
    auto katalog = std::make_unique<Katalog>();
    for (auto _ : state) {
        if (!LeseSender(u.senderBytes, *katalog)
            || !LeseKassetten(u.kassettenBytes, *katalog, nullptr)) {
            state.SkipWithError("Einlesen scheiterte");
            break;
        }
        benchmark::DoNotOptimize(katalog->AnzKassetten);
    }
}

void Nur_Kodieren(benchmark::State &state)
{
    Umgebung &u = umgebung();
    for (auto _ : state) {
        QByteArray sender = SenderBytes(*u.katalog);
        QByteArray kassetten = KassettenBytes(*u.katalog);
        benchmark::DoNotOptimize(sender.data());
        benchmark::DoNotOptimize(kassetten.data());
    }
}

BENCHMARK(Laden)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Speichern)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(Nur_Einlesen)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Nur_Kodieren)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The console's usual table, then for loading and saving the program's time
// against the plain calls' time. With repetitions the medians are used.
class VergleichsReporter : public benchmark::ConsoleReporter
{
public:
    VergleichsReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || !run.counters.count("Verhaeltnis"))
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool einzeln = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || einzeln)
                ergebnisse[run.run_name.function_name]
                    = {run.counters.at("Programm_us").value, run.counters.at("Direkt_us").value,
                       run.counters.at("Verhaeltnis").value};
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        char zeile[160];
        std::snprintf(zeile, sizeof zeile, "\n%-10s %12s %12s %12s\n", "", "Programm/us",
                      "direkt/us", "Verhaeltnis");
        GetOutputStream() << zeile;
        for (const auto &[name, e] : ergebnisse) {
            std::snprintf(zeile, sizeof zeile, "%-10s %12.1f %12.1f %12.2f\n", name.c_str(),
                          e.programm, e.direkt, e.verhaeltnis);
            GetOutputStream() << zeile;
        }
    }

private:
    struct Ergebnis
    {
        double programm, direkt, verhaeltnis;
    };
    std::map<std::string, Ergebnis> ergebnisse;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    VergleichsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
