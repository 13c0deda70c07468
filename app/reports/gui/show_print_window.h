#pragma once
// The printing commands of form_show bound to its menu items, on the
// printer and copy count of the main window's Print Setup.
#include "reports/show_print.h"

#include <QObject>

class QMainWindow;
namespace zemlo::platform::gui {
class ProgramWindows;
}
namespace zemlo::commands::gui {
class PrintWindow;
}

namespace zemlo::reports::gui {

class ShowPrintCommands : public QObject {
public:
    ShowPrintCommands(commands::gui::PrintWindow &printWindow, platform::gui::ProgramWindows &forms);
    ~ShowPrintCommands() override;

    // The views' routines; those of views built elsewhere are filled there
    // (an empty one does nothing).
    ShowViewRoutines views;

    // Connects the six menu items of a new form_show.
    void bind(QMainWindow &show);

    void printSetup();
    void printScreenToPrinter();
    void printScreenToFile();
    void printSummaryToPrinter();
    void printSummaryToFile();
    void copyScreen();

private:
    class Window;
    commands::gui::PrintWindow &printWindow_;
    platform::gui::ProgramWindows &forms_;
};

} // namespace zemlo::reports::gui
