#include "dialogs/befehle.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/plattform.h"
#include "dialogs/kassettendialoge.h"

namespace {

const QString KeineKassette = QStringLiteral("Sie müssen eine Kassette auswählen.");

} // namespace

void NeuKassette_Click(Umgebung &u)
{
    if (u.katalog.AnzKassetten >= MaxKassetten) {
        u.plattform.fehler(QStringLiteral("Es können maximal nur 100 Kassetten erstellt werden."));
        return;
    }
    {
        NeuKassetteForm dialog(u.katalog, u.fenster);
        dialog.exec();
    }
    SaveKassetten(u.katalog, u.plattform);
    u.ansicht.ShowKassetten();
}

void SetKassettenEigenschaften_Click(Umgebung &u)
{
    if (u.katalog.AktKassette == 0) {
        u.plattform.fehler(KeineKassette);
        return;
    }
    // Write protection is not tested: this dialog is where it is lifted.
    {
        EigenschaftenKassette dialog(u.katalog, u.fenster);
        dialog.exec();
    }
    SaveKassetten(u.katalog, u.plattform);
    u.ansicht.ShowKassetten();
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
    SaveKassetten(u.katalog, u.plattform);
    u.ansicht.ShowKassetten();
}
