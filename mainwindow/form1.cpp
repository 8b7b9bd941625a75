// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/form1.h"

#include "ausgabe/ausgabebefehle.h"
#include "ausgabe/etiketten.h"
#include "ausgabe/htmlexport.h"
#include "ausgabe/zerlegen.h"
#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/kataloge.h"
#include "core/katalogstand.h"
#include "core/plattform.h"
#include "core/sicherung.h"
#include "core/zeit.h"
#include "dialogs/dialogstil.h"
#include "dialogs/katalogdialoge.h"
#include "dialogs/qttexte.h"
#include "dialogs/vollerzellentext.h"
#include "mainwindow/erstesbild.h"
#include "mainwindow/fenstersymbol.h"
#include "mainwindow/katalogsperre.h"
#include "mainwindow/startstil.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace {

// Positions in the window are designed in twips; 15 twips make a pixel.
constexpr int Px(int twips) { return twips / 15; }

// The layout computes in single precision like the rest of the window's
// arithmetic; a control can only take whole pixels, so the value is rounded
// to the nearest one (ties to even) and a negative width becomes 0.
int Pixel(float wert)
{
    const long p = std::lrint(wert);
    return p < 0 ? 0 : static_cast<int>(p);
}

const QString KeineKassette = QStringLiteral("Aktuelle Kassette: keine Kassette ausgewählt");

// The share of the table's width, in tenths, that each column gets.
constexpr int Zehntel[] = {1, 1, 5, 2, 1};

} // namespace

Form1::Form1(Katalog &katalog, Plattform &plattform, QWidget *parent)
    : QMainWindow(parent), katalog(katalog), plattform(plattform)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kalvoren"));

    // Controls sit at absolute positions; Form_Resize places them.
    zentrum = new QWidget(this);
    zentrum->setObjectName(QStringLiteral("Zentrum"));
    setCentralWidget(zentrum);
    zentrum->installEventFilter(this);

    List1 = new QListWidget(zentrum);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Kassetten"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setItemDelegate(new VollerZellenText(List1));
    List1->setGeometry(Px(0), Px(0), Px(2055), Px(3180));
    List1->installEventFilter(this);

    ListView1 = new QTreeWidget(zentrum);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Filme"));
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setExpandsOnDoubleClick(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);
    // The layout gives every column its width; the header must not stretch
    // or clamp them.
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionsMovable(false);
    ListView1->header()->setMinimumSectionSize(0);
    ListView1->setItemDelegate(new VollerZellenText(ListView1));
    ListView1->setGeometry(Px(2160), Px(0), Px(7575), Px(3135));
    ListView1->installEventFilter(this);

    for (QLabel **label : {&Label1, &Label2}) {
        *label = new QLabel(zentrum);
        (*label)->setFrameStyle(QFrame::Box | QFrame::Plain);
        (*label)->setLineWidth(1);
        (*label)->setAlignment(Qt::AlignCenter);
        (*label)->setTextFormat(Qt::PlainText); // a cassette name is never markup
        (*label)->setFocusPolicy(Qt::NoFocus);
    }
    Label1->setObjectName(QStringLiteral("Label1"));
    ZeigtEingabe(Label1); // a long cassette name shows whole as a tooltip
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1->setGeometry(Px(0), Px(3360), Px(3615), Px(255));
    Label2->setGeometry(Px(4200), Px(3360), Px(2655), Px(255));
    SetzeBeschriftungshoehe();

    setTabOrder(List1, ListView1);

    StartTimer = new QTimer(this);
    StartTimer->setObjectName(QStringLiteral("StartTimer"));
    StartTimer->setSingleShot(true);
    StartTimer->setInterval(100);
    connect(StartTimer, &QTimer::timeout, this, &Form1::StartTimer_Timer);

    // The list's Click is a change of its selection, by mouse or keyboard. A
    // current item that Qt sets when the list gets the focus is no selection.
    connect(List1, &QListWidget::itemSelectionChanged, this, &Form1::List1_Click);
    // Only the user scrolls the list: arrows, page areas, slider, wheel.
    // Range changes after a refill or a resize move the bar's value too, but
    // they are no scrolling and must leave the selection alone.
    connect(List1->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int) { List1_Scroll(); });
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this] { Befehl(SetKassettenEigenschaften_Click); });

    // A row of the table is chosen when it becomes selected, by mouse or
    // keyboard; clicking the row that is already selected chooses it again.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> gewaehlt = ListView1->selectedItems();
        if (!gewaehlt.isEmpty())
            ListView1_ItemClick(ListView1->indexOfTopLevelItem(gewaehlt.first()) + 1);
    });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item->isSelected())
            ListView1_ItemClick(ListView1->indexOfTopLevelItem(item) + 1);
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { Befehl(SetFilmEigenschaften_Click); });

    BaueMenue();

    // What the first frame does not need comes right after it: the exact
    // measure of the table's header (see StartStil) and the icon of every
    // window, whose pictures take a good part of a start to decode.
    NachErstemBild(*this, [this] {
        QHeaderView *kopf = ListView1->header();
        if (auto *stil = qobject_cast<StartStil *>(kopf->style())) {
            stil->ErstesBildGezeigt();
            // The style measures headers differently from now on, which the
            // header learns as from any change of its style: the header
            // itself and its viewport, which measures the sections again.
            for (QWidget *w : {static_cast<QWidget *>(kopf), kopf->viewport()}) {
                QEvent wechsel(QEvent::StyleChange);
                QCoreApplication::sendEvent(w, &wechsel);
            }
        }
        SetzeFenstersymbol();
    });
}

