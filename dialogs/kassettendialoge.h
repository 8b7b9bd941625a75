// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class Katalog;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What both cassette dialogs have in common: the name box, the two time boxes
// with their echo labels, OK and Abbrechen, and the check of the input.
class KassettenFormular : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KassettenFormular)

public:
    QLabel *Label1;
    QLineEdit *Text1; // name
    QLabel *Label2;
    QLineEdit *Text2; // start time
    QLabel *Label3;   // echo of the start time
    QLabel *Label4;
    QLineEdit *Text3; // length
    QLabel *Label5;   // echo of the length
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    // knopfZeileTwips: the top of the button row, which differs between the two.
    KassettenFormular(Katalog &katalog, const QString &titel, int breiteTwips, int hoeheTwips,
                      int knopfZeileTwips, QWidget *parent);

    // Connects the Change handlers; before this the boxes hold their design
    // contents without a check having run.
    void VerbindeAenderungen();

    void CheckEingabe();
    virtual void Command1_Click() = 0;
    void Command2_Click();

    Katalog &katalog;

private:
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
};

// "neue Kassette": appends a cassette without films.
class NeuKassetteForm final : public KassettenFormular
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NeuKassetteForm)

public:
    explicit NeuKassetteForm(Katalog &katalog, QWidget *parent = nullptr);

private:
    void Command1_Click() override;
};

// "Eigenschaften": name, times and write protection of the current cassette.
class EigenschaftenKassette final : public KassettenFormular
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EigenschaftenKassette)

public:
    explicit EigenschaftenKassette(Katalog &katalog, QWidget *parent = nullptr);

    QCheckBox *Check1;

private:
    void Form_Load();
    void Command1_Click() override;
};
