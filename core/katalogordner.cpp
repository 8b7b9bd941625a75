// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/katalogordner.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

bool IstInstalliert(const QString &programmOrdner)
{
    // filePath only joins the relative marker path onto the folder; isFile then follows the "..",
    // and is false both when nothing is there and when a folder bears that name.
    return QFileInfo(QDir(programmOrdner).filePath(InstallationsMarke)).isFile();
}

QString KatalogOrdner(const QString &programmOrdner)
{
    if (!IstInstalliert(programmOrdner))
        return programmOrdner;
    const QString daten = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // cleanPath turns the joined path into one with single separators and no trailing one.
    return QDir::cleanPath(daten + QStringLiteral("/kalvoren"));
}
