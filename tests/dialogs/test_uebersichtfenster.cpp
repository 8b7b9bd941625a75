// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// "Übersicht", driven headless through the real window: what a screen reader
// reads for the totals and every row, what resting the mouse on a bar shows,
// what a click on a film or Enter on a row chooses, the order by free time,
// and that the bars are painted where the window says they are.

#include "dialogs/uebersicht.h"
#include "tests/dialogs/befehlshilfe.h"
#include "tests/support/dateihilfe.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QToolTip>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {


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
        // No size kept from another test.
        QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren")).clear();
        Katalog &k = *katalog;
        k.AddSender(S("ARD"));
        k.AddSender(S("ZDF"));
        k.AddKassette(S("Urlaub 1998"), {20, 15}, {4, 0});
        k.AddFilm(1, {1, 35}, S("Tatort"), S("ARD"), QString());
        k.AddFilm(1, {0, 30}, S("Heute"), S("ZDF"), QString());
        k.AddKassette(S("Leer"), {0, 0}, {3, 0});
        k.AddKassette(S("Voll"), {0, 0}, {2, 0});
        k.AddFilm(3, {2, 0}, S("Spielfilm"), S("ARD"), QString());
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
        EXPECT_EQ(d.windowTitle(), S("Übersicht"));
        EXPECT_EQ(Vorgelesen(Kind<QLabel>(d, "LabelSumme")),
                  S("3 Kassetten, 3 Filme, 04:05 aufgenommen, 04:55 frei"));
        EXPECT_EQ(Vorgelesen(Liste(d)), S("Kassetten"));
        EXPECT_EQ(Zeilen(Liste(d)),
                  (QStringList{S("Urlaub 1998: 2 Filme, 02:05 aufgenommen, frei 01:55"),
                               S("Leer: 0 Filme, 00:00 aufgenommen, frei 03:00"),
                               S("Voll: 1 Film, 02:00 aufgenommen, frei 00:00")}));
        auto *sender = Kind<QListView>(d, "ListeSender");
        EXPECT_EQ(Vorgelesen(sender), S("Sender"));
        EXPECT_EQ(Zeilen(sender),
                  (QStringList{S("ARD: 03:35 aufgenommen"), S("ZDF: 00:30 aufgenommen")}));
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
        EXPECT_EQ(Tipp(d, tatort.center()), S("20:15 Tatort (ARD), 01:35\nARD: orange"));
        EXPECT_EQ(Tipp(d, heute.center()), S("21:50 Heute (ZDF), 00:30\nZDF: himmelblau"));
        EXPECT_EQ(Tipp(d, QPoint(heute.right() + 10, heute.center().y())), S("frei 01:55"));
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
        EXPECT_EQ(Zeilen(liste).value(0), S("Leer: 0 Filme, 00:00 aufgenommen, frei 03:00"));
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

