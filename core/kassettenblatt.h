// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/zeit.h"

#include <QList>
#include <QString>

class Katalog;

// One film as a row of the printed sheet, in the columns of the main
// window's film table.
struct BlattZeile
{
    QString Zeit; // the film's computed start time
    QString Sender;
    QString Film;
    QString Infos;
    QString Laenge;

    friend bool operator==(const BlattZeile &, const BlattZeile &) = default;
};

// What the printed sheet of one cassette says, as texts: the painter only
// places them.
struct KassettenBlatt
{
    QString Ueberschrift; // the cassette's name
    QString Startzeit;
    QString Laenge;
    QString FreieZeit;   // length minus the films' lengths, as FreiZeitText writes it
    QString AnzahlFilme; // "0", "1", … "25"
    QList<BlattZeile> Zeilen;
};

// The captions of the sheet, in the order the painter shows them.
inline const QString BlattStartzeitText = QStringLiteral("Startzeit:");
inline const QString BlattLaengeText = QStringLiteral("Länge:");
inline const QString BlattFreiText = QStringLiteral("Freie Zeit:");
inline const QString BlattAnzahlText = QStringLiteral("Anzahl Filme:");
// In place of the film table on the sheet of a cassette without films.
inline const QString BlattKeineFilmeText = QStringLiteral("Keine Filme.");
// The column headers, those of the main window's film table.
QList<QString> BlattSpalten();

// "HH:MM" as the main window writes it, except that hours from 100 on keep
// all their digits: a sheet on paper must not show 125 hours as 25.
QString BlattZeit(Zeit zeit);

// A duration in whole minutes (negative allowed) as "HH:MM" or "-HH:MM".
QString BlattMinuten(long long minuten);

// A cassette's free time wherever it is printed or shown: "00:45" while
// there is room, "00:03 zu viel" when the films are longer than the tape. A
// reader takes "-00:03" for a typing error, not for a tape that is too full.
QString FreiZeitText(long long freiMinuten);
// The same where no caption names it: "frei 00:45", but "00:03 zu viel".
QString FreiAngabe(long long freiMinuten);

// The sheet of cassette k (1-based slot in use).
KassettenBlatt BlattVon(const Katalog &katalog, int k);
