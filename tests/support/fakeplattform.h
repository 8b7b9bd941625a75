// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/plattform.h"

#include <QString>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

// Stands in for the desktop in tests: records every message box (title and
// text, in order) and whether the program was ended, instead of showing or
// ending anything.
class FakePlattform final : public Plattform
{
public:
    struct Meldung
    {
        QString titel;
        QString text;
        friend bool operator==(const Meldung &, const Meldung &) = default;
    };

    explicit FakePlattform(QString ordner = QString()) : ordner(std::move(ordner)) {}

    void messageBox(const QString &text, const QString &title) override
    {
        meldungen.push_back({title, text});
        if (beiMeldung)
            beiMeldung(text);
    }
    void endProgram() override { ++beendet; }
    QString katalogOrdner() const override { return ordner; }

    // File dialogs answer with the next path of dateiAntworten (an empty
    // string, as when nothing is queued, is a cancelled dialog); each call is
    // recorded with its title and proposal.
    QString speichernUnter(const QString &titel, const QString &vorschlag,
                           const QString &filter) override
    {
        dateiDialoge.push_back({titel, vorschlag, filter});
        return naechsteDatei();
    }
    QString oeffnen(const QString &titel, const QString &ordner, const QString &filter) override
    {
        dateiDialoge.push_back({titel, ordner, filter});
        return naechsteDatei();
    }
    QString ordnerWaehlen(const QString &titel, const QString &ordner) override
    {
        dateiDialoge.push_back({titel, ordner, QString()});
        return naechsteDatei();
    }
    // Questions are recorded like messages and answered from frageAntworten
    // (nein when nothing is queued).
    bool frage(const QString &text, const QString &titel, const QString &ja,
               const QString &nein) override
    {
        fragen.push_back({titel, text, ja, nein});
        if (frageAntworten.empty())
            return false;
        const bool antwort = frageAntworten.front();
        frageAntworten.pop_front();
        return antwort;
    }

    // Questions with several buttons, recorded and answered from
    // wahlAntworten by index; nothing queued is Escape, the last button.
    int wahl(const QString &text, const QString &titel, const QStringList &knoepfe) override
    {
        wahlen.push_back({titel, text, knoepfe});
        if (wahlAntworten.empty())
            return int(knoepfe.size()) - 1;
        const int antwort = wahlAntworten.front();
        wahlAntworten.pop_front();
        return antwort;
    }

    QString naechsteDatei()
    {
        if (dateiAntworten.empty())
            return QString();
        QString pfad = dateiAntworten.front();
        dateiAntworten.pop_front();
        return pfad;
    }

    // The texts of all messages so far, in order.
    std::vector<QString> texte() const
    {
        std::vector<QString> t;
        for (const auto &m : meldungen)
            t.push_back(m.text);
        return t;
    }

    struct DateiDialog
    {
        QString titel;
        QString vorschlag; // the proposed path, or the folder to open in
        QString filter;
    };
    struct Frage
    {
        QString titel;
        QString text;
        QString ja;
        QString nein;
    };

    struct Wahl
    {
        QString titel;
        QString text;
        QStringList knoepfe;
    };

    QString ordner;
    std::vector<Meldung> meldungen;
    std::deque<QString> dateiAntworten;
    std::vector<DateiDialog> dateiDialoge;
    std::deque<bool> frageAntworten;
    std::vector<Frage> fragen;
    std::deque<int> wahlAntworten;
    std::vector<Wahl> wahlen;
    int beendet = 0;
    // Runs while a message box "is open", e.g. to check state at that moment.
    std::function<void(const QString &)> beiMeldung;
};
