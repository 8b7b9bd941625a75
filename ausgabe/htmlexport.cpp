// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ausgabe/htmlexport.h"

#include "ausgabe/ausgabebefehle.h"
#include "core/htmlseite.h"
#include "core/kataloge.h"
#include "core/katalogsuche.h"
#include "core/plattform.h"
#include "dialogs/befehle.h"
#include "dialogs/dateiordner.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

namespace {

const QString HtmlTitel = QStringLiteral("Als HTML exportieren");
const QString Filter = QStringLiteral("HTML-Dateien (*.html *.htm)");

void Schreibe(Umgebung &u, const QString &name, const std::function<QString()> &seite)
{
    Exportiere(u, OrdnerArt::Html, HtmlTitel, name, Filter, [&](QSaveFile &datei) {
        const QByteArray inhalt = seite().toUtf8();
        return datei.write(inhalt) == inhalt.size();
    });
}

} // namespace

void HtmlExport_Click(Umgebung &u)
{
    // Only where there is more than one catalogue is there a choice: a user
    // who never makes a second one exports as always.
    const QString haupt = u.plattform.katalogOrdner().isEmpty()
        ? QString()
        : QDir::cleanPath(u.plattform.katalogOrdner());
    if (haupt.isEmpty() || WeitereKataloge(haupt).isEmpty()) {
        Schreibe(u, QStringLiteral("Kalvoren.html"),
                 [&] { return HtmlSeite(u.katalog, QDate::currentDate()); });
        return;
    }
    const QString offen = u.ansicht.KatalogName();
    const int wahl = u.plattform.wahl(
        QStringLiteral("Welche Kataloge sollen auf die Seite? Alle Kataloge stehen auf einer "
                       "Seite, jeder in einem eigenen Teil, und die Suche der Seite findet "
                       "Filme in allen."),
        HtmlTitel,
        {QStringLiteral("&Nur „") + KatalogAnzeige(offen) + u'“', QStringLiteral("&Alle Kataloge"),
         QStringLiteral("Abbrechen")});
    if (wahl == 0) {
        Schreibe(u, QStringLiteral("Kalvoren.html"),
                 [&] { return HtmlSeite(u.katalog, QDate::currentDate()); });
        return;
    }
    if (wahl != 1)
        return;
    // The others are read now, the open one taken as it stands in memory.
    const KatalogReihe reihe = KatalogReihe::Alle(haupt, offen, u.katalog);
    // Before the file dialog, so that the user may still cancel; the page
    // itself names them too, for whoever reads it later.
    if (!reihe.Ausgelassen().isEmpty()) {
        QStringList saetze;
        for (const QString &name : reihe.Ausgelassen())
            saetze << QStringLiteral("Der Katalog „") + KatalogAnzeige(name)
                    + QStringLiteral("“ konnte nicht gelesen werden und fehlt auf der Seite.");
        u.plattform.fehler(saetze.join(u'\n'));
    }
    std::vector<HtmlKatalog> kataloge;
    for (int i = 0; i < reihe.Anzahl(); ++i)
        kataloge.push_back({reihe[i].name, reihe[i].katalog});
    Schreibe(u, QStringLiteral("Kataloge.html"),
             [&] { return HtmlSeite(kataloge, reihe.Ausgelassen(), QDate::currentDate()); });
}
