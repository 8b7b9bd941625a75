// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page as text: the shared search cases against the program's film
// search, escaping, the policy that lets only the page's own style sheet and
// script in, each cassette's data and tape bar, and the count.

#include "core/htmlseite.h"
#include "core/suche.h"
#include "tests/html/suchfaelle.h"
#include "tests/support/dateihilfe.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {


std::string U(const QString &s) { return s.toStdString(); }

SuchFaelle Faelle() { return LiesSuchFaelle(QStringLiteral(KALVOREN_SUCHFAELLE)); }

// The same table the browser test runs against the page's script.
TEST(HtmlSeite, GemeinsameSuchfaelleMitDerFilmsuche)
{
    const SuchFaelle f = Faelle();
    ASSERT_TRUE(f.katalog);
    ASSERT_FALSE(f.faelle.empty());
    for (const SuchFall &fall : f.faelle) {
        QStringList gefunden;
        for (const FilmStelle &s : FindeFilme(*f.katalog, fall.suche))
            gefunden << QStringLiteral("%1/%2").arg(s.kassette).arg(s.film);
        EXPECT_EQ(gefunden, fall.filme) << '"' << U(fall.suche) << '"';
    }
}

TEST(HtmlSeite, TextWirdMaskiert)
{
    EXPECT_EQ(HtmlText(S("a<b>&\"c\"'d'")), S("a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;"));
    EXPECT_EQ(HtmlText(S("&amp;")), S("&amp;amp;"));
    EXPECT_EQ(HtmlText(S("Größe – „gut“ 😀")), S("Größe – „gut“ 😀"));
}

TEST(HtmlSeite, Anzahl)
{
    struct Fall
    {
        long long gefunden, alle;
        const char *text;
    };
    for (const Fall &f : {Fall{12, 2477, "12 von 2.477 Filmen"}, Fall{1, 1, "1 von 1 Film"},
                          Fall{0, 1, "0 von 1 Film"}, Fall{0, 0, "0 von 0 Filmen"},
                          Fall{999, 1000, "999 von 1.000 Filmen"},
                          Fall{123456, 1234567, "123.456 von 1.234.567 Filmen"}})
        EXPECT_EQ(AnzahlText(f.gefunden, f.alle), S(f.text));
}

// Names that would end the script, open elements or attributes come out as
// text; the page has exactly its own one script and one style sheet, and
// its policy admits exactly those.
TEST(HtmlSeite, FeindlicheNamenUndRichtlinie)
{
    SuchFaelle f = Faelle();
    ASSERT_TRUE(f.katalog);
    Katalog &k = *f.katalog;
    const QStringList feindlich
        = {S("</script><script>alert(1)</script>"), S("<img src=x onerror=alert(2)>"),
           S("\"><svg onload=alert(3)>"), S("</title></svg>&amp;'")};
    k.Kassetten[1].Name = feindlich[0];
    k.Filme[1][1].Name = feindlich[1];
    k.Filme[1][2].Infos = feindlich[2];
    k.Filme[2][1].Name = feindlich[3];
    const QString seite = HtmlSeite(k, QDate(2026, 12, 13));
    for (const QString &name : feindlich) {
        EXPECT_FALSE(seite.contains(name)) << U(name);
        EXPECT_TRUE(seite.contains(HtmlText(name))) << U(name);
    }
    EXPECT_EQ(seite.count(QStringLiteral("<script")), 1);
    EXPECT_EQ(seite.count(QStringLiteral("</script")), 1);
    EXPECT_EQ(seite.count(QStringLiteral("<style")), 1);
    EXPECT_EQ(seite.count(QStringLiteral("<img")), 0);
    EXPECT_EQ(seite.count(QStringLiteral("<iframe")), 0);

    const auto inhalt = [&seite](const QString &tag) {
        const qsizetype a = seite.indexOf(u'<' + tag + u'>') + tag.size() + 2;
        return seite.mid(a, seite.indexOf(QStringLiteral("</") + tag, a) - a);
    };
    const auto hash = [](const QString &text) {
        return QStringLiteral("'sha256-")
            + QString::fromLatin1(
                   QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64())
            + u'\'';
    };
    const QString js = inhalt(QStringLiteral("script")), css = inhalt(QStringLiteral("style"));
    EXPECT_GT(js.size(), 1000);
    EXPECT_GT(css.size(), 500);
    const QRegularExpression csp(
        QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                       "script-src ([^;\"]+); style-src ([^;\"]+);[^\"]*\">"));
    const QRegularExpressionMatch m = csp.match(seite);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1), hash(js));
    EXPECT_EQ(m.captured(2), hash(css));
    // Nothing in the page names anything outside it.
    EXPECT_FALSE(seite.contains(QStringLiteral("http://")));
    EXPECT_FALSE(seite.contains(QStringLiteral("src=\"")));
    EXPECT_FALSE(seite.contains(QStringLiteral("@import")));
    EXPECT_FALSE(seite.contains(QStringLiteral("url(")));
}

