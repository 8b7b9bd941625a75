// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// "Aufnahme zerlegen" offscreen, with ffprobe and ffmpeg stood in for: the
// dialog, its plan table, the checks before a cut and what a failing or
// missing program leaves behind.

#include "ausgabe/prozess.h"
#include "ausgabe/zerlegen.h"
#include "core/schreibfehler.h"
#include "tests/core/drucken.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// What a stand-in program does: its standard output, its error output and
// its exit code; a program that writes a file writes its last argument, a
// split one ("-f segment") the files its pattern names from its start
// number on, one more than there are split times or as many as segmente
// says.
struct Antwort
{
    QByteArray aus;
    QByteArray log;
    int code = 0;
    bool schreibt = false;
    int segmente = -1;
};

QStringList Ziele(const QStringList &argumente, int segmente)
{
    const QString ziel = argumente.value(argumente.size() - 1);
    if (ziel == u"-") // the black-frame search writes nothing
        return {};
    if (!argumente.contains(u"segment"))
        return {ziel};
    if (segmente < 0)
        segmente
            = int(argumente[argumente.indexOf(u"-segment_times") + 1].split(u',').size()) + 1;
    const int erste = argumente[argumente.indexOf(u"-segment_start_number") + 1].toInt();
    QStringList z;
    for (int j = erste; j < erste + segmente; ++j)
        z << QString(ziel)
                 .replace(QStringLiteral("%02d"),
                          QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0')))
                 .replace(QStringLiteral("%%"), QStringLiteral("%"));
    return z;
}

class FakeProzess final : public Prozess
{
public:
    explicit FakeProzess(std::function<Antwort(const QString &, const QStringList &)> &antworte,
                         std::vector<QStringList> &aufrufe)
        : antworte(antworte), aufrufe(aufrufe)
    {}
    void starte(const QString &programm, const QStringList &argumente) override
    {
        aufrufe.push_back(QStringList{programm} + argumente);
        const Antwort a = antworte(programm, argumente);
        // Answers come later, from the event loop, as a real program's do.
        QTimer::singleShot(0, this, [this, a, ziele = Ziele(argumente, a.segmente)] {
            for (const QString &ziel : ziele) {
                QFile f(ziel);
                if (a.schreibt && f.open(QIODevice::WriteOnly))
                    f.write("film");
            }
            if (!a.aus.isEmpty())
                emit ausgabe(a.aus);
            emit fertig(a.code, a.log);
        });
    }
    void beende() override {}

private:
    std::function<Antwort(const QString &, const QStringList &)> &antworte;
    std::vector<QStringList> &aufrufe;
};

class FakeProzesse final : public Prozesse
{
public:
    std::unique_ptr<Prozess> neu() override
    {
        return std::make_unique<FakeProzess>(antworte, aufrufe);
    }
    bool gibtEs(const QString &programm) override { return !fehlt.contains(programm); }

    std::function<Antwort(const QString &, const QStringList &)> antworte
        = [](const QString &programm, const QStringList &argumente) {
              // No key frame near any cut: the plan stays.
              if (argumente.contains(u"packet=pts_time,flags"))
                  return Antwort{};
              if (programm == u"ffprobe")
                  return Antwort{"start_time=0.000000\nduration=380.500000\n", {}, 0, false};
              return Antwort{"out_time_us=60000000\nprogress=continue\n", {}, 0, true};
          };
    // The runs of programm that write a file (ffmpeg's cuts) or read the
    // length (ffprobe's first), in order.
    std::vector<QStringList> schnitte() const
    {
        std::vector<QStringList> s;
        for (const QStringList &a : aufrufe)
            if (a.first() == u"ffmpeg" && !a.contains(u"null"))
                s.push_back(a);
        return s;
    }
    int laengen() const
    {
        return int(std::count_if(aufrufe.cbegin(), aufrufe.cend(), [](const QStringList &a) {
            return a.contains(u"format=start_time,duration");
        }));
    }
    std::vector<QStringList> aufrufe;
    QStringList fehlt;
};

class Zerlegen : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        SetzeProzesse(&prozesse);
        // No folder or size remembered from an earlier test.
        QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"))
            .remove(QStringLiteral("Dateiordner"));
        QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"))
            .remove(QStringLiteral("ZerlegenForm"));
        katalog->AddSender(S("Das Erste"));
        katalog->AddKassette(S("Band 7"), Zeit{20, 15}, Zeit{4, 0});
        katalog->AddFilm(1, Zeit{0, 2}, S("Tatort: Kälte/Nacht"), S("Das Erste"), S("Krimi"));
        katalog->AddFilm(1, Zeit{0, 3}, S("Über Grenzen"), S("Das Erste"), QString());
        katalog->AddFilm(1, Zeit{0, 2}, S("Spät"), S("Das Erste"), QString());
        katalog->AktKassette = 1;
        aufnahme = ordner.filePath(S("band.mkv"));
        QFile f(aufnahme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override { SetzeProzesse(nullptr); }

    std::unique_ptr<ZerlegenForm> Dialog()
    {
        auto d = std::make_unique<ZerlegenForm>(*katalog, 1, plattform, prozesse);
        d->SetzeAufnahme(aufnahme);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->LaengeMs() >= 0 && !d->Sucht(); }, 5000));
        return d;
    }

    // The cells of the plan table, row by row.
    static std::vector<QStringList> Zeilen(const ZerlegenForm &d)
    {
        std::vector<QStringList> z;
        for (int i = 0; i < d.Tabelle1->topLevelItemCount(); ++i) {
            QStringList zellen;
            for (int c = 0; c < d.Tabelle1->columnCount(); ++c)
                zellen << d.Tabelle1->topLevelItem(i)->text(c);
            z.push_back(zellen);
        }
        return z;
    }

    QStringList Dateien() const
    {
        return QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    FakeProzesse prozesse;
    QString aufnahme;
    QTemporaryDir ziel;
};

