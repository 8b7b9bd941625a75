// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ausgabe/prozess.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

class QtProzess final : public Prozess
{
public:
    QtProzess()
    {
        connect(&p, &QProcess::readyReadStandardOutput, this,
                [this] { emit ausgabe(p.readAllStandardOutput()); });
        // The error output is kept whole: a failing ffmpeg's last line names
        // the reason. ffmpeg's log of one film is small.
        connect(&p, &QProcess::readyReadStandardError, this,
                [this] { log += p.readAllStandardError(); });
        connect(&p, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            const QByteArray rest = p.readAllStandardOutput();
            if (!rest.isEmpty())
                emit ausgabe(rest);
            log += p.readAllStandardError();
            Ende(status == QProcess::NormalExit ? code : Abgestuerzt);
        });
        connect(&p, &QProcess::errorOccurred, this, [this](QProcess::ProcessError fehler) {
            if (fehler == QProcess::FailedToStart)
                Ende(NichtGestartet);
        });
    }
    ~QtProzess() override
    {
        // Never left running behind the window.
        if (p.state() != QProcess::NotRunning) {
            p.disconnect(this);
            p.kill();
        }
    }

    void starte(const QString &programm, const QStringList &argumente) override
    {
        log.clear();
        beendet = false;
        p.start(programm, argumente, QIODevice::ReadOnly);
    }
    void beende() override
    {
        if (p.state() != QProcess::NotRunning)
            p.kill();
    }

private:
    void Ende(int code)
    {
        if (beendet)
            return;
        beendet = true;
        emit fertig(code, log);
    }

    QProcess p;
    QByteArray log;
    bool beendet = false;
};

class QtProzesse final : public Prozesse
{
public:
    std::unique_ptr<Prozess> neu() override { return std::make_unique<QtProzess>(); }
    bool gibtEs(const QString &programm) override
    {
        return !QStandardPaths::findExecutable(programm).isEmpty();
    }
};

Prozesse *gesetzt = nullptr;

} // namespace

Prozesse &AktuelleProzesse()
{
    static QtProzesse echt;
    return gesetzt ? *gesetzt : echt;
}

void SetzeProzesse(Prozesse *prozesse) { gesetzt = prozesse; }
