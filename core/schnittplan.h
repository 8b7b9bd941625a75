// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

class Katalog;

// How a film of the cassette lies in a recording of the whole tape.
enum class Schnittlage {
    Ganz,     // wholly in the recording
    Gekuerzt, // begins in it but the recording ends before the film does
    Fehlt,    // begins at or after the end of the recording
    Leer,     // a film of no length: nothing to cut
};

// One film of the plan. Times are milliseconds in the recording; the planned
// ones come from the catalogue, the others may have been moved to a black
// gap and are cut to the recording's end.
struct Schnitt
{
    int Nr = 0; // the film's number on the cassette
    QString Name;
    QString Sender;
    QString Infos;
    qint64 PlanBeginnMs = 0;
    qint64 PlanEndeMs = 0;
    qint64 BeginnMs = 0;
    qint64 EndeMs = 0;
    QString Datei; // "NN Name.ext"
    Schnittlage Lage = Schnittlage::Ganz;

    bool WirdGeschnitten() const
    {
        return Lage == Schnittlage::Ganz || Lage == Schnittlage::Gekuerzt;
    }
};

// A stretch of black frames found in the recording, in milliseconds.
struct Schwarzluecke
{
    qint64 VonMs = 0;
    qint64 BisMs = 0;
    qint64 MitteMs() const { return VonMs + (BisMs - VonMs) / 2; }
    friend bool operator==(const Schwarzluecke &, const Schwarzluecke &) = default;
};

// How far around a planned cut black frames are looked for.
inline constexpr qint64 SchwarzFensterMs = 90'000;

// The plan for cutting a recording of cassette k into one file per film.
// Film n begins at versatzMs plus the lengths of the films before it (the
// cassette's own start time plays no part) and ends its length later.
// laengeMs is the recording's length (negative: not known, nothing is cut
// short). endung is the recording's extension with its dot (".mkv").
QList<Schnitt> Schnittplan(const Katalog &katalog, int k, qint64 versatzMs, qint64 laengeMs,
                           QStringView endung);

// The file name of film nr: "NN Name.ext", with what a file name cannot hold
// replaced.
QString SchnittDatei(int nr, QStringView name, QStringView endung);

// The distinct planned cut times of the films that are cut, in order: each
// film's beginning and end (not the end of one the recording cuts short).
QList<qint64> Schnittstellen(const QList<Schnitt> &plan);

// The window searched for black frames around the cut at index i of
// schnitte: at most SchwarzFensterMs either side and never past the middle
// to a neighbouring cut, so that one gap is never claimed by two cuts.
struct Fenster
{
    qint64 VonMs = 0;
    qint64 BisMs = 0;
};
Fenster SuchFenster(const QList<qint64> &schnitte, int i, qint64 laengeMs);

// The middle of the gap in fenster whose middle is nearest to schnittMs
// (the earlier one of two equally near); none when no gap lies in fenster.
std::optional<qint64> NaechsteLuecke(qint64 schnittMs, const Fenster &fenster,
                                     const QList<Schwarzluecke> &luecken);

// The plan with every cut time moved as verschoben says (planned time ->
// new time); a film's beginning and end move with the cut they lie on, are
// kept inside the recording and a film's end never before its beginning.
QList<Schnitt> Verschiebe(QList<Schnitt> plan, const QList<qint64> &von, const QList<qint64> &nach,
                          qint64 laengeMs);

// A time in the recording as "hh:mm:ss" (hours not wrapping at 24).
QString SchnittZeit(qint64 ms);
// ffmpeg's way of writing a time in seconds: "123.456".
QString FfmpegSekunden(qint64 ms);

// Reads "hh:mm:ss" (hours and minutes as the time parser reads them, then
// seconds 0 to 59); none for anything else.
std::optional<qint64> LeseSchnittZeit(QStringView text);

// What ffprobe prints for "-show_entries format=duration" with bare values:
// the length in milliseconds; none for "N/A" or anything unreadable.
std::optional<qint64> LeseDauer(const QByteArray &ausgabe);

// The black gaps that ffmpeg's blackdetect names in its log (the lines with
// black_start and black_end), shifted by abMs; a gap still open when the log
// ends reaches bisMs.
QList<Schwarzluecke> LeseSchwarz(const QByteArray &log, qint64 abMs, qint64 bisMs);

// The time reached so far, from ffmpeg's "-progress" lines (out_time_us, the
// last one given); none when no line says it yet.
std::optional<qint64> LeseFortschritt(const QByteArray &zeilen);

// Takes the next chunk of ffmpeg's "-progress" output as it arrives, which
// may end inside a line: the time reached by the whole lines it completes
// (as LeseFortschritt reads them), none when they name none. The start of
// an unfinished line waits in rest for the next chunk.
std::optional<qint64> NimmFortschritt(QByteArray &rest, const QByteArray &stueck);

// The last line of ffmpeg's error output that says something, for a message.
QString LetzteFehlerzeile(const QByteArray &log);