TEST_F(Zerlegen, OhneKassetteUndDerDialog)
{
    katalog->AktKassette = 0;
    EXPECT_FALSE(OeffneteDialog([&] { AufnahmeZerlegen_Click(u); }));
    EXPECT_EQ(plattform.meldungen,
              (std::vector<FakePlattform::Meldung>{
                  {S("Fehler"), S("Sie müssen eine Kassette auswählen.")}}));

    // With a cassette: the dialog, "Durchsuchen …" for the recording, its
    // length read, the target folder its folder.
    katalog->AktKassette = 1;
    plattform.dateiAntworten = {aufnahme};
    bool gesehen = false;
    Bediene([&](QDialog &d) {
        gesehen = true;
        EXPECT_EQ(d.windowTitle(), S("Aufnahme zerlegen"));
        auto *form = static_cast<ZerlegenForm *>(&d);
        EXPECT_FALSE(form->Command1->isEnabled()); // no recording yet
        form->CommandAufnahme->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->LaengeMs() >= 0 && !form->Sucht(); }, 5000));
        EXPECT_EQ(form->LabelLaenge->text(), S("Länge der Aufnahme: 00:06:20"));
        EXPECT_EQ(form->TextOrdner->text(), QDir::toNativeSeparators(ordner.path()));
        EXPECT_TRUE(form->Command1->isEnabled());
        // "Durchsuchen …" beside the target folder.
        plattform.dateiAntworten = {S("/tmp/Filme")};
        form->CommandOrdner->click();
        EXPECT_EQ(form->TextOrdner->text(), QDir::toNativeSeparators(S("/tmp/Filme")));
        form->Command2->click();
    });
    AufnahmeZerlegen_Click(u);
    EXPECT_TRUE(gesehen);
    ASSERT_EQ(plattform.dateiDialoge.size(), 2u);
    EXPECT_EQ(plattform.dateiDialoge[1].titel, S("Zielordner wählen"));
    EXPECT_EQ(plattform.dateiDialoge[1].vorschlag, QDir::toNativeSeparators(ordner.path()));
    EXPECT_EQ(plattform.dateiDialoge[0].filter,
              S("Videodateien (*.mkv *.mp4 *.avi *.mpg *.mpeg *.ts *.mov *.dv);;Alle Dateien (*)"));
    EXPECT_EQ(prozesse.laengen(), 1);
    EXPECT_EQ(prozesse.aufrufe[0].first(), S("ffprobe"));
    EXPECT_EQ(prozesse.aufrufe[0].last(), aufnahme);
    EXPECT_TRUE(prozesse.schnitte().empty());
    EXPECT_EQ(plattform.meldungen.size(), 1u);
}

// The window can be made larger, the plan takes what it gains, and the next
// opening has the size the last one closed with; never smaller than its
// texts need.
TEST_F(Zerlegen, GroesseLaesstSichAendernUndBleibt)
{
    QSize gross;
    Bediene([&](QDialog &d) {
        auto *form = static_cast<ZerlegenForm *>(&d);
        EXPECT_LT(d.minimumWidth(), d.maximumWidth());
        EXPECT_LT(d.minimumHeight(), d.maximumHeight());
        const QSize plan = form->Tabelle1->size();
        // Larger within the screen (800 x 600 offscreen, which the plan
        // may already fill in width).
        const QSize mehr(qBound(0, d.screen()->availableSize().width() - d.width(), 60), 40);
        gross = d.size() + mehr;
        d.resize(gross);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.size(), gross);
        EXPECT_EQ(form->Tabelle1->size(), plan + mehr);
        form->Command2->click();
    });
    AufnahmeZerlegen_Click(u);
    Bediene([&](QDialog &d) {
        EXPECT_EQ(d.size(), gross);
        d.resize(10, 10);
        EXPECT_EQ(d.size(), d.minimumSize());
        EXPECT_GE(d.width(), d.layout()->totalMinimumSize().width());
        EXPECT_GE(d.height(), d.layout()->totalMinimumSize().height());
        d.reject();
    });
    AufnahmeZerlegen_Click(u);
    Bediene([&](QDialog &d) {
        EXPECT_EQ(d.size(), d.minimumSize());
        d.reject();
    });
    AufnahmeZerlegen_Click(u);
}

TEST_F(Zerlegen, PlanFolgtBandanfangUndLaenge)
{
    auto d = Dialog();
    struct Fall
    {
        const char *anfang;
        const char *echo;
        std::vector<QStringList> zeilen;
    };
    const Fall faelle[] = {
        {"00:00:00",
         "00:00:00",
         {{S("1"), S("Tatort: Kälte/Nacht"), S("00:00:00"), S("00:02:00"),
           S("01 Tatort_ Kälte_Nacht.mkv")},
          {S("2"), S("Über Grenzen"), S("00:02:00"), S("00:05:00"), S("02 Über Grenzen.mkv")},
          {S("3"), S("Spät"), S("00:05:00"), S("00:06:20 gekürzt"), S("03 Spät.mkv")}}},
        {"0:1:30",
         "00:01:30",
         {{S("1"), S("Tatort: Kälte/Nacht"), S("00:01:30"), S("00:03:30"),
           S("01 Tatort_ Kälte_Nacht.mkv")},
          {S("2"), S("Über Grenzen"), S("00:03:30"), S("00:06:20 gekürzt"),
           S("02 Über Grenzen.mkv")},
          {S("3"), S("Spät"), S("00:06:30"), S("fehlt in der Aufnahme"), QString()}}},
    };
    for (const Fall &f : faelle) {
        d->TextAnfang->setText(S(f.anfang));
        EXPECT_EQ(d->EchoAnfang->text(), S(f.echo));
        EXPECT_EQ(Zeilen(*d), f.zeilen) << f.anfang;
        EXPECT_TRUE(d->Command1->isEnabled());
    }
    // Minutes and hours as every time box of the program reads them.
    for (const auto &[text, echo] : {std::pair{"15", "00:15:00"}, std::pair{"1:30", "01:30:00"},
                                     std::pair{"1:30:15", "01:30:15"},
                                     std::pair{"00:00:10", "00:00:10"}}) {
        d->TextAnfang->setText(S(text));
        EXPECT_EQ(d->EchoAnfang->text(), S(echo)) << text;
    }
    for (const char *text : {"1:30:60", "abc", "1,5"}) {
        d->TextAnfang->setText(S(text));
        EXPECT_EQ(d->EchoAnfang->text(), S("Fehler")) << text;
        EXPECT_FALSE(d->Command1->isEnabled()) << text;
    }
    QStringList koepfe;
    for (int c = 0; c < d->Tabelle1->columnCount(); ++c)
        koepfe << d->Tabelle1->headerItem()->text(c);
    EXPECT_EQ(koepfe, (QStringList{S("Nr"), S("Film"), S("Beginn"), S("Ende"), S("Datei")}));
}

