// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/katalogdialoge.h"

#include "core/kataloge.h"
#include "core/plattform.h"
#include "dialogs/befehle.h"
#include "dialogs/dialogstil.h"
#include "dialogs/einstellungen.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

// Rows the lists show without scrolling.
constexpr int SichtbareKataloge = 8;

// The catalogue's name ("" for the first) is kept with its row.
constexpr int KatalogNameRolle = Qt::UserRole;

// Builds the flat table both catalogue dialogs use: no tree decoration, one selectable row at a
// time, fixed column order. Only the first column stretches with the window; the others keep the
// widths BemesseListe gives them.
QTreeWidget *NeueListe(QWidget *eltern, const QStringList &spalten)
{
    auto *liste = new QTreeWidget(eltern);
    liste->setObjectName(QStringLiteral("Liste1"));
    liste->setAccessibleName(QStringLiteral("Kataloge"));
    liste->setRootIsDecorated(false);
    liste->setItemsExpandable(false);
    liste->setUniformRowHeights(true);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setHeaderLabels(spalten);
    liste->header()->setSectionsMovable(false);
    liste->header()->setStretchLastSection(false);
    liste->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    return liste;
}

// Each column as wide as its caption or a typical entry, the list tall
// enough for several rows.
void BemesseListe(QTreeWidget *liste, const QStringList &muster)
{
    // Each column gets whichever is wider, its header's own hint or the sample text plus a margin
    // of three average characters. With an average width of 7 px the margin is 21, so a sample of
    // 28 px asks for 49 unless the header needs more. A missing sample counts as an empty string.
    const QFontMetrics fm = liste->fontMetrics();
    const int rand = 3 * fm.averageCharWidth();
    int breite = 0;
    for (int spalte = 0; spalte < liste->columnCount(); ++spalte) {
        const int b = qMax(liste->header()->sectionSizeHint(spalte),
                           fm.horizontalAdvance(muster.value(spalte)) + rand);
        liste->header()->resizeSection(spalte, b);
        breite += b;
    }
    // The scroll bar's width is added so that a scroll bar appearing later does not cover the last
    // column. The height holds the header plus eight rows of one and a half font heights each: at
    // a font height of 16 that is 8 × 24 = 192 px, plus both frame edges.
    const int rahmen = 2 * liste->frameWidth();
    liste->setMinimumSize(breite + rahmen + liste->verticalScrollBar()->sizeHint().width(),
                          liste->header()->sizeHint().height()
                              + SichtbareKataloge * (fm.height() + fm.height() / 2) + rahmen);
}

// A window that lists things: resizable, never smaller than its texts need,
// at the size it had the last time where that is larger.
void MacheGroessenveraenderlich(QDialog &dialog)
{
    // Dropping the fixed-size hint and the layout's size constraint lets the user resize the
    // window; activate() then brings the layout's minimum and hint up to date before they are
    // read.
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
    dialog.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    dialog.layout()->activate();
    QFont fett = dialog.font();
    fett.setBold(true);
    const QFontMetrics titel(fett);
    // The title bar needs the bold title plus eight font heights for the icon and the buttons; a
    // title 80 px wide at a height of 16 needs 208 px.
    const int titelBreite = titel.horizontalAdvance(dialog.windowTitle()) + 8 * titel.height();
    dialog.setMinimumSize(
        dialog.layout()->totalMinimumSize().expandedTo(QSize(titelBreite, 0)));
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The size is chosen in this order: the layout's hint, then the size saved by done() if there
    // is one, then limited to the screen's free area. The minimum is applied last, so it wins over
    // a screen that is too small. A missing setting converts to an invalid size and is skipped.
    QSize groesse = dialog.layout()->totalSizeHint().expandedTo(dialog.minimumSize());
    const QSize gespeichert = Einstellungen().value(GroessenSchluessel(dialog)).toSize();
    if (gespeichert.isValid())
        groesse = gespeichert.expandedTo(dialog.minimumSize());
    if (const QScreen *schirm = dialog.screen())
        groesse = groesse.boundedTo(schirm->availableSize()).expandedTo(dialog.minimumSize());
    dialog.resize(groesse);
}

