// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/befehle.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Runs handle on the next modal dialog as soon as it is open, from the event
// loop of its exec(). Call before the command that opens the dialog; handle
// must close the dialog (OK, Abbrechen, Esc, ...). If no dialog opens within
// about two seconds the pending callback gives up and sets *timedOut.
inline void BeiDialog(std::function<void(QDialog &)> handle, bool *timedOut = nullptr)
{
    auto tries = std::make_shared<int>(0);
    auto step = std::make_shared<std::function<void()>>();
    *step = [handle, tries, step, timedOut]() {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Wait until the dialog is the active window, as it is for a user:
        // only then do focus changes reach its buttons, and the button
        // that Enter presses follows the focus.
        if (dlg && dlg->isVisible() && dlg->isActiveWindow()) {
            handle(*dlg);
            *step = nullptr; // break the self-reference
            return;
        }
        if (++*tries > 200) {
            if (timedOut)
                *timedOut = true;
            *step = nullptr;
            return;
        }
        QTimer::singleShot(10, *step);
    };
    QTimer::singleShot(0, *step);
}

// What assistive technology reads for w: its accessible name, or another
// text such as its description, as Qt's accessibility interface gives it.
inline QString Vorgelesen(QObject *w, QAccessible::Text art = QAccessible::Name)
{
    QAccessibleInterface *schnittstelle = QAccessible::queryAccessibleInterface(w);
    return schnittstelle ? schnittstelle->text(art) : QStringLiteral("<keine Schnittstelle>");
}

// The texts of the controls that label w (its buddy labels).
inline QStringList BeschriftetVon(QObject *w)
{
    QStringList texte;
    QAccessibleInterface *schnittstelle = QAccessible::queryAccessibleInterface(w);
    if (!schnittstelle)
        return texte;
    for (const auto &[label, art] : schnittstelle->relations(QAccessible::Label))
        texte << label->text(QAccessible::Name);
    return texte;
}

// Counts the refreshes a command asks of the main window.
class ZaehlAnsicht final : public Ansicht
{
public:
    void ShowKassetten() override { ++showKassetten; }
    void AktListView() override { ++aktListView; }
    void WaehleKassette(int k, int f) override { gewaehlt.emplace_back(k, f); }
    int showKassetten = 0;
    int aktListView = 0;
    std::vector<std::pair<int, int>> gewaehlt; // (cassette, film) of every WaehleKassette
};