Form1::~Form1() = default;

void Form1::BaueMenue()
{
    QMenuBar *leiste = menuBar();
    const auto menue = [&](const char *name, const QString &titel) {
        QMenu *m = leiste->addMenu(titel);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    const auto eintrag
        = [&](QMenu *m, const char *name, const QString &titel, void (*befehl)(Umgebung &)) {
              QAction *a = m->addAction(titel);
              a->setObjectName(QLatin1String(name));
              connect(a, &QAction::triggered, this, [this, befehl] { Befehl(befehl); });
              return a;
          };

    S1 = menue("S1", QStringLiteral("&Neu"));
    NeuKassette = eintrag(S1, "NeuKassette", QStringLiteral("&Kassette"), NeuKassette_Click);
    NeuFilm = eintrag(S1, "NeuFilm", QStringLiteral("&Film"), NeuFilm_Click);
    NeuSender = eintrag(S1, "NeuSender", QStringLiteral("&Sender"), NeuSender_Click);

    S2 = menue("S2", QStringLiteral("&Löschen"));
    LoeschenSender = eintrag(S2, "LoeschenSender", QStringLiteral("&Sender"), LoeschenSender_Click);
    LoeschenKassette = eintrag(S2, "LoeschenKassette", QStringLiteral("aktuelle &Kassette"),
                               LoeschenKassette_Click);
    LoeschenFilm
        = eintrag(S2, "LoeschenFilm", QStringLiteral("aktuellen &Film"), LoeschenFilm_Click);

    S3 = menue("S3", QStringLiteral("aktuelle &Kassette"));
    SetKassettenEigenschaften
        = eintrag(S3, "SetKassettenEigenschaften", QStringLiteral("&Eigenschaften setzen"),
                  SetKassettenEigenschaften_Click);

    S4 = menue("S4", QStringLiteral("aktueller &Film"));
    SetFilmEigenschaften
        = eintrag(S4, "SetFilmEigenschaften", QStringLiteral("&Eigenschaften setzen"),
                  SetFilmEigenschaften_Click);

    // A start makes only the items of "Extras" that a shortcut reaches
    // while the menu is shut; the rest, in their places, when it first opens.
    S5 = menue("S5", QStringLiteral("E&xtras"));
    BaueSuche();
    BaueVerlauf();
    connect(S5, &QMenu::aboutToShow, this, &Form1::ErgaenzeExtras);

    // "&Ende" has no items: choosing it in the bar runs it at once.
    Ende = leiste->addAction(QStringLiteral("&Ende"));
    Ende->setObjectName(QStringLiteral("Ende"));
    connect(Ende, &QAction::triggered, this, &Form1::Ende_Click);
}

// "Film suchen …".
void Form1::BaueSuche()
{
    // The dialogs and what they show are made only when an item is chosen.
    FilmSuchen = S5->addAction(QStringLiteral("Film &suchen …"));
    FilmSuchen->setObjectName(QStringLiteral("FilmSuchen"));
    FilmSuchen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(FilmSuchen, &QAction::triggered, this, [this] { Befehl(FilmSuchen_Click); });
}

void Form1::ErgaenzeExtras()
{
    // The menu shows shortcut texts and sizes itself for them right after
    // this signal: Qt's German texts must be there first, or the menu says
    // "Ctrl+F" and keeps a width too narrow for "Strg+Umschalt+Z".
    LadeQtTexte();
    if (PlatzSuchen)
        return;
    // The catalogues come first, before the search group.
    Kataloge = new QAction(QStringLiteral("K&ataloge …"), S5);
    Kataloge->setObjectName(QStringLiteral("Kataloge"));
    S5->insertAction(FilmSuchen, Kataloge);
    connect(Kataloge, &QAction::triggered, this, &Form1::Kataloge_Click);
    KassetteVerschieben
        = new QAction(QStringLiteral("Kassette in anderen Katalog &verschieben …"), S5);
    KassetteVerschieben->setObjectName(QStringLiteral("KassetteVerschieben"));
    S5->insertAction(FilmSuchen, KassetteVerschieben);
    connect(KassetteVerschieben, &QAction::triggered, this, &Form1::KassetteVerschieben_Click);
    S5->insertSeparator(FilmSuchen);
    // The rest of the search group, before the undo group.
    PlatzSuchen = ExtrasEintrag("PlatzSuchen", QStringLiteral("&Platz für eine Aufnahme …"),
                                PlatzSuchen_Click, Rueckgaengig);
    Uebersicht = ExtrasEintrag("Uebersicht", QStringLiteral("Ü&bersicht …"), Uebersicht_Click,
                               Rueckgaengig);
    S5->insertSeparator(Rueckgaengig);
    // After "Wiederherstellen", the last item so far.
    SicherungWiederherstellen = ExtrasEintrag("SicherungWiederherstellen",
                                              QStringLiteral("Sicherung wieder&herstellen …"),
                                              SicherungWiederherstellen_Click);
    S5->addSeparator();
    BaueCsv();
    S5->addSeparator();
    BaueAusgabe();
    S5->addSeparator();
    BaueVideo();
}

// "Rückgängig" and "Wiederherstellen". Both stay disabled until the first
// command has made the history and a step can be undone or redone.
void Form1::BaueVerlauf()
{
    Rueckgaengig = S5->addAction(QStringLiteral("&Rückgängig"));
    Rueckgaengig->setObjectName(QStringLiteral("Rueckgaengig"));
    Rueckgaengig->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Rueckgaengig->setEnabled(false);
    connect(Rueckgaengig, &QAction::triggered, this, [this] {
        if (verlauf)
            verlauf->undo();
    });

    Wiederherstellen = S5->addAction(QStringLiteral("&Wiederherstellen"));
    Wiederherstellen->setObjectName(QStringLiteral("Wiederherstellen"));
    Wiederherstellen->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Wiederherstellen->setEnabled(false);
    connect(Wiederherstellen, &QAction::triggered, this, [this] {
        if (verlauf)
            verlauf->redo();
    });
}

QUndoStack *Form1::Verlauf()
{
    if (verlauf)
        return verlauf;
    verlauf = NeuerVerlauf(this);
    // "&Rückgängig: " and what it undoes, or the bare caption and disabled.
    // The step's text is no mnemonic: an "&" in a name shows as itself. Each
    // item follows the history for as long as the item exists.
    const auto folge = [s = verlauf](QAction *a, const QString &titel,
                                     bool (QUndoStack::*moeglich)() const,
                                     QString (QUndoStack::*text)() const) {
        const auto beschrifte = [s, a, titel, moeglich, text] {
            const bool ja = (s->*moeglich)();
            QString was = (s->*text)();
            a->setText(ja && !was.isEmpty()
                           ? titel + QStringLiteral(": ") + was.replace(u'&', QStringLiteral("&&"))
                           : titel);
            a->setEnabled(ja);
        };
        connect(s, &QUndoStack::indexChanged, a, beschrifte);
    };
    folge(Rueckgaengig, QStringLiteral("&Rückgängig"), &QUndoStack::canUndo, &QUndoStack::undoText);
    folge(Wiederherstellen, QStringLiteral("&Wiederherstellen"), &QUndoStack::canRedo,
          &QUndoStack::redoText);
    return verlauf;
}

// "Als CSV exportieren …", "CSV importieren …" and "Als HTML exportieren …".
void Form1::BaueCsv()
{
    CsvExport
        = ExtrasEintrag("CsvExport", QStringLiteral("Als &CSV exportieren …"), CsvExport_Click);
    CsvImport = ExtrasEintrag("CsvImport", QStringLiteral("CSV &importieren …"), CsvImport_Click);
    ExtrasEintrag("HtmlExport", QStringLiteral("Als H&TML exportieren …"), HtmlExport_Click);
}

QAction *Form1::ExtrasEintrag(const char *name, const QString &titel, void (*befehl)(Umgebung &),
                              QAction *vor)
{
    auto *a = new QAction(titel, S5);
    S5->insertAction(vor, a);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, befehl] { Befehl(befehl); });
    return a;
}

