// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/htmlseite.h"

#include "core/kassettenblatt.h"
#include "core/katalog.h"
#include "core/kataloge.h"
#include "core/platz.h"

#include "core/htmlquellen.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

// A source for the Content-Security-Policy: exactly this inline text may run.
QString Hash(const QString &inhalt)
{
    return QStringLiteral("'sha256-")
        + QString::fromLatin1(
               QCryptographicHash::hash(inhalt.toUtf8(), QCryptographicHash::Sha256).toBase64())
        + u'\'';
}

QString Attr(const char *name, const QString &wert)
{
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + HtmlText(wert) + u'"';
}

QString Filme(long long n)
{
    return TausenderText(n) + (n == 1 ? QStringLiteral(" Film") : QStringLiteral(" Filme"));
}

// The tape as a bar: one segment per film in proportion to its length, then
// the free rest. The whole width is the cassette's length, or the films'
// sum when they overfill it: then what lies beyond the tape's end is
// covered in a warning colour, after a mark at the end.
QString Band(const Katalog &katalog, int k, const KassettenBlatt &blatt)
{
    const Kassette &kassette = katalog.Kassetten[k];
    const int frei = PlatzAuf(katalog, k).freiMinuten;
    long long summe = 0;
    for (int f = 1; f <= kassette.AnzahlFilme; ++f)
        summe += std::max(0, InMinuten(katalog.Filme[k][f].Laenge));
    const long long laenge = std::max(0, InMinuten(kassette.Laenge));
    const long long breite = std::max({1LL, summe, laenge});

    QString beschreibung = QStringLiteral("Band: ") + Filme(kassette.AnzahlFilme);
    beschreibung += frei >= 0 ? QStringLiteral(", frei ") + blatt.FreieZeit
                              : QStringLiteral(", überfüllt um ") + BlattMinuten(-frei);

    QString s
        = QStringLiteral("<svg class=\"band\" viewBox=\"0 0 %1 10\" preserveAspectRatio=\"none\" "
                         "role=\"img\"")
              .arg(breite)
        + Attr("aria-label", beschreibung) + QStringLiteral(">\n");
    s += QStringLiteral("<rect class=\"grund\" x=\"0\" y=\"0\" width=\"%1\" height=\"10\"/>\n")
             .arg(breite);
    long long x = 0;
    for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
        const long long l = std::max(0, InMinuten(katalog.Filme[k][f].Laenge));
        s += QStringLiteral("<rect class=\"film %1\" x=\"%2\" y=\"0\" width=\"%3\" height=\"10\">"
                            "<title>")
                 .arg(f % 2 ? QStringLiteral("a") : QStringLiteral("b"))
                 .arg(x)
                 .arg(l)
            + HtmlText(katalog.Filme[k][f].Name) + QStringLiteral("</title></rect>\n");
        x += l;
    }
    if (frei > 0)
        s += QStringLiteral("<rect class=\"frei\" x=\"%1\" y=\"0\" width=\"%2\" height=\"10\">"
                            "<title>frei: ")
                 .arg(x)
                 .arg(frei)
            + HtmlText(blatt.FreieZeit) + QStringLiteral("</title></rect>\n");
    if (summe > laenge)
        s += QStringLiteral("<rect class=\"zuviel\" x=\"%1\" y=\"0\" width=\"%2\" height=\"10\">"
                            "<title>")
                 .arg(laenge)
                 .arg(summe - laenge)
            + HtmlText(blatt.FreieZeit)
            + QStringLiteral("</title></rect>\n<line class=\"ende\" x1=\"%1\" y1=\"0\" x2=\"%1\" "
                             "y2=\"10\"/>\n")
                  .arg(laenge);
    s += QStringLiteral("</svg>\n");
    return s;
}

// The ids of cassette k's section and of its heading; vor sets apart the
// ids of catalogues shown on one page.
QString KassettenId(const QString &vor, int k)
{
    return vor + QStringLiteral("kassette-%1").arg(k);
}

// On a page of several catalogues (dazu not empty) the headings of a
// catalogue's list and cassettes stand one level below the catalogue's own
// heading for a screen reader; they stay h2 elements, which the page's
// script and style look for.
QString UnterStufe(const QString &dazu)
{
    return dazu.isEmpty() ? QString() : QStringLiteral(" aria-level=\"3\"");
}

// At the top: every cassette with its free time, each a link to its section.
// dazu (" <id>" or "") adds the catalogue's heading to the names of the
// list and of each cassette's section, which a screen reader offers as
// landmarks: on a page of several catalogues "Kassetten" and a cassette's
// name may stand in more than one of them.
QString Kassettenliste(const Katalog &katalog, const QString &vor, const QString &dazu)
{
    QString s = QStringLiteral("<nav class=\"liste\" aria-labelledby=\"%1liste-n%2\">\n"
                               "<h2 id=\"%1liste-n\"%3>Kassetten</h2>\n<ol>\n")
                    .arg(vor, dazu, UnterStufe(dazu));
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        const int frei = PlatzAuf(katalog, k).freiMinuten;
        s += QStringLiteral("<li><a href=\"#%1\">").arg(KassettenId(vor, k))
            + HtmlText(katalog.Kassetten[k].Name)
            + QStringLiteral("</a> <span class=\"%1\">")
                  .arg(frei < 0 ? QStringLiteral("frei zuviel") : QStringLiteral("frei"))
            + HtmlText(FreiAngabe(frei)) + QStringLiteral("</span></li>\n");
    }
    s += QStringLiteral("</ol>\n</nav>\n");
    return s;
}

