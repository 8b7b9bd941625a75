// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/filmdialoge.h"

#include "core/katalog.h"
#include "core/plattform.h"
#include "core/zeit.h"
#include "dialogs/dialogstil.h"
#include "dialogs/eingabefilter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Display labels (anzeige) get both the border and centred text; captions get neither. The text is
// set after RichteLabelEin, so it is shown plain.
QLabel *NeuesLabel(QWidget *parent, const char *name, const QString &text, bool anzeige = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    RichteLabelEin(label, anzeige, anzeige);
    label->setText(text);
    return label;
}

// The filter is installed after the starting text is set, so the validator begins with that text
// as its previous text, and setText leaves the box unmodified, so that text is never refused.
QLineEdit *NeueTextBox(QWidget *parent, const char *name, const QString &text,
                       Qt::Alignment ausrichtung)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setText(text);
    box->setAlignment(ausrichtung);
    SetzeEingabefilter(box);
    return box;
}

QPushButton *NeuerKnopf(QWidget *parent, const char *name, const QString &text)
{
    auto *knopf = new QPushButton(text, parent);
    knopf->setObjectName(QLatin1String(name));
    return knopf;
}

} // namespace

FilmFormular::FilmFormular(Katalog &katalog, const QString &titel, int breiteTwips, QWidget *parent)
    : QDialog(parent), katalog(katalog)
{
    // Both film dialogs are 2715 twips high and only the width differs; at Twipsmass 1 that is
    // (2715 + 7) / 15 = 181 pixels.
    RichteDialogEin(*this, titel, breiteTwips, 2715);

    Label1 = NeuesLabel(this, "Label1", QStringLiteral("Kassette:"));
    Label2 = NeuesLabel(this, "Label2", QString(), true);
    ZeigtEingabe(Label2); // the cassette's name
    Label3 = NeuesLabel(this, "Label3", QStringLiteral("Startzeit:"));
    Label4 = NeuesLabel(this, "Label4", QString(), true);
    Label5 = NeuesLabel(this, "Label5", QStringLiteral("Länge:"));
    Text1 = NeueTextBox(this, "Text1", QStringLiteral("01:30"), Qt::AlignHCenter);
    Label6 = NeuesLabel(this, "Label6", QStringLiteral("01:30"), true);
    Label7 = NeuesLabel(this, "Label7", QStringLiteral("Name:"));
    Text2 = NeueTextBox(this, "Text2", QString(), Qt::AlignRight);
    Label8 = NeuesLabel(this, "Label8", QStringLiteral("Sender:"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Not editable, so currentText is always one of the station names that Form_Load fills in.
    Combo1->setEditable(false);
    Label9 = NeuesLabel(this, "Label9", QStringLiteral("Infos:"));
    Text3 = NeueTextBox(this, "Text3", QString(), Qt::AlignRight);
    Command1 = NeuerKnopf(this, "Command1", QStringLiteral("OK"));
    Command2 = NeuerKnopf(this, "Command2", QStringLiteral("Abbrechen"));
    RichteKnoepfeEin(*this, Command1);

    // The captions end where the boxes and displays beside them begin.
    Platziere(Label1, 120, 120, 960, 255);
    // Boxes and displays end at 1080 + 3015 = 4095 twips, leaving 105 twips at the right in the
    // 4200-twip new-film dialog and 60 in the 4155-twip properties dialog.
    Platziere(Label2, 1080, 120, 3015, 255);
    Platziere(Label3, 120, 480, 960, 255);
    Platziere(Label4, 1080, 480, 3015, 255);
    Platziere(Label5, 120, 840, 960, 255);
    Platziere(Text1, 1080, 840, 1455, 285);
    Platziere(Label6, 2640, 840, 1455, 255);
    Platziere(Label7, 120, 1200, 960, 255);
    Platziere(Text2, 1080, 1200, 3015, 285);
    Platziere(Label8, 120, 1560, 960, 255);
    Platziere(Combo1, 1080, 1560, 3015, 315);
    Platziere(Label9, 120, 1920, 960, 255);
    Platziere(Text3, 1080, 1920, 3015, 285);
    Platziere(Command1, 120, 2280, 1935, 375);
    Platziere(Command2, 2160, 2280, 1935, 375);

    // A screen reader names each box after the caption beside it. The
    // station box is named by the station it shows, and by its caption
    // through the label relation (Qt's way for a combo box on Linux).
    Label5->setBuddy(Text1);
    Label7->setBuddy(Text2);
    Label8->setBuddy(Combo1);
    Label9->setBuddy(Text3);
    // The display labels are announced as the text they show; what they show
    // is said beside that, never in place of it.
    Label2->setAccessibleDescription(QStringLiteral("Kassette"));
    Label4->setAccessibleDescription(QStringLiteral("Startzeit"));
    Label6->setAccessibleDescription(QStringLiteral("Länge, gelesen"));

    connect(Text1, &QLineEdit::textChanged, this, &FilmFormular::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &FilmFormular::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &FilmFormular::Text3_Change);
    connect(Command2, &QPushButton::clicked, this, &FilmFormular::Command2_Click);
}

void FilmFormular::Text1_Change() { CheckEingabe(); }

void FilmFormular::Text2_Change() { CheckEingabe(); }

void FilmFormular::Text3_Change() { CheckEingabe(); }

// Only the length must parse and the trimmed name must be non-empty; station and infos are not
// checked, though a change to the infos box also reruns this check.
void FilmFormular::CheckEingabe()
{
    bool fehler = false;
    const Zeit laenge = ParseZeit(Text1->text(), fehler, ZeitModus::Minuten, false);
    if (fehler) {
        // A length that does not parse shows Fehler in the echo and keeps OK disabled, whatever
        // the name.
        Label6->setText(QStringLiteral("Fehler"));
        Command1->setEnabled(false);
        return;
    }
    Label6->setText(FormatZeit(laenge));
    Command1->setEnabled(!Trimme(Text2->text()).isEmpty());
}

// Both OK handlers end here too, so exec returns Rejected after OK as well; the film commands save
// and record a step without looking at exec's result.
void FilmFormular::Command2_Click() { reject(); }

NeuFilmForm::NeuFilmForm(Katalog &katalog, QWidget *parent)
    : FilmFormular(katalog, QStringLiteral("neuen Film"), 4200, parent)
{
    // Disabled before SetzeTabReihenfolge, so the tab chain passes it over; the name box starts
    // empty, and CheckEingabe enables OK only once a name is typed.
    Command1->setEnabled(false);
    SetzeTabReihenfolge({Label1, Label2, Label3, Label4, Label5, Text1, Label6, Label7, Text2,
                         Label8, Combo1, Label9, Text3, Command1, Command2});
    connect(Command1, &QPushButton::clicked, this, &NeuFilmForm::Command1_Click);
}

// NeuFilm_Click opens this dialog only when at least one station exists, so index 0 is a real
// station; station names are kept at 1..AnzSender.
void NeuFilmForm::Form_Load()
{
    const int c = katalog.AktKassette;
    const Kassette &kassette = katalog.Kassetten[c];

    Combo1->clear();
    for (int i = 1; i <= katalog.AnzSender; ++i)
        Combo1->addItem(katalog.SenderListe[i]);
    Combo1->setCurrentIndex(0);

    Label2->setText(kassette.Name);
    // The new film goes after the last one, so its start is that of slot AnzahlFilme + 1; with
    // three films, that of slot 4.
    Label4->setText(FormatZeit(katalog.CalcStartzeit(c, kassette.AnzahlFilme + 1)));
}

void NeuFilmForm::Command1_Click()
{
    const QString name = Trimme(Text2->text());
    const QString infos = Trimme(Text3->text());
    bool fehler = false;
    // fehler is not looked at: OK can only be clicked while CheckEingabe found the length
    // readable.
    const Zeit laenge = ParseZeit(Text1->text(), fehler, ZeitModus::Minuten, false);
    const QString sender = Combo1->currentText();

    // AddFilm appends the film; NeuFilm_Click then reads the new film's name at the cassette's new
    // AnzahlFilme.
    katalog.AddFilm(katalog.AktKassette, laenge, name, sender, infos);
    Command2_Click();
}

EigenschaftenFilm::EigenschaftenFilm(Katalog &katalog, Plattform &plattform, QWidget *parent)
    : FilmFormular(katalog, QStringLiteral("Eigenschaften"), 4155, parent), plattform(plattform)
{
    // Reversed: the dialog opens with the focus on "Abbrechen".
    SetzeTabReihenfolge({Command2, Command1, Text3, Combo1, Text2, Text1, Label9, Label8, Label7,
                         Label6, Label5, Label4, Label3, Label2, Label1});
    connect(Command1, &QPushButton::clicked, this, &EigenschaftenFilm::Command1_Click);
}

// Returns false so that Form_Load can return its result directly and the caller skips exec.
bool EigenschaftenFilm::SchwererFehler()
{
    plattform.fehler(QStringLiteral("Schwerer Programmfehler."));
    plattform.endProgram();
    return false;
}

bool EigenschaftenFilm::Form_Load()
{
    const int c = katalog.AktKassette;
    const int f = katalog.AktFilm;
    const Kassette &kassette = katalog.Kassetten[c];
    const Film &film = katalog.Filme[c][f];

    // A film names its station by text; the box can select it only if that
    // text stands in the station list exactly once.
    Combo1->clear();
    // gefunden is the 1-based station index of the match, 0 while none is found; a match at
    // SenderListe[3] selects combo index 2.
    int gefunden = 0;
    for (int i = 1; i <= katalog.AnzSender; ++i) {
        Combo1->addItem(katalog.SenderListe[i]);
        if (katalog.SenderListe[i] == film.Sender) {
            if (gefunden != 0)
                return SchwererFehler();
            gefunden = i;
        }
    }
    if (gefunden == 0)
        return SchwererFehler();
    Combo1->setCurrentIndex(gefunden - 1);

    Label2->setText(kassette.Name);
    Label4->setText(FormatZeit(katalog.CalcStartzeit(c, f)));

    // Each setText on a box here emits textChanged, which the base class has connected to
    // CheckEingabe, so OK's state and the length echo follow the loaded values.
    Text2->setText(film.Name);
    Text3->setText(film.Infos);
    Text1->setText(FormatZeit(film.Laenge));
    Label6->setText(Text1->text());
    return true;
}

void EigenschaftenFilm::Command1_Click()
{
    // Writes the film in place; the caller saves the file once the dialog is destroyed.
    Film &film = katalog.Filme[katalog.AktKassette][katalog.AktFilm];
    film.Name = Trimme(Text2->text());
    film.Infos = Trimme(Text3->text());
    bool fehler = false;
    film.Laenge = ParseZeit(Text1->text(), fehler, ZeitModus::Minuten, false);
    film.Sender = Combo1->currentText();
    Command2_Click();
}
