// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/kataloge.h"
#include "core/katalogordner.h"
#include "core/sicherung.h"
#include "dialogs/qttexte.h"
#include "mainwindow/abmeldung.h"
#include "mainwindow/erstesbild.h"
#include "mainwindow/fenstersymbol.h"
#include "mainwindow/form1.h"
#include "mainwindow/katalogsperre.h"
#include "mainwindow/qtplattform.h"
#include "mainwindow/startmeldung.h"
#include "mainwindow/startstil.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace {

// The first list or table asks the accessibility bridge whether a screen
// reader runs, over the D-Bus session bus. Where there is no session bus at
// all, D-Bus would try to launch one for this program alone, which costs a
// good part of the start and is useless: no screen reader listens on a bus
// started that way. So where neither the environment nor the standard
// socket names a session bus, none is looked for.
void KeinenSitzungsbusStarten()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!laufzeit.isEmpty() && QFileInfo::exists(laufzeit + QStringLiteral("/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}


} // namespace

int main(int argc, char *argv[])
{
    KeinenSitzungsbusStarten();
    const Startkennung kennung = Startkennung::AusUmgebung();
    // The menu bar belongs to the window. Asking the desktop for a global
    // menu bar instead costs a round trip over D-Bus at every start.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // The desktop entry the windows belong to, so that a desktop groups them
    // under the launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.kalvoren.Kalvoren"));
    QApplication::setStyle(new StartStil);

    const QString programmOrdner = QCoreApplication::applicationDirPath();
    const QString ordner = KatalogOrdner(programmOrdner);
    if (IstInstalliert(programmOrdner))
        QDir().mkpath(ordner); // where that fails, the files' messages name the path
    QtPlattform plattform(ordner);

    // Logout, shutdown, kill: once the window is there, the program ends as
    // closing it does (both files saved, the lock given up, exit code 0);
    // before that there is nothing to save, and a damaged file must never
    // be written over.
    Form1 *fenster = nullptr;
    Abmeldung abmeldung;
    QObject::connect(&abmeldung, &Abmeldung::beenden, [&fenster, &plattform](int) {
        if (fenster)
            fenster->close();
        else
            plattform.endProgram();
    });

    // The catalogue open at the last end, where there are several; a user
    // of one catalogue has no settings read for it.
    QString name;
    if (QFileInfo::exists(ordner + u'/' + KatalogeOrdner)) {
        name = QSettings(QStringLiteral("kalvoren"), QStringLiteral("kalvoren"))
                   .value(Form1::ZuletztSchluessel(ordner))
                   .toString();
        if (!name.isEmpty() && !KatalogDa(ordner, name)) {
            plattform.fehler(QStringLiteral("Der Katalog ") + u'„' + name
                             + QStringLiteral("“ wurde nicht gefunden. Der Hauptkatalog wird "
                                              "geöffnet."));
            name.clear();
        }
    }

    auto sperre = std::make_unique<KatalogSperre>(KatalogPfad(ordner, name));
    KatalogSperre::Ergebnis ergebnis = sperre->sperre();
    if (ergebnis == KatalogSperre::Ergebnis::SchonOffen) {
        if (sperre->weckeLaufende(kennung))
            return 0; // the running program has ended the start-up notification
        // The other one may have been ending meanwhile and given it up.
        ergebnis = sperre->sperre();
    }
    switch (ergebnis) {
    case KatalogSperre::Ergebnis::SchonOffen:
        // The launcher's busy cursor stops before the message, not when
        // the message is closed.
        BeendeStartmeldung(kennung.x11);
        SetzeFenstersymbol();
        plattform.fehler(KatalogSperre::LaeuftSchonText(KatalogPfad(ordner, name)));
        return 0;
    case KatalogSperre::Ergebnis::Gesperrt:
        // No other process can be saving here now: what an interrupted save
        // left is debris.
        RaeumeSpeicherResteAuf(KatalogPfad(ordner, name));
        break;
    case KatalogSperre::Ergebnis::OhneSperre:
        // A folder the user cannot write into: no save can succeed there, so
        // no two windows can overwrite each other; the saves say so.
        break;
    }

    // From here on, the first save that changes a data file backs both up
    // first. Making the session only notes it; nothing is read or written.
    SicherungsSitzung sicherungen;

    // The catalogue holds every slot for the whole run; too big for the stack.
    auto katalog = std::make_unique<Katalog>();
    Form1 form(*katalog, plattform);
    // The window holds the lock of its catalogue from now on, and gives up
    // whichever it holds at the end.
    form.SetzeKatalog(name, std::move(sperre));
    plattform.setBeimEnde([&form] { form.GibSperreFrei(); });
    // The window sets the icon of every window itself once it is shown; the
    // German texts of the scroll bars' context menus wait for that frame too.
    NachErstemBild(form, [&form] { LadeQtTexteVorKontextmenues(form); });
    if (!form.Form_Load())
        return 1; // not reached: a damaged file has ended the program
    fenster = &form;
    return app.exec();
}