// Heading, date, the list of cassettes, each cassette's data, the write
// protection where set, the tape bar in proportion (an overfull one with its
// overflow beyond the tape's end) and the film rows with their computed
// times.
TEST(HtmlSeite, KassettenMitBandUndFilmen)
{
    SuchFaelle f = Faelle();
    ASSERT_TRUE(f.katalog);
    Katalog &k = *f.katalog;
    k.Filme[3][1].Laenge = Zeit{2, 0}; // Musik: 120 + 20 minutes on a 2-hour tape
    const QString seite = HtmlSeite(k, QDate(2026, 12, 3));
    EXPECT_TRUE(seite.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">")));
    EXPECT_TRUE(seite.contains(S("<h1>Kalvoren – Katalog</h1>")));
    EXPECT_TRUE(seite.contains(S("<time datetime=\"2026-12-03\">03.12.2026</time>")));
    EXPECT_TRUE(seite.contains(S("<p id=\"anzahl\" role=\"status\" aria-live=\"polite\">7 von 7 "
                                 "Filmen</p>")));

    // The list at the top: each cassette with its free time, a link to its
    // section.
    const qsizetype liste = seite.indexOf(S("<nav class=\"liste\""));
    ASSERT_GE(liste, 0);
    EXPECT_LT(liste, seite.indexOf(S("<section")));
    EXPECT_TRUE(seite.contains(S("<h2 id=\"liste-n\">Kassetten</h2>")));
    EXPECT_TRUE(seite.contains(S("<li><a href=\"#kassette-1\">Urlaub 1998</a> <span "
                                 "class=\"frei\">frei 01:45</span></li>")));
    EXPECT_TRUE(seite.contains(S("<li><a href=\"#kassette-3\">Musik</a> <span class=\"frei "
                                 "zuviel\">00:20 zu viel</span></li>")));
    EXPECT_EQ(seite.count(S("<li><a href=\"#kassette-")), 5);
    EXPECT_TRUE(seite.contains(S("<header id=\"anfang\">")));

    // One section per cassette, in catalogue order, each ending with the way
    // back to the top.
    QStringList teile;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(
             QStringLiteral("<section class=\"kassette\" id=\"(kassette-\\d+)\".*?</section>"),
             QRegularExpression::DotMatchesEverythingOption)
             .globalMatch(seite))
        teile << m.captured(0);
    ASSERT_EQ(teile.size(), 5);
    for (const QString &teil : teile)
        EXPECT_TRUE(teil.endsWith(S("<p class=\"hoch\"><a href=\"#anfang\">Nach oben</a></p>\n"
                                    "</section>")));

    // Urlaub 1998: 08:00, 4 hours, 90 + 45 minutes of films, 105 free.
    EXPECT_TRUE(teile[0].contains(S("<h2 id=\"kassette-1-n\">Urlaub 1998</h2>")));
    EXPECT_TRUE(teile[0].contains(S("<dt>Startzeit</dt><dd>08:00</dd>")));
    EXPECT_TRUE(teile[0].contains(S("<dt>Länge</dt><dd>04:00</dd>")));
    EXPECT_TRUE(teile[0].contains(S("<dt>Freie Zeit</dt><dd>01:45</dd>")));
    EXPECT_TRUE(teile[0].contains(S("viewBox=\"0 0 240 10\"")));
    EXPECT_TRUE(teile[0].contains(S("x=\"0\" y=\"0\" width=\"90\" height=\"10\"><title>Tatort: "
                                    "Müller</title>")));
    EXPECT_TRUE(teile[0].contains(S("x=\"90\" y=\"0\" width=\"45\" height=\"10\"><title>Die neuen "
                                    "Abenteuer</title>")));
    EXPECT_TRUE(teile[0].contains(
        S("<rect class=\"frei\" x=\"135\" y=\"0\" width=\"105\" height=\"10\"><title>frei: "
          "01:45</title>")));
    EXPECT_TRUE(teile[0].contains(
        S("<tr id=\"f1-2\"><td>09:30</td><td>ZDF</td><td>Die neuen Abenteuer</td><td></td>"
          "<td>00:45</td></tr>")));
    EXPECT_TRUE(teile[0].contains(S("<caption>Filme auf Urlaub 1998</caption>")));
    EXPECT_EQ(teile[0].count(QStringLiteral("<th scope=\"col\">")), 5);
    EXPECT_FALSE(teile[0].contains(S("schreibgeschützt")));
    EXPECT_TRUE(teile[1].contains(S("<p class=\"schutz\">schreibgeschützt</p>")));

    // Overfull: the bar is as wide as the films, with nothing free; beyond
    // the tape's end at 120 minutes the 20 too many are marked.
    EXPECT_TRUE(teile[2].contains(S("viewBox=\"0 0 140 10\"")));
    EXPECT_TRUE(teile[2].contains(S("<dt>Freie Zeit</dt><dd class=\"zuviel\">00:20 zu viel</dd>")));
    EXPECT_TRUE(teile[2].contains(S("<rect class=\"zuviel\" x=\"120\" y=\"0\" width=\"20\" "
                                    "height=\"10\"><title>00:20 zu viel</title></rect>\n"
                                    "<line class=\"ende\" x1=\"120\" y1=\"0\" x2=\"120\" y2=\"10\"/>")));
    EXPECT_EQ(teile[0].count(S("zuviel")), 0);
    EXPECT_TRUE(teile[2].contains(S("aria-label=\"Band: 2 Filme, überfüllt um 00:20\"")));
    EXPECT_FALSE(teile[2].contains(S("class=\"frei\"")));

    // No films: no table, the whole bar free.
    EXPECT_FALSE(teile[3].contains(S("<table")));
    EXPECT_FALSE(teile[3].contains(S("zuviel")));
    EXPECT_TRUE(teile[3].contains(S("<p class=\"leer\">Keine Filme</p>")));
    EXPECT_TRUE(teile[3].contains(S("class=\"frei\" x=\"0\" y=\"0\" width=\"180\"")));
}

