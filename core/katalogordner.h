// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the catalogue lives. A copy of the program in a folder of its own
// (its build folder, or any folder it was copied into) keeps the two data
// files beside itself. An installed copy shares its folder with other
// programs and every user of the machine: it keeps each user's catalogue in
// the user's data folder instead and never writes into the installation.

// The file that the install step puts into the installation's data folder,
// relative to the folder that holds the program. Whether a folder is writable
// tells nothing: root may write into /usr/bin.
inline const QString InstallationsMarke
    = QStringLiteral("../share/de.kalvoren.Kalvoren/installiert");

// Whether the program in this folder is an installed copy.
bool IstInstalliert(const QString &programmOrdner);

// The folder of the catalogue for the program in programmOrdner: the folder
// itself, or $XDG_DATA_HOME/kalvoren (by default ~/.local/share/kalvoren) for
// an installed copy. Without a trailing separator; creates nothing.
QString KatalogOrdner(const QString &programmOrdner);
