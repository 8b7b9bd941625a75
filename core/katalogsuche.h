// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platz.h"
#include "core/suche.h"
#include "core/zeit.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

class Katalog;

// Searching films and room in every catalogue at once ("In allen
// Katalogen"). The catalogues are numbered by their place in a
// KatalogReihe: the first catalogue first, then the further ones in the
// order of the list of catalogues.

// The catalogues a search looks at. The open one is the window's own
// catalogue, as it stands in memory; the others are read from their files
// when the reihe is made and kept as plain values.
class KatalogReihe
{
public:
    struct Eintrag
    {
        QString name;           // "" for the first
        const Katalog *katalog; // the open one or one of gelesen
    };

    // Only the open catalogue.
    KatalogReihe(const QString &offenName, const Katalog &offen);
    KatalogReihe(KatalogReihe &&);
    KatalogReihe &operator=(KatalogReihe &&);
    ~KatalogReihe();

    // Every catalogue of the data folder hauptOrdner, the open one (named
    // offenName) taken from memory. A further catalogue whose files are
    // damaged or cannot be read is left out and named in Ausgelassen().
    static KatalogReihe Alle(const QString &hauptOrdner, const QString &offenName,
                             const Katalog &offen);

    int Anzahl() const { return int(eintraege.size()); }
    const Eintrag &operator[](int i) const { return eintraege[size_t(i)]; }
    const QStringList &Ausgelassen() const { return ausgelassen; }

private:
    KatalogReihe();
    std::vector<Eintrag> eintraege;
    std::vector<std::unique_ptr<Katalog>> gelesen;
    QStringList ausgelassen;
};

// A film found in one of the catalogues of a KatalogReihe.
struct KatalogFilm
{
    int katalog = 0; // its place in the reihe
    FilmStelle stelle;
    friend bool operator==(const KatalogFilm &, const KatalogFilm &) = default;
};

// Every film the typed text finds in the catalogues, catalogue after
// catalogue, each in its own order (cassette, then film).
std::vector<KatalogFilm> FindeFilmeInKatalogen(const KatalogReihe &reihe, QStringView eingabe);

// A cassette with room in one of the catalogues of a KatalogReihe.
struct KatalogPlatz
{
    int katalog = 0; // its place in the reihe
    KassettenPlatz platz;
    friend bool operator==(const KatalogPlatz &, const KatalogPlatz &) = default;
};

// The cassettes of every catalogue that can take a film of that length (as
// KassettenMitPlatz chooses them), best fit first over all of them; ties
// in the order of the catalogues, then of their cassettes.
std::vector<KatalogPlatz> KassettenMitPlatzInKatalogen(const KatalogReihe &reihe, Zeit laenge);

// The cassettes left out (see AusgelasseneKassetten), counted over every
// catalogue.
Ausgelassene AusgelasseneInKatalogen(const KatalogReihe &reihe, Zeit laenge);
