// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/etiketten.h"

#include <QDialog>
#include <QImage>
#include <QList>

#include <memory>

class Katalog;
class Plattform;
class QComboBox;
class QDoubleSpinBox;
class QIODevice;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QSpinBox;
struct Umgebung;

// What a sheet of labels is to hold: which sheet, the cassettes (slots, in
// catalogue order), the first label to use on the first page, and the
// printer's calibration in millimetres.
struct EtikettenAuftrag
{
    int bogen = 0; // index into EtikettenBoegen()
    QList<int> kassetten;
    int beginn = 1;
    double rechts = 0;
    double unten = 0;

    const EtikettenBogen &Bogen() const { return EtikettenBoegen()[size_t(bogen)]; }
    int Seiten() const { return SeitenFuer(Bogen(), beginn, int(kassetten.size())); }
};

// Measures the labels' texts in the fonts they are painted in, at the
// resolution of the PDF, so that the preview shows what the file holds.
class EtikettenSchrift
{
public:
    EtikettenSchrift();
    ~EtikettenSchrift();
    EtikettenSchrift(const EtikettenSchrift &) = delete;
    EtikettenSchrift &operator=(const EtikettenSchrift &) = delete;

    const Textmass &Mass() const { return mass; }

private:
    struct Geraet;
    std::unique_ptr<Geraet> geraet;
    Textmass mass;
};

// The font of a label's text at that size.
QFont EtikettenFont(double punkte, bool fett);

// Paints page seite (0-based) of the job. The painter's device has
// einheitenProMm units per millimetre from the page's top left corner and as
// many dots per inch, so that a point of type is a point on paper. The
// preview adds the outlines of the paper labels (umrisse); the PDF does not,
// as they would print.
void MaleEtikettenSeite(QPainter &painter, const Katalog &katalog, const EtikettenAuftrag &auftrag,
                        int seite, const Textmass &mass, double einheitenProMm,
                        bool umrisse = false);

// The whole job as an A4 PDF, fonts embedded, text selectable. The number
// of pages written, 0 when painting failed.
int SchreibeEtikettenPdf(const Katalog &katalog, const EtikettenAuftrag &auftrag, QIODevice &ziel);

// Page seite (0-based) as a picture hoehe pixels high (A4's proportions).
QImage EtikettenVorschau(const Katalog &katalog, const EtikettenAuftrag &auftrag,
                         const Textmass &mass, int hoehe, qreal pixelVerhaeltnis = 1.0,
                         int seite = 0);

// "1 Seite", "3 Seiten".
QString SeitenText(int seiten);

// The dialog "Etiketten": the sheet, the cassettes, the first label, the
// printer's calibration and a preview of one page at a time ("Seite 1 von
// 3", paged by its buttons or Bild auf/Bild ab), as large as the window;
// "Speichern …" writes the PDF and says where it went and how many pages it
// has. The sheet and the calibration of a saved PDF are remembered in the
// user's configuration, as is the window's size.
class EtikettenForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EtikettenForm)

public:
    EtikettenForm(const Katalog &katalog, Plattform &plattform, QWidget *parent = nullptr);
    ~EtikettenForm() override;

    // The job as the controls now describe it.
    EtikettenAuftrag Auftrag() const;
    // The page the preview shows, 0-based.
    int Seite() const { return seite; }

    void done(int ergebnis) override;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void Combo1_Click();
    void ZeigeVorschau();
    void Blaettere(int schritt);
    void Merke() const;
    void Command1_Click();

    const Katalog &katalog;
    Plattform &plattform;
    EtikettenSchrift schrift;
    bool geladen = false;
    int seite = 0;

    QLabel *Label1;
    QComboBox *Combo1;
    QLabel *Label2;
    QListWidget *List1;
    QPushButton *CommandAlle;
    QPushButton *CommandKeine;
    QLabel *Label3;
    QSpinBox *Spin1;
    QLabel *LabelBereich;
    QLabel *Label4;
    QDoubleSpinBox *Spin2;
    QLabel *Label5;
    QDoubleSpinBox *Spin3;
    QLabel *Vorschau;
    QPushButton *CommandZurueck;
    QLabel *LabelSeite;
    QPushButton *CommandWeiter;
    QPushButton *Command1;
    QPushButton *Command2;
};

// "Etiketten als PDF …": opens the dialog "Etiketten".
void EtikettenAlsPdf_Click(Umgebung &u);

// The names under which the dialog remembers its choices.
inline const QString EinstellungBogen = QStringLiteral("Etiketten/Bogen");
inline const QString EinstellungRechts = QStringLiteral("Etiketten/VersatzRechts");
inline const QString EinstellungUnten = QStringLiteral("Etiketten/VersatzUnten");
inline const QString EinstellungGroesse = QStringLiteral("Etiketten/Groesse");
