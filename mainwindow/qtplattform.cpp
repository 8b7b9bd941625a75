// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/qtplattform.h"

#include "ausgabe/prozess.h"
#include "dialogs/qttexte.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <utility>

QtPlattform::QtPlattform(QString katalogOrdner) : ordner(std::move(katalogOrdner)) {}

void QtPlattform::messageBox(const QString &text, const QString &title)
{
    // Called before every dialog in this file, so that whatever it loads is in place when the box
    // is built.
    LadeQtTexte();
    // A modal dialog on screen comes before the active window as parent; with neither, the box has
    // no parent.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

namespace {

// Picks the parent the same way messageBox does, for the file dialogs and question boxes.
QWidget *Elternfenster()
{
    QWidget *parent = QApplication::activeModalWidget();
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

QString QtPlattform::speichernUnter(const QString &titel, const QString &vorschlag,
                                    const QString &filter)
{
    LadeQtTexte();
    return QFileDialog::getSaveFileName(Elternfenster(), titel, vorschlag, filter);
}

QString QtPlattform::oeffnen(const QString &titel, const QString &ordner, const QString &filter)
{
    LadeQtTexte();
    return QFileDialog::getOpenFileName(Elternfenster(), titel, ordner, filter);
}

QString QtPlattform::ordnerWaehlen(const QString &titel, const QString &ordner)
{
    LadeQtTexte();
    return QFileDialog::getExistingDirectory(Elternfenster(), titel, ordner);
}

bool QtPlattform::frage(const QString &text, const QString &titel, const QString &ja,
                        const QString &nein)
{
    LadeQtTexte();
    QMessageBox box(QMessageBox::NoIcon, titel, text, QMessageBox::NoButton, Elternfenster());
    QPushButton *jaKnopf = box.addButton(ja, QMessageBox::AcceptRole);
    QPushButton *neinKnopf = box.addButton(nein, QMessageBox::RejectRole);
    box.setDefaultButton(jaKnopf);
    box.setEscapeButton(neinKnopf);
    box.exec();
    // True only for the yes button; Escape triggers the no button, so it answers false.
    return box.clickedButton() == jaKnopf;
}

// Returns the index of the clicked button; for example, with three labels, Escape picks the last
// and gives 2.
int QtPlattform::wahl(const QString &text, const QString &titel, const QStringList &knoepfe)
{
    LadeQtTexte();
    QMessageBox box(QMessageBox::NoIcon, titel, text, QMessageBox::NoButton, Elternfenster());
    QList<QPushButton *> liste;
    for (qsizetype i = 0; i < knoepfe.size(); ++i) {
        const bool letzter = i + 1 == knoepfe.size();
        // The roles put the buttons in the order given on every desktop, the
        // last apart as the one that cancels.
        liste << box.addButton(knoepfe[i],
                               letzter ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    }
    // With no labels, no box is shown at all.
    if (liste.isEmpty())
        return -1;
    box.setDefaultButton(liste.first());
    box.setEscapeButton(liste.last());
    box.exec();
    const qsizetype gewaehlt = liste.indexOf(box.clickedButton());
    // A close that clicked no listed button counts as the last, cancelling one.
    return gewaehlt >= 0 ? int(gewaehlt) : int(liste.size() - 1);
}

// Ends running processes first, then runs the task set with setBeimEnde, then ends at once.
void QtPlattform::endProgram()
{
    // A running ffmpeg ends with the program, its unfinished file removed.
    BeendeLaufendeProzesse();
    if (beimEnde)
        beimEnde();
    // std::_Exit runs no destructors or atexit handlers and flushes no streams, so all C output
    // streams are flushed here by hand.
    std::fflush(nullptr);
    std::_Exit(0);
}

QString QtPlattform::katalogOrdner() const { return ordner; }

// Replaces any earlier task; only one is kept.
void QtPlattform::setBeimEnde(std::function<void()> aufgabe) { beimEnde = std::move(aufgabe); }