// A stand-in for the black-frame search: the gaps of a tape whose films run
// 1:45 and 2:40 (catalogued 2 and 3 minutes), told relative to the window
// ffmpeg was asked to read, as blackdetect does.
Antwort Schwarzsuche(const QStringList &a)
{
    const double von = a[a.indexOf(u"-ss") + 1].toDouble();
    const double bis = von + a[a.indexOf(u"-t") + 1].toDouble();
    QByteArray log;
    for (const double beginn : {105.0, 265.0})
        if (beginn + 0.5 >= von && beginn + 0.5 <= bis)
            log += QByteArray("[blackdetect @ 0x1] black_start:") + QByteArray::number(beginn - von)
                + " black_end:" + QByteArray::number(beginn + 1 - von) + " black_duration:1\n";
    return Antwort{{}, log, 0, false};
}

// Ticking "An Schwarzbildern ausrichten" searches at once, in the dialog:
// its progress, "Zerlegen" waiting for it, and the plan showing the moved
// cuts beside the planned ones; "Zerlegen" cuts there.
TEST_F(Zerlegen, SchwarzsucheVorDemSchnitt)
{
    auto d = Dialog();
    d->CheckGenau->setChecked(true); // no key frames to read
    QStringList fortschritte;
    const auto standard = prozesse.antworte;
    prozesse.antworte = [&](const QString &programm, const QStringList &a) {
        if (a.contains(u"null")) {
            fortschritte << d->LabelSuche->text();
            EXPECT_TRUE(d->LabelSuche->isVisibleTo(d.get()));
            EXPECT_TRUE(d->CommandSuche->isVisibleTo(d.get()));
            EXPECT_FALSE(d->Command1->isEnabled());
            return Schwarzsuche(a);
        }
        return standard(programm, a);
    };
    d->CheckSchwarz->setChecked(true);
    EXPECT_TRUE(d->Sucht());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->Sucht(); }, 5000));
    EXPECT_EQ(fortschritte,
              (QStringList{S("Schwarzbilder werden gesucht … 1 von 4"),
                           S("Schwarzbilder werden gesucht … 2 von 4"),
                           S("Schwarzbilder werden gesucht … 3 von 4"),
                           S("Schwarzbilder werden gesucht … 4 von 4")}));
    EXPECT_FALSE(d->LabelSuche->isVisibleTo(d.get()));
    EXPECT_TRUE(d->Command1->isEnabled());
    EXPECT_EQ(Zeilen(*d),
              (std::vector<QStringList>{
                  {S("1"), S("Tatort: Kälte/Nacht"),
                   S("00:00:00 (keine Schwarzbilder gefunden)"),
                   S("00:01:45 (geplant 00:02:00)"), S("01 Tatort_ Kälte_Nacht.mkv")},
                  {S("2"), S("Über Grenzen"), S("00:01:45 (geplant 00:02:00)"),
                   S("00:04:25 (geplant 00:05:00)"), S("02 Über Grenzen.mkv")},
                  {S("3"), S("Spät"), S("00:04:25 (geplant 00:05:00)"),
                   S("00:06:20 gekürzt"), S("03 Spät.mkv")}}));
    d->Command1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plattform.meldungen.empty(); }, 5000));
    const std::vector<QStringList> schnitte = prozesse.schnitte();
    ASSERT_EQ(schnitte.size(), 3u);
    EXPECT_EQ(schnitte[1][schnitte[1].indexOf(S("-ss")) + 1], S("105.500"));
    EXPECT_EQ(schnitte[1][schnitte[1].indexOf(S("-t")) + 1], S("160.000"));

    // "Suche abbrechen": the search stops, the box is unticked, the plan
    // is the catalogue's.
    d->CheckSchwarz->setChecked(false);
    prozesse.antworte = [&](const QString &programm, const QStringList &a) {
        if (a.contains(u"null"))
            QTimer::singleShot(0, d->CommandSuche, &QPushButton::click);
        return standard(programm, a);
    };
    d->CheckSchwarz->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->Sucht(); }, 5000));
    EXPECT_FALSE(d->CheckSchwarz->isChecked());
    EXPECT_EQ(Zeilen(*d)[1][2], S("00:02:00"));
    EXPECT_TRUE(d->Command1->isEnabled());
}

// With a copy the plan shows where the files will begin: the key frame
// nearest to each cut, before or after it, read by one ffprobe around all
// cuts. ffprobe counts from the container's start time (a transport
// stream's 1.4 s), the plan from the first frame.
TEST_F(Zerlegen, KopieBeginntAmNaechstenSchluesselbild)
{
    struct Fall
    {
        const char *start;
        double sekunden;
        const char *strecken;
    };
    const Fall faelle[] = {
        {"0.000000", 0, "0.000000%12.000000,108.000000%132.000000,288.000000%312.000000"},
        {"1.400000", 1.4, "1.400000%13.400000,109.400000%133.400000,289.400000%313.400000"},
        {"N/A", 0, "0.000000%12.000000,108.000000%132.000000,288.000000%312.000000"},
    };
    const auto standard = prozesse.antworte;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.start);
        plattform.meldungen.clear();
        prozesse.aufrufe.clear();
        prozesse.antworte = [&](const QString &programm, const QStringList &a) {
            if (a.contains(u"format=start_time,duration"))
                return Antwort{"start_time=" + QByteArray(f.start) + "\nduration=380.500000\n",
                               {}, 0, false};
            if (a.contains(u"packet=pts_time,flags")) {
                // Around 2:00 one 10 s before and one 3 s after; around 5:00
                // only one before, and one far after it.
                EXPECT_EQ(a[a.indexOf(u"-read_intervals") + 1], S(f.strecken));
                QByteArray aus;
                for (const double t : {0.0, 110.0, 123.0, 289.5, 425.0})
                    aus += QByteArray::number(t + f.sekunden, 'f', 6) + ",K_\n";
                return Antwort{aus + QByteArray::number(111 + f.sekunden, 'f', 6) + ",__\n", {}, 0,
                               false};
            }
            return standard(programm, a);
        };
        auto d = Dialog();
        EXPECT_EQ(Zeilen(*d)[0][3], S("00:02:03 (geplant 00:02:00)"));
        EXPECT_EQ(Zeilen(*d)[1][2], S("00:02:03 (geplant 00:02:00)"));
        EXPECT_EQ(Zeilen(*d)[2][2], S("00:04:49 (geplant 00:05:00)"));
        EXPECT_EQ(Zeilen(*d)[0][2], S("00:00:00"));
        d->Command1->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !plattform.meldungen.empty(); }, 5000));
        // One run from the first frame, split at those key frames: ffmpeg's
        // -ss and the split count from the first frame, as the plan.
        const std::vector<QStringList> schnitte = prozesse.schnitte();
        ASSERT_EQ(schnitte.size(), 1u);
        EXPECT_EQ(schnitte[0][schnitte[0].indexOf(S("-ss")) + 1], S("0.000"));
        EXPECT_EQ(schnitte[0][schnitte[0].indexOf(S("-segment_times")) + 1], S("123.000,289.500"));
        // "Genau schneiden" cuts at the planned frame: no key frames then.
        d->CheckGenau->setChecked(true);
        EXPECT_FALSE(d->Sucht());
        EXPECT_EQ(Zeilen(*d)[1][2], S("00:02:00"));
        for (const QString &datei : Dateien()) {
            if (datei != u"band.mkv") {
                ASSERT_TRUE(QFile::remove(ordner.filePath(datei)));
            }
        }
    }
}

