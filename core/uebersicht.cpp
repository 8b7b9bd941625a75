// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/uebersicht.h"

#include "core/kassettenblatt.h"
#include "core/katalog.h"
#include "core/zeit.h"

#include <algorithm>
#include <cmath>

namespace {

// a * b / c rounded half up, for a, b >= 0 and c > 0, without overflow for
// any length a catalogue can hold.
qint64 Anteil(qint64 a, qint64 b, qint64 c) { return (2 * a * b + c) / (2 * c); }

} // namespace

// The palette size times the pattern count must reach the list's capacity; otherwise
// SenderAussehenVon, which wraps at MusterAnzahl, would give two stations the same look.
static_assert(int(SenderPalette.size()) * MusterAnzahl >= MaxSender,
              "every station of a full list needs a look of its own");

SenderAussehen SenderAussehenVon(int s)
{
    if (s < 1)
        return {};
    // Example: s = 11 gives colour index 10 % 8 = 2 (bluish green) and pattern 10 / 8 = 1
    // (Schraeg); s = 8 is black and plain.
    const int farben = int(SenderPalette.size());
    return {SenderPalette[size_t((s - 1) % farben)],
            Muster(((s - 1) / farben) % MusterAnzahl)};
}

quint32 SenderFarbe(int s) { return SenderAussehenVon(s).farbe; }

quint32 MusterStrichFarbe(quint32 farbe)
{
    // Relative luminance as WCAG defines it, on linear light; against it
    // black or white, whichever contrasts more.
    const auto linear = [](quint32 kanal) {
        const double c = kanal / 255.0;
        // The sRGB transfer function, turning a 0–255 channel into linear light.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Squaring out the two contrast ratios gives the test (l + 0.05)² ≥ 0.0525, about l ≥ 0.18,
    // and a tie goes to black: yellow 0xF0E442 gets black strokes, while blue 0x0072B2 (l ≈ 0.15)
    // and black get white.
    const double l = 0.2126 * linear((farbe >> 16) & 0xFF) + 0.7152 * linear((farbe >> 8) & 0xFF)
        + 0.0722 * linear(farbe & 0xFF);
    // (l + 0.05) / 0.05 against black, 1.05 / (l + 0.05) against white.
    return (l + 0.05) * (l + 0.05) >= 0.05 * 1.05 ? 0x000000 : 0xFFFFFF;
}

QString AussehenText(const SenderAussehen &aussehen)
{
    // Names are matched to SenderPalette by index, so both lists must stay in the same order; a
    // colour outside the palette, such as an unknown station's, stays "grau".
    QString farbe = QStringLiteral("grau");
    static const char *const farbNamen[] = {"orange", "himmelblau", "blaugrün", "gelb",
                                            "blau",   "zinnoberrot", "rotviolett", "schwarz"};
    for (size_t i = 0; i < SenderPalette.size(); ++i) {
        if (SenderPalette[i] == aussehen.farbe)
            farbe = QString::fromUtf8(farbNamen[i]);
    }
    static const char *const musterNamen[MusterAnzahl] = {
        "",
        "schräg gestreift",
        "gegenschräg gestreift",
        "waagerecht gestreift",
        "senkrecht gestreift",
        "kreuzschraffiert",
        "kariert",
        "gepunktet",
        "mit Schachbrettmuster",
        "mit Zickzacklinien",
        "mit Ringen",
        "breit schräg gestreift",
        "mit Kreuzen",
    };
    const int m = int(aussehen.muster);
    // Voll (0) and values outside the enum give the colour alone; musterNamen is indexed by the
    // enum's value.
    if (m <= 0 || m >= MusterAnzahl)
        return farbe;
    return farbe + QStringLiteral(", ") + QString::fromUtf8(musterNamen[m]);
}

QString DauerText(qint64 minuten)
{
    // Sign and magnitude are split so the zero padding applies to the digits: -70 gives "-01:10";
    // width 2 only pads, so 110730 gives "1845:30".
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
    // Dots go in from the right every three digits; inserting at i leaves the digits left of i in
    // place, so i can simply step down: 1234567 becomes "1234.567", then "1.234.567".
    for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3)
        ziffern.insert(i, QLatin1Char('.'));
    return anzahl < 0 ? QStringLiteral("-") + ziffern : ziffern;
}

