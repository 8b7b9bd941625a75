// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>

class QObject;

// The user's settings, in the configuration folder
// ($XDG_CONFIG_HOME/kalvoren/kalvoren.conf): folders, window sizes, choices.
QSettings Einstellungen();

// Where a window named by its object name keeps its size ("<name>/Groesse").
QString GroessenSchluessel(const QObject &fenster);
