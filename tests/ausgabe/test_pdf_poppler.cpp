// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The PDF files read by poppler (pdfinfo, pdffonts, pdftotext), as a user's
// viewer and search read them: every name found as it was typed, umlauts,
// "ß", quotes and "€" included, the pages counted, every font embedded, and
// no cassette split over two pages where it fits on one.

#include "ausgabe/ausgabebefehle.h"
#include "ausgabe/pdfblatt.h"
#include "tests/ausgabe/werkzeuge.h"
#include "tests/core/drucken.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/robust/beispielkataloge.h"
#include "tests/support/dateihilfe.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {


// Text without any white space: a name wrapped in its cell is found again.
QString Dicht(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The pages of a PDF as pdftotext reads them, in UTF-8, in the order the
// texts were drawn (-raw): the lines of a wrapped cell follow each other
// instead of being merged with the cells beside them.
QStringList Seiten(const QString &pdf)
{
    const Lauf lauf = Starte(QStringLiteral("pdftotext"),
                             {QStringLiteral("-raw"), QStringLiteral("-enc"),
                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    EXPECT_EQ(lauf.code, 0) << lauf.fehler.constData();
    QStringList seiten = QString::fromUtf8(lauf.aus).split(u'\f');
    if (!seiten.isEmpty() && Dicht(seiten.last()).isEmpty())
        seiten.removeLast();
    return seiten;
}

// A field of pdfinfo's output ("Pages", "Title").
QString Info(const QString &pdf, const QString &feld)
{
    const Lauf lauf
        = Starte(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf});
    EXPECT_EQ(lauf.code, 0) << lauf.fehler.constData();
    for (const QString &zeile : QString::fromUtf8(lauf.aus).split(u'\n')) {
        if (zeile.startsWith(feld + u':'))
            return zeile.mid(feld.size() + 1).trimmed();
    }
    return QString();
}

// Every font pdffonts lists must be embedded ("emb" yes); returns how many.
int PruefeSchriften(const QString &pdf)
{
    const Lauf lauf = Starte(QStringLiteral("pdffonts"), {pdf});
    EXPECT_EQ(lauf.code, 0) << lauf.fehler.constData();
    const QStringList zeilen = QString::fromUtf8(lauf.aus).split(u'\n', Qt::SkipEmptyParts);
    // A header line, a line of dashes, then one line per font; the columns
    // emb, sub and uni are the three yes/no words before the object number.
    int n = 0;
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        const QStringList felder = zeilen[i].split(u' ', Qt::SkipEmptyParts);
        EXPECT_GE(felder.size(), 5) << qPrintable(zeilen[i]);
        if (felder.size() < 5)
            continue;
        EXPECT_EQ(felder[felder.size() - 5], S("yes")) << "not embedded: " << qPrintable(zeilen[i]);
        EXPECT_EQ(felder[felder.size() - 3], S("yes"))
            << "no Unicode map: " << qPrintable(zeilen[i]);
        ++n;
    }
    return n;
}

// Every table header of the catalogue ("Zeit Sender Film Infos Länge"),
// found by pdftotext -bbox, has its five words at the same places, and the
// first row's cells start where their headers do. Returns the number of
// tables.
int PruefeSpalten(const QString &pdf)
{
    const QStringList kopf{S("Zeit"), S("Sender"), S("Film"), S("Infos"), S("Länge")};
    std::vector<std::array<double, 5>> tabellen;    // each header's five left edges
    std::vector<std::array<double, 5>> ersteZeilen; // the first row's, where a cell has text
    for (const QList<Wort> &seite : Woerter(pdf)) {
        // The page's lines, top to bottom, each with its words from the left;
        // the words of one line share their top to a tenth of a millimetre.
        std::map<int, std::vector<Wort>> nachHoehe;
        for (const Wort &w : seite)
            nachHoehe[qRound(w.y0 * 10)].push_back(w);
        std::vector<std::vector<Wort>> zeilen;
        for (auto &[hoehe, woerter] : nachHoehe) {
            std::sort(woerter.begin(), woerter.end(),
                      [](const Wort &a, const Wort &b) { return a.x0 < b.x0; });
            zeilen.push_back(woerter);
        }
        for (size_t z = 0; z + 1 < zeilen.size(); ++z) {
            QStringList texte;
            for (const Wort &w : zeilen[z])
                texte << w.text;
            if (texte != kopf)
                continue;
            std::array<double, 5> x{};
            for (size_t c = 0; c < 5; ++c)
                x[c] = zeilen[z][c].x0;
            tabellen.push_back(x);
            std::array<double, 5> zellen{};
            for (size_t c = 0; c < 5; ++c) {
                zellen[c] = x[c]; // a cell without text stands where it should
                double links = 1e9;
                for (const Wort &w : zeilen[z + 1]) {
                    const double bis = c < 4 ? x[c + 1] - 1.0 : 1e9;
                    if (w.x0 >= x[c] - 1.0 && w.x0 < bis)
                        links = std::min(links, w.x0);
                }
                if (links < 1e9)
                    zellen[c] = links;
            }
            ersteZeilen.push_back(zellen);
        }
    }
    for (size_t t = 0; t < tabellen.size(); ++t) {
        for (size_t c = 0; c < 5; ++c) {
            EXPECT_NEAR(tabellen[t][c], tabellen[0][c], 0.05)
                << "table " << t + 1 << ", column " << qPrintable(kopf[qsizetype(c)]);
            EXPECT_NEAR(ersteZeilen[t][c], tabellen[t][c], 0.05)
                << "table " << t + 1 << ", first cell of " << qPrintable(kopf[qsizetype(c)]);
        }
    }
    return int(tabellen.size());
}

class PdfPoppler : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        ASSERT_TRUE(ziel.isValid());
        Behalte(ziel);
    }
    QString Pfad(const char *name) const { return ziel.filePath(S(name)); }
    QTemporaryDir ziel;
};

