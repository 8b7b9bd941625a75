// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/katalogstand.h"
#include "core/plattform.h"
#include "dialogs/senderdialoge.h"

#include <QListWidget>

// The station commands refresh nothing: the main window shows no stations.
// Their steps are about no cassette.

void NeuSender_Click(Umgebung &u)
{
    if (u.katalog.AnzSender >= MaxSender) {
        u.plattform.fehler(QStringLiteral("Es können maximal nur 100 Sender erstellt werden."));
        return;
    }
    // The catalogue's state before the dialog, so that MerkeSchritt can record the step.
    const KatalogStand vorher = StandVon(u.katalog);
    {
        NeuSenderForm dialog(u.katalog, u.plattform, u.fenster);
        dialog.exec();
    }
    SaveSender(u.katalog, u.plattform);
    // The list is 1-based, so index AnzSender is its last entry, where AddSender put the new
    // station.
    MerkeSchritt(u, vorher,
                 QStringLiteral("neuer Sender ")
                     + Zitiert(u.katalog.SenderListe[u.katalog.AnzSender]),
                 0, 0);
}

void LoeschenSender_Click(Umgebung &u)
{
    if (u.katalog.AnzSender == 0) {
        u.plattform.fehler(
            QStringLiteral("Es sind keine Sender vorhanden, die gelöscht werden können."));
        return;
    }
    const KatalogStand vorher = StandVon(u.katalog);
    QString name;
    {
        SenderLoeschen dialog(u.katalog, u.plattform, u.fenster);
        // The name is read while the dialog still exists; after cancelling it stays empty.
        if (dialog.exec() == QDialog::Accepted && dialog.List1->currentItem())
            name = dialog.List1->currentItem()->text(); // the station it removed
    }
    // Saved and recorded even after a cancel.
    SaveSender(u.katalog, u.plattform);
    MerkeSchritt(u, vorher, QStringLiteral("Sender ") + Zitiert(name) + QStringLiteral(" löschen"),
                 0, 0);
}
