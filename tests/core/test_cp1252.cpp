// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252, the encoding of the data files, tested in bytes.

#include "core/cp1252.h"
#include "tests/core/drucken.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <set>

namespace {

QByteArray Kodiert(const QString &text)
{
    QByteArray out;
    Cp1252::appendEncoded(out, text);
    return out;
}

QByteArray AlleBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(static_cast<char>(i));
    return b;
}

struct Zeichen
{
    unsigned char byte;
    char16_t zeichen;
};

const Zeichen zeichen[] = {
    {0x41, u'A'},
    {0x20, u' '},
    {0x00, 0x0000},
    {0x09, 0x0009},
    {0x7F, 0x007F},
    {0xE4, u'ä'},
    {0xF6, u'ö'},
    {0xFC, u'ü'},
    {0xC4, u'Ä'},
    {0xD6, u'Ö'},
    {0xDC, u'Ü'},
    {0xDF, u'ß'},
    {0xA0, 0x00A0},
    {0xE9, u'é'},
    {0xFF, u'ÿ'},
    // The block where Windows-1252 departs from Latin-1.
    {0x80, u'€'},
    {0x82, u'‚'},
    {0x84, u'„'},
    {0x85, u'…'},
    {0x8A, u'Š'},
    {0x8C, u'Œ'},
    {0x8E, u'Ž'},
    {0x91, u'‘'},
    {0x93, u'“'},
    {0x94, u'”'},
    {0x96, u'–'},
    {0x97, u'—'},
    {0x99, u'™'},
    {0x9C, u'œ'},
    {0x9E, u'ž'},
    {0x9F, u'Ÿ'},
    // Unassigned in the code page; kept as the C1 character of the same value.
    {0x81, 0x0081},
    {0x8D, 0x008D},
    {0x8F, 0x008F},
    {0x90, 0x0090},
    {0x9D, 0x009D},
};

TEST(Cp1252, ZeichenInBeideRichtungen)
{
    for (const auto &z : zeichen) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(z.byte));
        const QByteArray byte(1, static_cast<char>(z.byte));
        const QString text(QChar(z.zeichen));
        EXPECT_EQ(Cp1252::decode(byte), text);
        EXPECT_EQ(Kodiert(text), byte);
        EXPECT_TRUE(Cp1252::encodable(z.zeichen));
    }
}

TEST(Cp1252, WortInBytes)
{
    const QString text = QString::fromUtf8("Grüße für 5 € „Spaß“");
    const QByteArray bytes("Gr\xFC\xDF"
                           "e f\xFCr 5 \x80 \x84Spa\xDF\x93");
    EXPECT_EQ(Kodiert(text), bytes);
    EXPECT_EQ(Cp1252::decode(bytes), text);
}

// Every byte is one character, no two bytes share one, and each comes back
// as the byte it was: a field read from a file is written back unchanged.
TEST(Cp1252, JedesByteKommtZurueck)
{
    const QByteArray bytes = AlleBytes();
    const QString text = Cp1252::decode(bytes);
    ASSERT_EQ(text.size(), 256);
    std::set<char16_t> verschieden;
    for (QChar c : text) {
        verschieden.insert(c.unicode());
        EXPECT_FALSE(c.isSurrogate());
    }
    EXPECT_EQ(verschieden.size(), 256u);
    EXPECT_EQ(Kodiert(text), bytes);
    for (int i = 0; i < 256; ++i) {
        const QByteArray eins(1, static_cast<char>(i));
        EXPECT_EQ(Kodiert(Cp1252::decode(eins)), eins) << "byte " << i;
        EXPECT_TRUE(Cp1252::encodable(text[i].unicode())) << "byte " << i;
    }
}

// Texts are decoded eight bytes at a time; a byte where the code page
// departs from Latin-1 is found at every place in a block and in the rest
// after the last whole block, alone and next to others.
TEST(Cp1252, AbweichendeBytesAnJederStelle)
{
    const QByteArray grund("Kassette \xe4\xf6\xfc \xdf\xa0\xff");
    for (qsizetype laenge = 1; laenge <= grund.size(); ++laenge) {
        for (qsizetype stelle = 0; stelle < laenge; ++stelle) {
            for (const QByteArray &einsatz : {QByteArray("\x80"), QByteArray("\x9f\x96")}) {
                QByteArray bytes = grund.left(laenge);
                bytes.replace(stelle, einsatz.size(), einsatz);
                bytes.truncate(laenge);
                QString erwartet;
                for (const char b : bytes)
                    erwartet += Cp1252::decode(&b, 1);
                SCOPED_TRACE(testing::Message() << "length " << laenge << ", at " << stelle);
                EXPECT_EQ(Cp1252::decode(bytes), erwartet);
            }
        }
    }
}

