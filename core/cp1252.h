// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Windows-1252, the encoding of both data files. Every byte decodes to one
// character and that character encodes back to the same byte, so a field read
// from a file is written back unchanged, even the five bytes the code page
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D become U+0081 ... U+009D).
namespace Cp1252 {

QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

// Writes the encoding of text to ziel, which has room for text.size() bytes,
// and returns the number of bytes written (fewer only for characters outside
// the BMP, which take two UTF-16 units but become one "?").
qsizetype encodeTo(char *ziel, QStringView text);

// Appends the encoding of text to out. A character the code page cannot hold
// becomes "?"; the dialogs never let such a character into the catalogue.
void appendEncoded(QByteArray &out, QStringView text);

// True when c has a byte in Windows-1252 (including the five unassigned
// bytes' stand-ins and control characters).
bool encodable(char16_t c);

// True when a user may type c into a field of the catalogue: it has a byte in
// Windows-1252 and is neither a control character (C0, DEL, C1) nor a line
// break. Surrogates (characters outside the BMP) never are.
bool storable(char16_t c);

// True when every character of text is storable.
bool storable(QStringView text);

} // namespace Cp1252
