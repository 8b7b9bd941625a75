// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class Katalog;
class Plattform;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "neuen Sender": asks for the name of one new station and appends it.
class NeuSenderForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NeuSenderForm)

public:
    NeuSenderForm(Katalog &katalog, Plattform &plattform, QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;

private:
    void Text1_Change();
    void CheckEingabe();
    void Command1_Click();
    void Command2_Click();

    Katalog &katalog;
    Plattform &plattform;
};

// "Sender löschen": removes one station that no stored film uses.
class SenderLoeschen final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SenderLoeschen)

public:
    SenderLoeschen(Katalog &katalog, Plattform &plattform, QWidget *parent = nullptr);

    QLabel *Label1;
    QListWidget *List1;
    QPushButton *Command1;
    QPushButton *Command2;

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    Katalog &katalog;
    Plattform &plattform;
};
