// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/csv.h"
#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/katalogstand.h"
#include "core/plattform.h"
#include "core/schreibfehler.h"
#include "dialogs/dateiordner.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString CsvFilter = QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)");

} // namespace

void CsvExport_Click(Umgebung &u)
{
    const QString vorschlag
        = QDir(DateiOrdner(OrdnerArt::Csv)).filePath(QStringLiteral("Kalvoren.csv"));
    const QString pfad
        = u.plattform.speichernUnter(QStringLiteral("Als CSV exportieren"), vorschlag, CsvFilter);
    if (pfad.isEmpty())
        return;
    MerkeDateiOrdner(OrdnerArt::Csv, pfad);
    // Written like the data files: the old file, if any, is replaced only
    // once the new one is completely on disk.
    int fehler = 0;
    if (!SchreibeDateiSicher(pfad, CsvBytes(u.katalog), &fehler))
        u.plattform.fehler(DateiFehlerText(pfad, SystemGrund(fehler))
                           + QStringLiteral(" Eine Datei, die dort schon lag, ist unverändert "
                                            "erhalten."));
}

void CsvImport_Click(Umgebung &u)
{
    const QString titel = QStringLiteral("CSV importieren");
    const QString pfad = u.plattform.oeffnen(titel, DateiOrdner(OrdnerArt::Csv), CsvFilter);
    if (pfad.isEmpty())
        return;
    MerkeDateiOrdner(OrdnerArt::Csv, pfad);
    QByteArray bytes;
    QString fehler;
    if (!LiesCsvDatei(pfad, bytes, fehler)) {
        u.plattform.fehler(fehler);
        return;
    }
    const KatalogStand vorher = StandVon(u.katalog);
    const CsvListe liste = ZerlegeCsv(bytes);
    const CsvImport anhaengen = LiesCsv(liste, vorher, CsvArt::Anhaengen);
    const CsvImport ersetzen = LiesCsv(liste, vorher, CsvArt::Ersetzen);
    // Only a file that cannot be taken either way is refused at once; its
    // message then names what replacing finds, the problems of the rows
    // themselves, rather than every name the catalogue has already.
    if (!anhaengen.gelungen() && !ersetzen.gelungen()) {
        u.plattform.fehler(CsvFehlerText(ersetzen, pfad));
        return;
    }
    const int wahl = u.plattform.wahl(CsvWahlText(anhaengen, ersetzen), titel, CsvKnoepfe);
    if (wahl != 0 && wahl != 1)
        return;
    const CsvImport &ergebnis = wahl == 0 ? anhaengen : ersetzen;
    if (!ergebnis.gelungen()) {
        u.plattform.fehler(CsvFehlerText(ergebnis, pfad));
        return;
    }

    const int kassetteVorher = u.katalog.AktKassette;
    // The first cassette the list brought: after the existing ones, or the
    // first of all when it replaced them.
    const int erste = wahl == 0 ? int(vorher.kassetten.size()) + 1 : 1;
    SetzeStand(u.katalog, ergebnis.stand);
    SaveKassetten(u.katalog, u.plattform);
    SaveSender(u.katalog, u.plattform);
    u.ansicht.ShowKassetten();
    u.ansicht.WaehleKassette(erste);
    MerkeSchritt(
        u, vorher,
        (wahl == 0 ? QStringLiteral("CSV-Import „") : QStringLiteral("Katalog ersetzen durch „"))
            + QFileInfo(pfad).fileName() + u'“',
        kassetteVorher, erste);
}
