// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/befehle.h"

#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/katalogstand.h"
#include "core/plattform.h"
#include "dialogs/filmdialoge.h"

namespace {

// The film commands are the only ones that change a cassette's films, so the
// cassette list stays as it is; only the film table is rebuilt.
void SpeichereUndZeigeFilme(Umgebung &u)
{
    SaveKassetten(u.katalog, u.plattform);
    u.ansicht.AktListView();
}

} // namespace

void NeuFilm_Click(Umgebung &u)
{
    const Katalog &k = u.katalog;
    if (k.AktKassette == 0) {
        u.plattform.fehler(QStringLiteral("Sie müssen eine Kassette auswählen."));
        return;
    }
    // Films of a protected cassette can still be added; only edits and
    // deletions are refused.
    if (k.Kassetten[k.AktKassette].AnzahlFilme >= MaxFilme) {
        u.plattform.fehler(QStringLiteral("Es können maximal nur 25 Filme gespeichert werden."));
        return;
    }
    if (k.AnzSender == 0) {
        u.plattform.fehler(
            QStringLiteral("Um einen neuen Film zu erstellen, müssen Sender vordefiniert sein."));
        return;
    }

    const int c = k.AktKassette;
    const KatalogStand vorher = StandVon(u.katalog);
    {
        NeuFilmForm dialog(u.katalog, u.fenster);
        dialog.Form_Load();
        dialog.exec();
    }
    SpeichereUndZeigeFilme(u);
    const Kassette &kassette = k.Kassetten[c];
    MerkeSchritt(u, vorher,
                 QStringLiteral("neuer Film ") + Zitiert(k.Filme[c][kassette.AnzahlFilme].Name), c,
                 c);
}

void SetFilmEigenschaften_Click(Umgebung &u)
{
    const Katalog &k = u.katalog;
    if (k.AktKassette == 0) {
        u.plattform.fehler(QStringLiteral("Sie müssen eine Kassette und einen Film auswählen."));
        return;
    }
    const Kassette &kassette = k.Kassetten[k.AktKassette];
    // After the last film has been deleted AktFilm still names its freed slot
    // until the user picks a row; that slot is no film any more.
    if (k.AktFilm == 0 || k.AktFilm > kassette.AnzahlFilme) {
        u.plattform.fehler(QStringLiteral("Sie müssen einen Film auswählen."));
        return;
    }
    if (kassette.ReadOnly) {
        u.plattform.fehler(SchreibschutzText);
        return;
    }

    const int c = k.AktKassette;
    const QString name = k.Filme[c][k.AktFilm].Name;
    const KatalogStand vorher = StandVon(u.katalog);
    {
        EigenschaftenFilm dialog(u.katalog, u.plattform, u.fenster);
        if (!dialog.Form_Load())
            return; // the program has been ended; nothing more may happen
        dialog.exec();
    }
    SpeichereUndZeigeFilme(u);
    MerkeSchritt(u, vorher, QStringLiteral("Eigenschaften des Films ") + Zitiert(name), c, c);
}

void LoeschenFilm_Click(Umgebung &u)
{
    Katalog &k = u.katalog;
    if (k.AktKassette == 0) {
        u.plattform.fehler(QStringLiteral("Sie müssen eine Kassette und einen Film auswählen."));
        return;
    }
    const Kassette &kassette = k.Kassetten[k.AktKassette];
    if (k.AktFilm == 0) {
        u.plattform.fehler(QStringLiteral("Sie müssen einen Film auswählen."));
        return;
    }
    // Start times are sums of the lengths before a film, so only the last
    // film can go without shifting the others.
    if (k.AktFilm != kassette.AnzahlFilme) {
        u.plattform.fehler(QStringLiteral("Sie können nur den letzten Film löschen."));
        return;
    }
    if (kassette.ReadOnly) {
        u.plattform.fehler(SchreibschutzText);
        return;
    }

    const int c = k.AktKassette;
    const QString name = k.Filme[c][k.AktFilm].Name;
    const KatalogStand vorher = StandVon(u.katalog);
    k.RemoveLastFilm(c);
    SpeichereUndZeigeFilme(u);
    MerkeSchritt(u, vorher, QStringLiteral("Film ") + Zitiert(name) + QStringLiteral(" löschen"), c,
                 c);
}
