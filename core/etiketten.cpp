// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/etiketten.h"

#include "core/kassettenblatt.h"
#include "core/katalog.h"
#include "core/platz.h"
#include "core/zeit.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

const std::vector<EtikettenBogen> &EtikettenBoegen()
{
    // The makers' measures; another sheet is one more row.
    static const std::vector<EtikettenBogen> boegen = {
        {QStringLiteral("zweckform-4746"),
         QStringLiteral("Rückenetiketten – Zweckform 4746, Geha Z25-1 (147,3 × 20 mm)"),
         EtikettArt::Ruecken, 147.32, 20.0, 1, 13, 31.38, 18.4, 0.0, 20.0},
        {QStringLiteral("herma-4828"),
         QStringLiteral("Frontetiketten – Herma 4828 (78,7 × 46,5 mm)"), EtikettArt::Front, 78.70,
         46.50, 2, 6, 13.60, 8.80, 104.10, 46.50},
        {QStringLiteral("geha-z25-2"),
         QStringLiteral("Frontetiketten – Geha Z25-2 (78,7 × 46,6 mm)"), EtikettArt::Front, 78.74,
         46.60, 2, 6, 25.00, 8.70, 81.38, 46.60},
    };
    return boegen;
}

int BogenNachSchluessel(QStringView schluessel)
{
    const std::vector<EtikettenBogen> &boegen = EtikettenBoegen();
    for (size_t i = 0; i < boegen.size(); ++i) {
        if (boegen[i].Schluessel == schluessel)
            return int(i);
    }
    return 0;
}

RechteckMm EtikettRechteck(const EtikettenBogen &bogen, int nummer, double rechts, double unten)
{
    const int zeile = (nummer - 1) / bogen.Spalten;
    const int spalte = (nummer - 1) % bogen.Spalten;
    return {bogen.X + spalte * bogen.SchrittX + rechts, bogen.Y + zeile * bogen.SchrittY + unten,
            bogen.Breite, bogen.Hoehe};
}

EtikettStelle StelleVon(const EtikettenBogen &bogen, int beginn, int index)
{
    const int platz = beginn - 1 + index;
    return {platz / bogen.Anzahl(), platz % bogen.Anzahl() + 1};
}

int SeitenFuer(const EtikettenBogen &bogen, int beginn, int kassetten)
{
    if (kassetten <= 0)
        return 1;
    return StelleVon(bogen, beginn, kassetten - 1).Seite + 1;
}

QString RueckenRest(int weitere) { return QStringLiteral("… (+%1)").arg(weitere); }

QString FrontRest(int weitere) { return QStringLiteral("… und %1 weitere").arg(weitere); }

QString Gekuerzt(const QString &text, double breite, double punkte, bool fett, const Textmass &mass)
{
    if (mass.Breite(text, punkte, fett) <= breite)
        return text;
    const QString auslassung = QStringLiteral("…");
    if (mass.Breite(auslassung, punkte, fett) > breite)
        return QString();
    const auto kopf = [&](qsizetype n) {
        // Never between the two halves of a character outside the BMP.
        if (n > 0 && n < text.size() && text.at(n).isLowSurrogate())
            --n;
        QString t = text.left(n);
        while (t.endsWith(u' '))
            t.chop(1);
        return t + auslassung;
    };
    // The widest start that fits: widths grow with the length.
    qsizetype passt = 0, zuBreit = text.size();
    while (zuBreit - passt > 1) {
        const qsizetype mitte = (passt + zuBreit) / 2;
        if (mass.Breite(kopf(mitte), punkte, fett) <= breite)
            passt = mitte;
        else
            zuBreit = mitte;
    }
    return kopf(passt);
}

namespace {

constexpr double Schritt = 0.5; // type shrinks by half points

double Zeile(const Textmass &m, double punkte) { return PunktInMm(m.Zeile * punkte); }

// The base line of a line of that size whose top is at oben: the box a
// reader puts around a word sits in the middle of the line.
double Grundlinie(const Textmass &m, double punkte, double oben)
{
    const double luft = (m.Zeile - m.Oberlaenge - m.Unterlaenge) / 2;
    return oben + PunktInMm((luft + m.Oberlaenge) * punkte);
}

class Etikett
{
public:
    Etikett(const EtikettenBogen &bogen, const Textmass &mass)
        : mass(mass),
          breite(bogen.Breite - 2 * EtikettRandMm),
          hoehe(bogen.Hoehe - 2 * EtikettRandMm)
    {}

    double B(const QString &t, double punkte, bool fett = false) const
    {
        return t.isEmpty() ? 0.0 : mass.Breite(t, punkte, fett);
    }

