// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialogstil.h"

#include "dialogs/qttexte.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// What a dialog and its controls remember of their design.
constexpr char TwipsGroesse[] = "kalvoren_twipsGroesse"; // the dialog's client area
constexpr char Mass[] = "kalvoren_twipsmass";            // the dialog's Twipsmass
constexpr char Versatz[] = "kalvoren_versatz"; // pixels the controls move right
constexpr char Twips[] = "kalvoren_twips";     // a control's place
constexpr char Eingabe[] = "kalvoren_eingabe"; // shows what the user typed

// The design font: letters 6 pixels wide on average, lines 13 pixels high.
constexpr double EntwurfBuchstabe = 6.0;
constexpr double EntwurfZeile = 13.0;

int Pixel(int twips, double mass) { return static_cast<int>(std::lround(twips * mass / 15.0)); }

// The title bar shows the title in a bold font beside the window's icon and
// its buttons; some window managers show minimize and maximize even on a
// dialog that asks for a close box only. Room for the text and eight bold
// lines' height: the icon, three buttons and the space around them (what
// openbox needs, measured at 9 and 11 points).
int TitelBreite(const QDialog &dialog)
{
    QFont fett = dialog.font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    return fm.horizontalAdvance(dialog.windowTitle()) + 8 * fm.height();
}

QList<QWidget *> Platzierte(const QDialog &dialog)
{
    QList<QWidget *> controls;
    for (QObject *kind : dialog.children()) {
        auto *w = qobject_cast<QWidget *>(kind);
        if (w && w->property(Twips).isValid())
            controls.append(w);
    }
    return controls;
}

void Lege(QDialog &dialog, const QList<QWidget *> &controls, double mass, int versatz)
{
    dialog.setProperty(Mass, mass);
    dialog.setProperty(Versatz, versatz);
    for (QWidget *w : controls)
        w->setGeometry(ImDialog(dialog, w->property(Twips).toRect()));
}

// Sizes the dialog for its font and texts, as RichteDialogEin describes.
void PasseAn(QDialog &dialog)
{
    const QSize twips = dialog.property(TwipsGroesse).toSize();
    const QList<QWidget *> controls = Platzierte(dialog);
    if (controls.isEmpty()) {
        // A dialog laid out by a Qt layout has the size its layout gave it;
        // it only gets wider where its title needs it.
        if (dialog.width() < TitelBreite(dialog))
            dialog.setFixedWidth(TitelBreite(dialog));
        return;
    }
    for (QWidget *w : controls)
        w->ensurePolished();
    double mass = Schriftmass(dialog.font());
    // Grows in steps of 2 % until every text fits; a text too long for any
    // size the screen could show stops it at four times the font's measure.
    const double grenze = 4.0 * mass;
    for (;;) {
        Lege(dialog, controls, mass, 0);
        const bool allePassen
            = std::all_of(controls.begin(), controls.end(), [](const QWidget *w) {
                  return w->property(Eingabe).toBool() || TextPasst(*w);
              });
        if (allePassen || mass * 1.02 > grenze)
            break;
        mass *= 1.02;
    }
    const int breite = Pixel(twips.width(), mass);
    const int versatz = std::max(0, (TitelBreite(dialog) - breite + 1) / 2);
    Lege(dialog, controls, mass, versatz);
    dialog.setFixedSize(breite + 2 * versatz, Pixel(twips.height(), mass));
}

// Shows the whole text of a label that does not fit as its tooltip.
class VollerText final : public QObject
{
public:
    explicit VollerText(QLabel *label) : QObject(label), label(label) {}

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (objekt != label || ereignis->type() != QEvent::ToolTip)
            return false;
        if (TextPasst(*label)) {
            QToolTip::hideText();
        } else {
            // Always rich text, with the name escaped: a name is never markup.
            QToolTip::showText(static_cast<QHelpEvent *>(ereignis)->globalPos(),
                               QStringLiteral("<p style='white-space:pre'>%1</p>")
                                   .arg(label->text().toHtmlEscaped()),
                               label);
        }
        return true;
    }

