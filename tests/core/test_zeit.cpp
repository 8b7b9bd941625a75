// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Time values: reading, writing and adding times, and the number text.

#include "core/zeit.h"
#include "tests/core/drucken.h"
#include "tests/support/fakeplattform.h"

#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {


// Sentinel for rows that must read alike in modes 0, 1 and 2; -1 lies outside those modes.
constexpr int JederModus = -1;

struct ParseFall
{
    const char *text;
    int modus; // JederModus: the same outcome in modes 0, 1 and 2
    bool ok;
    // A rejected text must yield the zero time, so rows with ok false leave both fields at 0.
    int stunden = 0;
    int minuten = 0;
};

// As the rows show: mode 0 takes only the colon form, 1 reads a bare number as hours with an
// optional fraction, 2 as whole minutes carried into hours, so 90 gives 1:30. Both stop at 24:00:
// 1440 passes, 1441 and 25 do not, and 1.55 × 60 = 93 gives 1:33. Point and comma both mark a
// fraction, which may not end in 0. In the colon form minutes stop at 59 and hours at 24, yet
// 24:59 is read.
const ParseFall parseFaelle[] = {
    // Blank texts.
    {"", JederModus, false},
    {" ", JederModus, false},
    {"     ", JederModus, false},
    // Bare numbers: refused in mode 0, hours in mode 1, minutes in mode 2.
    {"12", 0, false},
    {"12", 1, true, 12, 0},
    {"12", 2, true, 0, 12},
    {"90", 2, true, 1, 30},
    {"0090", 2, true, 1, 30},
    {"60", 2, true, 1, 0},
    {"59", 2, true, 0, 59},
    {"61", 2, true, 1, 1},
    {"1440", 2, true, 24, 0},
    {"1441", 2, false},
    {"-5", 2, false},
    {"90.5", 2, false},
    {"90,5", 2, false},
    {"1440.0", 2, false},
    {"0", 1, true, 0, 0},
    {"0", 2, true, 0, 0},
    {"00", 1, true, 0, 0},
    {"00", 2, true, 0, 0},
    {"000", 2, true, 0, 0},
    {"01", 1, true, 1, 0},
    {"1.5", 1, true, 1, 30},
    {"1,5", 1, true, 1, 30},
    {"0.5", 1, true, 0, 30},
    {".5", 1, true, 0, 30},
    {",5", 1, true, 0, 30},
    {"0.05", 1, true, 0, 3},
    {"1.25", 1, true, 1, 15},
    {"1.55", 1, true, 1, 33},
    {"24.75", 1, true, 24, 45},
    {"24", 1, true, 24, 0},
    {"24.5", 1, true, 24, 30},
    {"  1.5  ", 1, true, 1, 30},
    {"25", 1, false},
    {"24.9", 1, false},
    {"1.1", 1, false},
    {"1.2", 1, false},
    {"2.2", 1, false},
    {"2.7", 1, false},
    {"0.2", 1, true, 0, 12},
    {"1.7", 1, true, 1, 42},
    {"1.50", 1, false},
    {"1.0", 1, false},
    {"1,0", 1, false},
    {"1.", 1, false},
    {"+1", 1, false},
    {"1e1", 1, false},
    {"1E1", 2, false},
    {"-0.5", 1, false},
    {"1 5", 2, false},
    {"0x10", 2, false},
    // "-0" is not a number text of zero.
    {"-0", 1, false},
    {"-0", 2, false},
    {"-0:30", 0, false},
    {"0:-0", 0, false},
    // Only U+0020 counts as a blank.
    {"\t12", 2, false},
    {"12\t", 1, false},
    {"12\xC2\xA0", 2, false},
    {"\t1:30", 0, false},
    // Sixteen significant digits are no number text at all.
    {"1234567890123456", 2, false},
    {"1234567890123456:00", 0, false},
    // The colon form, read alike in every mode.
    {"24:59", JederModus, true, 24, 59},
    {"24:00", 2, true, 24, 0},
    {"1:30", 1, true, 1, 30},
    {"1:30", 2, true, 1, 30},
    {"1:5", 0, true, 1, 5},
    {"07:5", 0, true, 7, 5},
    {" 7 : 05 ", 0, true, 7, 5},
    {"0:0", 0, true, 0, 0},
    {"000:000", 0, true, 0, 0},
    {"00:00", 0, true, 0, 0},
    {"0:59", JederModus, true, 0, 59},
    {"25:00", JederModus, false},
    {"1:60", JederModus, false},
    {"-1:00", 0, false},
    {"1:-1", 0, false},
    {":30", JederModus, false},
    {"1:", 0, false},
    {":", 0, false},
    {"1:2:3", JederModus, false},
    {"1,5:00", 0, false},
    {"1.5:00", 0, false},
    {"1:30.0", 0, false},
    {"1:30,0", 0, false},
    {"1E1:00", 0, false},
    {"1 0:00", 0, false},
    {"1:3 0", 0, false},
    {"+1:00", 0, false},
    {"1:0x1", 0, false},
};

