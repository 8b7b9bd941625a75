// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The label sheets read by poppler, as a viewer and a printer see them: for
// the full sample catalogue on every sheet, from the first and from the last
// label, with and without the printer's calibration, every word pdftotext
// finds lies inside its own cassette's label less the margin, and the words
// on each label are exactly that cassette's words (umlauts, "ß" and
// „quotes“ as themselves). The pages are A4 and every font is embedded; the
// ink drawn by pdftoppm stays inside the labels less the margin too.

#include "ausgabe/etiketten.h"
#include "core/katalog.h"
#include "tests/ausgabe/werkzeuge.h"
#include "tests/core/drucken.h"
#include "tests/robust/beispielkataloge.h"
#include "tests/support/dateihilfe.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {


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

// pdffonts lists at least one font, each embedded and with a Unicode map.
void PruefeSchriften(const QString &pdf)
{
    const Lauf lauf = Starte(QStringLiteral("pdffonts"), {pdf});
    EXPECT_EQ(lauf.code, 0) << lauf.fehler.constData();
    const QStringList zeilen = QString::fromUtf8(lauf.aus).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(zeilen.size(), 3) << lauf.aus.constData();
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        const QStringList felder = zeilen[i].split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(felder.size(), 5) << qPrintable(zeilen[i]);
        EXPECT_EQ(felder[felder.size() - 5], S("yes")) << "not embedded: " << qPrintable(zeilen[i]);
        EXPECT_EQ(felder[felder.size() - 3], S("yes"))
            << "no Unicode map: " << qPrintable(zeilen[i]);
    }
}

class EtikettenPoppler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        Behalte(ordner);
        katalog = BeispielKatalog(QString(), S("Bench"), MaxKassetten, MaxFilme, MaxSender);
        // Some shorter ones, an empty one and a write-protected one among
        // the full ones.
        for (int f = katalog->Kassetten[7].AnzahlFilme; f > 2; --f)
            katalog->RemoveLastFilm(7);
        while (katalog->Kassetten[8].AnzahlFilme > 0)
            katalog->RemoveLastFilm(8);
        katalog->Kassetten[9].ReadOnly = true;
        katalog->Kassetten[10].Name = S("Straße „Größe“ – äöü ÄÖÜ ß");
    }

    // Writes the job and checks every page against the labels' contents.
    void Pruefe(const EtikettenAuftrag &auftrag, const QString &name)
    {
        SCOPED_TRACE(name.toStdString());
        const QString pdf = ordner.filePath(name);
        {
            QFile datei(pdf);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            ASSERT_EQ(SchreibeEtikettenPdf(*katalog, auftrag, datei), auftrag.Seiten());
        }
        EXPECT_EQ(Info(pdf, S("Page size")), S("595 x 842 pts (A4)"));
        EXPECT_EQ(Info(pdf, S("Pages")).toInt(), auftrag.Seiten());
        PruefeSchriften(pdf);

        const EtikettenBogen &bogen = auftrag.Bogen();
        const EtikettenSchrift schrift;
        // The words each label must show, by page and label number.
        std::map<std::pair<int, int>, QStringList> soll;
        std::map<std::pair<int, int>, int> kassetteAuf;
        for (qsizetype i = 0; i < auftrag.kassetten.size(); ++i) {
            const EtikettStelle stelle = StelleVon(bogen, auftrag.beginn, int(i));
            QStringList woerter;
            for (const EtikettText &t :
                 EtikettInhalt(*katalog, auftrag.kassetten[i], bogen, schrift.Mass()))
                woerter << t.Text.split(u' ', Qt::SkipEmptyParts);
            woerter.sort();
            soll[{stelle.Seite, stelle.Nummer}] = woerter;
            kassetteAuf[{stelle.Seite, stelle.Nummer}] = auftrag.kassetten[i];
        }

        const QList<QList<Wort>> seiten = Woerter(pdf);
        ASSERT_EQ(seiten.size(), auftrag.Seiten());
        // Beyond the rounding of the PDF's coordinates nothing may reach
        // into the margin.
        const double genau = 0.05;
        std::map<std::pair<int, int>, QStringList> ist;
        for (int s = 0; s < int(seiten.size()); ++s) {
            for (const Wort &w : seiten[s]) {
                int nummer = 0;
                const double mx = (w.x0 + w.x1) / 2, my = (w.y0 + w.y1) / 2;
                for (int n = 1; n <= bogen.Anzahl() && nummer == 0; ++n) {
                    const RechteckMm r = EtikettRechteck(bogen, n, auftrag.rechts, auftrag.unten);
                    if (mx >= r.X && mx <= r.X + r.Breite && my >= r.Y && my <= r.Y + r.Hoehe)
                        nummer = n;
                }
                if (nummer == 0) {
                    ADD_FAILURE() << "page " << s + 1 << ": \"" << w.text.toStdString()
                                  << "\" on no label";
                    continue;
                }
                const RechteckMm r = EtikettRechteck(bogen, nummer, auftrag.rechts, auftrag.unten);
                const double rand = EtikettRandMm - genau;
                if (w.x0 < r.X + rand || w.x1 > r.X + r.Breite - rand || w.y0 < r.Y + rand
                    || w.y1 > r.Y + r.Hoehe - rand)
                    ADD_FAILURE() << "page " << s + 1 << " label " << nummer << ": \""
                                  << w.text.toStdString() << "\" at " << w.x0 << ',' << w.y0
                                  << " - " << w.x1 << ',' << w.y1 << " reaches into the margin";
                ist[{s, nummer}] << w.text;
            }
        }
        for (auto &[stelle, woerter] : ist)
            woerter.sort();
        for (const auto &[stelle, woerter] : soll) {
            const QStringList gefunden = ist.count(stelle) ? ist[stelle] : QStringList();
            EXPECT_EQ(gefunden, woerter)
                << "page " << stelle.first + 1 << " label " << stelle.second << " (cassette "
                << kassetteAuf[stelle] << ")\n found: " << gefunden.join(u'|').toStdString()
                << "\n wanted: " << woerter.join(u'|').toStdString();
        }
        for (const auto &[stelle, woerter] : ist)
            EXPECT_TRUE(soll.count(stelle))
                << "page " << stelle.first + 1 << " label " << stelle.second
                << " should be empty: " << woerter.join(u'|').toStdString();
    }

    QTemporaryDir ordner;
    std::unique_ptr<Katalog> katalog;
};

