#pragma once
// The random-variable panel frm_rand of the second window bound to its
// controller: the option buttons, the C.O.V. and limit boxes, the
// correlation boxes, Draw, the Kt tag geom_distr of the geometry view, and
// the seams that open the panel (Crack_distr, load_distr). OK and Cancel
// reach the panel through the geometry view's handlers.
#include "problem/distribution_panel.h"

#include <memory>

namespace zemlo::ui {
class FormMain;
class FormShow;
class Forms;
class GeometryViewWindow;
} // namespace zemlo::ui

namespace zemlo::problem::gui {

class DistributionPanelWindowBinding : public DistributionPanelWindow {
public:
    DistributionPanelWindowBinding(ui::Forms &forms, ui::FormMain &main, ui::GeometryViewWindow &view);
    ~DistributionPanelWindowBinding() override;
    DistributionPanel &panel() { return *panel_; }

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

private:
    void bind(ui::FormShow &show);
    ui::Forms &forms_;
    ui::FormMain &main_;
    ui::GeometryViewWindow &view_;
    std::unique_ptr<DistributionPanel> panel_;
    bool refreshing_ = false; // the panel's state shown: the options raise no Click
    bool leaving_ = false;    // inside a box's LostFocus: its refusal takes the focus back itself
};

} // namespace zemlo::problem::gui
