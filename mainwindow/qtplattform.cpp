#include "mainwindow/qtplattform.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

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
    std::fflush(nullptr);
    std::_Exit(0);
}

QString QtPlattform::programFolder() const { return QCoreApplication::applicationDirPath(); }
