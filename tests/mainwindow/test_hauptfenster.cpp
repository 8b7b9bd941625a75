// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window under the offscreen platform: start-up with and without
// data files, what the list, the table and the captions show, the selection
// rules, the layout and the exit.
#include "core/cp1252.h"
#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/schreibfehler.h"
#include "core/kataloge.h"
#include "dialogs/katalogdialoge.h"
#include "mainwindow/fenstersymbol.h"
#include "mainwindow/katalogsperre.h"
#include "mainwindow/form1.h"
#include "mainwindow/startstil.h"
#include "tests/support/dialoghilfe.h"
#include "tests/support/fakeplattform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>

void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
void PrintTo(const FakePlattform::Meldung &m, std::ostream *os)
{
    *os << m.titel.toStdString() << ": " << m.text.toStdString();
}

namespace {

QByteArray Datei(const QStringList &zeilen)
{
    QByteArray bytes;
    for (const QString &z : zeilen) {
        Cp1252::appendEncoded(bytes, z);
        bytes.append("\r\n");
    }
    return bytes;
}

const QByteArray BeispielSender = Datei({QStringLiteral("Kanal 1"), QStringLiteral("Kanal 2")});
const QByteArray BeispielKassetten = Datei({
    QStringLiteral("Spielfilme"),
    QStringLiteral("00:05"),
    QStringLiteral("04:00"),
    QStringLiteral(" 2"),
    QStringLiteral("Erster Film"),
    QStringLiteral("Kanal 1"),
    QStringLiteral("01:30"),
    QString(),
    QStringLiteral("Zweiter Film"),
    QStringLiteral("Kanal 2"),
    QStringLiteral("01:45"),
    QStringLiteral("mit Werbung"),
});

QStringList Zeile(const QTreeWidgetItem *item)
{
    QStringList zellen;
    for (int c = 0; c < item->columnCount(); ++c)
        zellen << item->text(c);
    return zellen;
}

// A program folder in a temporary directory, the platform double and the
// main window on a catalogue of its own.
class Hauptfenster : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ordner.isValid()); }

    QString Pfad(const QString &name) const { return ordner.filePath(name); }

    void Schreibe(const QString &name, const QByteArray &bytes)
    {
        QFile f(Pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QByteArray Lies(const QString &name) const
    {
        QFile f(Pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

    // Form_Load and, unless told otherwise, the start-up timer.
    bool Starte(bool timerAbwarten = true)
    {
        form = std::make_unique<Form1>(*katalog, plattform);
        const bool ok = form->Form_Load();
        // "Extras" completes itself as it first opens; the tests read it whole.
        if (ok)
            emit form->S5->aboutToShow();
        if (ok && timerAbwarten) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form->StartTimer->isActive(); }, 2000));
            QCoreApplication::processEvents();
        }
        return ok;
    }

    // Resizes the window so that its client area is w x h pixels.
    void Client(int w, int h)
    {
        const QSize rest = form->size() - QSize(form->ScaleWidth(), form->ScaleHeight());
        form->resize(QSize(w, h) + rest);
        QCoreApplication::processEvents();
    }

    void WaehleKassette(int zeile)
    {
        QListWidgetItem *item = form->List1->item(zeile);
        form->List1->scrollToItem(item);
        QTest::mouseClick(form->List1->viewport(), Qt::LeftButton, {},
                          form->List1->visualItemRect(item).center());
    }

    void WaehleFilm(int zeile)
    {
        QTreeWidgetItem *item = form->ListView1->topLevelItem(zeile);
        QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {},
                          form->ListView1->visualItemRect(item).center());
    }

    QTemporaryDir ordner;
    FakePlattform plattform{ordner.path()};
    std::unique_ptr<Katalog> katalog = std::make_unique<Katalog>();
    std::unique_ptr<Form1> form;
};

TEST_F(Hauptfenster, ErsterStartLegtLeereDateienAnUndZeigtLeereAuswahl)
{
    ASSERT_TRUE(Starte(false));
    EXPECT_TRUE(QFile::exists(Pfad(SenderDatei)));
    EXPECT_EQ(Lies(SenderDatei), QByteArray());
    EXPECT_EQ(Lies(KassettenDatei), QByteArray());
    EXPECT_EQ(katalog->AppPfad, ordner.path() + QDir::separator());

    // Before the timer: columns, empty list and table, Label1 still empty.
    QTreeWidgetItem *kopf = form->ListView1->headerItem();
    EXPECT_EQ(Zeile(kopf),
              (QStringList{QStringLiteral("Zeit"), QStringLiteral("Sender"), QStringLiteral("Film"),
                           QStringLiteral("Infos"), QStringLiteral("Länge")}));
    EXPECT_FALSE(form->ListView1->isHeaderHidden());
    EXPECT_EQ(form->List1->count(), 0);
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(form->Label1->text(), QString());
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 00:00"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ScaleWidth(), 661);
    EXPECT_EQ(form->ScaleHeight(), 291);
    EXPECT_TRUE(form->StartTimer->isActive());

    QTRY_COMPARE_WITH_TIMEOUT(form->Label1->text(),
                              QStringLiteral("Aktuelle Kassette: keine Kassette ausgewählt"), 2000);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 00:00"));
    EXPECT_TRUE(plattform.meldungen.empty());
    EXPECT_EQ(plattform.beendet, 0);
}

TEST_F(Hauptfenster, StartTimerSetztHalbeBildschirmgroesseMittigUndFeuertEinmal)
{
    ASSERT_TRUE(Starte());
    const QRect schirm = form->screen()->geometry();
    const QRect aussen = form->frameGeometry();
    const QSize rahmen = aussen.size() - form->size();
    // Half the screen, or the window's minimum where that is more.
    EXPECT_EQ(aussen.size(), QSize(schirm.width() / 2, schirm.height() / 2)
                                 .expandedTo(form->Mindestgroesse() + rahmen));
    EXPECT_GE(form->width(), form->Mindestgroesse().width());
    EXPECT_GE(form->height(), form->Mindestgroesse().height());
    EXPECT_EQ(aussen.topLeft(),
              schirm.topLeft()
                  + QPoint((schirm.width() - aussen.width()) / 2,
                           (schirm.height() - aussen.height()) / 2));
    // The timer runs once: a selection made later is not undone by it.
    katalog->AktFilm = 7;
    QTest::qWait(250);
    EXPECT_EQ(katalog->AktFilm, 7);
    EXPECT_FALSE(form->StartTimer->isActive());
}

TEST_F(Hauptfenster, BeispielkatalogZeigtKassetteMitBerechnetenStartzeiten)
{
    Schreibe(SenderDatei, BeispielSender);
    Schreibe(KassettenDatei, BeispielKassetten);
    ASSERT_TRUE(Starte());
    ASSERT_EQ(form->List1->count(), 1);
    EXPECT_EQ(form->List1->item(0)->text(), QStringLiteral("Spielfilme"));
    EXPECT_TRUE(form->List1->selectedItems().isEmpty());
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);

    WaehleKassette(0);
    EXPECT_EQ(katalog->AktKassette, 1);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Aktuelle Kassette: \"Spielfilme\""));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 04:00"));
    ASSERT_EQ(form->ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(Zeile(form->ListView1->topLevelItem(0)),
              (QStringList{QStringLiteral("00:05"), QStringLiteral("Kanal 1"),
                           QStringLiteral("Erster Film"), QString(), QStringLiteral("01:30")}));
    EXPECT_EQ(Zeile(form->ListView1->topLevelItem(1)),
              (QStringList{QStringLiteral("01:35"), QStringLiteral("Kanal 2"),
                           QStringLiteral("Zweiter Film"), QStringLiteral("mit Werbung"),
                           QStringLiteral("01:45")}));

    // What a screen reader reads: the captions as shown, the table's column
    // headers and cells (once the table has laid out its rows).
    QCoreApplication::processEvents();
    EXPECT_EQ(Vorgelesen(form->Label1), form->Label1->text());
    EXPECT_EQ(Vorgelesen(form->Label2), form->Label2->text());
    QAccessibleTableInterface *tabelle
        = QAccessible::queryAccessibleInterface(form->ListView1)->tableInterface();
    ASSERT_NE(tabelle, nullptr);
    ASSERT_EQ(tabelle->rowCount(), 2);
    ASSERT_EQ(tabelle->columnCount(), 5);
    QStringList kopf;
    QStringList zweiteZeile;
    for (int spalte = 0; spalte < 5; ++spalte) {
        QAccessibleInterface *zelle = tabelle->cellAt(1, spalte);
        ASSERT_NE(zelle, nullptr);
        zweiteZeile << zelle->text(QAccessible::Name);
        const QList<QAccessibleInterface *> koepfe
            = zelle->tableCellInterface()->columnHeaderCells();
        kopf << (koepfe.size() == 1 ? koepfe.first()->text(QAccessible::Name) : QString());
    }
    EXPECT_EQ(kopf,
              (QStringList{QStringLiteral("Zeit"), QStringLiteral("Sender"), QStringLiteral("Film"),
                           QStringLiteral("Infos"), QStringLiteral("Länge")}));
    EXPECT_EQ(zweiteZeile, Zeile(form->ListView1->topLevelItem(1)));
}

// A catalogue with enough cassettes for the list to scroll: cassette 1 has
// three films, cassette 2 none, the others one each.
class Auswahl : public Hauptfenster
{
protected:
    void SetUp() override
    {
        Hauptfenster::SetUp();
        katalog->AppPfad = ordner.path() + QDir::separator();
        katalog->AddSender(QStringLiteral("ARD"));
        katalog->AddKassette(QStringLiteral("Krimis \"alt\" <b>fett</b>"), {0, 0}, {3, 15});
        for (Zeit l : {Zeit{1, 30}, Zeit{0, 45}, Zeit{1, 0}})
            katalog->AddFilm(1, l, QStringLiteral("F"), QStringLiteral("ARD"), QString());
        katalog->AddKassette(QStringLiteral("Leer"), {20, 0}, {2, 0});
        for (int i = 3; i <= 60; ++i) {
            katalog->AddKassette(QStringLiteral("K%1").arg(i), {0, 0}, {1, 0});
            katalog->AddFilm(i, {0, 50}, QStringLiteral("G"), QStringLiteral("ARD"), QString());
        }
        ASSERT_TRUE(SaveSender(*katalog, plattform));
        ASSERT_TRUE(SaveKassetten(*katalog, plattform));
        katalog = std::make_unique<Katalog>();
        ASSERT_TRUE(Starte());
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        WaehleKassette(0);
        WaehleFilm(2);
        ASSERT_EQ(katalog->AktKassette, 1);
        ASSERT_EQ(katalog->AktFilm, 3);
    }
};

