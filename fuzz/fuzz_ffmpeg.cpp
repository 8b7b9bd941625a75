// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes, as ffprobe or ffmpeg might print them, to every
// reader of their output: the length and start time ffprobe prints, the black gaps of
// blackdetect's log and the nearest one to a cut, the "-progress" lines
// whole and in the chunks they arrive in, the key frames among ffprobe's
// packets, and the last line of an error log. Whatever the bytes, no reader
// may crash, overflow or misbehave.

#include "core/schnittplan.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void pruefe(bool bedingung, const char *was)
{
    if (!bedingung) {
        std::fprintf(stderr, "Verletzt: %s\n", was);
        std::abort();
    }
}

// ffprobe's length and start time: never a negative length, and blank
// lines around them or a line end of CR LF change nothing.
void dauer(const QByteArray &bytes)
{
    const auto zeiten = LeseAufnahme(bytes);
    pruefe(!zeiten || zeiten->LaengeMs >= 0, "keine negative Länge");
    pruefe(LeseAufnahme("\n" + bytes + "\n") == zeiten, "Leerzeilen ändern nichts");
    pruefe(LeseAufnahme(QByteArray(bytes).replace("\n", "\r\n")) == zeiten, "CR LF wie LF");
}

// The search windows ffmpeg is run on: the first one of a recording, one an
// hour in, and one whose length is not known.
struct Fall
{
    qint64 schnittMs;
    Fenster fenster;
};
constexpr Fall Faelle[] = {
    {45'000, {0, 90'000}},
    {3'690'000, {3'600'000, 3'780'000}},
    {14'400'000, {14'310'000, 14'490'000}},
};

// blackdetect's log: one gap per line naming black_start, and the gap
// chosen for a cut lies in the window searched around it.
void schwarz(const QByteArray &bytes)
{
    qsizetype zeilen = 0;
    for (const QByteArray &z : bytes.split('\n'))
        zeilen += z.contains("blackdetect") && z.contains("black_start:") ? 1 : 0;
    for (const Fall &f : Faelle) {
        const QList<Schwarzluecke> luecken
            = LeseSchwarz(bytes, f.fenster.VonMs, f.fenster.BisMs);
        pruefe(luecken.size() <= zeilen, "höchstens eine Lücke je Zeile");
        for (const Schwarzluecke &l : luecken)
            (void)l.MitteMs();
        const auto mitte = NaechsteLuecke(f.schnittMs, f.fenster, luecken);
        pruefe(!mitte || (*mitte >= f.fenster.VonMs && *mitte <= f.fenster.BisMs),
               "die gewählte Lücke liegt im Fenster");
    }
}

// "-progress": never a negative time, and the chunks, wherever they are cut,
// report as the last time what the whole lines say at once.
void fortschritt(const QByteArray &bytes)
{
    const auto ganz = LeseFortschritt(bytes);
    pruefe(!ganz || *ganz >= 0, "keine negative Zeit");
    const qsizetype zeilenende = bytes.lastIndexOf('\n');
    const auto erwartet = zeilenende < 0 ? std::nullopt : LeseFortschritt(bytes.left(zeilenende + 1));
    // Cut at every 7th byte and at every line end, as a pipe might hand it.
    for (const qsizetype schritt : {qsizetype(1), qsizetype(7), bytes.size() + 1}) {
        QByteArray rest;
        std::optional<qint64> zuletzt;
        for (qsizetype i = 0; i < bytes.size(); i += schritt) {
            const auto ms = NimmFortschritt(rest, bytes.mid(i, schritt));
            pruefe(!ms || *ms >= 0, "keine negative Zeit im Stück");
            if (ms)
                zuletzt = ms;
        }
        pruefe(zuletzt == erwartet, "Stücke wie das Ganze");
        pruefe(rest == bytes.mid(zeilenende + 1), "der Rest ist die unfertige Zeile");
    }
}

// ffprobe's packets, of a recording that starts at 0 and of one that starts
// at 1.4 s: the key frames sorted, each once, never negative, and the one
// nearest a cut is one of them.
void schluesselbilder(const QByteArray &bytes)
{
    const QList<qint64> bilder = LeseSchluesselbilder(bytes, 0);
    for (const QList<qint64> &liste : {bilder, LeseSchluesselbilder(bytes, 1'400'000)})
        for (qsizetype i = 0; i < liste.size(); ++i) {
            pruefe(liste[i] >= 0, "keine negative Zeit eines Schlüsselbilds");
            pruefe(i == 0 || liste[i - 1] < liste[i], "sortiert und jedes nur einmal");
        }
    for (const Fall &f : Faelle) {
        const auto bild = NaechstesSchluesselbild(f.schnittMs, bilder);
        pruefe(bild.has_value() == !bilder.isEmpty(), "ein nächstes, wo es Schlüsselbilder gibt");
        pruefe(!bild || bilder.contains(*bild), "das nächste ist eines von ihnen");
    }
}

// The error line for a message: one trimmed line that says something.
void fehlerzeile(const QByteArray &bytes)
{
    const QString z = LetzteFehlerzeile(bytes);
    pruefe(!z.contains(u'\n'), "eine Zeile");
    const auto leer = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    pruefe(z.isEmpty() || (!leer(z.front()) && !leer(z.back())), "ohne Leerraum am Rand");
    pruefe(!z.startsWith(u"size=") && !z.startsWith(u"frame="), "keine Statistik");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    dauer(bytes);
    schwarz(bytes);
    fortschritt(bytes);
    schluesselbilder(bytes);
    fehlerzeile(bytes);
    return 0;
}
