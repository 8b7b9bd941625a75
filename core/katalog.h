// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/zeit.h"

#include <QString>
#include <QtGlobal>

#include <array>

inline constexpr int MaxKassetten = 100;
inline constexpr int MaxFilme = 25;
inline constexpr int MaxSender = 100;

struct Kassette
{
    Zeit Startzeit;
    qint16 AnzahlFilme = 0;
    QString Name;
    Zeit Laenge;
    bool ReadOnly = false; // write protection; lives in memory only
};

struct Film
{
    Zeit Laenge;
    QString Name;
    QString Sender; // the station's name, not an index into SenderListe
    QString Infos;
};

// The whole catalogue held in memory. Every slot exists for the whole run and
// a count says how many are in use. All indices are 1-based as the rest of the
// program speaks them; element 0 of each array is never used. Slots beyond a
// count keep what they held last and are never shown or saved.
//
// The operations check no bounds: the commands enforce the capacities before
// a dialog opens. The object is large; create it on the heap.
class Katalog
{
public:
    std::array<Kassette, MaxKassetten + 1> Kassetten{};
    // Filme[k][f]: film f of the cassette in slot k. The 25 film slots belong
    // to the cassette slot and move with it.
    std::array<std::array<Film, MaxFilme + 1>, MaxKassetten + 1> Filme{};
    std::array<QString, MaxSender + 1> SenderListe{};

    qint16 AnzKassetten = 0;
    qint16 AnzSender = 0;
    qint16 AktKassette = 0; // 0 = none
    qint16 AktFilm = 0;     // 0 = none; meaningful only while AktKassette != 0
    QString AppPfad;        // program folder, ending in the path separator

    void AddKassette(const QString &name, Zeit startzeit, Zeit laenge);
    void AddFilm(int k, Zeit laenge, const QString &name, const QString &sender,
                 const QString &infos);
    void AddSender(const QString &name);
    void RemoveKassette(int k);
    void RemoveLastFilm(int k);
    void RemoveSender(int k);
    void SwapKassetten(int i, int j);
    void SwapSender(int i, int j);
    Zeit CalcStartzeit(int k, int f) const;
};
