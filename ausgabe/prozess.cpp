// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ausgabe/prozess.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <utility>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

class QtProzess;
// Every QtProzess alive, for BeendeLaufendeProzesse.
QList<QtProzess *> &Alle()
{
    static QList<QtProzess *> alle;
    return alle;
}

class QtProzess final : public Prozess
{
public:
    QtProzess()
    {
        Alle().append(this);
        // In the child between fork and exec: the kernel ends it when this
        // program dies, even by SIGKILL. Should this program have died
        // already, before the request was made, the child ends at once.
        const pid_t eltern = ::getpid();
        p.setChildProcessModifier([eltern] {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != eltern)
                ::_exit(127);
        });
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
        Alle().removeOne(this);
        // Never left running behind the window; killed, it is gone at once.
        if (p.state() != QProcess::NotRunning) {
            p.disconnect(this);
            p.kill();
            p.waitForFinished(1000);
        }
    }

    // The program ends now: the child is killed and waited for, its
    // unfinished files removed.
    void Notende()
    {
        if (p.state() != QProcess::NotRunning) {
            p.disconnect(this);
            p.kill();
            p.waitForFinished(2000);
        }
        for (const QString &teil : std::as_const(teildateien))
            QFile::remove(teil);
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

void BeendeLaufendeProzesse()
{
    for (QtProzess *p : std::as_const(Alle()))
        p->Notende();
}

void RaeumeTeildateienAuf(const QString &ordner)
{
    static const QRegularExpression teil(QStringLiteral("^\\.[0-9]{2,}\\.zerlegen(\\.[^/]*)?$"));
    const QDir dir(ordner);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (teil.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}
