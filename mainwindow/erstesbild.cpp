// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/erstesbild.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace {

// Watches the window for its first paint event. The window is painted
// first and its children after it, and the frame is shown once all are
// done; the work is therefore posted to the event loop, which gets to it
// only after that.
class ErstesBild final : public QObject
{
public:
    ErstesBild(QWidget &fenster, std::function<void()> arbeit)
        : QObject(&fenster), arbeit(std::move(arbeit))
    {
        fenster.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    arbeit();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> arbeit;
};

} // namespace

void NachErstemBild(QWidget &fenster, std::function<void()> arbeit)
{
    new ErstesBild(fenster, std::move(arbeit));
}
