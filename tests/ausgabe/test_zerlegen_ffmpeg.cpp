// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// Cutting a recording with the real ffmpeg: a generated capture of three
// films (red, green and yellow pictures with a tone, one black second after
// each) whose true boundaries lie 20 s after the catalogue's times. The
// outputs are read back with ffprobe and by looking at their frames.

#include "ausgabe/prozess.h"
#include "ausgabe/zerlegen.h"
#include "tests/ausgabe/werkzeuge.h"
#include "tests/core/drucken.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {


// The recording, five frames a second: film 1 up to 79.5 s, film 2 from
// 80.5 s, film 3 from 140.5 s, a black second after each. The middles of
// the black seconds are the true boundaries; the catalogue has a minute each.
constexpr double Grenzen[] = {0, 80, 140, 200};
const char *const Farben[] = {"red", "green", "yellow"};

QTemporaryDir *quelle = nullptr;

QString Aufnahme() { return quelle->filePath(S("band.mkv")); }

// The recording in the container its extension names: H.264 and AAC, in an
// MPEG program stream (.mpg) MPEG-2 and MP2. A transport or program stream
// gives its first frame a time later than zero.
void ErzeugeAufnahme(const QString &datei)
{
    const bool mpeg2 = datei.endsWith(S(".mpg"));
    QString graph;
    const double laengen[] = {79.5, 1, 59, 1, 59, 1};
    const char *farben[] = {"red", "black", "green", "black", "yellow", "black"};
    for (int i = 0; i < 6; ++i)
        graph += QStringLiteral("color=c=%1:s=%2:r=5:d=%3[v%4];")
                     .arg(S(farben[i]), mpeg2 ? S("96x64") : S("64x48"))
                     .arg(laengen[i])
                     .arg(i);
    graph += S("[v0][v1][v2][v3][v4][v5]concat=n=6:v=1:a=0");
    // A program stream names the time of a frame only where one begins a
    // packet of 2 KiB: noise makes each frame larger, as a real one is.
    if (mpeg2)
        graph += S(",noise=alls=20:allf=t");
    graph += S("[v];sine=f=440:r=16000:d=200.5");
    // MP2 takes its sound in frames of 1152 samples.
    graph += mpeg2 ? S(":samples_per_frame=1152[a]") : S("[a]");
    // A key frame every second: a copied cut may begin up to a second early.
    // The tone at a low rate, as encoding sound costs the most here.
    QStringList a = {S("-nostdin"), S("-loglevel"), S("error"), S("-y"), S("-filter_complex"),
                     graph,         S("-map"),      S("[v]"),   S("-map"), S("[a]")};
    if (mpeg2)
        a << S("-c:v") << S("mpeg2video") << S("-g") << S("5") << S("-sc_threshold")
          << S("1000000000") << S("-q:v") << S("2") << S("-c:a") << S("mp2");
    else
        a << S("-c:v") << S("libx264") << S("-preset") << S("ultrafast") << S("-g") << S("5")
          << S("-pix_fmt") << S("yuv420p") << S("-c:a") << S("aac");
    const Lauf lauf = Starte(S("ffmpeg"), a << datei);
    ASSERT_EQ(lauf.code, 0) << lauf.fehler.constData();
}

// When the first packet of datei is to be shown, in seconds.
double Start(const QString &datei)
{
    const Lauf lauf = Starte(S("ffprobe"),
                             {S("-v"), S("error"), S("-show_entries"), S("format=start_time"),
                              S("-of"), S("default=noprint_wrappers=1:nokey=1"), datei});
    return lauf.aus.trimmed().toDouble();
}

double Dauer(const QString &datei)
{
    const Lauf lauf = Starte(S("ffprobe"),
                             {S("-v"), S("error"), S("-show_entries"), S("format=duration"),
                              S("-of"), S("default=noprint_wrappers=1:nokey=1"), datei});
    return lauf.aus.trimmed().toDouble();
}

QString Tag(const QString &datei, const char *name)
{
    const Lauf lauf = Starte(S("ffprobe"),
                             {S("-v"), S("error"), S("-show_entries"), S("format_tags=") + S(name),
                              S("-of"), S("default=noprint_wrappers=1:nokey=1"), datei});
    return QString::fromUtf8(lauf.aus.trimmed());
}

