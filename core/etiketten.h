// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

class Katalog;

// Ready-cut label sheets for the cassettes on the shelf, and what goes on a
// label. All lengths are millimetres on an A4 page, measured from its top
// left corner; type sizes are points. No painting: the painter in ausgabe/
// places these texts as they are.

inline constexpr double SeitenBreiteMm = 210.0;
inline constexpr double SeitenHoeheMm = 297.0;
// Nothing is drawn closer than this to a label's edge: a printer's feed
// wanders by about a millimetre, and the text must not run off the paper
// label.
inline constexpr double EtikettRandMm = 2.0;
// Type never gets smaller than this; what does not fit then is shortened.
inline constexpr double KleinsteSchrift = 6.0;
// A cassette's name shrinks to fit no further than this (only a label too
// low for it takes it smaller), and never below its films' type.
inline constexpr double KleinsteNamenSchrift = 8.0;
// The printer's calibration, applied to the whole page.
inline constexpr double GroessterVersatzMm = 5.0;

enum class EtikettArt { Ruecken, Front };

// One kind of label sheet: its labels, counted row by row, left to right.
struct EtikettenBogen
{
    QString Schluessel; // how the choice is remembered; never changes
    QString Titel;      // as the dialog offers it
    EtikettArt Art;
    double Breite, Hoehe; // of one label
    int Spalten, Zeilen;
    double X, Y;               // the top left corner of the first label
    double SchrittX, SchrittY; // from one label to the next in a row, a column

    int Anzahl() const { return Spalten * Zeilen; }
};

// Every sheet the program knows, in the order the dialog offers them.
const std::vector<EtikettenBogen> &EtikettenBoegen();

// The index in EtikettenBoegen() of the sheet with that key; 0 when none has.
int BogenNachSchluessel(QStringView schluessel);

struct RechteckMm
{
    double X = 0, Y = 0, Breite = 0, Hoehe = 0;
};

// Label nummer (1 to bogen.Anzahl()) of the sheet, shifted by the printer's
// calibration: rechts to the right, unten downwards.
RechteckMm EtikettRechteck(const EtikettenBogen &bogen, int nummer, double rechts = 0,
                           double unten = 0);

// Where the index-th cassette (0-based) of those chosen goes when the first
// one goes on label beginn of the first page: the labels before beginn stay
// empty, and each page after the first is used from its first label.
struct EtikettStelle
{
    int Seite = 0;  // 0-based
    int Nummer = 1; // 1-based on its page
    friend bool operator==(const EtikettStelle &, const EtikettStelle &) = default;
};
EtikettStelle StelleVon(const EtikettenBogen &bogen, int beginn, int index);

// How many pages that many cassettes take, starting at label beginn; at
// least one.
int SeitenFuer(const EtikettenBogen &bogen, int beginn, int kassetten);

// How a text is measured. The painter measures with the fonts it paints
// with; the core's tests with a simple rule. Line height, ascent and descent
// grow with the type size, as they do for one font.
struct Textmass
{
    // The width in millimetres of text at that size, bold or not.
    std::function<double(QStringView text, double punkte, bool fett)> Breite;
    // Per point of type size, in points: the distance from one line to the
    // next, and how far the tallest glyph rises above and the lowest falls
    // below the base line (a PDF reader's box around a word).
    double Zeile = 1.2;
    double Oberlaenge = 0.95;
    double Unterlaenge = 0.25;
};

// Points to millimetres.
inline constexpr double PunktInMm(double punkte) { return punkte * 25.4 / 72.0; }

// One text on a label, at its place relative to the label's top left corner.
struct EtikettText
{
    QString Text;
    double X = 0;          // left end
    double Grundlinie = 0; // the base line's distance from the label's top
    double Punkte = 0;
    bool Fett = false;
    double Breite = 0; // as measured

    friend bool operator==(const EtikettText &, const EtikettText &) = default;
};

// Texts of the spine and the face.
inline const QString SchreibgeschuetztText = QStringLiteral("schreibgeschützt");
inline const QString FilmTrenner = QStringLiteral(" · ");
// After the films that fit on a spine: "… (+3)"; the last line of a face
// whose films do not all fit: "… und 3 weitere".
QString RueckenRest(int weitere);
QString FrontRest(int weitere);

// Shortens text to the longest start, followed by "…", that is no wider
// than breite; never cuts a character in two. The text itself where it fits;
// an empty text where not even "…" fits.
QString Gekuerzt(const QString &text, double breite, double punkte, bool fett,
                 const Textmass &mass);

// As Gekuerzt, but cut after a whole word where one fits ("Die unendliche
// Geschichte…", no separator such as " /" or "," left before the "…"); inside
// the first word only where not even that fits.
QString AmWortGekuerzt(const QString &text, double breite, double punkte, bool fett,
                       const Textmass &mass);

// What goes on the label of cassette k (a slot in use) on that sheet: every
// text inside the label less EtikettRandMm on each side, none below
// KleinsteSchrift, none over another.
//
// The name comes first: it is never set smaller than its films.
//
// Spine: the name in large bold type on one line, its length and "frei
// hh:mm" ("hh:mm zu viel" when overfull, see FreiAngabe) on its right;
// below, the films' names joined by " · ", as many as fit, then "… (+N)" for
// the rest. A name that one line would set smaller than the films' own type
// takes two; the films give way to it first: smaller, fewer, then their
// line goes; only then the name shrinks, down to KleinsteNamenSchrift, and
// is shortened at a whole word where it still does not fit.
// Face: the name as a heading, wrapped to a second line (a third where the
// films leave room) before it shrinks (not below the films' type nor
// KleinsteNamenSchrift), shortened at a whole word where that does not
// hold it; one line per film (its start time,
// name and station); at the foot the length, "frei hh:mm" and
// "schreibgeschützt" for a write-protected cassette. Where the films do not
// fit, the last film line says "… und N weitere".
QList<EtikettText> EtikettInhalt(const Katalog &katalog, int k, const EtikettenBogen &bogen,
                                 const Textmass &mass);