// The object name lets a button be found by name with findChild.
QPushButton *Knopf(QWidget *eltern, const char *name, const QString &text)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    return k;
}

} // namespace

QString AnderswoOffenText(const QString &name)
{
    // The display form of the name, not the stored one, goes between the German quotation marks.
    return QStringLiteral("Der Katalog ") + u'„' + KatalogAnzeige(name)
        + QStringLiteral("“ ist schon in einem anderen Kalvoren-Fenster geöffnet.");
}

// --- Kataloge ---------------------------------------------------------------

KatalogeForm::KatalogeForm(const QString &hauptOrdner, const QString &offen, Plattform &plattform,
                           std::function<bool(const QString &)> anderswoOffen, QWidget *parent)
    : QDialog(parent),
      hauptOrdner(hauptOrdner),
      offen(offen),
      plattform(plattform),
      anderswoOffen(std::move(anderswoOffen))
{
    setObjectName(QStringLiteral("KatalogeForm"));
    Liste1 = NeueListe(this, {QStringLiteral("Katalog"), QStringLiteral("Kassetten"),
                              QStringLiteral("Filme")});
    CommandOeffnen = Knopf(this, "CommandOeffnen", QStringLiteral("&Öffnen"));
    CommandNeu = Knopf(this, "CommandNeu", QStringLiteral("&Neu …"));
    CommandUmbenennen = Knopf(this, "CommandUmbenennen", QStringLiteral("&Umbenennen …"));
    CommandLoeschen = Knopf(this, "CommandLoeschen", QStringLiteral("&Löschen …"));
    CommandSchliessen = Knopf(this, "CommandSchliessen", QStringLiteral("Schließen"));
    // Öffnen is the button that Enter presses.
    RichteKnoepfeEin(*this, CommandOeffnen);
    // The samples are the widest texts the columns are expected to show: the open catalogue's
    // label, the damage mark and a four-digit count.
    BemesseListe(Liste1, {QStringLiteral("Hauptkatalog (geöffnet)"), QStringLiteral("beschädigt"),
                          QStringLiteral("0000")});

    auto *haupt = new QHBoxLayout(this);
    haupt->addWidget(Liste1, 1);
    auto *knoepfe = new QVBoxLayout;
    for (QPushButton *k : {CommandOeffnen, CommandNeu, CommandUmbenennen, CommandLoeschen})
        knoepfe->addWidget(k);
    knoepfe->addStretch(1);
    knoepfe->addWidget(CommandSchliessen);
    haupt->addLayout(knoepfe);
    // MacheGroessenveraenderlich measures the finished layout and the window title, so it runs
    // after both are in place.
    RichteDialogEin(*this, QStringLiteral("Kataloge"));
    MacheGroessenveraenderlich(*this);

    connect(Liste1, &QTreeWidget::itemSelectionChanged, this, &KatalogeForm::Auswahl_Change);
    connect(Liste1, &QTreeWidget::itemDoubleClicked, this, &KatalogeForm::Oeffnen_Click);
    connect(CommandOeffnen, &QPushButton::clicked, this, &KatalogeForm::Oeffnen_Click);
    connect(CommandNeu, &QPushButton::clicked, this, &KatalogeForm::Neu_Click);
    connect(CommandUmbenennen, &QPushButton::clicked, this, &KatalogeForm::Umbenennen_Click);
    connect(CommandLoeschen, &QPushButton::clicked, this, &KatalogeForm::Loeschen_Click);
    connect(CommandSchliessen, &QPushButton::clicked, this, &QDialog::reject);

    // On opening, the row of the catalogue open here is marked.
    Fuelle(offen);
    SetzeTabReihenfolge({Liste1, CommandOeffnen, CommandNeu, CommandUmbenennen, CommandLoeschen,
                         CommandSchliessen});
}

