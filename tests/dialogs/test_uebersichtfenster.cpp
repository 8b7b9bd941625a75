// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// "Übersicht", driven headless through the real window: what a screen reader
// reads for the totals and every row, what resting the mouse on a bar shows,
// what a click on a film or Enter on a row chooses, the order by free time,
// and that the bars are painted where the window says they are.

#include "dialogs/uebersicht.h"
#include "tests/dialogs/befehlshilfe.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>

#include <ostream>
#include <utility>
#include <vector>

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString T(const char *utf8) { return QString::fromUtf8(utf8); }

using Wahl = std::vector<std::pair<int, int>>;

// Stations ARD, ZDF.
// 1 "Urlaub 1998" 20:15, 4:00: Tatort (ARD, 1:35), Heute (ZDF, 0:30);
//   1:55 free.
// 2 "Leer" 3:00, no film.
// 3 "Voll" 2:00: Spielfilm (ARD, 2:00).
class Uebersichtfenster : public BefehlsTest
{
protected:
    void SetUp() override
    {
        BefehlsTest::SetUp();
        Katalog &k = *katalog;
        k.AddSender(T("ARD"));
        k.AddSender(T("ZDF"));
        k.AddKassette(T("Urlaub 1998"), {20, 15}, {4, 0});
        k.AddFilm(1, {1, 35}, T("Tatort"), T("ARD"), QString());
        k.AddFilm(1, {0, 30}, T("Heute"), T("ZDF"), QString());
        k.AddKassette(T("Leer"), {0, 0}, {3, 0});
        k.AddKassette(T("Voll"), {0, 0}, {2, 0});
        k.AddFilm(3, {2, 0}, T("Spielfilm"), T("ARD"), QString());
    }

    // Opens the window through its command, runs handle on it, and returns
    // what the command then asked of the main window.
    Wahl Bediene(const std::function<void(UebersichtForm &)> &handle)
    {
        ansicht.gewaehlt.clear();
        bool offen = false;
        ::Bediene([&](QDialog &d) {
            offen = true;
            auto *form = qobject_cast<UebersichtForm *>(&d);
            ASSERT_NE(form, nullptr) << d.objectName().toStdString();
            handle(*form);
        });
        Uebersicht_Click(u);
        EXPECT_TRUE(offen);
        return ansicht.gewaehlt;
    }
};

QListView *Liste(QDialog &d) { return Kind<QListView>(d, "ListeKassetten"); }

// Where film f of row zeile lies in the list's viewport.
QRect Film(UebersichtForm &d, int zeile, int f)
{
    QListView *liste = Liste(d);
    const QModelIndex index = liste->model()->index(zeile, 0);
    return d.Maler().FilmRechteck(liste->visualRect(index), index, f);
}