TEST(Cp1252, AnhaengenBehaeltDenAnfang)
{
    QByteArray out("Kanal\r\n");
    Cp1252::appendEncoded(out, QString::fromUtf8("Ä"));
    EXPECT_EQ(out, QByteArray("Kanal\r\n\xC4"));
}

// A character the code page cannot hold becomes one "?".
TEST(Cp1252, OhneByteWirdFragezeichen)
{
    struct Fall
    {
        const char *utf8;
        QByteArray bytes;
    };
    const Fall faelle[] = {
        {"a\xCE\xA9"
         "b",
         "a?b"},                       // GREEK CAPITAL LETTER OMEGA
        {"\xC4\x80", "?"},             // LATIN CAPITAL LETTER A WITH MACRON
        {"x\xF0\x9F\x98\x80y", "x?y"}, // an emoji, outside the BMP
        {"\xE2\x80\xA8", "?"},         // LINE SEPARATOR
        {"\xC2\x85", "?"},             // NEXT LINE, a C1 control without a byte
        {"\xE2\x82\xAC\xCE\xA9", "\x80?"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.utf8);
        EXPECT_EQ(Kodiert(QString::fromUtf8(fall.utf8)), fall.bytes);
    }
    for (char16_t c : {char16_t(0x03A9), char16_t(0x0100), char16_t(0x0085), char16_t(0x2028),
                       char16_t(0xD83D), char16_t(0xDE00), char16_t(0xFFFD)})
        EXPECT_FALSE(Cp1252::encodable(c)) << "U+" << std::hex << int(c);
}

// What a user may type: everything with a byte except the controls.
TEST(Cp1252, SpeicherbarAlleBytes)
{
    const QString text = Cp1252::decode(AlleBytes());
    for (int b = 0; b < 256; ++b) {
        const bool steuerzeichen = b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F
            || b == 0x90 || b == 0x9D;
        EXPECT_EQ(Cp1252::storable(text[b].unicode()), !steuerzeichen)
            << "byte 0x" << std::hex << b;
    }
}

TEST(Cp1252, SpeicherbarZeichen)
{
    struct Fall
    {
        char16_t c;
        bool speicherbar;
    };
    const Fall faelle[] = {
        {u'a', true},    {u' ', true},    {u'~', true},    {u'ä', true},    {u'ß', true},
        {u'€', true},    {u'„', true},    {0x00A0, true},  {u'\r', false},  {u'\n', false},
        {u'\t', false},  {0x0000, false}, {0x001B, false}, {0x007F, false}, {0x0080, false},
        {0x0085, false}, {0x009F, false}, {0x0081, false}, {0x2028, false}, {0x2029, false},
        {0x03A9, false}, {0x0100, false}, {0xD800, false}, {0xDBFF, false}, {0xDC00, false},
        {0xDFFF, false}, {0xFFFD, false}, {0xFEFF, false},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(Cp1252::storable(fall.c), fall.speicherbar) << "U+" << std::hex << int(fall.c);
}

TEST(Cp1252, SpeicherbarTexte)
{
    struct Fall
    {
        const char *utf8;
        bool speicherbar;
    };
    const Fall faelle[] = {
        {"", true},
        {"Kanal 1", true},
        {"Grüße, 5 € – „Spaß“", true},
        {" !\"#$%&'()*+,-./"
         "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
         true},
        {"zwei\r\nZeilen", false},
        {"Zeile\n", false},
        {"\rx", false},
        {"Tab\tulator", false},
        {"a\xE2\x80\xA8"
         "b",
         false},
        {"a\xE2\x80\xA9"
         "b",
         false},
        {"Omega \xCE\xA9", false},
        {"Emoji \xF0\x9F\x98\x80", false},
        {"C1 \xC2\x90", false},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.utf8);
        EXPECT_EQ(Cp1252::storable(QString::fromUtf8(fall.utf8)), fall.speicherbar);
    }
    // A lone surrogate in the middle of a text.
    QString einsam = QStringLiteral("ab");
    einsam.insert(1, QChar(char16_t(0xD800)));
    EXPECT_FALSE(Cp1252::storable(einsam));
}

} // namespace