void KatalogeForm::Fuelle(const QString &markieren)
{
    Liste1->clear();
    QTreeWidgetItem *mark = nullptr;
    for (const KatalogUeberblick &k : ListeKataloge(hauptOrdner)) {
        auto *zeile = new QTreeWidgetItem(Liste1);
        // The stored name goes into the item's data because the visible text may differ from it:
        // the display form, plus " (geöffnet)" for the open catalogue.
        zeile->setText(0, k.name == offen ? KatalogAnzeige(k.name) + QStringLiteral(" (geöffnet)")
                                          : KatalogAnzeige(k.name));
        zeile->setData(0, KatalogNameRolle, k.name);
        // An unreadable catalogue shows "beschädigt" in place of its cassette count and leaves the
        // film column empty.
        if (k.lesbar) {
            zeile->setText(1, QString::number(k.kassetten));
            zeile->setText(2, QString::number(k.filme));
        } else {
            zeile->setText(1, QStringLiteral("beschädigt"));
        }
        for (int spalte = 1; spalte <= 2; ++spalte)
            zeile->setTextAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
        if (k.name == markieren)
            mark = zeile;
    }
    // If the wanted name is not listed, the first row is marked instead.
    if (!mark)
        mark = Liste1->topLevelItem(0);
    Liste1->setCurrentItem(mark);
    mark->setSelected(true);
    // Called directly so that the buttons match the marked row after every fill, whether or not a
    // selection signal fired.
    Auswahl_Change();
}

QString KatalogeForm::Markiert() const
{
    const QList<QTreeWidgetItem *> zeilen = Liste1->selectedItems();
    // With no selection this gives "", the same as the first catalogue's name. A caller that must
    // tell the two apart checks selectedItems itself.
    return zeilen.isEmpty() ? QString() : zeilen.first()->data(0, KatalogNameRolle).toString();
}

void KatalogeForm::Auswahl_Change()
{
    const QString name = Markiert();
    // Öffnen is enabled for every row except the open one, the first catalogue included. If the
    // first catalogue ("") is open, its row disables all three buttons.
    CommandOeffnen->setEnabled(name != offen);
    // The first catalogue and the open one stay as they are.
    CommandUmbenennen->setEnabled(!name.isEmpty() && name != offen);
    CommandLoeschen->setEnabled(!name.isEmpty() && name != offen);
}

QString KatalogeForm::FrageName(const QString &titel, const QString &vorschlag,
                                const QString &bisher)
{
    // text keeps what the user typed, not the cleaned name, so the next round shows their own
    // input again.
    QString text = vorschlag;
    for (;;) {
        QString name;
        {
            // The block ends the name dialog's life before any error is shown; each round opens a
            // new one.
            KatalogNameForm frage(titel, text, this);
            // Cancelling returns "", which every caller reads as "do nothing".
            if (frage.exec() != QDialog::Accepted)
                return {};
            text = frage.Text1->text();
            name = frage.Name();
        }
        // An empty error text means the name is usable. The other catalogues are passed for
        // comparison, along with bisher: the current name when renaming, empty for a new
        // catalogue.
        const QString fehler = KatalogNamenFehler(name, WeitereKataloge(hauptOrdner), bisher);
        if (fehler.isEmpty())
            return name;
        plattform.fehler(fehler);
    }
}

void KatalogeForm::Neu_Click()
{
    const QString name = FrageName(QStringLiteral("Neuer Katalog"), QString(), QString());
    if (name.isEmpty())
        return;
    if (!LegeKatalogAn(hauptOrdner, name)) {
        plattform.fehler(QStringLiteral("Der Katalog ") + u'„' + name
                         + QStringLiteral("“ konnte nicht angelegt werden."));
        return;
    }
    // Refilling marks the new catalogue, which also updates the buttons.
    Fuelle(name);
}

