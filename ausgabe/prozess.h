// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// One run of an external program (ffmpeg, ffprobe), started and followed
// through the event loop: nothing here ever waits for the program.
class Prozess : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Prozess)

public:
    // The code of fertig when the program could not be started at all.
    static constexpr int NichtGestartet = -2;
    // The code of fertig when it crashed or was ended by beende().
    static constexpr int Abgestuerzt = -1;

    using QObject::QObject;
    ~Prozess() override = default;

    virtual void starte(const QString &programm, const QStringList &argumente) = 0;
    // The unfinished files the program is writing or will write: removed
    // should the program end before it is done (BeendeLaufendeProzesse).
    void setTeildatei(const QString &pfad) { teildateien = QStringList{pfad}; }
    void setTeildateien(const QStringList &pfade) { teildateien = pfade; }
    // Ends the program; fertig follows once it is gone.
    virtual void beende() = 0;

protected:
    QStringList teildateien;

signals:
    // Whatever the program wrote to its standard output since the last time.
    void ausgabe(const QByteArray &stueck);
    // Exactly once per starte: the exit code (or NichtGestartet,
    // Abgestuerzt) and all it wrote to its error output.
    void fertig(int code, const QByteArray &fehlerLog);
};

// Where the program's external runs come from; tests put in their own.
class Prozesse
{
public:
    virtual ~Prozesse() = default;
    virtual std::unique_ptr<Prozess> neu() = 0;
    // Whether programm is on the PATH.
    virtual bool gibtEs(const QString &programm) = 0;
};

// The Prozesse in use: the real ones (QProcess) unless a test has put its
// own in with SetzeProzesse (nullptr: the real ones again).
Prozesse &AktuelleProzesse();
void SetzeProzesse(Prozesse *prozesse);

// Ends every external program still running (they end with this program
// whichever way it ends: the kernel ends them should it be killed) and
// removes their unfinished files. For the moment the program ends; nothing
// is reported back.
void BeendeLaufendeProzesse();

// Removes the hidden unfinished files (".NN.zerlegen.ext") that a cut killed
// with its program left in ordner.
void RaeumeTeildateienAuf(const QString &ordner);