// The full catalogue, 100 cassettes of 25 films, through the menu command.
TEST_F(PdfPoppler, VollerKatalog)
{
    katalog = BeispielKatalog(katalog->AppPfad, S("Bench"), MaxKassetten, MaxFilme, MaxSender);
    Umgebung umgebung{*katalog, plattform, ansicht, nullptr};
    plattform.dateiAntworten = {Pfad("Katalog.pdf")};
    KatalogAlsPdf_Click(umgebung);
    ASSERT_TRUE(plattform.meldungen.empty()) << qPrintable(plattform.meldungen[0].text);

    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    const int erwartet = SchreibeKatalogPdf(*katalog, puffer, QDate::currentDate());
    const QString pdf = Pfad("Katalog.pdf");
    EXPECT_EQ(Info(pdf, S("Title")), S("Kalvoren – Katalog"));
    EXPECT_EQ(Info(pdf, S("Page size")), S("595 x 842 pts (A4)"));
    const QStringList seiten = Seiten(pdf);
    ASSERT_EQ(Info(pdf, S("Pages")).toInt(), erwartet);
    ASSERT_EQ(seiten.size(), erwartet);
    EXPECT_GE(PruefeSchriften(pdf), 1);

    const QString datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QList<QString> dicht;
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        dicht.append(Dicht(seiten[i]));
        EXPECT_TRUE(seiten[i].contains(S("Kalvoren – Katalog"))) << "page " << i + 1;
        EXPECT_TRUE(seiten[i].contains(datum)) << "page " << i + 1;
        EXPECT_TRUE(seiten[i].contains(S("Seite %1 von %2").arg(i + 1).arg(seiten.size())))
            << "page " << i + 1;
    }
    // Each cassette's name and all its films on one page, in catalogue order.
    int vorige = 0;
    for (int k = 1; k <= katalog->AnzKassetten; ++k) {
        const Kassette &kassette = katalog->Kassetten[k];
        int seite = -1;
        for (qsizetype i = 0; i < dicht.size() && seite < 0; ++i) {
            if (dicht[i].contains(Dicht(kassette.Name)))
                seite = int(i);
        }
        ASSERT_GE(seite, 0) << "cassette " << k << " not found";
        EXPECT_GE(seite, vorige) << "cassette " << k << " out of order";
        vorige = seite;
        for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
            const Film &film = katalog->Filme[k][f];
            EXPECT_TRUE(dicht[seite].contains(Dicht(film.Name)))
                << "film " << k << '/' << f << " not on the page of its cassette";
            if (!film.Infos.isEmpty()) {
                EXPECT_TRUE(dicht[seite].contains(Dicht(film.Infos))) << k << '/' << f;
            }
        }
    }
    // Every cassette's table in the same columns.
    EXPECT_EQ(PruefeSpalten(pdf), katalog->AnzKassetten);
    // No page without a cassette: the count is as small as keeping each
    // cassette on one page allows.
    for (qsizetype i = 0; i < dicht.size(); ++i)
        EXPECT_TRUE(dicht[i].contains(Dicht(S("Kassette")))) << "page " << i + 1;
    // The names come out as one line each, so that a search for the whole
    // name finds it.
    const QString alles = seiten.join(u'\n');
    EXPECT_TRUE(alles.contains(S("Bench Film 100/25 „Über den Dächern“")));
    EXPECT_TRUE(alles.contains(S("Bench Kassette 57: Größte Spielfilme")));
    EXPECT_TRUE(alles.contains(S("mit Werbung; 5 € Gebühr")));
}

