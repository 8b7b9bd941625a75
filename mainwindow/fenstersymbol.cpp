// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/fenstersymbol.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

QIcon Fenstersymbol()
{
    // Every picture is a PNG, read as one. A reader left to find out a
    // file's format itself asks every image plugin, which loads the GIF,
    // ICO and JPEG plugins and the JPEG library for nothing.
    QIcon symbol;
    for (const int groesse : {16, 22, 24, 32, 48, 64, 128}) {
        QImageReader leser(QStringLiteral(":/symbol/%1x%1/de.kalvoren.Kalvoren.png").arg(groesse),
                           QByteArrayLiteral("png"));
        leser.setAutoDetectImageFormat(false);
        const QImage bild = leser.read();
        if (!bild.isNull())
            symbol.addPixmap(QPixmap::fromImage(bild));
    }
    return symbol;
}

void SetzeFenstersymbol() { QApplication::setWindowIcon(Fenstersymbol()); }