// The printed sheets: "Kassette als PDF …" and "Katalog als PDF …".
void Form1::BaueAusgabe()
{
    KassetteAlsPdf = ExtrasEintrag("KassetteAlsPdf", QStringLiteral("Kassette als P&DF …"),
                                   KassetteAlsPdf_Click);
    KatalogAlsPdf
        = ExtrasEintrag("KatalogAlsPdf", QStringLiteral("&Katalog als PDF …"), KatalogAlsPdf_Click);
    EtikettenAlsPdf = ExtrasEintrag("EtikettenAlsPdf", QStringLiteral("&Etiketten als PDF …"),
                                    EtikettenAlsPdf_Click);
}

// For a recording of a whole tape: "Kapitelmarken exportieren …" and
// "Aufnahme zerlegen …".
void Form1::BaueVideo()
{
    Kapitelmarken = ExtrasEintrag("Kapitelmarken", QStringLiteral("Kapitel&marken exportieren …"),
                                  Kapitelmarken_Click);
    AufnahmeZerlegen = ExtrasEintrag("AufnahmeZerlegen", QStringLiteral("Aufnahme &zerlegen …"),
                                     AufnahmeZerlegen_Click);
}

void Form1::Befehl(void (*befehl)(Umgebung &))
{
    Umgebung u{katalog, plattform, *this, this, Verlauf()};
    befehl(u);
}