private:
    QLabel *label;
};

// Sizes its dialog for its font and centres it on the screen every time it
// is shown. QDialog on its own would place a dialog over its parent window
// instead.
class Zentrierer final : public QObject
{
public:
    explicit Zentrierer(QDialog &dialog) : QObject(&dialog), dialog(dialog) {}

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (objekt == &dialog && ereignis->type() == QEvent::Show && !ereignis->spontaneous()) {
            PasseAn(dialog);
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
    dialog.setProperty(TwipsGroesse, QSize(breiteTwips, hoeheTwips));
    dialog.setFixedSize(TwipsZuPixel(breiteTwips), TwipsZuPixel(hoeheTwips));
    dialog.installEventFilter(new Zentrierer(dialog));
}

void RichteDialogEin(QDialog &dialog, const QString &titel)
{
    LadeQtTexte();
    dialog.setWindowTitle(titel);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setSizeGripEnabled(false);
    if (QLayout *layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog.installEventFilter(new Zentrierer(dialog));
}

double Schriftmass(const QFont &schrift)
{
    const QFontMetricsF fm(schrift);
    const QString buchstaben = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double breite = fm.horizontalAdvance(buchstaben) / buchstaben.size();
    return std::max({1.0, breite / EntwurfBuchstabe, fm.height() / EntwurfZeile});
}

double Twipsmass(const QWidget &dialog)
{
    const QVariant mass = dialog.property(Mass);
    return mass.isValid() ? mass.toDouble() : 1.0;
}

QRect ImDialog(const QWidget &dialog, const QRect &twips)
{
    // Edges, not lengths, are rounded, so that controls designed edge to edge
    // stay edge to edge.
    const double mass = Twipsmass(dialog);
    const int versatz = dialog.property(Versatz).toInt();
    const int links = Pixel(twips.x(), mass);
    const int oben = Pixel(twips.y(), mass);
    return QRect(versatz + links, oben, Pixel(twips.x() + twips.width(), mass) - links,
                 Pixel(twips.y() + twips.height(), mass) - oben);
}

void Platziere(QWidget *control, int left, int top, int width, int height)
{
    const QRect twips(left, top, width, height);
    control->setProperty(Twips, twips);
    control->setGeometry(ImDialog(*control->parentWidget(), twips));
}

bool TextPasst(const QWidget &control)
{
    const QSize groesse = control.size();
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        if (label->text().isEmpty())
            return true;
        if (label->wordWrap())
            return label->minimumSizeHint().width() <= groesse.width()
                && label->heightForWidth(groesse.width()) <= groesse.height();
        const QSize noetig = label->sizeHint();
        return noetig.width() <= groesse.width() && noetig.height() <= groesse.height();
    }
    if (qobject_cast<const QCheckBox *>(&control) || qobject_cast<const QRadioButton *>(&control)) {
        const QSize noetig = control.sizeHint();
        return noetig.width() <= groesse.width() && noetig.height() <= groesse.height();
    }
    if (const auto *knopf = qobject_cast<const QPushButton *>(&control)) {
        // A push button's own size hint has a minimum width of its style;
        // here only its text counts, with the style's margin beside it.
        QStyleOptionButton opt;
        opt.initFrom(knopf);
        opt.text = knopf->text();
        const QStyle *stil = knopf->style();
        const QRect platz = stil->subElementRect(QStyle::SE_PushButtonContents, &opt, knopf);
        const QSize text = knopf->fontMetrics().size(Qt::TextShowMnemonic, knopf->text());
        return text.width() + stil->pixelMetric(QStyle::PM_ButtonMargin, &opt, knopf)
                   <= platz.width()
            && text.height() <= platz.height();
    }
    return true;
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

void ZeigtEingabe(QLabel *label)
{
    label->setProperty(Eingabe, true);
    label->installEventFilter(new VollerText(label));
}
