// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The label sheets: where every label lies, with the printer's calibration,
// which label and page each cassette gets, and what fits on a label. Text is
// measured by a simple rule here (every character half the type size wide,
// bold a little wider), so that the cases do not depend on installed fonts.

#include "core/etiketten.h"
#include "core/katalog.h"
#include "tests/core/drucken.h"
#include "tests/support/dateihilfe.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {


Textmass Einfach()
{
    Textmass m;
    m.Breite = [](QStringView text, double punkte, bool fett) {
        return text.size() * PunktInMm(punkte) * (fett ? 0.6 : 0.5);
    };
    return m;
}

// Whether shown is name cut after a whole word: its start, then "…", where
// the name goes on with no letter or digit.
bool AmWortGeschnitten(const QString &name, const QString &gezeigt)
{
    if (!gezeigt.endsWith(u'…'))
        return false;
    const QString kopf = gezeigt.chopped(1);
    return !kopf.isEmpty() && name.startsWith(kopf) && name.size() > kopf.size()
        && !name.at(kopf.size()).isLetterOrNumber();
}

const EtikettenBogen &Bogen(const char *schluessel)
{
    return EtikettenBoegen()[size_t(BogenNachSchluessel(S(schluessel)))];
}

TEST(Etiketten, BoegenAlsDaten)
{
    const auto &boegen = EtikettenBoegen();
    ASSERT_EQ(boegen.size(), 3u);
    EXPECT_EQ(boegen[0].Titel, S("Rückenetiketten – Zweckform 4746, Geha Z25-1 (147,3 × 20 mm)"));
    EXPECT_EQ(boegen[1].Titel, S("Frontetiketten – Herma 4828 (78,7 × 46,5 mm)"));
    EXPECT_EQ(boegen[2].Titel, S("Frontetiketten – Geha Z25-2 (78,7 × 46,6 mm)"));
    EXPECT_EQ(boegen[0].Anzahl(), 13);
    EXPECT_EQ(boegen[1].Anzahl(), 12);
    EXPECT_EQ(boegen[2].Anzahl(), 12);
    for (size_t i = 0; i < boegen.size(); ++i) {
        EXPECT_EQ(BogenNachSchluessel(boegen[i].Schluessel), int(i));
        // Every label on the A4 page.
        const RechteckMm r = EtikettRechteck(boegen[i], boegen[i].Anzahl());
        EXPECT_LE(r.X + r.Breite, SeitenBreiteMm) << i;
        EXPECT_LE(r.Y + r.Hoehe, SeitenHoeheMm) << i;
    }
    // An unknown or lost key falls back to the first sheet.
    EXPECT_EQ(BogenNachSchluessel(S("gibt-es-nicht")), 0);
    EXPECT_EQ(BogenNachSchluessel(S("")), 0);
}

TEST(Etiketten, RechteckJedesEtiketts)
{
    struct Fall
    {
        const char *bogen;
        int nummer;
        double rechts, unten;
        RechteckMm soll;
    };
    const Fall faelle[] = {
        {"zweckform-4746", 1, 0, 0, {31.38, 18.4, 147.32, 20}},
        {"zweckform-4746", 2, 0, 0, {31.38, 38.4, 147.32, 20}},
        {"zweckform-4746", 13, 0, 0, {31.38, 18.4 + 12 * 20, 147.32, 20}},
        {"zweckform-4746", 13, -5, 5, {26.38, 18.4 + 12 * 20 + 5, 147.32, 20}},
        {"herma-4828", 1, 0, 0, {13.6, 8.8, 78.7, 46.5}},
        {"herma-4828", 2, 0, 0, {117.7, 8.8, 78.7, 46.5}},
        {"herma-4828", 3, 0, 0, {13.6, 55.3, 78.7, 46.5}},
        {"herma-4828", 12, 0, 0, {117.7, 8.8 + 5 * 46.5, 78.7, 46.5}},
        {"herma-4828", 12, 1.5, -0.3, {119.2, 8.5 + 5 * 46.5, 78.7, 46.5}},
        {"geha-z25-2", 1, 0, 0, {25.0, 8.7, 78.74, 46.6}},
        {"geha-z25-2", 2, 0, 0, {106.38, 8.7, 78.74, 46.6}},
        {"geha-z25-2", 11, 0, 0, {25.0, 8.7 + 5 * 46.6, 78.74, 46.6}},
        {"geha-z25-2", 12, 0.1, 2.0, {106.48, 10.7 + 5 * 46.6, 78.74, 46.6}},
    };
    for (const Fall &f : faelle) {
        const RechteckMm r = EtikettRechteck(Bogen(f.bogen), f.nummer, f.rechts, f.unten);
        const auto name = std::string(f.bogen) + " #" + std::to_string(f.nummer);
        EXPECT_NEAR(r.X, f.soll.X, 1e-9) << name;
        EXPECT_NEAR(r.Y, f.soll.Y, 1e-9) << name;
        EXPECT_NEAR(r.Breite, f.soll.Breite, 1e-9) << name;
        EXPECT_NEAR(r.Hoehe, f.soll.Hoehe, 1e-9) << name;
    }
}

