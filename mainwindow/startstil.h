// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The desktop's style, with two changes that shorten every start.
//
// The menu bar asks for the icon of its overflow button as soon as it exists,
// and loading that image costs more than the rest of the menu. Here the icon
// is loaded only when the button is first drawn, which happens only in a
// window too narrow for its menu.
//
// A header measures each caption in a bold copy of its font, which loads a
// second font and lays every caption out once more. Of those sizes the main
// window needs only the header's height (its layout gives every column its
// width), and a line of the bold font is as high as one of the header's own
// font for almost every font. So until ErstesBildGezeigt() a header is
// measured in its own font; from then on as in the desktop's style, and the
// window has its header measured again.
class StartStil final : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;

    // The main window's first frame is shown: headers are measured exactly.
    void ErstesBildGezeigt() { erstesBild = true; }

private:
    bool erstesBild = false;
};
