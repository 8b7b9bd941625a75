// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/katalogsuche.h"

#include "core/katalog.h"
#include "core/kataloge.h"

#include <algorithm>

// Defined here, where Katalog is a complete type, since destroying the unique_ptr<Katalog> members
// needs it.
KatalogReihe::KatalogReihe() = default;
KatalogReihe::KatalogReihe(KatalogReihe &&) = default;
KatalogReihe &KatalogReihe::operator=(KatalogReihe &&) = default;
KatalogReihe::~KatalogReihe() = default;

KatalogReihe::KatalogReihe(const QString &offenName, const Katalog &offen)
{
    // Only the address is kept: offen must outlive the reihe.
    eintraege.push_back({offenName, &offen});
}

KatalogReihe KatalogReihe::Alle(const QString &hauptOrdner, const QString &offenName,
                                const Katalog &offen)
{
    KatalogReihe reihe;
    // The empty name stands for the first catalogue and comes first, so the places follow the
    // order described in the header.
    QStringList namen{QString()};
    namen += WeitereKataloge(hauptOrdner);
    for (const QString &name : namen) {
        // The open catalogue comes from memory, so a search sees its unsaved changes and does not
        // read its files.
        if (name == offenName) {
            reihe.eintraege.push_back({name, &offen});
            continue;
        }
        auto katalog = std::make_unique<Katalog>();
        // A non-empty text from LiesKatalog means reading failed; that catalogue gets no entry, so
        // the places of later catalogues shift down by one.
        if (!LiesKatalog(KatalogPfad(hauptOrdner, name), *katalog).isEmpty()) {
            reihe.ausgelassen.push_back(name);
            continue;
        }
        // The pointer is taken before the unique_ptr moves into gelesen; the Katalog itself stays
        // at its address, so the entry remains valid.
        reihe.eintraege.push_back({name, katalog.get()});
        reihe.gelesen.push_back(std::move(katalog));
    }
    return reihe;
}

std::vector<KatalogFilm> FindeFilmeInKatalogen(const KatalogReihe &reihe, QStringView eingabe)
{
    std::vector<KatalogFilm> gefunden;
    for (int i = 0; i < reihe.Anzahl(); ++i) {
        // i, the catalogue's place in the reihe, goes with every film found, so the caller can
        // tell the catalogues apart.
        for (const FilmStelle &stelle : FindeFilme(*reihe[i].katalog, eingabe))
            gefunden.push_back({i, stelle});
    }
    return gefunden;
}

std::vector<KatalogPlatz> KassettenMitPlatzInKatalogen(const KatalogReihe &reihe, Zeit laenge)
{
    std::vector<KatalogPlatz> liste;
    for (int i = 0; i < reihe.Anzahl(); ++i) {
        for (const KassettenPlatz &platz : KassettenMitPlatz(*reihe[i].katalog, laenge))
            liste.push_back({i, platz});
    }
    // Each catalogue's list is best fit first already; a stable sort keeps
    // ties in the order of the catalogues and their cassettes.
    std::stable_sort(liste.begin(), liste.end(), [](const KatalogPlatz &a, const KatalogPlatz &b) {
        // Free minutes decide across catalogues: 10 free in catalogue 1 comes before 30 free in
        // catalogue 0.
        if (a.platz.freiMinuten != b.platz.freiMinuten)
            return a.platz.freiMinuten < b.platz.freiMinuten;
        return a.katalog < b.katalog;
    });
    return liste;
}

Ausgelassene AusgelasseneInKatalogen(const KatalogReihe &reihe, Zeit laenge)
{
    Ausgelassene summe;
    for (int i = 0; i < reihe.Anzahl(); ++i) {
        // Only the three counts are summed; which catalogue a cassette came from is not kept.
        const Ausgelassene a = AusgelasseneKassetten(*reihe[i].katalog, laenge);
        summe.anzahl += a.anzahl;
        summe.voll += a.voll;
        summe.geschuetzt += a.geschuetzt;
    }
    return summe;
}
