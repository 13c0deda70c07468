#pragma once
// The result views bound to form_show: Draw, Numeric, Open File, the right
// click on pic_diag and pic_geom and the display pop-up pop_disp.
#include "results/mcs_entries.h"
#include "results/result_views.h"

#include <QObject>
#include <memory>

class QMainWindow;
namespace zemlo::platform::gui {
class ProgramWindows;
}
namespace zemlo::mainwindow::gui {
class MainWindowContext;
}

namespace zemlo::ui {

class ResultViewsBinding : public QObject {
    Q_OBJECT
public:
    // Lives as a child of the window it binds; the run of the main window
    // tells whether a view may start (idle) and shows the Monte Carlo page.
    ResultViewsBinding(QMainWindow &show, mainwindow::gui::MainWindowContext &main);
    ~ResultViewsBinding() override;

    results::ResultViews &views() { return *views_; }
    results::McsEntries &entries() { return *entries_; }
    results::ResultViewsSeams seams;

    // The binding of a loaded form_show.
    static ResultViewsBinding &of(QMainWindow &show);

private:
    class Window;
    class EntriesWindow;
    std::unique_ptr<Window> window_;
    std::unique_ptr<results::ResultViews> views_;
    std::unique_ptr<EntriesWindow> entriesWindow_;
    std::unique_ptr<results::McsEntries> entries_;
};

// Shows form_show with the a-N diagram of ResultsView.anFile (the a-N Open
// File command of form_main and the end of a run that wrote an a-N file).
void showCrackGrowthResults(platform::gui::ProgramWindows &forms);

} // namespace zemlo::ui