// The recording's path typed or pasted is read on Enter or when the box is
// left; the file dialogs open where a recording and a target were last
// chosen, in another dialog too.
TEST_F(Zerlegen, GetippterPfadUndGemerkteOrdner)
{
    {
        ZerlegenForm d(*katalog, 1, plattform, prozesse);
        d.TextAufnahme->setText(S("  ") + aufnahme);
        emit d.TextAufnahme->editingFinished();
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.LaengeMs() >= 0 && !d.Sucht(); }, 5000));
        EXPECT_EQ(d.LabelLaenge->text(), S("Länge der Aufnahme: 00:06:20"));
        EXPECT_EQ(d.TextOrdner->text(), ordner.path());
        // Left again unchanged: not read again.
        emit d.TextAufnahme->editingFinished();
        EXPECT_EQ(prozesse.laengen(), 1);
        plattform.dateiAntworten = {ziel.path()};
        d.CommandOrdner->click();
    }
    ZerlegenForm d(*katalog, 1, plattform, prozesse);
    plattform.dateiAntworten = {QString(), QString()};
    d.CommandAufnahme->click();
    d.CommandOrdner->click();
    ASSERT_EQ(plattform.dateiDialoge.size(), 3u);
    EXPECT_EQ(plattform.dateiDialoge[1].vorschlag, ordner.path());
    EXPECT_EQ(plattform.dateiDialoge[2].vorschlag, ziel.path());
}

TEST_F(Zerlegen, UnlesbareAufnahmeUndFehlendeProgramme)
{
    prozesse.antworte = [](const QString &, const QStringList &) {
        return Antwort{{}, "band.mkv: Invalid data found when processing input\n", 1, false};
    };
    ZerlegenForm d(*katalog, 1, plattform, prozesse);
    d.SetzeAufnahme(aufnahme);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plattform.meldungen.empty(); }, 5000));
    EXPECT_EQ(plattform.meldungen[0].text,
              S("Die Datei \"") + aufnahme
                  + S("\" kann nicht als Aufnahme gelesen werden.\n\nffprobe: band.mkv: Invalid "
                      "data found when processing input"));
    EXPECT_FALSE(d.Command1->isEnabled());

    prozesse.antworte = [](const QString &, const QStringList &) {
        return Antwort{{}, {}, Prozess::NichtGestartet, false};
    };
    d.SetzeAufnahme(aufnahme);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plattform.meldungen.size() == 2; }, 5000));
    EXPECT_EQ(plattform.meldungen[1].text,
              S("Zum Zerlegen wird das Programm „ffprobe“ gebraucht (Debian-Paket ffmpeg)."));
}

