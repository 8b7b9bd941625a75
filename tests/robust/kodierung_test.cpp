// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// The code page's lookup tables checked against its own rules over every
// byte and every UTF-16 code unit, so that no single entry can be wrong.

#include "core/cp1252.h"

#include <gtest/gtest.h>

TEST(Kodierung, JedesByteKommtUnveraendertZurueck)
{
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString text = Cp1252::decode(&byte, 1);
        ASSERT_EQ(text.size(), 1);
        EXPECT_TRUE(Cp1252::encodable(text[0].unicode())) << "Byte " << b;
        QByteArray zurueck;
        Cp1252::appendEncoded(zurueck, text);
        EXPECT_EQ(zurueck, QByteArray(1, byte)) << "Byte " << b;
    }
}

TEST(Kodierung, JedesZeichenWirdSeinByteOderFragezeichen)
{
    int kodierbar = 0;
    for (int c = 0; c < 0x10000; ++c) {
        const QChar zeichen{char16_t(c)};
        QByteArray bytes("x");
        Cp1252::appendEncoded(bytes, QStringView(&zeichen, 1));
        ASSERT_EQ(bytes.size(), 2);
        if (Cp1252::encodable(char16_t(c))) {
            ++kodierbar;
            EXPECT_EQ(Cp1252::decode(bytes.constData() + 1, 1), QString(zeichen))
                << "U+" << std::hex << c;
        } else {
            EXPECT_EQ(bytes[1], '?') << "U+" << std::hex << c;
        }
    }
    EXPECT_EQ(kodierbar, 256);
}
