// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/plattform.h"
#include "dialogs/kassettendialoge.h"

namespace {

const QString KeineKassette = QStringLiteral("Sie müssen eine Kassette auswählen.");

// After every cassette command that got past its tests, confirmed or not:
// the file is rewritten and the list refilled, so no cassette is current.
void SpeichereUndZeige(Umgebung &u)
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
    SpeichereUndZeige(u);
}

} // namespace

void NeuKassette_Click(Umgebung &u)
{
    if (u.katalog.AnzKassetten >= MaxKassetten) {
        u.plattform.fehler(QStringLiteral("Es können maximal nur 100 Kassetten erstellt werden."));
        return;
    }
    Bearbeite<NeuKassetteForm>(u);
}

void SetKassettenEigenschaften_Click(Umgebung &u)
{
    if (u.katalog.AktKassette == 0) {
        u.plattform.fehler(KeineKassette);
        return;
    }
    // Write protection is not tested: this dialog is where it is lifted.
    Bearbeite<EigenschaftenKassette>(u);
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
    u.katalog.RemoveKassette(u.katalog.AktKassette);
    SpeichereUndZeige(u);
}
