// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/suchdialoge.h"

#include "core/katalog.h"
#include "core/kataloge.h"
#include "core/zeit.h"
#include "dialogs/dialogstil.h"
#include "dialogs/eingabefilter.h"
#include "dialogs/einstellungen.h"
#include "dialogs/vollerzellentext.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace {

// Rows the tables show without scrolling.
constexpr int SichtbareTreffer = 12;

// In the user's configuration folder ($XDG_CONFIG_HOME/kalvoren), as the
// label dialog keeps its sheet.
QString AlleSchluessel(const QObject &dialog)
{
    return dialog.objectName() + QStringLiteral("/AlleKataloge");
}

const QString KatalogKopf = QStringLiteral("Katalog");

} // namespace

QString &LetzteFilmsuche()
{
    static QString text;
    return text;
}

QString AnzahlFilmeText(int anzahl)
{
    if (anzahl == 0)
        return QStringLiteral("Kein Film gefunden");
    if (anzahl == 1)
        return QStringLiteral("1 Film gefunden");
    return QStringLiteral("%1 Filme gefunden").arg(anzahl);
}

QString AnzahlKassettenText(int anzahl)
{
    if (anzahl == 0)
        return QStringLiteral("Keine Kassette hat genug Platz");
    if (anzahl == 1)
        return QStringLiteral("1 Kassette mit genug Platz");
    return QStringLiteral("%1 Kassetten mit genug Platz").arg(anzahl);
}

// --- sorting ----------------------------------------------------------------

SortierteTabelle::SortierteTabelle(QObject *parent)
    : QSortFilterProxyModel(parent), collator(QLocale(QLocale::German, QLocale::Germany))
{
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
}

void SortierteTabelle::setSourceModel(QAbstractItemModel *quelle)
{
    // New or changed rows: the places are made again when next needed.
    // Connected before the proxy connects its own, so they are forgotten
    // before it sorts the new rows.
    const auto vergiss = [this] { raenge.clear(); };
    connect(quelle, &QAbstractItemModel::modelReset, this, vergiss);
    connect(quelle, &QAbstractItemModel::layoutChanged, this, vergiss);
    connect(quelle, &QAbstractItemModel::dataChanged, this, vergiss);
    connect(quelle, &QAbstractItemModel::rowsInserted, this, vergiss);
    connect(quelle, &QAbstractItemModel::rowsRemoved, this, vergiss);
    QSortFilterProxyModel::setSourceModel(quelle);
}

const std::vector<int> &SortierteTabelle::Raenge(int spalte) const
{
    const QAbstractItemModel *quelle = sourceModel();
    const int n = quelle->rowCount();
    auto gefunden = raenge.find(spalte);
    if (gefunden != raenge.end() && gefunden->second.size() == size_t(n))
        return gefunden->second;
    raenge.erase(spalte);
    std::vector<QCollatorSortKey> schluessel;
    schluessel.reserve(size_t(n));
    for (int zeile = 0; zeile < n; ++zeile)
        schluessel.push_back(collator.sortKey(quelle->index(zeile, spalte).data().toString()));
    std::vector<int> reihe(static_cast<size_t>(n));
    std::iota(reihe.begin(), reihe.end(), 0);
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
        return schluessel[size_t(a)].compare(schluessel[size_t(b)]) < 0;
    });
    // Equal texts share a place, so that the table's own order decides.
    std::vector<int> platz(static_cast<size_t>(n));
    for (size_t i = 0; i < reihe.size(); ++i) {
        const bool gleich
            = i > 0 && schluessel[size_t(reihe[i - 1])].compare(schluessel[size_t(reihe[i])]) == 0;
        platz[size_t(reihe[i])] = gleich ? platz[size_t(reihe[i - 1])] : int(i);
    }
    return raenge.emplace(spalte, std::move(platz)).first->second;
}

bool SortierteTabelle::lessThan(const QModelIndex &links, const QModelIndex &rechts) const
{
    const QVariant a = links.data(SortierRolle);
    const QVariant b = rechts.data(SortierRolle);
    int vergleich = 0;
    if (a.isValid() && b.isValid()) {
        vergleich = a.toInt() - b.toInt();
    } else {
        const std::vector<int> &platz = Raenge(links.column());
        vergleich = platz[size_t(links.row())] - platz[size_t(rechts.row())];
    }
    // A cassette's films stay in their order on the tape.
    return vergleich != 0 ? vergleich < 0 : links.row() < rechts.row();
}

// --- the films -------------------------------------------------------------

