// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/zeit.h"

#include "core/plattform.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Longest text the program reads as a time; anything longer is refused.
constexpr qsizetype MaxZeitText = 32767;

bool istZiffer(QChar c) { return c >= u'0' && c <= u'9'; }

// An empty view counts as all digits; CheckZahl tests for empty parts itself.
bool nurZiffern(QStringView s)
{
    for (QChar c : s)
        if (!istZiffer(c))
            return false;
    return true;
}

// Drops leading "0"s while more than one character is left: "0090" -> "90",
// "0.5" -> ".5", "000" -> "0".
QStringView ohneFuehrendeNullen(QStringView s)
{
    while (s.size() > 1 && s.front() == u'0')
        s = s.mid(1);
    return s;
}

// The text as plain ASCII; only called on texts that passed CheckZahl.
std::string alsAscii(QStringView s)
{
    // Texts that passed CheckZahl hold only digits, '-' and '.', so each UTF-16 unit fits one char
    // unchanged.
    std::string out;
    out.reserve(size_t(s.size()));
    for (QChar c : s)
        out.push_back(char(c.unicode()));
    return out;
}

// Value of a whole number text that passed CheckZahl (at most 15 digits).
long long ganzzahl(QStringView s)
{
    const std::string a = alsAscii(s);
    long long v = 0;
    // At most 15 digits stay far inside long long: 999999999999999 against about 9.2e18.
    std::from_chars(a.data(), a.data() + a.size(), v);
    return v;
}

// Every refusal in ParseZeit returns through here, so the message, the set flag and the 00:00
// result come together.
Zeit abgelehnt(bool &fehler, bool melden, Plattform *plattform)
{
    if (melden && plattform)
        plattform->fehler(QStringLiteral("Das Zeitformat ist ungültig."));
    fehler = true;
    return Zeit{};
}

} // namespace

QStringView OhneRandLeerzeichen(QStringView text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    // Only U+0020 counts and tabs stay; an all-blank text moves anfang up to ende and gives an
    // empty view.
    while (anfang < ende && text[anfang] == u' ')
        ++anfang;
    while (ende > anfang && text[ende - 1] == u' ')
        --ende;
    return text.sliced(anfang, ende - anfang);
}

QString Trimme(QStringView text) { return OhneRandLeerzeichen(text).toString(); }

QString Trimme(const QString &text)
{
    const QStringView kern = OhneRandLeerzeichen(text);
    return kern.size() == text.size() ? text : kern.toString();
}

