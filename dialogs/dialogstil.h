#pragma once

#include <QString>

class QDialog;
class QWidget;

// Dialog positions and sizes are designed in twips; 15 twips make a pixel.
constexpr int TwipsZuPixel(int twips) { return (twips + 7) / 15; }

// The window style every dialog of the program shares: caption, a fixed client
// area of breiteTwips x hoeheTwips, a fixed border with title bar and close box
// and no minimize or maximize button, centred on the screen when it opens.
void RichteDialogEin(QDialog &dialog, const QString &titel, int breiteTwips, int hoeheTwips);

// Puts a control at its designed place (all values in twips).
void Platziere(QWidget *control, int left, int top, int width, int height);
