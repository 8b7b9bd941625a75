// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/katalog.h"
#include "core/katalogstand.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// The catalogue as a spreadsheet list, and such a list read back.
//
// The file: UTF-8 with a byte order mark, ";" between fields, CR LF after
// every row, a field quoted when it holds ";", ",", tab, '"', CR or LF
// (quotes doubled). "," and tab are quoted too because a spreadsheet program
// asked to split at all three (as LibreOffice is by default) would otherwise
// cut "Alien, Aliens" into two cells and shift the rest of the row. The first row names the columns
// (CsvSpalten); then one row per film in catalogue order, and one row with the film columns empty
// for a cassette without films.
//
// A text that a spreadsheet would run as a formula is written with an
// apostrophe before it, which spreadsheets show as text (see CsvSchuetze).

// The column headers, in the order the export writes them.
inline const QStringList CsvSpalten
    = {QStringLiteral("Kassette"),       QStringLiteral("Kassette Startzeit"),
       QStringLiteral("Kassette Länge"), QStringLiteral("Nr"),
       QStringLiteral("Zeit"),           QStringLiteral("Film"),
       QStringLiteral("Sender"),         QStringLiteral("Länge"),
       QStringLiteral("Infos")};

// Formula protection. A field is written as the text with one apostrophe
// before it when the text, after any apostrophes it begins with, begins with
// "=", "+", "-", "@", a tab or a CR; every other text is written unchanged.
// Reading takes one apostrophe away exactly when the field is one or more
// apostrophes followed by one of those characters. So "=1" is written "'=1"
// and read "=1"; "'=1" is written "''=1" and read "'=1"; "'Allo 'Allo" and
// "'" are written and read unchanged. Every text comes back exactly.
QString CsvSchuetze(QStringView text);
QString CsvOhneSchutz(QStringView feld);
QString CsvOhneSchutz(const QString &feld);

// The whole export of the catalogue's cassettes and films.
QByteArray CsvBytes(const Katalog &katalog);

// The largest file the import reads: a full catalogue's export with long
// texts stays far below it.
inline constexpr qint64 CsvHoechstBytes = 2 * 1024 * 1024;

// Reads the file at pfad for the import. False with a German sentence in
// fehler, naming the path, when it is a folder, is missing, cannot be read or
// is larger than CsvHoechstBytes.
bool LiesCsvDatei(const QString &pfad, QByteArray &bytes, QString &fehler);

// How many problems the message of a failed import names.
inline constexpr int CsvGezeigteProbleme = 8;

// What reading a file for the import found.
// What an import does with the list: appends its cassettes after the
// catalogue's, or makes them the catalogue's cassettes in place of those it
// has ("Katalog ersetzen").
enum class CsvArt { Anhaengen, Ersetzen };

struct CsvImport
{
    // A problem of the whole file (empty, not text, no header row, a column
    // missing); its sentence speaks of "die Datei" without naming it.
    QString dateiFehler;
    // The first CsvGezeigteProbleme problems of single rows, each
    // "Zeile 17: …"; the row is the spreadsheet's row, the header being 1.
    QStringList probleme;
    int problemeGesamt = 0;
    int problemZeilen = 0; // rows with at least one problem
    // Only when there is no problem: the catalogue with the file's cassettes
    // appended after the existing ones (CsvArt::Ersetzen: in place of them)
    // and its new stations after the existing stations.
    KatalogStand stand;
    int kassetten = 0;
    int filme = 0;
    int neueSender = 0;

    bool gelungen() const { return dateiFehler.isEmpty() && problemeGesamt == 0; }
};

// Reads a spreadsheet list and adds it to bisher, all or nothing. The columns
// are found by their headers in any order ("Nr" and "Zeit" may be missing;
// "Zeit" is ignored, and "Nr" only tells apart cassettes of the same name
// that follow each other: a row of the previous row's cassette name with
// "Nr" 1, or with no film, begins the next such cassette); ";", "," or tab
// between fields, decided by the header row; UTF-8 with or without byte
// order mark, UTF-16 with one, or else Windows-1252. Every value follows the
// rules of the dialogs.
//
// CsvArt::Ersetzen reads the same way, with the limits counting the file's
// cassettes alone and no refusal of names the catalogue has already. The
// stations all stay; a cassette of the list takes the write protection of
// the catalogue's cassette of the same name, the only thing of a cassette the
// list does not carry. A write-protected cassette must stand in the list
// unchanged (it may move), otherwise nothing is read (dateiFehler).
CsvImport LiesCsv(const QByteArray &bytes, const KatalogStand &bisher,
                  CsvArt art = CsvArt::Anhaengen);

// A spreadsheet list decoded, its header read and its rows split, so that it
// can be read into a catalogue more than once (both ways of the import) at
// the cost of one. Its fields are pieces of its own text: it is moved, never
// copied.
struct CsvListe
{
    struct Zeile
    {
        int nr;            // the spreadsheet's row, the header being 1
        qsizetype erstes;  // its first field in felder
        qsizetype anzahl;  // and how many
    };

    CsvListe() = default;
    CsvListe(CsvListe &&) = default;
    CsvListe &operator=(CsvListe &&) = default;
    CsvListe(const CsvListe &) = delete;
    CsvListe &operator=(const CsvListe &) = delete;

    QString dateiFehler;    // as CsvImport's; nothing else is set then
    QString text;
    QStringList eigene;     // fields put together anew (a doubled quote)
    QList<int> spalten;     // the column of each field, -1 ignored, -2 no header
    QList<QStringView> felder;
    QList<Zeile> zeilen;    // the rows that are not empty
    int offenZeile = 0;     // the row whose quote is not closed to the end
};

CsvListe ZerlegeCsv(const QByteArray &bytes);
CsvImport LiesCsv(const CsvListe &liste, const KatalogStand &bisher,
                  CsvArt art = CsvArt::Anhaengen);

// The message of a failed import, naming the file.
QString CsvFehlerText(const CsvImport &ergebnis, const QString &pfad);

// The question before a successful import changes anything ("12 Kassetten mit
// 148 Filmen und 3 neuen Sendern importieren?").
QString CsvFrageText(const CsvImport &ergebnis);

// The buttons of the import's question, in this order; Escape is the last.
inline const QStringList CsvKnoepfe = {
    QStringLiteral("Importieren"), QStringLiteral("Katalog ersetzen"), QStringLiteral("Abbrechen")};

// The whole question of the import, when at least one of the two ways
// succeeds: CsvFrageText of the one that does, then what each button does,
// and for a way that cannot be taken its first problem.
QString CsvWahlText(const CsvImport &anhaengen, const CsvImport &ersetzen);