FilmTabelle::FilmTabelle(const Katalog &katalog, QObject *parent)
    : FilmTabelle(KatalogReihe(QString(), katalog), parent)
{}

FilmTabelle::FilmTabelle(const KatalogReihe &reihe, QObject *parent)
    : QAbstractTableModel(parent), spalten(reihe.Anzahl() > 1 ? Spalten + 1 : Spalten)
{
    for (int i = 0; i < reihe.Anzahl(); ++i)
        namen.push_back(reihe[i].name);
    for (int i = 0; i < reihe.Anzahl(); ++i) {
        const Katalog &katalog = *reihe[i].katalog;
        const QString anzeige = KatalogAnzeige(reihe[i].name);
        for (int k = 1; k <= katalog.AnzKassetten; ++k) {
            const Kassette &kassette = katalog.Kassetten[k];
            // The start times as the main window computes them: each film starts
            // where the one before it ends.
            Zeit start = kassette.Startzeit;
            for (int f = 1; f <= kassette.AnzahlFilme; ++f) {
                const Film &film = katalog.Filme[k][f];
                if (f > 1)
                    start = AddZeit(start, katalog.Filme[k][f - 1].Laenge);
                const Zeit band = BandStelle(katalog, k, f);
                zeilen.push_back(Zeile{
                    {k, f},
                    {kassette.Name, QString::number(f), FormatZeit(start), FormatZeit(band),
                     film.Sender, film.Name, film.Infos, FormatZeit(film.Laenge), anzeige},
                    {-1, f, InMinuten(start), InMinuten(band), -1, -1, -1, InMinuten(film.Laenge),
                     // The first catalogue first, then the others in their order.
                     i},
                    SuchText(katalog, k, f), size_t(i)});
            }
        }
    }
}

int FilmTabelle::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(zeilen.size());
}

int FilmTabelle::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : spalten;
}

QVariant FilmTabelle::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Zeile &zeile = zeilen[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return zeile.zellen[size_t(index.column())];
    if (role == SortierRolle && zeile.schluessel[size_t(index.column())] >= 0)
        return zeile.schluessel[size_t(index.column())];
    return {};
}

QVariant FilmTabelle::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QString koepfe[Spalten]
        = {QStringLiteral("Kassette"), QStringLiteral("Nr"),     QStringLiteral("Zeit"),
           QStringLiteral("Band"),     QStringLiteral("Sender"), QStringLiteral("Film"),
           QStringLiteral("Infos"),    QStringLiteral("Länge")};
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0
        || section >= spalten)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == Spalten ? KatalogKopf : koepfe[section];
}

FilmFilter::FilmFilter(FilmTabelle &quelle, QObject *parent)
    : SortierteTabelle(parent), quelle(quelle), passt(size_t(quelle.rowCount()), 1)
{
    setSourceModel(&quelle);
}

void FilmFilter::SetzeAnfrage(QStringView eingabe)
{
    const Suchanfrage anfrage(eingabe);
    std::vector<char> neu(passt.size());
    for (size_t zeile = 0; zeile < neu.size(); ++zeile)
        neu[zeile] = anfrage.Passt(quelle.SuchTextVon(int(zeile)));
    // A keystroke that keeps the same films leaves the view alone.
    if (neu == passt)
        return;
    passt = std::move(neu);
    // All rows at once: the views lay out anew instead of hearing of every
    // run of removed or added rows, which costs more when hits are scattered.
    invalidate();
}

FilmStelle FilmFilter::Stelle(int zeile) const
{
    return quelle.Stelle(mapToSource(index(zeile, 0)).row());
}

const QString &FilmFilter::KatalogVon(int zeile) const
{
    return quelle.KatalogVon(mapToSource(index(zeile, 0)).row());
}

bool FilmFilter::filterAcceptsRow(int zeile, const QModelIndex &) const
{
    return passt[size_t(zeile)] != 0;
}

// --- the cassettes -----------------------------------------------------------

PlatzTabelle::PlatzTabelle(const Katalog &katalog, QObject *parent)
    : PlatzTabelle(KatalogReihe(QString(), katalog), parent)
{}

PlatzTabelle::PlatzTabelle(KatalogReihe reihe, QObject *parent)
    : QAbstractTableModel(parent), reihe(std::move(reihe))
{}