// What every frame of datei shows, in order: "black", "red", "green",
// "yellow" or "?" (each frame shrunk to one pixel, all in one run).
QStringList Bilder(const QString &datei)
{
    const Lauf lauf = Starte(S("ffmpeg"),
                             {S("-nostdin"), S("-loglevel"), S("error"), S("-i"), datei, S("-map"),
                              S("0:v"), S("-vf"), S("scale=1:1"), S("-f"), S("rawvideo"),
                              S("-pix_fmt"), S("rgb24"), S("-")});
    const struct
    {
        const char *name;
        int r, g, b;
    } farben[] = {{"black", 0, 0, 0},
                  {"red", 255, 0, 0},
                  {"green", 0, 128, 0},
                  {"yellow", 255, 255, 0},
                  {"blue", 0, 0, 255}};
    QStringList bilder;
    for (qsizetype i = 0; i + 3 <= lauf.aus.size(); i += 3) {
        const int r = quint8(lauf.aus[i]), g = quint8(lauf.aus[i + 1]), b = quint8(lauf.aus[i + 2]);
        QString name = S("?");
        for (const auto &f : farben)
            if (std::abs(r - f.r) < 40 && std::abs(g - f.g) < 40 && std::abs(b - f.b) < 40)
                name = S(f.name);
        bilder << name;
    }
    return bilder;
}

// How long this thread has waited for a processor so far, in milliseconds
// (0 where the kernel does not say): on a busy machine the event loop also
// stands still while other programs run, which is no fault of ours.
qint64 WarteteAufProzessor()
{
    QFile f(S("/proc/thread-self/schedstat"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> felder = f.readAll().split(' ');
    return felder.size() >= 2 ? felder[1].toLongLong() / 1'000'000 : 0;
}

class ZerlegenFfmpeg : public BefehlsTest
{
protected:
    static void SetUpTestSuite()
    {
        quelle = new QTemporaryDir;
        ErzeugeAufnahme(Aufnahme());
    }
    static void TearDownTestSuite()
    {
        delete quelle;
        quelle = nullptr;
    }

    void SetUp() override
    {
        BefehlsTest::SetUp();
        ASSERT_TRUE(ziel.isValid());
        Behalte(ziel);
        katalog->AddSender(S("Das Erste"));
        katalog->AddKassette(S("Band 7"), Zeit{20, 15}, Zeit{4, 0});
        katalog->AddFilm(1, Zeit{0, 1}, S("Tatort: Kälte/Nacht"), S("Das Erste"), S("Krimi"));
        katalog->AddFilm(1, Zeit{0, 1}, S("Über Grenzen"), S("Das Erste"), QString());
        katalog->AddFilm(1, Zeit{0, 1}, S("Ärger: a/b"), S("Das Erste"), QString());
        katalog->AktKassette = 1;
    }

    // The dialog with the recording read and the target folder set.
    std::unique_ptr<ZerlegenForm> Dialog(bool genau, bool schwarz,
                                         const QString &aufnahme = Aufnahme())
    {
        auto d = std::make_unique<ZerlegenForm>(*katalog, 1, plattform, AktuelleProzesse());
        d->SetzeAufnahme(aufnahme);
        const size_t meldungen = plattform.meldungen.size();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return d->LaengeMs() >= 0 || plattform.meldungen.size() > meldungen; }, 20'000));
        d->TextOrdner->setText(ziel.path());
        d->CheckGenau->setChecked(genau);
        d->CheckSchwarz->setChecked(schwarz);
        // The black frames and key frames are read before "Zerlegen".
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d->Sucht(); }, 60'000));
        return d;
    }

    // Clicks "Zerlegen" and waits for the message at the end.
    void Zerlege(ZerlegenForm &d)
    {
        const size_t vorher = plattform.meldungen.size();
        ASSERT_TRUE(d.Command1->isEnabled());
        d.Command1->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return plattform.meldungen.size() > vorher; }, 120'000));
    }

    QStringList Dateien() const
    {
        return QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir ziel;
    const QStringList namen
        = {S("01 Tatort_ Kälte_Nacht.mkv"), S("02 Über Grenzen.mkv"), S("03 Ärger_ a_b.mkv")};
};

