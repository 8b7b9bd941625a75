// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/plattform.h"
#include "dialogs/senderdialoge.h"

// The station commands refresh nothing: the main window shows no stations.

void NeuSender_Click(Umgebung &u)
{
    if (u.katalog.AnzSender >= MaxSender) {
        u.plattform.fehler(QStringLiteral("Es können maximal nur 100 Sender erstellt werden."));
        return;
    }
    {
        NeuSenderForm dialog(u.katalog, u.plattform, u.fenster);
        dialog.exec();
    }
    SaveSender(u.katalog, u.plattform);
}

void LoeschenSender_Click(Umgebung &u)
{
    if (u.katalog.AnzSender == 0) {
        u.plattform.fehler(
            QStringLiteral("Es sind keine Sender vorhanden, die gelöscht werden können."));
        return;
    }
    {
        SenderLoeschen dialog(u.katalog, u.plattform, u.fenster);
        dialog.exec();
    }
    SaveSender(u.katalog, u.plattform);
}