bool Form1::Form_Load()
{
    // A move between catalogues that was cut off is completed first.
    VollendeVerschiebungFallsMoeglich();
    katalog.AppPfad = BestimmeAppPfad(KatalogPfad(HauptOrdner(), katalogName));
    // The name of the file that is damaged, or an empty string.
    const auto lade = [this] {
        if (!LoadSender(katalog, plattform))
            return SenderDatei;
        if (!LoadKassetten(katalog, plattform))
            return KassettenDatei;
        return QString();
    };
    // A further catalogue that cannot be read gives way to the first.
    const auto hauptkatalog = [this] {
        plattform.fehler(QStringLiteral("Der Katalog ") + u'„' + katalogName
                         + QStringLiteral("“ konnte nicht geladen werden. Der Hauptkatalog wird "
                                          "geöffnet."));
        sperre.reset();
        katalogName.clear();
        auto neu = std::make_unique<KatalogSperre>(HauptOrdner());
        if (neu->sperre() == KatalogSperre::Ergebnis::SchonOffen) {
            plattform.fehler(AnderswoOffenText(QString()));
            return false;
        }
        SetzeKatalog(QString(), std::move(neu));
        SetzeStand(katalog, {});
        katalog.AppPfad = BestimmeAppPfad(HauptOrdner());
        return true;
    };
    for (;;) {
        const QString datei = lade();
        if (datei.isEmpty())
            break;
        plattform.fehler(LeseFehlerText(katalog.AppPfad + datei));
        // A backup the readers accept may take the damaged file's place.
        bool geladen = BieteSicherungAn(QDir::cleanPath(katalog.AppPfad), datei, plattform);
        if (geladen) {
            if (const QString wieder = lade(); !wieder.isEmpty()) {
                plattform.fehler(LeseFehlerText(katalog.AppPfad + wieder));
                geladen = false;
            }
        }
        if (geladen)
            break;
        if (katalogName.isEmpty() || !hauptkatalog()) {
            plattform.endProgram();
            return false;
        }
    }
    SetzeTitel();

    ListView1->clear();
    ListView1->setColumnCount(5);
    ListView1->setHeaderLabels({QStringLiteral("Zeit"), QStringLiteral("Sender"),
                                QStringLiteral("Film"), QStringLiteral("Infos"),
                                QStringLiteral("Länge")});

    ShowKassetten();

    // Shown at the design size; the start-up timer then sizes and centres it.
    resize(DesignBreite, DesignHoehe + menuBar()->sizeHint().height());
    show();
    StartTimer->start();
    return true;
}

