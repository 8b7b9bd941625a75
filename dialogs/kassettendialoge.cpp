// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/kassettendialoge.h"

#include "core/katalog.h"
#include "core/zeit.h"
#include "dialogs/dialogstil.h"
#include "dialogs/eingabefilter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The one text both echo labels show for a time that does not parse.
const QString FehlerEcho = QStringLiteral("Fehler");

// Echo labels get both the border and centred text; captions get neither.
QLabel *NeuesLabel(QWidget *parent, const char *name, const QString &text, bool echo)
{
    auto *label = Neu<QLabel>(parent, name);
    label->setText(text);
    RichteLabelEin(label, echo, echo);
    return label;
}

// The filter comes after setText, so the validator starts with this text as its previous text and
// never refuses it.
QLineEdit *NeueBox(QWidget *parent, const char *name, const QString &text,
                   Qt::Alignment ausrichtung)
{
    auto *box = Neu<QLineEdit>(parent, name);
    box->setText(text);
    box->setAlignment(ausrichtung);
    SetzeEingabefilter(box);
    return box;
}

} // namespace

KassettenFormular::KassettenFormular(Katalog &katalog, const QString &titel, int breiteTwips,
                                     int hoeheTwips, int knopfZeileTwips, QWidget *parent)
    : QDialog(parent), katalog(katalog)
{
    // Height and button row differ per subclass: 1665 high with buttons at 1200 (ending at 1575,
    // 90 twips above the edge), or 1995 high with buttons at 1560, which leaves row 1200 for the
    // properties check box.
    RichteDialogEin(*this, titel, breiteTwips, hoeheTwips);

    Label1 = NeuesLabel(this, "Label1", QStringLiteral("Name:"), false);
    // The captions end where their boxes begin.
    Platziere(Label1, 120, 120, 840, 255);
    Text1 = NeueBox(this, "Text1", QString(), Qt::AlignRight);
    Platziere(Text1, 960, 120, 2415, 285);
    Label1->setBuddy(Text1);

    Label2 = NeuesLabel(this, "Label2", QStringLiteral("Startzeit:"), false);
    Platziere(Label2, 120, 480, 840, 255);
    Text2 = NeueBox(this, "Text2", QStringLiteral("00:00"), Qt::AlignHCenter);
    Platziere(Text2, 960, 480, 1215, 285);
    Label2->setBuddy(Text2);
    Label3 = NeuesLabel(this, "Label3", QStringLiteral("00:00"), true);
    // An echo is announced as the text it shows; what it echoes is said
    // beside that, never in place of it.
    Label3->setAccessibleDescription(QStringLiteral("Startzeit, gelesen"));
    Platziere(Label3, 2280, 480, 1095, 255);

    Label4 = NeuesLabel(this, "Label4", QStringLiteral("Länge:"), false);
    Platziere(Label4, 120, 840, 840, 255);
    // The length box is parsed in Stunden mode and the start time box in Minuten mode, here and
    // wherever they are read.
    Text3 = NeueBox(this, "Text3", QStringLiteral("10:00"), Qt::AlignHCenter);
    Platziere(Text3, 960, 840, 1215, 285);
    Label4->setBuddy(Text3);
    Label5 = NeuesLabel(this, "Label5", QStringLiteral("10:00"), true);
    Label5->setAccessibleDescription(QStringLiteral("Länge, gelesen"));
    Platziere(Label5, 2280, 840, 1095, 255);

    Command1 = Neu<QPushButton>(this, "Command1");
    Command1->setText(QStringLiteral("OK"));
    Platziere(Command1, 120, knopfZeileTwips, 1575, 375);
    Command2 = Neu<QPushButton>(this, "Command2");
    Command2->setText(QStringLiteral("Abbrechen"));
    Platziere(Command2, 1800, knopfZeileTwips, 1575, 375);
    RichteKnoepfeEin(*this, Command1);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &KassettenFormular::Command2_Click);
}

// Kept out of the constructor so that each subclass chooses when checking starts;
// EigenschaftenKassette connects before loading, so the loaded texts already run CheckEingabe.
void KassettenFormular::VerbindeAenderungen()
{
    connect(Text1, &QLineEdit::textChanged, this, &KassettenFormular::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &KassettenFormular::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &KassettenFormular::Text3_Change);
}

void KassettenFormular::Text1_Change() { CheckEingabe(); }

void KassettenFormular::Text2_Change() { CheckEingabe(); }

