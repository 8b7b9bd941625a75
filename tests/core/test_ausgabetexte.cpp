// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// What goes on paper and into a chapter file: the sheet of a cassette as
// texts, the FFmpeg metadata file with its escapes, and file names made from
// cassette names.

#include "core/dateiname.h"
#include "core/kapitelmarken.h"
#include "core/kassettenblatt.h"
#include "core/katalog.h"
#include "tests/core/drucken.h"
#include "tests/support/dateihilfe.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace {


struct FilmDaten
{
    Zeit laenge;
    const char *name;
};

// A catalogue with one cassette of the given films, all on "Kanal 1".
std::unique_ptr<Katalog> EineKassette(const char *name, Zeit start, Zeit laenge,
                                      std::initializer_list<FilmDaten> filme)
{
    auto katalog = std::make_unique<Katalog>();
    katalog->AddSender(QStringLiteral("Kanal 1"));
    katalog->AddKassette(S(name), start, laenge);
    for (const FilmDaten &f : filme)
        katalog->AddFilm(1, f.laenge, S(f.name), QStringLiteral("Kanal 1"),
                         S("Infos zu ") + S(f.name));
    return katalog;
}

// The longest tape the dialogs allow: starting at 24:59, 25 films of 24:59.
std::unique_ptr<Katalog> LaengsteKassette()
{
    auto katalog = std::make_unique<Katalog>();
    katalog->AddKassette(QStringLiteral("Dauerlauf"), Zeit{24, 59}, Zeit{24, 59});
    for (int f = 1; f <= MaxFilme; ++f)
        katalog->AddFilm(1, Zeit{24, 59}, QStringLiteral("Teil %1").arg(f), QString(), QString());
    return katalog;
}

TEST(KassettenBlatt, KopfUndZeilenAlsTexte)
{
    auto katalog = EineKassette(
        "Größte Filme", Zeit{20, 15}, Zeit{4, 0},
        {{Zeit{1, 30}, "Erster"}, {Zeit{0, 0}, "Trailer"}, {Zeit{1, 45}, "Über den Dächern"}});
    const KassettenBlatt blatt = BlattVon(*katalog, 1);
    EXPECT_EQ(blatt.Ueberschrift, S("Größte Filme"));
    EXPECT_EQ(blatt.Startzeit, S("20:15"));
    EXPECT_EQ(blatt.Laenge, S("04:00"));
    EXPECT_EQ(blatt.FreieZeit, S("00:45"));
    EXPECT_EQ(blatt.AnzahlFilme, S("3"));
    const QList<BlattZeile> soll{
        {S("20:15"), S("Kanal 1"), S("Erster"), S("Infos zu Erster"), S("01:30")},
        // A film of no length starts where the next one starts.
        {S("21:45"), S("Kanal 1"), S("Trailer"), S("Infos zu Trailer"), S("00:00")},
        {S("21:45"), S("Kanal 1"), S("Über den Dächern"), S("Infos zu Über den Dächern"),
         S("01:45")}};
    EXPECT_EQ(blatt.Zeilen, soll);
    EXPECT_EQ(BlattSpalten(),
              (QList<QString>{S("Zeit"), S("Sender"), S("Film"), S("Infos"), S("Länge")}));
}

// Free time is the length minus the films' lengths: all of it on an empty
// cassette, zero when full, and what is too much, so named, when the films
// are longer than the tape.
TEST(KassettenBlatt, FreieZeit)
{
    struct Fall
    {
        Zeit laenge;
        std::initializer_list<FilmDaten> filme;
        const char *frei;
    } faelle[] = {
        {Zeit{3, 0}, {}, "03:00"},
        {Zeit{3, 0}, {{Zeit{1, 30}, "A"}, {Zeit{1, 30}, "B"}}, "00:00"},
        {Zeit{3, 0}, {{Zeit{2, 59}, "A"}}, "00:01"},
        {Zeit{3, 0}, {{Zeit{2, 45}, "A"}, {Zeit{0, 30}, "B"}}, "00:15 zu viel"},
        {Zeit{3, 0}, {{Zeit{3, 1}, "A"}}, "00:01 zu viel"},
        {Zeit{0, 0}, {{Zeit{24, 59}, "A"}, {Zeit{24, 59}, "B"}}, "49:58 zu viel"},
    };
    for (const Fall &fall : faelle) {
        auto katalog = EineKassette("K", Zeit{0, 0}, fall.laenge, fall.filme);
        EXPECT_EQ(BlattVon(*katalog, 1).FreieZeit, S(fall.frei))
            << "length " << fall.laenge.Stunden << ':' << fall.laenge.Minuten;
    }
}

