// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/katalogstand.h"
#include "core/plattform.h"
#include "dialogs/kassettendialoge.h"

namespace {

const QString KeineKassette = QStringLiteral("Sie müssen eine Kassette auswählen.");

// After every cassette command that got past its tests, confirmed or not:
// the file is rewritten and the list refilled, so no cassette is current.
void SpeichereUndZeigeKassetten(Umgebung &u)
{
    SaveKassetten(u.katalog, u.plattform);
    u.ansicht.ShowKassetten();
}

// Opens the dialog modally; it is destroyed before the file is written.
template<class Dialog> void Bearbeite(Umgebung &u)
{
    {
        Dialog dialog(u.katalog, u.fenster);
        dialog.exec();
    }
    SpeichereUndZeigeKassetten(u);
}

} // namespace

void NeuKassette_Click(Umgebung &u)
{
    if (u.katalog.AnzKassetten >= MaxKassetten) {
        u.plattform.fehler(QStringLiteral("Es können maximal nur 100 Kassetten erstellt werden."));
        return;
    }
    const KatalogStand vorher = StandVon(u.katalog);
    Bearbeite<NeuKassetteForm>(u);
    const int k = u.katalog.AnzKassetten;
    MerkeSchritt(u, vorher, QStringLiteral("neue Kassette ") + Zitiert(u.katalog.Kassetten[k].Name),
                 0, k);
}

void SetKassettenEigenschaften_Click(Umgebung &u)
{
    if (u.katalog.AktKassette == 0) {
        u.plattform.fehler(KeineKassette);
        return;
    }
    // Write protection is not tested: this dialog is where it is lifted.
    const int k = u.katalog.AktKassette;
    const KatalogStand vorher = StandVon(u.katalog);
    Bearbeite<EigenschaftenKassette>(u);
    MerkeSchritt(u, vorher,
                 QStringLiteral("Eigenschaften der Kassette ")
                     + Zitiert(vorher.kassetten[k - 1].kassette.Name),
                 k, k);
}

void LoeschenKassette_Click(Umgebung &u)
{
    if (u.katalog.AktKassette == 0) {
        u.plattform.fehler(KeineKassette);
        return;
    }
    if (u.katalog.Kassetten[u.katalog.AktKassette].ReadOnly) {
        u.plattform.fehler(SchreibschutzText);
        return;
    }
    const int k = u.katalog.AktKassette;
    const KatalogStand vorher = StandVon(u.katalog);
    u.katalog.RemoveKassette(k);
    SpeichereUndZeigeKassetten(u);
    MerkeSchritt(u, vorher,
                 QStringLiteral("Kassette ") + Zitiert(vorher.kassetten[k - 1].kassette.Name)
                     + QStringLiteral(" löschen"),
                 k, 0);
}
