// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The chapter file read by ffmpeg itself: a recording as long as the
// cassette's films (a tiny picture at one frame per second), muxed with the
// exported file as the README says, then read back with ffprobe.

#include "ausgabe/ausgabebefehle.h"
#include "tests/ausgabe/werkzeuge.h"
#include "tests/core/drucken.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {


class KapitelFfmpeg : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        ASSERT_TRUE(ziel.isValid());
        Behalte(ziel);
    }
    QString Pfad(const char *name) const { return ziel.filePath(S(name)); }

    // A black video of sekunden seconds at one frame per second.
    void Aufnahme(const QString &pfad, int sekunden)
    {
        const Lauf lauf = Starte(QStringLiteral("ffmpeg"),
                                 {S("-nostdin"), S("-loglevel"), S("error"), S("-y"), S("-f"),
                                  S("lavfi"), S("-i"), S("color=c=black:s=16x16:r=1"), S("-t"),
                                  QString::number(sekunden), S("-c:v"), S("mpeg4"), pfad});
        ASSERT_EQ(lauf.code, 0) << lauf.fehler.constData();
    }

    // The command of the README: the chapters and title of the metadata file
    // on the recording, the streams copied.
    QJsonObject MitKapiteln(const QString &aufnahme, const QString &metadaten)
    {
        const QString aus = Pfad("mit-kapiteln.mkv");
        Lauf lauf = Starte(QStringLiteral("ffmpeg"),
                           {S("-nostdin"), S("-loglevel"), S("error"), S("-y"), S("-i"), aufnahme,
                            S("-i"), metadaten, S("-map_metadata"), S("1"), S("-map_chapters"),
                            S("1"), S("-codec"), S("copy"), aus});
        EXPECT_EQ(lauf.code, 0) << lauf.fehler.constData();
        lauf = Starte(QStringLiteral("ffprobe"),
                      {S("-v"), S("error"), S("-show_chapters"), S("-show_format"), S("-of"),
                       S("json"), aus});
        EXPECT_EQ(lauf.code, 0) << lauf.fehler.constData();
        return QJsonDocument::fromJson(lauf.aus).object();
    }

    QTemporaryDir ziel;
};

struct SollKapitel
{
    qint64 start, ende; // ms
    QString titel;
};

void PruefeKapitel(const QJsonObject &probe, const QList<SollKapitel> &soll)
{
    const QJsonArray kapitel = probe.value(S("chapters")).toArray();
    ASSERT_EQ(kapitel.size(), soll.size());
    for (qsizetype i = 0; i < soll.size(); ++i) {
        const QJsonObject k = kapitel[i].toObject();
        // Matroska keeps chapter times in nanoseconds.
        const QString basis = k.value(S("time_base")).toString();
        const QStringList teile = basis.split(u'/');
        ASSERT_EQ(teile.size(), 2) << qPrintable(basis);
        const double tick = teile[0].toDouble() / teile[1].toDouble();
        EXPECT_EQ(qRound64(k.value(S("start")).toDouble() * tick * 1000), soll[i].start) << i;
        EXPECT_EQ(qRound64(k.value(S("end")).toDouble() * tick * 1000), soll[i].ende) << i;
        EXPECT_EQ(k.value(S("tags")).toObject().value(S("title")).toString(), soll[i].titel) << i;
    }
}

// Four films with umlauts and every character the format escapes in their
// names; the recording begins with the first film, and the film of no length
// has no chapter that would hide the next one's.
TEST_F(KapitelFfmpeg, EinKapitelJeFilm)
{
    katalog->AddSender(S("Kanal 1"));
    katalog->AddKassette(S("Größte Filme; #1 = „gut“ \\ 5 €"), Zeit{20, 15}, Zeit{4, 0});
    katalog->AddFilm(1, Zeit{0, 2}, S("Über den Dächern"), S("Kanal 1"), QString());
    katalog->AddFilm(1, Zeit{0, 0}, S("Pause"), S("Kanal 1"), QString());
    katalog->AddFilm(1, Zeit{0, 1}, S("a=b; c#d \\ Straße"), S("Kanal 1"), QString());
    katalog->AddFilm(1, Zeit{0, 2}, S("\\Ende"), S("Kanal 1"), QString());
    katalog->AktKassette = 1;
    plattform.dateiAntworten = {Pfad("Kassette.ffmetadata")};
    Kapitelmarken_Click(u);
    ASSERT_TRUE(plattform.meldungen.empty()) << qPrintable(plattform.meldungen[0].text);

    Aufnahme(Pfad("aufnahme.mkv"), 5 * 60);
    const QJsonObject probe = MitKapiteln(Pfad("aufnahme.mkv"), Pfad("Kassette.ffmetadata"));
    PruefeKapitel(probe,
                  {{0, 120'000, S("Über den Dächern")},
                   {120'000, 180'000, S("a=b; c#d \\ Straße")},
                   {180'000, 300'000, S("\\Ende")}});
    EXPECT_EQ(probe.value(S("format"))
                  .toObject()
                  .value(S("tags"))
                  .toObject()
                  .value(S("title"))
                  .toString(),
              S("Größte Filme; #1 = „gut“ \\ 5 €"));
}

// The longest tape, 25 films of 24:59 from 24:59 on: hours do not wrap, the
// last chapter ends after 624 hours (a short recording carries them all).
TEST_F(KapitelFfmpeg, LaengsteKassette)
{
    katalog->AddKassette(S("Dauerlauf"), Zeit{24, 59}, Zeit{24, 59});
    for (int f = 1; f <= MaxFilme; ++f)
        katalog->AddFilm(1, Zeit{24, 59}, S("Teil %1").arg(f), QString(), QString());
    katalog->AktKassette = 1;
    plattform.dateiAntworten = {Pfad("Dauerlauf.ffmetadata")};
    Kapitelmarken_Click(u);
    ASSERT_TRUE(plattform.meldungen.empty());

    Aufnahme(Pfad("kurz.mkv"), 2);
    QList<SollKapitel> soll;
    constexpr qint64 film = 1499 * 60'000LL;
    for (int f = 0; f < MaxFilme; ++f)
        soll.append({f * film, (f + 1) * film, S("Teil %1").arg(f + 1)});
    PruefeKapitel(MitKapiteln(Pfad("kurz.mkv"), Pfad("Dauerlauf.ffmetadata")), soll);
}

} // namespace

int main(int argc, char **argv) { return WerkzeugMain(argc, argv, {"ffmpeg", "ffprobe"}); }