TEST_F(Auswahl, TabelleZeigtStartzeitenUndLabelsDenNamenUnveraendert)
{
    QStringList zeiten;
    for (int r = 0; r < form->ListView1->topLevelItemCount(); ++r)
        zeiten << form->ListView1->topLevelItem(r)->text(0);
    EXPECT_EQ(
        zeiten,
        (QStringList{QStringLiteral("00:00"), QStringLiteral("01:30"), QStringLiteral("02:15")}));
    EXPECT_EQ(form->Label1->text(),
              QStringLiteral("Aktuelle Kassette: \"Krimis \"alt\" <b>fett</b>\""));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 03:15"));

    // A cassette without films: empty table, its own stored length.
    WaehleKassette(1);
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 02:00"));
}

TEST_F(Auswahl, ZeilenwahlSetztAktFilmPerMausUndTastatur)
{
    WaehleFilm(0);
    EXPECT_EQ(katalog->AktFilm, 1);
    form->ListView1->setFocus();
    QTest::keyClick(form->ListView1, Qt::Key_Down);
    EXPECT_EQ(katalog->AktFilm, 2);
    QTest::keyClick(form->ListView1, Qt::Key_End);
    EXPECT_EQ(katalog->AktFilm, 3);
    // Choosing the row that is already selected sets AktFilm again.
    katalog->AktFilm = 0;
    WaehleFilm(2);
    EXPECT_EQ(katalog->AktFilm, 3);
    EXPECT_EQ(katalog->AktKassette, 1);
}

TEST_F(Auswahl, FokusOhneAuswahlWaehltNichtsUndDieErstePfeiltasteDieErsteZeile)
{
    WaehleKassette(0);                           // same cassette: no change of selection
    QTest::keyClick(form->List1, Qt::Key_Right); // resets AktFilm, rebuilds the table
    ASSERT_EQ(katalog->AktFilm, 0);
    form->List1->setFocus();
    QTest::keyClick(form->List1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->ListView1);
    EXPECT_EQ(katalog->AktFilm, 0); // getting the focus is no choice of a row
    QTest::keyClick(form->ListView1, Qt::Key_Down);
    EXPECT_EQ(katalog->AktFilm, 1);

    // After a refill the list has no selection; the first Down selects the first entry.
    form->ShowKassetten();
    form->ListView1->setFocus();
    QTest::keyClick(form->ListView1, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), form->List1);
    EXPECT_EQ(katalog->AktKassette, 0);
    QTest::keyClick(form->List1, Qt::Key_Down);
    EXPECT_EQ(katalog->AktKassette, 1);
}

TEST_F(Auswahl, AndereKassetteTasteUndScrollenSetzenAktFilmZurueck)
{
    struct Fall
    {
        const char *name;
        std::function<void()> tue;
        int aktKassette;
        int zeilen;
    };
    const std::vector<Fall> faelle = {
        {"andere Kassette", [&] { WaehleKassette(2); }, 3, 1},
        {"Taste ohne Wirkung auf die Liste", [&] { QTest::keyClick(form->List1, Qt::Key_Right); },
         1, 3},
        {"Taste, die die Auswahl bewegt", [&] { QTest::keyClick(form->List1, Qt::Key_Down); }, 2,
         0},
        {"Mausrad",
         [&] {
             QWheelEvent rad(QPointF(10, 10), form->List1->viewport()->mapToGlobal(QPointF(10, 10)),
                             QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
             QApplication::sendEvent(form->List1->viewport(), &rad);
         },
         1, 3},
        {"Bildlaufleiste",
         [&] {
             form->List1->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
         },
         1, 3},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        WaehleKassette(0);
        WaehleFilm(1);
        ASSERT_EQ(katalog->AktFilm, 2);
        form->List1->setFocus();
        fall.tue();
        EXPECT_EQ(katalog->AktKassette, fall.aktKassette);
        EXPECT_EQ(katalog->AktFilm, 0);
        EXPECT_EQ(form->ListView1->topLevelItemCount(), fall.zeilen);
    }
}

TEST_F(Auswahl, GroesserwerdenDerListeIstKeinScrollen)
{
    WaehleKassette(59);
    WaehleFilm(0);
    ASSERT_EQ(katalog->AktFilm, 1);
    const int wert = form->List1->verticalScrollBar()->value();
    ASSERT_GT(wert, 0);
    Client(form->ScaleWidth(), form->ScaleHeight() + 100);
    QTest::qWait(50);
    ASSERT_LT(form->List1->verticalScrollBar()->value(), wert);
    EXPECT_EQ(katalog->AktKassette, 60);
    EXPECT_EQ(katalog->AktFilm, 1);
}

TEST_F(Auswahl, ShowKassettenLeertAuswahlUndLaesstLabel1UndAktFilm)
{
    // The last cassette is deleted while the list is scrolled to its end, so
    // the refill moves the scroll bar: that is no scrolling by the user.
    WaehleKassette(59);
    WaehleFilm(0);
    ASSERT_EQ(katalog->AktKassette, 60);
    ASSERT_EQ(form->List1->verticalScrollBar()->value(),
              form->List1->verticalScrollBar()->maximum());
    ASSERT_GT(form->List1->verticalScrollBar()->value(), 0);
    const QString label1 = form->Label1->text();
    katalog->RemoveKassette(60);

    form->ShowKassetten();
    QTest::qWait(50); // let the list lay itself out again
    EXPECT_EQ(katalog->AktKassette, 0);
    EXPECT_EQ(katalog->AktFilm, 1);
    EXPECT_EQ(form->Label1->text(), label1);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 00:00"));
    EXPECT_EQ(form->List1->count(), 59);
    EXPECT_TRUE(form->List1->selectedItems().isEmpty());
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);

    // AktListView rebuilds the table and leaves both indices, even one past the rows.
    WaehleKassette(0);
    katalog->AktFilm = 9;
    form->AktListView();
    EXPECT_EQ(katalog->AktKassette, 1);
    EXPECT_EQ(katalog->AktFilm, 9);
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 3);
}

struct Rechteck
{
    int x, y, w, h;
};

void ErwarteGeometrie(const QWidget *w, Rechteck r)
{
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(w->geometry(), QRect(r.x, r.y, r.w, r.h));
}

std::vector<int> Spalten(const QTreeWidget *t)
{
    std::vector<int> b;
    for (int c = 0; c < t->columnCount(); ++c)
        b.push_back(t->header()->sectionSize(c));
    return b;
}

// The captions are one line of their font high, inside their frame.
int Beschriftungshoehe(const QLabel *label)
{
    return label->fontMetrics().height() + 2 * label->frameWidth();
}

TEST_F(Hauptfenster, LayoutTeiltDieClientflaecheAuf)
{
    ASSERT_TRUE(Starte());
    const int lh = Beschriftungshoehe(form->Label1);
    Client(500, 300);
    ASSERT_EQ(form->ScaleWidth(), 500);
    ASSERT_EQ(form->ScaleHeight(), 300);
    ErwarteGeometrie(form->List1, {0, 0, 100, 300 - lh});
    ErwarteGeometrie(form->ListView1, {100, 0, 400, 300 - lh});
    ErwarteGeometrie(form->Label1, {0, 300 - lh, 250, lh});
    ErwarteGeometrie(form->Label2, {250, 300 - lh, 250, lh});
    EXPECT_EQ(Spalten(form->ListView1), (std::vector<int>{38, 38, 198, 78, 38}));

    // Rounded to whole pixels: 661 / 5 = 132.2, table 528, columns 50.8 ... 103.6.
    Client(661, 291);
    ErwarteGeometrie(form->List1, {0, 0, 132, 291 - lh});
    ErwarteGeometrie(form->ListView1, {132, 0, 528, 291 - lh});
    EXPECT_EQ(Spalten(form->ListView1), (std::vector<int>{51, 51, 262, 104, 51}));

    // Too narrow for the columns: 15 / 5 = 3, table 12, columns 1.2 - 2 < 0
    // stop at 0 (the client area is set directly, below any window minimum).
    form->centralWidget()->resize(15, 100);
    ASSERT_EQ(form->ScaleWidth(), 15);
    EXPECT_EQ(form->ListView1->width(), 12);
    EXPECT_EQ(Spalten(form->ListView1), (std::vector<int>{0, 0, 4, 0, 0}));
}

TEST_F(Hauptfenster, LayoutWaechterBeiKleinerHoeheUndMinimiert)
{
    ASSERT_TRUE(Starte());
    const int lh = Beschriftungshoehe(form->Label1);
    Client(500, 300);

    // Exactly as high as Label1: list and table 0 high, captions at the top.
    Client(500, lh);
    ASSERT_EQ(form->ScaleHeight(), lh);
    ErwarteGeometrie(form->List1, {0, 0, 100, 0});
    ErwarteGeometrie(form->ListView1, {100, 0, 400, 0});
    ErwarteGeometrie(form->Label1, {0, 0, 250, lh});
    ErwarteGeometrie(form->Label2, {250, 0, 250, lh});

    // Less high than Label1: nothing changes, not even the widths.
    Client(300, lh - 1);
    ASSERT_EQ(form->ScaleHeight(), lh - 1);
    ErwarteGeometrie(form->List1, {0, 0, 100, 0});
    ErwarteGeometrie(form->Label2, {250, 0, 250, lh});

    // Minimized: nothing changes; restored: laid out again.
    Client(500, 300);
    form->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(form->windowState() & Qt::WindowMinimized);
    Client(300, 200);
    ErwarteGeometrie(form->List1, {0, 0, 100, 300 - lh});
    ErwarteGeometrie(form->Label2, {250, 300 - lh, 250, lh});
    form->setWindowState(Qt::WindowNoState);
    ErwarteGeometrie(form->List1, {0, 0, 60, form->ScaleHeight() - lh});
}

TEST_F(Hauptfenster, MenueWieEntworfenOhneTastenkuerzel)
{
    ASSERT_TRUE(Starte(false));
    struct Eintrag
    {
        QString menue;
        QStringList items; // "objectName=Titel"
    };
    const std::vector<Eintrag> soll = {
        {QStringLiteral("S1=&Neu"),
         {QStringLiteral("NeuKassette=&Kassette"), QStringLiteral("NeuFilm=&Film"),
          QStringLiteral("NeuSender=&Sender")}},
        {QStringLiteral("S2=&Löschen"),
         {QStringLiteral("LoeschenSender=&Sender"),
          QStringLiteral("LoeschenKassette=aktuelle &Kassette"),
          QStringLiteral("LoeschenFilm=aktuellen &Film")}},
        {QStringLiteral("S3=aktuelle &Kassette"),
         {QStringLiteral("SetKassettenEigenschaften=&Eigenschaften setzen")}},
        {QStringLiteral("S4=aktueller &Film"),
         {QStringLiteral("SetFilmEigenschaften=&Eigenschaften setzen")}},
        {QStringLiteral("S5=E&xtras"), {}}, // its items: see MenueExtras
        {QStringLiteral("Ende=&Ende"), {}},
    };
    const QList<QAction *> leiste = form->menuBar()->actions();
    ASSERT_EQ(leiste.size(), static_cast<qsizetype>(soll.size()));
    for (size_t i = 0; i < soll.size(); ++i) {
        QAction *a = leiste[static_cast<qsizetype>(i)];
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        EXPECT_EQ(name + u'=' + a->text(), soll[i].menue);
        EXPECT_TRUE(a->isEnabled() && a->isVisible());
        EXPECT_TRUE(a->shortcut().isEmpty());
        QStringList items;
        if (a->menu() && a->menu() != form->S5) {
            for (QAction *item : a->menu()->actions()) {
                items << item->objectName() + u'=' + item->text();
                EXPECT_TRUE(item->shortcut().isEmpty());
                EXPECT_TRUE(item->isEnabled() && item->isVisible());
            }
        }
        EXPECT_EQ(items, soll[i].items);
    }
    EXPECT_EQ(form->findChild<QAction *>(QStringLiteral("Ende")), form->Ende);
}

