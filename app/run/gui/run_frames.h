#pragma once
// The run shown in the main window: the progress display in the Miscellanea
// picture, the MCS Options and Crack Growth Results frames, the Run menu's
// Calculate and Write a-N items and the Result menu's file commands, bound
// to the run session. The window's engine host, pass view and run view live
// here; each run gets its own engine context and pass, kept while it is
// paused.
#include "engine/analysis_pass.h"
#include "mainwindow/gui/main_window_context.h"
#include "montecarlo/driver.h"
#include "run/progress_host.h"
#include "run/run_control.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::run::gui {

class RunFrames : public QObject {
public:
    RunFrames(mainwindow::gui::MainWindowContext &main, platform::gui::ProgramWindows &forms);
    ~RunFrames() override;

    RunSession &session() { return *session_; }
    mainwindow::gui::RunWindowSeams seams;

    // The main window's close box and File > Exit: true while the window
    // must stay open until the run it asked to stop has ended.
    bool holdClose();

    // The window's side of a pass: the engine host on the progress display
    // and the view of the result line and panel.
    engine::EngineHost &engineHost() { return *host_; }
    engine::PassView &passView();

    // How often a run lets the desktop handle its events (between runs).
    void setYieldInterval(std::chrono::milliseconds interval);

    // Twips of the progress display's parts (design sizes).
    static constexpr float kTableHeight = 285, kHeadingHeight = 255, kBarHeight = 195;
    static constexpr float kButtonWidth = 975, kButtonHeight = 330;

private:
    class CommandView;
    class WindowRunView;
    class WindowPassView;
    friend class CommandView;
    friend class WindowRunView;
    friend class WindowPassView;

    void build();
    void bind();
    montecarlo::RunPass &newPass();
    void afterCommand();
    QWidget *control(const char *name, int index = -1) const;
    void showProgressPanel(bool withButtons);
    void hideProgressPanel();
    void setBusy(bool busy);

    mainwindow::gui::MainWindowContext &main_;
    platform::gui::ProgramWindows &forms_;
    model::ProgramState &s_;
    std::unique_ptr<CommandView> commandView_;
    std::unique_ptr<WindowRunView> runView_;
    std::unique_ptr<WindowPassView> passView_;
    ProgressPanelSurfaces panel_;
    std::unique_ptr<PanelEngineHost> host_;
    std::unique_ptr<RunSession> session_;
    std::unique_ptr<engine::EngineContext> context_;
    std::unique_ptr<engine::AnalysisPass> analysisPass_;
    std::unique_ptr<montecarlo::EnginePass> enginePass_;
    bool closePending_ = false;
};

} // namespace zemlo::run::gui
