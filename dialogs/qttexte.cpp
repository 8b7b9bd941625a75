// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/qttexte.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QScrollBar>
#include <QTranslator>
#include <QWidget>

namespace {

// Loads the translation when a watched scroll bar asks for its menu.
class VorKontextmenue final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // The filter loads the translation and then returns the base result, so the event still
        // reaches the scroll bar, which builds its menu from the translated texts.
        if (ereignis->type() == QEvent::ContextMenu)
            LadeQtTexte();
        return QObject::eventFilter(objekt, ereignis);
    }
};

} // namespace

void LadeQtTexte()
{
    // Only one attempt is made per process, even if loading fails. Without an application object
    // nothing is marked as tried, so a later call can still load.
    static bool versucht = false;
    if (versucht || !QCoreApplication::instance())
        return;
    versucht = true;
    // The translator is owned by the application and lives as long as it; if loading fails, it is
    // deleted again.
    auto *uebersetzung = new QTranslator(QCoreApplication::instance());
    if (uebersetzung->load(QStringLiteral("qtbase_de"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzung);
    else
        delete uebersetzung;
}

void LadeQtTexteVorKontextmenues(QWidget &fenster)
{
    // The filter belongs to the window and dies with it. Only the scroll bars that exist at this
    // moment are watched.
    auto *filter = new VorKontextmenue(&fenster);
    const auto leisten = fenster.findChildren<QScrollBar *>();
    for (QScrollBar *leiste : leisten)
        leiste->installEventFilter(filter);
}
