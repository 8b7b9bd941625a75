// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the tests of windows: one QApplication for all tests.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Headless unless told otherwise: ctest sets the platform for each test,
    // but gtest_discover_tests lists the tests at build time without it, and
    // a build machine has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Windows that remember their size or choices write them to a folder of
    // this run, never to the real home; set before anything reads a setting,
    // as Qt keeps the folder it found first. A test may point it elsewhere.
    QTemporaryDir konfiguration;
    if (konfiguration.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfiguration.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
