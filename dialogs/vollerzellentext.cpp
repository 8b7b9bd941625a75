// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/vollerzellentext.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

// Measures the entry's display text in its own font against the text area the style leaves it, and
// shows the whole text as a tooltip only when it does not fit.
bool VollerZellenText::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Other help events, and a hover over no entry, go to the base delegate.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem opt = option;
    // Adds the entry's font, icon and decoration, so the measured text area matches the painted
    // one.
    initStyleOption(&opt, index);
    const QStyle *stil = view->style();
    const QRect platz = stil->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (opt.fontMetrics.horizontalAdvance(text) <= platz.width()) {
        // The text fits, so a tooltip still shown for another entry goes; returning true keeps the
        // base from showing one.
        QToolTip::hideText();
        return true;
    }
    // Always rich text, with the name escaped: a name is never markup.
    QToolTip::showText(
        event->globalPos(),
        QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped()),
        view->viewport(), option.rect);
    return true;
}
