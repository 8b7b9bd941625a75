// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QDialog;
class QFont;
class QLabel;
class QPushButton;
class QWidget;

// Dialog positions and sizes are designed in twips for a font whose letters
// are 6 pixels wide on average and whose lines are 13 pixels high; with that
// font 15 twips make a pixel. A dialog shown in another font grows with it,
// as classic dialog units do: its twips are multiplied by its Twipsmass.
constexpr int TwipsZuPixel(int twips) { return (twips + 7) / 15; }

// The factor by which a dialog in this font grows over its design: the ratio
// of the font's average letter width or of its line height to the design
// font's, whichever is larger, and never less than 1.
double Schriftmass(const QFont &schrift);

// The window style every dialog of the program shares: caption, a fixed client
// area of breiteTwips x hoeheTwips, a fixed border with title bar and close box
// and no minimize or maximize button, centred on the screen when it opens.
// When it opens, a dialog whose controls are placed by Platziere takes its
// size from its font: every twip grows by
// Schriftmass, and by a little more wherever a text would not fit its control
// otherwise (all controls alike, so the design's proportions stay). A dialog
// laid out by a Qt layout keeps the size it was given. A window too narrow
// for its title in the title bar gets wider; placed controls then stay
// together in its middle.
void RichteDialogEin(QDialog &dialog, const QString &titel, int breiteTwips, int hoeheTwips);

// The same style for a dialog laid out by its own layout (set it first): the
// fixed size is what the layout needs for its contents, so the dialog grows
// with its font and never clips a text.
void RichteDialogEin(QDialog &dialog, const QString &titel);

// Puts a control at its designed place (all values in twips); its pixels follow
// the dialog's Twipsmass.
void Platziere(QWidget *control, int left, int top, int width, int height);

// How much the dialog has grown over its design (1: 15 twips make a pixel).
double Twipsmass(const QWidget &dialog);

// Where a rectangle designed in twips lies in the open dialog, in pixels.
QRect ImDialog(const QWidget &dialog, const QRect &twips);

// Whether the text of a label, check box, option or push button fits the
// control at its present size.
bool TextPasst(const QWidget &control);

// Marks a display label that shows a name the user typed, which may be longer
// than any design allows for: it does not make its dialog grow, and where its
// text does not fit, resting the mouse on it shows the text whole.
void ZeigtEingabe(QLabel *label);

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

// A new control of type T in parent, named for tests and for the accessible
// tree's paths.
template<class T> T *Neu(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}
