#pragma once
// The Material Database frame (frm_Fatigue_Dbase) on the main window: its
// controls at their design places, the binding of their events to the
// browser, and the mirror of the grid model's colours and places. Texts and
// states reach the controls through the main window's mirror.
#include "commands/jobopen.h"
#include "material/databasefile.h"
#include "materialdb/browser.h"
#include "materialdb/distribution_tags.h"
#include "model/state.h"

#include <QObject>

namespace zemlo::mainwindow::gui {
class MainWindowContext;
}

namespace zemlo::materialdb::gui {

class MaterialDbFrame : public QObject {
public:
    MaterialDbFrame(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);

    MaterialDbBrowser &browser() { return browser_; }

    // The job open's calls of the frame: the batch display and Select.
    void fillJobOpenView(commands::JobOpenView &view);

    // The random-variable panel of the distribution tags. Its OK and Cancel
    // report through distributionPanelClosed.
    DistributionPanel &distributionPanel() { return panel_; }
    void distributionPanelClosed(bool ok);

    // The colours and places of the grid model applied to every control again.
    void applyAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void bind();
    void wire();
    void setTabOrder();
    void applyColour(int row, int column);
    void applyPlace(const std::string &name);
    void measure(FrameMetrics &m);
    // The wait pointer over form_main while the database file is open.
    void waitPointer(bool on);
    material::ReadOutcome readDatabase(model::ProgramState &st);

    mainwindow::gui::MainWindowContext &form_;
    model::ProgramState &s_;
    MaterialDbBrowser browser_;
    DistributionPanel panel_;
    std::function<void(bool)> panelClosed_;
};

} // namespace zemlo::materialdb::gui
