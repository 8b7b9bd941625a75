// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ausgabe/pdfblatt.h"

#include "core/kassettenblatt.h"
#include "core/katalog.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <list>
#include <vector>

namespace {

// The sheet is laid out first, page by page, as texts and rules at their
// places; only then is it painted, when the number of pages is known for
// "Seite n von m".

enum Schrift { Normal, Fett, Ueberschrift, Rand, AnzahlSchriften };

class Schriften;

struct Text
{
    QPointF ort; // left end of the base line
    const Schriften *schriften;
    Schrift schrift;
    QString text;
};

struct Seite
{
    QList<Text> texte;
    QList<QLineF> linien;
};

// The fonts of one layout, for one paint device and one size.
class Schriften
{
public:
    Schriften(QPaintDevice *geraet, qreal punkte) : geraet(geraet)
    {
        const qreal groessen[AnzahlSchriften] = {punkte, punkte, punkte * 1.6, 8.0};
        for (int s = 0; s < AnzahlSchriften; ++s) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setStyleHint(QFont::SansSerif);
            // No ligatures: "fi" in a film's name must come out of the PDF as
            // two letters, so that a search finds it.
            f.setStyleStrategy(QFont::PreferNoShaping);
            f.setPointSizeF(groessen[s]);
            f.setBold(s == Fett || s == Ueberschrift);
            fonts[s] = f;
            metriken[s] = QFontMetricsF(f, geraet);
        }
    }

    const QFont &font(Schrift s) const { return fonts[s]; }
    const QFontMetricsF &metrik(Schrift s) const { return metriken[s]; }
    qreal zeile(Schrift s) const { return metriken[s].lineSpacing(); }
    qreal breite(Schrift s, const QString &text) const
    {
        return metriken[s].horizontalAdvance(text);
    }

    // The lines of text wrapped to breite: at word boundaries, within a
    // word only when it is longer than a line. Never cut.
    QStringList umbrochen(Schrift s, const QString &text, qreal breite) const
    {
        if (text.isEmpty())
            return {};
        if (metriken[s].horizontalAdvance(text) <= breite)
            return {text};
        QString ohneUmbruch = text;
        ohneUmbruch.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(ohneUmbruch, fonts[s], geraet);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList zeilen;
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(breite);
            zeilen.append(ohneUmbruch.mid(l.textStart(), l.textLength()));
        }
        layout.endLayout();
        for (QString &z : zeilen) {
            while (z.endsWith(u' ') || z.endsWith(QChar::LineSeparator))
                z.chop(1);
        }
        return zeilen;
    }

private:
    QPaintDevice *geraet;
    std::array<QFont, AnzahlSchriften> fonts;
    std::array<QFontMetricsF, AnzahlSchriften> metriken{
        QFontMetricsF(QFont()), QFontMetricsF(QFont()), QFontMetricsF(QFont()),
        QFontMetricsF(QFont())};
};

constexpr int Spalten = 5;
using Breiten = std::array<qreal, Spalten>;

// One row of the film table, each cell already wrapped into lines.
struct TabellenZeile
{
    std::array<QStringList, Spalten> zellen;
    int zeilen = 1;
};

// A cassette laid out for a width: heading, figures, table.
struct Block
{
    QStringList ueberschrift;
    QStringList kennzahlen;
    Breiten spaltenX{}; // left edge of each column
    Breiten spaltenBreite{};
    QList<TabellenZeile> zeilen;
    bool ohneFilme = false; // "Keine Filme." in place of the table
};

class Setzer
{
public:
    Setzer(const Schriften &s, qreal breite, qreal hoehe, qreal oben)
        : breite(breite), hoehe(hoehe), oben(oben)
    {
        y = oben;
        seite = s.zeile(Normal) * 0.4;
        nimm(s);
    }

    // The type of the blocks laid out from now on. The room beside a cell's
    // text stays that of the first type, so that a cassette set smaller
    // still has its texts where the columns of all the others have them.
    void nimm(const Schriften &schriften)
    {
        sp = &schriften;
        polster = schriften.zeile(Normal) * 0.2;
        abstand = schriften.zeile(Normal) * 0.25;
    }

