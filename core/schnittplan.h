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
    // The search for black frames found no gap for its beginning or end.
    bool BeginnOhneLuecke = false;
    bool EndeOhneLuecke = false;
    // Its beginning is a key frame read from the recording (for a copy).
    bool BeginnAmSchluesselbild = false;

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
// replaced, the name shortened at a whole character so that all of it fits
// 255 bytes of UTF-8.
QString SchnittDatei(int nr, QStringView name, QStringView endung);

// A cut between two films (or at a film's beginning or end): its planned
// time, its time in the recording and whether a black gap was found for it.
struct Schnittstelle
{
    qint64 PlanMs = 0;
    qint64 Ms = 0;
    bool Gefunden = false;
    friend bool operator==(const Schnittstelle &, const Schnittstelle &) = default;
};

// The distinct planned cut times of the films with a length, in order: each
// film's beginning and end, also past the recording's end (a tape that runs
// long brings them in), each at first where it was planned.
QList<Schnittstelle> Schnittstellen(const QList<Schnitt> &plan);

// The window searched for black frames around cut i of stellen, the cuts
// before it already aligned. Cuts follow the drift: cut i is looked for
// around its planned time shifted by how far cut i - 1 moved, at most
// SchwarzFensterMs either side, never past halfway to the next cut, and
// only where the stretch from cut i - 1 is between half and one and a half
// times its planned length. Empty (BisMs <= VonMs) when nothing is left of
// it inside the recording.
struct Fenster
{
    qint64 VonMs = 0;
    qint64 BisMs = 0;
};
Fenster SuchFenster(const QList<Schnittstelle> &stellen, int i, qint64 laengeMs);

// Where cut i goes when nothing is found: its planned time shifted by how
// far cut i - 1 moved.
qint64 VerschobeneZeit(const QList<Schnittstelle> &stellen, int i);

// The middle of the gap in fenster whose middle is nearest to schnittMs
// (the earlier one of two equally near); none when no gap lies in fenster.
std::optional<qint64> NaechsteLuecke(qint64 schnittMs, const Fenster &fenster,
                                     const QList<Schwarzluecke> &luecken);

// Aligns cut i (the ones before it aligned already) with the gaps found in
// fenster: to the nearest one's middle, else to its shifted time.
void RichteAus(QList<Schnittstelle> &stellen, int i, const Fenster &fenster,
               const QList<Schwarzluecke> &luecken);

// The plan with every cut moved as stellen say; a film's beginning and end
// move with the cut they lie on, are kept inside the recording and a film's
// end never before its beginning; a cut without a gap is marked.
QList<Schnitt> Verschiebe(QList<Schnitt> plan, const QList<Schnittstelle> &stellen,
                          qint64 laengeMs);

// Where a copy that runs as two ffmpeg side by side splits its films:
// grenzen are the times the films begin, then the last one's end. The
// index of the border nearest the middle of the time that leaves each run
// at least two films (a run splits at a cut of its own); the earlier of
// two equally near. None with fewer than four films.
std::optional<int> Laufteilung(const QList<qint64> &grenzen);

// The time a job still takes, from the time it took so far for fertigMs of
// gesamtMs (milliseconds of the recording); none while too little is done to
// tell (less than 2 % or less than 3 s).
std::optional<qint64> Restzeit(qint64 vergangenMs, qint64 fertigMs, qint64 gesamtMs);
// The time left as the progress says it: "noch etwa 12 Minuten", "noch etwa
// 1 Stunde 5 Minuten", "noch weniger als eine Minute".
QString RestzeitText(qint64 restMs);

// Times of the plan count from the recording's first frame, as a player
// shows them and as ffmpeg's input -ss and the times blackdetect prints
// count them. ffprobe's -read_intervals and the pts_time it prints are the
// container's own time stamps, which begin at the recording's start time
// startUs (a transport stream's often at 1.4 s, a Matroska file's at 0).
// ms of the plan as ffprobe counts it, in seconds: "61.464000".
QString FfprobeZeit(qint64 ms, qint64 startUs);
// A time stamp ffprobe prints, in microseconds, as a time of the plan:
// milliseconds rounded up, so that ffmpeg seeking to it finds that frame and
// not the one before.
qint64 PlanZeit(qint64 us, qint64 startUs);

// The key frame times among what ffprobe prints for "-show_entries
// packet=pts_time,flags -of csv=p=0" (a line "12.5,K_" for each packet; K
// marks a key frame), as times of the plan of a recording that starts at
// startUs, sorted; none before the recording's start.
QList<qint64> LeseSchluesselbilder(const QByteArray &ausgabe, qint64 startUs);

// The key frame nearest to schnittMs, before or after it (the earlier of two
// equally near); none when there is none.
std::optional<qint64> NaechstesSchluesselbild(qint64 schnittMs, const QList<qint64> &bilder);

// The plan with each cut film's beginning and end that lies at a time in
// von moved to the time at the same place in nach (as a copy cuts at key
// frames), kept inside the recording; the end of a film cut short by the
// recording's stays there.
QList<Schnitt> VerlegeSchnitte(QList<Schnitt> plan, const QList<qint64> &von,
                               const QList<qint64> &nach, qint64 laengeMs);

// A time in the recording as "hh:mm:ss" (hours not wrapping at 24).
QString SchnittZeit(qint64 ms);
// ffmpeg's way of writing a time in seconds: "123.456".
QString FfmpegSekunden(qint64 ms);

// Reads where the tape begins in the recording: "hh:mm:ss" (hours and
// minutes as the time parser reads them, then seconds 0 to 59), or what the
// time parser reads as minutes ("15", "1:30"); none for anything else.
std::optional<qint64> LeseSchnittZeit(QStringView text);

// The recording's length and the time stamp its first frame has.
struct Aufnahmezeiten
{
    qint64 LaengeMs = 0;
    qint64 StartUs = 0;
    friend bool operator==(const Aufnahmezeiten &, const Aufnahmezeiten &) = default;
};

// What ffprobe prints for "-show_entries format=start_time,duration -of
// default=noprint_wrappers=1" ("start_time=1.400000", "duration=200.664000");
// none when the length is missing, "N/A", negative or unreadable. A missing
// or "N/A" start time is 0.
std::optional<Aufnahmezeiten> LeseAufnahme(const QByteArray &ausgabe);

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
