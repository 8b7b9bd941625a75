#pragma once

#include "core/plattform.h"

#include <QString>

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

    // The texts of all messages so far, in order.
    std::vector<QString> texte() const
    {
        std::vector<QString> t;
        for (const auto &m : meldungen)
            t.push_back(m.text);
        return t;
    }

    QString ordner;
    std::vector<Meldung> meldungen;
    int beendet = 0;
    // Runs while a message box "is open", e.g. to check state at that moment.
    std::function<void(const QString &)> beiMeldung;
};
