// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the start-up of Kalvoren: the least a Qt Widgets program
// that shows text does, a main window of the same design size with a menu
// bar and one label. Every such program pays for Qt's own start, the font
// database and the first text. Alt+E ("&Ende", as in Kalvoren) ends it.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Leeres Fenster"));
    QAction *ende = fenster.menuBar()->addAction(QStringLiteral("&Ende"));
    QObject::connect(ende, &QAction::triggered, &fenster, &QWidget::close);
    auto *text = new QLabel(QStringLiteral("Ein Fenster mit Menüleiste und Text"));
    text->setAlignment(Qt::AlignCenter);
    fenster.setCentralWidget(text);
    fenster.resize(661, 311);
    fenster.show();
    return app.exec();
}
