// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp1252.h"

#include <cstdint>
#include <cstring>

namespace {

// Characters of the bytes 0x80 to 0x9F. The five bytes the code page leaves
// unassigned stand for the C1 control of the same number, so they survive a
// load and a save.
constexpr char16_t Hoch[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of c, or -1 when the code page has none.
int byteVon(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (Hoch[i] == c)
            return 0x80 + i;
    return -1;
}

// The position of the first byte from from on that Windows-1252 and Latin-1
// decode differently (0x80 to 0x9F), or size when there is none. Eight bytes
// are looked at in one step: such a byte has its top bit set and the two
// below it clear.
qsizetype naechsterAbweichender(const unsigned char *p, qsizetype from, qsizetype size)
{
    qsizetype i = from;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & ~(w << 1) & ~(w << 2) & 0x8080808080808080u)
            break; // one of these eight; found below
    }
    for (; i < size; ++i)
        if ((p[i] & 0xE0) == 0x80)
            return i;
    return size;
}

// The byte of every UTF-16 code unit, "?" where the code page has none, so
// that encoding needs no search. Filled on first use.
const char *byteTabelle()
{
    static char tabelle[0x10000];
    static const bool gefuellt = [] {
        std::memset(tabelle, '?', sizeof tabelle);
        for (int c = 0; c < 0x100; ++c)
            if (c < 0x80 || c >= 0xA0)
                tabelle[c] = char(c);
        for (int i = 0; i < 32; ++i)
            tabelle[Hoch[i]] = char(0x80 + i);
        return true;
    }();
    (void)gefuellt;
    return tabelle;
}

} // namespace

namespace Cp1252 {

QString decode(const char *data, qsizetype size)
{
    // Every byte but 0x80 to 0x9F means the same in Latin-1, which Qt
    // widens many bytes at a time; the few others are put right afterwards.
    QString out = QString::fromLatin1(data, size);
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = naechsterAbweichender(bytes, 0, size);
    if (i == size)
        return out;
    char16_t *ziel = reinterpret_cast<char16_t *>(out.data());
    for (; i < size; i = naechsterAbweichender(bytes, i + 1, size))
        ziel[i] = Hoch[bytes[i] - 0x80];
    return out;
}

qsizetype encodeTo(char *ziel, QStringView text)
{
    const qsizetype n = text.size();
    const char16_t *quelle = text.utf16();
    const char *tabelle = byteTabelle();
    bool hochSurrogat = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = quelle[i];
        ziel[i] = tabelle[c];
        hochSurrogat |= QChar::isHighSurrogate(c);
    }
    if (!hochSurrogat)
        return n;
    // A character outside the BMP is one character, so one "?". Rare enough
    // to be done again with a second look at each high surrogate.
    qsizetype m = 0;
    for (qsizetype i = 0; i < n; ++i) {
        ziel[m++] = tabelle[quelle[i]];
        if (QChar::isHighSurrogate(quelle[i]) && i + 1 < n && QChar::isLowSurrogate(quelle[i + 1]))
            ++i;
    }
    return m;
}

void appendEncoded(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    out.resize(start + encodeTo(out.data() + start, text));
}

bool encodable(char16_t c) { return byteVon(c) >= 0; }

bool storable(char16_t c)
{
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return false;
    return encodable(c);
}

bool storable(QStringView text)
{
    for (QChar c : text)
        if ((c.unicode() < 0x20 || c.unicode() >= 0x7F) && !storable(c.unicode()))
            return false;
    return true;
}

} // namespace Cp1252
