// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The desktop's style, with one change that shortens every start: the menu
// bar asks for the icon of its overflow button as soon as it exists, and
// loading that image costs more than the rest of the menu. Here the icon is
// loaded only when the button is first drawn, which happens only in a window
// too narrow for its menu.
class StartStil final : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