void KatalogeForm::Umbenennen_Click()
{
    const QString alt = Markiert();
    // The slots are public and can be called without the button, so they check again what the
    // button state already expresses.
    if (alt.isEmpty() || alt == offen)
        return;
    // anderswoOffen may be an empty function; it is then never called, and no catalogue counts as
    // open elsewhere.
    if (anderswoOffen && anderswoOffen(alt)) {
        plattform.fehler(AnderswoOffenText(alt));
        return;
    }
    const QString neu = FrageName(QStringLiteral("Katalog umbenennen"), alt, alt);
    // An unchanged name needs no renaming on disk.
    if (neu.isEmpty() || neu == alt)
        return;
    if (!BenenneKatalogUm(hauptOrdner, alt, neu)) {
        plattform.fehler(QStringLiteral("Der Katalog ") + u'„' + alt
                         + QStringLiteral("“ konnte nicht umbenannt werden."));
        return;
    }
    Fuelle(neu);
}

void KatalogeForm::Loeschen_Click()
{
    const QString name = Markiert();
    if (name.isEmpty() || name == offen)
        return;
    if (anderswoOffen && anderswoOffen(name)) {
        plattform.fehler(AnderswoOffenText(name));
        return;
    }
    // Counted again: the list may be older than the files.
    for (const KatalogUeberblick &k : ListeKataloge(hauptOrdner)) {
        if (k.name != name)
            continue;
        // An unreadable catalogue counts as not empty, because its cassettes cannot be counted.
        if (!k.lesbar || k.kassetten > 0) {
            plattform.fehler(QStringLiteral("Nur ein leerer Katalog kann gelöscht werden. Der "
                                            "Katalog ")
                             + u'„' + name + QStringLiteral("“ enthält noch Kassetten."));
            return;
        }
    }
    if (!plattform.frage(QStringLiteral("Den leeren Katalog ") + u'„' + name
                             + QStringLiteral("“ mit seinen Sicherungen löschen?"),
                         QStringLiteral("Katalog löschen"), QStringLiteral("Löschen"),
                         QStringLiteral("Abbrechen")))
        return;
    // The list is refilled even when deleting fails, so it shows what is on disk.
    if (!LoescheKatalog(hauptOrdner, name))
        plattform.fehler(QStringLiteral("Der Katalog ") + u'„' + name
                         + QStringLiteral("“ konnte nicht gelöscht werden."));
    // Qt compares a null string equal to "", so QString() marks the first catalogue, whose name is
    // "".
    Fuelle(QString());
}

void KatalogeForm::Oeffnen_Click()
{
    const QString name = Markiert();
    // Both checks are needed because Markiert gives "" for no selection and also for the first
    // catalogue.
    if (Liste1->selectedItems().isEmpty() || name == offen)
        return;
    // Read back through Gewaehlt once exec() returns Accepted.
    gewaehlt = name;
    accept();
}

void KatalogeForm::done(int ergebnis)
{
    // accept, reject and Escape all pass through done, so the size is saved however the window
    // closes; MacheGroessenveraenderlich restores it next time.
    Einstellungen().setValue(GroessenSchluessel(*this), size());
    QDialog::done(ergebnis);
}

// --- Name -------------------------------------------------------------------