TEST_F(Hauptfenster, ZugaenglichkeitUndTabReihenfolge)
{
    ASSERT_TRUE(Starte());
    EXPECT_EQ(Vorgelesen(form->List1), QStringLiteral("Kassetten"));
    EXPECT_EQ(Vorgelesen(form->ListView1), QStringLiteral("Filme"));
    EXPECT_EQ(form->Label1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form->Label2->focusPolicy(), Qt::NoFocus);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->List1->setFocus();
    QTest::keyClick(form->List1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->ListView1);
    QTest::keyClick(form->ListView1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->List1);
}

TEST_F(Hauptfenster, EndeSpeichertBeideDateienUndBeendet)
{
    Schreibe(SenderDatei, BeispielSender);
    Schreibe(KassettenDatei, BeispielKassetten);
    ASSERT_TRUE(Starte());
    // Changes made in memory reach the files at exit.
    katalog->AddSender(QStringLiteral("Drittes"));
    katalog->Kassetten[1].Name = QStringLiteral("Spielfilme ä");
    QByteArray kassetten = BeispielKassetten;
    kassetten.replace("Spielfilme", "Spielfilme \xe4");

    form->Ende->trigger();
    EXPECT_EQ(plattform.beendet, 1);
    EXPECT_TRUE(plattform.meldungen.empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Lies(SenderDatei), BeispielSender + "Drittes\r\n");
    EXPECT_EQ(Lies(KassettenDatei), kassetten);
}

TEST_F(Hauptfenster, SchliessenSpeichertErstKassettenDannSenderUndFragtNicht)
{
    ASSERT_TRUE(Starte());
    // Neither file can be written once a folder stands in its place, so each
    // save reports itself: the order of the reports is the order of the saves.
    ASSERT_TRUE(QFile::remove(Pfad(SenderDatei)));
    ASSERT_TRUE(QFile::remove(Pfad(KassettenDatei)));
    ASSERT_TRUE(QDir(ordner.path()).mkdir(SenderDatei));
    ASSERT_TRUE(QDir(ordner.path()).mkdir(KassettenDatei));
    std::vector<int> beendetBeiMeldung;
    plattform.beiMeldung = [&](const QString &) { beendetBeiMeldung.push_back(plattform.beendet); };

    EXPECT_TRUE(form->close());
    EXPECT_EQ(plattform.texte(),
              (std::vector<QString>{SchreibFehlerText(Pfad(KassettenDatei), SystemGrund(EISDIR)),
                                    SchreibFehlerText(Pfad(SenderDatei), SystemGrund(EISDIR))}));
    EXPECT_EQ(beendetBeiMeldung, (std::vector<int>{0, 0}));
    EXPECT_EQ(plattform.beendet, 1);
}

TEST_F(Hauptfenster, BeschaedigteDateiBeendetVorDemFenster)
{
    struct Fall
    {
        const char *name;
        QByteArray sender, kassetten;
        QString datei;
        std::vector<QString> vorher;
    };
    QStringList zuViele;
    for (int i = 1; i <= 101; ++i)
        zuViele << QStringLiteral("S%1").arg(i);
    const std::vector<Fall> faelle = {
        {"Zeit 25:00",
         BeispielSender,
         Datei({QStringLiteral("A"), QStringLiteral("25:00"), QStringLiteral("01:00"),
                QStringLiteral(" 0")}),
         KassettenDatei,
         {QStringLiteral("Das Zeitformat ist ungültig.")}},
        {"101 Sender", Datei(zuViele), BeispielKassetten, SenderDatei, {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Schreibe(SenderDatei, fall.sender);
        Schreibe(KassettenDatei, fall.kassetten);
        plattform.meldungen.clear();
        plattform.beendet = 0;
        katalog = std::make_unique<Katalog>();

        EXPECT_FALSE(Starte(false));
        std::vector<FakePlattform::Meldung> soll;
        for (const QString &t : fall.vorher)
            soll.push_back({QStringLiteral("Fehler"), t});
        soll.push_back({QStringLiteral("Fehler"), LeseFehlerText(Pfad(fall.datei))});
        EXPECT_EQ(plattform.meldungen, soll);
        EXPECT_EQ(plattform.beendet, 1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->StartTimer->isActive());
        EXPECT_EQ(Lies(SenderDatei), fall.sender);
        EXPECT_EQ(Lies(KassettenDatei), fall.kassetten);
    }
}

} // namespace

namespace {

TEST(StartStil, UeberlaufIconKommtErstBeimZeichnenAberUnveraendert)
{
    StartStil stil;
    const QIcon spaet = stil.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon echt = stil.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(echt.isNull());
    EXPECT_FALSE(spaet.isNull());
    EXPECT_EQ(spaet.pixmap(16, 16).toImage(), echt.pixmap(16, 16).toImage());
    EXPECT_EQ(spaet.availableSizes(), echt.availableSizes());
    // Every other icon is the base style's own.
    EXPECT_EQ(stil.standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16).toImage(),
              stil.baseStyle()->standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16).toImage());
}

} // namespace

namespace {

// Calls a function at every paint event of a widget, before the widget
// itself paints.
class BeimMalen final : public QObject
{
public:
    BeimMalen(QWidget *w, std::function<void()> f) : widget(w), tu(std::move(f))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget && event->type() == QEvent::Paint)
            tu();
        return false;
    }

private:
    QWidget *widget;
    std::function<void()> tu;
};

// The image-format plugins this process has loaded.
QStringList BildPlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("?")};
    QStringList plugins;
    for (const QByteArray &zeile : maps.readAll().split('\n')) {
        const QString datei = QString::fromUtf8(zeile.mid(zeile.lastIndexOf(' ') + 1));
        if (datei.contains(QStringLiteral("/imageformats/")) && !plugins.contains(datei))
            plugins << datei;
    }
    return plugins;
}

// The icon comes only after the main window's first frame, with the same
// pixels as when Qt finds out each picture's format itself, and without
// loading a plugin for any other format.
TEST_F(Hauptfenster, FenstersymbolErstNachDemErstenBild)
{
    // Run alone, as ctest runs it, nothing has loaded a plugin yet (the menu
    // bar of a window in the desktop's style would load them).
    const QStringList pluginsVorher = BildPlugins();
    const QIcon symbol = Fenstersymbol();
    if (pluginsVorher.isEmpty()) {
        EXPECT_EQ(BildPlugins(), QStringList());
    }

    QApplication::setWindowIcon(QIcon());
    form = std::make_unique<Form1>(*katalog, plattform);
    int gemalt = 0;
    bool symbolBeimErstenBild = true;
    BeimMalen spion(form.get(), [&] {
        if (gemalt++ == 0)
            symbolBeimErstenBild = !QApplication::windowIcon().isNull();
    });
    ASSERT_TRUE(form->Form_Load());
    EXPECT_TRUE(QApplication::windowIcon().isNull()); // shown, nothing painted yet
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }, 2000));
    EXPECT_GE(gemalt, 1);
    EXPECT_FALSE(symbolBeimErstenBild);

    QIcon frueher; // as the pictures were read before
    for (const int groesse : {16, 22, 24, 32, 48, 64, 128})
        frueher.addFile(QStringLiteral(":/symbol/%1x%1/de.kalvoren.Kalvoren.png").arg(groesse),
                        QSize(groesse, groesse));
    EXPECT_EQ(symbol.availableSizes(), frueher.availableSizes());
    EXPECT_EQ(symbol.availableSizes().size(), 7);
    for (const int groesse : {16, 20, 22, 24, 32, 40, 48, 64, 100, 128, 256}) {
        SCOPED_TRACE(groesse);
        EXPECT_EQ(symbol.pixmap(groesse).toImage(), frueher.pixmap(groesse).toImage());
        EXPECT_EQ(QApplication::windowIcon().pixmap(groesse).toImage(),
                  frueher.pixmap(groesse).toImage());
    }
}

// A font whose bold lines are higher than its regular ones, if one is there.
std::optional<QFont> FettHoeher()
{
    for (const QString &familie : QFontDatabase::families()) {
        for (int punkte = 6; punkte <= 24; ++punkte) {
            QFont f(familie, punkte);
            QFont fett = f;
            fett.setBold(true);
            if (QFontMetrics(fett).height() > QFontMetrics(f).height())
                return f;
        }
    }
    return std::nullopt;
}

// The film table's header looks as a tree view's own header and has its
// height once the first frame is shown. Before that the start-up style
// measures it in the header's own font, which for the usual fonts gives the
// same height already.
TEST_F(Hauptfenster, FilmkopfWieJederKopfAbDemErstenBild)
{
    std::vector<std::optional<QFont>> schriften = {std::nullopt};
    if (const std::optional<QFont> f = FettHoeher())
        schriften.push_back(f);
    else
        std::cerr << "No font here has higher bold lines; only the usual font is tested.\n";
    for (const std::optional<QFont> &schrift : schriften) {
        SCOPED_TRACE(schrift ? schrift->toString().toStdString() : "application font");
        StartStil stil;
        form = std::make_unique<Form1>(*katalog, plattform);
        form->ListView1->header()->setStyle(&stil);
        if (schrift)
            form->ListView1->setFont(*schrift);

        // The same table as Qt makes it, measured in bold from the start.
        QTreeWidget vorbild;
        vorbild.setStyle(stil.baseStyle());
        vorbild.header()->setStyle(stil.baseStyle());
        if (schrift)
            vorbild.setFont(*schrift);
        vorbild.setColumnCount(5);
        vorbild.setHeaderLabels({QStringLiteral("Zeit"), QStringLiteral("Sender"),
                                 QStringLiteral("Film"), QStringLiteral("Infos"),
                                 QStringLiteral("Länge")});
        vorbild.header()->setStretchLastSection(false);
        const int soll = vorbild.header()->sizeHint().height();
        QFont eigen = schrift ? *schrift : vorbild.font();
        const int eigeneHoehe = stil.baseStyle()->pixelMetric(QStyle::PM_HeaderMargin) * 2
            + QFontMetrics(eigen).height();

        int beimErstenBild = -1;
        BeimMalen spion(form.get(), [&] {
            if (beimErstenBild < 0)
                beimErstenBild = form->ListView1->header()->height();
        });
        ASSERT_TRUE(form->Form_Load());
        form->StartTimer->stop(); // its refill of the table would measure the header too
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return form->ListView1->header()->height() == soll; }, 2000))
            << form->ListView1->header()->height() << " instead of " << soll;
        EXPECT_LE(beimErstenBild, soll);
        if (!schrift)
            EXPECT_EQ(beimErstenBild, soll);
        else
            EXPECT_LT(beimErstenBild, soll);
        EXPECT_GE(beimErstenBild, eigeneHoehe - 1);
        EXPECT_EQ(form->ListView1->viewport()->y() - form->ListView1->header()->y(), soll);

        // The same pixels as Qt's own header of that size.
        vorbild.header()->setMinimumSectionSize(0);
        vorbild.resize(form->ListView1->size());
        vorbild.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vorbild));
        for (int c = 0; c < 5; ++c)
            vorbild.header()->resizeSection(c, form->ListView1->header()->sectionSize(c));
        QCoreApplication::processEvents();
        ASSERT_EQ(vorbild.header()->size(), form->ListView1->header()->size());
        EXPECT_EQ(vorbild.header()->grab().toImage(), form->ListView1->header()->grab().toImage());
        form.reset();
    }
}

} // namespace

