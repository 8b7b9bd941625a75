// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class Katalog;
class Plattform;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What both film dialogs have in common: the same controls at the same
// places, and the same live check of the length and the name.
class FilmFormular : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilmFormular)

protected:
    FilmFormular(Katalog &katalog, const QString &titel, int breiteTwips, QWidget *parent);

    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void CheckEingabe();
    void Command2_Click();

    Katalog &katalog;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLineEdit *Text1;
    QLabel *Label6;
    QLabel *Label7;
    QLineEdit *Text2;
    QLabel *Label8;
    QComboBox *Combo1;
    QLabel *Label9;
    QLineEdit *Text3;
    QPushButton *Command1;
    QPushButton *Command2;
};

// Appends a film to the current cassette.
class NeuFilmForm final : public FilmFormular
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NeuFilmForm)

public:
    explicit NeuFilmForm(Katalog &katalog, QWidget *parent = nullptr);

    void Form_Load();

private:
    void Command1_Click();
};

// Edits the current film of the current cassette.
class EigenschaftenFilm final : public FilmFormular
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EigenschaftenFilm)

public:
    EigenschaftenFilm(Katalog &katalog, Plattform &plattform, QWidget *parent = nullptr);

    // False when the film's station cannot be told apart in the station list;
    // the program has then been ended and the dialog must not be shown.
    [[nodiscard]] bool Form_Load();

private:
    void Command1_Click();
    bool SchwererFehler();

    Plattform &plattform;
};