TEST_F(ZerlegenFfmpeg, KopieAnSchluesselbildern)
{
    auto d = Dialog(false, false);
    EXPECT_EQ(d->LabelLaenge->text(), S("Länge der Aufnahme: 00:03:20"));
    Zerlege(*d);
    EXPECT_EQ(plattform.meldungen.back().text, S("3 Filme geschrieben nach ") + ziel.path() + u'.');
    EXPECT_EQ(plattform.meldungen.back().titel, S("Aufnahme zerlegt"));
    ASSERT_EQ(Dateien(), namen);
    for (const QString &n : namen) {
        // Copied from the key frame at or before the cut: up to a second more.
        const double dauer = Dauer(ziel.filePath(n));
        EXPECT_GE(dauer, 60 - 0.15) << qPrintable(n);
        EXPECT_LE(dauer, 61 + 0.15) << qPrintable(n);
    }
    // Split in one run at the key frames on the planned minutes: each file
    // holds exactly its minute, from its own first frame on.
    const char *erste[] = {"red", "red", "green"};
    const char *letzte[] = {"red", "green", "yellow"};
    for (int i = 0; i < 3; ++i) {
        const QStringList bilder = Bilder(ziel.filePath(namen[i]));
        EXPECT_EQ(bilder.size(), 300) << qPrintable(namen[i]);
        EXPECT_EQ(bilder.value(0), S(erste[i])) << qPrintable(namen[i]);
        EXPECT_EQ(bilder.value(bilder.size() - 1), S(letzte[i])) << qPrintable(namen[i]);
        EXPECT_NEAR(Start(ziel.filePath(namen[i])), 0, 0.05) << qPrintable(namen[i]);
    }
    // Each with its own name as title, its station and infos as comment.
    const QString erster = ziel.filePath(namen[0]);
    EXPECT_EQ(Tag(erster, "title"), S("Tatort: Kälte/Nacht"));
    EXPECT_EQ(Tag(erster, "comment"), S("Das Erste – Krimi"));
    EXPECT_EQ(Tag(ziel.filePath(namen[1]), "comment"), S("Das Erste"));
    EXPECT_EQ(Tag(ziel.filePath(namen[2]), "title"), S("Ärger: a/b"));
}

// A transport or program stream (.ts, .mpg) gives its first frame a time
// later than zero (1.4 s, 0.67 s); the cuts count from it all the same, as a
// player shows the time. Copied at the key frames on the planned minutes,
// then at the black seconds: every file holds all of its film, nothing of
// its neighbours'.
TEST_F(ZerlegenFfmpeg, KopieAusTsUndMpg)
{
    for (const char *endung : {".ts", ".mpg"}) {
        SCOPED_TRACE(endung);
        const QString band = quelle->filePath(S("band") + S(endung));
        ErzeugeAufnahme(band);
        ASSERT_GT(Start(band), 0.5);
        QStringList dateien;
        for (const QString &n : namen)
            dateien << n.chopped(4) + S(endung);
        {
            auto d = Dialog(false, false, band);
            Zerlege(*d);
            EXPECT_EQ(plattform.meldungen.back().titel, S("Aufnahme zerlegt"))
                << qPrintable(plattform.meldungen.back().text);
            ASSERT_EQ(Dateien(), dateien);
            const char *erste[] = {"red", "red", "green"};
            const char *letzte[] = {"red", "green", "yellow"};
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                const QStringList bilder = Bilder(ziel.filePath(dateien[i]));
                // The last film's end is no key frame: a copy stops by the
                // time a frame is decoded at, in MPEG-2 a frame before it
                // is shown, and keeps one frame more.
                EXPECT_GE(bilder.size(), 300);
                EXPECT_LE(bilder.size(), i == 2 && S(endung) == u".mpg" ? 301 : 300);
                EXPECT_EQ(bilder.value(0), S(erste[i]));
                EXPECT_EQ(bilder.value(bilder.size() - 1), S(letzte[i]));
                ASSERT_TRUE(QFile::remove(ziel.filePath(dateien[i])));
            }
        }
        // The films have 398, 295 and 295 frames of their own colour; the
        // last one's end is no key frame and may lie short of the recording's
        // end as ffprobe estimates it.
        auto d = Dialog(false, true, band);
        Zerlege(*d);
        ASSERT_EQ(Dateien(), dateien);
        const int eigene[] = {398, 295, 295};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const QStringList bilder = Bilder(ziel.filePath(dateien[i]));
            const int farbe = int(bilder.filter(S(Farben[i])).size());
            EXPECT_EQ(bilder.filter(S("black")).size() + farbe, bilder.size())
                << qPrintable(bilder.join(u' '));
            if (i < 2)
                EXPECT_EQ(farbe, eigene[i]);
            else
                EXPECT_GE(farbe, eigene[i] - 5);
            ASSERT_TRUE(QFile::remove(ziel.filePath(dateien[i])));
        }
    }
}

