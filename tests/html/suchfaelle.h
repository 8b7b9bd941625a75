// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table of search cases shared by the program's film search and the web
// page's script: a small catalogue, queries and the films each must find
// ("2/1": cassette 2, film 1).

#include "core/katalog.h"
#include "core/zeit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <vector>

struct SuchFall
{
    QString suche;
    QStringList filme;
};

struct SuchFaelle
{
    std::unique_ptr<Katalog> katalog;
    std::vector<SuchFall> faelle;
};

// Reads the table; an empty catalogue pointer when the file cannot be read.
inline SuchFaelle LiesSuchFaelle(const QString &pfad)
{
    SuchFaelle s;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return s;
    const QJsonObject wurzel = QJsonDocument::fromJson(datei.readAll()).object();
    const auto zeit = [](const QJsonValue &v) {
        bool fehler = false;
        return ParseZeit(v.toString(), fehler, NurMitDoppelpunkt, false);
    };
    s.katalog = std::make_unique<Katalog>();
    Katalog &k = *s.katalog;
    for (const QJsonValue &sender : wurzel[QStringLiteral("sender")].toArray())
        k.AddSender(sender.toString());
    for (const QJsonValue &kv : wurzel[QStringLiteral("kassetten")].toArray()) {
        const QJsonObject kassette = kv.toObject();
        k.AddKassette(kassette[QStringLiteral("name")].toString(),
                      zeit(kassette[QStringLiteral("start")]),
                      zeit(kassette[QStringLiteral("laenge")]));
        k.Kassetten[k.AnzKassetten].ReadOnly
            = kassette[QStringLiteral("schreibgeschuetzt")].toBool();
        for (const QJsonValue &fv : kassette[QStringLiteral("filme")].toArray()) {
            const QJsonObject film = fv.toObject();
            k.AddFilm(k.AnzKassetten, zeit(film[QStringLiteral("laenge")]),
                      film[QStringLiteral("name")].toString(),
                      film[QStringLiteral("sender")].toString(),
                      film[QStringLiteral("infos")].toString());
        }
    }
    for (const QJsonValue &fv : wurzel[QStringLiteral("faelle")].toArray()) {
        const QJsonObject fall = fv.toObject();
        SuchFall f{fall[QStringLiteral("suche")].toString(), {}};
        for (const QJsonValue &film : fall[QStringLiteral("filme")].toArray())
            f.filme << film.toString();
        s.faelle.push_back(f);
    }
    return s;
}