int BandGeometrie::FilmBei(int x) const
{
    // The first part holding x wins; parts of width 0 never do, and pixels in gaps, in the free
    // rest or past the films give 0.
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
    // Tape and films on one scale: an overfull cassette's films run on
    // past the tape's end.
    const qint64 ganzes = std::max(laenge, belegt);
    // massstab is the number of minutes the full pixel width stands for; laengste was raised to at
    // least laenge above, and ganzes covers an overfull tape.
    const qint64 massstab = std::max(laengste, ganzes);
    int gesamt = 0; // the tape or its films, whichever is longer
    if (massstab > 0) {
        // Example: films of 60 and 30 minutes on a 120-minute tape, laengste 180, 300 pixels, gap
        // 2: breite = gesamt = 200, the film ends round to 100 and 150, so the parts are {1, 0,
        // 98} and {2, 100, 50} and the free rest runs from 150 to 200.
        g.breite = int(Anteil(pixel, laenge, massstab));
        gesamt = int(Anteil(pixel, ganzes, massstab));
    }
    // Returning here keeps the loop below from dividing by ganzes; when it is 0, laenge is 0 too,
    // so breite and freiBreite are 0 and each film gets an empty part at 0.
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
        // Each end is rounded from the running total rather than each width on its own, so
        // rounding errors never pile up; when the films fill the tape or more, the last end is
        // exactly gesamt.
        const int rechts = int(Anteil(gesamt, bis, ganzes));
        int breite = rechts - links;
        // Where another film follows, the gap is taken from this one's end.
        if (i + 1 < filmMinuten.size() && breite > luecke)
            breite -= luecke;
        g.stuecke.push_back({int(i) + 1, links, breite});
        links = rechts;
    }
    // Only an overfull cassette gets here, since otherwise gesamt equals breite. Example: films of
    // 90 and 60 minutes on a 120-minute tape, scale 150, 300 pixels: breite 240, the films end at
    // 180 and 300, so ueberBreite is 60 and freiBreite stays 0.
    if (links > g.breite) {
        g.freiX = g.breite;
        g.ueberBreite = links - g.breite;
    } else {
        g.freiX = links;
        g.freiBreite = g.breite - links;
    }
    return g;
}

int SenderPlatz(const Katalog &katalog, const QString &name)
{
    // A linear search from place 1; a name listed twice returns its first place.
    for (int s = 1; s <= katalog.AnzSender; ++s) {
        if (katalog.SenderListe[s] == name)
            return s;
    }
    return 0;
}

Uebersicht BerechneUebersicht(const Katalog &katalog)
{
    Uebersicht u;
    // Index 0 gathers the time of films whose station is not in the list; that time counts in
    // aufgenommen but never appears in sender.
    std::vector<qint64> proSender(size_t(katalog.AnzSender) + 1, 0);
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        const Kassette &kassette = katalog.Kassetten[k];
        KassettenZahlen z;
        z.kassette = k;
        z.filme = kassette.AnzahlFilme;
        for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
            const Film &film = katalog.Filme[k][f];
            // Negative lengths count as 0, for the films here and for the tape below.
            const int minuten = std::max(InMinuten(film.Laenge), 0);
            z.aufgenommen += minuten;
            proSender[size_t(SenderPlatz(katalog, film.Sender))] += minuten;
        }
        const qint64 laenge = std::max(InMinuten(kassette.Laenge), 0);
        // Left signed so an overfull cassette shows how much is too much; the catalogue total
        // below adds only the positive part.
        z.frei = laenge - z.aufgenommen;
        u.filme += z.filme;
        u.aufgenommen += z.aufgenommen;
        u.frei += std::max<qint64>(z.frei, 0);
        u.laengste = std::max(u.laengste, laenge);
        // laengsterBalken also counts what was recorded, so an overfull cassette's bar fits the
        // common scale too.
        u.laengsterBalken = std::max({u.laengsterBalken, laenge, z.aufgenommen});
        u.kassetten.push_back(z);
    }
    for (int s = 1; s <= katalog.AnzSender; ++s)
        u.sender.push_back({katalog.SenderListe[s], s, proSender[size_t(s)]});
    // stable_sort keeps list order among stations with equal time.
    std::stable_sort(
        u.sender.begin(), u.sender.end(),
        [](const SenderZeit &a, const SenderZeit &b) { return a.minuten > b.minuten; });
    return u;
}

QString SummenText(const Uebersicht &u)
{
    // The singular is used only for exactly 1; 0 takes the plural.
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
    // The film count is plain digits here, without AnzahlText's dots.
    return QStringLiteral("%1: %2 %3, %4 aufgenommen, %5")
        .arg(katalog.Kassetten[z.kassette].Name, QString::number(z.filme),
             z.filme == 1 ? QStringLiteral("Film") : QStringLiteral("Filme"),
             DauerText(z.aufgenommen), FreiText(z.frei));
}

std::vector<int> KassettenReihenfolge(const Uebersicht &u, bool nachFreiemPlatz)
{
    // Sorting pointers into u.kassetten avoids copying the rows; the pointers are used only before
    // returning, while u is unchanged.
    std::vector<const KassettenZahlen *> zeilen;
    for (const KassettenZahlen &z : u.kassetten)
        zeilen.push_back(&z);
    // Sorted by descending free time, so overfull cassettes, with a negative frei, come last.
    if (nachFreiemPlatz)
        std::stable_sort(
            zeilen.begin(), zeilen.end(),
            [](const KassettenZahlen *a, const KassettenZahlen *b) { return a->frei > b->frei; });
    std::vector<int> reihe;
    for (const KassettenZahlen *z : zeilen)
        reihe.push_back(z->kassette);
    return reihe;
}
