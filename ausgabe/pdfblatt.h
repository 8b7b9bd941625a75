// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

class Katalog;
class QIODevice;

// The printed sheets, painted with QPdfWriter on A4 pages: fonts embedded,
// the text selectable, the document's title set. Each returns the number of
// pages written into ziel, or 0 when painting failed.

// The sheet of cassette k: its name as the heading, its start time, length,
// free time and number of films, then the film table ("Keine Filme." where
// it has none); at the foot "Kalvoren" and the date. The type shrinks until
// the sheet fits one page; only where even the smallest type cannot hold it
// does the table go on over further pages, then numbered.
int SchreibeKassettenPdf(const Katalog &katalog, int k, QIODevice &ziel, QDate datum);

// Every cassette in catalogue order, each as on its own sheet, on pages
// headed "Kalvoren – Katalog" and the date and footed "Seite n von m". All
// the tables share one set of column widths, the widest any cassette needs. A
// cassette that does not fit on the rest of a page starts on the next one;
// only one that is longer than a whole page is split, its table header then
// repeated.
int SchreibeKatalogPdf(const Katalog &katalog, QIODevice &ziel, QDate datum);

inline const QString KatalogPdfTitel = QStringLiteral("Kalvoren – Katalog");