    qreal seitenHoehe() const { return hoehe; }

    // The columns' widths for the given sheets together: a catalogue gives
    // every cassette's table the same columns, so that they line up from
    // page to page, each as wide as the widest of them needs. The times are
    // measured in the type zeiten where given: a time is never wrapped.
    Breiten spalten(const QList<KassettenBlatt> &blaetter, const Schriften *zeiten = nullptr) const
    {
        // Natural widths: the widest text of each column, its header included.
        const QList<QString> kopf = BlattSpalten();
        std::array<const Schriften *, Spalten> mass{};
        mass.fill(sp);
        if (zeiten)
            mass[0] = mass[4] = zeiten;
        Breiten natuerlich{};
        for (int c = 0; c < Spalten; ++c)
            natuerlich[c] = mass[c]->breite(Fett, kopf[c]);
        for (const KassettenBlatt &blatt : blaetter) {
            for (const BlattZeile &z : blatt.Zeilen) {
                const QString *texte[Spalten] = {&z.Zeit, &z.Sender, &z.Film, &z.Infos, &z.Laenge};
                for (int c = 0; c < Spalten; ++c)
                    natuerlich[c] = std::max(natuerlich[c], mass[c]->breite(Normal, *texte[c]));
            }
        }
        // One device unit more, so that a text given its natural width is not
        // wrapped by a rounding error.
        for (qreal &n : natuerlich)
            n += 2 * seite + 1;
        // Times keep their width. The film's name gets up to 45 % of
        // the rest and the station up to a quarter, the infos what remains;
        // room the infos do not need goes back to the station, then the film.
        // So the infos, the long texts, are what wraps first.
        Breiten w{};
        w[0] = natuerlich[0];
        w[4] = natuerlich[4];
        const qreal rest = std::max<qreal>(breite - w[0] - w[4], breite * 0.5);
        w[2] = std::min(natuerlich[2], rest * 0.45);
        w[1] = std::min(natuerlich[1], rest * 0.25);
        w[3] = rest - w[1] - w[2];
        if (w[3] > natuerlich[3]) {
            qreal ueber = w[3] - natuerlich[3];
            for (const int c : {1, 2}) {
                const qreal mehr = std::min(ueber, natuerlich[c] - w[c]);
                w[c] += mehr;
                ueber -= mehr;
            }
            w[3] = rest - w[1] - w[2];
        }
        return w;
    }

    Block baue(const KassettenBlatt &blatt, const Breiten &w) const
    {
        Block b;
        b.ueberschrift = sp->umbrochen(Ueberschrift, blatt.Ueberschrift, breite);
        const QString zahlen = BlattStartzeitText + u' ' + blatt.Startzeit + QStringLiteral("     ")
            + BlattLaengeText + u' ' + blatt.Laenge + QStringLiteral("     ") + BlattFreiText + u' '
            + blatt.FreieZeit + QStringLiteral("     ") + BlattAnzahlText + u' '
            + blatt.AnzahlFilme;
        b.kennzahlen = sp->umbrochen(Normal, zahlen, breite);
        b.ohneFilme = blatt.Zeilen.isEmpty();
        b.spaltenBreite = w;
        qreal x = 0;
        for (int c = 0; c < Spalten; ++c) {
            b.spaltenX[c] = x;
            x += w[c];
        }

        for (const BlattZeile &z : blatt.Zeilen) {
            TabellenZeile t;
            const QString *texte[Spalten] = {&z.Zeit, &z.Sender, &z.Film, &z.Infos, &z.Laenge};
            for (int c = 0; c < Spalten; ++c) {
                t.zellen[c] = sp->umbrochen(Normal, *texte[c], w[c] - 2 * seite);
                t.zeilen = std::max(t.zeilen, int(t.zellen[c].size()));
            }
            b.zeilen.append(t);
        }
        return b;
    }