// Expands the sentinel into the three modes; any other mode stands alone.
std::vector<int> Modi(int modus)
{
    if (modus == JederModus)
        return {0, 1, 2};
    return {modus};
}

// Every row, with the report flag set and clear and whatever the error flag
// held before: the result and the flag depend on the text alone, the message
// appears exactly for rejected texts with the report flag set.
TEST(ParseZeit, FaelleMitUndOhneMeldung)
{
    for (const auto &fall : parseFaelle) {
        const QString text = QString::fromUtf8(fall.text);
        for (int modus : Modi(fall.modus)) {
            for (bool melden : {false, true}) {
                for (bool vorher : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "text \"" << fall.text << "\" mode " << modus << " report "
                                 << melden << " flag before " << vorher);
                    FakePlattform plattform;
                    // Starting from either flag value shows that ParseZeit sets the flag both
                    // ways, not only raises it.
                    bool fehler = vorher;
                    const Zeit z = ParseZeit(text, fehler, modus, melden, &plattform);
                    const Zeit erwartet{static_cast<qint16>(fall.stunden),
                                        static_cast<qint16>(fall.minuten)};
                    EXPECT_EQ(z, erwartet);
                    EXPECT_EQ(fehler, !fall.ok);
                    std::vector<FakePlattform::Meldung> meldungen;
                    // Exactly one message, {Fehler, Zeitfehler}, and only when a rejected text is
                    // reported.
                    if (melden && !fall.ok)
                        meldungen.push_back({Fehler, Zeitfehler});
                    EXPECT_EQ(plattform.meldungen, meldungen);
                    // plattform.beendet must stay 0 for every text, accepted or not.
                    EXPECT_EQ(plattform.beendet, 0);
                }
            }
        }
    }
}

// Without a platform a report is simply not shown; the outcome is the same.
TEST(ParseZeit, OhnePlattform)
{
    for (const auto &fall : parseFaelle) {
        for (int modus : Modi(fall.modus)) {
            SCOPED_TRACE(testing::Message() << "text \"" << fall.text << "\" mode " << modus);
            // The flag starts opposite to the expected value, so a call that left it untouched
            // would fail.
            bool fehler = fall.ok;
            const Zeit z = ParseZeit(QString::fromUtf8(fall.text), fehler, modus, true, nullptr);
            EXPECT_EQ(z,
                      (Zeit{static_cast<qint16>(fall.stunden), static_cast<qint16>(fall.minuten)}));
            EXPECT_EQ(fehler, !fall.ok);
        }
    }
}

