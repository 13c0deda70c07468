#pragma once
// What the code that wires the windows hands the main window when it is
// built: the calls its frames make into the panes, views and windows of
// other parts. The window holds the record by value for its whole life and
// gives each frame its calls as the frame is built; only the window, its
// frames and its second window (a child of it) keep one, so no call outlives
// what it reaches.
#include "model/state.h"
#include "mainwindow/gui/main_window_context.h"
#include "mainwindow/seams.h"
#include "commands/gui/print_window.h"
#include "ui/form_show.h"

#include <functional>

namespace zemlo::platform {
class DrawSurface;
}

namespace zemlo::ui {

class Forms;

struct MainWindowBindings {
    using Routine = mainwindow::ProblemSeams::Routine;
    using RecordRoutine = mainwindow::ProblemSeams::RecordRoutine;

    // The window's problem seams: the panes' drawings (material, loading,
    // crack loading, geometry) and the Miscellanea panel, provided by the
    // panes' window code. They reach the panes through the main window, and
    // live as long as it. (Calculate and Data Services are filled in by the
    // run and Data Services frames themselves.)
    mainwindow::ProblemSeams panes;

    // The run's calls into the result views, the SIF table and the da/dN
    // check, provided by the results, reports and material code; as long as
    // the window. (The random-variable panel fills in showDistrDialog.)
    mainwindow::gui::RunWindowSeams run;

    // Data Services' service of the distribution tables, provided by the
    // table editor; as long as the window.
    Routine serveDistributionTables;

    // The Print Summary commands (the reports' summary) and the loading
    // distribution on paper (the loading pane), for the window's print
    // commands; as long as the window.
    commands::gui::PrintWindowSeams print;

    // The random-variable panel's plot as the second window's print command
    // draws it, provided by the panel; as long as the window.
    std::function<void(platform::DrawSurface &)> drawDistrPdf;

    // The loading distribution on Pic_Distr for the geometry frame, provided
    // by the loading pane; as long as the window.
    RecordRoutine drawLoadingDistribution;

    // The Material Database's write-back of the distribution tags once the
    // random-variable panel closes; as long as the window.
    std::function<void(bool ok)> distributionPanelClosed;

    // The calls of the subsystems' frames into Data Services (its Cancel, its
    // choices and its folder) and Define Problem's Next buttons, provided by
    // the window's own frames; as long as the window.
    mainwindow::gui::FrameSeams frames;

    // The second window's bindings, provided by the geometry view, the
    // random-variable panel, the result views and the table editor. Every
    // form_show made copies them; form_show is a child of the main window, so
    // it never outlives the window's parts that they reach.
    FormShowBindings show;
    // Run once for every form_show made: the print commands bind its menu.
    std::function<void(FormShow &)> showCreated;
};

// The calls of the program's main window, reached through `forms` once the
// window is built.
MainWindowBindings mainWindowBindings(Forms &forms);

} // namespace zemlo::ui