namespace {

// A double-click as a mouse delivers it: press, release, then the second
// press arrives as a double-click event.
void DoppelKlick(QAbstractItemView *view, QPoint p)
{
    QWidget *vp = view->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, p);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
    QMouseEvent doppel(QEvent::MouseButtonDblClick, p, vp->mapToGlobal(p), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &doppel);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
}

// Which command an item runs shows in its first refusal or in the dialog it
// opens (closed again at once).
TEST_F(Auswahl, FilmBefehleUeberMenueUndDoppelklick)
{
    QStringList geoeffnet;
    const auto schliesse = [&] {
        BeiDialog([&](QDialog &d) {
            geoeffnet << d.windowTitle();
            d.reject();
        });
    };

    WaehleFilm(1); // not the last film
    schliesse();
    form->SetFilmEigenschaften->trigger();
    schliesse();
    form->NeuFilm->trigger();
    form->LoeschenFilm->trigger();
    EXPECT_EQ(geoeffnet,
              (QStringList{QStringLiteral("Eigenschaften"), QStringLiteral("neuen Film")}));
    EXPECT_EQ(plattform.texte(),
              (std::vector<QString>{QStringLiteral("Sie können nur den letzten Film löschen.")}));

    // A double-click in the table chooses the row and opens its properties.
    geoeffnet.clear();
    schliesse();
    DoppelKlick(form->ListView1,
                form->ListView1->visualItemRect(form->ListView1->topLevelItem(0)).center());
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("Eigenschaften")});
    EXPECT_EQ(katalog->AktFilm, 1);
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 3); // refreshed after the dialog
}

// The station and cassette items and the list's double-click, the same way:
// each shows itself by the dialog it opens (by its object name and title,
// with the name box for a cassette's properties) or by its refusal. After a
// cassette command the list is refilled: no cassette is current and none is
// selected, while Label1 keeps what it showed while the dialog was open. The
// station commands leave the main window as it was.
TEST_F(Auswahl, KassettenUndSenderBefehleUeberMenueUndDoppelklick)
{
    const QString krimis = form->List1->item(0)->text();
    struct Fall
    {
        const char *name;
        bool auswahl; // the first cassette is current before the command
        std::function<void()> befehl;
        QString dialog; // "objectName: title" or "objectName: title: Text1"; empty: none opens
        std::vector<QString> meldungen;
        bool neuGefuellt;
        QString erster; // the list's first entry afterwards
        int eintraege;
    };
    const QString keineKassette = QStringLiteral("Sie müssen eine Kassette auswählen.");
    const std::vector<Fall> faelle = {
        {"Neu/Kassette",
         true,
         [&] { form->NeuKassette->trigger(); },
         QStringLiteral("NeuKassetteForm: neue Kassette"),
         {},
         true,
         krimis,
         60},
        {"Neu/Sender",
         true,
         [&] { form->NeuSender->trigger(); },
         QStringLiteral("NeuSenderForm: neuen Sender"),
         {},
         false,
         krimis,
         60},
        {"Löschen/Sender",
         true,
         [&] { form->LoeschenSender->trigger(); },
         QStringLiteral("SenderLoeschen: Sender löschen"),
         {},
         false,
         krimis,
         60},
        {"aktuelle Kassette/Eigenschaften setzen",
         true,
         [&] { form->SetKassettenEigenschaften->trigger(); },
         QStringLiteral("EigenschaftenKassette: Eigenschaften: ") + krimis,
         {},
         true,
         krimis,
         60},
        {"Doppelklick auf die zweite Kassette",
         true,
         [&] {
             DoppelKlick(form->List1, form->List1->visualItemRect(form->List1->item(1)).center());
         },
         QStringLiteral("EigenschaftenKassette: Eigenschaften: Leer"),
         {},
         true,
         krimis,
         60},
        {"Eigenschaften setzen ohne Kassette",
         false,
         [&] { form->SetKassettenEigenschaften->trigger(); },
         QString(),
         {keineKassette},
         false,
         krimis,
         60},
        {"Löschen/aktuelle Kassette ohne Kassette",
         false,
         [&] { form->LoeschenKassette->trigger(); },
         QString(),
         {keineKassette},
         false,
         krimis,
         60},
        {"Löschen/aktuelle Kassette",
         true,
         [&] { form->LoeschenKassette->trigger(); },
         QString(),
         {},
         true,
         QStringLiteral("Leer"),
         59},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.auswahl)
            WaehleKassette(0);
        else
            form->List1->clearSelection();
        ASSERT_EQ(katalog->AktKassette, fall.auswahl ? 1 : 0);
        plattform.meldungen.clear();
        QString label1 = form->Label1->text();

        QString geoeffnet;
        bool keinDialog = false;
        if (!fall.dialog.isEmpty()) {
            BeiDialog(
                [&](QDialog &d) {
                    geoeffnet = d.objectName() + QStringLiteral(": ") + d.windowTitle();
                    if (d.objectName() == QStringLiteral("EigenschaftenKassette"))
                        geoeffnet += QStringLiteral(": ")
                            + d.findChild<QLineEdit *>(QStringLiteral("Text1"))->text();
                    label1 = form->Label1->text();
                    d.reject();
                },
                &keinDialog);
        }
        fall.befehl();
        EXPECT_FALSE(keinDialog);
        EXPECT_EQ(geoeffnet, fall.dialog);
        EXPECT_EQ(plattform.texte(), fall.meldungen);
        ASSERT_EQ(form->List1->count(), fall.eintraege);
        EXPECT_EQ(form->List1->item(0)->text(), fall.erster);
        EXPECT_EQ(form->Label1->text(), label1);
        if (fall.neuGefuellt) {
            EXPECT_EQ(katalog->AktKassette, 0);
            EXPECT_TRUE(form->List1->selectedItems().isEmpty());
            EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);
            EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 00:00"));
        } else if (fall.auswahl) {
            EXPECT_EQ(katalog->AktKassette, 1);
            EXPECT_EQ(form->List1->selectedItems(), QList<QListWidgetItem *>{form->List1->item(0)});
            EXPECT_EQ(form->ListView1->topLevelItemCount(), 3);
        }
    }
    // The deletion reached the file as well.
    EXPECT_TRUE(Lies(KassettenDatei).startsWith("Leer\r\n"));
}

} // namespace

// What a command asks when it makes a cassette and a film current: the same
// as the user's clicks on the list and the row.
TEST_F(Hauptfenster, WaehleKassetteWieEinKlick)
{
    Schreibe(SenderDatei, BeispielSender);
    Schreibe(KassettenDatei, BeispielKassetten);
    ASSERT_TRUE(Starte());
    ASSERT_GE(katalog->AnzKassetten, 1);
    const int k = katalog->AnzKassetten;
    const int f = katalog->Kassetten[k].AnzahlFilme;
    ASSERT_EQ(f, 2);
    form->WaehleKassette(k, f);
    EXPECT_EQ(katalog->AktKassette, k);
    EXPECT_EQ(katalog->AktFilm, f);
    EXPECT_EQ(form->List1->currentRow(), k - 1);
    EXPECT_TRUE(form->List1->item(k - 1)->isSelected());
    EXPECT_EQ(form->Label1->text(),
              QStringLiteral("Aktuelle Kassette: \"") + katalog->Kassetten[k].Name + u'"');
    EXPECT_EQ(form->ListView1->topLevelItemCount(), f);
    if (f > 0) {
        EXPECT_TRUE(form->ListView1->topLevelItem(f - 1)->isSelected());
    }

    form->WaehleKassette(0);
    EXPECT_EQ(katalog->AktKassette, 0);
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);
}

namespace {

// "&Rückgängig" and "&Wiederherstellen" in "E&xtras", one after the other,
// with their shortcuts; disabled and bare until there is a step. The history
// itself is made by the first command, not at start-up.
TEST_F(Hauptfenster, VerlaufImMenueErstMitDemErstenBefehl)
{
    ASSERT_TRUE(Starte());
    const QList<QAction *> extras = form->S5->actions();
    const qsizetype i = extras.indexOf(form->Rueckgaengig);
    ASSERT_GE(i, 0);
    ASSERT_LT(i + 1, extras.size());
    EXPECT_EQ(extras[i + 1], form->Wiederherstellen);
    EXPECT_EQ(form->Rueckgaengig->objectName(), QStringLiteral("Rueckgaengig"));
    EXPECT_EQ(form->Wiederherstellen->objectName(), QStringLiteral("Wiederherstellen"));
    EXPECT_EQ(form->Rueckgaengig->shortcuts(),
              QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    EXPECT_EQ(form->Wiederherstellen->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                   QKeySequence(QStringLiteral("Ctrl+Y"))}));
    for (QAction *a : {form->Rueckgaengig, form->Wiederherstellen})
        EXPECT_FALSE(a->isEnabled()) << qPrintable(a->objectName());
    EXPECT_EQ(form->Rueckgaengig->text(), QStringLiteral("&Rückgängig"));
    EXPECT_EQ(form->Wiederherstellen->text(), QStringLiteral("&Wiederherstellen"));
    EXPECT_EQ(form->findChild<QUndoStack *>(), nullptr);

    form->LoeschenKassette->trigger(); // refused: no cassette is current
    EXPECT_NE(form->findChild<QUndoStack *>(), nullptr);
    EXPECT_FALSE(form->Rueckgaengig->isEnabled());
}

