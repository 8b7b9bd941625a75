// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>

// The film table's header, as a tree view's own header looks and behaves,
// but cheaper to start. A header measures each caption in a bold copy of its
// font to size its sections, which loads a second font and lays the captions
// out once more. Of those sizes the table needs only the height (the layout
// gives every column its width), and the height of a line in the bold font
// is the same as in the header's own font for almost every font. So until
// Genau() is called the sections are measured in the header's own font;
// from then on exactly as any header measures them.
class FilmKopf final : public QHeaderView
{
    Q_OBJECT

public:
    explicit FilmKopf(QWidget *parent = nullptr);

    // Measures the sections as every header does from now on, and the view
    // takes the header's height anew (unchanged for almost every font).
    void Genau();

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    bool genau = false;
};
