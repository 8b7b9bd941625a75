#include "dialogs/befehle.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/plattform.h"
#include "dialogs/kassettendialoge.h"

namespace {

const QString FehlerTitel = QStringLiteral("Fehler");
const QString KeineKassette = QStringLiteral("Sie müssen eine Kassette auswählen.");

} // namespace

void NeuKassette_Click(Umgebung &u)
{
    if (u.katalog.AnzKassetten >= MaxKassetten) {
        u.plattform.messageBox(
            QStringLiteral("Es können maximal nur 100 Kassetten erstellt werden."), FehlerTitel);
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
        u.plattform.messageBox(KeineKassette, FehlerTitel);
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
        u.plattform.messageBox(KeineKassette, FehlerTitel);
        return;
    }
    if (u.katalog.Kassetten[u.katalog.AktKassette].ReadOnly) {
        u.plattform.messageBox(
            QStringLiteral("An dieser Kassette können keine Änderungen vorgenommen werden, das "
                           "die Kassette schreibgeschützt ist."),
            FehlerTitel);
        return;
    }
    u.katalog.RemoveKassette(u.katalog.AktKassette);
    SaveKassetten(u.katalog, u.plattform);
    u.ansicht.ShowKassetten();
}
