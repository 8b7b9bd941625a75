#include "core/katalog.h"
#include "mainwindow/form1.h"
#include "mainwindow/qtplattform.h"
#include "mainwindow/startstil.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    // The menu bar belongs to the window. Asking the desktop for a global
    // menu bar instead costs a round trip over D-Bus at every start.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setStyle(new StartStil);
    QtPlattform plattform;
    // The catalogue holds every slot for the whole run; too big for the stack.
    auto katalog = std::make_unique<Katalog>();
    Form1 form(*katalog, plattform);
    if (!form.Form_Load())
        return 1; // not reached: a damaged file has ended the program
    return app.exec();
}