// Start times go on past midnight as in the main window; past 99 hours the
// sheet keeps every digit where the window shows only the last two.
TEST(KassettenBlatt, LaengsteKassetteOhneUmbruch)
{
    auto katalog = LaengsteKassette();
    const KassettenBlatt blatt = BlattVon(*katalog, 1);
    ASSERT_EQ(blatt.Zeilen.size(), 25);
    EXPECT_EQ(blatt.Zeilen[0].Zeit, S("24:59"));
    EXPECT_EQ(blatt.Zeilen[1].Zeit, S("49:58"));
    EXPECT_EQ(blatt.Zeilen[2].Zeit, S("74:57"));
    EXPECT_EQ(blatt.Zeilen[3].Zeit, S("99:56"));
    EXPECT_EQ(blatt.Zeilen[4].Zeit, S("124:55"));
    EXPECT_EQ(blatt.Zeilen[24].Zeit, S("624:35")); // 24:59 + 24 * 24:59
    EXPECT_EQ(blatt.Zeilen[24].Laenge, S("24:59"));
    EXPECT_EQ(blatt.FreieZeit, S("599:36 zu viel")); // 25 * 24:59 - 24:59
    EXPECT_EQ(blatt.AnzahlFilme, S("25"));
}

// The free time alone, as the sheet, the catalogue and the web page print it
// under their caption, and with the word "frei" where no caption names it
// (labels, the overview); never with a minus.
TEST(FreiZeit, ZuVielStattMinus)
{
    struct Fall
    {
        long long minuten;
        const char *text;
        const char *angabe;
    } faelle[] = {
        {180, "03:00", "frei 03:00"},
        {1, "00:01", "frei 00:01"},
        {0, "00:00", "frei 00:00"},
        {-1, "00:01 zu viel", "00:01 zu viel"},
        {-3, "00:03 zu viel", "00:03 zu viel"},
        {-75, "01:15 zu viel", "01:15 zu viel"},
        {-35976, "599:36 zu viel", "599:36 zu viel"},
        {6000, "100:00", "frei 100:00"},
    };
    for (const Fall &fall : faelle) {
        EXPECT_EQ(FreiZeitText(fall.minuten), S(fall.text)) << fall.minuten;
        EXPECT_EQ(FreiAngabe(fall.minuten), S(fall.angabe)) << fall.minuten;
    }
}

TEST(BlattZeit, WieDasHauptfensterBisNeunundneunzigStunden)
{
    struct Fall
    {
        Zeit zeit;
        const char *text;
    } faelle[] = {{Zeit{0, 0}, "00:00"},   {Zeit{9, 5}, "09:05"},    {Zeit{24, 0}, "24:00"},
                  {Zeit{99, 59}, "99:59"}, {Zeit{100, 0}, "100:00"}, {Zeit{649, 34}, "649:34"}};
    for (const Fall &fall : faelle) {
        EXPECT_EQ(BlattZeit(fall.zeit), S(fall.text));
        if (fall.zeit.Stunden < 100) {
            EXPECT_EQ(BlattZeit(fall.zeit), FormatZeit(fall.zeit));
        }
    }
}

