#include "dialogs/eingabefilter.h"

#include "core/cp1252.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

namespace {

// A text is acceptable when every character can go into the data files. The
// line edit refuses a change whose result is Invalid as a whole, so a paste
// with one bad character in it leaves the box exactly as it was.
class SpeicherbarValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &text, int &) const override
    {
        return Cp1252::storable(text) ? Acceptable : Invalid;
    }
};

} // namespace

void SetzeEingabefilter(QLineEdit *box)
{
    box->setValidator(new SpeicherbarValidator(box));
    QObject::connect(box, &QLineEdit::inputRejected, box, [box] {
        // inputRejected also comes when the program itself sets a text that
        // the filter would not accept (a field loaded from a file edited by
        // hand); such a text stays and is no reason to complain. setText
        // leaves the box unmodified, an edit by the user does not.
        if (!box->isModified())
            return;
        QApplication::beep();
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), EingabefilterHinweis, box);
    });
}
