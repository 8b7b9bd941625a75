// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The plan of cutting a recording of a whole tape into one file per film:
// where each film lies, which are missing or cut short, their file names,
// the choice of a black gap, and reading what ffprobe and ffmpeg print.

#include "core/katalog.h"
#include "core/schnittplan.h"
#include "tests/core/drucken.h"
#include "tests/support/dateihilfe.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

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
    // A very long name still makes a name a file system takes, number,
    // extension and all, shortened between two characters: "ä" precomposed
    // (2 bytes), "a" with a combining diaeresis (3 bytes) and "𝄞" (4 bytes,
    // two UTF-16 units).
    for (const QString &zeichen : {S("ä"), S("a\u0308"), S("𝄞"), S("e")}) {
        for (const QString &endung : {S(".mkv"), S(".mpeg")}) {
            const QString lang = SchnittDatei(12, S("x") + zeichen.repeated(300), endung);
            SCOPED_TRACE(lang.toStdString());
            EXPECT_LE(lang.toUtf8().size(), 255);
            // No room left for one more.
            EXPECT_GT(lang.toUtf8().size() + zeichen.toUtf8().size(), 255);
            EXPECT_TRUE(lang.startsWith(S("12 x") + zeichen));
            EXPECT_TRUE(lang.chopped(endung.size()).endsWith(zeichen));
            EXPECT_TRUE(lang.endsWith(endung));
        }
    }
    // Two names alike in their first 250 bytes stay two files.
    const QString a = SchnittDatei(3, S("ö").repeated(150) + S("/A"), u".mkv");
    const QString b = SchnittDatei(4, S("ö").repeated(150) + S("/B"), u".mkv");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.mid(2), b.mid(2));
}

