// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QFileDevice;
class QSaveFile;
struct Umgebung;

// "Kassette als PDF …": the sheet of the current cassette as a PDF file.
void KassetteAlsPdf_Click(Umgebung &u);
// "Katalog als PDF …": every cassette with its films as one PDF file.
void KatalogAlsPdf_Click(Umgebung &u);
// "Kapitelmarken exportieren …": the current cassette's films as the chapters
// of an FFmpeg metadata file.
void Kapitelmarken_Click(Umgebung &u);

// The folder a file dialog proposes the first time: the user's documents
// folder where it exists, else the home folder. After that each kind of
// export starts where its last file went (dialogs/dateiordner.h).
QString AusgabeOrdner();

// The message shown when an exported file could not be written: its path and
// the system's reason. Taken before cancelWriting(), which puts a text of its
// own in place of the reason.
QString AusgabeFehlerText(const QFileDevice &datei);

// Asks for the path (proposing name in the folder of that kind, see
// DateiOrdner) and writes the file through schreibe: completely or, on any
// failure, not at all, an older file of that name then left as it was. The
// folder chosen is remembered for the next time.
void Exportiere(Umgebung &u, const QString &art, const QString &titel, const QString &name, const QString &filter,
                const std::function<bool(QSaveFile &)> &schreibe);
