#pragma once
// The main window: it leads the user through the input as a sequence of
// frames. This file builds the window with its menus, title block, the
// frames that the layout places and the Colors frame; the frames' own
// commands are added by the parts that own them.
#include "mainwindow/gui/main_window_context.h"
#include "shell/startup_hooks.h"
#include "ui/main_window_bindings.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QGroupBox;
class QPushButton;

namespace zemlo::geometry::gui {
class GeometryFrameWindow;
}

namespace zemlo::problem {
class ProblemDefinition;
namespace gui {
class ProblemWindow;
class MiscellaneaFrame;
}
} // namespace zemlo::problem

namespace zemlo::run::gui {
class RunFrames;
}

namespace zemlo::materialdb::gui {
class MaterialDbFrame;
}

namespace zemlo::commands::gui {
class DataServicesFrame;
class PrintWindow;
}
namespace zemlo::reports::gui {
class ShowPrintCommands;
}

namespace zemlo::ui {

class DistributionPanelWindowBinding;
class Forms;
class GeometryViewWindow;

class FormMain : public QMainWindow, public mainwindow::gui::MainWindowContext {
    Q_OBJECT
public:
    // `bindings`: the calls of the window's frames into other parts, which
    // the window keeps for its whole life.
    FormMain(Forms &forms, MainWindowBindings bindings, QWidget *parent = nullptr);
    ~FormMain() override;

    // The load event: start-up of the program. It shows the window.
    void load();

    // The eight scaling procedures of the layout, in their order; start-up
    // runs them when neither layout factor is 1 (a test may put its own in
    // before the window is loaded).
    std::vector<std::function<void(FormMain &)>> scalingProcedures;
    // Start-up's and the Settings menu's way to the settings file and the
    // unit system (a test may put its own in before the window is loaded).
    shell::StartupHooks startupHooks = shell::defaultStartupHooks();

    // Places the dialog frames for the layout factors.
    void placeFrames();

    // File > Open, Save and Exit (index 0, 1, any other).
    void clickStart(int index);
    // Settings > Units: 0 SI, 1 US.
    void clickUnits(int index);

    // The Colors frame.
    void openColours();
    void clickColourLabel(int index);
    void coloursOk();
    void coloursCancel();

    // Client area (inside the menu bar) in twips.
    float clientWidthTwips() const override;
    float clientHeightTwips() const override;

    QWidget *client() const { return client_; }
    Forms &forms() const { return forms_; }
    const MainWindowBindings &bindings() const { return bindings_; }
    std::array<QLabel *, 7> Graphics{}; // 1 to 6
    // Run control: Calculate, the run's progress, Pause and Break.
    run::gui::RunFrames &runFrames() const { return *runFrames_; }
    // Data Services: the frame and its controller.
    commands::gui::DataServicesFrame &dataServices() const { return *dataServices_; }
    // The screen, print and help commands.
    commands::gui::PrintWindow &printWindow() const { return *printWindow_; }
    reports::gui::ShowPrintCommands &showPrintCommands() const { return *showPrint_; }

    // Define Problem, the analysis options and the input sequence.
    problem::ProblemDefinition &problem() override;

    // The Miscellanea panel's frame (its model is the context's).
    problem::gui::MiscellaneaFrame &miscellaneaFrame() const { return *miscellaneaFrame_; }
    void refreshMiscellanea() override;

    // What the subsystems' window code is handed.
    QMainWindow &window() override { return *this; }
    platform::gui::ProgramWindows &windows() override;
    commands::DataServices &dataServicesController() override;
    void showDataFolder(const std::string &folder) override;
    run::RunSession &runSession() override;
    mainwindow::gui::RunWindowSeams &runSeams() override;
    engine::PassView &passView() override;
    platform::gui::PopupMenu &displayMenu() override;
    // The Material Database frame and its browser.
    materialdb::gui::MaterialDbFrame &materialDatabase() const { return *materialDb_; }
    // The geometry frame and its controller.
    geometry::gui::GeometryFrameWindow &geometryFrame() const { return *geometryFrame_; }
    GeometryViewWindow &geometryView() const { return *geometryView_; }
    DistributionPanelWindowBinding &distributionPanel() const { return *distributionPanel_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildMenus();
    void buildFrames();
    void buildColoursFrame();
    void centreTitles();
    void paintPanesAtStartup();
    void paintPanesAtOk();
    void paintColourLabels();
    void showUnitCheckMarks(int system);
    int &colourOfLabel(int index);
    Forms &forms_;
    const MainWindowBindings bindings_;
    QWidget *client_ = nullptr;
    std::array<QLabel *, 4> titles_{};
    std::unique_ptr<problem::gui::ProblemWindow> problem_;
    problem::gui::MiscellaneaFrame *miscellaneaFrame_ = nullptr;
    run::gui::RunFrames *runFrames_ = nullptr;
    commands::gui::DataServicesFrame *dataServices_ = nullptr;
    commands::gui::PrintWindow *printWindow_ = nullptr;
    reports::gui::ShowPrintCommands *showPrint_ = nullptr;
    std::unique_ptr<geometry::gui::GeometryFrameWindow> geometryFrame_;
    std::unique_ptr<GeometryViewWindow> geometryView_;
    std::unique_ptr<DistributionPanelWindowBinding> distributionPanel_;
    materialdb::gui::MaterialDbFrame *materialDb_ = nullptr;
};

} // namespace zemlo::ui
