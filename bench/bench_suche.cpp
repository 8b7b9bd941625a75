// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// One keystroke in "Film suchen" on a full catalogue (100 cassettes of 25
// films): the key typed into the box, the filter, the table, the count, and
// the window repainted (offscreen), against a plain case-insensitive scan of
// the same 2,500 films' four texts. Each keystroke alternates between adding
// the query's last character and taking it away again. "Drei_Kataloge": the
// same with "In allen Katalogen" ticked over three such catalogues (7,500
// films), the two others read from their files.

#include "core/datendateien.h"
#include "core/kataloge.h"
#include "core/suche.h"
#include "dialogs/suchdialoge.h"
#include "tests/robust/beispielkataloge.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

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

// The query typed so far; each keystroke adds or removes its last character.
// "film 42/1": the 11 films 42/1 and 42/10 to 42/19; "über": all 2,500 ("Über
// den Dächern"); "mueller": none.
// "w": the 1,875 films with infos ("mit Werbung"), every fourth film left
// out, against all 2,500 for the empty box.
const char *const Anfragen[] = {"film 42/1", "über", "mueller", "w"};

QString Anfrage(int64_t nr) { return QString::fromUtf8(Anfragen[nr]); }

// A data folder with two further full catalogues beside the first.
const QString &DreiKataloge()
{
    static QTemporaryDir ordner;
    static const bool fertig = [] {
        for (const char *name : {"Regal 2", "Regal 3"}) {
            const QString n = QString::fromUtf8(name);
            if (!LegeKatalogAn(ordner.path(), n))
                return false;
            QFile s(KatalogPfad(ordner.path(), n) + u'/' + SenderDatei);
            QFile k(KatalogPfad(ordner.path(), n) + u'/' + KassettenDatei);
            if (!s.open(QIODevice::WriteOnly) || !k.open(QIODevice::WriteOnly))
                return false;
            s.write(SenderBytes(vollerKatalog()));
            k.write(KassettenBytes(vollerKatalog()));
        }
        return true;
    }();
    static const QString pfad = fertig ? ordner.path() : QString();
    return pfad;
}

// spalte: the column the table is sorted by (-1: the catalogue's order).
void Tippe(benchmark::State &state, int spalte, const QString &hauptOrdner = QString())
{
    const QString voll = Anfrage(state.range(0));
    FilmSuchenForm dialog(vollerKatalog(), nullptr, hauptOrdner);
    if (!hauptOrdner.isEmpty()) {
        auto *alle = dialog.findChild<QCheckBox *>(QStringLiteral("Check1"));
        if (!alle) {
            state.SkipWithError("kein Kästchen \"In allen Katalogen\"");
            return;
        }
        alle->setChecked(true);
    }
    if (spalte >= 0)
        dialog.findChild<QTableView *>(QStringLiteral("Tabelle1"))
            ->sortByColumn(spalte, Qt::AscendingOrder);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        state.SkipWithError("das Fenster erschien nicht");
        return;
    }
    auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("Text1"));
    box->setText(voll.chopped(1));
    QCoreApplication::processEvents();
    bool ganz = false;
    for (auto _ : state) {
        if (ganz)
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, voll.right(1), Qt::NoModifier);
        ganz = !ganz;
        // The view lays out and paints what the filter left.
        dialog.repaint();
        benchmark::DoNotOptimize(dialog.Filter().rowCount());
    }
    box->setText(voll);
    state.counters["Treffer"] = dialog.Filter().rowCount();
}

void Tastendruck(benchmark::State &state) { Tippe(state, -1); }

// The same with the table sorted by a clicked column: a text ("Film") in
// German order, and a time ("Zeit").
void Tastendruck_nach_Film(benchmark::State &state) { Tippe(state, 5); }
void Tastendruck_nach_Zeit(benchmark::State &state) { Tippe(state, 2); }
void Tastendruck_drei_Kataloge(benchmark::State &state) { Tippe(state, -1, DreiKataloge()); }

// The program's matching alone, on the texts the dialog prepares once.
void Nur_Filter(benchmark::State &state)
{
    const Katalog &k = vollerKatalog();
    std::vector<QString> texte;
    for (int kas = 1; kas <= k.AnzKassetten; ++kas)
        for (int f = 1; f <= k.Kassetten[kas].AnzahlFilme; ++f)
            texte.push_back(SuchText(k, kas, f));
    const QString voll = Anfrage(state.range(0));
    int treffer = 0;
    bool ganz = false;
    for (auto _ : state) {
        const Suchanfrage anfrage(ganz ? voll : voll.chopped(1));
        ganz = !ganz;
        treffer = 0;
        for (const QString &t : texte)
            treffer += anfrage.Passt(t);
        benchmark::DoNotOptimize(treffer);
    }
    state.counters["Treffer"] = double(FindeFilme(k, voll).size());
}

// The plain scan: every word looked for in each of the four texts with
// QString::contains, ignoring case; no umlaut or ß spellings.
void Schlicht(benchmark::State &state)
{
    const Katalog &k = vollerKatalog();
    const QString voll = Anfrage(state.range(0));
    int treffer = 0;
    bool ganz = false;
    for (auto _ : state) {
        const QStringList woerter = (ganz ? voll : voll.chopped(1)).split(u' ', Qt::SkipEmptyParts);
        ganz = !ganz;
        treffer = 0;
        for (int kas = 1; kas <= k.AnzKassetten; ++kas) {
            for (int f = 1; f <= k.Kassetten[kas].AnzahlFilme; ++f) {
                const Film &film = k.Filme[kas][f];
                bool alle = true;
                for (const QString &w : woerter) {
                    const auto in = [&w](const QString &feld) {
                        return feld.contains(w, Qt::CaseInsensitive);
                    };
                    if (!in(k.Kassetten[kas].Name) && !in(film.Name) && !in(film.Sender)
                        && !in(film.Infos)) {
                        alle = false;
                        break;
                    }
                }
                treffer += alle;
            }
        }
        benchmark::DoNotOptimize(treffer);
    }
    (void)treffer;
}

// Opening the dialog: the table of all films and their texts are made.
void Oeffnen(benchmark::State &state)
{
    for (auto _ : state) {
        FilmSuchenForm dialog(vollerKatalog());
        benchmark::DoNotOptimize(dialog.Filter().rowCount());
    }
}

void Argumente(benchmark::internal::Benchmark *b)
{
    for (int i = 0; i < int(std::size(Anfragen)); ++i)
        b->Arg(i);
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(Tastendruck)->Apply(Argumente);
BENCHMARK(Tastendruck_nach_Film)->Apply(Argumente);
BENCHMARK(Tastendruck_nach_Zeit)->Apply(Argumente);
BENCHMARK(Tastendruck_drei_Kataloge)->Apply(Argumente);
BENCHMARK(Nur_Filter)->Apply(Argumente);
BENCHMARK(Schlicht)->Apply(Argumente);
BENCHMARK(Oeffnen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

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
