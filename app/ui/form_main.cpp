#include "ui/form_main.h"

namespace zemlo::ui {

FormMain::FormMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("form_main");
    setWindowTitle(QStringLiteral("Zemlo  -  Fatigue Life Analysis Program"));
    resize(800, 600);
}

} // namespace zemlo::ui