TEST(Etiketten, StelleUndSeitenAbBeginn)
{
    struct Fall
    {
        const char *bogen;
        int beginn, index;
        EtikettStelle soll;
    };
    const Fall faelle[] = {
        {"zweckform-4746", 1, 0, {0, 1}},  {"zweckform-4746", 1, 12, {0, 13}},
        {"zweckform-4746", 1, 13, {1, 1}}, {"zweckform-4746", 13, 0, {0, 13}},
        {"zweckform-4746", 13, 1, {1, 1}}, {"herma-4828", 5, 7, {0, 12}},
        {"herma-4828", 5, 8, {1, 1}},      {"herma-4828", 12, 99, {9, 3}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(StelleVon(Bogen(f.bogen), f.beginn, f.index), f.soll)
            << f.bogen << " beginn " << f.beginn << " index " << f.index;

    const EtikettenBogen &r = Bogen("zweckform-4746");
    EXPECT_EQ(SeitenFuer(r, 1, 0), 1);
    EXPECT_EQ(SeitenFuer(r, 1, 13), 1);
    EXPECT_EQ(SeitenFuer(r, 1, 14), 2);
    EXPECT_EQ(SeitenFuer(r, 13, 1), 1);
    EXPECT_EQ(SeitenFuer(r, 13, 2), 2);
    EXPECT_EQ(SeitenFuer(r, 1, 100), 8);
    EXPECT_EQ(SeitenFuer(Bogen("herma-4828"), 12, 100), 10);
}

TEST(Etiketten, Gekuerzt)
{
    const Textmass m = Einfach();
    const double zeichen = PunktInMm(10) * 0.5; // one character at 10 points
    struct Fall
    {
        const char *text;
        double zeichenPlatz;
        const char *soll;
    };
    const Fall faelle[] = {
        {"Casablanca", 10, "Casablanca"},
        {"Casablanca", 9.5, "Casablan…"},
        {"Der dritte Mann", 8, "Der dri…"},
        {"Der dritte Mann", 5, "Der…"}, // no space before "…"
        {"Der dritte Mann", 1, "…"},
        {"Der dritte Mann", 0.5, ""},
        {"a\xF0\x9F\x8E\xAC"
         "bcdef",
         3, "a…"}, // the film clapper stays whole or goes
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Gekuerzt(S(f.text), f.zeichenPlatz * zeichen + 1e-9, 10, false, m), S(f.soll))
            << f.text << " in " << f.zeichenPlatz;
}

TEST(Etiketten, AmWortGekuerzt)
{
    const Textmass m = Einfach();
    const double zeichen = PunktInMm(10) * 0.5;
    struct Fall
    {
        const char *text;
        double zeichenPlatz;
        const char *soll;
    };
    const Fall faelle[] = {
        {"Der dritte Mann", 15, "Der dritte Mann"},
        {"Der dritte Mann", 14, "Der dritte…"},
        {"Der dritte Mann", 5, "Der…"},
        {"Der dritte Mann", 3, "De…"}, // not even the first word: cut inside it
        // No separator left pointing at nothing.
        {"Die unendliche Geschichte / Das Imperium", 30, "Die unendliche Geschichte…"},
        {"Casablanca, Teil 2", 14, "Casablanca…"},
        {"Mann  mit  Hut", 10, "Mann  mit…"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(AmWortGekuerzt(S(f.text), f.zeichenPlatz * zeichen + 1e-9, 10, false, m),
                  S(f.soll))
            << f.text << " in " << f.zeichenPlatz;
}

// The catalogue of the fitting cases: a short, a long and a full cassette.
class EtikettInhaltTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        k.AddSender(S("Das Erste"));
        k.AddSender(S("Ein Sender mit einem sehr, sehr langen Namen – Öffentlich-rechtlich"));
        k.AddKassette(S("Kurz"), Zeit{20, 15}, Zeit{4, 0}); // 1
        k.AddFilm(1, Zeit{1, 45}, S("Der dritte Mann"), S("Das Erste"), QString());
        k.AddFilm(1, Zeit{1, 30}, S("Casablanca"), S("Das Erste"), QString());
        k.Kassetten[1].ReadOnly = true;
        k.AddKassette(S("Eine Kassette mit einem Namen, der auf kein Etikett passt, so lang "
                        "ist er, und noch länger als das – viel länger"),
                      Zeit{0, 0}, Zeit{3, 0}); // 2
        k.AddFilm(2, Zeit{3, 30},
                  S("Ein Film, dessen Name für eine ganze Zeile auf einem Etikett viel zu lang "
                    "ist, länger als jeder Rücken breit, und weil das nicht reicht, noch ein "
                    "ganzer Satz mehr, damit auch die kleinste Schrift ihn nicht fasst"),
                  k.SenderListe[2], QString());
        k.AddFilm(2, Zeit{0, 5}, S("Kurzer"), S("Das Erste"), QString());
        k.AddKassette(S("Voll"), Zeit{8, 0}, Zeit{24, 0}); // 3
        for (int f = 1; f <= MaxFilme; ++f)
            k.AddFilm(3, Zeit{0, 55}, S("Film Nr. %1 über den Dächern").arg(f), S("Das Erste"),
                      QString());
        k.AddKassette(S("Leer"), Zeit{0, 0}, Zeit{3, 0}); // 4
        k.AddSender(S("Bayerisches Fernsehen Nord"));
        k.AddKassette(S("Eine Kassette mit einem langen Namen für die Vorderseite"), Zeit{0, 0},
                      Zeit{3, 0}); // 5
        k.AddFilm(5, Zeit{1, 0}, S("Ab"), S("Bayerisches Fernsehen Nord"), QString());
    }

    // Every text inside the label less its margin, at 6 points or more,
    // and no two texts' boxes overlapping.
    void PruefeGrenzen(const QList<EtikettText> &texte, const EtikettenBogen &bogen,
                       const std::string &was)
    {
        const auto oben = [&](const EtikettText &t) {
            return t.Grundlinie - PunktInMm(m.Oberlaenge * t.Punkte);
        };
        const auto unten = [&](const EtikettText &t) {
            return t.Grundlinie + PunktInMm(m.Unterlaenge * t.Punkte);
        };
        const double e = 1e-9;
        for (qsizetype i = 0; i < texte.size(); ++i) {
            const EtikettText &t = texte[i];
            const std::string wo = was + ": \"" + t.Text.toStdString() + '"';
            EXPECT_GE(t.Punkte, KleinsteSchrift) << wo;
            EXPECT_NEAR(t.Breite, m.Breite(t.Text, t.Punkte, t.Fett), e) << wo;
            EXPECT_GE(t.X, EtikettRandMm - e) << wo;
            EXPECT_LE(t.X + t.Breite, bogen.Breite - EtikettRandMm + e) << wo;
            EXPECT_GE(oben(t), EtikettRandMm - e) << wo;
            EXPECT_LE(unten(t), bogen.Hoehe - EtikettRandMm + e) << wo;
            for (qsizetype j = i + 1; j < texte.size(); ++j) {
                const EtikettText &u = texte[j];
                const bool getrennt = t.X + t.Breite <= u.X + e || u.X + u.Breite <= t.X + e
                    || unten(t) <= oben(u) + e || unten(u) <= oben(t) + e;
                EXPECT_TRUE(getrennt) << wo << " overlaps \"" << u.Text.toStdString() << '"';
            }
        }
    }

    static QStringList Texte(const QList<EtikettText> &texte)
    {
        QStringList t;
        for (const EtikettText &e : texte)
            t << e.Text;
        return t;
    }

    std::unique_ptr<Katalog> katalog = std::make_unique<Katalog>();
    Katalog &k = *katalog;
    Textmass m = Einfach();
};

TEST_F(EtikettInhaltTest, AllesInnerhalbDesRandes)
{
    for (const EtikettenBogen &bogen : EtikettenBoegen()) {
        for (int kassette = 1; kassette <= k.AnzKassetten; ++kassette) {
            const QList<EtikettText> texte = EtikettInhalt(k, kassette, bogen, m);
            EXPECT_FALSE(texte.isEmpty());
            PruefeGrenzen(texte, bogen,
                          bogen.Schluessel.toStdString() + " cassette " + std::to_string(kassette));
        }
    }
}

// Another sheet is one more row of data: the rules hold for labels far
// smaller than today's too, down to one too low for any text.
TEST_F(EtikettInhaltTest, AndereBoegen)
{
    const EtikettenBogen boegen[] = {
        {S("schmal"), S("schmal"), EtikettArt::Ruecken, 60, 9.5, 1, 1, 0, 0, 0, 0},
        {S("sehr-schmal"), S("sehr schmal"), EtikettArt::Ruecken, 60, 6.8, 1, 1, 0, 0, 0, 0},
        {S("flach"), S("flach"), EtikettArt::Front, 40, 12, 1, 1, 0, 0, 0, 0},
        {S("sehr-flach"), S("sehr flach"), EtikettArt::Front, 40, 6.5, 1, 1, 0, 0, 0, 0},
        {S("winzig"), S("winzig"), EtikettArt::Front, 10, 5, 1, 1, 0, 0, 0, 0},
    };
    for (const EtikettenBogen &bogen : boegen) {
        for (int kassette = 1; kassette <= k.AnzKassetten; ++kassette)
            PruefeGrenzen(EtikettInhalt(k, kassette, bogen, m), bogen,
                          bogen.Schluessel.toStdString() + " cassette " + std::to_string(kassette));
    }
    // Spines of 9.5 and 6.8 mm give the name's line all their height: the
    // films' line goes rather than the name shrinking for it.
    for (const int i : {0, 1}) {
        const QList<EtikettText> ruecken = EtikettInhalt(k, 1, boegen[i], m);
        EXPECT_EQ(Texte(ruecken), QStringList({S("Kurz"), S("04:00   frei 00:45")}));
        EXPECT_GT(PunktInMm(m.Zeile * ruecken[0].Punkte),
                  boegen[i].Hoehe - 2 * EtikettRandMm - 0.3);
    }
    EXPECT_TRUE(EtikettInhalt(k, 1, boegen[4], m).isEmpty());
}

TEST_F(EtikettInhaltTest, RueckenKurzLangVoll)
{
    const EtikettenBogen &bogen = Bogen("zweckform-4746");
    // Short: the name large and whole, the figures beside it, all films.
    const QList<EtikettText> kurz = EtikettInhalt(k, 1, bogen, m);
    EXPECT_EQ(Texte(kurz),
              QStringList({S("Kurz"), S("04:00   frei 00:45"), S("Der dritte Mann · Casablanca")}));
    EXPECT_TRUE(kurz[0].Fett);
    EXPECT_GT(kurz[0].Punkte, 2 * kurz[2].Punkte);
    EXPECT_DOUBLE_EQ(kurz[0].Grundlinie, kurz[1].Grundlinie);
    EXPECT_GT(kurz[2].Grundlinie, kurz[0].Grundlinie);

    // Long: the name whole on two lines rather than small on one, the
    // figures whole beside its first; the first film shortened, then the
    // count of the rest, no larger than the name.
    const QList<EtikettText> lang = EtikettInhalt(k, 2, bogen, m);
    ASSERT_EQ(lang.size(), 4);
    EXPECT_TRUE(lang[0].Fett && lang[1].Fett);
    EXPECT_EQ(lang[0].Text + u' ' + lang[1].Text, k.Kassetten[2].Name);
    EXPECT_GE(lang[0].Punkte, 9);
    EXPECT_EQ(lang[2].Text, S("03:00   00:35 zu viel"));
    EXPECT_DOUBLE_EQ(lang[2].Grundlinie, lang[0].Grundlinie);
    EXPECT_LE(lang[3].Punkte, lang[0].Punkte);
    EXPECT_TRUE(lang[3].Text.startsWith(S("Ein Film, dessen Name")));
    EXPECT_TRUE(lang[3].Text.endsWith(S("… · … (+1)"))) << lang[3].Text.toStdString();

    // Longer still: two lines of the name, the films smaller in what height
    // they leave, or gone; only then the name shrinks, to the smallest
    // size a name takes, cut after a word.
    for (const int woerter : {20, 200}) {
        QStringList lauter;
        for (int i = 1; i <= woerter; ++i)
            lauter << S("Wort%1").arg(i);
        k.Kassetten[2].Name = lauter.join(u' ');
        const QList<EtikettText> laenger = EtikettInhalt(k, 2, bogen, m);
        ASSERT_GE(laenger.size(), 3) << woerter;
        if (laenger.size() > 3) {
            EXPECT_LE(laenger[3].Punkte, laenger[0].Punkte) << woerter;
        }
        EXPECT_TRUE(laenger[0].Fett && laenger[1].Fett);
        const QString gezeigt = laenger[0].Text + u' ' + laenger[1].Text;
        if (woerter == 20) {
            EXPECT_EQ(gezeigt, k.Kassetten[2].Name);
            EXPECT_GT(laenger[0].Punkte, KleinsteNamenSchrift);
        } else {
            EXPECT_TRUE(AmWortGeschnitten(k.Kassetten[2].Name, gezeigt)) << qPrintable(gezeigt);
            EXPECT_EQ(laenger[0].Punkte, KleinsteNamenSchrift);
        }
    }

    // Full: as many names as fit at the smallest type, then "… (+N)", N the
    // films not named.
    const QList<EtikettText> voll = EtikettInhalt(k, 3, bogen, m);
    ASSERT_EQ(voll.size(), 3);
    EXPECT_EQ(voll[0].Text, S("Voll"));
    EXPECT_EQ(voll[2].Punkte, KleinsteSchrift);
    const QStringList teile = voll[2].Text.split(FilmTrenner);
    ASSERT_GE(teile.size(), 2);
    for (qsizetype i = 0; i + 1 < teile.size(); ++i)
        EXPECT_EQ(teile[i], S("Film Nr. %1 über den Dächern").arg(i + 1));
    EXPECT_EQ(teile.last(), RueckenRest(int(MaxFilme - (teile.size() - 1))));
    // One name more would not have fitted.
    QStringList mehr = teile.mid(0, teile.size() - 1);
    mehr << S("Film Nr. %1 über den Dächern").arg(teile.size())
         << RueckenRest(int(MaxFilme - teile.size()));
    EXPECT_GT(m.Breite(mehr.join(FilmTrenner), KleinsteSchrift, false),
              bogen.Breite - 2 * EtikettRandMm);

    // Empty: the name and figures, no film line.
    EXPECT_EQ(Texte(EtikettInhalt(k, 4, bogen, m)),
              QStringList({S("Leer"), S("03:00   frei 03:00")}));
}

TEST_F(EtikettInhaltTest, FrontKurzLangVoll)
{
    for (const char *schluessel : {"herma-4828", "geha-z25-2"}) {
        const EtikettenBogen &bogen = Bogen(schluessel);
        // Short: heading, each film with its start, name and station, the
        // foot with the write protection.
        const QList<EtikettText> kurz = EtikettInhalt(k, 1, bogen, m);
        EXPECT_EQ(Texte(kurz),
                  QStringList({S("Kurz"), S("20:15"), S("Der dritte Mann"), S("Das Erste"),
                               S("22:00"), S("Casablanca"), S("Das Erste"),
                               S("04:00   frei 00:45   schreibgeschützt")}))
            << schluessel;
        EXPECT_TRUE(kurz[0].Fett);
        EXPECT_GT(kurz[0].Punkte, kurz[1].Punkte);
        // The station ends at the right margin, the name starts after the
        // widest time.
        EXPECT_NEAR(kurz[3].X + kurz[3].Breite, bogen.Breite - EtikettRandMm, 1e-9);
        EXPECT_DOUBLE_EQ(kurz[2].X, kurz[5].X);

        // Long: the heading whole on three lines, as the two films leave
        // room for them; the long station and name shortened.
        const QStringList lang = Texte(EtikettInhalt(k, 2, bogen, m));
        ASSERT_EQ(lang.size(), 10) << schluessel << ": " << qPrintable(lang.join(u'|'));
        EXPECT_EQ(QStringList(lang.mid(0, 3)).join(u' '), k.Kassetten[2].Name);
        EXPECT_TRUE(lang[4].startsWith(S("Ein Film")) && lang[4].endsWith(S("…")));
        EXPECT_TRUE(lang[5].startsWith(S("Ein Sender")) && lang[5].endsWith(S("…")));
        EXPECT_EQ(lang[9], S("03:00   00:35 zu viel"));
        // With more films than leave room for a third line: two, the second
        // cut after a word.
        for (int f = 3; f <= 20; ++f)
            k.AddFilm(2, Zeit{0, 1}, S("Film %1").arg(f), S("Das Erste"), QString());
        QList<EtikettText> zwei = EtikettInhalt(k, 2, bogen, m);
        ASSERT_TRUE(zwei[1].Fett && !zwei[2].Fett) << schluessel;
        EXPECT_TRUE(AmWortGeschnitten(k.Kassetten[2].Name, zwei[0].Text + u' ' + zwei[1].Text))
            << qPrintable(zwei[1].Text);
        while (k.Kassetten[2].AnzahlFilme > 2)
            k.RemoveLastFilm(2);

        // A name too wide for one line wraps to a second at a word before it
        // shrinks, and stays larger than the films; a short film name leaves
        // its room to the station.
        const QList<EtikettText> kopf = EtikettInhalt(k, 5, bogen, m);
        EXPECT_EQ(Texte(kopf),
                  QStringList({S("Eine Kassette mit einem langen"), S("Namen für die Vorderseite"),
                               S("00:00"), S("Ab"), S("Bayerisches Fernsehen Nord"),
                               S("03:00   frei 02:00")}))
            << schluessel;
        EXPECT_TRUE(kopf[1].Fett);
        EXPECT_EQ(kopf[0].Punkte, kopf[1].Punkte);
        EXPECT_EQ(kopf[0].Punkte, 11.5);
        EXPECT_GT(kopf[1].Grundlinie, kopf[0].Grundlinie);
        EXPECT_GT(kopf[0].Punkte, kopf[2].Punkte);

        // Full: the films that fit, the last line the count of the rest.
        const QList<EtikettText> voll = EtikettInhalt(k, 3, bogen, m);
        const QStringList texte = Texte(voll);
        EXPECT_EQ(texte.last(), S("24:00   frei 01:05"));
        const QString rest = texte[texte.size() - 2];
        ASSERT_TRUE(rest.startsWith(S("… und "))) << rest.toStdString();
        // heading, three texts per film shown, the rest line, the foot
        const qsizetype gezeigt = (texte.size() - 3) / 3;
        EXPECT_EQ(rest, FrontRest(int(MaxFilme - gezeigt)));
        EXPECT_GE(gezeigt, 5);
        EXPECT_EQ(texte[1 + 3 * (gezeigt - 1)],
                  S("%1").arg(FormatZeit(k.CalcStartzeit(3, int(gezeigt)))));
        EXPECT_EQ(voll[1].Punkte, KleinsteSchrift);
    }
}

// Names of 40, 80 and 120 characters on every sheet, with a few films and
// with a full tape: the name never smaller than any film's text nor than
// KleinsteNamenSchrift, whole where the label can hold it (a face on two
// lines, on three where the films leave room), otherwise cut after a whole
// word; the films give way instead.
TEST(EtikettLangeNamen, NameKommtZuerst)
{
    const QString namen[] = {
        S("Die unendliche Geschichte – Teil 1 und 2"),
        S("Die unendliche Geschichte / Das Imperium schlägt zurück (Originalfassung) Teil 2"),
        S("Der Herr der Ringe: Die Gefährten, Die zwei Türme und Die Rückkehr des Königs – alle "
          "drei Teile in der langen Fassung, 1"),
    };
    Katalog k;
    k.AddSender(S("ProSieben"));
    for (const QString &name : namen) {
        k.AddKassette(name, Zeit{20, 15}, Zeit{4, 0});
        for (const char *film : {"Casablanca", "Der dritte Mann", "Metropolis"})
            k.AddFilm(k.AnzKassetten, Zeit{1, 10}, S(film), S("ProSieben"), QString());
        k.AddKassette(name, Zeit{0, 0}, Zeit{24, 0});
        for (int f = 1; f <= MaxFilme; ++f)
            k.AddFilm(k.AnzKassetten, Zeit{0, 30}, S("Eine Folge mit einem langen Titel %1").arg(f),
                      S("ProSieben"), QString());
    }
    const Textmass m = Einfach();
    struct Fall
    {
        const char *bogen;
        // The name whole at 40, 80, 120 characters, with few films and on
        // a full tape.
        bool ganz[3], ganzVoll[3];
    };
    const Fall faelle[] = {{"zweckform-4746", {true, true, true}, {true, true, true}},
                           {"herma-4828", {true, true, true}, {true, true, false}},
                           {"geha-z25-2", {true, true, true}, {true, true, false}}};
    for (const Fall &fall : faelle) {
        const EtikettenBogen &bogen = Bogen(fall.bogen);
        for (int kassette = 1; kassette <= k.AnzKassetten; ++kassette) {
            const int laenge = (kassette - 1) / 2;
            const QString &name = namen[laenge];
            ASSERT_EQ(name.size(), QList<int>({40, 80, 120})[laenge]);
            const std::string was = std::string(fall.bogen) + " cassette "
                + std::to_string(kassette) + " of " + std::to_string(name.size());
            const QList<EtikettText> texte = EtikettInhalt(k, kassette, bogen, m);
            QStringList kopf;
            double kleinsterKopf = 100, groessterFilm = 0;
            for (const EtikettText &t : texte) {
                if (t.Fett) {
                    kopf << t.Text;
                    kleinsterKopf = std::min(kleinsterKopf, t.Punkte);
                } else if (!t.Text.contains(S("frei ")) && !t.Text.contains(S(" zu viel"))) {
                    groessterFilm = std::max(groessterFilm, t.Punkte); // a film's text
                }
            }
            ASSERT_FALSE(kopf.isEmpty()) << was;
            const bool voll = kassette % 2 == 0;
            EXPECT_LE(kopf.size(), bogen.Art == EtikettArt::Ruecken ? 2 : voll ? 2 : 3) << was;
            EXPECT_GE(kleinsterKopf, KleinsteNamenSchrift) << was;
            EXPECT_GE(kleinsterKopf, groessterFilm) << was;
            EXPECT_GT(groessterFilm, 0) << was << ": the films have a line";
            const QString gezeigt = kopf.join(u' ');
            if ((voll ? fall.ganzVoll : fall.ganz)[laenge]) {
                EXPECT_EQ(gezeigt, name) << was;
            } else {
                EXPECT_TRUE(AmWortGeschnitten(name, gezeigt))
                    << was << ": " << gezeigt.toStdString();
            }
        }
    }
}

} // namespace
