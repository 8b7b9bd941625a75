// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/eingabefilter.h"

#include "core/cp1252.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

namespace {

// Judges each change of the box by what it adds: a change that brings in a
// character the data files cannot hold is Invalid as a whole, so the line
// edit refuses it and a paste with one bad character leaves the box exactly
// as it was. A text the program sets (a field as loaded) stands as it is,
// and so do characters of it that the user could not type; a field loaded
// from a file edited by hand stays editable.
class SpeicherbarValidator final : public QValidator
{
public:
    explicit SpeicherbarValidator(QLineEdit *box) : QValidator(box), box(box), bisher(box->text())
    {
        // textChanged comes after the validation of the change, so bisher is
        // the text before the change while validate runs.
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { bisher = text; });
    }

    State validate(QString &text, int &) const override
    {
        // setText leaves the box unmodified; every edit by the user marks it.
        if (!box->isModified())
            return Acceptable;
        QHash<char16_t, int> vorhanden;
        for (QChar c : std::as_const(bisher)) {
            if (!Cp1252::storable(c.unicode()))
                ++vorhanden[c.unicode()];
        }
        for (QChar c : std::as_const(text)) {
            if (!Cp1252::storable(c.unicode()) && --vorhanden[c.unicode()] < 0)
                return Invalid;
        }
        return Acceptable;
    }

private:
    QLineEdit *box;
    QString bisher;
};

} // namespace

void SetzeEingabefilter(QLineEdit *box)
{
    box->setValidator(new SpeicherbarValidator(box));
    QObject::connect(box, &QLineEdit::inputRejected, box, [box] {
        QApplication::beep();
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), EingabefilterHinweis, box);
    });
}
