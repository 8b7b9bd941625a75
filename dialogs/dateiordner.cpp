// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dateiordner.h"

#include "dialogs/einstellungen.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// For OrdnerArt::Csv the key is Dateiordner/csv, so each kind has one entry of its own.
QString Schluessel(const QString &art) { return QStringLiteral("Dateiordner/") + art; }

} // namespace

QString DokumenteOderHeim()
{
    // The location can be empty or missing on disk; the home folder is used then.
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!dokumente.isEmpty() && QDir(dokumente).exists())
        return dokumente;
    return QDir::homePath();
}

QString DateiOrdner(const QString &art)
{
    // A missing key gives an empty string, which the test below refuses.
    const QString ordner = Einstellungen().value(Schluessel(art)).toString();
    // A folder since removed, or on a disk no longer there, is no start.
    if (!ordner.isEmpty() && QDir::isAbsolutePath(ordner) && QFileInfo(ordner).isDir())
        return ordner;
    return DokumenteOderHeim();
}

void MerkeDateiOrdner(const QString &art, const QString &datei)
{
    // A relative file name is resolved against the working directory.
    if (!datei.isEmpty())
        MerkeOrdner(art, QFileInfo(datei).absolutePath());
}

void MerkeOrdner(const QString &art, const QString &ordner)
{
    // The folder is stored absolute and cleaned, so the absolute-path test in DateiOrdner accepts
    // it when it is read back.
    if (!ordner.isEmpty())
        Einstellungen().setValue(Schluessel(art),
                                 QDir::cleanPath(QFileInfo(ordner).absoluteFilePath()));
}
