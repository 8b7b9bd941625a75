// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the tests that prove a file with the real program that reads it (a PDF
// tool, ffmpeg): running such a program, and a main that skips the whole
// test (exit code 77) when one of them is not installed.

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>

struct Lauf
{
    int code = -1;
    QByteArray aus;
    QByteArray fehler;
};

// Runs programm with argumente and waits (at most two minutes) for its end.
inline Lauf Starte(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    Lauf lauf;
    if (!p.waitForFinished(120'000)) {
        p.kill();
        p.waitForFinished();
        lauf.fehler = "did not end within two minutes";
        return lauf;
    }
    lauf.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    lauf.aus = p.readAllStandardOutput();
    lauf.fehler = p.readAllStandardError();
    return lauf;
}

// A folder for the files of one test; kept when KALVOREN_AUSGABE_BEHALTEN is
// set, to look at them.
inline void Behalte(QTemporaryDir &ordner)
{
    if (!qEnvironmentVariableIsEmpty("KALVOREN_AUSGABE_BEHALTEN")) {
        ordner.setAutoRemove(false);
        std::printf("files kept in %s\n", qPrintable(ordner.path()));
    }
}

inline int WerkzeugMain(int argc, char **argv, std::initializer_list<const char *> werkzeuge)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    for (const char *w : werkzeuge) {
        if (QStandardPaths::findExecutable(QLatin1String(w)).isEmpty()) {
            std::printf("SKIP: %s is missing (apt-get install poppler-utils ffmpeg)\n", w);
            return 77;
        }
    }
    return RUN_ALL_TESTS();
}
