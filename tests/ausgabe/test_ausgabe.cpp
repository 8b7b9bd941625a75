// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// The three output commands of the Extras menu: what they refuse, what the
// file dialog proposes, and that a file is written whole or not at all.

#include "ausgabe/ausgabebefehle.h"
#include "ausgabe/htmlexport.h"
#include "ausgabe/pdfblatt.h"
#include "core/kapitelmarken.h"
#include "core/schreibfehler.h"
#include "dialogs/dateiordner.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>

namespace {


QByteArray Inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Ausgabe : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        katalog->AddSender(QStringLiteral("Kanal 1"));
        katalog->AddKassette(S("AC/DC: Live?"), Zeit{20, 15}, Zeit{3, 0});
        katalog->AddFilm(1, Zeit{1, 30}, S("Größe; #1"), QStringLiteral("Kanal 1"), S("„gut“"));
        katalog->AddFilm(1, Zeit{0, 45}, S("Zweiter"), QStringLiteral("Kanal 1"), QString());
        katalog->AddKassette(S("Leer"), Zeit{0, 0}, Zeit{4, 0});
    }

    QString Pfad(const QString &name) const { return ziel.filePath(name); }

    QTemporaryDir ziel;
};

using Befehl = void (*)(Umgebung &);

TEST_F(Ausgabe, OhneAktuelleKassetteNurDieMeldung)
{
    for (const Befehl befehl : {KassetteAlsPdf_Click, Kapitelmarken_Click}) {
        plattform.meldungen.clear();
        katalog->AktKassette = 0;
        befehl(u);
        EXPECT_EQ(plattform.meldungen,
                  (std::vector<FakePlattform::Meldung>{
                      {S("Fehler"), S("Sie müssen eine Kassette auswählen.")}}));
    }
    EXPECT_TRUE(plattform.dateiDialoge.empty());
}

// The dialog proposes the cassette's name, made fit for a file name, in the
// documents folder; cancelling it writes nothing and says nothing.
TEST_F(Ausgabe, VorschlagImDokumentenordnerUndAbbrechen)
{
    katalog->AktKassette = 1;
    KassetteAlsPdf_Click(u);
    KatalogAlsPdf_Click(u);
    Kapitelmarken_Click(u);
    ASSERT_EQ(plattform.dateiDialoge.size(), 3u);
    const QDir ordner(AusgabeOrdner());
    EXPECT_EQ(plattform.dateiDialoge[0].titel, S("Kassette als PDF"));
    EXPECT_EQ(plattform.dateiDialoge[0].vorschlag, ordner.filePath(S("AC_DC_ Live_.pdf")));
    EXPECT_EQ(plattform.dateiDialoge[0].filter, S("PDF-Dateien (*.pdf)"));
    EXPECT_EQ(plattform.dateiDialoge[1].titel, S("Katalog als PDF"));
    EXPECT_EQ(plattform.dateiDialoge[1].vorschlag, ordner.filePath(S("Katalog.pdf")));
    EXPECT_EQ(plattform.dateiDialoge[2].titel, S("Kapitelmarken exportieren"));
    EXPECT_EQ(plattform.dateiDialoge[2].vorschlag, ordner.filePath(S("AC_DC_ Live_.ffmetadata")));
    EXPECT_EQ(plattform.dateiDialoge[2].filter, S("FFmpeg-Metadaten (*.ffmetadata)"));
    EXPECT_TRUE(plattform.meldungen.empty());
    EXPECT_EQ(katalog->AktKassette, 1); // nothing else changes
}

TEST(AusgabeOrdner, DokumenteWoEsSieGibtSonstZuhause)
{
    QTemporaryDir heim;
    const QByteArray altHome = qgetenv("HOME"), altConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(heim.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(heim.filePath(QStringLiteral("config"))));
    EXPECT_EQ(AusgabeOrdner(), heim.path());
    QDir(heim.path()).mkdir(QStringLiteral("Documents"));
    EXPECT_EQ(AusgabeOrdner(), heim.filePath(QStringLiteral("Documents")));
    qputenv("HOME", altHome);
    qputenv("XDG_CONFIG_HOME", altConfig);
}

