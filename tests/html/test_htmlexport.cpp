// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// "Als HTML exportieren …": what the file dialog proposes, that the page is
// written as UTF-8, and that a failure names the path and leaves nothing.

#include "ausgabe/ausgabebefehle.h"
#include "ausgabe/htmlexport.h"
#include "core/htmlseite.h"
#include "tests/dialogs/befehlshilfe.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

class HtmlExport : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        katalog->AddSender(QStringLiteral("Kanal 1"));
        katalog->AddKassette(S("Größte <Filme>"), Zeit{20, 15}, Zeit{3, 0});
        katalog->AddFilm(1, Zeit{1, 30}, S("Über & unter"), QStringLiteral("Kanal 1"), S("„gut“"));
    }

    QString Pfad(const QString &name) const { return ziel.filePath(name); }

    QTemporaryDir ziel;
};

TEST_F(HtmlExport, VorschlagUndAbbrechen)
{
    HtmlExport_Click(u);
    ASSERT_EQ(plattform.dateiDialoge.size(), 1u);
    EXPECT_EQ(plattform.dateiDialoge[0].titel, S("Als HTML exportieren"));
    EXPECT_EQ(plattform.dateiDialoge[0].vorschlag,
              QDir(AusgabeOrdner()).filePath(S("Kalvoren.html")));
    EXPECT_EQ(plattform.dateiDialoge[0].filter, S("HTML-Dateien (*.html *.htm)"));
    EXPECT_TRUE(plattform.meldungen.empty());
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
    EXPECT_TRUE(inhalt.contains(S("<h2 id=\"kassette-1-n\">Größte &lt;Filme&gt;</h2>").toUtf8()));
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{S("Katalog.html")});
}

TEST_F(HtmlExport, FehlerNenntDenPfadUndHinterlaesstNichts)
{
    QDir(ziel.path()).mkdir(S("ordner.html"));
    const QString fehlt = Pfad(S("gibt es nicht/Kalvoren.html"));
    const QString ordner = Pfad(S("ordner.html"));
    plattform.dateiAntworten = {fehlt, ordner};
    HtmlExport_Click(u);
    HtmlExport_Click(u);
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
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{S("ordner.html")});
}

} // namespace