QString Kassettenteil(const Katalog &katalog, int k, const QString &vor, const QString &dazu)
{
    const Kassette &kassette = katalog.Kassetten[k];
    const KassettenBlatt blatt = BlattVon(katalog, k);
    const QString id = KassettenId(vor, k);
    QString s = QStringLiteral("<section class=\"kassette\" id=\"%1\" aria-labelledby=\"%1-n%2\">\n"
                               "<h2 id=\"%1-n\"%3>")
                    .arg(id, dazu, UnterStufe(dazu))
        + HtmlText(kassette.Name) + QStringLiteral("</h2>\n<dl class=\"daten\">\n");
    const auto datum = [&s](const QString &titel, const QString &wert, bool warnung = false) {
        s += QStringLiteral("<div><dt>") + HtmlText(titel)
            + (warnung ? QStringLiteral("</dt><dd class=\"zuviel\">") : QStringLiteral("</dt><dd>"))
            + HtmlText(wert) + QStringLiteral("</dd></div>\n");
    };
    datum(QStringLiteral("Startzeit"), blatt.Startzeit);
    datum(QStringLiteral("Länge"), blatt.Laenge);
    datum(QStringLiteral("Freie Zeit"), blatt.FreieZeit, PlatzAuf(katalog, k).freiMinuten < 0);
    s += QStringLiteral("</dl>\n");
    if (kassette.ReadOnly)
        s += QStringLiteral("<p class=\"schutz\">schreibgeschützt</p>\n");
    s += Band(katalog, k, blatt);
    // After the cassette, the way back to the list at the top.
    const QString hoch = QStringLiteral("<p class=\"hoch\"><a href=\"#anfang\">Nach oben</a></p>\n"
                                        "</section>\n");
    if (blatt.Zeilen.isEmpty()) {
        s += QStringLiteral("<p class=\"leer\">Keine Filme</p>\n") + hoch;
        return s;
    }
    s += QStringLiteral("<div class=\"rahmen\"><table class=\"filme\">\n<caption>Filme auf ")
        + HtmlText(kassette.Name) + QStringLiteral("</caption>\n<thead><tr>");
    for (const QString &spalte : BlattSpalten())
        s += QStringLiteral("<th scope=\"col\">") + HtmlText(spalte) + QStringLiteral("</th>");
    s += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (qsizetype f = 0; f < blatt.Zeilen.size(); ++f) {
        const BlattZeile &z = blatt.Zeilen[f];
        s += QStringLiteral("<tr id=\"%1f%2-%3\">").arg(vor).arg(k).arg(f + 1);
        for (const QString *zelle : {&z.Zeit, &z.Sender, &z.Film, &z.Infos, &z.Laenge})
            s += QStringLiteral("<td>") + HtmlText(*zelle) + QStringLiteral("</td>");
        s += QStringLiteral("</tr>\n");
    }
    s += QStringLiteral("</tbody>\n</table></div>\n") + hoch;
    return s;
}

} // namespace

QString HtmlText(QStringView text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            s += QStringLiteral("&amp;");
            break;
        case u'<':
            s += QStringLiteral("&lt;");
            break;
        case u'>':
            s += QStringLiteral("&gt;");
            break;
        case u'"':
            s += QStringLiteral("&quot;");
            break;
        case u'\'':
            s += QStringLiteral("&#39;");
            break;
        default:
            s += c;
        }
    }
    return s;
}

QString TausenderText(long long zahl)
{
    QString ziffern = QString::number(zahl < 0 ? -zahl : zahl);
    for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3)
        ziffern.insert(i, u'.');
    return zahl < 0 ? u'-' + ziffern : ziffern;
}

QString AnzahlText(long long gefunden, long long alle)
{
    return TausenderText(gefunden) + QStringLiteral(" von ") + TausenderText(alle)
        + (alle == 1 ? QStringLiteral(" Film") : QStringLiteral(" Filmen"));
}