    qreal kopfHoehe(const Block &b) const
    {
        return b.ueberschrift.size() * sp->zeile(Ueberschrift) + abstand
            + b.kennzahlen.size() * sp->zeile(Normal) + 2 * abstand;
    }
    qreal tabellenKopfHoehe() const { return sp->zeile(Fett) + 2 * polster; }
    qreal zeilenHoehe(int zeilen) const { return zeilen * sp->zeile(Normal) + 2 * polster; }

    qreal hoeheVon(const Block &b) const
    {
        if (b.ohneFilme)
            return kopfHoehe(b) + sp->zeile(Normal);
        qreal h = kopfHoehe(b) + tabellenKopfHoehe();
        for (const TabellenZeile &z : b.zeilen)
            h += zeilenHoehe(z.zeilen);
        return h;
    }

    // Places the block from the current position on, starting a new page
    // where the rest of this one cannot take it whole; one taller than a page
    // flows on, row by row, and a row taller than a page line by line.
    void setze(const Block &b, bool ersterAufSeite)
    {
        const qreal h = hoeheVon(b);
        if (!ersterAufSeite && y > oben) {
            y += sp->zeile(Normal) * 1.5; // space between two cassettes
            if (y + h > oben + hoehe)
                neueSeite();
        }
        if (seiten.isEmpty())
            neueSeite();

        for (const QString &z : b.ueberschrift) {
            y += sp->zeile(Ueberschrift);
            text({0, y - sp->metrik(Ueberschrift).descent()}, Ueberschrift, z);
        }
        y += abstand;
        for (const QString &z : b.kennzahlen) {
            y += sp->zeile(Normal);
            text({0, y - sp->metrik(Normal).descent()}, Normal, z);
        }
        y += 2 * abstand;
        if (b.ohneFilme) {
            y += sp->zeile(Normal);
            text({0, y - sp->metrik(Normal).descent()}, Normal, BlattKeineFilmeText);
            return;
        }
        tabellenKopf(b);
        for (const TabellenZeile &z : b.zeilen) {
            int ab = 0;
            while (ab < z.zeilen) {
                const qreal frei = oben + hoehe - y;
                int passen = int((frei - 2 * polster) / sp->zeile(Normal) + 1e-6);
                const int bleiben = z.zeilen - ab;
                // A row moves to the next page whole where it fits there.
                if (passen < bleiben
                    && (zeilenHoehe(bleiben) <= hoehe - tabellenKopfHoehe() || passen < 1)) {
                    neueSeite();
                    tabellenKopf(b);
                    continue;
                }
                passen = std::min(passen, bleiben);
                zeile(b, z, ab, ab + passen);
                ab += passen;
            }
        }
    }

    void leereSeite(const QString &hinweis)
    {
        neueSeite();
        y += sp->zeile(Normal);
        text({0, y - sp->metrik(Normal).descent()}, Normal, hinweis);
    }

    QList<Seite> seiten;
    qreal y = 0;

private:
    void neueSeite()
    {
        seiten.append(Seite());
        y = oben;
    }

    void text(QPointF ort, Schrift schrift, const QString &t)
    {
        seiten.last().texte.append({ort, sp, schrift, t});
    }

    void tabellenKopf(const Block &b)
    {
        const QList<QString> kopf = BlattSpalten();
        const qreal unten = y + tabellenKopfHoehe();
        for (int c = 0; c < Spalten; ++c)
            text({b.spaltenX[c] + seite, unten - polster - sp->metrik(Fett).descent()}, Fett,
                 kopf[c]);
        seiten.last().linien.append(QLineF(0, unten, breite, unten));
        y = unten;
    }

    void zeile(const Block &b, const TabellenZeile &z, int von, int bis)
    {
        const qreal zh = sp->zeile(Normal);
        for (int c = 0; c < Spalten; ++c) {
            const QStringList &zellen = z.zellen[c];
            for (int i = von; i < bis && i < zellen.size(); ++i)
                text({b.spaltenX[c] + seite,
                      y + polster + (i - von + 1) * zh - sp->metrik(Normal).descent()},
                     Normal, zellen[i]);
        }
        y += zeilenHoehe(bis - von);
        seiten.last().linien.append(QLineF(0, y, breite, y));
    }