TEST(Schwarzluecken, NaechsteLueckeImFenster)
{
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
        {"tie, the later found first", {{609'000, 611'000}, {589'000, 591'000}}, 590'000},
        {"middle outside the window", {{400'000, 500'000}, {680'000, 720'000}}, std::nullopt},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(NaechsteLuecke(600'000, f, fall.luecken), fall.mitte) << fall.was;
}

// A recording as a real tape gives it: films of other lengths than the
// catalogue says, each followed by a black gap. The cuts are aligned in order
// as a cut does, each window searched for the gaps of the whole recording.
struct Band
{
    QList<int> minuten;            // the catalogue's lengths
    QList<Schwarzluecke> luecken;  // the black gaps of the recording
    qint64 laenge = 0;             // the recording's length
};

QList<Schnitt> Ausgerichtet(const Band &band)
{
    auto katalog = std::make_unique<Katalog>();
    katalog->AddSender(S("ARD"));
    katalog->AddKassette(S("Band"), {20, 15}, {9, 0});
    for (int i = 0; i < band.minuten.size(); ++i)
        katalog->AddFilm(1, AusMinuten(band.minuten[i]), S("Film %1").arg(i + 1), S("ARD"),
                         QString());
    const QList<Schnitt> plan = Schnittplan(*katalog, 1, 0, band.laenge, u".mkv");
    QList<Schnittstelle> stellen = Schnittstellen(plan);
    for (int i = 0; i < stellen.size(); ++i)
        RichteAus(stellen, i, SuchFenster(stellen, i, band.laenge), band.luecken);
    return Verschiebe(plan, stellen, band.laenge);
}

// Films of the given real lengths (ms), each followed by a gap of 1 s.
Band Aufnahme(QList<int> minuten, const QList<qint64> &echt)
{
    Band band{std::move(minuten), {}, 0};
    for (const qint64 ms : echt) {
        band.laenge += ms;
        band.luecken.append({band.laenge, band.laenge + 1000});
        band.laenge += 1000;
    }
    return band;
}

TEST(Ausrichten, FolgtDerDrift)
{
    constexpr qint64 Sek = 1000;
    {
        SCOPED_TRACE("three films of 40 s catalogued as 1 minute");
        const QList<Schnitt> plan = Ausgerichtet(Aufnahme({1, 1, 1}, {40 * Sek, 40 * Sek, 40 * Sek}));
        const qint64 beginn[] = {0, 40'500, 81'500};
        const qint64 ende[] = {40'500, 81'500, 122'500};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(plan[i].BeginnMs, beginn[i]) << i;
            EXPECT_EQ(plan[i].EndeMs, ende[i]) << i;
            EXPECT_EQ(plan[i].Lage, Schnittlage::Ganz) << i;
            EXPECT_FALSE(plan[i].EndeOhneLuecke) << i;
        }
        EXPECT_EQ(plan[2].PlanEndeMs, 3 * Min);
        // No black before the first film: its beginning stays, marked.
        EXPECT_TRUE(plan[0].BeginnOhneLuecke);
        EXPECT_FALSE(plan[1].BeginnOhneLuecke);
    }
    {
        SCOPED_TRACE("a slow tape: twelve films of 30 minutes, each 2 % longer");
        const qint64 echt = 30 * Min * 102 / 100;
        Band band = Aufnahme(QList<int>(12, 30), QList<qint64>(12, echt));
        // A black gap 80 s before each film's end: nearer the planned cut
        // than the real end once the drift has added up, but not nearer
        // the shifted one.
        for (int i = 0; i < 12; ++i) {
            const qint64 t = (i + 1) * (echt + 1000) - 1000 - 80 * Sek;
            band.luecken.append({t, t + 400});
        }
        const QList<Schnitt> plan = Ausgerichtet(band);
        ASSERT_EQ(plan.size(), 12);
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(plan[i].EndeMs, (i + 1) * (echt + 1000) - 500);
            EXPECT_EQ(plan[i].Lage, Schnittlage::Ganz);
            EXPECT_FALSE(plan[i].EndeOhneLuecke);
        }
        // The last film ends 7 minutes after its planned time.
        EXPECT_GT(plan[11].EndeMs - plan[11].PlanEndeMs, 7 * Min);
    }
    {
        SCOPED_TRACE("a film of 10 minutes missing from the recording");
        const QList<Schnitt> plan = Ausgerichtet(Aufnahme({30, 10, 30}, {30 * Min, 30 * Min}));
        EXPECT_EQ(plan[0].EndeMs, 30 * Min + 500);
        EXPECT_FALSE(plan[0].EndeOhneLuecke);
        // The gap after the third film would leave the second three times
        // its length: not taken. The cuts keep their shifted times.
        EXPECT_EQ(plan[1].BeginnMs, 30 * Min + 500);
        EXPECT_EQ(plan[1].EndeMs, 40 * Min + 500);
        EXPECT_TRUE(plan[1].EndeOhneLuecke);
        EXPECT_EQ(plan[2].BeginnMs, 40 * Min + 500);
        EXPECT_EQ(plan[2].Lage, Schnittlage::Gekuerzt);
        EXPECT_EQ(plan[2].EndeMs, 60 * Min + 2000);
    }
    {
        SCOPED_TRACE("two gaps equally near: the earlier");
        Band band{{10, 10}, {{9 * Min + 49'000, 9 * Min + 51'000}, {10 * Min + 9'000, 10 * Min + 11'000}},
                  20 * Min};
        const QList<Schnitt> plan = Ausgerichtet(band);
        EXPECT_EQ(plan[0].EndeMs, 9 * Min + 50'000);
        EXPECT_EQ(plan[1].BeginnMs, 9 * Min + 50'000);
        // The end of the recording has no black: the last cut moves with
        // the one before it.
        EXPECT_EQ(plan[1].EndeMs, 19 * Min + 50'000);
        EXPECT_TRUE(plan[1].EndeOhneLuecke);
    }
}

TEST(Ausrichten, Fenster)
{
    // Without drift: 90 s either side, never past halfway to a neighbour,
    // and the film before keeps half to one and a half times its length.
    QList<Schnittstelle> stellen = {{0, 0, false}, {120'000, 120'000, false},
                                    {240'000, 240'000, false}, {1'200'000, 1'200'000, false}};
    struct Fall
    {
        int i;
        qint64 laenge;
        qint64 von;
        qint64 bis;
    };
    const Fall faelle[] = {
        {0, 10'000'000, 0, 60'000},
        {1, 10'000'000, 60'000, 180'000},
        {2, 10'000'000, 180'000, 300'000},
        {3, 10'000'000, 1'110'000, 1'290'000},
        {3, 1'250'000, 1'110'000, 1'250'000}, // not past the end of the recording
        {3, 1'000'000, 1'110'000, 1'000'000}, // nothing left of it
    };
    for (const Fall &f : faelle) {
        const Fenster w = SuchFenster(stellen, f.i, f.laenge);
        EXPECT_EQ(w.VonMs, f.von) << f.i;
        EXPECT_EQ(w.BisMs, f.bis) << f.i;
    }
    // Cut 1 moved 40 s early: cut 2 is looked for around 200 s.
    stellen[1].Ms = 80'000;
    EXPECT_EQ(VerschobeneZeit(stellen, 2), 200'000);
    const Fenster w = SuchFenster(stellen, 2, 10'000'000);
    EXPECT_EQ(w.VonMs, 140'000);
    EXPECT_EQ(w.BisMs, 260'000);
}

TEST_F(SchnittplanTest, VerschiebenAnLuecken)
{
    const qint64 laenge = 150 * Min;
    const QList<Schnitt> plan = Schnittplan(k, 1, 0, laenge, u".mkv");
    // Film 2 has no length; the fourth's end lies past the recording's.
    ASSERT_EQ(plan[3].Lage, Schnittlage::Gekuerzt);
    QList<Schnittstelle> stellen = Schnittstellen(plan);
    ASSERT_EQ(stellen.size(), 4);
    EXPECT_EQ(stellen[3].PlanMs, 195 * Min);

    // The boundary of films 1 and 3 moves 20 s later, the other two stay.
    stellen[0] = {0, 500, true};
    stellen[1] = {90 * Min, 90 * Min + 20'000, true};
    stellen[2].Gefunden = true;
    const QList<Schnitt> neu = Verschiebe(plan, stellen, laenge);
    EXPECT_EQ(neu[0].BeginnMs, 500);
    EXPECT_EQ(neu[0].EndeMs, 90 * Min + 20'000);
    EXPECT_EQ(neu[2].BeginnMs, 90 * Min + 20'000);
    EXPECT_EQ(neu[2].EndeMs, 135 * Min);
    EXPECT_EQ(neu[2].PlanBeginnMs, 90 * Min);
    EXPECT_FALSE(neu[2].EndeOhneLuecke);
    EXPECT_EQ(neu[3].BeginnMs, 135 * Min);
    EXPECT_EQ(neu[3].EndeMs, laenge);
    EXPECT_TRUE(neu[3].EndeOhneLuecke);

    // A moved end beyond the recording's end makes the film short; one
    // moved past the end leaves the next film out.
    stellen[2].Ms = 151 * Min;
    stellen[3].Ms = 211 * Min;
    const QList<Schnitt> kurz = Verschiebe(plan, stellen, laenge);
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
        {"00:00:10", 10'000},
        {"1:30:15", ((60 + 30) * 60 + 15) * 1000},
        // What the program reads as a time everywhere: minutes, or hours
        // and minutes.
        {"15", 15 * 60'000},
        {"90", 90 * 60'000},
        {" 1:30 ", 90 * 60'000},
        {"0:05", 5 * 60'000},
        {"1:60", std::nullopt},
        {"1.5", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"00:00:-1", std::nullopt},
        {"00:00:1.5", std::nullopt},
        {"a:b:c", std::nullopt},
        {"00:00:00:00", std::nullopt},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(LeseSchnittZeit(S(f.text)), f.ms) << f.text;
}

TEST(Schnittzeiten, Restzeit)
{
    // A third done in 20 minutes: 40 to go.
    EXPECT_EQ(Restzeit(20 * Min, 80 * Min, 240 * Min), 40 * Min);
    EXPECT_EQ(Restzeit(20 * Min, 240 * Min, 240 * Min), 0);
    EXPECT_EQ(Restzeit(2999, 100 * Min, 240 * Min), std::nullopt); // too early
    EXPECT_EQ(Restzeit(10 * Min, 4 * Min, 240 * Min), std::nullopt); // too little done
    EXPECT_EQ(Restzeit(10 * Min, 0, 0), std::nullopt);

    struct Fall
    {
        qint64 ms;
        const char *text;
    };
    const Fall faelle[] = {
        {0, "noch weniger als eine Minute"},
        {29'999, "noch weniger als eine Minute"},
        {30'000, "noch etwa 1 Minute"},
        {12 * Min + 10'000, "noch etwa 12 Minuten"},
        {59 * Min + 29'000, "noch etwa 59 Minuten"},
        {59 * Min + 31'000, "noch etwa 1 Stunde"},
        {65 * Min, "noch etwa 1 Stunde 5 Minuten"},
        {121 * Min, "noch etwa 2 Stunden 1 Minute"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(RestzeitText(f.ms), S(f.text)) << f.ms;
}

// Two runs side by side: split at the border nearest half the time, each
// run keeping at least two films.
TEST(Schnittzeiten, Laufteilung)
{
    struct Fall
    {
        QList<qint64> grenzen;
        std::optional<int> teilung;
    };
    const Fall faelle[] = {
        {{}, std::nullopt},
        {{0, 120, 240, 360}, std::nullopt},                 // three films
        {{0, 120, 240, 360, 480, 600}, 2},                  // 240 and 360 equally near
        {{5'000, 6'000, 7'000, 8'000, 90'000}, 2},          // four films: the only split
        {{0, 100, 200, 300, 400, 500, 600, 700}, 3},        // the middle, 350: 300 and 400
        {{0, 10, 20, 30, 40, 50, 1'000}, 4},                // a long last film keeps a partner
        {{0, 900, 910, 920, 930, 940, 950, 960, 1'000}, 2}, // a long first one
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Laufteilung(f.grenzen), f.teilung) << f.grenzen.size();
}

TEST(Schluesselbilder, LesenUndWaehlen)
{
    EXPECT_EQ(LeseSchluesselbilder("110.000000,K_\n110.040000,__\n100.200000,K_\n\n"
                                   "120.033367,K__\nN/A,K_\n-1,K_\n100.2,K_\n105.0,_D\n"
                                   "107.0\n1e300,K_\n1000000001,K_\n",
                                   0),
              (QList<qint64>{100'200, 110'000, 120'034}));
    EXPECT_TRUE(LeseSchluesselbilder("", 0).isEmpty());
    // A transport stream's time stamps begin at 1.4 s: its key frames as
    // the plan counts, none before the first frame.
    EXPECT_EQ(LeseSchluesselbilder("1.464000,K_\n61.464000,K_\n1.399999,K_\n", 1'400'000),
              (QList<qint64>{64, 60'064}));

    const QList<qint64> bilder = {100'000, 110'000, 120'000};
    struct Fall
    {
        qint64 schnitt;
        std::optional<qint64> bild;
    };
    const Fall faelle[] = {
        {109'000, 110'000}, // the one after when it is nearer
        {114'000, 110'000},
        {115'000, 110'000}, // equally near: the earlier
        {116'000, 120'000},
        {50'000, 100'000},
        {500'000, 120'000},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(NaechstesSchluesselbild(f.schnitt, bilder), f.bild) << f.schnitt;
    EXPECT_EQ(NaechstesSchluesselbild(5, {}), std::nullopt);
}

// The plan counts from the first frame, ffprobe from the container's start
// time: there and back, rounded up to the millisecond on the way back.
TEST(Schluesselbilder, ZeitenWieFfprobeSieZaehlt)
{
    struct Fall
    {
        qint64 ms, startUs;
        const char *ffprobe;
    };
    const Fall faelle[] = {
        {0, 0, "0.000000"},
        {60'064, 1'400'000, "61.464000"},
        {0, 700'000, "0.700000"},
        {12'000, -40'000, "11.960000"},
        {0, -40'000, "-0.040000"},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(FfprobeZeit(f.ms, f.startUs), QString::fromLatin1(f.ffprobe)) << f.ffprobe;
        EXPECT_EQ(PlanZeit(f.ms * 1000 + f.startUs, f.startUs), f.ms) << f.ffprobe;
    }
    EXPECT_EQ(PlanZeit(61'464'001, 1'400'000), 60'065);
    EXPECT_EQ(PlanZeit(61'463'999, 1'400'000), 60'064);
    EXPECT_EQ(PlanZeit(1'399'000, 1'400'000), -1);
    EXPECT_EQ(PlanZeit(1'398'500, 1'400'000), -1);
}

TEST_F(SchnittplanTest, AnSchluesselbildernVerlegt)
{
    const QList<Schnitt> plan = Schnittplan(k, 1, 0, 150 * Min, u".mkv");
    // The boundary of films 1 and 3 (film 2 has no length) at a key frame
    // 4 s before, the first film's beginning at one 2 s after.
    const QList<Schnitt> neu
        = VerlegeSchnitte(plan, {0, 90 * Min}, {2000, 90 * Min - 4000}, 150 * Min);
    EXPECT_EQ(neu[0].BeginnMs, 2000);
    EXPECT_EQ(neu[0].EndeMs, 90 * Min - 4000);
    EXPECT_EQ(neu[1].BeginnMs, 90 * Min); // no length: not cut, not moved
    EXPECT_EQ(neu[2].BeginnMs, 90 * Min - 4000);
    EXPECT_EQ(neu[2].EndeMs, 135 * Min);
    EXPECT_EQ(neu[3].EndeMs, 150 * Min);
    EXPECT_EQ(neu[3].Lage, Schnittlage::Gekuerzt);
}

TEST(FfmpegAusgaben, DauerSchwarzFortschrittFehler)
{
    struct Aufnahme
    {
        const char *ausgabe;
        std::optional<Aufnahmezeiten> zeiten;
    };
    const Aufnahme aufnahmen[] = {
        {"start_time=0.000000\nduration=380.500000\n", Aufnahmezeiten{380'500, 0}},
        {"start_time=1.400000\r\nduration=14292.04\r\n", Aufnahmezeiten{14'292'040, 1'400'000}},
        {"start_time=-0.040000\nduration=10\n", Aufnahmezeiten{10'000, -40'000}},
        // A start time not known counts as 0.
        {"start_time=N/A\nduration=60.000000\n", Aufnahmezeiten{60'000, 0}},
        {"duration=60.000000\n", Aufnahmezeiten{60'000, 0}},
        {"start_time=0.700000\nduration=N/A\n", std::nullopt},
        {"start_time=0.700000\n", std::nullopt},
        {"duration=-1\n", std::nullopt},
        {"duration=9223372036854775\n", std::nullopt},
        {"380.500000\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Aufnahme &a : aufnahmen)
        EXPECT_EQ(LeseAufnahme(a.ausgabe), a.zeiten) << a.ausgabe;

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
