// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/uebersicht.h"

#include "core/kassettenblatt.h"
#include "core/katalog.h"
#include "core/zeit.h"

#include <algorithm>

namespace {

// a * b / c rounded half up, for a, b >= 0 and c > 0, without overflow for
// any length a catalogue can hold.
qint64 Anteil(qint64 a, qint64 b, qint64 c) { return (2 * a * b + c) / (2 * c); }

} // namespace

quint32 SenderFarbe(int s)
{
    if (s < 1)
        return UnbekannterSenderFarbe;
    return SenderPalette[size_t((s - 1) % int(SenderPalette.size()))];
}

QString DauerText(qint64 minuten)
{
    const QString vorzeichen = minuten < 0 ? QStringLiteral("-") : QString();
    const qint64 betrag = minuten < 0 ? -minuten : minuten;
    return vorzeichen
        + QStringLiteral("%1:%2")
              .arg(betrag / 60, 2, 10, QLatin1Char('0'))
              .arg(betrag % 60, 2, 10, QLatin1Char('0'));
}

QString AnzahlText(qint64 anzahl)
{
    QString ziffern = QString::number(anzahl < 0 ? -anzahl : anzahl);
    for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3)
        ziffern.insert(i, QLatin1Char('.'));
    return anzahl < 0 ? QStringLiteral("-") + ziffern : ziffern;
}

int BandGeometrie::FilmBei(int x) const
{
    for (const BandStueck &s : stuecke) {
        if (x >= s.x && x < s.x + s.breite)
            return s.film;
    }
    return 0;
}

BandGeometrie BerechneBand(const std::vector<int> &filmMinuten, int laengeMinuten,
                           int laengsteMinuten, int pixel, int luecke)
{
    BandGeometrie g;
    const qint64 laenge = std::max(laengeMinuten, 0);
    const qint64 laengste = std::max<qint64>(laengsteMinuten, laenge);
    pixel = std::max(pixel, 0);
    luecke = std::max(luecke, 0);
    qint64 belegt = 0;
    for (int m : filmMinuten)
        belegt += std::max(m, 0);
    if (laengste > 0)
        g.breite = int(Anteil(pixel, laenge, laengste));
    // An overfull cassette is shared among its films alone.
    const qint64 ganzes = std::max(laenge, belegt);
    if (ganzes == 0) {
        // Neither length nor films: nothing to share.
        g.freiX = 0;
        g.freiBreite = g.breite;
        for (size_t i = 0; i < filmMinuten.size(); ++i)
            g.stuecke.push_back({int(i) + 1, 0, 0});
        return g;
    }
    qint64 bis = 0; // minutes up to the end of the film before
    int links = 0;  // its end in pixels
    for (size_t i = 0; i < filmMinuten.size(); ++i) {
        bis += std::max(filmMinuten[i], 0);
        const int rechts = int(Anteil(g.breite, bis, ganzes));
        int breite = rechts - links;
        // Where another film follows, the gap is taken from this one's end.
        if (i + 1 < filmMinuten.size() && breite > luecke)
            breite -= luecke;
        g.stuecke.push_back({int(i) + 1, links, breite});
        links = rechts;
    }
    g.freiX = links;
    g.freiBreite = g.breite - links;
    return g;
}

int SenderPlatz(const Katalog &katalog, const QString &name)
{
    for (int s = 1; s <= katalog.AnzSender; ++s) {
        if (katalog.SenderListe[s] == name)
            return s;
    }
    return 0;
}

Uebersicht BerechneUebersicht(const Katalog &katalog)
{
    Uebersicht u;
    std::vector<qint64> proSender(size_t(katalog.AnzSender) + 1, 0);
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        const Kassette &kassette = katalog.Kassetten[k];
        KassettenZahlen z;
        z.kassette = k;
        z.filme = kassette.AnzahlFilme;
        for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
            const Film &film = katalog.Filme[k][f];
            const int minuten = std::max(InMinuten(film.Laenge), 0);
            z.aufgenommen += minuten;
            proSender[size_t(SenderPlatz(katalog, film.Sender))] += minuten;
        }
        const qint64 laenge = std::max(InMinuten(kassette.Laenge), 0);
        z.frei = laenge - z.aufgenommen;
        u.filme += z.filme;
        u.aufgenommen += z.aufgenommen;
        u.frei += std::max<qint64>(z.frei, 0);
        u.laengste = std::max(u.laengste, laenge);
        u.kassetten.push_back(z);
    }
    for (int s = 1; s <= katalog.AnzSender; ++s)
        u.sender.push_back({katalog.SenderListe[s], s, proSender[size_t(s)]});
    std::stable_sort(
        u.sender.begin(), u.sender.end(),
        [](const SenderZeit &a, const SenderZeit &b) { return a.minuten > b.minuten; });
    return u;
}

QString SummenText(const Uebersicht &u)
{
    const int kassetten = int(u.kassetten.size());
    return QStringLiteral("%1 %2, %3 %4, %5 aufgenommen, %6 frei")
        .arg(AnzahlText(kassetten),
             kassetten == 1 ? QStringLiteral("Kassette") : QStringLiteral("Kassetten"),
             AnzahlText(u.filme), u.filme == 1 ? QStringLiteral("Film") : QStringLiteral("Filme"),
             DauerText(u.aufgenommen), DauerText(u.frei));
}

QString FreiText(qint64 minuten) { return FreiAngabe(minuten); }

QString KassettenText(const Katalog &katalog, const KassettenZahlen &z)
{
    return QStringLiteral("%1: %2 %3, %4 aufgenommen, %5")
        .arg(katalog.Kassetten[z.kassette].Name, QString::number(z.filme),
             z.filme == 1 ? QStringLiteral("Film") : QStringLiteral("Filme"),
             DauerText(z.aufgenommen), FreiText(z.frei));
}

std::vector<int> KassettenReihenfolge(const Uebersicht &u, bool nachFreiemPlatz)
{
    std::vector<const KassettenZahlen *> zeilen;
    for (const KassettenZahlen &z : u.kassetten)
        zeilen.push_back(&z);
    if (nachFreiemPlatz)
        std::stable_sort(
            zeilen.begin(), zeilen.end(),
            [](const KassettenZahlen *a, const KassettenZahlen *b) { return a->frei > b->frei; });
    std::vector<int> reihe;
    for (const KassettenZahlen *z : zeilen)
        reihe.push_back(z->kassette);
    return reihe;
}