// A fraction of an hour is accepted exactly when times 60 it makes whole
// minutes in double arithmetic, which depends on the whole part.
TEST(ParseZeit, StundenbruchteileImModus1)
{
    // Hundredths accepted for whole part 0, for 1, and for 2 to 24. From 2 on only quarters pass,
    // so 2.5 is 2:30 but 2.2 is refused, while whole part 0 takes every multiple of 0.05, 0.05
    // giving 0:03.
    const std::vector<int> erlaubt0
        = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95};
    const std::vector<int> erlaubt1 = {25, 50, 55, 70, 75, 80, 95};
    const std::vector<int> erlaubtAb2 = {25, 50, 75};
    for (int ganz = 0; ganz <= 24; ++ganz) {
        const auto &erlaubt = ganz == 0 ? erlaubt0 : ganz == 1 ? erlaubt1 : erlaubtAb2;
        for (int hundertstel = 5; hundertstel < 100; hundertstel += 5) {
            // Two-digit hundredths with a trailing zero dropped, since a fraction ending in 0 is
            // refused: 5 gives 0.05, 10 gives 0.1, 50 gives 0.5.
            QString bruch = QString::number(hundertstel).rightJustified(2, u'0');
            if (bruch.endsWith(u'0'))
                bruch.chop(1);
            const QString text = QString::number(ganz) + u'.' + bruch;
            SCOPED_TRACE(text.toStdString());
            const bool ok = std::find(erlaubt.begin(), erlaubt.end(), hundertstel) != erlaubt.end();
            bool fehler = ok;
            const Zeit z = ParseZeit(text, fehler, Stunden, false);
            EXPECT_EQ(fehler, !ok);
            const Zeit erwartet = ok
                ? Zeit{static_cast<qint16>(ganz), static_cast<qint16>(hundertstel * 60 / 100)}
                : Zeit{};
            EXPECT_EQ(z, erwartet);
        }
    }
    // Fractions that are no multiple of three minutes, whatever the whole part.
    for (const char *text : {"0.01", "0.125", "0.33", "1.125", ".0166"}) {
        SCOPED_TRACE(text);
        bool fehler = false;
        EXPECT_EQ(ParseZeit(QString::fromUtf8(text), fehler, Stunden, false), Zeit{});
        EXPECT_TRUE(fehler);
    }
}

// The 16-bit length limit: a valid time padded with blanks is read up to
// 32767 characters and refused beyond.
TEST(ParseZeit, Laengengrenze)
{
    // Each valid core is padded with blanks to exactly the given length, in front or behind, so
    // passing and failing differ only by 32767 against 32768 characters.
    struct Fall
    {
        QString kern;
        int modus;
        Zeit wert;
    };
    const Fall faelle[] = {
        {QStringLiteral("12:00"), 0, {12, 0}},
        {QStringLiteral("90"), 2, {1, 30}},
        {QStringLiteral("1.5"), 1, {1, 30}},
    };
    for (const auto &fall : faelle) {
        for (bool vorn : {false, true}) {
            for (int laenge : {32767, 32768, 40000}) {
                const QString blanks(laenge - fall.kern.size(), u' ');
                const QString text = vorn ? blanks + fall.kern : fall.kern + blanks;
                ASSERT_EQ(text.size(), laenge);
                SCOPED_TRACE(testing::Message()
                             << fall.kern.toStdString() << " padded "
                             << (vorn ? "in front" : "behind") << " to " << laenge);
                const bool ok = laenge <= 32767;
                FakePlattform plattform;
                bool fehler = ok;
                const Zeit z = ParseZeit(text, fehler, fall.modus, true, &plattform);
                EXPECT_EQ(fehler, !ok);
                EXPECT_EQ(z, ok ? fall.wert : Zeit{});
                // With reporting on, a refused text gives one message and an accepted one none.
                EXPECT_EQ(plattform.meldungen.size(), ok ? 0u : 1u);
            }
        }
    }
}

