#include "mainwindow/qtplattform.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <utility>

QtPlattform::QtPlattform(QString katalogOrdner) : ordner(std::move(katalogOrdner)) {}

void QtPlattform::messageBox(const QString &text, const QString &title)
{
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtPlattform::endProgram()
{
    if (beimEnde)
        beimEnde();
    std::fflush(nullptr);
    std::_Exit(0);
}

QString QtPlattform::katalogOrdner() const { return ordner; }

void QtPlattform::setBeimEnde(std::function<void()> aufgabe) { beimEnde = std::move(aufgabe); }
