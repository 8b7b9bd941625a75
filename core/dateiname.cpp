// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dateiname.h"

#include <QList>

namespace {

bool Verboten(char32_t c)
{
    if (c < 0x20 || c == 0x7f)
        return true;
    switch (c) {
    case U'/':
    case U'\\':
    case U':':
    case U'*':
    case U'?':
    case U'"':
    case U'<':
    case U'>':
    case U'|':
        return true;
    default:
        return false;
    }
}

} // namespace

QString DateiName(QStringView name, QStringView endung, QStringView ersatz)
{
    constexpr qsizetype MaxBytes = 255;
    // Bytes left for the name once the ending is counted: ".pdf" takes 4, which leaves 251.
    const qsizetype platz = MaxBytes - endung.toUtf8().size();
    QString aus;
    qsizetype bytes = 0;
    // Going by code points keeps a character outside the BMP whole, and its full UTF-8 length is
    // counted against platz.
    for (const char32_t c : name.toUcs4()) {
        // Only a dot in first place is replaced, so "..x" becomes "_.x".
        QString zeichen = Verboten(c) || (aus.isEmpty() && c == U'.') ? QStringLiteral("_")
                                                                      : QString::fromUcs4(&c, 1);
        const qsizetype n = zeichen.toUtf8().size();
        // Stops at the first character that does not fit, so a 4-byte character with 3 bytes left
        // ends the name there.
        if (bytes + n > platz)
            break;
        aus += zeichen;
        bytes += n;
    }
    if (aus.isEmpty())
        aus = ersatz.toString();
    return aus + endung.toString();
}