// CheckZahl's number text: an optional minus, digits with no leading zero except a lone 0, an
// optional fraction with no trailing 0, at most 15 digits in all, so 999999999999999 passes and
// 1234567890123456 fails. A fraction needs a digit after the point and no 0 before it: .5 passes,
// 0.5 and 1. fail. Only ASCII digits count, and -0 is refused.
TEST(CheckZahl, Faelle)
{
    struct Fall
    {
        const char *text;
        bool ganz;  // passes with fractions not allowed
        bool bruch; // passes with fractions allowed
    };
    const Fall faelle[] = {
        {"12", true, true},
        {"0", true, true},
        {"-3", true, true},
        {"1.5", false, true},
        {".5", false, true},
        {"-.5", false, true},
        {"-12.25", false, true},
        {"999999999999999", true, true},
        {"-999999999999999", true, true},
        {"123456789012.345", false, true},
        {".123456789012345", false, true},
        {".000001", false, true},
        {"1234567890123456", false, false},
        {"1234567890123.456", false, false},
        {".1234567890123456", false, false},
        {"01", false, false},
        {"00", false, false},
        {"0.5", false, false},
        {"1.50", false, false},
        {"1.0", false, false},
        {".0", false, false},
        {"1.", false, false},
        {".", false, false},
        {"-", false, false},
        {"-0", false, false},
        {"-01", false, false},
        {"+1", false, false},
        {"1e1", false, false},
        {"1E1", false, false},
        {"1,5", false, false},
        {"1 5", false, false},
        {" 1", false, false},
        {"1 ", false, false},
        {"", false, false},
        {"inf", false, false},
        {"nan", false, false},
        {"0x1", false, false},
        {"\xD9\xA1", false, false}, // ARABIC-INDIC DIGIT ONE
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.text);
        const QString text = QString::fromUtf8(fall.text);
        EXPECT_EQ(CheckZahl(text, false), fall.ganz);
        EXPECT_EQ(CheckZahl(text, true), fall.bruch);
    }
}

// HasNachkomma tells whether a double has a fractional part; (1.1 − 1.0) × 60 misses 6 by a
// rounding error and so counts as fractional.
TEST(HasNachkomma, Faelle)
{
    struct Fall
    {
        double x;
        bool nachkomma;
    };
    const Fall faelle[] = {
        {0.0, false}, {3.0, false}, {-2.0, false}, {1440.0, false},
        {1.5, true},  {-1.5, true}, {0.1, true},   {(1.1 - 1.0) * 60.0, true},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.x);
        EXPECT_EQ(HasNachkomma(fall.x), fall.nachkomma);
    }
}

// ZahlText puts a blank before non-negative values and a minus otherwise, drops the 0 before the
// point and trailing zeros, and rounds to 15 significant digits: 1/3 gives .333333333333333, 0.1 +
// 0.2 gives .3, 0.9999999999999999 gives 1. Negative zero comes out as 0.
TEST(ZahlText, Faelle)
{
    struct Fall
    {
        double wert;
        const char *text;
    };
    const Fall faelle[] = {
        {0.0, " 0"},
        {-0.0, " 0"},
        {3.0, " 3"},
        {-3.0, "-3"},
        {25.0, " 25"},
        {1440.0, " 1440"},
        {0.5, " .5"},
        {1.25, " 1.25"},
        {-0.5, "-.5"},
        {-12.75, "-12.75"},
        {1.0 / 3.0, " .333333333333333"},
        {2.0 / 3.0, " .666666666666667"},
        {-1.0 / 3.0, "-.333333333333333"},
        {0.1 + 0.2, " .3"},                        // 0.30000000000000004
        {0.9999999999999999, " 1"},                // rounding makes it whole
        {(1.1 - 1.0) * 60.0, " 6.00000000000001"}, // 6.0000000000000053...
        {123456789012345.0, " 123456789012345"},
        {100.0 / 3.0, " 33.3333333333333"},
        {0.00001, " .00001"},
        {1e-6, " .000001"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.text);
        EXPECT_EQ(ZahlText(fall.wert), QString::fromUtf8(fall.text));
    }
}