// The captions follow the history: what the next undo and redo would do, in
// the words of the command; an "&" in a name is shown, not a mnemonic.
TEST_F(Auswahl, BeschriftungenFolgenDemVerlauf)
{
    // Both captions, a disabled item marked "(aus)".
    const auto beschriftung = [&] {
        QStringList texte;
        for (QAction *a : {form->Rueckgaengig, form->Wiederherstellen})
            texte << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (aus)"));
        return texte;
    };
    const QString rueck = QStringLiteral("&Rückgängig");
    const QString wieder = QStringLiteral("&Wiederherstellen");
    const QString aus = QStringLiteral(" (aus)");
    const QString loeschen = QStringLiteral(": Kassette „K3“ löschen");
    const QString neu = QStringLiteral(": neuer Sender „Tom && Jerry“");
    WaehleKassette(2);
    form->LoeschenKassette->trigger();
    EXPECT_EQ(beschriftung(), (QStringList{rueck + loeschen, wieder + aus}));
    BeiDialog([](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("Tom & Jerry"));
        d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    form->NeuSender->trigger();
    EXPECT_EQ(beschriftung(), (QStringList{rueck + neu, wieder + aus}));
    form->Rueckgaengig->trigger();
    EXPECT_EQ(beschriftung(), (QStringList{rueck + loeschen, wieder + neu}));
    form->Rueckgaengig->trigger();
    EXPECT_EQ(beschriftung(), (QStringList{rueck + aus, wieder + loeschen}));
    form->Wiederherstellen->trigger();
    form->Wiederherstellen->trigger();
    EXPECT_EQ(beschriftung(), (QStringList{rueck + neu, wieder + aus}));
    EXPECT_TRUE(plattform.meldungen.empty());
}

// After an undo or a redo the step's cassette is current as if clicked, with
// its films, scrolled into view; where it no longer exists none is. The keys
// of the two items work in the main window.
TEST_F(Auswahl, TastenMachenRueckgaengigUndDieKassetteIstAktuell)
{
    const QByteArray sender = Lies(SenderDatei);
    const QByteArray kassetten = Lies(KassettenDatei);
    WaehleKassette(49);
    form->LoeschenKassette->trigger();
    ASSERT_EQ(form->List1->count(), 59);
    EXPECT_EQ(form->List1->item(49)->text(), QStringLiteral("K51"));
    form->List1->setFocus();

    QTest::keyClick(form->List1, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(form->List1->count(), 60);
    EXPECT_EQ(katalog->AktKassette, 50);
    EXPECT_EQ(form->List1->selectedItems(), QList<QListWidgetItem *>{form->List1->item(49)});
    EXPECT_TRUE(form->List1->viewport()->rect().intersects(
        form->List1->visualItemRect(form->List1->item(49))));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Aktuelle Kassette: \"K50\""));
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(Lies(SenderDatei), sender);
    EXPECT_EQ(Lies(KassettenDatei), kassetten);

    for (const QKeyCombination taste :
         {Qt::ControlModifier | Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z}) {
        QTest::keyClick(QApplication::focusWidget(), taste.key(), taste.keyboardModifiers());
        EXPECT_EQ(form->List1->count(), 59);
        EXPECT_EQ(katalog->AktKassette, 0);
        EXPECT_TRUE(form->List1->selectedItems().isEmpty());
        EXPECT_EQ(form->Label1->text(),
                  QStringLiteral("Aktuelle Kassette: keine Kassette ausgewählt"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(katalog->AktKassette, 50);
    }
    // Nothing more to undo: the key does nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->List1->count(), 60);
    EXPECT_EQ(Lies(KassettenDatei), kassetten);
    EXPECT_TRUE(plattform.meldungen.empty());
}

// Inside a dialog's text box Strg+Z is the box's own undo; the catalogue's
// steps stay as they are.
TEST_F(Auswahl, StrgZImDialogGehoertDemTextfeld)
{
    WaehleKassette(2);
    form->LoeschenKassette->trigger();
    ASSERT_EQ(form->List1->count(), 59);
    QString nachUndo;
    BeiDialog([&](QDialog &d) {
        auto *text1 = d.findChild<QLineEdit *>(QStringLiteral("Text1"));
        ASSERT_EQ(QApplication::focusWidget(), text1);
        QTest::keyClicks(text1, QStringLiteral("Abc"));
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
        nachUndo = text1->text();
        QTest::keyClick(text1, Qt::Key_Y, Qt::ControlModifier); // the box's redo
        QTest::keyClicks(text1, QStringLiteral("d"));
        QTest::keyClick(text1, Qt::Key_Return);
    });
    form->NeuSender->trigger();
    EXPECT_EQ(nachUndo, QString());
    EXPECT_EQ(form->List1->count(), 59);
    EXPECT_EQ(katalog->SenderListe[katalog->AnzSender], QStringLiteral("Abcd"));
    EXPECT_EQ(form->Rueckgaengig->text(), QStringLiteral("&Rückgängig: neuer Sender „Abcd“"));
    EXPECT_EQ(form->Wiederherstellen->text(), QStringLiteral("&Wiederherstellen"));
}

} // namespace
// The spreadsheet group of "E&xtras": its two items, in order, each reaching
// its command; an import into the window leaves the list refilled.
TEST_F(Hauptfenster, ExtrasCsv)
{
    Schreibe(SenderDatei, BeispielSender);
    Schreibe(KassettenDatei, BeispielKassetten);
    ASSERT_TRUE(Starte());
    QStringList items;
    for (QAction *a : form->S5->actions())
        if (a == form->CsvExport || a == form->CsvImport)
            items << a->objectName() + u'=' + a->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("CsvExport=Als &CSV exportieren …"),
                                  QStringLiteral("CsvImport=CSV &importieren …")}));

    const QString csv = Pfad(QStringLiteral("liste.csv"));
    plattform.dateiAntworten.push_back(csv);
    form->CsvExport->trigger();
    ASSERT_EQ(plattform.dateiDialoge.size(), 1u);
    EXPECT_EQ(plattform.dateiDialoge[0].titel, QStringLiteral("Als CSV exportieren"));
    ASSERT_TRUE(QFile::exists(csv));

    // The file names the cassette under another name, so it comes in.
    QByteArray bytes = Lies(QStringLiteral("liste.csv"));
    bytes.replace("Spielfilme", "Importiert");
    Schreibe(QStringLiteral("liste.csv"), bytes);
    plattform.dateiAntworten.push_back(csv);
    plattform.wahlAntworten.push_back(0); // "Importieren"
    form->CsvImport->trigger();
    ASSERT_EQ(plattform.wahlen.size(), 1u);
    EXPECT_TRUE(plattform.meldungen.empty());
    ASSERT_EQ(form->List1->count(), 2);
    EXPECT_EQ(form->List1->item(1)->text(), QStringLiteral("Importiert"));
    // The cassette it brought is current, and both captions say so.
    EXPECT_EQ(katalog->AktKassette, 2);
    EXPECT_TRUE(form->List1->item(1)->isSelected());
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Aktuelle Kassette: \"Importiert\""));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 04:00"));

    // The import is one step: undone whole, both files are what they were;
    // redone, the cassette is back.
    const QByteArray sender = Lies(SenderDatei);
    const QByteArray kassettenNachher = Lies(KassettenDatei);
    EXPECT_EQ(form->Rueckgaengig->text(), QStringLiteral("&Rückgängig: CSV-Import „liste.csv“"));
    form->Rueckgaengig->trigger();
    EXPECT_EQ(Lies(KassettenDatei), BeispielKassetten);
    EXPECT_EQ(Lies(SenderDatei), sender);
    EXPECT_EQ(form->List1->count(), 1);
    form->Wiederherstellen->trigger();
    EXPECT_EQ(Lies(KassettenDatei), kassettenNachher);
    EXPECT_EQ(form->List1->count(), 2);

    // The same list with "Katalog ersetzen": its one cassette is all the
    // catalogue has, and current.
    plattform.dateiAntworten.push_back(csv);
    plattform.wahlAntworten.push_back(1);
    form->CsvImport->trigger();
    EXPECT_TRUE(plattform.meldungen.empty());
    ASSERT_EQ(form->List1->count(), 1);
    EXPECT_EQ(katalog->AktKassette, 1);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Aktuelle Kassette: \"Importiert\""));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 04:00"));
    form->Rueckgaengig->trigger();
    EXPECT_EQ(Lies(KassettenDatei), kassettenNachher);
    EXPECT_EQ(form->List1->count(), 2);
}

// The output group of "Extras": its three items under their names, each
// wired to its command (seen through the platform: the refusal without a
// cassette, the file dialog with one).
TEST_F(Hauptfenster, ExtrasAusgabe)
{
    Schreibe(SenderDatei, BeispielSender);
    Schreibe(KassettenDatei, BeispielKassetten);
    ASSERT_TRUE(Starte());
    QStringList items;
    for (QAction *a : form->S5->actions()) {
        if (!a->isSeparator())
            items << a->objectName() + u'=' + a->text();
    }
    for (const QString &soll : {QStringLiteral("KassetteAlsPdf=Kassette als P&DF …"),
                                QStringLiteral("KatalogAlsPdf=&Katalog als PDF …"),
                                QStringLiteral("Kapitelmarken=Kapitel&marken exportieren …")})
        EXPECT_TRUE(items.contains(soll)) << soll.toStdString();
    ASSERT_TRUE(form->KassetteAlsPdf && form->KatalogAlsPdf && form->Kapitelmarken);
    // The chapter file opens the last group, the one for recordings.
    const QList<QAction *> extras = form->S5->actions();
    const qsizetype kapitel = extras.indexOf(form->Kapitelmarken);
    ASSERT_GT(kapitel, 0);
    EXPECT_TRUE(extras[kapitel - 1]->isSeparator());
    for (qsizetype i = kapitel; i < extras.size(); ++i)
        EXPECT_FALSE(extras[i]->isSeparator()) << i;

    form->KassetteAlsPdf->trigger();
    form->Kapitelmarken->trigger();
    EXPECT_EQ(plattform.texte(),
              (std::vector<QString>{QStringLiteral("Sie müssen eine Kassette auswählen."),
                                    QStringLiteral("Sie müssen eine Kassette auswählen.")}));
    form->WaehleKassette(1);
    form->KassetteAlsPdf->trigger();
    form->KatalogAlsPdf->trigger();
    form->Kapitelmarken->trigger();
    QStringList titel;
    for (const auto &d : plattform.dateiDialoge)
        titel << d.titel;
    EXPECT_EQ(titel, (QStringList{QStringLiteral("Kassette als PDF"), QStringLiteral("Katalog als PDF"),
                                  QStringLiteral("Kapitelmarken exportieren")}));
    EXPECT_EQ(plattform.meldungen.size(), 2u); // cancelled dialogs say nothing
}