// The one run of a copy cannot write the second film (a folder stands
// where its hidden file would go): the first is kept, the others are cut
// one by one, and the second, failing again, is named at the end.
TEST_F(ZerlegenFfmpeg, KopieFaelltAufEinzelneLaeufeZurueck)
{
    ASSERT_TRUE(QDir(ziel.path()).mkdir(S(".02.zerlegen.mkv")));
    auto d = Dialog(false, false);
    Zerlege(*d);
    EXPECT_EQ(plattform.meldungen.back().titel, S("Fehler"));
    EXPECT_TRUE(plattform.meldungen.back().text.startsWith(
        S("2 Filme geschrieben nach ") + ziel.path()
        + S(".\n\nDer Film „Über Grenzen“ konnte nicht geschrieben werden.")))
        << qPrintable(plattform.meldungen.back().text);
    EXPECT_EQ(Dateien(), (QStringList{namen[0], namen[2]}));
    EXPECT_EQ(Bilder(ziel.filePath(namen[0])).size(), 300);
    EXPECT_EQ(Bilder(ziel.filePath(namen[2])).value(0), S("green"));
}

TEST_F(ZerlegenFfmpeg, GenauUndAnSchwarzbildern)
{
    // Without the black frames: exactly the catalogue's minute each.
    {
        auto d = Dialog(true, false);
        Zerlege(*d);
        ASSERT_EQ(Dateien(), namen);
        for (const QString &n : namen) {
            EXPECT_NEAR(Dauer(ziel.filePath(n)), 60, 0.1) << qPrintable(n);
            EXPECT_EQ(Bilder(ziel.filePath(n)).size(), 300) << qPrintable(n); // 60 s at 5/s
        }
        // 20 s off: film 1 still runs there.
        EXPECT_EQ(Bilder(ziel.filePath(namen[1])).value(0), S("red"));
        // Each film with its name as title, its station and infos as comment.
        EXPECT_EQ(Tag(ziel.filePath(namen[0]), "title"), S("Tatort: Kälte/Nacht"));
        EXPECT_EQ(Tag(ziel.filePath(namen[0]), "comment"), S("Das Erste – Krimi"));
        EXPECT_EQ(Tag(ziel.filePath(namen[1]), "comment"), S("Das Erste"));
    }
    // Cut at the black seconds: every frame of a film is black or its own
    // picture, which it shows from a second in to a second before its end.
    plattform.frageAntworten = {true};
    auto d = Dialog(true, true);
    Zerlege(*d);
    ASSERT_EQ(plattform.fragen.size(), 1u);
    EXPECT_EQ(plattform.fragen[0].text,
              S("3 der Dateien gibt es im Zielordner schon. Sollen sie überschrieben werden?"));
    ASSERT_EQ(Dateien(), namen);
    const QList<Schnitt> &plan = d->Plan();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(plan[i].BeginnMs / 1000.0, Grenzen[i], 0.5);
        EXPECT_NEAR(plan[i].EndeMs / 1000.0, Grenzen[i + 1], 0.5);
        EXPECT_EQ(plan[i].PlanBeginnMs, i * 60'000);
        const QString datei = ziel.filePath(namen[i]);
        const QString farbe = S(Farben[i]);
        EXPECT_NEAR(Dauer(datei), Grenzen[i + 1] - Grenzen[i], 0.6);
        // Five frames a second: a cut half a second off the middle of a
        // black second would show the neighbour's picture or no picture of
        // its own one second in.
        const QStringList bilder = Bilder(datei);
        ASSERT_GE(bilder.size(), 50);
        EXPECT_EQ(bilder.filter(S("black")).size() + bilder.filter(farbe).size(), bilder.size())
            << qPrintable(bilder.join(u' '));
        EXPECT_EQ(bilder[5], farbe);
        EXPECT_EQ(bilder[bilder.size() - 6], farbe);
    }
    // The table shows the moved time beside the planned one.
    EXPECT_TRUE(d->Tabelle1->topLevelItem(1)->text(2).endsWith(S("(geplant 00:01:00)")))
        << qPrintable(d->Tabelle1->topLevelItem(1)->text(2));
}

