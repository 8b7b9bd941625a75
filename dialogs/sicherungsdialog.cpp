// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/sicherungsdialog.h"

#include "core/katalog.h"
#include "core/plattform.h"
#include "core/sicherung.h"
#include "dialogs/dialogstil.h"
#include "dialogs/einstellungen.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTreeWidget>

#include <memory>

namespace {

// Rows the list shows without scrolling.
constexpr int SichtbareSicherungen = 10;

// The backup's folder name is kept with its row.
constexpr int SicherungNameRolle = Qt::UserRole;

// Index of the "Unterschied" column, the fifth of the header labels; its text, tooltip and width
// are all addressed through it.
constexpr int SpalteUnterschied = 4;
// The width the "Unterschied" column opens with, in average letters.
constexpr int UnterschiedZeichen = 40;

// Where the window keeps its size, as the search windows keep theirs.
const QString SicherungGroesse = QStringLiteral("SicherungForm/Groesse");

} // namespace

// Reads every backup once to fill the rows, then sizes the columns and the window from sample
// texts. The list opens wider and taller than the minimum the window later allows.
SicherungForm::SicherungForm(const Katalog &katalog, const QString &ordner, Plattform &plattform,
                             QWidget *parent)
    : QDialog(parent), plattform(plattform)
{
    setObjectName(QStringLiteral("SicherungForm"));

    Liste1 = new QTreeWidget(this);
    Liste1->setObjectName(QStringLiteral("Liste1"));
    Liste1->setAccessibleName(QStringLiteral("Sicherungen"));
    Liste1->setRootIsDecorated(false);
    Liste1->setItemsExpandable(false);
    Liste1->setUniformRowHeights(true);
    Liste1->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste1->setHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Kassetten"),
                             QStringLiteral("Filme"), QStringLiteral("Sender"),
                             QStringLiteral("Unterschied")});
    Liste1->header()->setSectionsMovable(false);
    Liste1->header()->setStretchLastSection(true);

    // Rows follow the order Sicherungen returns; erste becomes the first readable row, and
    // unreadable ones never take that place.
    const QStringList namen = Sicherungen(ordner);
    QTreeWidgetItem *erste = nullptr;
    for (const QString &name : namen) {
        // A fresh catalogue for each backup, so one reading cannot leak into the next; it lives
        // only for this iteration and is needed only for the difference.
        auto gelesen = std::make_unique<Katalog>();
        const SicherungsInhalt inhalt = LiesSicherung(ordner, name, gelesen.get());
        auto *zeile = new QTreeWidgetItem(Liste1);
        zeile->setText(0, SicherungsDatum(name));
        // The folder name rides with the row, because column 0 shows only the formatted date and
        // Command1_Click must hand back the name.
        zeile->setData(0, SicherungNameRolle, name);
        if (inhalt.lesbar) {
            zeile->setText(1, QString::number(inhalt.kassettenAnzahl));
            zeile->setText(2, QString::number(inhalt.filmAnzahl));
            zeile->setText(3, QString::number(inhalt.senderAnzahl));
            // A long difference is cut by its column: whole in the tooltip.
            const QString unterschied = SicherungsUnterschied(katalog, *gelesen);
            zeile->setText(SpalteUnterschied, unterschied);
            zeile->setToolTip(SpalteUnterschied, unterschied);
            // Only the three count columns are right-aligned; the date and the difference stay
            // left.
            for (int spalte = 1; spalte <= 3; ++spalte)
                zeile->setTextAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
            if (!erste)
                erste = zeile;
        } else {
            // An unreadable backup gets no counts and no difference, only this word in the
            // "Kassetten" column.
            zeile->setText(1, QStringLiteral("beschädigt"));
            // Shown, but neither selectable nor current.
            zeile->setFlags(Qt::NoItemFlags);
        }
    }
    // With no backups at all, a single placeholder row spans every column. It cannot be selected,
    // so Auswahl_Change keeps "Wiederherstellen" disabled.
    if (namen.isEmpty()) {
        auto *zeile = new QTreeWidgetItem(Liste1);
        zeile->setText(0, QStringLiteral("Keine Sicherungen vorhanden."));
        zeile->setFlags(Qt::NoItemFlags);
        zeile->setFirstColumnSpanned(true);
    }

    Command1 = new QPushButton(QStringLiteral("Wiederherstellen"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    RichteKnoepfeEin(*this, Command1);

    // Each column as wide as its caption or its widest possible entry; the
    // list tall enough for several rows.
    const QFontMetrics fm = Liste1->fontMetrics();
    // A margin of three average letters is added to every sample width.
    const int rand = 3 * fm.averageCharWidth();
    // One sample per column, in header order. Column 1 is sized for "beschädigt", since that word
    // can replace a count there.
    const QStringList muster{QStringLiteral("00.00.0000 00:00:00"), QStringLiteral("beschädigt"),
                             QStringLiteral("0000"), QStringLiteral("000"),
                             QString(UnterschiedZeichen, u'x')};
    int breite = 0;
    for (int spalte = 0; spalte < Liste1->columnCount(); ++spalte) {
        // Each section takes the larger of caption and sample. For example, a caption hint of 60
        // against a sample of 50 plus a margin of 21 gives a section of 71.
        const int b = qMax(Liste1->header()->sectionSizeHint(spalte),
                           fm.horizontalAdvance(muster[spalte]) + rand);
        Liste1->header()->resizeSection(spalte, b);
        breite += b;
    }
    // The total also leaves room for the placeholder text, which spans all columns.
    breite
        = qMax(breite, fm.horizontalAdvance(QStringLiteral("Keine Sicherungen vorhanden.")) + rand);
    const int rahmen = 2 * Liste1->frameWidth();
    const int schieber = Liste1->verticalScrollBar()->sizeHint().width();
    const int kopf = Liste1->header()->sizeHint().height();
    // Row height is estimated as one and a half font heights. A font 14 high gives 21 per row, so
    // ten rows need 210.
    const int zeile = fm.height() + fm.height() / 2;
    // This first minimum, ten rows with the difference at full width, only feeds the opening size
    // taken below.
    Liste1->setMinimumSize(breite + rahmen + schieber, kopf + SichtbareSicherungen * zeile + rahmen);

    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(Liste1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    haupt->addLayout(knoepfe);
    RichteDialogEin(*this, QStringLiteral("Sicherung wiederherstellen"));
    // Unlike the editing dialogs the window can be resized by its border:
    // a long difference is read best in a wide list. The layout keeps it
    // from getting smaller than its texts need.
    setWindowFlags(windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
    // The layout then enforces only a minimum, so the border can enlarge the window.
    haupt->setSizeConstraint(QLayout::SetDefaultConstraint);
    haupt->activate();
    // Taken while the list still demands its larger minimum; this becomes the size the window
    // opens with.
    const QSize anfang = haupt->totalSizeHint();
    // At its smallest the list shows a few rows, and of "Unterschied" its
    // caption; it opens showing more of both.
    const int ohneUnterschied = breite - Liste1->header()->sectionSize(SpalteUnterschied)
        + Liste1->header()->sectionSizeHint(SpalteUnterschied);
    // The minimum then drops to three rows, with "Unterschied" just wide enough for its caption.
    Liste1->setMinimumSize(ohneUnterschied + rahmen + schieber, kopf + 3 * zeile + rahmen);
    // Invalidated and activated again so that totalMinimumSize reflects the lowered minimum.
    haupt->invalidate();
    haupt->activate();
    QFont fett = font();
    fett.setBold(true);
    const QFontMetrics titel(fett);
    // The title bar's reserve is the bold title plus eight line heights, the same as
    // SuchFormular::SetzeModell uses.
    const int titelBreite = titel.horizontalAdvance(windowTitle()) + 8 * titel.height();
    setMinimumSize(haupt->totalMinimumSize().expandedTo(QSize(titelBreite, 0)));
    QSize groesse = anfang.expandedTo(minimumSize());
    // This is the size saved by an earlier done(). When none has been saved it is invalid, and the
    // opening size applies.
    const QSize gespeichert = Einstellungen().value(SicherungGroesse).toSize();
    if (gespeichert.isValid())
        groesse = gespeichert.expandedTo(minimumSize());
    if (const QScreen *schirm = screen())
        groesse = groesse.boundedTo(schirm->availableSize()).expandedTo(minimumSize());
    resize(groesse);

    connect(Liste1, &QTreeWidget::itemSelectionChanged, this, &SicherungForm::Auswahl_Change);
    // A double-click takes the same path as the button, confirmation included.
    connect(Liste1, &QTreeWidget::itemDoubleClicked, this, &SicherungForm::Command1_Click);
    connect(Command1, &QPushButton::clicked, this, &SicherungForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The newest backup that can be restored is proposed.
    if (erste) {
        Liste1->setCurrentItem(erste);
        erste->setSelected(true);
    }
    // Called directly so the button state is also set when no row was selected and no selection
    // change fired.
    Auswahl_Change();
    SetzeTabReihenfolge({Liste1, Command1, Command2});
}

void SicherungForm::done(int ergebnis)
{
    // The size is saved on every close, whether accepted or rejected.
    Einstellungen().setValue(SicherungGroesse, size());
    QDialog::done(ergebnis);
}

void SicherungForm::Auswahl_Change()
{
    const QList<QTreeWidgetItem *> zeilen = Liste1->selectedItems();
    // The flag test keeps "beschädigt" and placeholder rows from enabling the button.
    Command1->setEnabled(!zeilen.isEmpty() && (zeilen.first()->flags() & Qt::ItemIsSelectable));
}

void SicherungForm::Command1_Click()
{
    const QList<QTreeWidgetItem *> zeilen = Liste1->selectedItems();
    // The same test is repeated because a double-click reaches this method without regard to the
    // button's state.
    if (zeilen.isEmpty() || !(zeilen.first()->flags() & Qt::ItemIsSelectable))
        return;
    const QString name = zeilen.first()->data(0, SicherungNameRolle).toString();
    // If the user declines, the dialog stays open and nothing is chosen.
    if (!plattform.frage(QStringLiteral("Den Katalog durch die Sicherung vom ")
                             + SicherungsDatum(name) + QStringLiteral(" ersetzen?"),
                         QStringLiteral("Katalog ersetzen"), QStringLiteral("Ersetzen"),
                         QStringLiteral("Abbrechen")))
        return;
    // This is the only place gewaehlt is set, just before accept, so Gewaehlt stays empty after a
    // cancel.
    gewaehlt = name;
    accept();
}