void PlatzTabelle::SetzeLaenge(std::optional<Zeit> laenge)
{
    beginResetModel();
    if (laenge) {
        liste = KassettenMitPlatzInKatalogen(reihe, *laenge);
        ausgelassen = AusgelasseneInKatalogen(reihe, *laenge);
    } else {
        liste.clear();
        ausgelassen = {};
    }
    endResetModel();
}

int PlatzTabelle::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(liste.size());
}

int PlatzTabelle::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : (reihe.Anzahl() > 1 ? Spalten + 1 : Spalten);
}

QVariant PlatzTabelle::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != SortierRolle))
        return {};
    const KatalogPlatz &eintrag = liste[size_t(index.row())];
    const KassettenPlatz &platz = eintrag.platz;
    const bool text = role == Qt::DisplayRole;
    switch (index.column()) {
    case 0:
        return text ? QVariant(reihe[eintrag.katalog].katalog->Kassetten[platz.kassette].Name)
                    : QVariant();
    case Spalten:
        return text ? QVariant(KatalogAnzeige(reihe[eintrag.katalog].name))
                    : QVariant(eintrag.katalog);
    case 1:
        return text ? QVariant(FormatZeit(AusMinuten(platz.freiMinuten)))
                    : QVariant(platz.freiMinuten);
    case 2:
        return text ? QVariant(FormatZeit(platz.naechsterStart))
                    : QVariant(InMinuten(platz.naechsterStart));
    case 3:
        return text ? QVariant(FormatZeit(platz.band)) : QVariant(InMinuten(platz.band));
    default:
        return text ? QVariant(QString::number(platz.filme)) : QVariant(platz.filme);
    }
}

QVariant PlatzTabelle::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QString koepfe[Spalten]
        = {QStringLiteral("Kassette"), QStringLiteral("Frei"), QStringLiteral("Nächster Film ab"),
           QStringLiteral("Band"), QStringLiteral("Filme")};
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0
        || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == Spalten ? KatalogKopf : koepfe[section];
}

// --- the dialogs -----------------------------------------------------------------