// A tape of films in the given colours and real lengths, a black second
// after each, five frames a second and a key frame every second; vorlauf
// seconds of black before the tape begins, and B-frames if asked for.
void ErzeugeBand(const QString &datei, const QStringList &farben, double laenge, double vorlauf = 0,
                 bool bBilder = false)
{
    QString graph, eingaenge;
    if (vorlauf > 0) {
        graph += QStringLiteral("color=c=black:s=32x24:r=5:d=%1[vor];").arg(vorlauf);
        eingaenge += S("[vor]");
    }
    for (int i = 0; i < farben.size(); ++i) {
        graph += QStringLiteral("color=c=%1:s=32x24:r=5:d=%2[f%3];color=c=black:s=32x24:r=5:d=1[s%3];")
                     .arg(farben[i])
                     .arg(laenge)
                     .arg(i);
        eingaenge += QStringLiteral("[f%1][s%1]").arg(i);
    }
    graph += eingaenge
        + QStringLiteral("concat=n=%1:v=1:a=0[v]").arg(2 * farben.size() + (vorlauf > 0 ? 1 : 0));
    QStringList a = {S("-nostdin"), S("-loglevel"), S("error"), S("-y"),   S("-filter_complex"),
                     graph,         S("-map"),      S("[v]"),   S("-c:v"), S("libx264"),
                     S("-preset"),  S("ultrafast"), S("-g"),    S("5"),    S("-pix_fmt"),
                     S("yuv420p")};
    if (bBilder)
        a << S("-bf") << S("2");
    const Lauf lauf = Starte(S("ffmpeg"), a << datei);
    ASSERT_EQ(lauf.code, 0) << lauf.fehler.constData();
}

// Tapes that run short or long of the catalogue, cut by copying: once
// "An Schwarzbildern ausrichten" is ticked the plan shows every cut in a
// black second, before "Zerlegen", and every file shows only its own film.
TEST_F(ZerlegenFfmpeg, DriftFolgen)
{
    struct Fall
    {
        const char *was;
        int filme;
        double laenge; // each film's real length; the catalogue has a minute
    };
    const Fall faelle[] = {{"three films of 40 s", 3, 40}, {"a slow tape of twelve", 12, 61.2}};
    const QStringList alle = {S("red"), S("green"), S("yellow"), S("blue")};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        const int k = katalog->AnzKassetten + 1;
        katalog->AddKassette(S(fall.was), Zeit{20, 15}, Zeit{4, 0});
        QStringList farben;
        for (int i = 0; i < fall.filme; ++i) {
            katalog->AddFilm(k, Zeit{0, 1}, S("Film %1").arg(i + 1), S("Das Erste"), QString());
            farben << alle[i % alle.size()];
        }
        QTemporaryDir ordner;
        const QString band = ordner.filePath(S("band.mkv"));
        ErzeugeBand(band, farben, fall.laenge);
        ZerlegenForm d(*katalog, k, plattform, AktuelleProzesse());
        d.SetzeAufnahme(band);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.LaengeMs() >= 0 && !d.Sucht(); }, 20'000));
        d.CheckSchwarz->setChecked(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d.Sucht(); }, 60'000));
        // Before "Zerlegen": every boundary in its black second, shown.
        const QList<Schnitt> plan = d.Plan();
        ASSERT_EQ(plan.size(), fall.filme);
        for (int i = 1; i < fall.filme; ++i) {
            SCOPED_TRACE(i);
            const double schwarz = i * (fall.laenge + 1) - 1; // where the black second begins
            EXPECT_GE(plan[i].BeginnMs / 1000.0, schwarz);
            EXPECT_LE(plan[i].BeginnMs / 1000.0, schwarz + 1);
            EXPECT_EQ(plan[i - 1].EndeMs, plan[i].BeginnMs);
            EXPECT_THAT(d.Tabelle1->topLevelItem(i)->text(2).toStdString(),
                        ::testing::HasSubstr("(geplant "));
        }
        // Into the recording's own folder, the default.
        EXPECT_EQ(d.TextOrdner->text(), ordner.path());
        const size_t vorher = plattform.meldungen.size();
        d.Command1->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return plattform.meldungen.size() > vorher; }, 120'000));
        EXPECT_EQ(plattform.meldungen.back().titel, S("Aufnahme zerlegt"))
            << qPrintable(plattform.meldungen.back().text);
        for (int i = 0; i < fall.filme; ++i) {
            SCOPED_TRACE(i);
            const QString datei = ordner.filePath(plan[i].Datei);
            const QStringList bilder = Bilder(datei);
            const int eigene = int(bilder.filter(farben[i]).size());
            EXPECT_EQ(bilder.filter(S("black")).size() + eigene, bilder.size())
                << qPrintable(bilder.join(u' '));
            EXPECT_GE(eigene, int(fall.laenge * 5) - 5);
        }
    }
}