int Form1::ScaleWidth() const { return zentrum->width(); }
int Form1::ScaleHeight() const { return zentrum->height(); }

// The captions are one line of their font high, inside their frame.
void Form1::SetzeBeschriftungshoehe()
{
    for (QLabel *label : {Label1, Label2})
        label->resize(label->width(), label->fontMetrics().height() + 2 * label->frameWidth());
}

QSize Form1::Mindestgroesse() const
{
    // What each column needs: its header's text, and the times in the first
    // and the last column, each with the margins of the style.
    QHeaderView *kopf = ListView1->header();
    const QStyle *stil = ListView1->style();
    const int zellenRand = 2 * (stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListView1) + 1);
    const int zeit = ListView1->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + zellenRand;
    int spalte[std::size(Zehntel)] = {};
    for (int i = 0; i < static_cast<int>(std::size(Zehntel)) && i < ListView1->columnCount(); ++i) {
        QStyleOptionHeader opt;
        opt.initFrom(kopf);
        opt.section = i;
        opt.text = ListView1->headerItem()->text(i);
        spalte[i] = stil->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), kopf).width();
    }
    spalte[0] = std::max(spalte[0], zeit);
    spalte[4] = std::max(spalte[4], zeit);

    // Each caption takes half the width.
    const int rand = 2 * Label1->frameWidth() + 2 * Label1->fontMetrics().averageCharWidth();
    const int beschriftung = std::max(Label1->fontMetrics().horizontalAdvance(KeineKassette),
                                      Label2->fontMetrics().horizontalAdvance(
                                          QStringLiteral("Länge: 00:00")))
        + rand;
    int breite = std::max(menuBar()->sizeHint().width(), 2 * beschriftung);
    // The narrowest client area whose columns, laid out as Form_Resize does,
    // hold what they need.
    const auto passt = [&](int sw) {
        const int tabelle = Pixel(static_cast<float>(Pixel(static_cast<float>(sw) / 5.0f)) * 4.0f);
        const float zehntel = static_cast<float>(tabelle) / 10.0f;
        for (size_t i = 0; i < std::size(Zehntel); ++i) {
            if (Pixel(zehntel * static_cast<float>(Zehntel[i]) - 2.0f) < spalte[i])
                return false;
        }
        return true;
    };
    while (!passt(breite))
        ++breite;

    const int zeile = ListView1->fontMetrics().height() + zellenRand;
    const int hoehe = menuBar()->heightForWidth(breite) + kopf->sizeHint().height() + 4 * zeile
        + Label1->height();
    return {breite, std::max(hoehe, menuBar()->sizeHint().height() + Label1->height())};
}

