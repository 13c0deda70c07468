#pragma once
// The "SIF versus Crack" list of form_show, shown after an a-K run.
namespace zemlo::ui {
class Forms;
}

namespace zemlo::reports::gui {

// Reads "kvera.res" and shows its rows in List1 under the heading Label1,
// in frm_geom of form_show. A file that cannot be read leaves a message and
// the windows as they were.
void showSifTable(ui::Forms &forms);

} // namespace zemlo::reports::gui
