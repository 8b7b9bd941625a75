// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers that many tests share: a QString from UTF-8 text, a file
// written (its folder made first) and a file read whole.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// Writes bytes to pfad, making its folder first; true when all were written.
inline bool Schreibe(const QString &pfad, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The whole file, or "<fehlt>" when it cannot be read.
inline QByteArray Lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}
