// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/kassettenblatt.h"

#include "core/katalog.h"
#include "core/platz.h"

QList<QString> BlattSpalten()
{
    return {QStringLiteral("Zeit"), QStringLiteral("Sender"), QStringLiteral("Film"),
            QStringLiteral("Infos"), QStringLiteral("Länge")};
}

// The sign is taken off first so that both fields are padded from the magnitude: -185 gives
// "-03:05". The width 2 is only a minimum, so 6000 gives "100:00".
QString BlattMinuten(long long minuten)
{
    const bool negativ = minuten < 0;
    const long long betrag = negativ ? -minuten : minuten;
    return (negativ ? QStringLiteral("-") : QString())
        + QStringLiteral("%1:%2")
              .arg(betrag / 60, 2, 10, QLatin1Char('0'))
              .arg(betrag % 60, 2, 10, QLatin1Char('0'));
}

QString FreiZeitText(long long freiMinuten)
{
    if (freiMinuten < 0)
        return BlattMinuten(-freiMinuten) + QStringLiteral(" zu viel");
    return BlattMinuten(freiMinuten);
}

QString FreiAngabe(long long freiMinuten)
{
    // A negative value already reads "… zu viel", so it gets no "frei" in front.
    if (freiMinuten < 0)
        return FreiZeitText(freiMinuten);
    return QStringLiteral("frei ") + FreiZeitText(freiMinuten);
}

QString BlattZeit(Zeit zeit)
{
    // Anything outside 0 to 99 hours, or with negative minutes, is written from its total minutes,
    // which keeps every hour digit and a minus sign.
    if (zeit.Stunden >= 0 && zeit.Stunden < 100 && zeit.Minuten >= 0)
        return FormatZeit(zeit);
    return BlattMinuten(InMinuten(zeit));
}

KassettenBlatt BlattVon(const Katalog &katalog, int k)
{
    const Kassette &kassette = katalog.Kassetten[k];
    KassettenBlatt blatt;
    blatt.Ueberschrift = kassette.Name;
    blatt.Startzeit = BlattZeit(kassette.Startzeit);
    blatt.Laenge = BlattZeit(kassette.Laenge);
    blatt.AnzahlFilme = QString::number(kassette.AnzahlFilme);

    // Each row's time is the running sum from the cassette's start over the films before it, added
    // as CalcStartzeit adds them.
    Zeit start = kassette.Startzeit;
    for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
        const Film &film = katalog.Filme[k][f];
        blatt.Zeilen.append(
            {BlattZeit(start), film.Sender, film.Name, film.Infos, BlattZeit(film.Laenge)});
        // The same sum as the main window's table: AddZeit, never wrapped.
        start = AddZeit(start, film.Laenge);
    }
    // The free time comes from PlatzAuf, not from the sum above.
    blatt.FreieZeit = FreiZeitText(PlatzAuf(katalog, k).freiMinuten);
    return blatt;
}