SuchFormular::SuchFormular(const QString &titel, const char *objektName,
                           const QString &beschriftung, const QString &tabellenName,
                           const QString &anzahlBeschreibung, bool mitEcho, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(objektName));

    Label1 = Neu<QLabel>(this, "Label1");
    RichteLabelEin(Label1);
    Label1->setText(beschriftung);
    Text1 = Neu<QLineEdit>(this, "Text1");
    // A screen reader names the box after its caption.
    Label1->setBuddy(Text1);
    if (mitEcho) {
        // Beside a time box, its echo: what the box reads, or "Fehler".
        Label2 = Neu<QLabel>(this, "Label2");
        RichteLabelEin(Label2, true, true);
    }

    Tabelle1 = Neu<QTableView>(this, "Tabelle1");
    Tabelle1->setAccessibleName(tabellenName);
    Tabelle1->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabelle1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabelle1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons instead of walking its cells.
    Tabelle1->setTabKeyNavigation(false);
    Tabelle1->setShowGrid(false);
    Tabelle1->setWordWrap(false);
    Tabelle1->setItemDelegate(new VollerZellenText(Tabelle1));
    Tabelle1->verticalHeader()->hide();
    Tabelle1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Tabelle1->horizontalHeader()->setSectionsMovable(false);

    // The count is announced as the text it shows; what it counts is said
    // beside that.
    LabelAnzahl = Neu<QLabel>(this, "LabelAnzahl");
    RichteLabelEin(LabelAnzahl);
    LabelAnzahl->setAccessibleDescription(anzahlBeschreibung);
    LabelNichtGelesen = Neu<QLabel>(this, "LabelNichtGelesen");
    RichteLabelEin(LabelNichtGelesen);
    LabelNichtGelesen->hide();

    Command1 = new QPushButton(QStringLiteral("Anzeigen"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    RichteKnoepfeEin(*this, Command1);

    auto *haupt = new QVBoxLayout(this);
    eingabe = new QHBoxLayout;
    eingabe->addWidget(Label1);
    if (Label2) {
        // The time box and its echo wide enough for their texts.
        const int breite = fontMetrics().horizontalAdvance(QStringLiteral("00:00 Fehler"));
        Text1->setMinimumWidth(breite);
        Label2->setMinimumWidth(breite);
        eingabe->addWidget(Text1);
        eingabe->addWidget(Label2);
        eingabe->addStretch(1);
    } else {
        eingabe->addWidget(Text1, 1);
    }
    haupt->addLayout(eingabe);
    haupt->addWidget(Tabelle1, 1); // all the height the window gains
    haupt->addWidget(LabelAnzahl);
    haupt->addWidget(LabelNichtGelesen);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    haupt->addLayout(knoepfe);
    RichteDialogEin(*this, titel);
    // Unlike the editing dialogs these windows can be resized: a long title
    // or info is read best in a wide table. The layout keeps them from
    // getting smaller than their texts need.
    setWindowFlags(windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
    // Resized by the window's border; a size grip would sit on "Abbrechen".
    haupt->setSizeConstraint(QLayout::SetDefaultConstraint);

    Text1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Waehle(GewaehlteZeile()); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Tabelle1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { Waehle(index.row()); });
}

void SuchFormular::MacheKaestchen(const QString &hauptOrdner)
{
    // Only where there is more than one catalogue: a user who never makes a
    // second one sees the dialog as it always was.
    if (hauptOrdner.isEmpty() || WeitereKataloge(hauptOrdner).isEmpty())
        return;
    Check1 = Neu<QCheckBox>(this, "Check1");
    Check1->setText(QStringLiteral("In allen &Katalogen"));
    Check1->setChecked(Einstellungen().value(AlleSchluessel(*this), false).toBool());
    eingabe->addWidget(Check1);
    connect(Check1, &QCheckBox::toggled, this,
            [this](bool an) { Einstellungen().setValue(AlleSchluessel(*this), an); });
}

void SuchFormular::ZeigeNichtGelesen(const QStringList &namen)
{
    QStringList zeilen;
    for (const QString &name : namen)
        zeilen << QStringLiteral("Katalog „") + KatalogAnzeige(name)
                + QStringLiteral("“ konnte nicht gelesen werden.");
    LabelNichtGelesen->setText(zeilen.join(u'\n'));
    LabelNichtGelesen->setVisible(!zeilen.isEmpty());
}

bool SuchFormular::AlleKataloge() const { return Check1 && Check1->isChecked(); }

void SuchFormular::SetzeModell(QAbstractItemModel *modell, QStringList muster,
                               const QList<int> &dehnbar)
{
    if (modell->columnCount() > muster.size())
        muster.push_back(QStringLiteral("Hauptkatalog"));
    QItemSelectionModel *alteAuswahl = Tabelle1->selectionModel();
    Tabelle1->setModel(modell);
    if (alteAuswahl)
        alteAuswahl->deleteLater();
    // Each column as wide as its caption or a typical entry, whichever is
    // wider; the columns that hold names share what the window has beyond.
    QHeaderView *kopf = Tabelle1->horizontalHeader();
    // A click on a header sorts by that column, a second click the other way
    // round, a third gives back the table's own order (best fit first, or
    // the catalogue's). It opens unsorted. Set first, so that the captions'
    // widths below have room for the sort arrow.
    kopf->setSortIndicatorClearable(true);
    kopf->setSortIndicator(-1, Qt::AscendingOrder);
    Tabelle1->setSortingEnabled(true);

    const QFontMetrics fm = Tabelle1->fontMetrics();
    const int rand = 2 * fm.averageCharWidth();
    int breite = 0;
    for (int spalte = 0; spalte < muster.size(); ++spalte) {
        const int b
            = qMax(kopf->sectionSizeHint(spalte), fm.horizontalAdvance(muster[spalte]) + rand);
        kopf->resizeSection(spalte, b);
        breite += b;
    }
    kopf->setStretchLastSection(false);
    for (int spalte : dehnbar)
        kopf->setSectionResizeMode(spalte, QHeaderView::Stretch);
    const int rahmen = 2 * Tabelle1->frameWidth();
    Tabelle1->setMinimumSize(
        breite + rahmen + Tabelle1->verticalScrollBar()->sizeHint().width(),
        kopf->sizeHint().height()
            + SichtbareTreffer * Tabelle1->verticalHeader()->defaultSectionSize() + rahmen);

    // The smallest size shows every text whole; the size of the last time
    // is taken again where it is not smaller than that or beyond the screen.
    layout()->activate();
    QFont fett = font();
    fett.setBold(true);
    const QFontMetrics titel(fett);
    // The title bar as the other dialogs reserve it: the bold title, the
    // icon and three buttons.
    const int titelBreite = titel.horizontalAdvance(windowTitle()) + 8 * titel.height();
    setMinimumSize(layout()->totalMinimumSize().expandedTo(QSize(titelBreite, 0)));
    if (groesseGesetzt) {
        // A column more: the window grows where it must, no more.
        resize(size().expandedTo(minimumSize()));
        return;
    }
    groesseGesetzt = true;
    QSize groesse = layout()->totalSizeHint().expandedTo(minimumSize());
    const QSize gespeichert = Einstellungen().value(GroessenSchluessel(*this)).toSize();
    if (gespeichert.isValid())
        groesse = gespeichert.expandedTo(minimumSize());
    if (const QScreen *schirm = screen())
        groesse = groesse.boundedTo(schirm->availableSize()).expandedTo(minimumSize());
    resize(groesse);
}

int SuchFormular::GewaehlteZeile() const
{
    const QModelIndexList zeilen = Tabelle1->selectionModel()->selectedRows();
    if (!zeilen.isEmpty())
        return zeilen.first().row();
    return Tabelle1->model()->rowCount() > 0 ? 0 : -1;
}

void SuchFormular::ZeigeAnzahl(const QString &text)
{
    LabelAnzahl->setText(text);
    Command1->setEnabled(Tabelle1->model()->rowCount() > 0);
}

void SuchFormular::done(int ergebnis)
{
    Einstellungen().setValue(GroessenSchluessel(*this), size());
    QDialog::done(ergebnis);
}

bool SuchFormular::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The arrow and page keys in the box move through the table, so a hit is
    // chosen without leaving the box.
    if (objekt == Text1 && ereignis->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(ereignis)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QApplication::sendEvent(Tabelle1, ereignis);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

FilmSuchenForm::FilmSuchenForm(const Katalog &katalog, QWidget *parent,
                               const QString &hauptOrdner, const QString &offenName)
    : SuchFormular(QStringLiteral("Film suchen"), "FilmSuchenForm", QStringLiteral("Suchen nach:"),
                   QStringLiteral("Gefundene Filme"), QStringLiteral("Anzahl der gefundenen Filme"),
                   false, parent),
      katalog(katalog),
      hauptOrdner(hauptOrdner),
      offenName(offenName)
{
    MacheKaestchen(hauptOrdner);
    Fuelle();
    // The last search of this run again, selected: typing replaces it, and
    // Enter shows the film found last time.
    Text1->setText(LetzteFilmsuche());
    connect(Text1, &QLineEdit::textChanged, this, &FilmSuchenForm::Text1_Change);
    if (Check1) {
        connect(Check1, &QCheckBox::toggled, this, [this] {
            Fuelle();
            Text1_Change();
        });
    }
    Text1_Change();
    QList<QWidget *> reihenfolge{Label1, Text1};
    if (Check1)
        reihenfolge.push_back(Check1);
    reihenfolge += {Tabelle1, LabelAnzahl, Command1, Command2};
    SetzeTabReihenfolge(reihenfolge);
    Text1->selectAll();
}

void FilmSuchenForm::Fuelle()
{
    // The other catalogues are read now, each time the box is ticked, and
    // kept only as the table's texts.
    FilmTabelle *alteTabelle = tabelle;
    FilmFilter *alterFilter = filter;
    const KatalogReihe reihe = AlleKataloge()
                                   ? KatalogReihe::Alle(hauptOrdner, offenName, katalog)
                                   : KatalogReihe(offenName, katalog);
    ZeigeNichtGelesen(reihe.Ausgelassen());
    tabelle = new FilmTabelle(reihe, this);
    filter = new FilmFilter(*tabelle, this);
    const QString x = QStringLiteral("x");
    SetzeModell(filter,
                // Narrower names than a table of fixed width would need: the
                // window grows, and a cut name shows whole as a tooltip.
                {x.repeated(18), QStringLiteral("25"), QStringLiteral("00:00"),
                 QStringLiteral("00:00"), x.repeated(10), x.repeated(24), x.repeated(16),
                 QStringLiteral("00:00")},
                {5, 6});
    delete alterFilter;
    delete alteTabelle;
}

void FilmSuchenForm::done(int ergebnis)
{
    LetzteFilmsuche() = Text1->text();
    SuchFormular::done(ergebnis);
}

void FilmSuchenForm::Text1_Change()
{
    filter->SetzeAnfrage(Text1->text());
    ZeigeAnzahl(AnzahlFilmeText(filter->rowCount()));
}

void FilmSuchenForm::Waehle(int zeile)
{
    if (zeile < 0)
        return;
    gewaehlt = filter->Stelle(zeile);
    gewaehlterKatalog = filter->KatalogVon(zeile);
    accept();
}

PlatzSuchenForm::PlatzSuchenForm(const Katalog &katalog, QWidget *parent,
                                 const QString &hauptOrdner, const QString &offenName)
    : SuchFormular(QStringLiteral("Platz für eine Aufnahme"), "PlatzSuchenForm",
                   QStringLiteral("Länge:"), QStringLiteral("Kassetten mit genug Platz"),
                   QStringLiteral("Anzahl der Kassetten mit genug Platz"), true, parent),
      katalog(katalog),
      hauptOrdner(hauptOrdner),
      offenName(offenName)
{
    MacheKaestchen(hauptOrdner);
    // The box reads a length as the film dialogs do: minutes when bare, the
    // same filter, the same echo beside it.
    Label2->setAccessibleDescription(QStringLiteral("Länge, gelesen"));
    Text1->setAlignment(Qt::AlignHCenter);
    SetzeEingabefilter(Text1);
    Text1->setText(QStringLiteral("01:30"));

    // One line below the count for the cassettes that would have the time
    // but cannot take the film. Its room is kept while it is hidden, wide
    // enough for its longest form, so the window does not jump as one types.
    LabelWeitere = Neu<QLabel>(this, "LabelWeitere");
    RichteLabelEin(LabelWeitere);
    LabelWeitere->setText(AusgelassenText({MaxKassetten, MaxKassetten, MaxKassetten}));
    LabelWeitere->setMinimumSize(LabelWeitere->sizeHint());
    QSizePolicy politik = LabelWeitere->sizePolicy();
    politik.setRetainSizeWhenHidden(true);
    LabelWeitere->setSizePolicy(politik);
    LabelWeitere->hide();
    static_cast<QBoxLayout *>(layout())->insertWidget(layout()->indexOf(LabelAnzahl) + 1,
                                                      LabelWeitere);

    Fuelle();
    connect(Text1, &QLineEdit::textChanged, this, &PlatzSuchenForm::Text1_Change);
    if (Check1) {
        connect(Check1, &QCheckBox::toggled, this, [this] {
            Fuelle();
            Text1_Change();
        });
    }
    Text1_Change();
    QList<QWidget *> reihenfolge{Label1, Text1, Label2};
    if (Check1)
        reihenfolge.push_back(Check1);
    reihenfolge += {Tabelle1, LabelAnzahl, LabelWeitere, Command1, Command2};
    SetzeTabReihenfolge(reihenfolge);
    // Typing replaces the proposed length.
    Text1->selectAll();
}

void PlatzSuchenForm::Fuelle()
{
    // The other catalogues are read now, each time the box is ticked, and
    // kept with the table while it shows them.
    PlatzTabelle *alteTabelle = tabelle;
    SortierteTabelle *alteSortierung = sortiert;
    KatalogReihe reihe = AlleKataloge() ? KatalogReihe::Alle(hauptOrdner, offenName, katalog)
                                        : KatalogReihe(offenName, katalog);
    ZeigeNichtGelesen(reihe.Ausgelassen());
    tabelle = new PlatzTabelle(std::move(reihe), this);
    sortiert = new SortierteTabelle(this);
    sortiert->setSourceModel(tabelle);
    const QString x = QStringLiteral("x");
    SetzeModell(sortiert,
                {x.repeated(24), QStringLiteral("00:00"), QStringLiteral("00:00"),
                 QStringLiteral("00:00"), QStringLiteral("25")},
                {0});
    delete alteSortierung;
    delete alteTabelle;
}

void PlatzSuchenForm::Text1_Change()
{
    bool fehler = false;
    const Zeit laenge = ParseZeit(Text1->text(), fehler, ZeitModus::Minuten, false);
    Label2->setText(fehler ? QStringLiteral("Fehler") : FormatZeit(laenge));
    tabelle->SetzeLaenge(fehler ? std::nullopt : std::optional<Zeit>(laenge));
    // A length that cannot be read finds no cassette; saying so would blame
    // the catalogue for a typing slip.
    ZeigeAnzahl(fehler ? UngueltigeLaengeText : AnzahlKassettenText(sortiert->rowCount()));
    const QString weitere = AusgelassenText(tabelle->Weggelassen());
    LabelWeitere->setText(weitere);
    LabelWeitere->setVisible(!weitere.isEmpty());
}

void PlatzSuchenForm::Waehle(int zeile)
{
    if (zeile < 0)
        return;
    const int quelle = sortiert->mapToSource(sortiert->index(zeile, 0)).row();
    gewaehlt = tabelle->Kassette(quelle);
    gewaehlterKatalog = tabelle->KatalogVon(quelle);
    accept();
}
