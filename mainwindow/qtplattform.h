// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/plattform.h"

#include <functional>

// The platform services on a real desktop.
class QtPlattform final : public Plattform
{
public:
    explicit QtPlattform(QString katalogOrdner);

    void messageBox(const QString &text, const QString &title) override;
    [[noreturn]] void endProgram() override;
    QString katalogOrdner() const override;
    QString speichernUnter(const QString &titel, const QString &vorschlag,
                           const QString &filter) override;
    QString oeffnen(const QString &titel, const QString &ordner, const QString &filter) override;
    int wahl(const QString &text, const QString &titel, const QStringList &knoepfe) override;
    bool frage(const QString &text, const QString &titel, const QString &ja,
               const QString &nein) override;
    QString ordnerWaehlen(const QString &titel, const QString &ordner) override;

    // Runs right before the program ends at once, e.g. to give up the
    // catalogue's lock: nothing else gets the chance after that.
    void setBeimEnde(std::function<void()> aufgabe);

private:
    QString ordner;
    std::function<void()> beimEnde;
};