namespace {

long long FilmeIn(const Katalog &katalog)
{
    long long n = 0;
    for (int k = 1; k <= katalog.AnzKassetten; ++k)
        n += katalog.Kassetten[k].AnzahlFilme;
    return n;
}

// The list of cassettes and every cassette's section, the ids marked by vor,
// their names extended by dazu (see Kassettenliste).
QString Kassetten(const Katalog &katalog, const QString &vor, const QString &dazu)
{
    QString s;
    if (katalog.AnzKassetten > 0)
        s += Kassettenliste(katalog, vor, dazu);
    for (int k = 1; k <= katalog.AnzKassetten; ++k)
        s += Kassettenteil(katalog, k, vor, dazu);
    if (katalog.AnzKassetten == 0)
        s += QStringLiteral("<p class=\"leer\">Keine Kassetten</p>\n");
    return s;
}

// The page around inhalt (the cassettes' part). zusatzCss and zusatzJs,
// where given, follow the page's own style sheet and script; hinweis is
// HTML shown under the date.
QString Seite(const QString &titel, QDate datum, long long alle, const QString &hinweis,
              const QString &inhalt, const QString &zusatzCss = QString(),
              const QString &zusatzJs = QString())
{
    // Kept as files of their own in core/html/, so that they can be read
    // and checked as what they are.
    const QString css = QString::fromUtf8(SeiteCss);
    const QString js = QString::fromUtf8(SeiteJs);

    QString s;
    s.reserve(4096 + inhalt.size());
    s += QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    // Nothing but the page's own style sheets and scripts; no fonts, images,
    // frames, forms or connections from anywhere.
    s += QStringLiteral(
             "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
             "script-src ")
        + Hash(js) + (zusatzJs.isEmpty() ? QString() : u' ' + Hash(zusatzJs))
        + QStringLiteral("; style-src ") + Hash(css)
        + (zusatzCss.isEmpty() ? QString() : u' ' + Hash(zusatzCss))
        + QStringLiteral("; img-src data:; base-uri 'none'; form-action 'none'\">\n");
    // Without an icon of its own a browser would ask the file's folder for one.
    s += QStringLiteral("<link rel=\"icon\" href=\"data:,\">\n<title>") + HtmlText(titel)
        + QStringLiteral("</title>\n<style>") + css + QStringLiteral("</style>\n");
    if (!zusatzCss.isEmpty())
        s += QStringLiteral("<style>") + zusatzCss + QStringLiteral("</style>\n");
    s += QStringLiteral("</head>\n<body>\n");
    s += QStringLiteral("<header id=\"anfang\">\n<h1>") + HtmlText(titel)
        + QStringLiteral("</h1>\n<p class=\"stand\">Stand: <time datetime=\"")
        + datum.toString(Qt::ISODate) + QStringLiteral("\">")
        + datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("</time></p>\n") + hinweis;
    // The search and the switch work only with the script, which shows them.
    s += QStringLiteral(
        "<div class=\"suche\" id=\"suchleiste\" hidden>\n"
        "<label for=\"suche\">Suchen</label>\n"
        "<input type=\"search\" id=\"suche\" autocomplete=\"off\" spellcheck=\"false\">\n"
        "<label class=\"schalter\"><input type=\"checkbox\" id=\"alle\"> Alle Filme in einer "
        "Tabelle</label>\n</div>\n");
    s += QStringLiteral("<p id=\"anzahl\" role=\"status\" aria-live=\"polite\">")
        + AnzahlText(alle, alle)
        + QStringLiteral("</p>\n</header>\n<main>\n<div id=\"kassetten\">\n");
    s += inhalt;
    s += QStringLiteral("</div>\n<div id=\"alleFilme\" hidden></div>\n</main>\n<script>") + js
        + QStringLiteral("</script>\n");
    if (!zusatzJs.isEmpty())
        s += QStringLiteral("<script>") + zusatzJs + QStringLiteral("</script>\n");
    s += QStringLiteral("</body>\n</html>\n");
    return s;
}

} // namespace

QString HtmlSeite(const Katalog &katalog, QDate datum)
{
    // One catalogue: its ids need no mark of their own.
    return Seite(QStringLiteral("Kalvoren – Katalog"), datum, FilmeIn(katalog), QString(),
                 Kassetten(katalog, QString(), QString()));
}

QString HtmlSeite(const std::vector<HtmlKatalog> &kataloge, const QStringList &ausgelassen,
                  QDate datum)
{
    long long alle = 0;
    QString inhalt;
    for (size_t i = 0; i < kataloge.size(); ++i) {
        const Katalog &katalog = *kataloge[i].katalog;
        alle += FilmeIn(katalog);
        const QString id = QStringLiteral("katalog-%1").arg(i + 1);
        inhalt += QStringLiteral("<section class=\"katalog\" id=\"%1\" aria-labelledby=\"%1-n\">\n"
                                 "<h2 id=\"%1-n\">")
                      .arg(id)
            + HtmlText(KatalogAnzeige(kataloge[i].name)) + QStringLiteral("</h2>\n")
            + Kassetten(katalog, QStringLiteral("k%1-").arg(i + 1),
                        u' ' + id + QStringLiteral("-n"))
            + QStringLiteral("</section>\n");
    }
    QString hinweis;
    for (const QString &name : ausgelassen)
        hinweis += QStringLiteral("<p class=\"ausgelassen\">") + HtmlText(AusgelassenHinweis(name))
            + QStringLiteral("</p>\n");
    return Seite(QStringLiteral("Kalvoren – Kataloge"), datum, alle, hinweis, inhalt,
                 QString::fromUtf8(KatalogeCss), QString::fromUtf8(KatalogeJs));
}

QString AusgelassenHinweis(const QString &name)
{
    return QStringLiteral("Der Katalog „") + KatalogAnzeige(name)
        + QStringLiteral("“ konnte nicht gelesen werden und fehlt auf dieser Seite.");
}