TEST_F(EtikettenPoppler, VollerKatalogAufJedemBogen)
{
    const auto &boegen = EtikettenBoegen();
    for (int b = 0; b < int(boegen.size()); ++b) {
        struct Fall
        {
            int beginn;
            double rechts, unten;
        };
        for (const Fall f : {Fall{1, 0, 0}, Fall{boegen[size_t(b)].Anzahl(), 0, 0}, Fall{1, -5, 5},
                             Fall{boegen[size_t(b)].Anzahl(), 2.7, -1.3}}) {
            EtikettenAuftrag auftrag;
            auftrag.bogen = b;
            for (int k = 1; k <= katalog->AnzKassetten; ++k)
                auftrag.kassetten.append(k);
            auftrag.beginn = f.beginn;
            auftrag.rechts = f.rechts;
            auftrag.unten = f.unten;
            Pruefe(auftrag,
                   S("%1_ab%2_%3_%4.pdf")
                       .arg(boegen[size_t(b)].Schluessel)
                       .arg(f.beginn)
                       .arg(f.rechts)
                       .arg(f.unten));
        }
    }
}

// A few cassettes chosen out of order of their slots still go in catalogue
// order; labels before the first one stay empty.
TEST_F(EtikettenPoppler, AuswahlAbEtikettFuenf)
{
    EtikettenAuftrag auftrag;
    auftrag.bogen = 1;
    auftrag.kassetten = {3, 8, 9, 10, 42};
    auftrag.beginn = 5;
    Pruefe(auftrag, S("auswahl.pdf"));
}