TEST_F(Zerlegen, PruefungenVorDemLauf)
{
    auto d = Dialog();

    // ffmpeg missing.
    prozesse.fehlt = {S("ffmpeg")};
    d->Command1->click();
    prozesse.fehlt.clear();
    // A target folder that does not exist or cannot be written.
    d->TextOrdner->setText(ordner.filePath(S("gibt es nicht")));
    d->Command1->click();
    // Two of the files are there already: one question, and "Abbrechen".
    d->TextOrdner->setText(ordner.path());
    for (const char *n : {"01 Tatort_ Kälte_Nacht.mkv", "03 Spät.mkv"}) {
        QFile f(ordner.filePath(S(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    d->Command1->click();
    EXPECT_EQ(
        plattform.texte(),
        (std::vector<QString>{
            S("Zum Zerlegen wird das Programm „ffmpeg“ gebraucht (Debian-Paket ffmpeg)."),
            S("In den Ordner „") + ordner.filePath(S("gibt es nicht"))
                + S("“ kann nicht geschrieben werden. Grund: „") + SystemGrund(ENOENT) + S("“.")}));
    ASSERT_EQ(plattform.fragen.size(), 1u);
    EXPECT_EQ(plattform.fragen[0].text,
              S("2 der Dateien gibt es im Zielordner schon. Sollen sie überschrieben werden?"));
    EXPECT_EQ(plattform.fragen[0].ja, S("Überschreiben"));
    EXPECT_EQ(plattform.fragen[0].nein, S("Abbrechen"));
    // A recording named like the file of one of its films is not cut over.
    const QString selbst = ordner.filePath(S("02 Über Grenzen.mkv"));
    ASSERT_TRUE(QFile::copy(aufnahme, selbst));
    d->SetzeAufnahme(selbst);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->LaengeMs() >= 0 && !d->Sucht(); }, 5000));
    d->Command1->click();
    EXPECT_EQ(plattform.meldungen.back().text,
              S("Die Aufnahme \"") + selbst + S("\" würde von einem ihrer Filme überschrieben."));
    EXPECT_TRUE(prozesse.schnitte().empty()) << "nothing may be cut";
    QFile f(ordner.filePath(S("03 Spät.mkv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
}

// The title and comment the one run gives every file are stand-ins as
// long as the longest of the films'; each finished file gets its film's own
// over them, at its head and its tail, the rest filled with zero bytes.
TEST(Einlauf, TitelUeberDenPlatzhaltern)
{
    Schnitt a, b;
    a.Name = S("Tatort: Kälte");
    a.Sender = S("Das Erste");
    a.Infos = S("Krimi, zweiter Teil mit Überlänge");
    a.EndeMs = b.BeginnMs = 60'000;
    b.Name = S("Ein Film mit einem längeren Namen als alle anderen");
    b.EndeMs = 90'000;
    const Einlauf e = *PlaneEinlauf({a, b}, {0, 1});
    ASSERT_GE(e.TitelPlatz.size(), b.Name.toUtf8().size());
    const QString kommentar = S("Das Erste – Krimi, zweiter Teil mit Überlänge");
    ASSERT_GE(e.KommentarPlatz.size(), kommentar.toUtf8().size());
    const QStringList argumente
        = EinlaufArgumente(Zerlegeauftrag{S("/b/band.mkv"), S("/z"), 90'000, false, {a, b}}, e);
    EXPECT_TRUE(argumente.contains(S("title=") + QString::fromLatin1(e.TitelPlatz)));
    EXPECT_TRUE(argumente.contains(S("comment=") + QString::fromLatin1(e.KommentarPlatz)));

    // Matroska keeps its tags in the head, MP4 in the tail of the file.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(S("film.mp4"));
    const QByteArray mitte(300'000, 'v');
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kopf" + e.TitelPlatz + "|" + e.KommentarPlatz + mitte + e.TitelPlatz + "ende");
    }
    Beschrifte(datei, e, a);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    const auto gefuellt = [](const QString &wert, qsizetype laenge) {
        QByteArray b = wert.toUtf8();
        return b + QByteArray(laenge - b.size(), '\0');
    };
    const QByteArray titel = gefuellt(a.Name, e.TitelPlatz.size());
    EXPECT_EQ(inhalt,
              "kopf" + titel + "|" + gefuellt(kommentar, e.KommentarPlatz.size()) + mitte + titel
                  + "ende");
}

// A copy: one ffmpeg reads the recording once from the first film to the
// end of the last and splits it at the cuts; each film is written under a
// hidden name and renamed as soon as the next one has begun; the progress
// follows the films; the message names the shortened film.
TEST_F(Zerlegen, KopieInEinemLauf)
{
    auto d = Dialog();
    d->Command1->click();
    auto *f = d->findChild<ZerlegenFortschritt *>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), S("Aufnahme wird zerlegt"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Label1->text(), S("Film 1 von 3: Tatort: Kälte/Nacht"));
    auto *zerleger = d->findChild<Zerleger *>();
    ASSERT_NE(zerleger, nullptr);
    QStringList texte;
    QObject::connect(zerleger, &Zerleger::fortschritt,
                     [&](const QString &text, int) { texte << text; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plattform.meldungen.empty(); }, 5000));
    // Its first report came when films 1 and 2 were complete.
    EXPECT_EQ(texte, QStringList{S("Film 3 von 3: Spät")});
    EXPECT_EQ(plattform.meldungen[0].titel, S("Aufnahme zerlegt"));
    EXPECT_EQ(plattform.meldungen[0].text,
              S("3 Filme geschrieben nach ") + ordner.path() + S(". Gekürzt: „Spät“."));
    EXPECT_EQ(Dateien(),
              (QStringList{S("01 Tatort_ Kälte_Nacht.mkv"), S("02 Über Grenzen.mkv"),
                           S("03 Spät.mkv"), S("band.mkv")}));
    ASSERT_EQ(prozesse.schnitte().size(), 1u);
    const QStringList a = prozesse.schnitte()[0];
    const auto wert = [&a](const char *option) { return a.value(a.indexOf(S(option)) + 1); };
    EXPECT_EQ(a.last(), ordner.filePath(S(".%02d.zerlegen.mkv")));
    EXPECT_EQ(wert("-ss"), S("0.000"));
    // The last film runs to the recording's end: 5 min to 6:20.5.
    EXPECT_EQ(wert("-t"), S("380.500"));
    EXPECT_EQ(wert("-segment_times"), S("120.000,300.000"));
    EXPECT_EQ(wert("-c"), S("copy"));
    EXPECT_EQ(wert("-reset_timestamps"), S("1"));
    EXPECT_FALSE(d->findChild<ZerlegenFortschritt *>()
                 && d->findChild<ZerlegenFortschritt *>()->isVisible());
}

// Where the one run begins and splits, and when there is none: a single
// film, films with a gap between them, and a "%" in the folder's name.
TEST(Einlauf, GrenzenUndMuster)
{
    const auto film = [](qint64 von, qint64 bis) {
        Schnitt s;
        s.BeginnMs = von;
        s.EndeMs = bis;
        return s;
    };
    const QList<Schnitt> plan = {film(5'000, 65'000), film(65'000, 90'500), film(90'500, 91'000),
                                 film(95'000, 99'000)};
    EXPECT_EQ(PlaneEinlauf(plan, {0, 1, 2}).value_or(Einlauf{}).Grenzen,
              (QList<qint64>{5'000, 65'000, 90'500, 91'000}));
    EXPECT_FALSE(PlaneEinlauf(plan, {1}));
    EXPECT_FALSE(PlaneEinlauf(plan, {2, 3}));
    const Einlauf e = *PlaneEinlauf(plan, {0, 1, 2});
    const QStringList a
        = EinlaufArgumente(Zerlegeauftrag{S("/b/band.ts"), S("/z/100%"), 99'000, false, plan}, e);
    EXPECT_EQ(a.last(), S("/z/100%%/.%02d.zerlegen.ts"));
    EXPECT_EQ(a.value(a.indexOf(S("-ss")) + 1), S("5.000"));
    EXPECT_EQ(a.value(a.indexOf(S("-t")) + 1), S("86.000"));
    EXPECT_EQ(a.value(a.indexOf(S("-segment_times")) + 1), S("60.000,85.500"));
    EXPECT_EQ(EinlaufDatei(S("/z/100%"), 1, u".ts"), S("/z/100%/.02.zerlegen.ts"));
}

// The message at the end: how many, where, and the films missing from the
// recording or cut short by its end, by name.
TEST(ZerlegtText, NenntFehlendeUndGekuerzte)
{
    const auto film = [](const char *name, Schnittlage lage) {
        Schnitt s;
        s.Name = S(name);
        s.Lage = lage;
        return s;
    };
    using L = Schnittlage;
    struct Fall
    {
        QList<Schnitt> plan;
        int geschrieben;
        const char *text;
    };
    const Fall faelle[] = {
        {{film("A", L::Ganz)}, 1, "1 Film geschrieben nach /z."},
        {{film("A", L::Ganz), film("Leer", L::Leer), film("B", L::Gekuerzt), film("C", L::Fehlt),
          film("D", L::Fehlt)},
         2,
         "2 Filme geschrieben nach /z. Nicht in der Aufnahme: „C“, „D“. Gekürzt: „B“."},
        {{film("A", L::Ganz), film("B", L::Ganz)}, 12, "12 Filme geschrieben nach /z."},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ZerlegtText(f.plan, f.geschrieben, S("/z")), S(f.text));
}

// "Genau schneiden": one ffmpeg per film, each with its name as title and
// its station and infos as comment. ffmpeg fails on the second film: the
// first and the third are written, the half-written second goes, the
// message at the end names the film and ffmpeg's last line.
TEST_F(Zerlegen, FfmpegScheitert)
{
    auto d = Dialog();
    int filme = 0;
    QStringList texte;
    prozesse.antworte = [&](const QString &programm, const QStringList &a) {
        if (programm == u"ffprobe" || a.contains(u"null"))
            return Antwort{"380.5\n", {}, 0, false};
        texte << d->findChild<ZerlegenFortschritt *>()->Label1->text();
        if (++filme == 2)
            return Antwort{
                {}, "[matroska @ 0x1] Error writing\nNo space left on device\n", 1, true};
        return Antwort{{}, {}, 0, true};
    };
    d->CheckGenau->setChecked(true);
    d->Command1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plattform.meldungen.empty(); }, 5000));
    EXPECT_EQ(plattform.meldungen[0],
              (FakePlattform::Meldung{S("Fehler"),
                                      S("2 Filme geschrieben nach ") + ordner.path()
                                          + S(". Gekürzt: „Spät“.\n\n"
                                              "Der Film „Über Grenzen“ konnte nicht geschrieben "
                                              "werden.\nffmpeg: No space left on device")}));
    EXPECT_EQ(Dateien(),
              (QStringList{S("01 Tatort_ Kälte_Nacht.mkv"), S("03 Spät.mkv"), S("band.mkv")}));
    EXPECT_EQ(filme, 3);
    EXPECT_EQ(texte,
              (QStringList{S("Film 1 von 3: Tatort: Kälte/Nacht"), S("Film 2 von 3: Über Grenzen"),
                           S("Film 3 von 3: Spät")}));
    const QStringList erster = prozesse.schnitte()[0];
    EXPECT_TRUE(erster.contains(S("libx264")));
    EXPECT_EQ(erster.last(), ordner.filePath(S(".01.zerlegen.mkv")));
    EXPECT_TRUE(erster.contains(S("title=Tatort: Kälte/Nacht")));
    EXPECT_TRUE(erster.contains(S("comment=Das Erste – Krimi")));
    EXPECT_TRUE(d->Command1->isEnabled()); // may be tried again
}

// The one run of a copy fails while writing the second film: the first is
// kept, the unfinished second goes, and the films not written are cut one
// ffmpeg each, a failing one named at the end.
TEST_F(Zerlegen, EinlaufScheitertDieUebrigenEinzeln)
{
    auto d = Dialog();
    int einzeln = 0;
    const auto standard = prozesse.antworte;
    prozesse.antworte = [&](const QString &programm, const QStringList &a) {
        if (programm != u"ffmpeg")
            return standard(programm, a);
        if (a.contains(u"segment"))
            return Antwort{{}, "Error writing trailer\n", 1, true, 2};
        if (++einzeln == 2)
            return Antwort{{}, "Invalid data found when processing input\n", 1, true};
        return Antwort{{}, {}, 0, true};
    };
    d->Command1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plattform.meldungen.empty(); }, 5000));
    EXPECT_EQ(plattform.meldungen[0],
              (FakePlattform::Meldung{S("Fehler"),
                                      S("2 Filme geschrieben nach ") + ordner.path()
                                          + S(". Gekürzt: „Spät“.\n\n"
                                              "Der Film „Spät“ konnte nicht geschrieben werden."
                                              "\nffmpeg: Invalid data found when processing "
                                              "input")}));
    EXPECT_EQ(Dateien(),
              (QStringList{S("01 Tatort_ Kälte_Nacht.mkv"), S("02 Über Grenzen.mkv"),
                           S("band.mkv")}));
    const std::vector<QStringList> schnitte = prozesse.schnitte();
    ASSERT_EQ(schnitte.size(), 3u);
    EXPECT_EQ(schnitte[1].last(), ordner.filePath(S(".02.zerlegen.mkv")));
    EXPECT_EQ(schnitte[1][schnitte[1].indexOf(S("-ss")) + 1], S("120.000"));
    EXPECT_EQ(schnitte[2].last(), ordner.filePath(S(".03.zerlegen.mkv")));
}

