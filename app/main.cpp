#include "ui/form_main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    zemlo::ui::FormMain mainWindow;
    mainWindow.show();
    return app.exec();
}