void KassettenFormular::Text3_Change() { CheckEingabe(); }

void KassettenFormular::CheckEingabe()
{
    bool fehler = false;
    const Zeit startzeit = ParseZeit(Text2->text(), fehler, ZeitModus::Minuten, false);
    if (fehler) {
        Label3->setText(FehlerEcho);
        Command1->setEnabled(false);
        // The length is echoed even while the start time is wrong.
        const Zeit laenge = ParseZeit(Text3->text(), fehler, ZeitModus::Stunden, false);
        Label5->setText(fehler ? FehlerEcho : FormatZeit(laenge));
        return;
    }
    Label3->setText(FormatZeit(startzeit));
    const Zeit laenge = ParseZeit(Text3->text(), fehler, ZeitModus::Stunden, false);
    if (fehler) {
        Label5->setText(FehlerEcho);
        Command1->setEnabled(false);
        return;
    }
    Label5->setText(FormatZeit(laenge));
    // OK is enabled only when both times parse and the trimmed name is not empty.
    Command1->setEnabled(!Trimme(Text1->text()).isEmpty());
}

void KassettenFormular::Command2_Click() { reject(); }

NeuKassetteForm::NeuKassetteForm(Katalog &katalog, QWidget *parent)
    : KassettenFormular(katalog, QStringLiteral("neue Kassette"), 3435, 1665, 1200, parent)
{
    setObjectName(QStringLiteral("NeuKassetteForm"));
    // Disabled before the tab order is set, so it is passed over; because the name box starts
    // empty, it stays disabled until a name is typed.
    Command1->setEnabled(false);
    VerbindeAenderungen();
    // The focus goes first to the length box, which heads the chain.
    SetzeTabReihenfolge(
        {Text3, Command2, Command1, Text2, Text1, Label5, Label4, Label3, Label2, Label1});
}

void NeuKassetteForm::Command1_Click()
{
    // fehler is not looked at: OK is only enabled while CheckEingabe found both times readable.
    bool fehler = false;
    const QString name = Trimme(Text1->text());
    const Zeit startzeit = ParseZeit(Text2->text(), fehler, ZeitModus::Minuten, false);
    const Zeit laenge = ParseZeit(Text3->text(), fehler, ZeitModus::Stunden, false);
    katalog.AddKassette(name, startzeit, laenge);
    // Unlike the film dialogs, OK accepts; NeuKassette_Click saves and records a step whatever
    // exec returns.
    accept();
}

EigenschaftenKassette::EigenschaftenKassette(Katalog &katalog, QWidget *parent)
    : KassettenFormular(katalog, QStringLiteral("Eigenschaften"), 3465, 1995, 1560, parent)
{
    setObjectName(QStringLiteral("EigenschaftenKassette"));
    Check1 = Neu<QCheckBox>(this, "Check1");
    Check1->setText(QStringLiteral("ReadOnly (keine Veränderungen möglich)"));
    // The check box sits in row 1200, between the length row and the buttons at 1560.
    Platziere(Check1, 120, 1200, 3255, 255);

    VerbindeAenderungen();
    // Loading comes after VerbindeAenderungen, so the loaded texts set OK's state, and before the
    // tab order, as SetzeTabReihenfolge requires.
    Form_Load();
    SetzeTabReihenfolge(
        {Text3, Command2, Command1, Text2, Text1, Label5, Label4, Label3, Label2, Label1, Check1});
}

void EigenschaftenKassette::Form_Load()
{
    // SetKassettenEigenschaften_Click opens this dialog only when a cassette is current.
    const Kassette &k = katalog.Kassetten[katalog.AktKassette];
    Text1->setText(k.Name);
    Text2->setText(FormatZeit(k.Startzeit));
    Text3->setText(FormatZeit(k.Laenge));
    Label3->setText(Text2->text());
    Label5->setText(Text3->text());
    Check1->setChecked(k.ReadOnly);
}

// Writes the cassette in place, ReadOnly included: this is where write protection is set and
// lifted. The caller saves after the dialog is destroyed.
void EigenschaftenKassette::Command1_Click()
{
    Kassette &k = katalog.Kassetten[katalog.AktKassette];
    bool fehler = false;
    k.Name = Trimme(Text1->text());
    k.Startzeit = ParseZeit(Text2->text(), fehler, ZeitModus::Minuten, false);
    k.Laenge = ParseZeit(Text3->text(), fehler, ZeitModus::Stunden, false);
    k.ReadOnly = Check1->isChecked();
    accept();
}