// The tooltip shown when the mouse rests at p in the list.
QString Tipp(UebersichtForm &d, QPoint p)
{
    QWidget *fenster = Liste(d)->viewport();
    QHelpEvent ereignis(QEvent::ToolTip, p, fenster->mapToGlobal(p));
    QApplication::sendEvent(fenster, &ereignis);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// What a screen reader reads for each row of a list.
QStringList Zeilen(QListView *liste)
{
    QStringList texte;
    QAccessibleInterface *schnittstelle = QAccessible::queryAccessibleInterface(liste);
    for (int i = 0; i < schnittstelle->childCount(); ++i) {
        QAccessibleInterface *kind = schnittstelle->child(i);
        if (kind->role() == QAccessible::ListItem)
            texte << kind->text(QAccessible::Name);
    }
    return texte;
}

TEST_F(Uebersichtfenster, VorgelesenWerdenSummenUndJedeZeile)
{
    const Wahl wahl = Bediene([](UebersichtForm &d) {
        EXPECT_EQ(d.windowTitle(), T("Übersicht"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "LabelSumme")),
                  T("3 Kassetten, 3 Filme, 04:05 aufgenommen, 04:55 frei"));
        EXPECT_EQ(Vorgelesen(Liste(d)), T("Kassetten"));
        EXPECT_EQ(Zeilen(Liste(d)),
                  (QStringList{T("Urlaub 1998: 2 Filme, 02:05 aufgenommen, frei 01:55"),
                               T("Leer: 0 Filme, 00:00 aufgenommen, frei 03:00"),
                               T("Voll: 1 Film, 02:00 aufgenommen, frei 00:00")}));
        auto *sender = Kind<QListView>(d, "ListeSender");
        EXPECT_EQ(Vorgelesen(sender), T("Sender"));
        EXPECT_EQ(Zeilen(sender),
                  (QStringList{T("ARD: 03:35 aufgenommen"), T("ZDF: 00:30 aufgenommen")}));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(wahl.empty());
}

TEST_F(Uebersichtfenster, TooltipJeFilmUndFreierRest)
{
    Bediene([](UebersichtForm &d) {
        const QRect tatort = Film(d, 0, 1);
        const QRect heute = Film(d, 0, 2);
        ASSERT_FALSE(tatort.isEmpty());
        ASSERT_FALSE(heute.isEmpty());
        // A thin gap between the two films; "Heute" ends where the free rest
        // begins.
        EXPECT_GT(heute.left(), tatort.right() + 1);
        EXPECT_EQ(Tipp(d, tatort.center()), T("20:15 Tatort (ARD), 01:35"));
        EXPECT_EQ(Tipp(d, heute.center()), T("21:50 Heute (ZDF), 00:30"));
        EXPECT_EQ(Tipp(d, QPoint(heute.right() + 10, heute.center().y())), T("frei 01:55"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
}

// The longest cassette fills the bar area; a shorter one in proportion; a
// film's part is in proportion to its length. Painted where the window says,
// in its station's colour, the free rest light.
TEST_F(Uebersichtfenster, BalkenInProportionUndGemalt)
{
    Bediene([](UebersichtForm &d) {
        QListView *liste = Liste(d);
        const QModelIndex erste = liste->model()->index(0, 0);
        const QRect band = d.Maler().BandRechteck(liste->visualRect(erste));
        const QRect tatort = Film(d, 0, 1);
        const QRect heute = Film(d, 0, 2);
        const QRect voll = Film(d, 2, 1); // 120 of the longest 240 minutes
        EXPECT_EQ(tatort.left(), band.left());
        EXPECT_NEAR(tatort.width() + 1.0, band.width() * 95.0 / 240, 2.5);
        EXPECT_NEAR(heute.width(), band.width() * 30.0 / 240, 1.0);
        EXPECT_NEAR(voll.width(), band.width() / 2.0, 1.0);
        EXPECT_LE(band.right(), liste->viewport()->width());

        const QImage bild = liste->viewport()->grab().toImage();
        const qreal dpr = bild.devicePixelRatio();
        const auto farbe = [&](QPoint p) { return bild.pixelColor((p * dpr)).rgb() & 0xFFFFFF; };
        EXPECT_EQ(farbe(tatort.center()), SenderFarbe(1));
        EXPECT_EQ(farbe(heute.center()), SenderFarbe(2));
        EXPECT_EQ(farbe(voll.center()), SenderFarbe(1));
        // The free rest of the first row is no station's colour.
        const quint32 frei = farbe(QPoint(heute.right() + 20, heute.center().y()));
        EXPECT_NE(frei, SenderFarbe(1));
        EXPECT_NE(frei, SenderFarbe(2));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
}

TEST_F(Uebersichtfenster, KlickAufFilmWaehltKassetteUndFilm)
{
    const Wahl wahl = Bediene([](UebersichtForm &d) {
        QTest::mouseClick(Liste(d)->viewport(), Qt::LeftButton, {}, Film(d, 0, 2).center());
    });
    EXPECT_EQ(wahl, (Wahl{{1, 2}}));
}

TEST_F(Uebersichtfenster, EnterWaehltDieZeile)
{
    // Opened on the main window's current cassette; Down and Enter choose
    // the next row, as a whole.
    katalog->AktKassette = 2;
    Wahl wahl = Bediene([](UebersichtForm &d) {
        QListView *liste = Liste(d);
        EXPECT_TRUE(liste->hasFocus());
        EXPECT_EQ(liste->currentIndex().row(), 1);
        QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Return);
    });
    EXPECT_EQ(wahl, (Wahl{{3, 0}}));

    // Sorted by free time: "Leer", "Urlaub 1998", "Voll"; the chosen
    // cassette stays chosen.
    katalog->AktKassette = 1;
    wahl = Bediene([](UebersichtForm &d) {
        QListView *liste = Liste(d);
        Kind<QCheckBox>(d, "CheckSortierung")->setChecked(true);
        EXPECT_EQ(Zeilen(liste).value(0), T("Leer: 0 Filme, 00:00 aufgenommen, frei 03:00"));
        EXPECT_EQ(liste->currentIndex().row(), 1);
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Up);
        QTest::keyClick(liste, Qt::Key_Enter);
    });
    EXPECT_EQ(wahl, (Wahl{{2, 0}}));
}

// At three times the usual font the usual rows and bars would not fit the
// offscreen screen: the window shows fewer rows and narrower bars rather
// than grow past it. (Only the line of totals, which is never cut, may then
// be wider than this small screen.)
TEST_F(Uebersichtfenster, PasstAufDenBildschirm)
{
    const QFont vorher = QApplication::font();
    QFont gross = vorher;
    gross.setPointSizeF(vorher.pointSizeF() * 3);
    QApplication::setFont(gross);
    Bediene([](UebersichtForm &d) {
        const QRect schirm = d.screen()->availableGeometry();
        EXPECT_LE(d.height(), schirm.height());
        EXPECT_LE(Liste(d)->minimumWidth(), schirm.width());
        EXPECT_LE(Kind<QListView>(d, "ListeSender")->minimumWidth(), schirm.width());
        // Still a few rows, and room to point at a film.
        EXPECT_GE(Liste(d)->viewport()->height(), 3 * Liste(d)->sizeHintForRow(0));
        EXPECT_GE(Film(d, 0, 2).width(), 3);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QApplication::setFont(vorher);
}

TEST_F(Uebersichtfenster, LeererKatalog)
{
    auto leer = std::make_unique<Katalog>();
    Umgebung leerU{*leer, plattform, ansicht, nullptr};
    ansicht.gewaehlt.clear();
    bool offen = false;
    ::Bediene([&](QDialog &d) {
        offen = true;
        EXPECT_EQ(Kind<QLabel>(d, "LabelSumme")->text(),
                  T("0 Kassetten, 0 Filme, 00:00 aufgenommen, 00:00 frei"));
        EXPECT_FALSE(Kind<QPushButton>(d, "Command1")->isEnabled());
        QTest::keyClick(Liste(d), Qt::Key_Return);
        if (d.isVisible())
            QTest::keyClick(&d, Qt::Key_Escape);
    });
    Uebersicht_Click(leerU);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(ansicht.gewaehlt.empty());
}

} // namespace
