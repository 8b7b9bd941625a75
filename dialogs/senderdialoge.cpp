// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/senderdialoge.h"

#include "core/katalog.h"
#include "core/plattform.h"
#include "core/zeit.h"
#include "dialogs/dialogstil.h"
#include "dialogs/eingabefilter.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

NeuSenderForm::NeuSenderForm(Katalog &katalog, Plattform &plattform, QWidget *parent)
    : QDialog(parent), katalog(katalog), plattform(plattform)
{
    setObjectName(QStringLiteral("NeuSenderForm"));
    RichteDialogEin(*this, QStringLiteral("neuen Sender"), 2955, 915);

    Label1 = Neu<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("Name:"));
    RichteLabelEin(Label1);
    Platziere(Label1, 120, 120, 615, 255);

    Text1 = Neu<QLineEdit>(this, "Text1");
    Text1->setAlignment(Qt::AlignRight);
    SetzeEingabefilter(Text1);
    Platziere(Text1, 840, 120, 2055, 285);
    Label1->setBuddy(Text1);

    Command1 = Neu<QPushButton>(this, "Command1");
    Command1->setText(QStringLiteral("OK"));
    // OK stays disabled until the name contains more than blanks.
    Command1->setEnabled(false);
    Platziere(Command1, 120, 480, 1335, 375);

    Command2 = Neu<QPushButton>(this, "Command2");
    Command2->setText(QStringLiteral("Abbrechen"));
    Platziere(Command2, 1560, 480, 1335, 375);

    RichteKnoepfeEin(*this, Command1);
    SetzeTabReihenfolge({Label1, Text1, Command1, Command2});

    connect(Text1, &QLineEdit::textChanged, this, &NeuSenderForm::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &NeuSenderForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &NeuSenderForm::Command2_Click);
}

void NeuSenderForm::Text1_Change() { CheckEingabe(); }

// Trimming first means a name of spaces alone keeps OK disabled.
void NeuSenderForm::CheckEingabe() { Command1->setEnabled(!Trimme(Text1->text()).isEmpty()); }

void NeuSenderForm::Command1_Click()
{
    const QString name = Trimme(Text1->text());
    // Exact comparison with every station, 1 to AnzSender, after trimming; names differing only in
    // case count as different.
    for (int i = 1; i <= katalog.AnzSender; ++i) {
        if (name == katalog.SenderListe[i]) {
            plattform.fehler(QStringLiteral("Es gibt bereits einen Sender mit diesem Namen."));
            return;
        }
    }
    // The station is added before accept(), so NeuSender_Click finds it as the last list entry.
    katalog.AddSender(name);
    accept();
}

void NeuSenderForm::Command2_Click() { reject(); }

SenderLoeschen::SenderLoeschen(Katalog &katalog, Plattform &plattform, QWidget *parent)
    : QDialog(parent), katalog(katalog), plattform(plattform)
{
    setObjectName(QStringLiteral("SenderLoeschen"));
    RichteDialogEin(*this, QStringLiteral("Sender löschen"), 2175, 4560);

    Label1 = Neu<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("Wählen sie bitte den Sender aus, der gelöscht werden soll:"));
    RichteLabelEin(Label1);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The instruction ends where the list begins.
    Platziere(Label1, 120, 120, 1935, 600);

    List1 = Neu<QListWidget>(this, "List1");
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    Platziere(List1, 120, 720, 1935, 2790);
    Label1->setBuddy(List1);
    // A buddy names a box, but not a list: the list takes the caption above
    // it as its name itself.
    List1->setAccessibleName(Label1->text());

    Command1 = Neu<QPushButton>(this, "Command1");
    Command1->setText(QStringLiteral("Löschen"));
    Platziere(Command1, 120, 3600, 1935, 375);

    Command2 = Neu<QPushButton>(this, "Command2");
    Command2->setText(QStringLiteral("Abbrechen"));
    Platziere(Command2, 120, 4080, 1935, 375);

    RichteKnoepfeEin(*this, Command1);

    connect(Command1, &QPushButton::clicked, this, &SenderLoeschen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SenderLoeschen::Command2_Click);
    // Once an entry is selected one always stays selected, as "Löschen" acts
    // on it: a Ctrl+click on it must not leave the list without a selection.
    connect(List1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (List1->selectedItems().isEmpty() && List1->currentItem())
            List1->currentItem()->setSelected(true);
    });

    Form_Load();
    // Tab starts in the list.
    SetzeTabReihenfolge({List1, Label1, Command1, Command2});
}

void SenderLoeschen::Form_Load()
{
    List1->clear();
    // SenderListe is 1-based and the rows are 0-based: row r holds station r + 1.
    for (int i = 1; i <= katalog.AnzSender; ++i)
        List1->addItem(katalog.SenderListe[i]);
    // Selects the first station; with no stations no row becomes current.
    List1->setCurrentRow(0);
}

void SenderLoeschen::Command1_Click()
{
    // Returns when no row is current.
    const int zeile = List1->currentRow();
    if (zeile < 0)
        return;
    const QString sender = List1->item(zeile)->text();
    // Every film of every cassette is checked for an exact match of its station's name; a single
    // use blocks the deletion.
    for (int i = 1; i <= katalog.AnzKassetten; ++i) {
        for (int j = 1; j <= katalog.Kassetten[i].AnzahlFilme; ++j) {
            if (katalog.Filme[i][j].Sender == sender) {
                plattform.fehler(
                    QStringLiteral("Der Sender wird zur Zeit in einem gespeicherten Film benutzt, "
                                   "und kann daher nicht geklöscht werden."));
                return;
            }
        }
    }
    // Row 0 is station 1, hence the + 1.
    katalog.RemoveSender(zeile + 1);
    accept();
}

void SenderLoeschen::Command2_Click() { reject(); }
