// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later

// How a dialog takes its size from its font: at a font no larger than the
// design's it is exactly as designed, a larger font scales every control
// alike, a text that needs more grows the whole dialog, and a long title
// widens the window around its controls.
#include "core/katalog.h"
#include "dialogs/dialogstil.h"
#include "dialogs/senderdialoge.h"
#include "tests/support/fakeplattform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The application's font for one test, restored afterwards.
class MitSchrift
{
public:
    // Sets the font of the whole application before the test builds any dialog, so the dialog's
    // size follows from it. The destructor puts back the font that the member below captured.
    explicit MitSchrift(const QFont &schrift) { QApplication::setFont(schrift); }
    ~MitSchrift() { QApplication::setFont(vorher); }

private:
    // Member initialisers run before the constructor body, so this holds the font from before
    // setFont.
    QFont vorher = QApplication::font();
};

// Sets the size in pixels rather than points, so the expected sizes do not depend on the screen's
// resolution.
QFont Schrift(const char *familie, int pixel)
{
    QFont f{QString::fromLatin1(familie)};
    f.setPixelSize(pixel);
    return f;
}

class Dialogstil : public ::testing::Test
{
protected:
    // The new-station dialog, shown (not modal) and so sized for its font.
    std::unique_ptr<NeuSenderForm> ZeigeNeuenSender()
    {
        // Shown but not modal, so show returns at once and the test can read the sizes the dialog
        // settled on.
        auto d = std::make_unique<NeuSenderForm>(katalog, plattform);
        d->show();
        return d;
    }

    Katalog katalog;
    FakePlattform plattform;
};

TEST_F(Dialogstil, KleineSchriftZeigtDenEntwurfPixelGenau)
{
    const MitSchrift klein(Schrift("DejaVu Sans", 9));
    // A 9-pixel font measures as factor 1, so the dialog must show the design at 15 twips per
    // pixel: 2955 by 915 twips is 197 by 61 pixels.
    ASSERT_EQ(Schriftmass(QApplication::font()), 1.0);
    const auto d = ZeigeNeuenSender();
    EXPECT_EQ(Twipsmass(*d), 1.0);
    EXPECT_EQ(d->size(), QSize(TwipsZuPixel(2955), TwipsZuPixel(915)));
    // At factor 1 each control sits at its design position divided by 15. For example, Text1's 840
    // twips give x 56 and its 2055 twips give a width of 137.
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("Label1"))->geometry(), QRect(8, 8, 41, 17));
    EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("Text1"))->geometry(),
              QRect(56, 8, 137, 19));
    EXPECT_EQ(d->findChild<QPushButton *>(QStringLiteral("Command1"))->geometry(),
              QRect(8, 32, 89, 25));
    EXPECT_EQ(d->findChild<QPushButton *>(QStringLiteral("Command2"))->geometry(),
              QRect(104, 32, 89, 25));
}

TEST_F(Dialogstil, GroessereSchriftVergroessertAllesGleich)
{
    QSize vorher;
    double massVorher = 1.0;
    // The sizes rise, so each pass can demand a strictly larger factor and dialog than the one
    // before. vorher starts empty, so the first pass skips that comparison.
    for (const int pixel : {12, 15, 20}) {
        SCOPED_TRACE(pixel);
        // Declared before the dialog, so the dialog is destroyed while this font is still set, and
        // only then is the old font restored.
        const MitSchrift schrift(Schrift("DejaVu Sans", pixel));
        const auto d = ZeigeNeuenSender();
        // The expectations below divide twips scaled by this factor by 15. At a factor of 2, the
        // 2955-twip width becomes 394 pixels, within one pixel of rounding.
        const double mass = Twipsmass(*d);
        // The factor is at least what the font alone asks for; a text that needs more room can
        // raise it further.
        EXPECT_GE(mass, Schriftmass(d->font()));
        EXPECT_GT(mass, massVorher);
        // Every control and the dialog by the same factor, to a pixel.
        EXPECT_NEAR(d->width(), 2955 * mass / 15, 1.0);
        EXPECT_NEAR(d->height(), 915 * mass / 15, 1.0);
        const QRect text1 = d->findChild<QLineEdit *>(QStringLiteral("Text1"))->geometry();
        EXPECT_NEAR(text1.x(), 840 * mass / 15, 1.0);
        EXPECT_NEAR(text1.width(), 2055 * mass / 15, 1.0);
        // However far the dialog is scaled, no control may clip its text.
        for (QWidget *w : d->findChildren<QWidget *>())
            EXPECT_TRUE(TextPasst(*w)) << w->objectName().toStdString();
        EXPECT_TRUE(vorher.isEmpty() || (d->width() > vorher.width()
                                         && d->height() > vorher.height()));
        vorher = d->size();
        massVorher = mass;
    }
}

