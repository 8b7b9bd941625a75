// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the menu commands share: a catalogue in a temporary
// program folder, the recording platform, and ways to type into and find the
// controls of the dialog that is open.

#include "core/datendateien.h"
#include "core/katalog.h"
#include "dialogs/befehle.h"
#include "tests/support/dialoghilfe.h"
#include "tests/support/fakeplattform.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Types text into w one character at a time, as keys carrying that text (any
// character, not only Latin-1).
inline void Tippe(QWidget *w, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

// The control of dialog d with that object name; ends the test run when the
// dialog has none, as every later step would be meaningless.
template<class T> T *Kind(QDialog &d, const char *name)
{
    T *w = d.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("%s has no control %s of the expected kind", qPrintable(d.objectName()), name);
    return w;
}

// BeiDialog for a handler that should close the dialog. A dialog that is
// still open afterwards fails the test and is closed, instead of leaving the
// command waiting forever.
inline void Bediene(std::function<void(QDialog &)> handle)
{
    BeiDialog([handle](QDialog &d) {
        handle(d);
        if (d.isVisible()) {
            ADD_FAILURE() << qPrintable(d.objectName()) << " is still open";
            d.reject();
        }
    });
}

// The names of the dialog's controls that Tab visits, in the order it visits
// them, starting at the control that has the focus.
inline QStringList TabReihenfolge(QDialog &d)
{
    QStringList namen;
    for (QWidget *w = d.nextInFocusChain(); w != &d; w = w->nextInFocusChain()) {
        if (w->parentWidget() == &d && (w->focusPolicy() & Qt::TabFocus))
            namen << w->objectName();
    }
    if (d.focusWidget()) {
        const qsizetype start = namen.indexOf(d.focusWidget()->objectName());
        if (start > 0)
            namen = namen.mid(start) + namen.first(start);
    }
    return namen;
}

// Runs a command that should refuse before it opens a dialog. If a dialog
// opens all the same it is closed at once, so that the test fails instead of
// waiting forever. Returns whether a dialog opened.
inline bool OeffneteDialog(const std::function<void()> &befehl)
{
    bool geoeffnet = false;
    QTimer waechter;
    waechter.setSingleShot(true);
    QObject::connect(&waechter, &QTimer::timeout, [&geoeffnet] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            geoeffnet = true;
            d->reject();
        }
    });
    waechter.start(0);
    befehl();
    return geoeffnet;
}

class BefehlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        katalog->AppPfad = BestimmeAppPfad(ordner.path());
        // Every test starts with file dialogs that remember no folder yet.
        QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"))
            .remove(QStringLiteral("Dateiordner"));
    }

    // The bytes of a data file in the program folder; a null array when the
    // file does not exist.
    QByteArray Datei(const QString &name) const
    {
        QFile f(katalog->AppPfad + name);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }

    // Writes a data file, as an earlier run of the program would have left it.
    void LegeDateiAn(const QString &name, const QByteArray &inhalt) const
    {
        QFile f(katalog->AppPfad + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    QTemporaryDir ordner;
    std::unique_ptr<Katalog> katalog = std::make_unique<Katalog>();
    FakePlattform plattform;
    ZaehlAnsicht ansicht;
    Umgebung u{*katalog, plattform, ansicht, nullptr};
};
