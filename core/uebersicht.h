// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

class Katalog;

// The colours of the stations, by their place in the station list: the
// palette of Okabe and Ito, whose eight colours readers with any common
// colour-vision deficiency can tell apart. Black comes last, so that the
// first seven stations get colours a thin gap and a dark text stand out
// against.
inline constexpr std::array<quint32, 8> SenderPalette = {
    0xE69F00, // orange
    0x56B4E9, // sky blue
    0x009E73, // bluish green
    0xF0E442, // yellow
    0x0072B2, // blue
    0xD55E00, // vermilion
    0xCC79A7, // reddish purple
    0x000000, // black
};
// A film whose station is not in the list (only a damaged catalogue has one).
inline constexpr quint32 UnbekannterSenderFarbe = 0x999999;
// Where an overfull tape's films run past its end: a red no station has.
inline constexpr quint32 ZuVielFarbe = 0xB0002A;

// The patterns laid over a station's colour. The first eight stations are
// plain (Voll); each further eight get the next pattern, so that no two
// stations of a catalogue look alike.
enum class Muster {
    Voll,
    Schraeg,        // thin lines rising to the right
    Gegenschraeg,   // thin lines falling to the right
    Waagerecht,     // horizontal lines
    Senkrecht,      // vertical lines
    Kreuzschraffur, // both diagonals
    Gitter,         // horizontal and vertical lines
    Punkte,
    Schachbrett,
    Zickzack,
    Ringe,
    BreitStreifen, // broad bands rising to the right
    Kreuze,        // small upright crosses
};
inline constexpr int MusterAnzahl = 13;

// How a station's parts, its legend swatch and its bar look.
struct SenderAussehen
{
    quint32 farbe = UnbekannterSenderFarbe;
    Muster muster = Muster::Voll;

    friend bool operator==(const SenderAussehen &, const SenderAussehen &) = default;
};

// The look of station s (1-based place in the station list; 0: unknown,
// grey and plain): colour SenderPalette[(s - 1) % 8], pattern (s - 1) / 8.
// Distinct for every station the list can hold.
SenderAussehen SenderAussehenVon(int s);

// The colour of station s (its look's colour).
quint32 SenderFarbe(int s);

// The colour a pattern is drawn in over farbe: black or white, whichever
// stands out more.
quint32 MusterStrichFarbe(quint32 farbe);

// The look in words, for the tooltips: "orange", "blau, schräg gestreift".
QString AussehenText(const SenderAussehen &aussehen);

// A duration in minutes as hours and minutes, at least two digits each,
// hours beyond 99 in full: "03:10", "1845:30". Negative durations get "-".
QString DauerText(qint64 minuten);

// A count with a dot between groups of three digits, as German writes it,
// whatever the locale: "2.477".
QString AnzahlText(qint64 anzahl);

// One film's part of a cassette's bar, in pixels from the bar's left end.
struct BandStueck
{
    int film = 0; // its 1-based place on the cassette
    int x = 0;
    int breite = 0; // may be 0 for a film too short for a pixel

    friend bool operator==(const BandStueck &, const BandStueck &) = default;
};

// Where a cassette's films and its free rest lie in its bar.
struct BandGeometrie
{
    int breite = 0; // the tape; in proportion to the cassette's length
    std::vector<BandStueck> stuecke;
    int freiX = 0; // the free rest, from freiX to the tape's end
    int freiBreite = 0;
    // Where the films of an overfull cassette run past the tape's end: from
    // breite on, ueberBreite pixels (0 for any other cassette).
    int ueberBreite = 0;

    // The film whose part holds pixel x of the bar (0: none, a gap or the
    // free rest).
    int FilmBei(int x) const;
};

// The bar of a cassette of laengeMinuten holding films of filmMinuten, when
// the longest bar of the catalogue (laengsteMinuten: the longest cassette,
// or the most recorded on one where that is more) fills pixel pixels. Tape
// and films share one scale: each film's part is in proportion to its
// length and ends luecke pixels early where another film follows (the thin
// gap between two films), unless its share is no wider than the gap. The
// shares are rounded at their ends, not one by one, so they add up and never
// run past the bar. The films of an overfull cassette run on past the
// tape's end by ueberBreite, and it has no free rest. Negative values count
// as 0; a laengsteMinuten shorter than this bar counts as its length.
BandGeometrie BerechneBand(const std::vector<int> &filmMinuten, int laengeMinuten,
                           int laengsteMinuten, int pixel, int luecke);

// One station's recorded time.
struct SenderZeit
{
    QString name;
    int platz = 0; // 1-based in the station list; its colour
    qint64 minuten = 0;
};

// One cassette's figures.
struct KassettenZahlen
{
    int kassette = 0; // its 1-based slot
    int filme = 0;
    qint64 aufgenommen = 0; // minutes
    qint64 frei = 0;        // minutes; below 0 when overfull
};

// The figures of the whole catalogue.
struct Uebersicht
{
    std::vector<KassettenZahlen> kassetten; // in catalogue order
    int filme = 0;
    qint64 aufgenommen = 0;
    qint64 frei = 0;     // the free time of all cassettes; an overfull one adds nothing
    qint64 laengste = 0; // the longest cassette, in minutes
    qint64 laengsterBalken = 0; // the longest bar: tape or, where more, its films
    // Every station with its time, most first; equal times in list order.
    std::vector<SenderZeit> sender;
};

Uebersicht BerechneUebersicht(const Katalog &katalog);

// "100 Kassetten, 2.477 Filme, 1845:30 aufgenommen, 312:10 frei".
QString SummenText(const Uebersicht &u);

// A cassette as a screen reader hears it, e.g.
// "Urlaub 1998: 5 Filme, 03:10 aufgenommen, frei 00:50"; an overfull one
// ends "00:10 zu viel".
QString KassettenText(const Katalog &katalog, const KassettenZahlen &z);

// The free time as its row shows it: "frei 00:50", or "00:10 zu viel" for
// an overfull cassette (FreiAngabe).
QString FreiText(qint64 minuten);

// The slots of the cassettes in the order of the list: catalogue order, or
// the most free time first (equal times in catalogue order).
std::vector<int> KassettenReihenfolge(const Uebersicht &u, bool nachFreiemPlatz);

// The 1-based place of a station name in the list (0: not there).
int SenderPlatz(const Katalog &katalog, const QString &name);
