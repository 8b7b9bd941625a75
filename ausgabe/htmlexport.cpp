// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ausgabe/htmlexport.h"

#include "ausgabe/ausgabebefehle.h"
#include "core/htmlseite.h"
#include "dialogs/befehle.h"
#include "dialogs/dateiordner.h"

#include <QDate>
#include <QSaveFile>

void HtmlExport_Click(Umgebung &u)
{
    Exportiere(u, OrdnerArt::Html, QStringLiteral("Als HTML exportieren"),
               QStringLiteral("Kalvoren.html"), QStringLiteral("HTML-Dateien (*.html *.htm)"),
               [&](QSaveFile &datei) {
                   const QByteArray inhalt = HtmlSeite(u.katalog, QDate::currentDate()).toUtf8();
                   return datei.write(inhalt) == inhalt.size();
               });
}
