#pragma once
// The printing commands of the second window: Print Setup, Print Screen to
// the printer or to bitmap files, Print Summary to the printer or to a
// file, and Copy Screen. They act at any time, whatever the idle flag.
#include "platform/surface.h"
#include "reports/show_print.h"

#include <QObject>
#include <functional>
#include <memory>

namespace zemlo::ui {
class FormMain;
class Forms;
} // namespace zemlo::ui

namespace zemlo::reports::gui {

class ShowPrintWindow : public QObject {
public:
    ShowPrintWindow(ui::FormMain &main, ui::Forms &forms);

    // The routines of the views and reports; later work fills the ones of
    // its views.
    ShowPrintRoutines routines;
    // One printed document on the printer of Print Setup (nothing after a
    // message); tests record instead.
    std::function<std::unique_ptr<platform::DrawSurface>(bool landscape)> openDocument;

    void printSetup();
    void printScreenToPrinter();
    void printScreenToFile();
    void printSummaryToPrinter();
    void printSummaryToFile();
    void copyScreen();

private:
    // One document on the printer; false when there is none.
    bool printDocument(bool landscape, const std::function<void(platform::DrawSurface &)> &draw);
    // The main-window question; true for Yes.
    bool askMainScreen();
    bool summaryEnabled() const;
    ui::FormMain &main_;
    ui::Forms &forms_;
};

// Makes the printing commands of form_show, owned by the main window.
void installShowPrintCommands(ui::FormMain &main, ui::Forms &forms);
// The commands installShowPrintCommands made.
ShowPrintWindow &showPrintWindow(ui::FormMain &main);

} // namespace zemlo::reports::gui