// A full cassette with long info texts on one page of its own, its heading,
// figures and all texts found; the document's title is its name.
TEST_F(PdfPoppler, VolleKassetteEineSeite)
{
    katalog->AddSender(S("Das Erste – Öffentlich-rechtliches Programm"));
    katalog->AddKassette(S("Spielfilme „Größe“ 5 €"), Zeit{20, 15}, Zeit{24, 0});
    for (int f = 1; f <= MaxFilme; ++f)
        katalog->AddFilm(1, Zeit{0, 55}, S("Film %1: Über den Dächern von Nizza").arg(f),
                         katalog->SenderListe[1],
                         S("Mit Werbung und Nachrichten dazwischen, Anfang fehlt, Bild gestört "
                           "bei Minute 12, Ton leicht verrauscht; 5 € Leihgebühr, zurück an "
                           "Jürgen bis Weihnachten, Hülle beschädigt. Nr. %1")
                             .arg(f));
    katalog->AktKassette = 1;
    plattform.dateiAntworten = {Pfad("Kassette.pdf")};
    KassetteAlsPdf_Click(u);
    ASSERT_TRUE(plattform.meldungen.empty()) << qPrintable(plattform.meldungen[0].text);

    const QString pdf = Pfad("Kassette.pdf");
    EXPECT_EQ(Info(pdf, S("Pages")), S("1"));
    EXPECT_EQ(Info(pdf, S("Title")), S("Spielfilme „Größe“ 5 €"));
    EXPECT_GE(PruefeSchriften(pdf), 1);
    const QStringList seiten = Seiten(pdf);
    ASSERT_EQ(seiten.size(), 1);
    const QString text = seiten[0];
    EXPECT_TRUE(text.contains(S("Spielfilme „Größe“ 5 €")));
    for (const char *teil : {"Startzeit: 20:15", "Länge: 24:00", "Freie Zeit: 01:05",
                             "Anzahl Filme: 25", "Zeit", "Sender", "Film", "Infos", "Länge"})
        EXPECT_TRUE(text.contains(S(teil))) << teil;
    const QString dicht = Dicht(text);
    for (int f = 1; f <= MaxFilme; ++f) {
        const Film &film = katalog->Filme[1][f];
        EXPECT_TRUE(dicht.contains(Dicht(film.Name))) << f;
        EXPECT_TRUE(dicht.contains(Dicht(film.Infos))) << f;
        EXPECT_TRUE(text.contains(FormatZeit(katalog->CalcStartzeit(1, f)))) << f;
    }
}

