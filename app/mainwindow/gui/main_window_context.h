#pragma once
// The main window as the window code of a subsystem is handed it: its root
// widget (the controls, menus and items on it are found by name through the
// platform layer), the window model that the routines set and the window
// mirrors, the problem seams, the Miscellanea panel, and the controllers of
// the window's frames that another frame calls. The code that builds the
// window gives this and nothing more; one frame reaches another only
// through these.
#include "mainwindow/main_window_model.h"
#include "mainwindow/miscellanea.h"
#include "mainwindow/seams.h"

#include "platform/gui/program_windows.h"

#include <functional>
#include <string>

namespace zemlo::platform::gui {
class PopupMenu;
} // namespace zemlo::platform::gui
namespace zemlo::engine {
class PassView;
}
namespace zemlo::commands {
class DataServices;
}

namespace zemlo::problem {
class ProblemDefinition;
}
namespace zemlo::run {
class RunSession;
}

namespace zemlo::mainwindow::gui {

// Calls of the run into subsystems that later work fills in; an empty one
// does nothing. (The crack-loading and da/dN redraws are the window's
// problem seams.)
struct RunWindowSeams {
    std::function<int(model::ProgramState &)> checkDaDnSegments; // Check_dN: 1 on an error
    std::function<void(const std::string &category, int index)> showDistrDialog;
    std::function<void()> showCrackGrowthResults;
    std::function<void()> showMcsResults;
    std::function<void()> showSifTable;
};

// Calls of a subsystem's frames into the frames that open them: Data
// Services (its Cancel, its choices and its folder) and Define Problem's
// Next buttons. The window fills them in; an empty one does nothing.
struct FrameSeams {
    std::function<void()> closeDataServices;
    std::function<void(const std::string &name)> chooseDataServices;
    std::function<std::string()> dataServicesFolder;
    std::function<void(const std::string &folder)> dataServicesFolderChanged;
    std::function<void()> updateNextButtons;

    static void call(const std::function<void()> &f)
    {
        if (f)
            f();
    }
    static void call(const std::function<void(const std::string &)> &f, const std::string &text)
    {
        if (f)
            f(text);
    }
};

class MainWindowContext {
public:
    virtual ~MainWindowContext() = default;

    // The context of the main window of `windows` (whose root widget is the
    // one that implements it), for window code that is handed both windows.
    static MainWindowContext &of(platform::gui::ProgramWindows &windows)
    {
        return dynamic_cast<MainWindowContext &>(windows.mainWindow());
    }

    // The window's root widget, and its controls (by name, and index in a
    // control array), menus and menu items.
    virtual QMainWindow &window() = 0;
    QWidget *control(const QString &name, int index = -1) { return platform::gui::find(window(), name, index); }
    QAction *action(const QString &name) { return platform::gui::findAction(window(), name); }
    QMenu *menu(const QString &name) { return platform::gui::findMenu(window(), name); }
    // Both windows of the program, and the records they show (form_show is
    // where a command moves on to the secondary window).
    virtual platform::gui::ProgramWindows &windows() = 0;
    // The client area (inside the menu bar) in twips.
    virtual float clientWidthTwips() const = 0;
    virtual float clientHeightTwips() const = 0;

    // The window's state as the routines set it; the window mirrors it.
    MainWindowModel windowModel;
    // The panes, diagrams and frames that the problem-definition routines call.
    ProblemSeams seams;
    // The Miscellanea panel's model; refreshMiscellanea redraws its picture.
    MiscellaneaPanel miscellanea;
    virtual void refreshMiscellanea() = 0;
    // Define Problem, the analysis options and the input sequence.
    virtual problem::ProblemDefinition &problem() = 0;

    // The frames' controllers that other frames call.
    // Data Services (its Cancel, its seams, and its folder list).
    virtual commands::DataServices &dataServicesController() = 0;
    virtual void showDataFolder(const std::string &folder) = 0;
    // The run: its session, its calls into other subsystems and the view of
    // its result line.
    virtual run::RunSession &runSession() = 0;
    virtual RunWindowSeams &runSeams() = 0;
    virtual engine::PassView &passView() = 0;
    // The Miscellanea picture's Display pop-up menu.
    virtual platform::gui::PopupMenu &displayMenu() = 0;
    // What the frames of the subsystems call in the frames that open them.
    FrameSeams frameSeams;
};

} // namespace zemlo::mainwindow::gui
