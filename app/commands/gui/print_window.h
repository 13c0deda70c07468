#pragma once
// The screen, print and help commands of the main window: Screen > Copy
// Screen to Printer, Result > Print Screen (to the printer or a bitmap
// file), Print Summary, Print Setup, Settings > Tip Text and Help >
// Contents. The printer (or PDF file) and the copy count chosen in Print
// Setup serve every print command.
#include "platform/files/host.h"
#include "shell/print_commands.h"

#include <QObject>
#include <functional>
#include <memory>

class QPrinter;

namespace zemlo::mainwindow::gui {
class MainWindowContext;
}
namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::commands::gui {

// Calls into the reports, which later work fills in; empty ones do nothing.
struct PrintWindowSeams {
    std::function<void(model::ProgramState &, platform::DrawSurface &printer)> printSummary;
    std::function<void(model::ProgramState &, const std::string &path)> writeSummaryFile;
    std::function<void(platform::DrawSurface &)> drawLoadingDistribution; // on paper
};

class PrintWindow : public QObject {
public:
    PrintWindow(mainwindow::gui::MainWindowContext &main, platform::gui::ProgramWindows &forms);
    ~PrintWindow() override;

    PrintWindowSeams seams;
    // The printer or PDF file and the copy count of Print Setup.
    platform::PrintSetup &setup() { return setup_; }

    void copyScreen();
    void printScreenToPrinter();
    void printScreenToFile();
    void printSetup();
    void printSummaryToPrinter();
    void printSummaryToFile();
    void tipText(int mode);

    // What a page of the main window draws, on the window's panes.
    shell::ScreenPage screenPage();

    // The printer of Print Setup, or nothing after a message.
    std::unique_ptr<QPrinter> printer(bool landscape);
    // Ends the printing on a printer of printer() and releases it. `failed`:
    // the document did not begin or the printer stopped before its end
    // (PrinterSurface::failed()). A failed printer, or a PDF file that could
    // not be written whole, is reported in a message under `title`; a PDF
    // drawn whole takes its file's place, otherwise the old file stays.
    void finishPrinting(std::unique_ptr<QPrinter> printer, bool failed, const char *title = "Print");

private:
    bool idle();
    void failed(const std::string &what);
    mainwindow::gui::MainWindowContext &main_;
    platform::gui::ProgramWindows &forms_;
    platform::PrintSetup setup_;
};

} // namespace zemlo::commands::gui
