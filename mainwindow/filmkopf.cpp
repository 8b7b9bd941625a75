// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/filmkopf.h"

#include <QStyle>
#include <QStyleOptionHeader>

FilmKopf::FilmKopf(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As a tree view aligns the captions of the header it makes itself. The
    // main window sets the rest.
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void FilmKopf::Genau()
{
    if (genau)
        return;
    genau = true;
    // Forgets the sizes measured so far and has the view lay the header out
    // again.
    if (count() > 0)
        headerDataChanged(orientation(), 0, count() - 1);
    emit geometriesChanged();
}

QSize FilmKopf::sectionSizeFromContents(int logicalIndex) const
{
    if (genau || !model())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // As the header measures a caption without icon or sort indicator, in
    // its own font instead of a bold one.
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.section = logicalIndex;
    opt.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
}
