// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/startstil.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionHeaderV2>
#include <QWidget>

namespace {

// Stands for a standard icon of a style and fetches it at its first use.
class SpaetesIcon final : public QIconEngine
{
public:
    // The style pointer is not owned and is only used on first paint or size query, so that style
    // must outlive every icon (and clone) made from it.
    SpaetesIcon(const QStyle *stil, QStyle::StandardPixmap art) : stil(stil), art(art) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Draws the loaded icon centred in the rectangle, the same for every mode and state it is
        // asked for.
        echt().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return echt().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return echt().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return echt().availableSizes(mode, state);
    }
    // A clone copies only the style and the kind, not an icon already loaded, so each clone loads
    // its own at its first use.
    QIconEngine *clone() const override { return new SpaetesIcon(stil, art); }

private:
    // The flag, not icon.isNull(), marks the load as done, so a style that has no icon for this
    // kind is asked only once.
    const QIcon &echt()
    {
        if (!geladen) {
            icon = stil->standardIcon(art);
            geladen = true;
        }
        return icon;
    }

    const QStyle *stil;
    QStyle::StandardPixmap art;
    QIcon icon;
    bool geladen = false;
};

} // namespace

QIcon StartStil::standardIcon(StandardPixmap icon, const QStyleOption *option,
                              const QWidget *widget) const
{
    // Only this one icon is deferred. It is fetched from baseStyle(), not from this proxy, because
    // asking the proxy would return another deferred icon, so no real one would ever be loaded.
    if (icon == SP_ToolBarHorizontalExtensionButton)
        return QIcon(new SpaetesIcon(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

QSize StartStil::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const
{
    // Only before the first frame and only with a widget, whose own font metrics replace the
    // option's bold ones; without a widget the desktop's style measures as usual.
    if (type == CT_HeaderSection && !erstesBild && widget) {
        // The option's metrics are those of the bold font; nothing has asked
        // them anything yet, so that font is not loaded.
        if (const auto *kopf = qstyleoption_cast<const QStyleOptionHeaderV2 *>(option)) {
            // The V2 cast comes first, because the cast to the plain header option also matches a
            // V2 option, and copying it into the plain type would drop the V2 fields.
            QStyleOptionHeaderV2 eigen(*kopf);
            eigen.fontMetrics = widget->fontMetrics();
            return QProxyStyle::sizeFromContents(type, &eigen, size, widget);
        }
        if (const auto *kopf = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
            QStyleOptionHeader eigen(*kopf);
            eigen.fontMetrics = widget->fontMetrics();
            return QProxyStyle::sizeFromContents(type, &eigen, size, widget);
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}
