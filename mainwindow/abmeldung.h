// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// The desktop's logout, a shutdown or a plain "kill" send SIGTERM, a closed
// terminal SIGHUP: both end the program the way closing its window does. A
// signal handler may do next to nothing, so it only writes the signal's
// number into one end of a socket pair; the event loop reads the other end
// and emits beenden(), where the program ends in its normal way.
class Abmeldung final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Abmeldung)

public:
    // Catches SIGTERM and SIGHUP from now on. Needs the application object.
    explicit Abmeldung(QObject *parent = nullptr);
    // Gives both signals back to their default action.
    ~Abmeldung() override;

signals:
    void beenden(int signal);

private:
    void lies();

    int lesen = -1;
    std::unique_ptr<QSocketNotifier> melder;
};
