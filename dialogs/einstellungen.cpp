// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/einstellungen.h"

#include <QObject>

QSettings Einstellungen()
{
    // Both names are kalvoren, so on Linux QSettings reads and writes kalvoren/kalvoren.conf in
    // the configuration folder.
    return QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"));
}

QString GroessenSchluessel(const QObject &fenster)
{
    return fenster.objectName() + QStringLiteral("/Groesse");
}
