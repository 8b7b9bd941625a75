// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

class Plattform;

// A time of day or a duration in whole hours and minutes.
struct Zeit
{
    qint16 Stunden = 0;
    qint16 Minuten = 0;

    friend bool operator==(const Zeit &, const Zeit &) = default;
};

// How ParseZeit reads a text that has no ":".
enum ZeitModus : int {
    NurMitDoppelpunkt = 0, // rejected: the data file always has HH:MM
    Stunden = 1,           // hours, a fraction allowed when it makes whole minutes
    Minuten = 2,           // whole minutes, carried into hours (at most 1440)
};

// The one way the program writes a number as text: a leading blank for zero
// and positive values, "-" for negative ones, "." as decimal point whatever the
// locale, no "0" before the point of a value below 1, at most 15 significant
// digits and no trailing zeros (" 3", " .5", "-1.25").
QString ZahlText(double wert);

// "HH:MM" from the last two characters of each field's trimmed number text.
QString FormatZeit(Zeit zeit);

// Reads a time typed by the user or stored in the data file. A rejected text
// gives 00:00 and sets fehler; an accepted one clears it. With melden set, a
// rejected text also shows "Das Zeitformat ist ungültig." through the platform
// (when one is given). Texts longer than 32767 characters are rejected.
Zeit ParseZeit(QStringView text, bool &fehler, int modus, bool melden,
               Plattform *plattform = nullptr);

// True when text is exactly the trimmed number text of its own value (whole
// values only unless nachkommaErlaubt).
bool CheckZahl(QStringView text, bool nachkommaErlaubt);

// True when x has a fractional part.
bool HasNachkomma(double x);

// Sum of two times with one minute carry; hours never wrap at 24.
Zeit AddZeit(Zeit a, Zeit b);

// A time or duration as a number of minutes (negative hours give a negative
// count), and a count of minutes (at least 0) back as a time.
int InMinuten(Zeit zeit);
Zeit AusMinuten(int minuten);

// Removes leading and trailing space characters (U+0020) and nothing else.
// A string with nothing to remove comes back shared, without a copy.
QString Trimme(QStringView text);
QString Trimme(const QString &text);
// The same as a view into the text, for a test without a copy.
QStringView OhneRandLeerzeichen(QStringView text);
