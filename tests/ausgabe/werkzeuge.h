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
#include <QXmlStreamReader>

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

struct Wort
{
    QString text;
    double x0, y0, x1, y1; // millimetres from the page's top left corner
};

// The words of every page, from pdftotext -bbox (points, from the top left).
inline QList<QList<Wort>> Woerter(const QString &pdf)
{
    const Lauf lauf = Starte(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    EXPECT_EQ(lauf.code, 0) << lauf.fehler.constData();
    QList<QList<Wort>> seiten;
    QXmlStreamReader xml(lauf.aus);
    const double mm = 25.4 / 72.0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("page")) {
            seiten.append(QList<Wort>());
        } else if (xml.name() == QLatin1String("word") && !seiten.isEmpty()) {
            const auto a = xml.attributes();
            Wort w;
            w.x0 = a.value(QLatin1String("xMin")).toDouble() * mm;
            w.y0 = a.value(QLatin1String("yMin")).toDouble() * mm;
            w.x1 = a.value(QLatin1String("xMax")).toDouble() * mm;
            w.y1 = a.value(QLatin1String("yMax")).toDouble() * mm;
            w.text = xml.readElementText();
            seiten.last().append(w);
        }
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return seiten;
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
