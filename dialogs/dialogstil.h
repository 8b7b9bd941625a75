// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// Dialog positions and sizes are designed in twips; 15 twips make a pixel.
constexpr int TwipsZuPixel(int twips) { return (twips + 7) / 15; }

// The window style every dialog of the program shares: caption, a fixed client
// area of breiteTwips x hoeheTwips, a fixed border with title bar and close box
// and no minimize or maximize button, centred on the screen when it opens.
void RichteDialogEin(QDialog &dialog, const QString &titel, int breiteTwips, int hoeheTwips);

// The same style for a dialog laid out by its own layout (set it first): the
// fixed size is what the layout needs for its contents, so the dialog grows
// with its font and never clips a text.
void RichteDialogEin(QDialog &dialog, const QString &titel);

// Puts a control at its designed place (all values in twips).
void Platziere(QWidget *control, int left, int top, int width, int height);

// A label as the dialogs use it. Its text is always plain, so a name typed by
// the user is shown as typed and never read as markup; mitRahmen draws the
// border of an echo or display label, zentriert centres the text.
void RichteLabelEin(QLabel *label, bool mitRahmen = false, bool zentriert = false);

// Makes standard the dialog's default button: Enter presses it (and does
// nothing while it is disabled) unless the focus is on another button, which
// Enter then presses. Call once all buttons exist. Esc and the close box reject the dialog
// (QDialog's own behaviour).
void RichteKnoepfeEin(QDialog &dialog, QPushButton *standard);

// Chains the controls in their designed tab order and gives the focus to the
// first one that can take it. Call once the dialog's contents are loaded, so
// that a button disabled at opening is passed over.
void SetzeTabReihenfolge(const QList<QWidget *> &reihenfolge);
