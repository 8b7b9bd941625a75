// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// "Als HTML exportieren …": what the file dialog proposes, that the page is
// written as UTF-8, and that a failure names the path and leaves nothing;
// with further catalogues the question for the open one or all of them.

#include "ausgabe/ausgabebefehle.h"
#include "ausgabe/htmlexport.h"
#include "core/datendateien.h"
#include "core/htmlseite.h"
#include "core/kataloge.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {


// Fixture for the HTML export command: a catalogue whose cassette and film names carry characters
// that need escaping or UTF-8, and a temporary target folder.
class HtmlExport : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        katalog->AddSender(QStringLiteral("Kanal 1"));
        katalog->AddKassette(S("Größte <Filme>"), Zeit{20, 15}, Zeit{3, 0});
        // The "&" in this film name reappears escaped as "Über &amp; unter" on the page of all
        // catalogues.
        katalog->AddFilm(1, Zeit{1, 30}, S("Über & unter"), QStringLiteral("Kanal 1"), S("„gut“"));
    }

    // Only builds a path inside the target folder; nothing is created.
    QString Pfad(const QString &name) const { return ziel.filePath(name); }

    QTemporaryDir ziel;
};

TEST_F(HtmlExport, VorschlagUndAbbrechen)
{
    // No file answer is queued, so the file dialog ends as a cancel: the export must neither
    // report nor write anything.
    HtmlExport_Click(u);
    ASSERT_EQ(plattform.dateiDialoge.size(), 1u);
    EXPECT_EQ(plattform.dateiDialoge[0].titel, S("Als HTML exportieren"));
    EXPECT_EQ(plattform.dateiDialoge[0].vorschlag,
              QDir(AusgabeOrdner()).filePath(S("Kalvoren.html")));
    EXPECT_EQ(plattform.dateiDialoge[0].filter, S("HTML-Dateien (*.html *.htm)"));
    EXPECT_TRUE(plattform.meldungen.empty());
    // Hidden entries are counted too, so a leftover temporary file would also fail this check.
    EXPECT_TRUE(QDir(ziel.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(HtmlExport, SchreibtDieSeite)
{
    const QString pfad = Pfad(S("Katalog.html"));
    plattform.dateiAntworten = {pfad};
    const QDate heute = QDate::currentDate();
    HtmlExport_Click(u);
    EXPECT_TRUE(plattform.meldungen.empty());
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    // Written around midnight the date may have moved on.
    EXPECT_TRUE(inhalt == HtmlSeite(*katalog, heute).toUtf8()
                || inhalt == HtmlSeite(*katalog, QDate::currentDate()).toUtf8());
    // The heading proves that "<" and ">" are escaped and that "ö" is written in UTF-8 bytes.
    EXPECT_TRUE(inhalt.contains(S("<h2 id=\"kassette-1-n\">Größte &lt;Filme&gt;</h2>").toUtf8()));
    // Exactly one file, hidden ones included: no temporary or backup file stays beside the page.
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{S("Katalog.html")});
}

TEST_F(HtmlExport, FehlerNenntDenPfadUndHinterlaesstNichts)
{
    // A folder named like an HTML file makes the second export fail.
    QDir(ziel.path()).mkdir(S("ordner.html"));
    const QString fehlt = Pfad(S("gibt es nicht/Kalvoren.html"));
    const QString ordner = Pfad(S("ordner.html"));
    // Each click takes the next queued answer: the first path has a missing parent folder, the
    // second is that folder.
    plattform.dateiAntworten = {fehlt, ordner};
    HtmlExport_Click(u);
    HtmlExport_Click(u);
    // The expected reasons are looked up in Qt's own translation contexts, so the comparison holds
    // whatever translation is loaded.
    EXPECT_EQ(
        plattform.meldungen,
        (std::vector<FakePlattform::Meldung>{
            {S("Fehler"),
             S("Die Datei „") + fehlt + S("“ konnte nicht geschrieben werden. Grund: „")
                 + QCoreApplication::translate("QIODevice", "No such file or directory") + S("“.")},
            {S("Fehler"),
             S("Die Datei „") + ordner + S("“ konnte nicht geschrieben werden. Grund: „")
                 + QCoreApplication::translate("QSaveFile", "Filename refers to a directory")
                 + S("“.")}}));
    EXPECT_TRUE(QFileInfo(ordner).isDir());
    // After both failures only the folder is left, with no partial page.
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{S("ordner.html")});
}

// A data folder with the first catalogue (the open one), "Regal & Co's" with
// the film "Metropolis" and "Kaputt", whose file is damaged.
class HtmlExportKataloge : public HtmlExport
{
protected:
    // Fills the data folder "haupt" with two further catalogues. "Regal & Co's" is written from an
    // in-memory catalogue as its station and cassette files.
    void SetUp() override
    {
        HtmlExport::SetUp();
        // A fatal failure in SetUp skips the test body.
        ASSERT_TRUE(haupt.isValid());
        // The catalogues created below under "haupt" are the ones the command finds, as the
        // removal of the folder in OhneWeitereKeineFrage shows.
        plattform.ordner = haupt.path();
        Katalog regal;
        regal.AddSender(QStringLiteral("Arte"));
        regal.AddKassette(QStringLiteral("Stumm"), Zeit{0, 0}, Zeit{4, 0});
        regal.AddFilm(1, Zeit{2, 33}, QStringLiteral("Metropolis"), QStringLiteral("Arte"), {});
        // The catalogue's folder must exist before Lege writes its files into it.
        ASSERT_TRUE(LegeKatalogAn(haupt.path(), S("Regal & Co's")));
        Lege(S("Regal & Co's/Sender.dat"), SenderBytes(regal));
        Lege(S("Regal & Co's/Kassetten.dat"), KassettenBytes(regal));
        ASSERT_TRUE(LegeKatalogAn(haupt.path(), S("Kaputt")));
        Lege(S("Kaputt/Kassetten.dat"), "A\r\nxx\r\n");
    }

    // Writes bytes to a path relative to "haupt/Kataloge"; an ASSERT here only returns from this
    // helper.
    void Lege(const QString &pfad, const QByteArray &inhalt)
    {
        QFile f(haupt.filePath(S("Kataloge/") + pfad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    // Returns an empty array for a file that cannot be opened, so a missing page fails the
    // comparison instead of stopping the test.
    QByteArray Gelesen(const QString &pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir haupt;
};

TEST_F(HtmlExportKataloge, FragtNachDemOffenenOderAllen)
{
    // The first catalogue has no name of its own and is offered as "Hauptkatalog".
    const QStringList knoepfe{S("&Nur „Hauptkatalog“"), S("&Alle Kataloge"), S("Abbrechen")};
    const QString kaputt
        = S("Der Katalog „Kaputt“ konnte nicht gelesen werden und fehlt auf der Seite.");

    // Escape: nothing read, asked or written.
    HtmlExport_Click(u);
    ASSERT_EQ(plattform.wahlen.size(), 1u);
    EXPECT_EQ(plattform.wahlen[0].titel, S("Als HTML exportieren"));
    EXPECT_EQ(plattform.wahlen[0].knoepfe, knoepfe);
    EXPECT_TRUE(plattform.dateiDialoge.empty());
    EXPECT_TRUE(plattform.meldungen.empty());

    // Only the open one: the page of one catalogue, the others not read.
    const QString einer = Pfad(S("einer.html")), alle = Pfad(S("alle.html"));
    // Answers are used in order: choice 0 and "einer.html" for this click, choice 1 and
    // "alle.html" for the next.
    plattform.wahlAntworten = {0, 1};
    plattform.dateiAntworten = {einer, alle};
    const QDate heute = QDate::currentDate();
    HtmlExport_Click(u);
    ASSERT_EQ(plattform.dateiDialoge.size(), 1u);
    EXPECT_EQ(plattform.dateiDialoge[0].vorschlag,
              QDir(AusgabeOrdner()).filePath(S("Kalvoren.html")));
    EXPECT_TRUE(plattform.meldungen.empty());
    const QByteArray seite = Gelesen(einer);
    EXPECT_TRUE(seite == HtmlSeite(*katalog, heute).toUtf8()
                || seite == HtmlSeite(*katalog, QDate::currentDate()).toUtf8());

    // All of them: the damaged one named before the file dialog and on the
    // page, the others each in a section of their own.
    HtmlExport_Click(u);
    ASSERT_EQ(plattform.dateiDialoge.size(), 2u);
    // The export of all catalogues proposes "Kataloge.html" in the target folder, where the
    // previous page was saved, not in the output folder.
    EXPECT_EQ(plattform.dateiDialoge[1].vorschlag,
              Pfad(S("Kataloge.html")));
    EXPECT_EQ(plattform.meldungen,
              (std::vector<FakePlattform::Meldung>{{S("Fehler"), kaputt}}));
    const QString mehrere = QString::fromUtf8(Gelesen(alle));
    // Readable catalogues are numbered in order. "Kaputt" gets no section, so no id "katalog-3"
    // may appear.
    EXPECT_TRUE(mehrere.contains(S("<h2 id=\"katalog-1-n\">Hauptkatalog</h2>")));
    // "&" and "'" in the catalogue name come out as "&amp;" and "&#39;".
    EXPECT_TRUE(mehrere.contains(S("<h2 id=\"katalog-2-n\">Regal &amp; Co&#39;s</h2>")));
    EXPECT_TRUE(mehrere.contains(S("<td>Metropolis</td>")));
    EXPECT_TRUE(mehrere.contains(S("Über &amp; unter")));
    EXPECT_TRUE(mehrere.contains(S("„Kaputt“ konnte nicht gelesen werden")));
    EXPECT_FALSE(mehrere.contains(S("katalog-3")));
}

// Without further catalogues nothing is asked.
TEST_F(HtmlExportKataloge, OhneWeitereKeineFrage)
{
    // Without the "Kataloge" folder only the first catalogue exists, so the single-catalogue
    // proposal is used.
    ASSERT_TRUE(QDir(haupt.filePath(S("Kataloge"))).removeRecursively());
    HtmlExport_Click(u);
    EXPECT_TRUE(plattform.wahlen.empty());
    ASSERT_EQ(plattform.dateiDialoge.size(), 1u);
    EXPECT_EQ(plattform.dateiDialoge[0].vorschlag,
              QDir(AusgabeOrdner()).filePath(S("Kalvoren.html")));
}

} // namespace
