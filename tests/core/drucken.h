// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable failure output for the types the tests of core/ compare: without
// these gtest prints a QString or a QByteArray element by element.

#include "core/zeit.h"
#include "tests/support/fakeplattform.h"

#include <QByteArray>
#include <QString>

#include <ostream>
#include <string>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Bytes outside printable ASCII as \xNN, so a stray CR or a lost 0x81 shows.
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    static const char hex[] = "0123456789ABCDEF";
    *os << '"';
    for (char c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && u != '\\' && u != '"')
            *os << c;
        else
            *os << "\\x" << hex[u >> 4] << hex[u & 0xF];
    }
    *os << "\" (" << b.size() << " bytes)";
}

inline void PrintTo(const Zeit &z, std::ostream *os) { *os << z.Stunden << ':' << z.Minuten; }

inline void PrintTo(const FakePlattform::Meldung &m, std::ostream *os)
{
    *os << '[' << m.titel.toStdString() << "] " << m.text.toStdString();
}

// A time as "hours:minutes", for a message of a failed comparison.
inline std::string Text(Zeit z) { return std::to_string(z.Stunden) + ':' + std::to_string(z.Minuten); }

// The program's refusal of a time it cannot read, and its title.
inline const QString Zeitfehler = QString::fromUtf8("Das Zeitformat ist ungültig.");
inline const QString Fehler = QStringLiteral("Fehler");