// An info text far longer than a page, and a word longer than a line: the
// sheet goes on over further pages, numbered, and the catalogue splits that
// cassette alone, repeating the table's header; nothing is cut.
TEST_F(PdfPoppler, UeberlangeInfosWerdenNichtAbgeschnitten)
{
    QStringList woerter;
    for (int i = 1; i <= 2500; ++i)
        woerter << S("Wort%1").arg(i);
    const QString langeInfos = woerter.join(u' ');
    const QString langesWort = S("Ä") + QString(3000, u'x') + S("€");
    katalog->AddSender(S("Kanal 1"));
    katalog->AddKassette(S("Kurz"), Zeit{20, 0}, Zeit{3, 0});
    katalog->AddFilm(1, Zeit{1, 0}, S("Kurzfilm"), S("Kanal 1"), S("kurz"));
    katalog->AddKassette(S("Lang"), Zeit{20, 0}, Zeit{3, 0});
    katalog->AddFilm(2, Zeit{1, 0}, S("Langer Film"), S("Kanal 1"), langeInfos);
    katalog->AddFilm(2, Zeit{1, 0}, S("Zweiter Film"), S("Kanal 1"), langesWort);
    katalog->AktKassette = 2;
    plattform.dateiAntworten = {Pfad("Lang.pdf"), Pfad("Katalog.pdf")};
    KassetteAlsPdf_Click(u);
    KatalogAlsPdf_Click(u);
    ASSERT_TRUE(plattform.meldungen.empty());

    const QString datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (const char *name : {"Lang.pdf", "Katalog.pdf"}) {
        const QStringList seiten = Seiten(Pfad(name));
        ASSERT_GT(seiten.size(), 1) << name;
        EXPECT_EQ(Info(Pfad(name), S("Pages")).toInt(), seiten.size()) << name;
        const QString alles = Dicht(seiten.join(QString()));
        // Every word, in order, though the text goes on over pages with their
        // headers between.
        const QStringList gelesen
            = seiten.join(u' ').split(QRegularExpression(S("\\s+")), Qt::SkipEmptyParts);
        qsizetype bei = 0;
        for (const QString &wort : woerter) {
            bei = gelesen.indexOf(wort, bei);
            if (bei < 0) {
                ADD_FAILURE() << name << ": " << qPrintable(wort) << " missing or out of order";
                break;
            }
        }
        EXPECT_TRUE(alles.contains(langesWort)) << name;
        EXPECT_TRUE(alles.contains(S("ZweiterFilm"))) << name;
        for (qsizetype i = 0; i < seiten.size(); ++i) {
            EXPECT_TRUE(seiten[i].contains(S("Seite %1 von %2").arg(i + 1).arg(seiten.size())))
                << name << " page " << i + 1;
            // The header of the table on every page the table reaches.
            EXPECT_TRUE(seiten[i].contains(S("Zeit Sender Film Infos Länge"))) << name << i + 1;
            // Where and when it came from, on every page.
            EXPECT_TRUE(seiten[i].contains(S("Kalvoren"))) << name << i + 1;
            EXPECT_TRUE(seiten[i].contains(datum)) << name << i + 1;
        }
    }
    // The short cassette before it stays whole on the first page.
    const QStringList katalogSeiten = Seiten(Pfad("Katalog.pdf"));
    EXPECT_TRUE(katalogSeiten[0].contains(S("Kurzfilm")));
}

// An overfull cassette's free time says what is too much, never "-00:03";
// a cassette without films says "Keine Filme." in place of a bare header
// row; and a cassette's own sheet names the program and the date at its
// foot, below everything else on the page.
TEST_F(PdfPoppler, ZuVielKeineFilmeUndFuss)
{
    katalog->AddSender(S("Kanal 1"));
    katalog->AddKassette(S("Überfüllt"), Zeit{20, 15}, Zeit{3, 0});
    katalog->AddFilm(1, Zeit{1, 30}, S("Erster"), S("Kanal 1"), S("gut"));
    katalog->AddFilm(1, Zeit{1, 33}, S("Zweiter"), S("Kanal 1"), QString());
    katalog->AddKassette(S("Leer"), Zeit{0, 0}, Zeit{4, 0});
    plattform.dateiAntworten = {Pfad("Ueberfuellt.pdf"), Pfad("Leer.pdf"), Pfad("Katalog.pdf")};
    katalog->AktKassette = 1;
    KassetteAlsPdf_Click(u);
    katalog->AktKassette = 2;
    KassetteAlsPdf_Click(u);
    KatalogAlsPdf_Click(u);
    ASSERT_TRUE(plattform.meldungen.empty()) << qPrintable(plattform.meldungen[0].text);

    const QString kopf = S("Zeit Sender Film Infos Länge");
    const QString voll = Seiten(Pfad("Ueberfuellt.pdf")).join(u'\n');
    EXPECT_TRUE(voll.contains(S("Freie Zeit: 00:03 zu viel"))) << qPrintable(voll);
    EXPECT_FALSE(voll.contains(S("-00:03")));
    EXPECT_FALSE(voll.contains(S("Keine Filme.")));
    EXPECT_EQ(voll.count(kopf), 1);

    const QString leer = Seiten(Pfad("Leer.pdf")).join(u'\n');
    EXPECT_TRUE(leer.contains(S("Freie Zeit: 04:00")));
    EXPECT_TRUE(leer.contains(S("Keine Filme."))) << qPrintable(leer);
    EXPECT_FALSE(leer.contains(kopf));

    const QString alles = Seiten(Pfad("Katalog.pdf")).join(u'\n');
    EXPECT_TRUE(alles.contains(S("Freie Zeit: 00:03 zu viel")));
    EXPECT_FALSE(alles.contains(S("-00:03")));
    EXPECT_EQ(alles.count(S("Keine Filme.")), 1);
    EXPECT_EQ(alles.count(kopf), 1); // the overfull cassette's table only

    const QString datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (const char *name : {"Ueberfuellt.pdf", "Leer.pdf"}) {
        SCOPED_TRACE(name);
        const QList<QList<Wort>> seiten = Woerter(Pfad(name));
        ASSERT_EQ(seiten.size(), 1);
        const Wort *programm = nullptr, *tag = nullptr;
        double sonstUnten = 0;
        for (const Wort &w : seiten[0]) {
            if (w.text == S("Kalvoren"))
                programm = &w;
            else if (w.text == datum)
                tag = &w;
            else
                sonstUnten = std::max(sonstUnten, w.y1);
        }
        ASSERT_TRUE(programm && tag);
        // At the foot: below all else, on one line, inside the bottom margin
        // of 15 mm, the program on the left and the date on the right.
        EXPECT_GT(programm->y0, sonstUnten);
        EXPECT_NEAR(programm->y1, tag->y1, 0.1);
        EXPECT_GT(programm->y1, 297.0 - 15 - 8);
        EXPECT_LT(programm->y1, 297.0 - 15 + 0.5);
        EXPECT_NEAR(programm->x0, 15.0, 1.0);
        EXPECT_NEAR(tag->x1, 210.0 - 15, 1.0);
    }
}

