// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/katalogstand.h"

namespace {

// Two times are equal when hours and minutes match.
bool Gleich(const Zeit &a, const Zeit &b) { return a.Stunden == b.Stunden && a.Minuten == b.Minuten; }

bool Gleich(const Film &a, const Film &b)
{
    // Films are compared field by field: length, name, station and infos.
    return Gleich(a.Laenge, b.Laenge) && a.Name == b.Name && a.Sender == b.Sender
        && a.Infos == b.Infos;
}

bool Gleich(const Kassette &a, const Kassette &b)
{
    // Write protection counts, so toggling it alone makes two states differ.
    return Gleich(a.Startzeit, b.Startzeit) && a.AnzahlFilme == b.AnzahlFilme && a.Name == b.Name
        && Gleich(a.Laenge, b.Laenge) && a.ReadOnly == b.ReadOnly;
}

// Film lists are equal only with the same length and equal films at every index, so the same films
// in another order differ.
bool Gleich(const QList<Film> &a, const QList<Film> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype f = 0; f < a.size(); ++f)
        if (!Gleich(a[f], b[f]))
            return false;
    return true;
}

} // namespace

// The catalogue's arrays are 1-based (slots 1..AnzKassetten, films 1..AnzahlFilme), the state's
// lists 0-based, so cassette k ends up at index k-1.
KatalogStand StandVon(const Katalog &katalog)
{
    KatalogStand stand;
    stand.kassetten.reserve(katalog.AnzKassetten);
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        // The film list starts empty and is filled from Filme[k] below, so its size equals the
        // cassette's AnzahlFilme.
        KatalogStand::KassettenStand ks{katalog.Kassetten[k], {}};
        ks.filme.reserve(ks.kassette.AnzahlFilme);
        for (int f = 1; f <= ks.kassette.AnzahlFilme; ++f)
            ks.filme.append(katalog.Filme[k][f]);
        stand.kassetten.append(std::move(ks));
    }
    stand.sender.reserve(katalog.AnzSender);
    for (int s = 1; s <= katalog.AnzSender; ++s)
        stand.sender.append(katalog.SenderListe[s]);
    return stand;
}

void SetzeStand(Katalog &katalog, const KatalogStand &stand)
{
    // Only slots 1..n are written; slots past the new count keep their old contents and lie
    // outside the counts.
    katalog.AnzKassetten = static_cast<qint16>(stand.kassetten.size());
    for (int k = 1; k <= katalog.AnzKassetten; ++k) {
        const KatalogStand::KassettenStand &ks = stand.kassetten[k - 1];
        katalog.Kassetten[k] = ks.kassette;
        // The film count comes from the list, not from the stored cassette, so it always matches
        // the films written below.
        katalog.Kassetten[k].AnzahlFilme = static_cast<qint16>(ks.filme.size());
        for (int f = 1; f <= ks.filme.size(); ++f)
            katalog.Filme[k][f] = ks.filme[f - 1];
    }
    katalog.AnzSender = static_cast<qint16>(stand.sender.size());
    for (int s = 1; s <= katalog.AnzSender; ++s)
        katalog.SenderListe[s] = stand.sender[s - 1];
}

bool GleicherStand(const KatalogStand &a, const KatalogStand &b)
{
    if (a.sender != b.sender || a.kassetten.size() != b.kassetten.size())
        return false;
    for (qsizetype k = 0; k < a.kassetten.size(); ++k) {
        const auto &x = a.kassetten[k];
        const auto &y = b.kassetten[k];
        // Cassettes are compared pairwise at the same index, so a moved cassette makes the states
        // differ.
        if (!Gleich(x.kassette, y.kassette) || !Gleich(x.filme, y.filme))
            return false;
    }
    return true;
}

void TeileMit(KatalogStand &stand, const KatalogStand &basis)
{
    const qsizetype n = basis.kassetten.size();
    for (qsizetype k = 0; k < stand.kassetten.size(); ++k) {
        QList<Film> &filme = stand.kassetten[k].filme;
        // The same index first, then one later (stand lost a cassette before k: after removing
        // basis's index 2 of 5, stand's index 2 holds basis's index 3), then one earlier (stand
        // gained one).
        for (const qsizetype b : {k, k + 1, k - 1}) {
            if (b < 0 || b >= n)
                continue;
            const QList<Film> &andere = basis.kassetten[b].filme;
            // Already sharing: nothing to gain, and no need to look further.
            if (filme.isSharedWith(andere))
                break;
            if (Gleich(filme, andere)) {
                // Equal contents, so the assignment makes filme use andere's memory without
                // changing stand's value.
                filme = andere;
                break;
            }
        }
    }
    // isSharedWith first spares a full comparison of lists that already share their memory.
    if (!stand.sender.isSharedWith(basis.sender) && stand.sender == basis.sender)
        stand.sender = basis.sender;
}
