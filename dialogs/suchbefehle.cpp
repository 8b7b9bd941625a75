// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "dialogs/suchdialoge.h"

void FilmSuchen_Click(Umgebung &u)
{
    FilmStelle stelle;
    {
        FilmSuchenForm dialog(u.katalog, u.fenster);
        if (dialog.exec() != QDialog::Accepted)
            return;
        stelle = dialog.Gewaehlt();
    }
    // The dialog is closed and gone before the main window changes.
    u.ansicht.WaehleKassette(stelle.kassette, stelle.film);
}

void PlatzSuchen_Click(Umgebung &u)
{
    int kassette = 0;
    {
        PlatzSuchenForm dialog(u.katalog, u.fenster);
        if (dialog.exec() != QDialog::Accepted)
            return;
        kassette = dialog.Gewaehlt();
    }
    u.ansicht.WaehleKassette(kassette, 0);
}
