// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/schreibfehler.h"

#include <QDir>

#include <cstring>

QString SystemGrund(int fehlernummer)
{
    // The C library's words, which every other program on this system uses
    // for the same failure, in the user's language.
    return QString::fromLocal8Bit(std::strerror(fehlernummer));
}

QString MitGrund(const QString &meldung, const QString &grund)
{
    if (grund.isEmpty())
        return meldung;
    return meldung + QStringLiteral(" Grund: „") + grund + QStringLiteral("“.");
}

QString DateiFehlerText(const QString &pfad, const QString &grund)
{
    return MitGrund(QStringLiteral("Die Datei „") + QDir::toNativeSeparators(pfad)
                        + QStringLiteral("“ konnte nicht geschrieben werden."),
                    grund);
}

QString OrdnerFehlerText(const QString &pfad, const QString &grund)
{
    return MitGrund(QStringLiteral("In den Ordner „") + QDir::toNativeSeparators(pfad)
                        + QStringLiteral("“ kann nicht geschrieben werden."),
                    grund);
}
