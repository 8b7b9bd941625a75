// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/csv.h"
#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/katalogstand.h"
#include "core/plattform.h"
#include "core/schreibfehler.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString CsvFilter = QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)");

QString DokumentenOrdner()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

void CsvExport_Click(Umgebung &u)
{
    const QString vorschlag = QDir(DokumentenOrdner()).filePath(QStringLiteral("Kalvoren.csv"));
    const QString pfad
        = u.plattform.speichernUnter(QStringLiteral("Als CSV exportieren"), vorschlag, CsvFilter);
    if (pfad.isEmpty())
        return;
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
    const QString pfad = u.plattform.oeffnen(titel, DokumentenOrdner(), CsvFilter);
    if (pfad.isEmpty())
        return;
    QByteArray bytes;
    QString fehler;
    if (!LiesCsvDatei(pfad, bytes, fehler)) {
        u.plattform.fehler(fehler);
        return;
    }
    const KatalogStand vorher = StandVon(u.katalog);
    const CsvImport ergebnis = LiesCsv(bytes, vorher);
    if (!ergebnis.gelungen()) {
        u.plattform.fehler(CsvFehlerText(ergebnis, pfad));
        return;
    }
    if (!u.plattform.frage(CsvFrageText(ergebnis), titel, QStringLiteral("Importieren"),
                           QStringLiteral("Abbrechen")))
        return;

    SetzeStand(u.katalog, ergebnis.stand);
    SaveKassetten(u.katalog, u.plattform);
    SaveSender(u.katalog, u.plattform);
    u.ansicht.ShowKassetten();
    MerkeSchritt(u, vorher, QStringLiteral("CSV-Import „") + QFileInfo(pfad).fileName() + u'“', 0,
                 0);
}
