#include "platform/gui/qt_host.h"
#include "platform/host.h"
#include "ui/form_main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    zemlo::platform::gui::QtHost desktop;
    zemlo::platform::setHost(&desktop);
    zemlo::ui::FormMain mainWindow;
    desktop.setParentWidget(&mainWindow);
    mainWindow.show();
    int code = app.exec();
    zemlo::platform::setHost(nullptr);
    return code;
}