// The search group of "Extras", after the catalogues: Strg+F on its first.
TEST_F(Hauptfenster, MenueExtrasSuche)
{
    ASSERT_TRUE(Starte(false));
    const QList<QAction *> items = form->S5->actions();
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items[3], form->FilmSuchen);
    EXPECT_EQ(items[4], form->PlatzSuchen);
    EXPECT_EQ(form->FilmSuchen->objectName(), QStringLiteral("FilmSuchen"));
    EXPECT_EQ(form->FilmSuchen->text(), QStringLiteral("Film &suchen …"));
    EXPECT_EQ(form->FilmSuchen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(form->PlatzSuchen->objectName(), QStringLiteral("PlatzSuchen"));
    EXPECT_EQ(form->PlatzSuchen->text(), QStringLiteral("&Platz für eine Aufnahme …"));
    EXPECT_TRUE(form->PlatzSuchen->shortcut().isEmpty());
    // Nothing of the search exists before an item is chosen.
    EXPECT_EQ(form->findChild<QDialog *>(), nullptr);
}

// Strg+F, a word, Enter: the film becomes current exactly as by clicking
// its cassette and its row; the room dialog makes its cassette current.
TEST_F(Auswahl, SuchenUndAnzeigenWaehltWieEinKlick)
{
    form->List1->setFocus(); // the keyboard in the list, as at start
    bool offen = false;
    BeiDialog([&](QDialog &d) {
        offen = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Film suchen"));
        auto *box = d.findChild<QLineEdit *>(QStringLiteral("Text1"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, QStringLiteral("k42"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(offen);
    EXPECT_EQ(katalog->AktKassette, 42);
    EXPECT_EQ(katalog->AktFilm, 1);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Aktuelle Kassette: \"K42\""));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 01:00"));
    EXPECT_EQ(form->List1->selectedItems(), QList<QListWidgetItem *>{form->List1->item(41)});
    ASSERT_EQ(form->ListView1->topLevelItemCount(), 1);
    EXPECT_TRUE(form->ListView1->topLevelItem(0)->isSelected());
    // The keyboard is in the table, as after a click on the row: a key
    // pressed now (Alt+F for the film's properties) keeps the film.
    form->activateWindow(); // without a window manager nobody else does
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->ListView1);
    QTest::keyClick(form.get(), Qt::Key_Alt);
    EXPECT_EQ(katalog->AktFilm, 1);
    // Scrolled into view: the list shows the chosen cassette.
    EXPECT_TRUE(form->List1->viewport()->rect().intersects(
        form->List1->visualItemRect(form->List1->item(41))));

    // Cassette 1 is full (3:15 of 3:15), cassettes 3 to 60 have 10 minutes
    // left; only "Leer" takes two hours.
    offen = false;
    BeiDialog([&](QDialog &d) {
        offen = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Platz für eine Aufnahme"));
        auto *box = d.findChild<QLineEdit *>(QStringLiteral("Text1"));
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, QStringLiteral("2:00"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    form->PlatzSuchen->trigger();
    ASSERT_TRUE(offen);
    EXPECT_EQ(katalog->AktKassette, 2);
    EXPECT_EQ(katalog->AktFilm, 0);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Aktuelle Kassette: \"Leer\""));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Länge: 02:00"));
    EXPECT_EQ(form->List1->selectedItems(), QList<QListWidgetItem *>{form->List1->item(1)});
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);

    // Cancelled: nothing changes. The window has the keyboard again first, so
    // that Strg+F reaches it; the dialog must really open, or the pending
    // handler would press Esc in whatever dialog comes next.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    offen = false;
    BeiDialog([&](QDialog &d) {
        offen = true;
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(offen);
    EXPECT_EQ(katalog->AktKassette, 2);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Aktuelle Kassette: \"Leer\""));
}

namespace {

// The tooltip a view gives at point p of its viewport; empty when none shows.
QString Tooltip(QAbstractItemView *view, QPoint p)
{
    QHelpEvent frage(QEvent::ToolTip, p, view->viewport()->mapToGlobal(p));
    QApplication::sendEvent(view->viewport(), &frage);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(Auswahl, VerkuerzteEintraegeZeigenIhrenVollenTextAlsTooltip)
{
    katalog->Filme[1][1].Name = QStringLiteral("Ein Film mit einem Namen, der nie in seine Spalte passt");
    form->AktListView();
    Client(500, 300);
    QTest::qWait(20);
    QTreeWidget *tabelle = form->ListView1;
    const auto zelle = [&](int zeile, int spalte) {
        return tabelle->visualRect(tabelle->model()->index(zeile, spalte)).center();
    };
    // Whole texts give none: a short name, a time.
    EXPECT_EQ(Tooltip(form->List1, form->List1->visualItemRect(form->List1->item(2)).center()),
              QString());
    EXPECT_EQ(Tooltip(tabelle, zelle(0, 0)), QString());
    // Elided ones give the text whole, never read as markup.
    EXPECT_EQ(Tooltip(form->List1, form->List1->visualItemRect(form->List1->item(0)).center()),
              QStringLiteral("<p style='white-space:pre'>Krimis &quot;alt&quot; "
                             "&lt;b&gt;fett&lt;/b&gt;</p>"));
    EXPECT_EQ(Tooltip(tabelle, zelle(0, 2)),
              QStringLiteral("<p style='white-space:pre'>Ein Film mit einem Namen, der nie in "
                             "seine Spalte passt</p>"));
    QToolTip::hideText();

    // So does the caption that names a cassette too long for it.
    Client(200, 300);
    const QPoint mitte = form->Label1->rect().center();
    QHelpEvent frage(QEvent::ToolTip, mitte, form->Label1->mapToGlobal(mitte));
    QApplication::sendEvent(form->Label1, &frage);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("<p style='white-space:pre'>Aktuelle Kassette: "
                                               "&quot;Krimis &quot;alt&quot; "
                                               "&lt;b&gt;fett&lt;/b&gt;&quot;</p>"));
    QToolTip::hideText();
}

// Enter on a cassette or a film opens its properties, as a double-click
// does; with nothing selected it does nothing.
TEST_F(Auswahl, EnterOeffnetDieEigenschaftenWieEinDoppelklick)
{
    struct Fall
    {
        const char *name;
        QAbstractItemView *view;
        std::function<void()> vorher;
        Qt::Key taste;
        QString dialog; // "title: name box" of the dialog that opens
    };
    const std::vector<Fall> faelle = {
        {"Return auf der zweiten Kassette", form->List1, [&] { WaehleKassette(1); }, Qt::Key_Return,
         QStringLiteral("Eigenschaften: Leer")},
        {"Enter auf dem zweiten Film", form->ListView1,
         [&] {
             WaehleKassette(0);
             WaehleFilm(1);
         },
         Qt::Key_Enter, QStringLiteral("Eigenschaften: F")},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.vorher();
        fall.view->setFocus();
        QString geoeffnet;
        BeiDialog([&](QDialog &d) {
            const auto *name = d.findChild<QLineEdit *>(QStringLiteral("Text1"));
            const auto *filmName = d.findChild<QLineEdit *>(QStringLiteral("Text2"));
            geoeffnet = d.windowTitle() + QStringLiteral(": ")
                + (d.findChild<QComboBox *>() ? filmName->text() : name->text());
            d.reject();
        });
        QTest::keyClick(fall.view, fall.taste);
        EXPECT_EQ(geoeffnet, fall.dialog);
        EXPECT_TRUE(plattform.meldungen.empty());
    }
    EXPECT_EQ(katalog->AktFilm, 2);

    // Nothing selected: no dialog, no message.
    form->List1->clearSelection();
    ASSERT_EQ(katalog->AktKassette, 0);
    bool keinDialog = false;
    BeiDialog([](QDialog &d) { d.reject(); }, &keinDialog);
    form->List1->setFocus();
    QTest::keyClick(form->List1, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(keinDialog, 5000);
    EXPECT_TRUE(plattform.meldungen.empty());
}

} // namespace

// The Extras menu: its items in their groups, with their access keys and
// shortcuts; the menus before it stay as they were (see above).
// A start makes only the items a shortcut reaches while the menu is shut;
// opening the menu puts the others in their places, once.
TEST_F(Hauptfenster, MenueExtrasErstBeimOeffnen)
{
    form = std::make_unique<Form1>(*katalog, plattform);
    ASSERT_TRUE(form->Form_Load());
    EXPECT_EQ(form->S5->actions(),
              (QList<QAction *>{form->FilmSuchen, form->Rueckgaengig, form->Wiederherstellen}));
    EXPECT_EQ(form->PlatzSuchen, nullptr);
    EXPECT_EQ(form->AufnahmeZerlegen, nullptr);

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->S5->popup(form->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->S5));
    const QList<QAction *> offen = form->S5->actions();
    ASSERT_EQ(offen.size(), 21);
    EXPECT_EQ(offen[0], form->Kataloge);
    EXPECT_EQ(offen[4], form->PlatzSuchen);
    EXPECT_EQ(offen.last(), form->AufnahmeZerlegen);
    form->S5->hide();
    emit form->S5->aboutToShow();
    EXPECT_EQ(form->S5->actions(), offen);
}

TEST_F(Hauptfenster, MenueExtras)
{
    ASSERT_TRUE(Starte());
    struct Eintrag
    {
        QString name; // objectName, or "-" for a separator
        QString titel;
        QList<QKeySequence> kuerzel;
    };
    const std::vector<Eintrag> soll = {
        {QStringLiteral("Kataloge"), QStringLiteral("K&ataloge …"), {}},
        {QStringLiteral("KassetteVerschieben"),
         QStringLiteral("Kassette in anderen Katalog &verschieben …"), {}},
        {QStringLiteral("-"), {}, {}},
        {QStringLiteral("FilmSuchen"), QStringLiteral("Film &suchen …"),
         {QKeySequence(Qt::CTRL | Qt::Key_F)}},
        {QStringLiteral("PlatzSuchen"), QStringLiteral("&Platz für eine Aufnahme …"), {}},
        {QStringLiteral("Uebersicht"), QStringLiteral("Ü&bersicht …"), {}},
        {QStringLiteral("-"), {}, {}},
        {QStringLiteral("Rueckgaengig"), QStringLiteral("&Rückgängig"),
         {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {QStringLiteral("Wiederherstellen"), QStringLiteral("&Wiederherstellen"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {QStringLiteral("SicherungWiederherstellen"), QStringLiteral("Sicherung wieder&herstellen …"),
         {}},
        {QStringLiteral("-"), {}, {}},
        {QStringLiteral("CsvExport"), QStringLiteral("Als &CSV exportieren …"), {}},
        {QStringLiteral("CsvImport"), QStringLiteral("CSV &importieren …"), {}},
        {QStringLiteral("HtmlExport"), QStringLiteral("Als H&TML exportieren …"), {}},
        {QStringLiteral("-"), {}, {}},
        {QStringLiteral("KassetteAlsPdf"), QStringLiteral("Kassette als P&DF …"), {}},
        {QStringLiteral("KatalogAlsPdf"), QStringLiteral("&Katalog als PDF …"), {}},
        {QStringLiteral("EtikettenAlsPdf"), QStringLiteral("&Etiketten als PDF …"), {}},
        {QStringLiteral("-"), {}, {}},
        {QStringLiteral("Kapitelmarken"), QStringLiteral("Kapitel&marken exportieren …"), {}},
        {QStringLiteral("AufnahmeZerlegen"), QStringLiteral("Aufnahme &zerlegen …"), {}},
    };
    const QList<QAction *> items = form->S5->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(soll.size()));
    for (size_t i = 0; i < soll.size(); ++i) {
        QAction *a = items[static_cast<qsizetype>(i)];
        if (soll[i].name == u'-') {
            EXPECT_TRUE(a->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(a->objectName(), soll[i].name);
        EXPECT_EQ(a->text(), soll[i].titel);
        EXPECT_EQ(a->shortcuts(), soll[i].kuerzel) << soll[i].name.toStdString();
    }
    // The bar: the program's own menus, then Extras right before Ende.
    const QList<QAction *> leiste = form->menuBar()->actions();
    ASSERT_GE(leiste.size(), 2);
    EXPECT_EQ(leiste[leiste.size() - 2]->menu(), form->S5);
    EXPECT_EQ(leiste.last(), form->Ende);
}

// --- Several catalogues -------------------------------------------------------

namespace {

// Two catalogues beside the first: "Regal 2" with one cassette, "Leer" empty.
class Kataloge : public Hauptfenster
{
protected:
    void SetUp() override
    {
        Hauptfenster::SetUp();
        Schreibe(SenderDatei, BeispielSender);
        Schreibe(KassettenDatei, BeispielKassetten);
        ASSERT_TRUE(LegeKatalogAn(ordner.path(), QStringLiteral("Regal 2")));
        ASSERT_TRUE(LegeKatalogAn(ordner.path(), QStringLiteral("Leer")));
        Schreibe(QStringLiteral("Kataloge/Regal 2/") + SenderDatei,
                 Datei({QStringLiteral("Kanal 2"), QStringLiteral("Kanal 9")}));
        Schreibe(QStringLiteral("Kataloge/Regal 2/") + KassettenDatei,
                 Datei({QStringLiteral("Musik"), QStringLiteral("00:00"), QStringLiteral("03:00"),
                        QStringLiteral(" 1"), QStringLiteral("Konzert"), QStringLiteral("Kanal 9"),
                        QStringLiteral("02:00"), QString()}));
    }

    QStringList Liste() const
    {
        QStringList namen;
        for (int i = 0; i < form->List1->count(); ++i)
            namen << form->List1->item(i)->text();
        return namen;
    }
};

TEST_F(Kataloge, OeffnenSpeichertGibtFreiUndLaedtDenAnderen)
{
    ASSERT_TRUE(Starte());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kalvoren"));
    // A change in the first, not saved yet.
    katalog->Kassetten[1].Name = QStringLiteral("Geändert");

    ASSERT_TRUE(form->OeffneKatalog(QStringLiteral("Regal 2"), 1, 1));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kalvoren – Regal 2"));
    EXPECT_EQ(form->KatalogName(), QStringLiteral("Regal 2"));
    EXPECT_EQ(Liste(), QStringList{QStringLiteral("Musik")});
    EXPECT_EQ(katalog->AktKassette, 1);
    EXPECT_EQ(katalog->AktFilm, 1);
    EXPECT_EQ(katalog->AnzSender, 2);
    EXPECT_EQ(katalog->AppPfad, ordner.path() + QStringLiteral("/Kataloge/Regal 2/"));
    // The first was saved as at the end, and its lock given up.
    EXPECT_TRUE(Lies(KassettenDatei).startsWith("Ge\xe4ndert\r\n"));
    EXPECT_FALSE(form->AnderswoOffen(QString()));
    EXPECT_TRUE(plattform.meldungen.empty());

    // Back to the first.
    ASSERT_TRUE(form->OeffneKatalog(QString()));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kalvoren"));
    EXPECT_EQ(Liste(), QStringList{QStringLiteral("Geändert")});
    EXPECT_EQ(katalog->AktKassette, 0);
}

TEST_F(Kataloge, EinAbgebrochenesVerschiebenWirdBeimOeffnenVollendet)
{
    ASSERT_TRUE(Starte());
    // Killed after its journal: "Musik" on its way from "Regal 2" to "Leer".
    auto leer = std::make_unique<Katalog>();
    auto regal = std::make_unique<Katalog>();
    ASSERT_EQ(LiesKatalog(ordner.filePath(QStringLiteral("Kataloge/Regal 2")), *regal), QString());
    VerschiebeKassette(*regal, 1, *leer);
    Schreibe(VerschiebenJournal,
             JournalBytes(VerschiebungsDateien(QStringLiteral("Leer"), *leer,
                                               QStringLiteral("Regal 2"), *regal)));
    ASSERT_TRUE(form->OeffneKatalog(QStringLiteral("Regal 2")));
    EXPECT_EQ(form->List1->count(), 0);
    EXPECT_FALSE(QFile::exists(Pfad(VerschiebenJournal)));
    ASSERT_TRUE(form->OeffneKatalog(QStringLiteral("Leer")));
    EXPECT_EQ(Liste(), QStringList{QStringLiteral("Musik")});
    EXPECT_TRUE(plattform.meldungen.empty());
}

TEST_F(Kataloge, EinAnderswoGeoeffneterOderFehlenderBleibtZu)
{
    ASSERT_TRUE(Starte());
    // Another window's lock on "Regal 2".
    KatalogSperre andere(ordner.filePath(QStringLiteral("Kataloge/Regal 2")));
    ASSERT_EQ(andere.sperre(), KatalogSperre::Ergebnis::Gesperrt);
    EXPECT_TRUE(form->AnderswoOffen(QStringLiteral("Regal 2")));
    EXPECT_FALSE(form->OeffneKatalog(QStringLiteral("Regal 2")));
    EXPECT_FALSE(form->OeffneKatalog(QStringLiteral("Fehlt")));
    form->WaehleKassette(1);
    EXPECT_FALSE(form->VerschiebeKassetteNach(1, QStringLiteral("Regal 2")));
    ASSERT_EQ(plattform.meldungen.size(), 3u);
    EXPECT_EQ(plattform.meldungen[0].text,
              QStringLiteral("Der Katalog „Regal 2“ ist schon in einem anderen Kalvoren-Fenster "
                             "geöffnet."));
    EXPECT_EQ(plattform.meldungen[1].text, QStringLiteral("Der Katalog „Fehlt“ wurde nicht gefunden."));
    EXPECT_EQ(plattform.meldungen[2], plattform.meldungen[0]);
    EXPECT_EQ(form->KatalogName(), QString());
    EXPECT_EQ(Liste(), QStringList{QStringLiteral("Spielfilme")});
}

TEST_F(Kataloge, BeschaedigterKatalogBleibtZuUndBietetSeineSicherungAn)
{
    Schreibe(QStringLiteral("Kataloge/Leer/") + KassettenDatei, Datei({QStringLiteral("X"),
                                                                         QStringLiteral("25:00")}));
    ASSERT_TRUE(Starte());
    EXPECT_FALSE(form->OeffneKatalog(QStringLiteral("Leer")));
    ASSERT_GE(plattform.meldungen.size(), 1u);
    EXPECT_EQ(plattform.meldungen.back().text,
              LeseFehlerText(ordner.path() + QStringLiteral("/Kataloge/Leer/") + KassettenDatei));
    EXPECT_EQ(form->KatalogName(), QString());
    // The lock of the damaged one is not kept.
    EXPECT_FALSE(form->AnderswoOffen(QStringLiteral("Leer")));
}

TEST_F(Kataloge, VerschiebenIstEinSchrittInBeidenDateien)
{
    ASSERT_TRUE(Starte());
    form->WaehleKassette(1);
    BeiDialog([](QDialog &d) {
        auto *wahl = qobject_cast<KatalogWahlForm *>(&d);
        ASSERT_NE(wahl, nullptr);
        // The other catalogues, the first as the open one left out.
        ASSERT_EQ(wahl->Liste1->topLevelItemCount(), 2);
        wahl->Liste1->setCurrentItem(wahl->Liste1->topLevelItem(1));
        wahl->Liste1->topLevelItem(1)->setSelected(true);
        EXPECT_EQ(wahl->Liste1->topLevelItem(1)->text(0), QStringLiteral("Regal 2"));
        wahl->Command1->click();
    });
    form->KassetteVerschieben_Click();
    EXPECT_TRUE(plattform.meldungen.empty());
    EXPECT_EQ(form->List1->count(), 0);
    EXPECT_EQ(Lies(KassettenDatei), QByteArray());
    auto ziel = std::make_unique<Katalog>();
    ASSERT_EQ(LiesKatalog(ordner.filePath(QStringLiteral("Kataloge/Regal 2")), *ziel), QString());
    ASSERT_EQ(ziel->AnzKassetten, 2);
    EXPECT_EQ(ziel->Kassetten[2].Name, QStringLiteral("Spielfilme"));
    EXPECT_EQ(ziel->Kassetten[2].AnzahlFilme, 2);
    EXPECT_EQ(ziel->AnzSender, 3); // "Kanal 1" added
    EXPECT_EQ(ziel->SenderListe[3], QStringLiteral("Kanal 1"));
    EXPECT_FALSE(QFile::exists(Pfad(VerschiebenJournal)));

    // Undo takes it back out of the other catalogue, with the station it brought.
    QUndoStack *verlauf = form->findChild<QUndoStack *>();
    ASSERT_NE(verlauf, nullptr);
    EXPECT_EQ(verlauf->undoText(), QStringLiteral("Kassette „Spielfilme“ in „Regal 2“ verschieben"));
    verlauf->undo();
    EXPECT_EQ(Liste(), QStringList{QStringLiteral("Spielfilme")});
    EXPECT_EQ(Lies(KassettenDatei), BeispielKassetten);
    ziel = std::make_unique<Katalog>();
    ASSERT_EQ(LiesKatalog(ordner.filePath(QStringLiteral("Kataloge/Regal 2")), *ziel), QString());
    EXPECT_EQ(ziel->AnzKassetten, 1);
    EXPECT_EQ(ziel->AnzSender, 2);
    // Redo moves it again.
    verlauf->redo();
    EXPECT_EQ(form->List1->count(), 0);
    ziel = std::make_unique<Katalog>();
    ASSERT_EQ(LiesKatalog(ordner.filePath(QStringLiteral("Kataloge/Regal 2")), *ziel), QString());
    EXPECT_EQ(ziel->AnzKassetten, 2);
    EXPECT_TRUE(plattform.meldungen.empty());

    // Another catalogue starts a history of its own.
    ASSERT_TRUE(form->OeffneKatalog(QStringLiteral("Leer")));
    EXPECT_EQ(verlauf->count(), 0);
    EXPECT_FALSE(form->Rueckgaengig->isEnabled());
}

TEST_F(Kataloge, VerschiebenInEinenVollenKatalogWirdAbgewiesen)
{
    QStringList zeilen;
    for (int i = 0; i < MaxKassetten; ++i)
        zeilen << QStringLiteral("K%1").arg(i) << QStringLiteral("00:00") << QStringLiteral("01:00")
               << QStringLiteral(" 0");
    Schreibe(QStringLiteral("Kataloge/Leer/") + KassettenDatei, Datei(zeilen));
    ASSERT_TRUE(Starte());
    form->WaehleKassette(1);
    EXPECT_FALSE(form->VerschiebeKassetteNach(1, QStringLiteral("Leer")));
    ASSERT_EQ(plattform.meldungen.size(), 1u);
    EXPECT_EQ(plattform.meldungen[0].text,
              QStringLiteral("Es können maximal nur 100 Kassetten erstellt werden."));
    EXPECT_EQ(Lies(KassettenDatei), BeispielKassetten);
    EXPECT_EQ(Liste(), QStringList{QStringLiteral("Spielfilme")});
}

// The column "Katalog" of the table of a search dialog, or -1.
int KatalogSpalte(const QAbstractItemModel &m)
{
    for (int s = 0; s < m.columnCount(); ++s) {
        if (m.headerData(s, Qt::Horizontal).toString() == QStringLiteral("Katalog"))
            return s;
    }
    return -1;
}

TEST_F(Kataloge, SucheInAllenKatalogenZeigtDenFilmImAnderen)
{
    ASSERT_TRUE(Starte());
    // "Film suchen": the box is there (there are further catalogues) and
    // unticked; ticked, the film of "Regal 2" is found and "Anzeigen" opens
    // that catalogue with the film current.
    bool offen = false;
    BeiDialog([&](QDialog &d) {
        offen = true;
        auto *box = d.findChild<QLineEdit *>(QStringLiteral("Text1"));
        auto *alle = d.findChild<QCheckBox *>(QStringLiteral("Check1"));
        auto *tabelle = d.findChild<QTableView *>(QStringLiteral("Tabelle1"));
        ASSERT_TRUE(box && alle && tabelle);
        EXPECT_EQ(alle->text(), QStringLiteral("In allen &Katalogen"));
        EXPECT_FALSE(alle->isChecked());
        QTest::keyClicks(box, QStringLiteral("konzert"));
        EXPECT_EQ(tabelle->model()->rowCount(), 0);
        EXPECT_EQ(KatalogSpalte(*tabelle->model()), -1);
        alle->click();
        EXPECT_TRUE(alle->isChecked());
        ASSERT_EQ(tabelle->model()->rowCount(), 1);
        const int spalte = KatalogSpalte(*tabelle->model());
        ASSERT_GE(spalte, 0);
        EXPECT_EQ(tabelle->model()->index(0, spalte).data().toString(), QStringLiteral("Regal 2"));
        EXPECT_EQ(tabelle->model()->index(0, 5).data().toString(), QStringLiteral("Konzert"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    form->FilmSuchen->trigger();
    ASSERT_TRUE(offen);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kalvoren – Regal 2"));
    EXPECT_EQ(form->KatalogName(), QStringLiteral("Regal 2"));
    EXPECT_EQ(katalog->AktKassette, 1);
    EXPECT_EQ(katalog->AktFilm, 1);
    EXPECT_TRUE(plattform.meldungen.empty());

    // The box is remembered. "Platz für eine Aufnahme" from "Regal 2": a
    // cassette of the first catalogue is shown in it, named "Hauptkatalog".
    offen = false;
    QString kassette;
    BeiDialog([&](QDialog &d) {
        offen = true;
        auto *alle = d.findChild<QCheckBox *>(QStringLiteral("Check1"));
        auto *tabelle = d.findChild<QTableView *>(QStringLiteral("Tabelle1"));
        auto *anzeigen = d.findChild<QPushButton *>(QStringLiteral("Command1"));
        ASSERT_TRUE(alle && tabelle && anzeigen);
        auto *box = d.findChild<QLineEdit *>(QStringLiteral("Text1"));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(alle->isChecked());
        alle->setChecked(true);
        box->setText(QStringLiteral("00:05"));
        const int spalte = KatalogSpalte(*tabelle->model());
        ASSERT_GE(spalte, 0);
        int zeile = -1;
        for (int z = 0; z < tabelle->model()->rowCount() && zeile < 0; ++z) {
            if (tabelle->model()->index(z, spalte).data().toString()
                == QStringLiteral("Hauptkatalog"))
                zeile = z;
        }
        ASSERT_GE(zeile, 0);
        kassette = tabelle->model()->index(zeile, 0).data().toString();
        tabelle->selectRow(zeile);
        anzeigen->click();
    });
    form->PlatzSuchen->trigger();
    ASSERT_TRUE(offen);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kalvoren"));
    ASSERT_GT(katalog->AktKassette, 0);
    EXPECT_EQ(katalog->Kassetten[katalog->AktKassette].Name, kassette);

    // Both boxes are kept ticked for the next time.
    offen = false;
    BeiDialog([&](QDialog &d) {
        offen = true;
        auto *alle = d.findChild<QCheckBox *>(QStringLiteral("Check1"));
        ASSERT_NE(alle, nullptr);
        EXPECT_TRUE(alle->isChecked());
        d.reject();
    });
    form->FilmSuchen->trigger();
    EXPECT_TRUE(offen);
}

// A further catalogue that cannot be read is named under the results of
// both searches while "In allen Katalogen" is ticked; the others are
// searched all the same.
TEST_F(Kataloge, NichtLesbarerKatalogWirdUnterDenErgebnissenGenannt)
{
    ASSERT_TRUE(LegeKatalogAn(ordner.path(), QStringLiteral("Kaputt")));
    Schreibe(QStringLiteral("Kataloge/Kaputt/") + KassettenDatei, "A\r\nxx\r\n");
    ASSERT_TRUE(Starte());
    const QString text = QStringLiteral("Katalog „Kaputt“ konnte nicht gelesen werden.");
    for (QAction *befehl : {form->FilmSuchen, form->PlatzSuchen}) {
        bool offen = false;
        BeiDialog([&](QDialog &d) {
            offen = true;
            auto *alle = d.findChild<QCheckBox *>(QStringLiteral("Check1"));
            auto *hinweis = d.findChild<QLabel *>(QStringLiteral("LabelNichtGelesen"));
            auto *tabelle = d.findChild<QTableView *>(QStringLiteral("Tabelle1"));
            auto *box = d.findChild<QLineEdit *>(QStringLiteral("Text1"));
            ASSERT_TRUE(alle && hinweis && tabelle && box);
            EXPECT_TRUE(hinweis->isHidden());
            // A film of "Regal 2", a length its cassette has room for.
            box->setText(befehl == form->FilmSuchen ? QStringLiteral("konzert")
                                                    : QStringLiteral("00:30"));
            alle->setChecked(true);
            EXPECT_TRUE(hinweis->isVisible());
            EXPECT_EQ(hinweis->text(), text);
            EXPECT_GE(hinweis->width(), hinweis->sizeHint().width());
            EXPECT_GE(KatalogSpalte(*tabelle->model()), 0);
            bool regal = false;
            for (int z = 0; z < tabelle->model()->rowCount(); ++z)
                regal |= tabelle->model()->index(z, KatalogSpalte(*tabelle->model())).data()
                             .toString()
                    == QStringLiteral("Regal 2");
            EXPECT_TRUE(regal);
            alle->setChecked(false);
            EXPECT_TRUE(hinweis->isHidden());
            d.reject();
        });
        befehl->trigger();
        EXPECT_TRUE(offen) << befehl->objectName().toStdString();
    }
    EXPECT_TRUE(plattform.meldungen.empty());
}

TEST_F(Kataloge, FensterKatalogeZeigtZahlenUndLegtAn)
{
    ASSERT_TRUE(Starte());
    KatalogeForm dialog(ordner.path(), QString(), plattform, {}, form.get());
    ASSERT_EQ(dialog.Liste1->topLevelItemCount(), 3);
    EXPECT_EQ(Zeile(dialog.Liste1->topLevelItem(0)),
              (QStringList{QStringLiteral("Hauptkatalog (geöffnet)"), QStringLiteral("1"),
                           QStringLiteral("2")}));
    EXPECT_EQ(Zeile(dialog.Liste1->topLevelItem(2)),
              (QStringList{QStringLiteral("Regal 2"), QStringLiteral("1"), QStringLiteral("1")}));
    // The open first one: neither opened again, renamed nor deleted.
    EXPECT_FALSE(dialog.CommandOeffnen->isEnabled());
    EXPECT_FALSE(dialog.CommandUmbenennen->isEnabled());
    EXPECT_FALSE(dialog.CommandLoeschen->isEnabled());

    // "Neu …": an empty name and a taken one are refused with the reason,
    // then the name typed again is taken.
    QStringList antworten{QStringLiteral("   "), QStringLiteral("regal 2"), QStringLiteral(" Musik ")};
    std::function<void(QDialog &)> antworte = [&](QDialog &d) {
        auto *frage = qobject_cast<KatalogNameForm *>(&d);
        ASSERT_NE(frage, nullptr);
        frage->Text1->setText(antworten.takeFirst());
        if (!antworten.isEmpty())
            plattform.beiMeldung = [&](const QString &) { BeiDialog(antworte); };
        else
            plattform.beiMeldung = {};
        frage->Command1->click();
    };
    BeiDialog(antworte);
    dialog.Neu_Click();
    ASSERT_EQ(plattform.meldungen.size(), 2u);
    EXPECT_EQ(plattform.meldungen[0].text,
              QStringLiteral("Bitte geben Sie einen Namen für den Katalog ein."));
    EXPECT_EQ(plattform.meldungen[1].text, QStringLiteral("Einen Katalog „regal 2“ gibt es schon."));
    EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral("Kataloge/Musik"))).isDir());
    EXPECT_EQ(dialog.Markiert(), QStringLiteral("Musik"));

    // "Löschen …" of an empty one after the question; one with cassettes is refused.
    plattform.frageAntworten = {true};
    dialog.Loeschen_Click();
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath(QStringLiteral("Kataloge/Musik"))));
    dialog.Liste1->setCurrentItem(dialog.Liste1->topLevelItem(2));
    dialog.Liste1->topLevelItem(2)->setSelected(true);
    ASSERT_EQ(dialog.Markiert(), QStringLiteral("Regal 2"));
    dialog.Loeschen_Click();
    EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral("Kataloge/Regal 2"))).isDir());
    EXPECT_TRUE(plattform.meldungen.back().text.startsWith(
        QStringLiteral("Nur ein leerer Katalog kann gelöscht werden.")));
}

} // namespace