void Form1::Form_Resize()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    const float SW = static_cast<float>(ScaleWidth());
    const float SH = static_cast<float>(ScaleHeight());
    const float LH = static_cast<float>(Label1->height());
    if (SH < LH)
        return;

    const int listenHoehe = Pixel(SH - LH);
    List1->resize(List1->width(), listenHoehe);
    ListView1->resize(ListView1->width(), listenHoehe);
    List1->resize(Pixel(SW / 5.0f), List1->height());
    ListView1->move(List1->width(), ListView1->y());
    ListView1->resize(Pixel(static_cast<float>(List1->width()) * 4.0f), ListView1->height());

    Label1->move(Label1->x(), Pixel(SH - LH));
    Label2->move(Label2->x(), Label1->y());
    Label1->resize(Pixel(SW / 2.0f), Label1->height());
    Label2->move(Label1->width(), Label2->y());
    Label2->resize(Label1->width(), Label2->height());

    const float zehntel = static_cast<float>(ListView1->width()) / 10.0f;
    QHeaderView *kopf = ListView1->header();
    kopf->resizeSection(0, Pixel(zehntel - 2.0f));
    kopf->resizeSection(1, Pixel(zehntel - 2.0f));
    kopf->resizeSection(2, Pixel(zehntel * 5.0f - 2.0f));
    kopf->resizeSection(3, Pixel(zehntel * 2.0f - 2.0f));
    kopf->resizeSection(4, Pixel(zehntel - 2.0f));
}

void Form1::StartTimer_Timer()
{
    StartTimer->stop();
    const QRect schirm = screen()->geometry();
    // The window's outer size includes the frame the window manager adds.
    // Half the screen, or what the content needs where that is more, but
    // never more than the screen has room for.
    const QSize rahmen = frameGeometry().size() - geometry().size();
    const QSize platz = screen()->availableGeometry().size() - rahmen;
    const QSize groesse = QSize(schirm.width() / 2, schirm.height() / 2) - rahmen;
    resize(groesse.expandedTo(Mindestgroesse()).boundedTo(platz));
    const QSize aussen = frameGeometry().size();
    move(schirm.x() + (schirm.width() - aussen.width()) / 2,
         schirm.y() + (schirm.height() - aussen.height()) / 2);
    List1_Click();
}

void Form1::Ende_Click() { close(); }

void Form1::closeEvent(QCloseEvent *event)
{
    event->accept();
    Form_Unload();
}

void Form1::Form_Unload()
{
    SaveKassetten(katalog, plattform);
    SaveSender(katalog, plattform);
    // Where there are several catalogues, the one open now opens at the
    // next start; a user of one catalogue has no settings written for it.
    if (!katalogName.isEmpty() || QFileInfo::exists(HauptOrdner() + u'/' + KatalogeOrdner))
        QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"))
            .setValue(ZuletztSchluessel(HauptOrdner()), katalogName);
    plattform.endProgram();
}