    const Schriften *sp = nullptr;
    qreal breite, hoehe, oben;
    qreal polster, abstand;
    qreal seite; // room left and right of a cell's text
};

QPageLayout A4Seite()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

// Paints the laid-out pages; kopf/fuss draw what every page carries.
template<typename Rand> bool Male(QPdfWriter &writer, const QList<Seite> &seiten, Rand rand)
{
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QPen duenn(QColor(0x80, 0x80, 0x80));
    duenn.setWidthF(writer.resolution() / 200.0); // about a third of a point
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        if (i > 0 && !writer.newPage())
            return false;
        const Seite &seite = seiten[i];
        painter.setPen(duenn);
        painter.drawLines(seite.linien);
        painter.setPen(Qt::black);
        Schrift aktuell = AnzahlSchriften;
        const Schriften *aktuelle = nullptr;
        for (const Text &t : seite.texte) {
            if (t.schrift != aktuell || t.schriften != aktuelle) {
                aktuell = t.schrift;
                aktuelle = t.schriften;
                painter.setFont(aktuelle->font(aktuell));
            }
            painter.drawText(t.ort, t.text);
        }
        rand(painter, int(i) + 1, int(seiten.size()));
    }
    return painter.end();
}

void Fuss(QPainter &painter, const Schriften &s, qreal breite, qreal hoehe, int n, int m)
{
    painter.setFont(s.font(Rand));
    painter.setPen(Qt::black);
    const QString text = QStringLiteral("Seite %1 von %2").arg(n).arg(m);
    painter.drawText(QPointF((breite - s.breite(Rand, text)) / 2, hoehe - s.metrik(Rand).descent()),
                     text);
}

} // namespace

int SchreibeKassettenPdf(const Katalog &katalog, int k, QIODevice &ziel, QDate datum)
{
    QPdfWriter writer(&ziel);
    writer.setPageLayout(A4Seite());
    writer.setTitle(katalog.Kassetten[k].Name);
    writer.setCreator(QStringLiteral("Kalvoren"));
    const qreal breite = writer.width();
    const qreal hoehe = writer.height();
    const KassettenBlatt blatt = BlattVon(katalog, k);

    const QString datumText = datum.toString(QStringLiteral("dd.MM.yyyy"));
    // From 10 points down to 6 until the sheet fits one page above its foot.
    for (qreal punkte = 10.0; punkte >= 6.0; punkte -= 0.5) {
        Schriften s(&writer, punkte);
        const qreal fuss = s.zeile(Rand) * 2;
        Setzer setzer(s, breite, hoehe - fuss, 0);
        const Block b = setzer.baue(blatt, setzer.spalten({blatt}));
        if (setzer.hoeheVon(b) <= hoehe - fuss || punkte <= 6.0) {
            setzer.setze(b, true);
            const bool ok = Male(writer, setzer.seiten, [&](QPainter &p, int n, int m) {
                // The program and the date, as on the catalogue's pages, so
                // that a sheet found in a box later tells where and when it
                // came from; the page count only where there is more than one.
                p.setFont(s.font(Rand));
                p.setPen(Qt::black);
                const qreal grund = hoehe - s.metrik(Rand).descent();
                p.drawText(QPointF(0, grund), QStringLiteral("Kalvoren"));
                p.drawText(QPointF(breite - s.breite(Rand, datumText), grund), datumText);
                if (m > 1)
                    Fuss(p, s, breite, hoehe, n, m);
            });
            return ok ? int(setzer.seiten.size()) : 0;
        }
    }
    return 0;
}