// The catalogue gives every cassette's table the same columns: each column's
// header starts at the same place on every table of every page, however
// wide the cassettes' texts are (start times past 99 hours, long station
// and film names, a cassette set in smaller type to fit its page), and the
// first row's cells start where their headers do.
TEST_F(PdfPoppler, KatalogSpaltenStehenUntereinander)
{
    katalog->AddSender(S("ARD"));
    katalog->AddSender(S("Das Erste – Öffentlich-rechtliches Programm"));
    int k = 0;
    const auto kassette = [&](const QString &name, Zeit start, int filme, const QString &sender,
                              const QString &film, const QString &infos) {
        katalog->AddKassette(name, start, Zeit{24, 0});
        ++k;
        for (int f = 1; f <= filme; ++f)
            katalog->AddFilm(k, Zeit{qint16(f % 2 ? 1 : 24), 30}, film.arg(f), sender,
                             infos.isEmpty() ? QString() : infos.arg(f));
    };
    QString lang;
    for (int i = 0; i < 20; ++i)
        lang += S("Wort%1 ").arg(i);
    for (int runde = 0; runde < 3; ++runde) {
        kassette(S("Kurz %1").arg(runde), Zeit{20, 15}, 6, S("ARD"), S("F%1"), QString());
        kassette(S("Lang %1").arg(runde), Zeit{20, 15}, 8, katalog->SenderListe[2],
                 S("Film %1 mit einem recht langen Namen"), S("Infos %1"));
        // Past 99 hours the start times take a third digit.
        kassette(S("Weit %1").arg(runde), Zeit{24, 0}, 9, S("ARD"), S("W%1"), S("x"));
        // Too long for a page at the catalogue's type.
        kassette(S("Voll %1").arg(runde), Zeit{20, 0}, MaxFilme, S("ARD"), S("V%1"),
                 lang + S("%1"));
    }
    plattform.dateiAntworten = {Pfad("Katalog.pdf")};
    KatalogAlsPdf_Click(u);
    ASSERT_TRUE(plattform.meldungen.empty()) << qPrintable(plattform.meldungen[0].text);

    const QString pdf = Pfad("Katalog.pdf");
    ASSERT_GT(Info(pdf, S("Pages")).toInt(), 3);
    EXPECT_EQ(PruefeSpalten(pdf), katalog->AnzKassetten);
    // Narrower columns for the names never wrap a time, even one of three
    // digits in the catalogue's own type.
    const QString alles = Seiten(pdf).join(u'\n');
    for (const char *zeit : {"102:00 ARD W7", "103:30 ARD W8", "128:00 ARD W9"})
        EXPECT_EQ(alles.count(S(zeit)), 3) << zeit;
}

} // namespace

int main(int argc, char **argv)
{
    return WerkzeugMain(argc, argv, {"pdftotext", "pdffonts", "pdfinfo"});
}