void Form1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
    else if (event->type() == QEvent::FontChange) {
        SetzeBeschriftungshoehe();
        Form_Resize();
    }
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == zentrum && event->type() == QEvent::Resize) {
        Form_Resize();
    } else if ((watched == List1 || watched == ListView1) && event->type() == QEvent::KeyPress) {
        if (watched == List1)
            List1_KeyDown(); // before the list reacts to the key
        // Enter on an entry does what a double-click on it does.
        const int taste = static_cast<QKeyEvent *>(event)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            if (watched == List1 && !List1->selectedItems().isEmpty())
                Befehl(SetKassettenEigenschaften_Click);
            else if (watched == ListView1 && !ListView1->selectedItems().isEmpty())
                Befehl(SetFilmEigenschaften_Click);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Without this a view that gets the focus while nothing is current makes its
// first row current without selecting it, and the first arrow key then skips
// that row. With no current row, the first arrow key selects the first row.
void Form1::LeereAuswahlMarke(QWidget *liste)
{
    static_cast<QAbstractItemView *>(liste)->setCurrentIndex(QModelIndex());
}

void Form1::ShowKassetten()
{
    // Refilling is no click: the selection and Label1 stay as they are.
    const QSignalBlocker sperre(List1);
    List1->clear();
    const int n = katalog.AnzKassetten;
    QStringList namen;
    namen.reserve(n);
    for (int i = 1; i <= n; ++i)
        namen.append(katalog.Kassetten[i].Name);
    List1->addItems(namen);
    LeereAuswahlMarke(List1);
    katalog.AktKassette = 0;
    AktListView();
}

void Form1::AktListView()
{
    ListView1->clear();
    LeereAuswahlMarke(ListView1);
    const int k = katalog.AktKassette;
    if (k == 0) {
        Label2->setText(QStringLiteral("Länge: 00:00"));
        return;
    }
    const Kassette &kassette = katalog.Kassetten[k];
    Label2->setText(QStringLiteral("Länge: ") + FormatZeit(kassette.Laenge));

    const int n = kassette.AnzahlFilme;
    Zeit t = kassette.Startzeit;
    QList<QTreeWidgetItem *> zeilen;
    zeilen.reserve(n);
    for (int f = 1; f <= n; ++f) {
        const Film &film = katalog.Filme[k][f];
        if (f > 1)
            t = AddZeit(t, katalog.Filme[k][f - 1].Laenge);
        zeilen.append(new QTreeWidgetItem(QStringList{FormatZeit(t), film.Sender, film.Name,
                                                      film.Infos, FormatZeit(film.Laenge)}));
    }
    ListView1->addTopLevelItems(zeilen);
}

void Form1::List1_Click()
{
    const QList<QListWidgetItem *> gewaehlt = List1->selectedItems();
    const int p = gewaehlt.isEmpty() ? -1 : List1->row(gewaehlt.first());
    katalog.AktKassette = static_cast<qint16>(p + 1);
    katalog.AktFilm = 0;
    if (katalog.AktKassette == 0)
        Label1->setText(KeineKassette);
    else
        Label1->setText(QStringLiteral("Aktuelle Kassette: \"")
                        + katalog.Kassetten[katalog.AktKassette].Name + QLatin1Char('"'));
    AktListView();
}

void Form1::List1_KeyDown() { List1_Click(); }

void Form1::List1_Scroll()
{
    const QScrollBar *leiste = List1->verticalScrollBar();
    if (leiste->maximum() > leiste->minimum())
        List1_Click();
}

void Form1::ListView1_ItemClick(int index) { katalog.AktFilm = static_cast<qint16>(index); }

void Form1::WaehleKassette(int k, int f)
{
    if (k < 1 || k > List1->count()) {
        List1->clearSelection(); // a change of the selection is the list's click
        List1_Click();
        return;
    }
    QListWidgetItem *eintrag = List1->item(k - 1);
    const bool schonGewaehlt = eintrag->isSelected();
    List1->setCurrentItem(eintrag); // selects it: the list's click
    if (schonGewaehlt)
        List1_Click(); // choosing it again refreshes like a click
    List1->scrollToItem(eintrag);
    if (f < 1 || f > ListView1->topLevelItemCount())
        return;
    QTreeWidgetItem *zeile = ListView1->topLevelItem(f - 1);
    ListView1->setCurrentItem(zeile); // selects the row: the table's click
    ListView1->scrollToItem(zeile);
    // A click on the row gives the table the keyboard. Left in the list, the
    // next key (Alt+F for "aktueller Film") would choose the cassette again
    // and forget the film.
    ListView1->setFocus();
}