// A recording with B-frames whose tape begins 10 s in, copied: ffmpeg's
// seek to the first film's key frame would land a second (a group of
// pictures) early, and every split of the run with it. Each file holds its
// own film from its first frame, none of its neighbour's; the same when
// the films are cut one ffmpeg each (a folder stands where the one run
// writes its second film).
TEST_F(ZerlegenFfmpeg, BBilderAbBandanfang)
{
    QTemporaryDir ordner;
    const QString band = ordner.filePath(S("band.mkv"));
    ErzeugeBand(band, {S("red"), S("green"), S("yellow")}, 59, 10, true);
    const char *farben[] = {"red", "green", "yellow"};
    for (const bool einzeln : {false, true}) {
        SCOPED_TRACE(einzeln);
        if (einzeln) {
            ASSERT_TRUE(QDir(ziel.path()).mkdir(S(".02.zerlegen.mkv")));
        }
        auto d = Dialog(false, false, band);
        d->TextAnfang->setText(S("00:00:10"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return d->Plan().value(0).BeginnMs == 10'000 && !d->Sucht(); }, 20'000));
        QTest::qWait(500); // the key frames are read again shortly after typing
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d->Sucht(); }, 20'000));
        Zerlege(*d);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // The second film fails when cut on its own too: the folder stays.
            if (einzeln && i == 1)
                continue;
            const QString datei = ziel.filePath(namen[i]);
            const QStringList bilder = Bilder(datei);
            EXPECT_EQ(bilder.value(0), S(farben[i]));
            EXPECT_EQ(bilder.filter(S(farben[i])).size(), 295) << qPrintable(bilder.join(u' '));
            EXPECT_EQ(bilder.filter(S("black")).size(), 5) << qPrintable(bilder.join(u' '));
            ASSERT_TRUE(QFile::remove(datei));
        }
    }
}

// Two ffmpeg side by side, each copying its part of five films of a
// recording with B-frames whose tape begins 10 s in, the key frames read
// as the dialog reads them: every file holds its own minute from its first
// frame and its own title, none of its neighbours' frames. (The first run
// ends by a split at the second one's first key frame; ending it by time
// would let that key frame into its last film.)
TEST_F(ZerlegenFfmpeg, KopieInZweiLaeufen)
{
    const int k = katalog->AnzKassetten + 1;
    katalog->AddKassette(S("Zwei Läufe"), Zeit{20, 15}, Zeit{4, 0});
    const QStringList farben = {S("red"), S("green"), S("yellow"), S("blue"), S("red")};
    for (int i = 0; i < farben.size(); ++i)
        katalog->AddFilm(k, Zeit{0, 1}, S("Film %1").arg(i + 1), S("Das Erste"), QString());
    QTemporaryDir ordner;
    const QString band = ordner.filePath(S("band.mkv"));
    ErzeugeBand(band, farben, 59, 10, true); // a minute each with its black second
    const Aufnahmezeiten zeiten{qint64(Dauer(band) * 1000), qint64(Start(band) * 1e6)};
    Vorbereitung vorbereitung(AktuelleProzesse(), band, zeiten,
                              Schnittplan(*katalog, k, 10'000, zeiten.LaengeMs, u".mkv"), false,
                              true);
    bool gelesen = false;
    QObject::connect(&vorbereitung, &Vorbereitung::fertig, [&] { gelesen = true; });
    vorbereitung.starte();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gelesen; }, 20'000));
    const QList<Schnitt> plan = vorbereitung.Plan();
    for (const Schnitt &s : plan)
        EXPECT_TRUE(s.BeginnAmSchluesselbild) << s.BeginnMs;
    Zerleger zerleger(AktuelleProzesse(),
                      Zerlegeauftrag{band, ziel.path(), zeiten.LaengeMs, false, plan, 2});
    std::optional<Zerleger::Ende> ende;
    QObject::connect(&zerleger, &Zerleger::beendet, [&](Zerleger::Ende e) { ende = e; });
    zerleger.starte();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ende.has_value(); }, 120'000));
    EXPECT_EQ(*ende, Zerleger::Ende::Fertig);
    EXPECT_EQ(zerleger.Fehlschlaege(), QStringList());
    QStringList dateien;
    for (const Schnitt &s : plan)
        dateien << s.Datei;
    ASSERT_EQ(Dateien(), dateien);
    for (int i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(i);
        const QString datei = ziel.filePath(plan[i].Datei);
        const QStringList bilder = Bilder(datei);
        EXPECT_EQ(bilder.size(), 300) << qPrintable(bilder.join(u' '));
        EXPECT_EQ(bilder.value(0), farben[i]);
        EXPECT_EQ(bilder.filter(farben[i]).size(), 295) << qPrintable(bilder.join(u' '));
        EXPECT_EQ(bilder.filter(S("black")).size(), 5);
        // From zero, or two frames later where B-frames come first.
        EXPECT_LE(Start(datei), 0.41);
        EXPECT_EQ(Tag(datei, "title"), S("Film %1").arg(i + 1));
    }
}

