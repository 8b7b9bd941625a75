// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ausgabe/ausgabebefehle.h"

#include "ausgabe/pdfblatt.h"
#include "core/dateiname.h"
#include "core/kapitelmarken.h"
#include "core/katalog.h"
#include "core/plattform.h"
#include "core/schreibfehler.h"
#include "dialogs/befehle.h"
#include "dialogs/dateiordner.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

#include <functional>

namespace {

// Shown by both the cassette PDF and the chapter export when AktKassette is 0, before any file
// dialog opens.
const QString KeineKassette = QStringLiteral("Sie müssen eine Kassette auswählen.");
const QString PdfFilter = QStringLiteral("PDF-Dateien (*.pdf)");

} // namespace

void Exportiere(Umgebung &u, const QString &art, const QString &titel, const QString &name,
                const QString &filter, const std::function<bool(QSaveFile &)> &schreibe)
{
    const QString pfad
        = u.plattform.speichernUnter(titel, QDir(DateiOrdner(art)).filePath(name), filter);
    // An empty path ends the export with no message and without remembering a folder.
    if (pfad.isEmpty())
        return;
    // The folder is remembered before writing, so even a failed write leaves the next dialog in
    // that folder.
    MerkeDateiOrdner(art, pfad);
    QSaveFile datei(pfad);
    // Short-circuiting keeps the order: schreibe runs only on an opened file, and commit only
    // after schreibe succeeded; commit is what puts the new file in place of any old one.
    const bool ok = datei.open(QIODevice::WriteOnly) && schreibe(datei) && datei.commit();
    if (!ok) {
        const QString text = AusgabeFehlerText(datei);
        datei.cancelWriting();
        u.plattform.fehler(text);
    }
}

QString AusgabeOrdner() { return DokumenteOderHeim(); }

QString AusgabeFehlerText(const QFileDevice &datei)
{
    // A painter that failed without a failed write leaves no reason to give.
    return DateiFehlerText(datei.fileName(),
                           datei.error() == QFileDevice::NoError ? QString() : datei.errorString());
}

void KassetteAlsPdf_Click(Umgebung &u)
{
    const int k = u.katalog.AktKassette;
    if (k == 0) {
        u.plattform.fehler(KeineKassette);
        return;
    }
    Exportiere(u, OrdnerArt::Pdf, QStringLiteral("Kassette als PDF"),
               DateiName(u.katalog.Kassetten[k].Name, u".pdf"), PdfFilter, [&](QSaveFile &datei) {
                   // Only a positive page count counts as written; 0 sends the export down the
                   // failure path and the file is discarded.
                   return SchreibeKassettenPdf(u.katalog, k, datei, QDate::currentDate()) > 0;
               });
}

void KatalogAlsPdf_Click(Umgebung &u)
{
    Exportiere(u, OrdnerArt::Pdf, QStringLiteral("Katalog als PDF"), QStringLiteral("Katalog.pdf"),
               PdfFilter, [&](QSaveFile &datei) {
                   // The date passed is the day the file is written, taken when the dialog has
                   // been answered.
                   return SchreibeKatalogPdf(u.katalog, datei, QDate::currentDate()) > 0;
               });
}

void Kapitelmarken_Click(Umgebung &u)
{
    const int k = u.katalog.AktKassette;
    if (k == 0) {
        u.plattform.fehler(KeineKassette);
        return;
    }
    Exportiere(u, OrdnerArt::Kapitel, QStringLiteral("Kapitelmarken exportieren"),
               DateiName(u.katalog.Kassetten[k].Name, u".ffmetadata"),
               QStringLiteral("FFmpeg-Metadaten (*.ffmetadata)"), [&](QSaveFile &datei) {
                   const QByteArray inhalt = KapitelDatei(u.katalog, k);
                   // A short write counts as failure; empty content (0 bytes written of 0) still
                   // counts as written.
                   return datei.write(inhalt) == inhalt.size();
               });
}