QString ZahlText(double wert)
{
    if (!std::isfinite(wert))
        return QStringLiteral(" 0");
    const bool negativ = wert < 0;
    // Round to 15 significant digits first; the digits and the exponent then
    // say where the decimal point goes.
    char buf[64];
    // Scientific notation with precision 14 gives 15 significant digits: 1234.5 becomes
    // 1.23450000000000e+03.
    const auto res
        = std::to_chars(buf, buf + sizeof buf, std::fabs(wert), std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);
    const auto e = s.find('e');
    // The digits without the point, 123450000000000, and exponent 3; the trailing zeros then go,
    // leaving 12345.
    std::string ziffern = s.substr(0, 1) + s.substr(2, e - 2);
    const int exponent = std::stoi(s.substr(e + 1));
    while (ziffern.size() > 1 && ziffern.back() == '0')
        ziffern.pop_back();

    std::string ganz;
    std::string bruch;
    if (ziffern == "0") {
        ganz = "0";
    } else {
        // vorKomma counts the digits before the point: 4 gives 1234 and 5; for 0.05 it is -1, so
        // one zero goes before 5, giving .05; for 300 the digit 3 is padded to 300.
        const int vorKomma = exponent + 1;
        if (vorKomma <= 0) {
            bruch = std::string(size_t(-vorKomma), '0') + ziffern;
        } else if (size_t(vorKomma) >= ziffern.size()) {
            ganz = ziffern + std::string(size_t(vorKomma) - ziffern.size(), '0');
        } else {
            ganz = ziffern.substr(0, size_t(vorKomma));
            bruch = ziffern.substr(size_t(vorKomma));
        }
    }
    // -0.0 is not below zero and zero never gets '-', so both are written " 0".
    std::string out = (negativ && ziffern != "0") ? "-" : " ";
    out += ganz;
    if (!bruch.empty())
        out += "." + bruch;
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString FormatZeit(Zeit zeit)
{
    // Each field its last two characters, the number's text after "00".
    auto feld = [](qint16 wert) {
        // 5 gives 005 and so 05, 123 gives 00123 and so 23, -5 gives 00-5 and so -5.
        const QString t = QStringLiteral("00") + Trimme(ZahlText(wert));
        return t.right(2);
    };
    // Fields from 0 to 99 take the direct path below: 9 and 5 give 09:05.
    const auto zweiStellen = [](qint16 wert) { return wert >= 0 && wert <= 99; };
    if (!zweiStellen(zeit.Stunden) || !zweiStellen(zeit.Minuten))
        return feld(zeit.Stunden) + u':' + feld(zeit.Minuten);
    // The usual times, written at once.
    const char16_t text[5] = {char16_t(u'0' + zeit.Stunden / 10), char16_t(u'0' + zeit.Stunden % 10),
                              u':', char16_t(u'0' + zeit.Minuten / 10),
                              char16_t(u'0' + zeit.Minuten % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 5);
}

bool HasNachkomma(double x) { return x != std::floor(x); }

bool CheckZahl(QStringView text, bool nachkommaErlaubt)
{
    // Texts pass only in the spelling ZahlText writes: 0.5, 1.50, +1 and 007 are refused, while .5
    // and -.5 are accepted.
    QStringView rest = text;
    const bool negativ = !rest.isEmpty() && rest.front() == u'-';
    if (negativ)
        rest = rest.mid(1);
    if (rest.isEmpty())
        return false;

    const qsizetype punkt = rest.indexOf(u'.');
    if (punkt < 0) {
        if (rest == u"0")
            return !negativ; // "-0" is not how zero is written
        // The 15-digit limit matches the 15 significant digits that ZahlText writes.
        return rest.front() != u'0' && nurZiffern(rest) && rest.size() <= 15;
    }

    if (!nachkommaErlaubt)
        return false;
    const QStringView ganz = rest.left(punkt);
    const QStringView bruch = rest.mid(punkt + 1);
    if (!ganz.isEmpty() && (ganz.front() == u'0' || !nurZiffern(ganz)))
        return false;
    if (bruch.isEmpty() || !nurZiffern(bruch) || bruch.back() == u'0')
        return false;
    // Significant digits run from the first non-zero digit to the last one.
    qsizetype signifikant = ganz.size() + bruch.size();
    // Without a whole part, zeros after the point are not significant: .0012 counts 2, while
    // 12.345 counts all 5.
    if (ganz.isEmpty()) {
        qsizetype i = 0;
        while (i < bruch.size() && bruch[i] == u'0')
            ++i;
        signifikant = bruch.size() - i;
    }
    return signifikant <= 15;
}

Zeit ParseZeit(QStringView text, bool &fehler, int modus, bool melden, Plattform *plattform)
{
    if (text.size() > MaxZeitText)
        return abgelehnt(fehler, melden, plattform);
    QStringView t = OhneRandLeerzeichen(text);
    if (t.isEmpty())
        return abgelehnt(fehler, melden, plattform);
    QString mitPunkt;
    // 1,5 is read as 1.5; mitPunkt owns the copy that t then views, so it must outlive t.
    if (t.contains(u',')) {
        mitPunkt = t.toString().replace(u',', u'.');
        t = mitPunkt;
    }

    const qsizetype doppelpunkt = t.indexOf(u':');
    if (doppelpunkt < 0) {
        // NurMitDoppelpunkt and any other modus value refuse a text without a colon.
        if (modus != ZeitModus::Stunden && modus != ZeitModus::Minuten)
            return abgelehnt(fehler, melden, plattform);
        // Leading zeros go before CheckZahl, which would refuse them: 0090 is read as 90 and 00.5
        // as .5, while -05 keeps its zero and is refused.
        const QStringView zahl = ohneFuehrendeNullen(t);
        if (!CheckZahl(zahl, modus == ZeitModus::Stunden))
            return abgelehnt(fehler, melden, plattform);

        if (modus == ZeitModus::Stunden) {
            const std::string a = alsAscii(zahl);
            double v = 0;
            std::from_chars(a.data(), a.data() + a.size(), v);
            // Fractional hours below 25 pass, so 24.5 gives 24:30; negative values pass CheckZahl
            // and are refused here.
            if (v >= 25 || v < 0)
                return abgelehnt(fehler, melden, plattform);
            Zeit z;
            if (!HasNachkomma(v)) {
                z.Stunden = qint16(v);
            } else {
                // One plain double multiplication, nothing rounded before the
                // test: 1.1 gives 6.000000000000005 minutes and is refused,
                // 1.55 gives exactly 33.
                const double m = (v - std::floor(v)) * 60;
                if (HasNachkomma(m))
                    return abgelehnt(fehler, melden, plattform);
                z.Stunden = qint16(std::floor(v));
                // The fraction is below 1, so m is a whole number from 0 to 59: 2.25 gives 02:15.
                z.Minuten = qint16(m);
            }
            fehler = false;
            return z;
        }

        const long long v = ganzzahl(zahl);
        // 1440 minutes give 24:00, and 90 give 01:30.
        if (v > 1440 || v < 0)
            return abgelehnt(fehler, melden, plattform);
        fehler = false;
        return Zeit{qint16(v / 60), qint16(v % 60)};
    }

    // " 08 : 05 " gives 8 and 5; an empty side, as in :30, or a second colon fails CheckZahl.
    const QStringView stunden = ohneFuehrendeNullen(OhneRandLeerzeichen(t.left(doppelpunkt)));
    const QStringView minuten = ohneFuehrendeNullen(OhneRandLeerzeichen(t.sliced(doppelpunkt + 1)));
    if (!CheckZahl(stunden, false) || !CheckZahl(minuten, false))
        return abgelehnt(fehler, melden, plattform);
    const long long h = ganzzahl(stunden);
    const long long m = ganzzahl(minuten);
    // Hours and minutes are bounded separately, so 24:59 is accepted.
    if (h > 24 || h < 0 || m > 59 || m < 0)
        return abgelehnt(fehler, melden, plattform);
    fehler = false;
    return Zeit{qint16(h), qint16(m)};
}

Zeit AddZeit(Zeit a, Zeit b)
{
    // One carry is enough while both minute values are below 60: their sum is then at most 118,
    // e.g. 1:50 plus 0:20 gives 70 minutes, so 2:10.
    int stunden = a.Stunden + b.Stunden;
    int minuten = a.Minuten + b.Minuten;
    if (minuten >= 60) {
        ++stunden;
        minuten -= 60;
    }
    return Zeit{qint16(stunden), qint16(minuten)};
}

// 2:30 gives 150; Stunden -1 with Minuten 30 gives -60 + 30 = -30.
int InMinuten(Zeit zeit) { return zeit.Stunden * 60 + zeit.Minuten; }

// 150 gives 2:30, and 1440 gives 24:00.
Zeit AusMinuten(int minuten) { return Zeit{qint16(minuten / 60), qint16(minuten % 60)}; }