// An overfull cassette's label, spine and face, says what is too much
// ("00:03 zu viel"), never "-00:03".
TEST_F(EtikettenPoppler, UeberfuellteKassetteZuViel)
{
    katalog = std::make_unique<Katalog>();
    katalog->AddSender(S("Kanal 1"));
    katalog->AddKassette(S("Überfüllt"), Zeit{20, 15}, Zeit{3, 0});
    katalog->AddFilm(1, Zeit{1, 30}, S("Erster"), S("Kanal 1"), QString());
    katalog->AddFilm(1, Zeit{1, 33}, S("Zweiter"), S("Kanal 1"), QString());
    for (int b = 0; b < int(EtikettenBoegen().size()); ++b) {
        EtikettenAuftrag auftrag;
        auftrag.bogen = b;
        auftrag.kassetten = {1};
        const QString name = S("zuviel%1.pdf").arg(b);
        Pruefe(auftrag, name);
        const Lauf lauf = Starte(QStringLiteral("pdftotext"),
                                 {S("-raw"), S("-enc"), S("UTF-8"), ordner.filePath(name), S("-")});
        ASSERT_EQ(lauf.code, 0) << lauf.fehler.constData();
        const QString text = QString::fromUtf8(lauf.aus);
        EXPECT_TRUE(text.contains(QRegularExpression(S("03:00\\s+00:03 zu viel"))))
            << qPrintable(EtikettenBoegen()[size_t(b)].Schluessel) << ": " << qPrintable(text);
        EXPECT_FALSE(text.contains(S("-00:03")));
        EXPECT_FALSE(text.contains(S("frei")));
    }
}

// Names of 40, 80 and 120 characters with few films and with a full tape,
// on every sheet: besides all the above, on each label the words of the name
// are at least as tall as any word of a film (what pdftotext finds, the
// size as printed).
TEST_F(EtikettenPoppler, LangeNamenGehenVor)
{
    katalog = std::make_unique<Katalog>();
    katalog->AddSender(S("ProSieben"));
    const QString namen[] = {
        S("Die unendliche Geschichte – Teil 1 und 2"),
        S("Die unendliche Geschichte / Das Imperium schlägt zurück (Originalfassung) Teil 2"),
        S("Der Herr der Ringe: Die Gefährten, Die zwei Türme und Die Rückkehr des Königs – alle "
          "drei Teile in der langen Fassung, 1"),
    };
    for (const QString &name : namen) {
        katalog->AddKassette(name, Zeit{20, 15}, Zeit{4, 0});
        for (const char *film : {"Casablanca", "Metropolis"})
            katalog->AddFilm(katalog->AnzKassetten, Zeit{1, 10}, S(film), S("ProSieben"),
                             QString());
        katalog->AddKassette(name, Zeit{0, 0}, Zeit{24, 0});
        for (int f = 1; f <= MaxFilme; ++f)
            katalog->AddFilm(katalog->AnzKassetten, Zeit{0, 30}, S("Folge Nummer %1").arg(f),
                             S("ProSieben"), QString());
    }
    const EtikettenSchrift schrift;
    for (int b = 0; b < int(EtikettenBoegen().size()); ++b) {
        EtikettenAuftrag auftrag;
        auftrag.bogen = b;
        for (int k = 1; k <= katalog->AnzKassetten; ++k)
            auftrag.kassetten.append(k);
        const QString name = S("lang%1.pdf").arg(b);
        Pruefe(auftrag, name);

        const EtikettenBogen &bogen = auftrag.Bogen();
        const QList<QList<Wort>> seiten = Woerter(ordner.filePath(name));
        ASSERT_EQ(seiten.size(), 1);
        for (qsizetype i = 0; i < auftrag.kassetten.size(); ++i) {
            // The words only the name has, and those only the films have.
            QStringList kopf, filme, andere;
            for (const EtikettText &t :
                 EtikettInhalt(*katalog, auftrag.kassetten[i], bogen, schrift.Mass())) {
                const bool zahlen = t.Text.contains(S("frei ")) || t.Text.contains(S("zu viel"));
                (t.Fett ? kopf : zahlen ? andere : filme) << t.Text.split(u' ', Qt::SkipEmptyParts);
            }
            const RechteckMm r = EtikettRechteck(bogen, int(i) + 1);
            double kleinsterKopf = 1e9, groessterFilm = 0;
            for (const Wort &w : seiten[0]) {
                const double mx = (w.x0 + w.x1) / 2, my = (w.y0 + w.y1) / 2;
                if (mx < r.X || mx > r.X + r.Breite || my < r.Y || my > r.Y + r.Hoehe)
                    continue;
                const bool imKopf = kopf.contains(w.text), imFilm = filme.contains(w.text);
                if (imKopf && !imFilm && !andere.contains(w.text))
                    kleinsterKopf = std::min(kleinsterKopf, w.y1 - w.y0);
                else if (imFilm && !imKopf)
                    groessterFilm = std::max(groessterFilm, w.y1 - w.y0);
            }
            const std::string was
                = bogen.Schluessel.toStdString() + " label " + std::to_string(i + 1);
            ASSERT_LT(kleinsterKopf, 1e9) << was;
            ASSERT_GT(groessterFilm, 0) << was;
            EXPECT_GE(kleinsterKopf, groessterFilm - 0.01) << was;
        }
    }
}