    void Setze(const QString &t, double x, double grundlinie, double punkte, bool fett = false)
    {
        if (t.isEmpty())
            return;
        texte.append(
            {t, EtikettRandMm + x, EtikettRandMm + grundlinie, punkte, fett, B(t, punkte, fett)});
    }

    const Textmass &mass;
    const double breite, hoehe; // inside the margin
    QList<EtikettText> texte;
};

struct KassettenTexte
{
    QString name, laenge, frei;
    bool schreibgeschuetzt = false;
    struct FilmZeile
    {
        QString zeit, name, sender;
    };
    QList<FilmZeile> filme;
};

KassettenTexte TexteVon(const Katalog &katalog, int k)
{
    const Kassette &kassette = katalog.Kassetten[k];
    KassettenTexte t;
    t.name = kassette.Name;
    t.laenge = BlattZeit(kassette.Laenge);
    t.frei = FreiAngabe(PlatzAuf(katalog, k).freiMinuten);
    t.schreibgeschuetzt = kassette.ReadOnly;
    // The start times as the main window's film table shows them.
    Zeit start = kassette.Startzeit;
    for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
        const Film &film = katalog.Filme[k][f];
        t.filme.append({FormatZeit(start), film.Name, film.Sender});
        start = AddZeit(start, film.Laenge);
    }
    return t;
}

// The spine: the name as large as the label's height and width allow, the
// figures on its right, the films below.
QList<EtikettText> Ruecken(const KassettenTexte &t, Etikett &e)
{
    const double luecke = PunktInMm(6);
    const QString zahlen = t.laenge + QStringLiteral("   ") + t.frei;
    const bool mitFilmen = !t.filme.isEmpty();

    double gross = 24, klein = 9;
    for (;; gross -= Schritt) {
        klein = std::min(9.0, gross);
        const double h = Zeile(e.mass, gross) + (mitFilmen ? Zeile(e.mass, klein) : 0);
        const double b = e.B(t.name, gross, true) + luecke + e.B(zahlen, klein);
        if ((h <= e.hoehe && b <= e.breite) || gross - Schritt < KleinsteSchrift)
            break;
    }
    // At the smallest type the figures stay whole and the name gives way.
    const QString zahlenText = Gekuerzt(zahlen, e.breite, klein, false, e.mass);
    const double zahlenBreite = e.B(zahlenText, klein);
    const QString name = Gekuerzt(t.name, e.breite - zahlenBreite - luecke, gross, true, e.mass);

    // The films: smaller type until all fit, and where not even the
    // smallest holds them, as many as fit and the count of the rest.
    QString filmZeile;
    double filmPunkte = klein;
    if (mitFilmen) {
        QStringList namen;
        for (const auto &f : t.filme)
            namen << f.name;
        const QString alle = namen.join(FilmTrenner);
        while (e.B(alle, filmPunkte) > e.breite && filmPunkte - Schritt >= KleinsteSchrift)
            filmPunkte -= Schritt;
        if (e.B(alle, filmPunkte) <= e.breite) {
            filmZeile = alle;
        } else {
            const qsizetype n = namen.size();
            qsizetype passen = 0;
            for (qsizetype i = 1; i < n; ++i) {
                const QString versuch = QStringList(namen.mid(0, i)).join(FilmTrenner) + FilmTrenner
                    + RueckenRest(int(n - i));
                if (e.B(versuch, filmPunkte) > e.breite)
                    break;
                passen = i;
                filmZeile = versuch;
            }
            if (passen == 0) {
                // Not even the first name whole: shortened, then the rest.
                const QString rest = n > 1 ? FilmTrenner + RueckenRest(int(n - 1)) : QString();
                const QString erster = Gekuerzt(namen[0], e.breite - e.B(rest, filmPunkte),
                                                filmPunkte, false, e.mass);
                filmZeile = erster.isEmpty() ? RueckenRest(int(n)) : erster + rest;
            }
        }
    }

    // A label too low for two lines at the smallest type keeps the first;
    // one too low even for that stays empty.
    if (Zeile(e.mass, gross) > e.hoehe)
        return e.texte;
    const bool filmePassen
        = mitFilmen && Zeile(e.mass, gross) + Zeile(e.mass, filmPunkte) <= e.hoehe;
    const double h = Zeile(e.mass, gross) + (filmePassen ? Zeile(e.mass, filmPunkte) : 0);
    const double oben = std::max(0.0, (e.hoehe - h) / 2);
    const double grund = Grundlinie(e.mass, gross, oben);
    e.Setze(name, 0, grund, gross, true);
    e.Setze(zahlenText, e.breite - zahlenBreite, grund, klein);
    if (filmePassen)
        e.Setze(filmZeile, 0, Grundlinie(e.mass, filmPunkte, oben + Zeile(e.mass, gross)),
                filmPunkte);
    return e.texte;
}