// Cancelled while the second film is written: the first stays, nothing half
// written is left. All the while the window's event loop never stood still
// for more than 100 ms, leaving out the time it waited for a processor.
TEST_F(ZerlegenFfmpeg, AbbrechenUndEreignisschleife)
{
    auto d = Dialog(true, true);
    QElapsedTimer uhr;
    qint64 laengsteLuecke = 0;
    QTimer takt;
    takt.setInterval(5);
    qint64 gewartet = WarteteAufProzessor();
    qint64 laengsteMitWarten = 0;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const qint64 luecke = uhr.restart();
        const qint64 jetzt = WarteteAufProzessor();
        laengsteMitWarten = std::max(laengsteMitWarten, luecke);
        laengsteLuecke = std::max(laengsteLuecke, luecke - (jetzt - gewartet));
        gewartet = jetzt;
    });
    uhr.start();
    takt.start();
    d->Command1->click();
    ZerlegenFortschritt *f = d->findChild<ZerlegenFortschritt *>();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f->Label1->text().startsWith(S("Film 2 von 3")); }, 60'000))
        << qPrintable(f->Label1->text());
    EXPECT_TRUE(f->isVisible());
    EXPECT_GT(f->Balken->value(), 350); // the first 80 of 200 s are done
    f->Command1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->Command1->isEnabled(); }, 20'000));
    takt.stop();
    EXPECT_EQ(Dateien(), QStringList{namen[0]});
    ASSERT_EQ(plattform.meldungen.size(), 1u);
    EXPECT_EQ(plattform.meldungen[0].titel, S("Zerlegen abgebrochen"));
    EXPECT_LT(laengsteLuecke, 100);
    std::printf("longest pause of the event loop: %lld ms, %lld ms with the waits for a "
                "processor\n",
                static_cast<long long>(laengsteLuecke), static_cast<long long>(laengsteMitWarten));
}

// ffmpeg missing from PATH (ffprobe still there, so the length is read).
TEST_F(ZerlegenFfmpeg, OhneFfmpeg)
{
    QTemporaryDir pfad;
    ASSERT_TRUE(
        QFile::link(QStandardPaths::findExecutable(S("ffprobe")), pfad.filePath(S("ffprobe"))));
    const QByteArray alt = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(pfad.path()));
    auto d = Dialog(false, false);
    d->Command1->click();
    qputenv("PATH", alt);
    EXPECT_EQ(plattform.texte(),
              std::vector<QString>{
                  S("Zum Zerlegen wird das Programm „ffmpeg“ gebraucht (Debian-Paket ffmpeg).")});
    EXPECT_TRUE(Dateien().isEmpty());
}

} // namespace

int main(int argc, char **argv) { return WerkzeugMain(argc, argv, {"ffmpeg", "ffprobe"}); }
