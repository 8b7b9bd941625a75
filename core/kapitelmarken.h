// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

class Katalog;

// One chapter of a recording of a whole cassette, in milliseconds from the
// start of the recording.
struct Kapitel
{
    qint64 StartMs = 0;
    qint64 EndeMs = 0;
    QString Titel;

    friend bool operator==(const Kapitel &, const Kapitel &) = default;
};

// One chapter per film of cassette k: the recording begins with the first
// film, so a film starts at the lengths of the films before it and ends a
// length later. A film of no length gets no chapter.
QList<Kapitel> KapitelVon(const Katalog &katalog, int k);

// A key or value of an FFmpeg metadata file: "=", ";", "#", "\" and line
// ends get a backslash in front.
QString FfmetadataText(QStringView text);

// The FFmpeg metadata file (";FFMETADATA1") of cassette k in UTF-8: the
// cassette's name as title, then one [CHAPTER] per film with TIMEBASE=1/1000.
QByteArray KapitelDatei(const Katalog &katalog, int k);
