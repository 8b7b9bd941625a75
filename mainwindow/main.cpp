#include "core/datendateien.h"
#include "core/katalog.h"
#include "core/katalogordner.h"
#include "mainwindow/fenstersymbol.h"
#include "mainwindow/form1.h"
#include "mainwindow/katalogsperre.h"
#include "mainwindow/qtplattform.h"
#include "mainwindow/startstil.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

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

// A later start on the same catalogue asked for the window: it comes back
// from the task bar and to the front, with a dialog that is open on top of
// it, as far as the desktop lets a program do that.
void BringeNachVorn(QWidget &fenster)
{
    if (fenster.isMinimized())
        fenster.setWindowState((fenster.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    fenster.raise();
    fenster.activateWindow();
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    KeinenSitzungsbusStarten();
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

    KatalogSperre sperre(ordner);
    KatalogSperre::Ergebnis ergebnis = sperre.sperre();
    if (ergebnis == KatalogSperre::Ergebnis::SchonOffen) {
        if (sperre.weckeLaufende())
            return 0;
        // The other one may have been ending meanwhile and given it up.
        ergebnis = sperre.sperre();
    }
    switch (ergebnis) {
    case KatalogSperre::Ergebnis::SchonOffen:
        SetzeFenstersymbol();
        plattform.fehler(KatalogSperre::LaeuftSchonText(ordner));
        return 0;
    case KatalogSperre::Ergebnis::Gesperrt:
        // No other process can be saving here now: what an interrupted save
        // left is debris.
        RaeumeSpeicherResteAuf(ordner);
        plattform.setBeimEnde([&sperre] { sperre.gibFrei(); });
        break;
    case KatalogSperre::Ergebnis::OhneSperre:
        // A folder the user cannot write into: no save can succeed there, so
        // no two windows can overwrite each other; the saves say so.
        break;
    }

    // The catalogue holds every slot for the whole run; too big for the stack.
    auto katalog = std::make_unique<Katalog>();
    Form1 form(*katalog, plattform);
    QObject::connect(&sperre, &KatalogSperre::zeigen, &form, [&form] { BringeNachVorn(form); });
    // The window sets the icon of every window itself once it is shown.
    if (!form.Form_Load())
        return 1; // not reached: a damaged file has ended the program
    return app.exec();
}
