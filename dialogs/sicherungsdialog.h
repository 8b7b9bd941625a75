// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class Katalog;
class Plattform;
class QPushButton;
class QTreeWidget;

// "Sicherung wiederherstellen": the backups of the catalogue folder, newest
// first, each with its time to the second, what it holds as the data files'
// readers see it and how that differs from the catalogue now
// ("Unterschied"). A backup they refuse is shown as "beschädigt" and cannot
// be chosen. "Wiederherstellen" (default) asks whether to replace the
// catalogue and closes the dialog with that backup chosen. The window can
// be resized and keeps its size.
class SicherungForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SicherungForm)

public:
    SicherungForm(const Katalog &katalog, const QString &ordner, Plattform &plattform,
                  QWidget *parent = nullptr);

    // The name of the backup chosen; empty unless the dialog was accepted.
    QString Gewaehlt() const { return gewaehlt; }

    void done(int ergebnis) override;

private:
    void Auswahl_Change();
    void Command1_Click();

    Plattform &plattform;
    QTreeWidget *Liste1;
    QPushButton *Command1;
    QPushButton *Command2;
    QString gewaehlt;
};
