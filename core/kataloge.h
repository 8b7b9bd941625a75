// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class Katalog;

// Several catalogues. The first is the one in the data folder itself (the
// two files, their lock and "Sicherungen"); it has no name of its own and is
// called "Hauptkatalog" in lists. Every further catalogue is a folder
// "Kataloge/<Name>" in the data folder holding the same files, read and
// written exactly like the first. A catalogue is named by "" for the first
// and by its folder's name otherwise.

inline const QString KatalogeOrdner = QStringLiteral("Kataloge");
inline const QString HauptkatalogName = QStringLiteral("Hauptkatalog");

// The folder of the catalogue name ("" for the first) in the data folder
// hauptOrdner, without a trailing separator.
QString KatalogPfad(const QString &hauptOrdner, const QString &name);

// How a list shows the catalogue name: "Hauptkatalog" for "".
QString KatalogAnzeige(const QString &name);

// The names of the further catalogues, in the order of a list (case
// folded, then as they are): the folders in "Kataloge". Reads no files.
QStringList WeitereKataloge(const QString &hauptOrdner);

// Whether the catalogue name exists ("" always does).
bool KatalogDa(const QString &hauptOrdner, const QString &name);

// A name as typed, with the spaces (U+0020) at either end taken off.
QString KatalogNameBereinigt(const QString &eingabe);

// Why name (already trimmed) cannot name a new catalogue beside those
// vorhandene (the further ones; "Hauptkatalog" is taken too), compared
// without regard to case, as a sentence for a message; an empty string when
// it can. bisher is the name being renamed, which may keep its own name in
// another case.
QString KatalogNamenFehler(const QString &name, const QStringList &vorhandene,
                           const QString &bisher = QString());

// A catalogue as the list of catalogues shows it.
struct KatalogUeberblick
{
    QString name; // "" for the first
    int kassetten = 0;
    int filme = 0;
    bool lesbar = true; // false: a data file is damaged or cannot be read
};

// The first catalogue and then the further ones, each with its counts read
// from its "Kassetten.dat".
QList<KatalogUeberblick> ListeKataloge(const QString &hauptOrdner);

// Reads the catalogue in folder ordner into the empty catalogue katalog
// with the data files' readers, without creating, changing or reporting
// anything; a missing file reads as an empty list. Sets katalog's AppPfad.
// The name of the first file that is damaged or cannot be read, or an empty
// string.
QString LiesKatalog(const QString &ordner, Katalog &katalog);

// Makes the further catalogue name: its folder with two empty data files.
// False, with nothing left behind, when that fails.
bool LegeKatalogAn(const QString &hauptOrdner, const QString &name);

// Renames the further catalogue alt to neu (its folder). False when that
// fails.
bool BenenneKatalogUm(const QString &hauptOrdner, const QString &alt, const QString &neu);

// Removes the further catalogue name with everything in its folder. False
// when that fails.
bool LoescheKatalog(const QString &hauptOrdner, const QString &name);

// --- Moving a cassette ---------------------------------------------------

// Why cassette k of quelle cannot be moved to ziel: ziel holds
// MaxKassetten cassettes already, or the stations of its films that ziel
// lacks would take it past MaxSender. The same messages as the commands
// that make a cassette or a station; an empty string when it can.
QString VerschiebenFehler(const Katalog &quelle, int k, const Katalog &ziel);

// Appends cassette k of quelle with its films to ziel, adds the stations of
// its films that ziel lacks (in the order the films name them) and removes
// the cassette from quelle. Checks nothing (see VerschiebenFehler); returns
// the names of the stations added to ziel.
QStringList VerschiebeKassette(Katalog &quelle, int k, Katalog &ziel);

// A move changes the files of two catalogues, which no single rename can
// do at once. So the new contents of every file it changes are first
// written, durably and whole, into one journal file in the data folder
// (VerschiebenJournal); then the files themselves are written, and the
// journal is removed last. A journal found later is a move that was cut
// off: writing its files again completes it, so that a cassette is always
// in exactly one catalogue.
inline const QString VerschiebenJournal = QStringLiteral("Kataloge/.verschieben");

// One file of a move: its path relative to the data folder and its bytes.
using JournalDatei = std::pair<QString, QByteArray>;

// The four files of a move, the catalogue that receives the cassette
// first: each catalogue's "Sender.dat" and "Kassetten.dat" as the catalogue
// now holds them.
QList<JournalDatei> VerschiebungsDateien(const QString &nehmerName, const Katalog &nehmer,
                                         const QString &geberName, const Katalog &geber);

// Writes the journal and then the files in order, then removes the
// journal. An empty string when all went through; otherwise the path of the
// file that could not be written (the journal's when nothing was changed).
// A journal is left behind when a file after it failed; Vollende… completes
// it later. fehlernummer, where given, takes the system's error number of the
// failed write (0 where none is known).
QString SchreibeVerschiebung(const QString &hauptOrdner, const QList<JournalDatei> &dateien,
                             int *fehlernummer = nullptr);

// Completes a move that was cut off, if the data folder has a journal of
// one: writes its files and removes it. The relative paths of the files
// written (none without a journal). Only safe while the catalogues named
// there are locked by this process or by none.
QStringList VollendeVerschiebung(const QString &hauptOrdner);

// The catalogue names (see KatalogPfad) whose files a journal in the data
// folder would write; none without one.
QStringList JournalKataloge(const QString &hauptOrdner);

// The bytes of a journal, and the files it holds; false for bytes that are
// no whole journal.
QByteArray JournalBytes(const QList<JournalDatei> &dateien);
bool LiesJournal(const QByteArray &bytes, QList<JournalDatei> &dateien);
