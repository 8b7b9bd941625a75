// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/katalog.h"

#include <utility>

void Katalog::AddKassette(const QString &name, Zeit startzeit, Zeit laenge)
{
    ++AnzKassetten;
    Kassette &k = Kassetten[AnzKassetten];
    k.Name = name;
    k.Startzeit = startzeit;
    k.Laenge = laenge;
    // The slot may have held a cassette before; its film slots stay behind,
    // hidden by the count.
    k.AnzahlFilme = 0;
    k.ReadOnly = false;
}

void Katalog::AddFilm(int k, Zeit laenge, const QString &name, const QString &sender,
                      const QString &infos)
{
    const int f = ++Kassetten[k].AnzahlFilme;
    Film &film = Filme[k][f];
    film.Laenge = laenge;
    film.Name = name;
    film.Sender = sender;
    film.Infos = infos;
}

void Katalog::AddSender(const QString &name)
{
    ++AnzSender;
    SenderListe[AnzSender] = name;
}

void Katalog::RemoveKassette(int k)
{
    // The removed cassette travels to the end by exchanges with its
    // neighbour, so the others keep their order and their films.
    const int n = AnzKassetten;
    for (int i = k; i < n; ++i)
        SwapKassetten(i, i + 1);
    AnzKassetten = qint16(n - 1);
}

void Katalog::RemoveLastFilm(int k) { --Kassetten[k].AnzahlFilme; }

void Katalog::RemoveSender(int k)
{
    const int n = AnzSender;
    for (int i = k; i < n; ++i)
        SwapSender(i, i + 1);
    AnzSender = qint16(n - 1);
}

void Katalog::SwapKassetten(int i, int j)
{
    // All 25 film slots move with their cassette, in use or not.
    std::swap(Kassetten[i], Kassetten[j]);
    std::swap(Filme[i], Filme[j]);
}

void Katalog::SwapSender(int i, int j) { std::swap(SenderListe[i], SenderListe[j]); }

Zeit Katalog::CalcStartzeit(int k, int f) const
{
    Zeit t = Kassetten[k].Startzeit;
    for (int i = 1; i <= f - 1; ++i)
        t = AddZeit(t, Filme[k][i].Laenge);
    return t;
}
