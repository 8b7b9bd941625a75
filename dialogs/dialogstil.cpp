// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialogstil.h"

#include "dialogs/qttexte.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {

// Centres its dialog on the screen every time it is shown. QDialog on its own
// would place a dialog over its parent window instead.
class Zentrierer final : public QObject
{
public:
    explicit Zentrierer(QDialog &dialog) : QObject(&dialog), dialog(dialog) {}

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (objekt == &dialog && ereignis->type() == QEvent::Show && !ereignis->spontaneous()) {
            if (const QScreen *schirm = dialog.screen()) {
                QRect rahmen = dialog.frameGeometry();
                rahmen.moveCenter(schirm->availableGeometry().center());
                dialog.move(rahmen.topLeft());
            }
        }
        return false;
    }

private:
    QDialog &dialog;
};

} // namespace

void RichteDialogEin(QDialog &dialog, const QString &titel, int breiteTwips, int hoeheTwips)
{
    LadeQtTexte();
    dialog.setWindowTitle(titel);
    // Exactly these buttons in the title bar: close only, no minimize,
    // maximize or "What's this".
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setSizeGripEnabled(false);
    dialog.setFixedSize(TwipsZuPixel(breiteTwips), TwipsZuPixel(hoeheTwips));
    dialog.installEventFilter(new Zentrierer(dialog));
}

void RichteDialogEin(QDialog &dialog, const QString &titel)
{
    dialog.setWindowTitle(titel);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setSizeGripEnabled(false);
    if (QLayout *layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog.installEventFilter(new Zentrierer(dialog));
}

void Platziere(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(TwipsZuPixel(left), TwipsZuPixel(top), TwipsZuPixel(width),
                         TwipsZuPixel(height));
}

void RichteLabelEin(QLabel *label, bool mitRahmen, bool zentriert)
{
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    if (mitRahmen)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment((zentriert ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

void RichteKnoepfeEin(QDialog &dialog, QPushButton *standard)
{
    // Enter presses the default button, unless the focus rests on another
    // button: then that one is meant, as on every desktop. The film
    // properties dialog opens with the focus on "Abbrechen", so Enter there
    // must not store anything.
    const auto knoepfe = dialog.findChildren<QPushButton *>();
    for (QPushButton *knopf : knoepfe)
        knopf->setAutoDefault(true);
    standard->setDefault(true);
}

void SetzeTabReihenfolge(const QList<QWidget *> &reihenfolge)
{
    QList<QWidget *> fokussierbar;
    for (QWidget *w : reihenfolge) {
        if (w->focusPolicy() & Qt::TabFocus)
            fokussierbar.append(w);
    }
    for (qsizetype i = 1; i < fokussierbar.size(); ++i)
        QWidget::setTabOrder(fokussierbar[i - 1], fokussierbar[i]);
    for (QWidget *w : fokussierbar) {
        if (w->isEnabled()) {
            w->setFocus();
            break;
        }
    }
}