// Each kind of file dialog starts in the folder its last file was chosen
// in (the two PDFs of a cassette and of the catalogue share theirs, the CSV
// export and import theirs), the documents folder the first time, after a
// cancelled dialog, and where the remembered folder is gone.
TEST_F(Ausgabe, JedeArtMerktSichIhrenOrdner)
{
    katalog->AktKassette = 1;
    struct Fall
    {
        const char *art;
        Befehl befehl;
        bool oeffnen = false; // proposes a folder, not a file in it
    };
    const Fall faelle[] = {{"pdf", KassetteAlsPdf_Click},    {"pdf", KatalogAlsPdf_Click},
                           {"kapitel", Kapitelmarken_Click}, {"html", HtmlExport_Click},
                           {"csv", CsvExport_Click},         {"csv", CsvImport_Click, true}};
    const auto startordner = [this](const Fall &fall) {
        plattform.dateiDialoge.clear();
        fall.befehl(u);
        EXPECT_EQ(plattform.dateiDialoge.size(), 1u) << fall.art;
        if (plattform.dateiDialoge.empty())
            return QString();
        const QString vorschlag = plattform.dateiDialoge[0].vorschlag;
        return fall.oeffnen ? vorschlag : QFileInfo(vorschlag).path();
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(startordner(fall), AusgabeOrdner()) << fall.art;

    QStringList gewaehlt; // the kinds whose folder has been chosen so far
    for (const Fall &gewaehlter : faelle) {
        const QString art = S(gewaehlter.art);
        ASSERT_TRUE(QDir(ziel.path()).mkpath(art));
        plattform.dateiAntworten = {ziel.filePath(art + S("/Datei"))};
        gewaehlter.befehl(u);
        gewaehlt << art;
        for (const Fall &fall : faelle)
            EXPECT_EQ(startordner(fall),
                      gewaehlt.contains(S(fall.art)) ? ziel.filePath(S(fall.art)) : AusgabeOrdner())
                << "after " << gewaehlter.art << ", " << fall.art;
    }
    // In the user's configuration, under the kind's own name.
    EXPECT_EQ(QSettings(S("kalvoren"), S("kalvoren")).value(S("Dateiordner/kapitel")).toString(),
              ziel.filePath(S("kapitel")));

    ASSERT_TRUE(QDir(ziel.filePath(S("pdf"))).removeRecursively());
    EXPECT_EQ(startordner(faelle[0]), AusgabeOrdner());
    EXPECT_EQ(startordner(faelle[2]), ziel.filePath(S("kapitel")));
}

TEST_F(Ausgabe, SchreibtDieGewaehltenDateien)
{
    katalog->AktKassette = 1;
    plattform.dateiAntworten
        = {Pfad(S("Kassette.pdf")), Pfad(S("Katalog.pdf")), Pfad(S("Kapitel.ffmetadata"))};
    KassetteAlsPdf_Click(u);
    KatalogAlsPdf_Click(u);
    Kapitelmarken_Click(u);
    EXPECT_TRUE(plattform.meldungen.empty());
    for (const char *name : {"Kassette.pdf", "Katalog.pdf"}) {
        const QByteArray pdf = Inhalt(Pfad(S(name)));
        EXPECT_TRUE(pdf.startsWith("%PDF-")) << name;
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF")) << name;
    }
    EXPECT_EQ(Inhalt(Pfad(S("Kapitel.ffmetadata"))), KapitelDatei(*katalog, 1));
    // Nothing but the three files: no temporary file left behind.
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{S("Kapitel.ffmetadata"), S("Kassette.pdf"), S("Katalog.pdf")}));
}

// A file that cannot be written is named in the message with the system's
// reason (root may write anywhere, so the folders are missing or a file);
// nothing is left at its place and a directory of that name stays as it was.
TEST_F(Ausgabe, FehlerNenntPfadUndGrundUndHinterlaesstNichts)
{
    katalog->AktKassette = 1;
    QDir(ziel.path()).mkdir(S("ordner.pdf"));
    QFile datei(Pfad(S("datei")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    const QString fehlt = Pfad(S("gibt es nicht/Kassette.pdf"));
    const QString ordner = Pfad(S("ordner.pdf"));
    const QString inDatei = Pfad(S("datei/Katalog.pdf"));
    const QString kapitel = Pfad(S("gibt es nicht/Kassette.ffmetadata"));
    plattform.dateiAntworten = {fehlt, ordner, inDatei, kapitel};
    KassetteAlsPdf_Click(u);
    KassetteAlsPdf_Click(u);
    KatalogAlsPdf_Click(u);
    Kapitelmarken_Click(u);
    const auto meldung = [](const QString &pfad, const QString &grund) {
        return FakePlattform::Meldung{S("Fehler"),
                                      S("Die Datei „") + pfad
                                          + S("“ konnte nicht geschrieben werden. "
                                              "Grund: „")
                                          + grund + S("“.")};
    };
    // Qt's words where it has its own (German where Qt's translation is
    // loaded), the C library's for the rest.
    const QString fehltGrund
        = QCoreApplication::translate("QIODevice", "No such file or directory");
    EXPECT_EQ(
        plattform.meldungen,
        (std::vector<FakePlattform::Meldung>{
            meldung(fehlt, fehltGrund),
            meldung(ordner,
                    QCoreApplication::translate("QSaveFile", "Filename refers to a directory")),
            meldung(inDatei, SystemGrund(ENOTDIR)), meldung(kapitel, fehltGrund)}));
    EXPECT_TRUE(QFileInfo(ordner).isDir());
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{S("datei"), S("ordner.pdf")}));
}

// A full cassette, 25 films with long info texts, is one page; a catalogue
// of such cassettes puts each on a page of its own rather than splitting it.
TEST(PdfBlatt, VolleKassetteAufEinerSeite)
{
    auto katalog = std::make_unique<Katalog>();
    katalog->AddSender(S("Das Erste – Öffentlich-rechtliches Programm"));
    for (int k = 1; k <= 3; ++k) {
        katalog->AddKassette(S("Voll %1").arg(k), Zeit{20, 15}, Zeit{24, 0});
        for (int f = 1; f <= MaxFilme; ++f)
            katalog->AddFilm(k, Zeit{0, 55}, S("Film %1 „Über den Dächern von Nizza“").arg(f),
                             katalog->SenderListe[1],
                             S("Mit Werbung und Nachrichten dazwischen, Anfang fehlt, "
                               "Bild gestört bei Minute 12, Ton leicht verrauscht; "
                               "5 € Leihgebühr, zurück an Jürgen bis Weihnachten. %1")
                                 .arg(f));
    }
    for (int k = 1; k <= 3; ++k) {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        EXPECT_EQ(SchreibeKassettenPdf(*katalog, k, puffer, QDate(2026, 12, 13)), 1) << k;
    }
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(SchreibeKatalogPdf(*katalog, puffer, QDate(2026, 12, 13)), 3);
}

TEST(PdfBlatt, LeererKatalogEineSeite)
{
    Katalog katalog;
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(SchreibeKatalogPdf(katalog, puffer, QDate(2026, 12, 13)), 1);
    EXPECT_TRUE(puffer.data().startsWith("%PDF-"));
}

} // namespace