TEST_F(Dialogstil, EinZuLangerTextVergroessertDenGanzenDialog)
{
    QDialog d;
    RichteDialogEin(d, QStringLiteral("T"), 3000, 1000);
    auto *check = new QCheckBox(QStringLiteral("Ein Kästchen mit einem recht langen Text"), &d);
    Platziere(check, 120, 120, 1200, 255);
    auto *knopf = new QPushButton(QStringLiteral("OK"), &d);
    Platziere(knopf, 120, 480, 1200, 375);
    // Before show, the 1200-twip check box is too narrow for its text; showing the dialog is what
    // enlarges it.
    ASSERT_FALSE(TextPasst(*check));
    d.show();
    EXPECT_TRUE(TextPasst(*check));
    // A factor above the font's own shows that the text, not the font, drove the growth.
    EXPECT_GT(Twipsmass(d), Schriftmass(d.font()));
    // Still the designed proportions: the button as wide as the check box.
    EXPECT_EQ(knopf->width(), check->width());
    // The dialog grows by the same factor as its controls, so its size is still the 3000 by 1000
    // twip design converted at that factor.
    EXPECT_EQ(d.size(), ImDialog(d, QRect(0, 0, 3000, 1000)).size());
}

TEST_F(Dialogstil, LangerTitelMachtDasFensterBreiterUndDieControlsBleibenMittig)
{
    QDialog d;
    const QString titel = QStringLiteral("Ein Titel, der viel breiter ist als das Fenster");
    // The design is 1500 twips wide, narrower than the title needs.
    RichteDialogEin(d, titel, 1500, 1000);
    auto *knopf = new QPushButton(QStringLiteral("OK"), &d);
    Platziere(knopf, 120, 120, 1260, 375);
    d.show();
    QFont fett = d.font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    // The window must be wide enough for the title in bold plus eight line heights.
    EXPECT_GE(d.width(), fm.horizontalAdvance(titel) + 8 * fm.height());
    EXPECT_EQ(d.height(), ImDialog(d, QRect(0, 0, 1500, 1000)).height());
    // Equal minimum and maximum: the widened window still cannot be resized.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    // The same margin left and right of the button, to a pixel.
    EXPECT_NEAR(knopf->x(), d.width() - knopf->geometry().right() - 1, 1);
}

TEST_F(Dialogstil, EinDialogMitLayoutBehaeltSeineGroesse)
{
    QDialog d;
    RichteDialogEin(d, QStringLiteral("Suchen"), 1500, 600);
    auto *layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QStringLiteral("Ein Text, der breiter ist als der Entwurf"), &d));
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &d));
    // With a layout, the dialog's size comes from the layout's size hint before it is shown.
    d.setFixedSize(d.sizeHint());
    const QSize vorher = d.size();
    d.show();
    // Showing must not rescale a dialog whose size its layout has already set.
    EXPECT_EQ(d.size(), vorher);
}

TEST_F(Dialogstil, EinLangerNameLaesstDenDialogWieEntworfenUndZeigtSichGanzAlsTooltip)
{
    QDialog d;
    RichteDialogEin(d, QStringLiteral("T"), 3000, 1000);
    const QString name = QStringLiteral("Ein <b>sehr</b> langer Name, den niemand so entwirft");
    auto *label = new QLabel(name, &d);
    RichteLabelEin(label, true, true);
    Platziere(label, 120, 120, 1200, 255);
    ZeigtEingabe(label);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The factor stays the font's: a label whose name is too long does not enlarge the dialog.
    EXPECT_EQ(Twipsmass(d), Schriftmass(d.font()));
    EXPECT_FALSE(TextPasst(*label));
    const QPoint mitte = label->rect().center();
    // A tooltip request at the label's centre, as a mouse resting there would send.
    QHelpEvent frage(QEvent::ToolTip, mitte, label->mapToGlobal(mitte));
    QApplication::sendEvent(label, &frage);
    EXPECT_TRUE(QToolTip::isVisible());
    // The full name, with its markup escaped so that it shows as typed and does not wrap.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("<p style='white-space:pre'>Ein &lt;b&gt;sehr&lt;/b&gt; "
                                               "langer Name, den niemand so entwirft</p>"));
    // Hidden here so that it does not linger into the next test.
    QToolTip::hideText();
}

} // namespace