// "Abbrechen" while the second film is written: the finished first is
// kept, the unfinished second goes, and a message names the film written
// and says the rest was not cut.
TEST_F(Zerlegen, AbbrechenNenntDieGeschriebenen)
{
    auto d = Dialog();
    const auto standard = prozesse.antworte;
    prozesse.antworte = [&](const QString &programm, const QStringList &argumente) {
        if (programm != u"ffmpeg" || !argumente.contains(u"segment"))
            return standard(programm, argumente);
        QTimer::singleShot(0, d->findChild<ZerlegenFortschritt *>()->Command1,
                           &QPushButton::click);
        return Antwort{{}, {}, Prozess::Abgestuerzt, true, 2};
    };
    d->Command1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plattform.meldungen.empty(); }, 5000));
    EXPECT_EQ(plattform.meldungen[0],
              (FakePlattform::Meldung{S("Zerlegen abgebrochen"),
                                      S("Das Zerlegen wurde abgebrochen. Geschrieben nach ")
                                          + ordner.path()
                                          + S(" wurde: „Tatort: Kälte/Nacht“. Die übrigen Filme "
                                              "wurden nicht geschnitten.")}));
    EXPECT_EQ(Dateien(), (QStringList{S("01 Tatort_ Kälte_Nacht.mkv"), S("band.mkv")}));
    EXPECT_EQ(AbgebrochenText({}, S("/z")),
              S("Das Zerlegen wurde abgebrochen. Es wurde kein Film geschrieben."));
    EXPECT_EQ(AbgebrochenText({S("A"), S("B")}, S("/z")),
              S("Das Zerlegen wurde abgebrochen. Geschrieben nach /z wurden: „A“, „B“. Die übrigen "
                "Filme wurden nicht geschnitten."));
}

