// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/katalog.h"

#include <QList>
#include <QString>
#include <QStringList>

// The catalogue's contents as a value: the cassettes in list order with their
// films, and the stations. What an undoable step keeps of the catalogue
// before and after it. The texts are Qt's implicitly shared strings, so a
// copy of a full catalogue costs reference counts, not characters.
struct KatalogStand
{
    struct KassettenStand
    {
        Kassette kassette; // AnzahlFilme equals filme.size()
        QList<Film> filme;
    };
    QList<KassettenStand> kassetten;
    QStringList sender;
};

// The cassettes, films and stations in use; the selection and the program
// folder are no part of it.
KatalogStand StandVon(const Katalog &katalog);

// Puts the catalogue's cassettes, films and stations back to stand. The
// selection is left to the caller.
void SetzeStand(Katalog &katalog, const KatalogStand &stand);

// Whether two states hold the same cassettes, films, stations and write
// protection.
bool GleicherStand(const KatalogStand &a, const KatalogStand &b);

// Lets stand share the memory of what it has in common with basis: the film
// list of each cassette that equals the films of basis's cassette at the same
// place or one place before or after it (where a removal or an insertion has
// moved it), and the station list when it is equal. A history that keeps a
// state before and after every step then holds only what each step changed,
// not a copy of the whole catalogue. stand stays equal to what it was.
void TeileMit(KatalogStand &stand, const KatalogStand &basis);
