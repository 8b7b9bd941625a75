// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's web page on the command line, for the browser test and the
// benchmark:
//   html_werkzeug beispiel DATEI        the full sample catalogue, with
//                                       hostile names, as a page
//   html_werkzeug faelle JSON DATEI     the catalogue of the search cases
//   html_werkzeug ordner ORDNER DATEI   the catalogue in a folder's data
//                                       files (bench/vollerkatalog.sh)
//   html_werkzeug kataloge JSON DATEI   three catalogues on one page: the
//                                       search cases', "<Regal & "1">" with
//                                       the film "Metropolis" and an empty
//                                       one, "Kaputt" named as left out
// Any failure ends with exit code 1.

#include "core/datendateien.h"
#include "core/htmlseite.h"
#include "tests/html/suchfaelle.h"
#include "tests/robust/beispielkataloge.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

int Fehler(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

int Schreibe(const Katalog &k, const QString &datei)
{
    return SchreibeDateiSicher(datei, HtmlSeite(k, QDate::currentDate()).toUtf8())
        ? 0
        : Fehler(QStringLiteral("Schreiben scheiterte: ") + datei);
}

// 100 cassettes of 25 films, with names that would run or break the page if
// they were not escaped, a write-protected, an overfull and an empty cassette.
int Beispiel(const QString &datei)
{
    auto k = BeispielKatalog(QString(), QStringLiteral("Voll"), MaxKassetten, MaxFilme, MaxSender);
    k->Kassetten[2].Name = QStringLiteral("</script><script>alert('Kassette')</script>");
    k->Filme[2][1].Name = QStringLiteral("<img src=x onerror=alert('Film')>");
    k->Filme[2][2].Name = QStringLiteral("</title><svg onload=alert('Titel')>");
    k->Filme[2][3].Infos = QStringLiteral("\"><iframe src=\"https://example.org/\"></iframe>");
    k->Filme[2][4].Sender = QStringLiteral("&amp; & <b>fett</b> 'x' \"y\"");
    k->Kassetten[3].ReadOnly = true;
    k->Kassetten[4].Laenge = Zeit{0, 30};
    k->Kassetten[5].AnzahlFilme = 0;
    return Schreibe(*k, datei);
}

int Kataloge(const Katalog &erster, const QString &datei)
{
    auto zweiter = BeispielKatalog(QString(), QStringLiteral("Zweit"), 2, 3, 2);
    zweiter->AddFilm(1, Zeit{2, 33}, QStringLiteral("Metropolis"), zweiter->SenderListe[1],
                     QStringLiteral("Stummfilm"));
    const Katalog leer;
    const std::vector<HtmlKatalog> kataloge{{QString(), &erster},
                                            {QStringLiteral("<Regal & \"1\">"), zweiter.get()},
                                            {QStringLiteral("Musik"), &leer}};
    const QString seite
        = HtmlSeite(kataloge, {QStringLiteral("Kaputt")}, QDate::currentDate());
    return SchreibeDateiSicher(datei, seite.toUtf8())
        ? 0
        : Fehler(QStringLiteral("Schreiben scheiterte: ") + datei);
}

Katalog *LiesOrdner(const QString &ordner, Katalog &k)
{
    QFile sender(QDir(ordner).filePath(SenderDatei));
    QFile kassetten(QDir(ordner).filePath(KassettenDatei));
    if (!sender.open(QIODevice::ReadOnly) || !kassetten.open(QIODevice::ReadOnly)
        || !LeseSender(sender.readAll(), k) || !LeseKassetten(kassetten.readAll(), k, nullptr))
        return nullptr;
    return &k;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 3 && a[1] == QStringLiteral("beispiel"))
        return Beispiel(a[2]);
    if (a.size() == 4 && a[1] == QStringLiteral("faelle")) {
        const SuchFaelle faelle = LiesSuchFaelle(a[2]);
        if (!faelle.katalog)
            return Fehler(QStringLiteral("Nicht lesbar: ") + a[2]);
        return Schreibe(*faelle.katalog, a[3]);
    }
    if (a.size() == 4 && a[1] == QStringLiteral("kataloge")) {
        const SuchFaelle faelle = LiesSuchFaelle(a[2]);
        if (!faelle.katalog)
            return Fehler(QStringLiteral("Nicht lesbar: ") + a[2]);
        return Kataloge(*faelle.katalog, a[3]);
    }
    if (a.size() == 4 && a[1] == QStringLiteral("ordner")) {
        Katalog k;
        if (!LiesOrdner(a[2], k))
            return Fehler(QStringLiteral("Nicht lesbar: ") + a[2]);
        return Schreibe(k, a[3]);
    }
    return Fehler(QStringLiteral(
        "Aufruf: html_werkzeug beispiel DATEI | faelle JSON DATEI | kataloge JSON DATEI | "
        "ordner ORDNER DATEI"));
}
