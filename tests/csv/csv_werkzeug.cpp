// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's spreadsheet list on the command line, for the tests that hand
// it to other programs (Python's csv module, LibreOffice Calc):
//   csv_werkzeug beispiel ORDNER       the full sample catalogue into ORDNER
//   csv_werkzeug export ORDNER DATEI   the catalogue in ORDNER as a list
//   csv_werkzeug import DATEI ORDNER   the list into an empty catalogue in ORDNER
//   csv_werkzeug ersetzen DATEI ORDNER the list in place of the cassettes of the
//                                      catalogue in ORDNER ("Katalog ersetzen")
// Messages go to standard error; any failure ends with exit code 1.

#include "core/csv.h"
#include "core/datendateien.h"
#include "core/katalogstand.h"
#include "tests/robust/beispielkataloge.h"
#include "tests/support/fakeplattform.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <memory>

namespace {

int Fehler(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

std::unique_ptr<Katalog> Leer(const QString &ordner)
{
    auto k = std::make_unique<Katalog>();
    k->AppPfad = BestimmeAppPfad(QDir(ordner).absolutePath());
    return k;
}

bool Speichere(const Katalog &k)
{
    FakePlattform plattform;
    return SaveSender(k, plattform) && SaveKassetten(k, plattform);
}

// The benchmark's full catalogue, with texts that a spreadsheet would run as
// formulas (some with an apostrophe of their own), texts with commas and a
// cassette without films.
int Beispiel(const QString &ordner)
{
    auto k = BeispielKatalog(BestimmeAppPfad(QDir(ordner).absolutePath()), QStringLiteral("Bench"),
                             MaxKassetten, MaxFilme, MaxSender);
    k->Filme[1][1].Name = QStringLiteral("=HYPERLINK(\"http://example.org\";\"klick\")");
    k->Filme[1][2].Name = QStringLiteral("'=schon mit Apostroph");
    k->Filme[1][3].Infos = QStringLiteral("-- Teil 2; \"Ende\"");
    k->Filme[1][5].Infos = QStringLiteral("+49 221 12345");
    k->Filme[2][1].Infos = QStringLiteral("'Allo 'Allo");
    k->Filme[2][2].Name = QStringLiteral("@Sammlung");
    k->Kassetten[3].Name = QStringLiteral("=SUMME(1;2) – „Kassette“");
    k->Kassetten[4].AnzahlFilme = 0;
    // Commas without anything else a field is quoted for: a spreadsheet
    // program that splits at "," as well must still see one cell.
    k->Kassetten[5].Name = QStringLiteral("Alien, Aliens, Alien 3");
    k->Filme[5][1].Name = QStringLiteral("Spiel mir das Lied vom Tod, Teil 1");
    k->Filme[5][2].Infos = QStringLiteral("Western, 1968, mit Werbung");
    return Speichere(*k) ? 0 : Fehler(QStringLiteral("Speichern scheiterte"));
}

int Export(const QString &ordner, const QString &datei)
{
    auto k = Leer(ordner);
    FakePlattform plattform;
    if (!LoadSender(*k, plattform) || !LoadKassetten(*k, plattform))
        return Fehler(QStringLiteral("Der Katalog in %1 ist beschädigt.").arg(ordner));
    return SchreibeDateiSicher(datei, CsvBytes(*k))
        ? 0
        : Fehler(QStringLiteral("Schreiben scheiterte"));
}

int Import(const QString &datei, const QString &ordner)
{
    QByteArray bytes;
    QString fehler;
    if (!LiesCsvDatei(datei, bytes, fehler))
        return Fehler(fehler);
    const CsvImport e = LiesCsv(bytes, KatalogStand{});
    if (!e.gelungen())
        return Fehler(CsvFehlerText(e, datei));
    auto k = Leer(ordner);
    SetzeStand(*k, e.stand);
    return Speichere(*k) ? 0 : Fehler(QStringLiteral("Speichern scheiterte"));
}

int Ersetze(const QString &datei, const QString &ordner)
{
    auto k = Leer(ordner);
    FakePlattform plattform;
    if (!LoadSender(*k, plattform) || !LoadKassetten(*k, plattform))
        return Fehler(QStringLiteral("Der Katalog in %1 ist beschädigt.").arg(ordner));
    QByteArray bytes;
    QString fehler;
    if (!LiesCsvDatei(datei, bytes, fehler))
        return Fehler(fehler);
    const CsvImport e = LiesCsv(bytes, StandVon(*k), CsvArt::Ersetzen);
    if (!e.gelungen())
        return Fehler(CsvFehlerText(e, datei));
    SetzeStand(*k, e.stand);
    return Speichere(*k) ? 0 : Fehler(QStringLiteral("Speichern scheiterte"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 3 && a[1] == QStringLiteral("beispiel"))
        return Beispiel(a[2]);
    if (a.size() == 4 && a[1] == QStringLiteral("export"))
        return Export(a[2], a[3]);
    if (a.size() == 4 && a[1] == QStringLiteral("import"))
        return Import(a[2], a[3]);
    if (a.size() == 4 && a[1] == QStringLiteral("ersetzen"))
        return Ersetze(a[2], a[3]);
    return Fehler(QStringLiteral("Aufruf: csv_werkzeug beispiel ORDNER | export ORDNER DATEI | "
                                 "import DATEI ORDNER | ersetzen DATEI ORDNER"));
}
