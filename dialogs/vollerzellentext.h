// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws entries as a view's own delegate does; an entry that is shown elided
// gives its full text as a tooltip, measured only when the mouse rests on it.
// The main window's list and table and the tables of the search dialogs
// share it, so a cut name reads the same everywhere.
class VollerZellenText final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VollerZellenText)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};