// What the delegate paints into rechteck of a row, cut to ausschnitt.
QImage Gemalt(QStyledItemDelegate &maler, QListView *liste, int zeile, const QRect &ausschnitt)
{
    const QModelIndex index = liste->model()->index(zeile, 0);
    QStyleOptionViewItem option;
    option.initFrom(liste->viewport());
    option.rect = liste->visualRect(index);
    option.state &= ~QStyle::State_Selected;
    QImage bild(option.rect.size() + QSize(1, 1), QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    painter.translate(-option.rect.topLeft());
    maler.paint(&painter, option, index);
    painter.end();
    return bild.copy(ausschnitt.translated(-option.rect.topLeft()));
}

// 24 stations, one film each on one cassette: 24 looks, none like another,
// in the legend's swatches and in the bar's parts alike, painted; the
// tooltips name each look in words.
TEST_F(Uebersichtfenster, VierundzwanzigSenderSehenVerschiedenAus)
{
    auto viele = std::make_unique<Katalog>();
    viele->AddKassette(S("Alle Sender"), {0, 0}, {4, 0});
    for (int s = 1; s <= 24; ++s) {
        const QString name = QStringLiteral("Sender %1").arg(s, 2, 10, QLatin1Char('0'));
        viele->AddSender(name);
        viele->AddFilm(1, {0, 10}, QStringLiteral("Film %1").arg(s), name, QString());
    }
    Umgebung vieleU{*viele, plattform, ansicht, nullptr};
    bool offen = false;
    ::Bediene([&](QDialog &dialog) {
        offen = true;
        auto &d = static_cast<UebersichtForm &>(dialog);
        auto *sender = Kind<QListView>(d, "ListeSender");
        ASSERT_EQ(sender->model()->rowCount(), 24);
        std::vector<QImage> muster;
        QStringList tipps;
        for (int z = 0; z < 24; ++z) {
            const QRect r = sender->visualRect(sender->model()->index(z, 0));
            const QRect feld = d.LegendenMaler().MusterRechteck(r, sender->fontMetrics());
            // Inside the swatch's frame.
            muster.push_back(Gemalt(d.LegendenMaler(), sender, z, feld.adjusted(1, 1, -1, -1)));
            tipps << sender->model()->index(z, 0).data(Qt::ToolTipRole).toString();
        }
        std::vector<QImage> teile;
        int breite = 1000;
        for (int f = 1; f <= 24; ++f)
            breite = std::min(breite, Film(d, 0, f).width());
        ASSERT_GE(breite, 4);
        for (int f = 1; f <= 24; ++f) {
            const QRect teil = Film(d, 0, f);
            teile.push_back(Gemalt(d.Maler(), Liste(d), 0,
                                   QRect(teil.left(), teil.top(), breite, teil.height())));
        }
        for (int a = 0; a < 24; ++a) {
            for (int b = a + 1; b < 24; ++b) {
                EXPECT_NE(muster[a], muster[b]) << "legend " << a + 1 << " " << b + 1;
                EXPECT_NE(teile[a], teile[b]) << "bar " << a + 1 << " " << b + 1;
            }
        }
        // The legend's order is the most time first, all equal here: list
        // order. Station 9 is the first with a pattern.
        EXPECT_EQ(tipps.value(0), S("Sender 01: 00:10 aufgenommen\norange"));
        EXPECT_EQ(tipps.value(8), S("Sender 09: 00:10 aufgenommen\norange, schräg gestreift"));
        EXPECT_EQ(tipps.value(23),
                  S("Sender 24: 00:10 aufgenommen\nschwarz, gegenschräg gestreift"));
        EXPECT_EQ(tipps.removeDuplicates(), 0);
        // A screen reader hears the look as the row's description.
        QAccessibleInterface *legende = QAccessible::queryAccessibleInterface(sender);
        QStringList beschreibungen;
        for (int i = 0; i < legende->childCount(); ++i) {
            if (legende->child(i)->role() == QAccessible::ListItem)
                beschreibungen << legende->child(i)->text(QAccessible::Description);
        }
        EXPECT_EQ(beschreibungen.value(9), S("himmelblau, schräg gestreift"));
        EXPECT_EQ(Tipp(d, Film(d, 0, 13).center()),
                  S("02:00 Film 13 (Sender 13), 00:10\nSender 13: blau, schräg gestreift"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Uebersicht_Click(vieleU);
    EXPECT_TRUE(offen);
}

// An overfull tape's bar ends at the tape's end; what its films hold
// beyond runs on past it in red, with how much too much.
TEST_F(Uebersichtfenster, UeberfuelltesBandZeigtWasZuVielIst)
{
    katalog->AddFilm(3, {0, 30}, S("Nachspann"), S("ZDF"), QString()); // 2:30 on 2:00
    Bediene([](UebersichtForm &d) {
        QListView *liste = Liste(d);
        const QModelIndex voll = liste->model()->index(2, 0);
        const QRect zeile = liste->visualRect(voll);
        const QRect band = d.Maler().BandRechteck(zeile);
        const QRect spielfilm = Film(d, 2, 1);
        const QRect nachspann = Film(d, 2, 2);
        // On the scale of the longest cassette (4:00): the tape of 2:00 and
        // its film of 2:00 end at half the bar area, the films at 2:30.
        EXPECT_NEAR(nachspann.right() - band.left() + 1, band.width() * 150.0 / 240, 1.5);
        EXPECT_NEAR(spielfilm.right() - band.left() + 1, band.width() / 2.0, 3.0);

        const QImage bild = liste->viewport()->grab().toImage();
        const qreal dpr = bild.devicePixelRatio();
        const auto farbe = [&](QPoint p) { return bild.pixelColor((p * dpr)).rgb() & 0xFFFFFF; };
        EXPECT_EQ(farbe(QPoint(spielfilm.center().x(), spielfilm.top() + 1)), SenderFarbe(1));
        // Past the tape's end, the red of too much, wherever the words leave it.
        const QPoint jenseits(nachspann.right() - 1, nachspann.top() + 1);
        EXPECT_EQ(farbe(jenseits), ZuVielFarbe);
        EXPECT_EQ(Tipp(d, jenseits), S("02:00 Nachspann (ZDF), 00:30\nZDF: himmelblau\n00:30 zu viel"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
}

// The window can be resized: the bars change with it, the name column takes
// the longest name up to half the row, and the size is kept for the next
// time.
TEST_F(Uebersichtfenster, GroesseWaechstUndBleibt)
{
    const QString lang = S("Die unendliche Geschichte / Das Imperium schlägt zurück "
                           "(Originalfassung mit Untertiteln, Director's Cut)");
    katalog->Kassetten[2].Name = lang;
    QSize neu;
    Bediene([&](UebersichtForm &d) {
        EXPECT_FALSE(d.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        EXPECT_LT(d.minimumWidth(), d.maximumWidth());
        QListView *liste = Liste(d);
        const auto zeile = [&] { return liste->visualRect(liste->model()->index(1, 0)); };
        const int bandVorher = d.Maler().BandRechteck(zeile()).width();
        EXPECT_EQ(d.Maler().NameBreite(zeile()), zeile().width() / 2);
        // It opens as wide as the small offscreen screen allows; made
        // narrower, the bars give way and the name keeps half the row.
        neu = QSize((d.minimumWidth() + d.width()) / 2, (d.minimumHeight() + d.height()) / 2);
        ASSERT_LT(neu.width(), d.width() - 50);
        d.resize(neu);
        QApplication::processEvents();
        EXPECT_EQ(zeile().width(), liste->viewport()->width());
        EXPECT_LT(d.Maler().BandRechteck(zeile()).width(), bandVorher - 20);
        EXPECT_EQ(d.Maler().NameBreite(zeile()), zeile().width() / 2);
        // The whole name in the tooltip and for the screen reader.
        EXPECT_EQ(Tipp(d, QPoint(zeile().left() + 5, zeile().center().y())), lang);
        EXPECT_TRUE(Zeilen(liste).value(1).startsWith(lang + u':'));
        // Smaller than its minimum it does not get.
        EXPECT_LE(d.minimumWidth(), d.screen()->availableGeometry().width());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Bediene([&](UebersichtForm &d) {
        EXPECT_EQ(d.size(), neu);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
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
                  S("0 Kassetten, 0 Filme, 00:00 aufgenommen, 00:00 frei"));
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
