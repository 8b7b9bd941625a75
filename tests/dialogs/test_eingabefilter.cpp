// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/eingabefilter.h"

#include "tests/dialogs/befehlshilfe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolTip>

namespace {

// The tooltip fades out only after a delay; a test must not see the one that
// an earlier case left behind.
void EntferneTooltip()
{
    // The list is copied before the loop, so deleting a widget does not disturb the iteration.
    // Deleting the tooltip widget also makes QToolTip::text read empty again.
    const auto fenster = QApplication::topLevelWidgets();
    for (QWidget *w : fenster) {
        if (w->objectName() == QLatin1String("qtooltip_label"))
            delete w;
    }
}

// One input case for the filter; the expected text of the box follows from einfuegen, markiert and
// angenommen.
struct Fall
{
    const char *was;
    QString eingabe;
    bool einfuegen; // pasted from the clipboard, else typed key by key
    bool markiert;  // the box's text is selected, so the input replaces it
    // Whether the filter lets the input in. A refused input inserts none of its characters, not
    // even the allowed ones before the bad one.
    bool angenommen;
};

// Lets gtest name a failing case by its description instead of printing the struct's bytes.
void PrintTo(const Fall &f, std::ostream *os) { *os << f.was; }

class EingabefilterTest : public ::testing::TestWithParam<Fall>
{
protected:
    void SetUp() override
    {
        // Clears any tooltip left behind by an earlier case, since each case checks the tooltip's
        // text.
        EntferneTooltip();
        SetzeEingabefilter(&box);
        // Every case starts from "ab" with the cursor at the end, so typed or pasted text is
        // appended after it.
        box.setText(QStringLiteral("ab"));
        box.show();
        // The key events below reach the box only once it is shown and has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
    }

    QLineEdit box;
};

TEST_P(EingabefilterTest, LaesstNurSpeicherbareZeichenEin)
{
    const Fall &f = GetParam();
    if (f.markiert)
        box.selectAll();
    // Counts textChanged only from here on, so the setText in SetUp is not counted.
    QSignalSpy aenderungen(&box, &QLineEdit::textChanged);

    if (f.einfuegen) {
        QGuiApplication::clipboard()->setText(f.eingabe);
        // Pastes through the shortcut, the same path a user's paste takes.
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else {
        Tippe(&box, f.eingabe);
    }

    // For example, "Kanal 1" typed gives "abKanal 1", and "xy" pasted over the selection gives
    // "xy". Any refused case, such as "Kanal 1 中", leaves "ab".
    const QString erwartet = f.angenommen
        ? (f.markiert ? QString() : QStringLiteral("ab")) + f.eingabe
        : QStringLiteral("ab");
    EXPECT_EQ(box.text(), erwartet) << f.was;
    if (f.angenommen) {
        EXPECT_GT(aenderungen.count(), 0) << f.was;
        EXPECT_TRUE(QToolTip::text().isEmpty()) << f.was;
    } else {
        EXPECT_EQ(aenderungen.count(), 0) << f.was;
        // A refused input shows the hint as a tooltip and does not fire a single textChanged.
        EXPECT_EQ(QToolTip::text(), EingabefilterHinweis) << f.was;
    }
}

// Typed cases go through Tippe, so the emoji arrives as one key carrying both surrogates. Line
// breaks, the tab and control characters are tried only by pasting.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EingabefilterTest,
    ::testing::Values(
        Fall{"ASCII getippt", QStringLiteral("Kanal 1"), false, false, true},
        Fall{"Umlaute und Euro getippt", QStringLiteral("äöüßÄÖÜ€Šž"), false, false, true},
        Fall{"L mit Strich getippt", QStringLiteral("Ł"), false, false, false},
        Fall{"CJK getippt", QStringLiteral("中"), false, false, false},
        Fall{"Emoji getippt", QStringLiteral("😀"), false, false, false},
        Fall{"Text eingefuegt", QStringLiteral("Erster Film"), true, false, true},
        Fall{"Euro eingefuegt", QStringLiteral("€ 5,-"), true, false, true},
        Fall{"LF eingefuegt", QStringLiteral("a\nb"), true, false, false},
        Fall{"CR LF eingefuegt", QStringLiteral("a\r\nb"), true, false, false},
        Fall{"CR allein eingefuegt", QStringLiteral("\r"), true, false, false},
        Fall{"U+2028 eingefuegt", QStringLiteral("a\u2028b"), true, false, false},
        Fall{"U+2029 eingefuegt", QStringLiteral("a\u2029b"), true, false, false},
        Fall{"Tabulator eingefuegt", QStringLiteral("a\tb"), true, false, false},
        Fall{"C1-Steuerzeichen eingefuegt", QStringLiteral("a\u0081b"), true, false, false},
        Fall{"ein fremdes Zeichen am Ende", QStringLiteral("Kanal 1 中"), true, false, false},
        Fall{"Zeilenumbruch ersetzt Markierung", QStringLiteral("x\ny"), true, true, false},
        Fall{"Text ersetzt Markierung", QStringLiteral("xy"), true, true, true}));

// A text that the program itself puts into the box (a field loaded from a
// file edited by hand) is shown as it is, without a complaint, and stays
// editable; only what an edit adds is judged.
TEST(Eingabefilter, GeladenerTextBleibtBearbeitbar)
{
    EntferneTooltip();
    QLineEdit box;
    SetzeEingabefilter(&box);
    // Text set by the program is not filtered, so the tab goes in.
    box.setText(QStringLiteral("a\tb"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.text(), QStringLiteral("a\tb"));
    EXPECT_TRUE(QToolTip::text().isEmpty());

    // Each paste is refused whole and shows the hint. The tooltip is then removed, so the next
    // paste's check starts clean.
    for (const QString &fremd : {QStringLiteral("\t"), QStringLiteral("x\ny")}) {
        QGuiApplication::clipboard()->setText(fremd);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QStringLiteral("a\tb"));
        EXPECT_EQ(QToolTip::text(), EingabefilterHinweis);
        EntferneTooltip();
    }
    Tippe(&box, QStringLiteral("c"));
    // Typing still works after the refusals, and the loaded tab does not block it.
    EXPECT_EQ(box.text(), QStringLiteral("a\tbc"));
    EXPECT_TRUE(QToolTip::text().isEmpty());
    Tippe(&box, QStringLiteral("中"));
    EXPECT_EQ(box.text(), QStringLiteral("a\tbc"));

    // Puts the cursor just after the tab, so Backspace removes it, giving "abc".
    box.setCursorPosition(2);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("abc"));
    // Once the tab is gone, pasting a new one is refused like any other.
    QGuiApplication::clipboard()->setText(QStringLiteral("\t"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("abc"));
}

} // namespace