// Several catalogues on one page: a section for each under its name, the
// name escaped, every id once, the count over all of them, and both scripts
// and style sheets admitted by the policy.
TEST(HtmlSeite, MehrereKataloge)
{
    SuchFaelle f = Faelle();
    ASSERT_TRUE(f.katalog);
    Katalog zweiter;
    zweiter.AddSender(QStringLiteral("Arte"));
    // The same cassette name as in the first catalogue.
    zweiter.AddKassette(QStringLiteral("Musik"), Zeit{0, 0}, Zeit{4, 0});
    zweiter.AddFilm(1, Zeit{2, 33}, QStringLiteral("Metropolis"), QStringLiteral("Arte"), {});
    const Katalog leer;
    const QString seite = HtmlSeite(
        {{QString(), f.katalog.get()}, {S("<Regal & \"1\">"), &zweiter}, {S("Leer"), &leer}},
        {S("</p><b>Kaputt</b>")}, QDate(2026, 12, 13));

    struct Fall
    {
        const char *teil;
        int anzahl;
    };
    for (const Fall &fall : {
             Fall{"<title>Kalvoren – Kataloge</title>", 1},
             Fall{"<section class=\"katalog\"", 3},
             Fall{"<h2 id=\"katalog-1-n\">Hauptkatalog</h2>", 1},
             Fall{"<h2 id=\"katalog-2-n\">&lt;Regal &amp; &quot;1&quot;&gt;</h2>", 1},
             Fall{"<Regal", 0},
             Fall{"<h2 id=\"katalog-3-n\">Leer</h2>\n<p class=\"leer\">Keine Kassetten</p>", 1},
             Fall{"<tr id=\"k2-f1-1\"><td>00:00</td><td>Arte</td><td>Metropolis</td>", 1},
             // A cassette's landmark is named with its catalogue's heading.
             Fall{"<section class=\"kassette\" id=\"k2-kassette-1\" "
                  "aria-labelledby=\"k2-kassette-1-n katalog-2-n\">",
                  1},
             Fall{"<nav class=\"liste\" aria-labelledby=\"k1-liste-n katalog-1-n\">", 1},
             // Lists and cassettes stand a level below their catalogue.
             Fall{"<h2 id=\"k1-liste-n\" aria-level=\"3\">Kassetten</h2>", 1},
             Fall{"<h2 id=\"k2-kassette-1-n\" aria-level=\"3\">", 1},
             Fall{"Der Katalog „&lt;/p&gt;&lt;b&gt;Kaputt&lt;/b&gt;“ konnte nicht gelesen "
                  "werden und fehlt auf dieser Seite.",
                  1},
             Fall{"<b>Kaputt", 0},
             Fall{">8 von 8 Filmen</p>", 1},
             Fall{"<script>", 2},
             Fall{"<style>", 2},
         })
        EXPECT_EQ(seite.count(S(fall.teil)), fall.anzahl) << fall.teil;

    QStringList ids;
    const QRegularExpression id(QStringLiteral(" id=\"([^\"]*)\""));
    for (auto it = id.globalMatch(seite); it.hasNext();)
        ids << it.next().captured(1);
    EXPECT_GT(ids.size(), 30);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    // Every id a link or a label points at is there.
    const QRegularExpression verweis(QStringLiteral("(?:href=\"#|aria-labelledby=\")([^\"]*)\""));
    for (auto it = verweis.globalMatch(seite); it.hasNext();) {
        for (const QString &ziel : it.next().captured(1).split(u' '))
            EXPECT_TRUE(ids.contains(ziel)) << U(ziel);
    }

    const auto hash = [](const QString &text) {
        return QStringLiteral("'sha256-")
            + QString::fromLatin1(
                   QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64())
            + u'\'';
    };
    const auto inhalte = [&seite](const QString &tag) {
        QStringList liste;
        const QString auf = u'<' + tag + u'>', zu = QStringLiteral("</") + tag + u'>';
        for (qsizetype a = seite.indexOf(auf); a >= 0; a = seite.indexOf(auf, a + 1)) {
            const qsizetype b = a + auf.size();
            liste << seite.mid(b, seite.indexOf(zu, b) - b);
        }
        return liste;
    };
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("script-src ([^;\"]+); style-src ([^;\"]+);"))
              .match(seite);
    ASSERT_TRUE(m.hasMatch());
    const QStringList js = inhalte(QStringLiteral("script")),
                      css = inhalte(QStringLiteral("style"));
    ASSERT_EQ(js.size(), 2);
    ASSERT_EQ(css.size(), 2);
    EXPECT_EQ(m.captured(1), hash(js[0]) + u' ' + hash(js[1]));
    EXPECT_EQ(m.captured(2), hash(css[0]) + u' ' + hash(css[1]));
}

} // namespace