// The ink, not only the boxes pdftotext gives the words: page 1 drawn by
// pdftoppm at 150 dpi has no dark pixel outside the labels less their
// margin (one pixel allowed for the rounding), also for glyphs whose ink
// reaches beyond their advance ("J" at the start, "K" at the end) and for
// capitals with umlauts and low quotes.
TEST_F(EtikettenPoppler, TinteInnerhalbDesRandes)
{
    katalog = std::make_unique<Katalog>();
    katalog->AddSender(S("Kanal K"));
    katalog->AddKassette(S("Jagd auf „Ölprinz“ K"), Zeit{20, 15}, Zeit{3, 0});
    katalog->AddFilm(1, Zeit{2, 0}, S("Jenseits von Afrika, Ägypten, Übersee K"), S("Kanal K"),
                     QString());
    katalog->AddKassette(S("J"), Zeit{0, 0}, Zeit{3, 0});
    for (int f = 1; f <= MaxFilme; ++f)
        katalog->AddFilm(2, Zeit{0, 5}, S("Jules und Jim %1 K").arg(f), S("Kanal K"), QString());
    const double aufloesung = 150;
    for (int b = 0; b < int(EtikettenBoegen().size()); ++b) {
        EtikettenAuftrag auftrag;
        auftrag.bogen = b;
        auftrag.kassetten = {1, 2};
        auftrag.rechts = -1.5;
        auftrag.unten = 0.7;
        const QString pdf = ordner.filePath(S("tinte%1.pdf").arg(b));
        {
            QFile datei(pdf);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            ASSERT_EQ(SchreibeEtikettenPdf(*katalog, auftrag, datei), 1);
        }
        const QString bild = ordner.filePath(S("tinte%1").arg(b));
        const Lauf lauf = Starte(
            QStringLiteral("pdftoppm"),
            {S("-gray"), S("-r"), QString::number(aufloesung), S("-singlefile"), pdf, bild});
        ASSERT_EQ(lauf.code, 0) << lauf.fehler.constData();
        QFile datei(bild + S(".pgm"));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // P5, width, height, 255, then one byte per pixel.
        QList<QByteArray> kopf;
        while (kopf.size() < 4)
            kopf << datei.readLine().trimmed().split(' ');
        ASSERT_EQ(kopf[0], QByteArray("P5"));
        const int breite = kopf[1].toInt(), hoehe = kopf[2].toInt();
        const QByteArray punkte = datei.readAll();
        ASSERT_EQ(punkte.size(), qsizetype(breite) * hoehe);

        const EtikettenBogen &bogen = auftrag.Bogen();
        const double mm = 25.4 / aufloesung, spiel = mm;
        int dunkel = 0, draussen = 0;
        for (int y = 0; y < hoehe; ++y) {
            for (int x = 0; x < breite; ++x) {
                if (quint8(punkte[qsizetype(y) * breite + x]) >= 160)
                    continue;
                ++dunkel;
                const double px = (x + 0.5) * mm, py = (y + 0.5) * mm;
                bool drinnen = false;
                for (int n = 1; n <= 2 && !drinnen; ++n) {
                    const RechteckMm r = EtikettRechteck(bogen, n, auftrag.rechts, auftrag.unten);
                    drinnen = px >= r.X + EtikettRandMm - spiel
                        && px <= r.X + r.Breite - EtikettRandMm + spiel
                        && py >= r.Y + EtikettRandMm - spiel
                        && py <= r.Y + r.Hoehe - EtikettRandMm + spiel;
                }
                if (!drinnen && ++draussen <= 5)
                    ADD_FAILURE() << qPrintable(bogen.Schluessel) << ": ink at " << px << ", " << py
                                  << " mm";
            }
        }
        EXPECT_GT(dunkel, 1000) << qPrintable(bogen.Schluessel);
        EXPECT_EQ(draussen, 0) << qPrintable(bogen.Schluessel);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return WerkzeugMain(argc, argv, {"pdftotext", "pdffonts", "pdfinfo", "pdftoppm"});
}
