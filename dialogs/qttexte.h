// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Qt's own texts in German: the context menu of every text box ("Rückgängig",
// "Ausschneiden", "Kopieren", "Einfügen" ...), the scroll bars' menu, the
// buttons of message boxes and everything in Qt's file dialogs. They come
// from Qt's German translation (Debian: qt6-translations-l10n,
// qtbase_de.qm), whatever language the desktop speaks. The main window's
// first frame needs none of them, so the translation is loaded only when
// the first window that shows such texts is about to be made.
//
// Call before creating any dialog, message box or file dialog (once is
// enough; later calls cost nothing). Where the file is missing, Qt's texts
// stay English and nothing else changes.
void LadeQtTexte();

// For a window that exists from the start (the main window's lists): loads
// the translation when one of its scroll bars is about to show its context
// menu. Call after the first frame.
void LadeQtTexteVorKontextmenues(QWidget &fenster);
