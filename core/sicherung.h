// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class Katalog;
class Plattform;

// Backups of the catalogue. Each is a folder in "Sicherungen" beside the two
// data files, named by the local time it was made ("2026-12-12 20-15-00"),
// holding a copy of both files as they were on disk. A backup is written
// under a temporary name, synced and then renamed, so a folder with such a
// name is always whole; anything else in "Sicherungen" is either debris of an
// interrupted backup (removed at the next one) or not ours (left alone).

inline const QString SicherungenOrdner = QStringLiteral("Sicherungen");

// How many of the newest backups are kept, and for how many months the
// newest of each month is kept besides.
inline constexpr int SicherungenNeueste = 10;
inline constexpr int SicherungenMonate = 12;

// The folder name of a backup made at zeit, and the time a name stands for
// (nothing for a name no backup has).
QString SicherungsName(const QDateTime &zeit);
std::optional<QDateTime> SicherungsZeit(const QString &name);

// Which of the backups named to keep when it is jetzt: the SicherungenNeueste
// newest, and the newest of each of the SicherungenMonate calendar months up
// to and including jetzt's. Names that are no backup's are never returned;
// the result is newest first.
QStringList ZuBehaltendeSicherungen(const QStringList &namen, const QDateTime &jetzt);

// The names of the backups in the "Sicherungen" folder of the catalogue
// folder ordner, newest first.
QStringList Sicherungen(const QString &ordner);

// A backup read with the data files' own readers.
struct SicherungsInhalt
{
    QByteArray sender;
    QByteArray kassetten;
    bool lesbar = false; // both files there and accepted by the readers
    int kassettenAnzahl = 0;
    int filmAnzahl = 0;
    int senderAnzahl = 0;
};

// Reads the backup name of the catalogue folder ordner. When katalog is
// given, the backup's contents are read into it (it must be empty).
SicherungsInhalt LiesSicherung(const QString &ordner, const QString &name,
                               Katalog *katalog = nullptr);

// Makes a backup of the two data files of the catalogue folder ordner as
// they are on disk now, named by jetzt (or the next free second), unless
// they equal the newest backup byte for byte; then removes the debris of
// interrupted backups and the backups no longer kept. Returns the reason in
// words when the backup could not be made; an empty string otherwise.
QString LegeSicherungAn(const QString &ordner, const QDateTime &jetzt);

// Puts the two files of the backup in place of the catalogue's data files,
// each durably as a save does. The damaged file named beschaedigt ("" for
// none) is first kept beside them as "<name>.beschädigt-JJJJ-MM-TT hh-mm-ss"
// (the time jetzt). False when any step failed.
bool SetzeSicherungEin(const QString &ordner, const SicherungsInhalt &inhalt,
                       const QString &beschaedigt, const QDateTime &jetzt);

// The name a damaged data file gets when a backup takes its place.
QString BeschaedigtName(const QString &datei, const QDateTime &zeit);

// At a start that found the data file beschaedigt damaged in the catalogue
// folder ordner (after its messages): where a backup the readers accept
// exists, asks whether to load the newest such one, naming where the
// damaged file will be kept. "Laden" keeps the damaged file under
// BeschaedigtName (and the other one too when it is damaged as well) and
// puts the backup's files in place. True when the backup is in place and
// the files can be loaded again; false, with nothing changed, for "Beenden"
// or without such a backup.
bool BieteSicherungAn(const QString &ordner, const QString &beschaedigt, Plattform &plattform);

// "12.12.2026 20:15:07", as the dialog and the questions show a backup's
// time: to the second, as backups made close together need.
QString SicherungsDatum(const QString &name);

// What a backup holds against the catalogue now, in a few words: "gleich",
// or the differences in the counts and the cassettes that differ, e.g.
// "2 Filme weniger, „Urlaub 1998“ anders". Cassettes are paired by name
// (the n-th of a name with the n-th); one only in the backup is "„…“
// dazu", one only in the catalogue "ohne „…“". At most a few names are
// given, then how many more.
QString SicherungsUnterschied(const Katalog &jetzt, const Katalog &sicherung);

// The backups of one run of the program. While a session object exists,
// the first save of a data file in it that changes the file makes a backup
// of both files of its catalogue first (see LegeSicherungAn); when that
// fails, the reason is shown through the platform, once, and the save goes
// ahead all the same. Later saves in the same catalogue folder make none.
// Only one session exists at a time; without one, saves make no backups.
class SicherungsSitzung
{
public:
    SicherungsSitzung();
    ~SicherungsSitzung();
    SicherungsSitzung(const SicherungsSitzung &) = delete;
    SicherungsSitzung &operator=(const SicherungsSitzung &) = delete;

    // Called, through SetzeVorDemSpeichern, before every save of a data file
    // with its path and new contents.
    void vorDemSpeichern(const QString &pfad, const QByteArray &neu, Plattform &plattform);

    // The current session, if any.
    static SicherungsSitzung *aktuelle();

private:
    QStringList versucht; // the folders whose first save of a change came by
};

// The message shown once per session when a backup fails.
QString SicherungsFehlerText(const QString &grund);
