// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The few services of the desktop that the program needs and that a test must
// be able to stand in for: the modal message box, ending the program at once,
// and the folder that holds the catalogue.
class Plattform
{
public:
    virtual ~Plattform() = default;

    // Shows a modal box with the text under the title and one OK button;
    // returns once the user has closed it.
    virtual void messageBox(const QString &text, const QString &title) = 0;

    // Ends the program at once: no further handler runs and nothing is saved.
    // The real platform never returns from this call. A test double records
    // the call and returns, so every caller returns straight after it and
    // touches nothing more.
    virtual void endProgram() = 0;

    // The folder that holds the catalogue's two data files, without a
    // trailing separator: the program's own folder, or the user's data folder
    // for an installed copy.
    virtual QString katalogOrdner() const = 0;

    // Qt's file dialog to save a file: proposes vorschlag (a full path),
    // asks before overwriting, and returns the chosen path, or an empty string
    // when the user cancelled. filter is a Qt name filter ("CSV-Dateien (*.csv)").
    virtual QString speichernUnter(const QString &titel, const QString &vorschlag,
                                   const QString &filter) = 0;

    // Qt's file dialog to open an existing file, starting in ordner; the
    // chosen path, or an empty string when the user cancelled.
    virtual QString oeffnen(const QString &titel, const QString &ordner, const QString &filter) = 0;

    // Qt's dialog to choose a folder, starting in ordner; the chosen folder,
    // or an empty string when the user cancelled.
    virtual QString ordnerWaehlen(const QString &titel, const QString &ordner) = 0;

    // A modal question with two buttons, ja (the default) and nein (also Esc);
    // true when the user chose ja.
    virtual bool frage(const QString &text, const QString &titel, const QString &ja,
                       const QString &nein) = 0;

    // A modal question with a button for each of knoepfe, the first the
    // default; returns the index of the one chosen. Escape and closing the
    // box choose the last ("Abbrechen").
    virtual int wahl(const QString &text, const QString &titel, const QStringList &knoepfe) = 0;

    // Every message the program shows is one of these: a sentence under the
    // title "Fehler".
    void fehler(const QString &text) { messageBox(text, QStringLiteral("Fehler")); }
};
