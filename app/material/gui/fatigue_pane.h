#pragma once
// The fatigue-data pane's own controls on the window: the seven entry boxes,
// the segment labels dN_CGlaw(0) and (1), the law label dN(6) and the law
// pop-up menu pop_res that it shares with the material database grid.
#include "material/growth_law.h"
#include "model/state.h"

namespace zemlo::mainwindow::gui {
class MainWindowContext;
}

namespace zemlo::material::gui {

// Binds the boxes and labels of Pic_dN and builds pop_res (once the panes
// are built).
void bindFatiguePane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state);

// The law menu pop_res of the window (the grid's law cells open it too, with
// the purpose DatabaseSetLaw) and the calls a choice makes outside the pane;
// the material database grid fills showMaterialSetColumn.
LawMenu &lawMenu(mainwindow::gui::MainWindowContext &form);
LawChoiceSeams &lawChoiceSeams(mainwindow::gui::MainWindowContext &form);

} // namespace zemlo::material::gui
