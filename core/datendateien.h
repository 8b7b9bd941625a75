// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/katalog.h"

#include <QByteArray>
#include <QString>

#include <functional>

class Plattform;

inline const QString SenderDatei = QStringLiteral("Sender.dat");
inline const QString KassettenDatei = QStringLiteral("Kassetten.dat");

// The program folder with the path separator appended unless it ends in one.
QString BestimmeAppPfad(const QString &ordner);

// The message shown when a data file cannot be read, naming its full path.
QString LeseFehlerText(const QString &pfad);

// The message shown when a data file could not be written: its path in „…“
// and the system's reason (see MitGrund), e.g. 'Die Datei „/x/Sender.dat“
// konnte nicht gespeichert werden. Ihr bisheriger Inhalt ist unverändert
// erhalten. Grund: „Permission denied“.'
QString SchreibFehlerText(const QString &pfad, const QString &grund);

// Load the data files at start-up into an empty catalogue whose AppPfad is
// set. A missing file is created empty first (a failure to create it is shown
// through the platform and the list stays empty). They return false when the
// file is damaged or cannot be read; the caller then shows LeseFehlerText for
// that file and ends the program without writing anything. LoadKassetten
// shows "Das Zeitformat ist ungültig." itself for a damaged time line.
bool LoadSender(Katalog &katalog, Plattform &plattform);
bool LoadKassetten(Katalog &katalog, Plattform &plattform);

// Rewrite a data file from the catalogue. The new contents replace the old
// file only once they are completely on disk; when that fails the old file
// stays as it was, SchreibFehlerText is shown through the platform and the
// result is false.
bool SaveSender(const Katalog &katalog, Plattform &plattform);
bool SaveKassetten(const Katalog &katalog, Plattform &plattform);

// The same for bytes already made: replaces the file at pfad by them as the
// two saves do, with their message when it fails.
bool SpeichereDatei(const QString &pfad, const QByteArray &bytes, Plattform &plattform);

// What every save of a data file calls first, with the file's path and its
// new contents, before anything is written: whoever wants to act before a
// save (the backups do) sets it. An empty one (the default) does nothing.
// SetzeVorDemSpeichern returns the one set before, so that it can be put
// back.
using VorDemSpeichern
    = std::function<void(const QString &pfad, const QByteArray &neu, Plattform &plattform)>;
VorDemSpeichern SetzeVorDemSpeichern(VorDemSpeichern haken);

// The file contents as bytes, and the reading of such bytes into an empty
// catalogue. LeseKassetten passes the platform to ParseZeit to report a
// damaged time line (may be null).
QByteArray SenderBytes(const Katalog &katalog);
QByteArray KassettenBytes(const Katalog &katalog);
bool LeseSender(const QByteArray &bytes, Katalog &katalog);
bool LeseKassetten(const QByteArray &bytes, Katalog &katalog, Plattform *plattform);

// Writes bytes to path so that the file holds either its old contents or all
// of the new ones, even after a crash or power cut: the data go to a temporary
// file beside it (its name, SpeicherRestZusatz and six letters or digits),
// which is flushed to disk and renamed over the old one, and then the folder
// itself is synced. Returns false, and leaves the old file untouched and no
// temporary file behind, when any step fails; fehlernummer, where given, then
// receives that step's errno.
bool SchreibeDateiSicher(const QString &pfad, const QByteArray &bytes, int *fehlernummer = nullptr);

// What a save of a data file appends to the file's name for its temporary
// file. A save that is killed before its rename leaves that file behind.
inline const QString SpeicherRestZusatz = QStringLiteral(".speichern-");

// Whether a file name is one that a save of Sender.dat or Kassetten.dat
// gives its temporary file.
bool IstSpeicherRest(const QString &name);

// Removes from the folder the temporary files that interrupted saves of the
// two data files left, and nothing else; returns how many. Only safe while
// no other process can be saving into that folder.
int RaeumeSpeicherResteAuf(const QString &ordner);