int SchreibeKatalogPdf(const Katalog &katalog, QIODevice &ziel, QDate datum)
{
    QPdfWriter writer(&ziel);
    writer.setPageLayout(A4Seite());
    writer.setTitle(KatalogPdfTitel);
    writer.setCreator(QStringLiteral("Kalvoren"));
    const qreal breite = writer.width();
    const qreal hoehe = writer.height();
    Schriften s(&writer, 9.0);
    const qreal kopf = s.zeile(Rand) * 2;
    const qreal fuss = s.zeile(Rand) * 2;

    Setzer setzer(s, breite, hoehe - kopf - fuss, kopf);
    if (katalog.AnzKassetten == 0)
        setzer.leereSeite(QStringLiteral("Der Katalog enthält keine Kassetten."));
    QList<KassettenBlatt> blaetter;
    for (int k = 1; k <= katalog.AnzKassetten; ++k)
        blaetter.append(BlattVon(katalog, k));

    // The catalogue's type and the smaller ones, from 9 points down to 6.
    std::vector<const Schriften *> typen{&s};
    std::list<Schriften> kleiner;
    for (qreal punkte = 8.5; punkte >= 6.0; punkte -= 0.5)
        typen.push_back(&kleiner.emplace_back(&writer, punkte));
    struct Gesetzt
    {
        Block block;
        const Schriften *schriften;
    };
    // Lays out a cassette with the columns w in the largest type that fits
    // it on one page, as on its own sheet; else in the smallest, to be split
    // over pages.
    const auto lege = [&](const KassettenBlatt &blatt, const Breiten &w, bool &passt) {
        Gesetzt g;
        passt = false;
        for (const Schriften *t : typen) {
            setzer.nimm(*t);
            g = {setzer.baue(blatt, w), t};
            passt = setzer.hoeheVon(g.block) <= setzer.seitenHoehe();
            if (passt)
                break;
        }
        return g;
    };
    // Lays out every cassette with the columns w. False, at once, where one
    // does not fit on a page even in the smallest type, unless alle asks
    // for every cassette all the same. The one that failed last time is
    // tried first, so that columns that will not do cost little.
    std::vector<Gesetzt> gesetzt;
    qsizetype schwierig = -1;
    const auto ordne = [&](const Breiten &w, bool alle) {
        gesetzt.clear();
        bool passt = false;
        if (schwierig >= 0 && !alle) {
            lege(blaetter[schwierig], w, passt);
            if (!passt)
                return false;
        }
        bool jede = true;
        for (qsizetype i = 0; i < blaetter.size(); ++i) {
            gesetzt.push_back(lege(blaetter[i], w, passt));
            if (!passt) {
                jede = false;
                schwierig = i;
                if (!alle)
                    return false;
            }
        }
        return jede;
    };
    // Every cassette's table gets the same columns, so that they line up
    // from page to page: as wide as the catalogue's texts need in its type.
    // Where that leaves a cassette's infos too little room for one page
    // (the wide names being another cassette's), the columns are measured
    // in smaller type instead, narrower for the names and wider for the
    // infos, for all cassettes alike (the times keep the catalogue's type);
    // only where none will do is the long cassette split, in the widest
    // columns.
    bool alle = false;
    for (size_t i = 0; i < typen.size() && !alle; ++i) {
        setzer.nimm(*typen[i]);
        alle = ordne(setzer.spalten(blaetter, &s), false);
    }
    if (!alle) {
        setzer.nimm(s);
        ordne(setzer.spalten(blaetter), true);
    }
    for (const Gesetzt &g : gesetzt) {
        setzer.nimm(*g.schriften);
        setzer.setze(g.block, false);
    }

    const QString datumText = datum.toString(QStringLiteral("dd.MM.yyyy"));
    const bool ok = Male(writer, setzer.seiten, [&](QPainter &p, int n, int m) {
        p.setFont(s.font(Rand));
        p.setPen(Qt::black);
        const qreal grund = s.zeile(Rand) - s.metrik(Rand).descent();
        p.drawText(QPointF(0, grund), KatalogPdfTitel);
        p.drawText(QPointF(breite - s.breite(Rand, datumText), grund), datumText);
        QPen duenn(QColor(0x80, 0x80, 0x80));
        duenn.setWidthF(writer.resolution() / 200.0);
        p.setPen(duenn);
        p.drawLine(QLineF(0, s.zeile(Rand) * 1.3, breite, s.zeile(Rand) * 1.3));
        Fuss(p, s, breite, hoehe, n, m);
    });
    return ok ? int(setzer.seiten.size()) : 0;
}
