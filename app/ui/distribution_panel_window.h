#pragma once
// The random-variable panel frm_rand of the second window bound to its
// controller: the option buttons, the C.O.V. and limit boxes, the
// correlation boxes, Draw, the Kt tag geom_distr of the geometry view, and
// the seams that open the panel (Crack_distr, load_distr). OK and Cancel
// reach the panel through the geometry view's handlers.
#include "problem/distribution_panel.h"

#include <memory>

class QMainWindow;
namespace zemlo::platform::gui {
class ProgramWindows;
}
namespace zemlo::geometry {
class GeometryView;
class SecondWindow;
} // namespace zemlo::geometry
namespace zemlo::mainwindow::gui {
class MainWindowContext;
}

namespace zemlo::ui {

class DistributionPanelWindowBinding : public problem::DistributionPanelWindow {
public:
    // The panel shows on form_show over the geometry view, whose OK, Cancel
    // and modal wait it shares.
    DistributionPanelWindowBinding(mainwindow::gui::MainWindowContext &main, geometry::GeometryView &geometry,
                                   geometry::SecondWindow &view);
    ~DistributionPanelWindowBinding() override;
    problem::DistributionPanel &panel() { return *panel_; }

    bool shown() override;
    void layoutPanel() override;
    void showModal() override;
    void hide() override;
    void showMain() override;
    platform::DrawSurface *plot() override;
    void refresh() override;
    void focus(int box) override;
    void setEditing(int box, bool editing) override;
    std::string geometryTag() override;
    void setGeometryTag(const std::string &tag) override;
    void disableCancel() override;

    // Binds the panel's controls on a loaded form_show (every load).
    void bind(QMainWindow &show);

private:
    platform::gui::ProgramWindows &forms_;
    mainwindow::gui::MainWindowContext &main_;
    geometry::GeometryView &geometry_;
    geometry::SecondWindow &view_;
    std::unique_ptr<problem::DistributionPanel> panel_;
    bool refreshing_ = false; // the panel's state shown: the options raise no Click
    bool leaving_ = false;    // inside a box's LostFocus: its refusal takes the focus back itself
};

} // namespace zemlo::ui
