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
#include <utility>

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

QString AmWortGekuerzt(const QString &text, double breite, double punkte, bool fett,
                       const Textmass &mass)
{
    if (mass.Breite(text, punkte, fett) <= breite)
        return text;
    const QString auslassung = QStringLiteral("…");
    // What stands before a cut: no space, nor a separator that would point
    // at nothing ("Geschichte /…").
    const QString trenner = QStringLiteral(" /-–—,;:·(&+");
    for (qsizetype i = text.lastIndexOf(u' '); i > 0; i = text.lastIndexOf(u' ', i - 1)) {
        QString kopf = text.left(i);
        while (!kopf.isEmpty() && trenner.contains(kopf.back()))
            kopf.chop(1);
        if (!kopf.isEmpty() && mass.Breite(kopf + auslassung, punkte, fett) <= breite)
            return kopf + auslassung;
    }
    return Gekuerzt(text, breite, punkte, fett, mass);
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

// The text up to its last space where that start fits in breite (no space
// left at either end), and the rest; a text without such a space is broken
// after the widest start that fits, inside its first word.
std::pair<QString, QString> ErsteZeile(const QString &text, double breite, double punkte, bool fett,
                                       const Textmass &mass)
{
    const auto ohneLeer = [](QString t) {
        while (t.startsWith(u' '))
            t.remove(0, 1);
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    for (qsizetype i = text.lastIndexOf(u' '); i > 0; i = text.lastIndexOf(u' ', i - 1)) {
        const QString kopf = ohneLeer(text.left(i));
        if (!kopf.isEmpty() && mass.Breite(kopf, punkte, fett) <= breite)
            return {kopf, ohneLeer(text.mid(i + 1))};
    }
    qsizetype n = text.size();
    while (n > 1 && mass.Breite(text.left(n), punkte, fett) > breite)
        --n;
    if (n < text.size() && text.at(n).isLowSurrogate())
        --n;
    return {text.left(n), ohneLeer(text.mid(n))};
}

// The spine: the name as large as the label's height and width allow, the
// figures on its right, the films below in what height is left.
QList<EtikettText> Ruecken(const KassettenTexte &t, Etikett &e)
{
    const double luecke = PunktInMm(6);
    const QString zahlen = t.laenge + QStringLiteral("   ") + t.frei;
    const auto klein = [](double gross) { return std::min(9.0, gross); };
    const double eps = 1e-9;

    // A label too low for one line of the name takes it smaller, one too
    // low even for the smallest type stays empty.
    double hoechstens = 24;
    while (Zeile(e.mass, hoechstens) > e.hoehe && hoechstens - Schritt >= KleinsteSchrift)
        hoechstens -= Schritt;
    if (Zeile(e.mass, hoechstens) > e.hoehe)
        return e.texte;
    const double mindestens = std::min(KleinsteNamenSchrift, hoechstens);
    const double ueblich = std::max(mindestens, klein(hoechstens)); // the films' own size
    // The figures stay whole; the name's first line has what they leave.
    const auto zahlenText
        = [&](double s) { return Gekuerzt(zahlen, e.breite, klein(s), false, e.mass); };
    const auto ersteBreite
        = [&](double s) { return e.breite - e.B(zahlenText(s), klein(s)) - luecke; };
    const auto passtEine = [&](double s) { return e.B(t.name, s, true) <= ersteBreite(s); };
    const auto hoch = [&](double s, int zeilen, bool filme) {
        return zeilen * Zeile(e.mass, s) + (filme ? Zeile(e.mass, KleinsteSchrift) : 0)
            <= e.hoehe + eps;
    };
    const bool mitFilmen = !t.filme.isEmpty();

    QStringList namenZeilen;
    double gross = mindestens;
    const auto versuche = [&](double von, double bis, int zeilen, bool filme) {
        for (double p = von; p >= bis - eps && namenZeilen.isEmpty(); p -= Schritt) {
            if (!hoch(p, zeilen, filme))
                continue;
            if (zeilen == 1) {
                if (passtEine(p))
                    namenZeilen = {t.name};
            } else {
                const auto [erste, rest] = ErsteZeile(t.name, ersteBreite(p), p, true, e.mass);
                if (e.B(rest, p, true) <= e.breite)
                    namenZeilen = {erste, rest};
            }
            if (!namenZeilen.isEmpty())
                gross = p;
        }
    };
    // One line, not smaller than the films' own type; then two, first with
    // the films' line below, then in its room: the films give way before the
    // name shrinks. One line below the films' type only on a label too low
    // for two.
    versuche(hoechstens, ueblich, 1, false);
    versuche(hoechstens, ueblich, 2, mitFilmen);
    versuche(hoechstens, mindestens, 2, false);
    versuche(klein(hoechstens), mindestens, 1, false);
    if (namenZeilen.isEmpty()) {
        // Cut after a word at the smallest size a name takes.
        gross = mindestens;
        if (hoch(gross, 2, false)) {
            const auto [erste, rest] = ErsteZeile(t.name, ersteBreite(gross), gross, true, e.mass);
            namenZeilen = {erste, AmWortGekuerzt(rest, e.breite, gross, true, e.mass)};
        } else {
            namenZeilen = {AmWortGekuerzt(t.name, ersteBreite(gross), gross, true, e.mass)};
        }
    }
    const QString zahlenZeile = zahlenText(gross);
    const double zahlenBreite = e.B(zahlenZeile, klein(gross));
    const double namenHoehe = namenZeilen.size() * Zeile(e.mass, gross);

    // The films in the height the name leaves, never larger than the name:
    // smaller type until all fit, and where not even the smallest holds
    // them, as many as fit and the count of the rest; no line where not
    // even the smallest type has room.
    QString filmZeile;
    double filmPunkte = klein(gross);
    while (namenHoehe + Zeile(e.mass, filmPunkte) > e.hoehe
           && filmPunkte - Schritt >= KleinsteSchrift)
        filmPunkte -= Schritt;
    const bool filmZeileDa = mitFilmen && namenHoehe + Zeile(e.mass, filmPunkte) <= e.hoehe + eps;
    if (filmZeileDa) {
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

    const double h = namenHoehe + (filmZeileDa ? Zeile(e.mass, filmPunkte) : 0);
    const double oben = std::max(0.0, (e.hoehe - h) / 2);
    for (qsizetype i = 0; i < namenZeilen.size(); ++i)
        e.Setze(namenZeilen[i], 0, Grundlinie(e.mass, gross, oben + i * Zeile(e.mass, gross)),
                gross, true);
    e.Setze(zahlenZeile, e.breite - zahlenBreite, Grundlinie(e.mass, gross, oben), klein(gross));
    if (filmZeileDa)
        e.Setze(filmZeile, 0, Grundlinie(e.mass, filmPunkte, oben + namenHoehe), filmPunkte);
    return e.texte;
}

// The face's heading: its lines and their type size.
struct Kopf
{
    QStringList zeilen;
    double punkte = 0;
    bool ganz = true; // not shortened
};

// The name on one line at the largest size; else on two at the largest
// size that holds it whole, down to mindestens; else on three where
// zeilenPlatz allows, likewise; else, where the label has no room for more, on one at the
// largest size that holds it; else on as many lines as it has room for at
// mindestens, the last shortened at a word. zeilenPlatz says whether the
// label has room for that many lines at a given size.
Kopf KopfFuer(const QString &name, double hoechstens, double mindestens,
              const std::function<bool(double, int)> &zeilenPlatz, const Etikett &e)
{
    if (e.B(name, hoechstens, true) <= e.breite)
        return {{name}, hoechstens};
    constexpr int MehrsteZeilen = 3;
    // The name wrapped into at most z lines at size p, the last shortened
    // where it does not fit.
    const auto umbrochen = [&](double p, int z, bool &ganz) {
        QStringList zeilen;
        QString rest = name;
        while (zeilen.size() + 1 < z && e.B(rest, p, true) > e.breite) {
            auto [erste, weiter] = ErsteZeile(rest, e.breite, p, true, e.mass);
            zeilen << erste;
            rest = weiter;
        }
        ganz = e.B(rest, p, true) <= e.breite;
        zeilen << (ganz ? rest : AmWortGekuerzt(rest, e.breite, p, true, e.mass));
        return zeilen;
    };
    const double eps = 1e-9;
    // Two lines at any size before a third.
    for (int z = 2; z <= MehrsteZeilen; ++z) {
        for (double p = hoechstens; p >= mindestens - eps; p -= Schritt) {
            bool ganz = false;
            const QStringList zeilen = zeilenPlatz(p, z) ? umbrochen(p, z, ganz) : QStringList();
            if (ganz)
                return {zeilen, p};
        }
    }
    for (double p = hoechstens; p >= mindestens - eps; p -= Schritt) {
        if (e.B(name, p, true) <= e.breite)
            return {{name}, p};
    }
    int z = 1;
    while (z < MehrsteZeilen && zeilenPlatz(mindestens, z + 1))
        ++z;
    bool ganz = false;
    const QStringList zeilen = umbrochen(mindestens, z, ganz);
    return {zeilen, mindestens, ganz};
}

// The face: heading, a line per film, the figures at the foot.
QList<EtikettText> Front(const KassettenTexte &t, Etikett &e)
{
    const qsizetype n = t.filme.size();
    QString fuss = t.laenge + QStringLiteral("   ") + t.frei;
    if (t.schreibgeschuetzt)
        fuss += QStringLiteral("   ") + SchreibgeschuetztText;

    double punkte = 9;
    Kopf kopf;
    qsizetype zeilen = 0; // film lines that fit
    const auto kopfHoehe = [&] { return kopf.zeilen.size() * Zeile(e.mass, kopf.punkte); };
    for (;; punkte -= Schritt) {
        // The heading three points larger than the films, less where the
        // name is wide, never smaller than they are. A label too low for
        // that takes it as small as it must.
        double hoechstens = std::min(punkte + 3, 12.0);
        while (Zeile(e.mass, hoechstens) > e.hoehe && hoechstens - Schritt >= KleinsteSchrift)
            hoechstens -= Schritt;
        const double mindestens = std::min(hoechstens, std::max(punkte, KleinsteNamenSchrift));
        // A second line of the name where the foot still has room below
        // it, a third only where the films still all fit.
        const auto zeilenPlatz = [&](double p, int z) {
            const double unten = (z <= 2 ? 1.0 : 1.25 + double(n)) * Zeile(e.mass, punkte);
            return z * Zeile(e.mass, p) + unten <= e.hoehe + 1e-9;
        };
        kopf = KopfFuer(t.name, hoechstens, mindestens, zeilenPlatz, e);
        const double frei
            = e.hoehe - kopfHoehe() - 0.25 * Zeile(e.mass, punkte) - Zeile(e.mass, punkte);
        zeilen = std::max<qsizetype>(0, qsizetype(std::floor(frei / Zeile(e.mass, punkte) + 1e-9)));
        // Smaller films also for a name that their size keeps from being
        // whole, as far as a name may shrink.
        if ((zeilen >= n && (kopf.ganz || punkte <= KleinsteNamenSchrift))
            || punkte - Schritt < KleinsteSchrift)
            break;
    }

    // A label too low for the heading and the foot shows what fits of them.
    if (Zeile(e.mass, kopf.punkte) > e.hoehe)
        return e.texte;
    for (qsizetype i = 0; i < kopf.zeilen.size(); ++i)
        e.Setze(kopf.zeilen[i], 0, Grundlinie(e.mass, kopf.punkte, i * Zeile(e.mass, kopf.punkte)),
                kopf.punkte, true);
    if (kopfHoehe() + Zeile(e.mass, punkte) > e.hoehe)
        return e.texte;

    const bool alle = zeilen >= n;
    const qsizetype gezeigt = alle ? n : std::max<qsizetype>(0, zeilen - 1);
    const double luecke = PunktInMm(punkte * 0.6);
    double zeitBreite = 0;
    for (qsizetype i = 0; i < gezeigt; ++i)
        zeitBreite = std::max(zeitBreite, e.B(t.filme[i].zeit, punkte));
    double oben = kopfHoehe() + 0.25 * Zeile(e.mass, punkte);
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