TEST(Ffmetadata, MaskiertSonderzeichen)
{
    struct Fall
    {
        const char *roh;
        const char *maskiert;
    } faelle[] = {
        {"Tatort", "Tatort"},
        {"a=b", "a\\=b"},
        {"Teil 1; Teil 2", "Teil 1\\; Teil 2"},
        {"#1 Hit", "\\#1 Hit"},
        {"C:\\Filme\\", "C:\\\\Filme\\\\"},
        {"Zeile 1\nZeile 2\r", "Zeile 1\\\nZeile 2\\\r"},
        {"==;;", "\\=\\=\\;\\;"},
        {"„Größe“ 5 € [ok]", "„Größe“ 5 € [ok]"}, // UTF-8 and brackets pass as they are
        {"", ""},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(FfmetadataText(S(fall.roh)), S(fall.maskiert)) << fall.roh;
}

// One chapter per film; "Pause", of no length, has none, so the film after
// it keeps its own chapter start.
TEST(Kapitelmarken, DateiMitEinemKapitelJeFilm)
{
    auto katalog = EineKassette(
        "Kino; #1 = \"gut\"", Zeit{20, 15}, Zeit{4, 0},
        {{Zeit{1, 30}, "Erster Film"}, {Zeit{0, 0}, "Pause"}, {Zeit{0, 1}, "Ölpest\\Nachrichten"}});
    EXPECT_EQ(KapitelDatei(*katalog, 1),
              QByteArray(";FFMETADATA1\n"
                         "title=Kino\\; \\#1 \\= \"gut\"\n"
                         "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=5400000\n"
                         "title=Erster Film\n"
                         "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=5400000\nEND=5460000\n"
                         "title=\xC3\x96lpest\\\\Nachrichten\n"));
}

TEST(Kapitelmarken, OhneFilmeNurDerTitel)
{
    auto katalog = EineKassette("Leer", Zeit{8, 0}, Zeit{3, 0}, {});
    EXPECT_EQ(KapitelDatei(*katalog, 1), QByteArray(";FFMETADATA1\ntitle=Leer\n"));
}

// The first film starts at 0 whatever the cassette's start time; hours do
// not wrap, so the last of 25 films of 24:59 starts after 599:36.
TEST(Kapitelmarken, LaengsteKassette)
{
    auto katalog = LaengsteKassette();
    const QList<Kapitel> kapitel = KapitelVon(*katalog, 1);
    ASSERT_EQ(kapitel.size(), 25);
    constexpr qint64 film = (24 * 60 + 59) * 60'000LL;
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(kapitel[i].StartMs, i * film) << i;
        EXPECT_EQ(kapitel[i].EndeMs, (i + 1) * film) << i;
    }
    EXPECT_EQ(kapitel.back().EndeMs, 2'248'500'000LL); // 25 films of 1499 minutes
    EXPECT_EQ(kapitel.back().Titel, S("Teil 25"));
}

TEST(DateiName, ErsetztWasEinDateinameNichtTragenKann)
{
    struct Fall
    {
        const char *name;
        const char *datei;
    } faelle[] = {
        {"Urlaub 1998", "Urlaub 1998.pdf"},
        {"Größte Filme „Teil 2“ 5 €", "Größte Filme „Teil 2“ 5 €.pdf"},
        {"AC/DC: Live?", "AC_DC_ Live_.pdf"},
        {"a\\b*c\"d<e>f|g", "a_b_c_d_e_f_g.pdf"},
        {"Tab\tZeile\n", "Tab_Zeile_.pdf"},
        {".versteckt", "_versteckt.pdf"},
        {"..", "_..pdf"},
        {"", "Kassette.pdf"},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(DateiName(S(fall.name), u".pdf"), S(fall.datei)) << fall.name;
}

// 255 bytes is the limit of a name on the usual file systems; a long name is
// cut between characters, never inside one.
TEST(DateiName, KuerztAufZweihundertfuenfundfuenfzigBytes)
{
    const QString lang = QString(300, u'a');
    EXPECT_EQ(DateiName(lang, u".ffmetadata").toUtf8().size(), 255);
    const QString umlaute = QString(200, QChar(0x00E4)); // 2 bytes each in UTF-8
    const QString datei = DateiName(umlaute, u".pdf");
    EXPECT_EQ(datei, QString(125, QChar(0x00E4)) + QStringLiteral(".pdf"));
    EXPECT_LE(datei.toUtf8().size(), 255);
}

} // namespace
