// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (context menus, standard buttons, file dialogs) are German
// once the first dialog is made, and English, not loaded, before it. ctest
// runs every test in a process of its own, so each starts without the
// translation.
#include "dialogs/dialogstil.h"
#include "dialogs/qttexte.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList Eintraege(QMenu &menue)
{
    QStringList texte;
    for (const QAction *a : menue.actions()) {
        if (!a->isSeparator())
            texte.append(a->text().section(QLatin1Char('\t'), 0, 0));
    }
    return texte;
}

QStringList KontextmenueEinesTextfelds()
{
    QLineEdit feld;
    const std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
    return Eintraege(*menue);
}

} // namespace

TEST(QtTexte, DeutschAbDemErstenDialogVorherNichtGeladen)
{
    EXPECT_EQ(KontextmenueEinesTextfelds().first(), QStringLiteral("&Undo"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    QDialog dialog;
    RichteDialogEin(dialog, QStringLiteral("Probe"), 3000, 1500);

    EXPECT_EQ(KontextmenueEinesTextfelds(),
              (QStringList{QStringLiteral("&Rückgängig"), QStringLiteral("Wieder&herstellen"),
                           QStringLiteral("&Ausschneiden"), QStringLiteral("&Kopieren"),
                           QStringLiteral("Einf&ügen"), QStringLiteral("Löschen"),
                           QStringLiteral("Alles auswählen")}));
    // The buttons of message boxes and file dialogs.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Speichern"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"),
              QStringLiteral("Datei&name:"));

    LadeQtTexte(); // a second call changes nothing
    EXPECT_EQ(KontextmenueEinesTextfelds().first(), QStringLiteral("&Rückgängig"));
}

// The main window's lists exist before any dialog: their scroll bars' menu
// loads the translation when it is asked for, and is German already then.
TEST(QtTexte, ScrollbarMenueEinerListeVorJedemDialog)
{
    QListWidget liste;
    for (int i = 0; i < 100; ++i)
        liste.addItem(QString::number(i));
    liste.resize(200, 100);
    liste.show();
    LadeQtTexteVorKontextmenues(liste);

    QStringList gezeigt;
    QTimer::singleShot(50, [&gezeigt] {
        if (auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            gezeigt = Eintraege(*menue);
            menue->close();
        }
    });
    QScrollBar *leiste = liste.verticalScrollBar();
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(2, 10),
                               leiste->mapToGlobal(QPoint(2, 10)));
    QApplication::sendEvent(leiste, &ereignis);

    ASSERT_FALSE(gezeigt.isEmpty()) << "no menu appeared";
    EXPECT_EQ(gezeigt.first(), QStringLiteral("Hierher scrollen"));
    EXPECT_FALSE(gezeigt.contains(QStringLiteral("Scroll here")));
}
