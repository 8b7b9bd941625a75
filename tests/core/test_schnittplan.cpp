// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The plan of cutting a recording of a whole tape into one file per film:
// where each film lies, which are missing or cut short, their file names,
// the choice of a black gap, and reading what ffprobe and ffmpeg print.

#include "core/katalog.h"
#include "core/schnittplan.h"
#include "tests/core/drucken.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }
constexpr qint64 Min = 60'000;

class SchnittplanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        k.AddSender(S("ARD"));
        // Its own start time must play no part.
        k.AddKassette(S("Band"), {20, 15}, {4, 0});
        k.AddFilm(1, {1, 30}, S("Tatort: Kälte/Nacht"), S("ARD"), S("Krimi"));
        k.AddFilm(1, {0, 0}, S("Nichts"), S("ARD"), QString());
        k.AddFilm(1, {0, 45}, S("Tagesschau"), S("ARD"), QString());
        k.AddFilm(1, {1, 0}, QString(), S("ARD"), QString());
    }
    std::unique_ptr<Katalog> katalog = std::make_unique<Katalog>();
    Katalog &k = *katalog;
};

TEST_F(SchnittplanTest, ZeitenLageUndDateien)
{
    struct Fall
    {
        qint64 versatz;
        qint64 laenge;
        qint64 beginn[4];
        qint64 ende[4];
        Schnittlage lage[4];
    };
    using L = Schnittlage;
    const Fall faelle[] = {
        // The whole tape in a long recording, from its first second.
        {0,
         400 * Min,
         {0, 90 * Min, 90 * Min, 135 * Min},
         {90 * Min, 90 * Min, 135 * Min, 195 * Min},
         {L::Ganz, L::Leer, L::Ganz, L::Ganz}},
        // Two minutes of something else before the first film.
        {2 * Min + 5000,
         400 * Min,
         {2 * Min + 5000, 92 * Min + 5000, 92 * Min + 5000, 137 * Min + 5000},
         {92 * Min + 5000, 92 * Min + 5000, 137 * Min + 5000, 197 * Min + 5000},
         {L::Ganz, L::Leer, L::Ganz, L::Ganz}},
        // The recording stops inside the third film; the fourth is not there.
        {0,
         100 * Min,
         {0, 90 * Min, 90 * Min, 135 * Min},
         {90 * Min, 90 * Min, 100 * Min, 135 * Min},
         {L::Ganz, L::Leer, L::Gekuerzt, L::Fehlt}},
        // Ends exactly where a film would begin: that film is missing.
        {0,
         135 * Min,
         {0, 90 * Min, 90 * Min, 135 * Min},
         {90 * Min, 90 * Min, 135 * Min, 135 * Min},
         {L::Ganz, L::Leer, L::Ganz, L::Fehlt}},
        // Length unknown: nothing cut short.
        {0,
         -1,
         {0, 90 * Min, 90 * Min, 135 * Min},
         {90 * Min, 90 * Min, 135 * Min, 195 * Min},
         {L::Ganz, L::Leer, L::Ganz, L::Ganz}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.versatz);
        SCOPED_TRACE(fall.laenge);
        const QList<Schnitt> plan = Schnittplan(k, 1, fall.versatz, fall.laenge, u".mkv");
        ASSERT_EQ(plan.size(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(plan[i].Nr, i + 1);
            EXPECT_EQ(plan[i].BeginnMs, fall.beginn[i]);
            EXPECT_EQ(plan[i].EndeMs, fall.ende[i]);
            EXPECT_EQ(plan[i].PlanBeginnMs, fall.beginn[i]);
            EXPECT_EQ(plan[i].Lage, fall.lage[i]);
        }
    }
    const QList<Schnitt> plan = Schnittplan(k, 1, 0, -1, u".mp4");
    EXPECT_EQ(plan[0].Datei, S("01 Tatort_ Kälte_Nacht.mp4"));
    EXPECT_EQ(plan[2].Datei, S("03 Tagesschau.mp4"));
    EXPECT_EQ(plan[3].Datei, S("04 Film.mp4"));
    EXPECT_EQ(plan[0].Sender, S("ARD"));
    EXPECT_EQ(plan[0].Infos, S("Krimi"));
}

TEST(Schnittdatei, NameWirdDateiname)
{
    struct Fall
    {
        int nr;
        const char *name;
        const char *endung;
        const char *datei;
    };
    const Fall faelle[] = {
        {1, "Tatort", ".mkv", "01 Tatort.mkv"},
        {12, "a/b:c*d?\"e<f>g|h\\i", ".ts", "12 a_b_c_d__e_f_g_h_i.ts"},
        {3, "Müßiggang – Straße", ".avi", "03 Müßiggang – Straße.avi"},
        {25, ".versteckt", ".mpg", "25 _versteckt.mpg"},
        {7, "", ".mkv", "07 Film.mkv"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(SchnittDatei(f.nr, S(f.name), S(f.endung)), S(f.datei)) << f.name;
    // A very long name still makes a name a file system takes, number and all.
    const QString lang = SchnittDatei(1, QString(300, u'ä'), u".mkv");
    EXPECT_LE(lang.toUtf8().size(), 255 + 3);
    EXPECT_TRUE(lang.startsWith(S("01 ä")));
    EXPECT_TRUE(lang.endsWith(S(".mkv")));
}

TEST(Schwarzluecken, NaechsteLueckeImFenster)
{
    const QList<qint64> schnitte = {0, 120'000, 240'000, 360'000};
    // A cut's window reaches 90 s out but stops halfway to a neighbour.
    struct FensterFall
    {
        int i;
        qint64 laenge;
        qint64 von;
        qint64 bis;
    };
    const FensterFall fenster[] = {
        {0, 1'000'000, 0, 60'000},
        {1, 1'000'000, 60'000, 180'000},
        {3, 1'000'000, 300'000, 450'000},
        {3, 400'000, 300'000, 400'000}, // not past the end of the recording
    };
    for (const FensterFall &f : fenster) {
        const Fenster w = SuchFenster(schnitte, f.i, f.laenge);
        EXPECT_EQ(w.VonMs, f.von) << f.i;
        EXPECT_EQ(w.BisMs, f.bis) << f.i;
    }
    const QList<qint64> weit = {600'000, 1'200'000};
    const Fenster w = SuchFenster(weit, 0, 10'000'000);
    EXPECT_EQ(w.VonMs, 510'000);
    EXPECT_EQ(w.BisMs, 690'000);

    struct Fall
    {
        const char *was;
        QList<Schwarzluecke> luecken;
        std::optional<qint64> mitte;
    };
    const Fenster f{510'000, 690'000};
    const Fall faelle[] = {
        {"none", {}, std::nullopt},
        {"one after", {{619'000, 621'000}}, 620'000},
        {"nearest of three", {{520'000, 521'000}, {590'000, 592'000}, {650'000, 700'000}}, 591'000},
        {"middle counts, not the edge", {{560'000, 599'000}, {603'000, 611'000}}, 607'000},
        {"tie: the earlier", {{589'000, 591'000}, {609'000, 611'000}}, 590'000},
        {"middle outside the window", {{400'000, 500'000}, {680'000, 720'000}}, std::nullopt},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(NaechsteLuecke(600'000, f, fall.luecken), fall.mitte) << fall.was;
}

TEST_F(SchnittplanTest, VerschiebenAnLuecken)
{
    const qint64 laenge = 150 * Min;
    const QList<Schnitt> plan = Schnittplan(k, 1, 0, laenge, u".mkv");
    const QList<qint64> stellen = Schnittstellen(plan);
    // Film 2 has no length, the fourth is cut short by the end: no cut at
    // either's end.
    ASSERT_EQ(plan[3].Lage, Schnittlage::Gekuerzt);
    EXPECT_EQ(stellen, (QList<qint64>{0, 90 * Min, 135 * Min}));

    // The boundary of films 1 and 3 moves 20 s later, the last end stays.
    const QList<Schnitt> neu
        = Verschiebe(plan, {0, 90 * Min, 135 * Min}, {500, 90 * Min + 20'000, 135 * Min}, laenge);
    EXPECT_EQ(neu[0].BeginnMs, 500);
    EXPECT_EQ(neu[0].EndeMs, 90 * Min + 20'000);
    EXPECT_EQ(neu[2].BeginnMs, 90 * Min + 20'000);
    EXPECT_EQ(neu[2].EndeMs, 135 * Min);
    EXPECT_EQ(neu[2].PlanBeginnMs, 90 * Min);
    EXPECT_EQ(neu[3].BeginnMs, 135 * Min);
    EXPECT_EQ(neu[3].EndeMs, laenge);

    // A moved end beyond the recording's end makes the film short; one
    // moved past the end leaves the next film out.
    const QList<Schnitt> kurz = Verschiebe(plan, {135 * Min}, {151 * Min}, laenge);
    EXPECT_EQ(kurz[2].EndeMs, laenge);
    EXPECT_EQ(kurz[2].Lage, Schnittlage::Gekuerzt);
    EXPECT_EQ(kurz[3].Lage, Schnittlage::Fehlt);
    EXPECT_EQ(kurz[3].EndeMs, kurz[3].BeginnMs);
}

TEST(Schnittzeiten, SchreibenUndLesen)
{
    EXPECT_EQ(SchnittZeit(0), S("00:00:00"));
    EXPECT_EQ(SchnittZeit(((3 * 60 + 58) * 60 + 12) * 1000 + 999), S("03:58:12"));
    EXPECT_EQ(SchnittZeit(qint64(26) * 3600'000), S("26:00:00"));
    EXPECT_EQ(FfmpegSekunden(140'500), S("140.500"));
    EXPECT_EQ(FfmpegSekunden(7), S("0.007"));

    struct Fall
    {
        const char *text;
        std::optional<qint64> ms;
    };
    const Fall faelle[] = {
        {"00:00:00", 0},
        {"01:02:03", (3600 + 120 + 3) * 1000},
        {"  0:5:07 ", (5 * 60 + 7) * 1000},
        {"00:00:59", 59'000},
        {"00:00:60", std::nullopt},
        {"00:60:00", std::nullopt},
        {"01:30", std::nullopt},
        {"90", std::nullopt},
        {"", std::nullopt},
        {"00:00:-1", std::nullopt},
        {"00:00:1.5", std::nullopt},
        {"a:b:c", std::nullopt},
        {"00:00:00:00", std::nullopt},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(LeseSchnittZeit(S(f.text)), f.ms) << f.text;
}

TEST(FfmpegAusgaben, DauerSchwarzFortschrittFehler)
{
    EXPECT_EQ(LeseDauer("380.500000\n"), 380'500);
    EXPECT_EQ(LeseDauer("\n14292.04\n"), 14'292'040);
    EXPECT_EQ(LeseDauer("N/A\n"), std::nullopt);
    EXPECT_EQ(LeseDauer(""), std::nullopt);

    const QByteArray log
        = "Input #0, matroska,webm, from 'a.mkv':\n"
          "[blackdetect @ 0x55d1] black_start:49.5 black_end:50.5 black_duration:1\n"
          "frame=  100 fps=0.0 q=-0.0 size=N/A time=00:00:10.00\r"
          "[blackdetect @ 0x55d1] black_start:120 black_end:121.04 black_duration:1.04\n"
          "[blackdetect @ 0x55d1] black_start:170.2\n";
    EXPECT_EQ(LeseSchwarz(log, 90'000, 270'000),
              (QList<Schwarzluecke>{{139'500, 140'500}, {210'000, 211'040}, {260'200, 270'000}}));
    EXPECT_TRUE(LeseSchwarz("nothing black here\n", 0, 1).isEmpty());
    // Times past any recording are not read (the sum with the window's
    // start and a gap's middle overflowed).
    EXPECT_TRUE(
        LeseSchwarz("[blackdetect @ 0x1] black_start:9223372036854775 black_end:1\n", 3'600'000, 1)
            .isEmpty());
    EXPECT_EQ(LeseDauer("9223372036854775\n"), std::nullopt);

    EXPECT_EQ(LeseFortschritt("frame=10\nout_time_us=1500000\nout_time_ms=1500000\n"
                              "progress=continue\nout_time_us=2750000\nprogress=end\n"),
              2750);
    EXPECT_EQ(LeseFortschritt("out_time_us=N/A\nprogress=continue\n"), std::nullopt);

    // As the chunks arrive: a line cut in two counts once it is whole.
    QByteArray rest;
    EXPECT_EQ(NimmFortschritt(rest, "out_time_us=1500000\nout_ti"), 1500);
    EXPECT_EQ(NimmFortschritt(rest, "me_us=27"), std::nullopt);
    EXPECT_EQ(NimmFortschritt(rest, "50000\nprogress=continue\n"), 2750);
    EXPECT_EQ(NimmFortschritt(rest, "progress=end\n"), std::nullopt);
    EXPECT_TRUE(rest.isEmpty());

    EXPECT_EQ(LetzteFehlerzeile("Input #0 ...\nout.mkv: Permission denied\n\n"),
              S("out.mkv: Permission denied"));
    EXPECT_EQ(LetzteFehlerzeile(""), QString());
}

} // namespace