// Names of 200 characters with umlauts and "/" (about 300 bytes) become files
// the file system takes; two that shorten alike stay two files.
TEST_F(Zerlegen, LangeNamen)
{
    const QString lang = S("Ä/ö ü").repeated(40);
    katalog->Filme[1][1].Name = lang + S(" Teil 1");
    katalog->Filme[1][2].Name = lang + S(" Teil 2");
    auto d = Dialog();
    d->Command1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plattform.meldungen.empty(); }, 5000));
    EXPECT_EQ(plattform.meldungen[0].titel, S("Aufnahme zerlegt"))
        << plattform.meldungen[0].text.toStdString();
    const QStringList dateien = Dateien();
    ASSERT_EQ(dateien.size(), 4) << dateien.join(u'|').toStdString();
    EXPECT_TRUE(dateien[0].startsWith(S("01 Ä_ö üÄ_ö ü")));
    EXPECT_TRUE(dateien[1].startsWith(S("02 Ä_ö üÄ_ö ü")));
    EXPECT_EQ(dateien[0].mid(2), dateien[1].mid(2)); // alike but for the number
    for (const QString &datei : dateien)
        EXPECT_LE(datei.toUtf8().size(), 255);
}

// A copy of five films in two runs side by side, split near half the time
// at a key frame: each run reads its own stretch and numbers its files on
// from its first film, the first reading a second past its end into a
// file of its own; the progress counts both. Should one fail, its films
// not written are cut one by one; cancelled, both end and only finished
// films stay. Without a key frame read at the split, one run.
TEST_F(Zerlegen, KopieInZweiLaeufen)
{
    katalog->AddFilm(1, Zeit{0, 2}, S("Vier"), S("Das Erste"), QString());
    katalog->AddFilm(1, Zeit{0, 2}, S("Fünf"), S("Das Erste"), QString());
    const QStringList alle = {S("01 Tatort_ Kälte_Nacht.mkv"),
                              S("02 Über Grenzen.mkv"),
                              S("03 Spät.mkv"),
                              S("04 Vier.mkv"),
                              S("05 Fünf.mkv"),
                              S("band.mkv")};
    QList<Schnitt> plan = Schnittplan(*katalog, 1, 0, 660'000, u".mkv");
    for (Schnitt &s : plan)
        s.BeginnAmSchluesselbild = true;
    enum class Art { Gut, ZweiterScheitert, Abbrechen };
    struct Fall
    {
        Art art;
        Zerleger::Ende ende;
        QStringList dateien;
        int einzeln; // films cut one by one after the runs
    };
    const Fall faelle[] = {
        {Art::Gut, Zerleger::Ende::Fertig, alle, 0},
        {Art::ZweiterScheitert, Zerleger::Ende::Fertig, alle, 3},
        {Art::Abbrechen,
         Zerleger::Ende::Abgebrochen,
         {S("01 Tatort_ Kälte_Nacht.mkv"), S("band.mkv")},
         0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(int(f.art));
        for (const QString &datei : Dateien())
            if (datei != u"band.mkv")
                QFile::remove(ordner.filePath(datei));
        prozesse.aufrufe.clear();
        const auto standard = prozesse.antworte;
        prozesse.antworte = [&](const QString &programm, const QStringList &a) {
            const bool zweiter = a.contains(S("4"));
            if (f.art == Art::ZweiterScheitert && zweiter && a.contains(u"segment"))
                return Antwort{{}, "Error writing trailer\n", 1, true, 1};
            if (f.art == Art::Abbrechen)
                return Antwort{{}, {}, Prozess::Abgestuerzt, true, zweiter ? 1 : 2};
            return standard(programm, a);
        };
        Zerleger zerleger(prozesse,
                          Zerlegeauftrag{aufnahme, ordner.path(), 660'000, false, plan, 2});
        std::optional<Zerleger::Ende> ende;
        int promille = 0;
        QObject::connect(&zerleger, &Zerleger::beendet, [&](Zerleger::Ende e) { ende = e; });
        QObject::connect(&zerleger, &Zerleger::fortschritt,
                         [&](const QString &, int p) { promille = std::max(promille, p); });
        zerleger.starte();
        if (f.art == Art::Abbrechen)
            zerleger.brichAb();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ende.has_value(); }, 5000));
        prozesse.antworte = standard;
        EXPECT_EQ(*ende, f.ende);
        EXPECT_EQ(Dateien(), f.dateien);
        const std::vector<QStringList> schnitte = prozesse.schnitte();
        ASSERT_EQ(schnitte.size(), 2u + f.einzeln);
        const auto wert = [](const QStringList &a, const char *option) {
            return a.value(a.indexOf(S(option)) + 1);
        };
        // Films 1-2 (0 to 5:00) and 3-5 (5:00 to 11:00): 5:30 is the middle.
        EXPECT_EQ(wert(schnitte[0], "-ss"), S("0.000"));
        EXPECT_EQ(wert(schnitte[0], "-t"), S("301.000"));
        EXPECT_EQ(wert(schnitte[0], "-segment_times"), S("120.000,300.000"));
        EXPECT_EQ(wert(schnitte[0], "-segment_start_number"), S("1"));
        // A millisecond before the key frame, nothing before it written.
        EXPECT_EQ(wert(schnitte[1], "-ss"), S("299.999"));
        EXPECT_EQ(wert(schnitte[1], "-t"), S("360.001"));
        EXPECT_TRUE(schnitte[1].contains(S("-copypriorss")));
        EXPECT_EQ(wert(schnitte[1], "-segment_times"), S("120.000,240.000"));
        EXPECT_EQ(wert(schnitte[1], "-segment_start_number"), S("4"));
        for (int i = 0; i < f.einzeln; ++i)
            EXPECT_EQ(wert(schnitte[2 + i], "-ss"), QString::number(299 + 120 * i) + S(".999"));
        if (f.art == Art::Gut) {
            // A minute read by each of the two: 2 of 11 minutes.
            EXPECT_EQ(promille, 181);
            EXPECT_EQ(zerleger.Geschrieben(), 5);
        }
        if (f.art == Art::Abbrechen) {
            EXPECT_EQ(zerleger.GeschriebeneNamen(), QStringList{S("Tatort: Kälte/Nacht")});
        }
    }

    // One run: where the split would fall no key frame was read; or the
    // last film is not cut and begins at a key frame, so the run reads on
    // into a file that is thrown away.
    QList<Schnitt> ohne = Schnittplan(*katalog, 1, 0, 660'000, u".mkv");
    QList<Schnitt> ohneLetzten = plan;
    ohneLetzten[4].Lage = Schnittlage::Fehlt;
    struct Einer
    {
        QList<Schnitt> plan;
        int laeufe;
        const char *t;
        const char *zeiten;
        QStringList dateien;
    };
    const Einer einer[] = {
        {ohne, 2, "660.000", "120.000,300.000,420.000,540.000", alle},
        {ohneLetzten, 1, "541.000", "120.000,300.000,420.000,540.000",
         alle.mid(0, 4) << alle.last()},
    };
    for (const Einer &f : einer) {
        SCOPED_TRACE(f.t);
        for (const QString &datei : Dateien())
            if (datei != u"band.mkv")
                QFile::remove(ordner.filePath(datei));
        prozesse.aufrufe.clear();
        Zerleger zerleger(
            prozesse, Zerlegeauftrag{aufnahme, ordner.path(), 660'000, false, f.plan, f.laeufe});
        std::optional<Zerleger::Ende> ende;
        QObject::connect(&zerleger, &Zerleger::beendet, [&](Zerleger::Ende e) { ende = e; });
        zerleger.starte();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ende.has_value(); }, 5000));
        EXPECT_EQ(*ende, Zerleger::Ende::Fertig);
        EXPECT_EQ(Dateien(), f.dateien);
        const std::vector<QStringList> schnitte = prozesse.schnitte();
        ASSERT_EQ(schnitte.size(), 1u);
        const QStringList &a = schnitte[0];
        EXPECT_EQ(a.value(a.indexOf(S("-t")) + 1), S(f.t));
        EXPECT_EQ(a.value(a.indexOf(S("-segment_times")) + 1), S(f.zeiten));
    }
}

// Whether a recording can be read without the disk: a file just written
// is in the page cache; once written back and dropped from it, it is not
// (where the file system can drop it: tmpfs keeps its files in memory, and
// an overlay need not pass the advice on).
// Nothing to read, no file: not.
TEST(Seitenspeicher, FrischGeschriebenOderVerworfen)
{
    QTemporaryDir ordner(QDir::currentPath() + S("/seitenspeicher-XXXXXX"));
    const QString datei = ordner.filePath(S("band.mkv"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(QByteArray(4 << 20, 'v')), 4 << 20);
    ASSERT_TRUE(f.flush());
    EXPECT_TRUE(ImSeitenspeicher(datei));
    ASSERT_EQ(::fdatasync(f.handle()), 0);
    ASSERT_EQ(::posix_fadvise(f.handle(), 0, 0, POSIX_FADV_DONTNEED), 0);
    const QByteArray art = QStorageInfo(datei).fileSystemType();
    if (art != "tmpfs" && art != "overlay") {
        EXPECT_FALSE(ImSeitenspeicher(datei));
    }
    f.close();
    QFile leer(ordner.filePath(S("leer.mkv")));
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    EXPECT_FALSE(ImSeitenspeicher(leer.fileName()));
    EXPECT_FALSE(ImSeitenspeicher(ordner.filePath(S("fehlt.mkv"))));
}

// A hidden unfinished file that a killed cut left in the folder goes at the
// next cut into it; other hidden files stay.
TEST_F(Zerlegen, ResteEinesGetoetetenLaufs)
{
    for (const char *n : {".02.zerlegen.mkv", ".11.zerlegen.mp4", ".zerlegen.mkv", ".mein.mkv"}) {
        QFile f(ordner.filePath(S(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto d = Dialog();
    d->Command1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plattform.meldungen.empty(); }, 5000));
    EXPECT_EQ(Dateien(),
              (QStringList{S(".mein.mkv"), S(".zerlegen.mkv"), S("01 Tatort_ Kälte_Nacht.mkv"),
                           S("02 Über Grenzen.mkv"), S("03 Spät.mkv"), S("band.mkv")}));
}

// A finished film that cannot take its place (a folder of its name stands
// there): the message at the end names the file and the system's reason,
// and the finished part is not left lying beside it.
TEST_F(Zerlegen, ZielNichtSchreibbarNenntDenGrund)
{
    const QString erster = ordner.filePath(S("01 Tatort_ Kälte_Nacht.mkv"));
    ASSERT_TRUE(QDir().mkdir(erster));
    plattform.frageAntworten = {true};
    auto d = Dialog();
    d->Command1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plattform.meldungen.empty(); }, 5000));
    EXPECT_EQ(plattform.meldungen[0],
              (FakePlattform::Meldung{S("Fehler"),
                                      S("2 Filme geschrieben nach ") + ordner.path()
                                          + S(". Gekürzt: „Spät“.\n\nDie Datei „") + erster
                                          + S("“ konnte nicht geschrieben werden. Grund: „")
                                          + SystemGrund(EISDIR) + S("“.")}));
    EXPECT_TRUE(QFileInfo(erster).isDir());
    // The films after it are written all the same.
    EXPECT_EQ(Dateien(),
              (QStringList{S("02 Über Grenzen.mkv"), S("03 Spät.mkv"), S("band.mkv")}));
}

} // namespace
