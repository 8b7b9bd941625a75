// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder each kind of file dialog starts in. A user who exports sheet
// after sheet into one folder finds it again the next time, also after a
// restart: the folder last chosen in a dialog of that kind is remembered in
// the user's configuration (Dateiordner/<art>).

// The kinds, each with a folder of its own.
namespace OrdnerArt {
inline const QString Csv = QStringLiteral("csv");             // CSV export and import
inline const QString Pdf = QStringLiteral("pdf");             // a cassette's or the catalogue's PDF
inline const QString Etiketten = QStringLiteral("etiketten"); // the labels' PDF
inline const QString Html = QStringLiteral("html");
inline const QString Kapitel = QStringLiteral("kapitel");   // chapter marks
inline const QString Aufnahme = QStringLiteral("aufnahme"); // a recording to split
inline const QString Zerlegen = QStringLiteral("zerlegen"); // where its parts go
} // namespace OrdnerArt

// The user's documents folder where it exists, else the home folder.
QString DokumenteOderHeim();

// The folder a file dialog of that kind starts in: the one remembered for
// it where that still exists, else DokumenteOderHeim().
QString DateiOrdner(const QString &art);

// Remembers the folder of a file chosen in a dialog of that kind (nothing
// for an empty path, a cancelled dialog).
void MerkeDateiOrdner(const QString &art, const QString &datei);

// Remembers a folder chosen as such.
void MerkeOrdner(const QString &art, const QString &ordner);