// The face: heading, a line per film, the figures at the foot.
QList<EtikettText> Front(const KassettenTexte &t, Etikett &e)
{
    const qsizetype n = t.filme.size();
    QString fuss = t.laenge + QStringLiteral("   ") + t.frei;
    if (t.schreibgeschuetzt)
        fuss += QStringLiteral("   ") + SchreibgeschuetztText;

    double punkte = 9, kopf = 12;
    qsizetype zeilen = 0; // film lines that fit
    for (;; punkte -= Schritt) {
        // The heading three points larger, less where the name is wide:
        // down to the smallest type before it is shortened.
        kopf = std::min(punkte + 3, 12.0);
        while (kopf - Schritt >= KleinsteSchrift && e.B(t.name, kopf, true) > e.breite)
            kopf -= Schritt;
        const double frei
            = e.hoehe - Zeile(e.mass, kopf) - 0.25 * Zeile(e.mass, punkte) - Zeile(e.mass, punkte);
        zeilen = std::max<qsizetype>(0, qsizetype(std::floor(frei / Zeile(e.mass, punkte) + 1e-9)));
        if (zeilen >= n || punkte - Schritt < KleinsteSchrift)
            break;
    }

    // A label too low for the heading and the foot shows what fits of them.
    if (Zeile(e.mass, kopf) > e.hoehe)
        return e.texte;
    e.Setze(Gekuerzt(t.name, e.breite, kopf, true, e.mass), 0, Grundlinie(e.mass, kopf, 0), kopf,
            true);
    if (Zeile(e.mass, kopf) + Zeile(e.mass, punkte) > e.hoehe)
        return e.texte;

    const bool alle = zeilen >= n;
    const qsizetype gezeigt = alle ? n : std::max<qsizetype>(0, zeilen - 1);
    const double luecke = PunktInMm(punkte * 0.6);
    double zeitBreite = 0;
    for (qsizetype i = 0; i < gezeigt; ++i)
        zeitBreite = std::max(zeitBreite, e.B(t.filme[i].zeit, punkte));
    double oben = Zeile(e.mass, kopf) + 0.25 * Zeile(e.mass, punkte);
    for (qsizetype i = 0; i < gezeigt; ++i, oben += Zeile(e.mass, punkte)) {
        const auto &f = t.filme[i];
        const double grund = Grundlinie(e.mass, punkte, oben);
        e.Setze(f.zeit, 0, grund, punkte);
        // The station gets up to a third of the line, or more where the
        // name leaves more; the name what the station leaves.
        const double nameX = zeitBreite + luecke;
        const double senderPlatz
            = std::max(e.breite * 0.35, e.breite - nameX - e.B(f.name, punkte) - luecke);
        const QString sender = Gekuerzt(f.sender, senderPlatz, punkte, false, e.mass);
        const double senderBreite = e.B(sender, punkte);
        const QString name
            = Gekuerzt(f.name, e.breite - nameX - (sender.isEmpty() ? 0 : senderBreite + luecke),
                       punkte, false, e.mass);
        e.Setze(name, nameX, grund, punkte);
        e.Setze(sender, e.breite - senderBreite, grund, punkte);
    }
    if (!alle && zeilen > 0)
        e.Setze(Gekuerzt(FrontRest(int(n - gezeigt)), e.breite, punkte, false, e.mass), 0,
                Grundlinie(e.mass, punkte, oben), punkte);

    double fussPunkte = punkte;
    while (e.B(fuss, fussPunkte) > e.breite && fussPunkte - Schritt >= KleinsteSchrift)
        fussPunkte -= Schritt;
    e.Setze(Gekuerzt(fuss, e.breite, fussPunkte, false, e.mass), 0,
            Grundlinie(e.mass, fussPunkte, e.hoehe - Zeile(e.mass, fussPunkte)), fussPunkte);
    return e.texte;
}

} // namespace

QList<EtikettText> EtikettInhalt(const Katalog &katalog, int k, const EtikettenBogen &bogen,
                                 const Textmass &mass)
{
    Etikett e(bogen, mass);
    const KassettenTexte t = TexteVon(katalog, k);
    return bogen.Art == EtikettArt::Ruecken ? Ruecken(t, e) : Front(t, e);
}
