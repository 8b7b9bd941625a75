// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the start-up of Kalvoren: the least a Qt Widgets program
// does to show a window of the same design size and end on Alt+E.
#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Leeres Fenster"));
    fenster.resize(661, 311);
    auto *ende = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), &fenster);
    QObject::connect(ende, &QShortcut::activated, &fenster, &QWidget::close);
    fenster.show();
    return app.exec();
}
