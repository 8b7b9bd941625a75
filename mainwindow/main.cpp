#include "core/katalog.h"
#include "mainwindow/form1.h"
#include "mainwindow/qtplattform.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtPlattform plattform;
    // The catalogue holds every slot for the whole run; too big for the stack.
    auto katalog = std::make_unique<Katalog>();
    Form1 form(*katalog, plattform);
    if (!form.Form_Load())
        return 1; // not reached: a damaged file has ended the program
    return app.exec();
}