// A German locale must not turn the point into a comma.
TEST(ZahlText, UnabhaengigVomGebietsschema)
{
    // The old default goes back right after the two calls, before any expectation, so the German
    // default never reaches later tests.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = ZahlText(1.25);
    const QString gross = ZahlText(1234567.0);
    QLocale::setDefault(vorher);
    EXPECT_EQ(text, QStringLiteral(" 1.25"));
    // No thousands separator either: 1234567 stays one run of digits.
    EXPECT_EQ(gross, QStringLiteral(" 1234567"));
}

// FormatZeit pads hours and minutes to two digits; hours from 25 to 99 are written as given, while
// 100 and 123 keep only their last two digits.
TEST(FormatZeit, Faelle)
{
    struct Fall
    {
        qint16 stunden;
        qint16 minuten;
        const char *text;
    };
    const Fall faelle[] = {
        {7, 5, "07:05"},   {24, 0, "24:00"},  {0, 0, "00:00"},   {12, 59, "12:59"},
        {25, 10, "25:10"}, {100, 0, "00:00"}, {123, 4, "23:04"}, {-5, 0, "-5:00"},
        {-12, 0, "12:00"}, {0, -7, "00:-7"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(FormatZeit({fall.stunden, fall.minuten}), QString::fromUtf8(fall.text));
    }
}

// Every time a parse accepts is written back as a text that mode 0 reads to
// the same value.
TEST(FormatZeit, ParseZeitLiestZurueck)
{
    // Every hour 0 to 24 with every minute 0 to 59, up to 24:59, the largest time the colon form
    // accepts.
    for (qint16 h = 0; h <= 24; ++h) {
        for (qint16 m = 0; m <= 59; ++m) {
            const Zeit z{h, m};
            // Starts raised, so the check below proves that a successful parse clears it.
            bool fehler = true;
            EXPECT_EQ(ParseZeit(FormatZeit(z), fehler, NurMitDoppelpunkt, false), z);
            EXPECT_FALSE(fehler) << h << ':' << m;
        }
    }
}

// Minutes carry into hours and hours are not capped at 24: 0:59 + 0:59 = 1:58, 24:59 + 24:59 =
// 49:58.
TEST(AddZeit, Faelle)
{
    struct Fall
    {
        Zeit a, b, summe;
    };
    const Fall faelle[] = {
        {{1, 30}, {0, 45}, {2, 15}},   {{0, 30}, {0, 30}, {1, 0}},     {{0, 59}, {0, 59}, {1, 58}},
        {{23, 50}, {0, 20}, {24, 10}}, {{24, 59}, {24, 59}, {49, 58}}, {{0, 0}, {0, 0}, {0, 0}},
        {{2, 0}, {3, 0}, {5, 0}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(testing::Message() << FormatZeit(fall.a).toStdString() << " + "
                                        << FormatZeit(fall.b).toStdString());
        EXPECT_EQ(AddZeit(fall.a, fall.b), fall.summe);
        // Each sum is checked in both orders.
        EXPECT_EQ(AddZeit(fall.b, fall.a), fall.summe);
    }
}

// Trimme removes only U+0020 from both ends; tabs, line ends and other space characters stay even
// between blanks, so a blank, a tab and a blank leave just the tab.
TEST(Trimme, NurLeerzeichen)
{
    struct Fall
    {
        const char *text;
        const char *getrimmt;
    };
    const Fall faelle[] = {
        {"", ""},
        {"   ", ""},
        {"  a b  ", "a b"},
        {"a", "a"},
        {"\ta\t", "\ta\t"},
        {" \t ", "\t"},
        {"\xC2\xA0"
         "a\xC2\xA0",
         "\xC2\xA0"
         "a\xC2\xA0"}, // NO-BREAK SPACE stays
        {" \r\n", "\r\n"},
        {"\xE3\x80\x80x", "\xE3\x80\x80x"}, // IDEOGRAPHIC SPACE stays
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(Trimme(QString::fromUtf8(fall.text)), QString::fromUtf8(fall.getrimmt));
    }
}

} // namespace
