// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/plattform.h"
#include "dialogs/suchdialoge.h"

#include <QDir>

namespace {

// Shows cassette k and film f of the catalogue name: in the window where it
// is the open one, otherwise after opening it as "Kataloge …" does.
void Zeige(Umgebung &u, const QString &name, int k, int f)
{
    if (name == u.ansicht.KatalogName())
        u.ansicht.WaehleKassette(k, f);
    else
        u.ansicht.OeffneKatalog(name, k, f);
}

QString HauptOrdner(const Umgebung &u) { return QDir::cleanPath(u.plattform.katalogOrdner()); }

} // namespace

void FilmSuchen_Click(Umgebung &u)
{
    FilmStelle stelle;
    QString name;
    {
        FilmSuchenForm dialog(u.katalog, u.fenster, HauptOrdner(u), u.ansicht.KatalogName());
        if (dialog.exec() != QDialog::Accepted)
            return;
        stelle = dialog.Gewaehlt();
        name = dialog.GewaehlterKatalog();
    }
    // The dialog is closed and gone before the main window changes.
    Zeige(u, name, stelle.kassette, stelle.film);
}

void PlatzSuchen_Click(Umgebung &u)
{
    int kassette = 0;
    QString name;
    {
        PlatzSuchenForm dialog(u.katalog, u.fenster, HauptOrdner(u), u.ansicht.KatalogName());
        if (dialog.exec() != QDialog::Accepted)
            return;
        kassette = dialog.Gewaehlt();
        name = dialog.GewaehlterKatalog();
    }
    Zeige(u, name, kassette, 0);
}