KatalogNameForm::KatalogNameForm(const QString &titel, const QString &vorschlag, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KatalogNameForm"));
    auto *label = new QLabel(QStringLiteral("&Name des Katalogs:"), this);
    RichteLabelEin(label);
    Text1 = new QLineEdit(vorschlag, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    label->setBuddy(Text1);
    // As wide as a name of 30 letters.
    Text1->setMinimumWidth(Text1->fontMetrics().averageCharWidth() * 30);
    Command1 = Knopf(this, "Command1", QStringLiteral("OK"));
    Command2 = Knopf(this, "Command2", QStringLiteral("Abbrechen"));
    RichteKnoepfeEin(*this, Command1);

    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(label);
    haupt->addWidget(Text1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    haupt->addLayout(knoepfe);
    // Wide enough for its title in the title bar, as the other windows
    // reserve it: the bold title, the icon and three buttons. The layout
    // fixes the window's size, so the line takes that width.
    QFont fett = font();
    fett.setBold(true);
    const QFontMetrics titelSchrift(fett);
    // The same title-bar formula as MacheGroessenveraenderlich. The margins are subtracted because
    // the line sits inside them: a title needing 300 px with margins of 11 each asks for at least
    // 278.
    const int titelBreite = titelSchrift.horizontalAdvance(titel) + 8 * titelSchrift.height();
    const QMargins raender = haupt->contentsMargins();
    Text1->setMinimumWidth(
        std::max(Text1->minimumWidth(), titelBreite - raender.left() - raender.right()));
    RichteDialogEin(*this, titel);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // The suggestion starts selected, so typing replaces it.
    Text1->selectAll();
    SetzeTabReihenfolge({Text1, Command1, Command2});
}

// The cleaned name; FrageName keeps the raw text separately for the next round.
QString KatalogNameForm::Name() const { return KatalogNameBereinigt(Text1->text()); }

// --- Verschieben ------------------------------------------------------------

KatalogWahlForm::KatalogWahlForm(const QString &hauptOrdner, const QString &offen,
                                 const QString &kassette, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KatalogWahlForm"));
    auto *label = new QLabel(QStringLiteral("Die Kassette ") + Zitiert(kassette)
                                 + QStringLiteral(" verschieben &in:"),
                             this);
    RichteLabelEin(label);
    Liste1 = NeueListe(this, {QStringLiteral("Katalog"), QStringLiteral("Kassetten")});
    label->setBuddy(Liste1);
    BemesseListe(Liste1, {QStringLiteral("Hauptkatalog"), QStringLiteral("beschädigt")});
    for (const KatalogUeberblick &k : ListeKataloge(hauptOrdner)) {
        // The open catalogue is left out, since a cassette is moved away from it.
        if (k.name == offen)
            continue;
        auto *zeile = new QTreeWidgetItem(Liste1);
        zeile->setText(0, KatalogAnzeige(k.name));
        zeile->setData(0, KatalogNameRolle, k.name);
        zeile->setText(1, k.lesbar ? QString::number(k.kassetten) : QStringLiteral("beschädigt"));
        zeile->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    Command1 = Knopf(this, "Command1", QStringLiteral("Verschieben"));
    Command2 = Knopf(this, "Command2", QStringLiteral("Abbrechen"));
    RichteKnoepfeEin(*this, Command1);

    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(label);
    haupt->addWidget(Liste1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    haupt->addLayout(knoepfe);
    RichteDialogEin(*this, QStringLiteral("Kassette verschieben"));
    MacheGroessenveraenderlich(*this);

    // Shared by the button and the double-click; with no row selected it leaves the dialog open.
    const auto waehle = [this] {
        const QList<QTreeWidgetItem *> zeilen = Liste1->selectedItems();
        if (zeilen.isEmpty())
            return;
        gewaehlt = zeilen.first()->data(0, KatalogNameRolle).toString();
        accept();
    };
    connect(Command1, &QPushButton::clicked, this, waehle);
    connect(Liste1, &QTreeWidget::itemDoubleClicked, this, waehle);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Liste1, &QTreeWidget::itemSelectionChanged, this,
            [this] { Command1->setEnabled(!Liste1->selectedItems().isEmpty()); });
    // The first catalogue is preselected if there is one; with an empty list, no row is selected
    // and "Verschieben" stays disabled.
    if (QTreeWidgetItem *erste = Liste1->topLevelItem(0)) {
        Liste1->setCurrentItem(erste);
        erste->setSelected(true);
    }
    Command1->setEnabled(!Liste1->selectedItems().isEmpty());
    SetzeTabReihenfolge({Liste1, Command1, Command2});
}

// True when at least one catalogue other than the open one was listed.
bool KatalogWahlForm::HatZiele() const { return Liste1->topLevelItemCount() > 0; }

void KatalogWahlForm::done(int ergebnis)
{
    // Saves the size on every way of closing, as in KatalogeForm::done.
    Einstellungen().setValue(GroessenSchluessel(*this), size());
    QDialog::done(ergebnis);
}
