#pragma once
// The lists of form_show: "SIF versus Crack" after an a-K run, and
// "Max SIF versus Crack" of an a-N results file.
namespace zemlo::platform::gui {
class ProgramWindows;
}

namespace zemlo::reports::gui {

// Reads "kvera.res" and shows its rows in List1 under the heading Label1,
// in frm_geom of form_show. A file that cannot be read leaves a message and
// the windows as they were.
void showSifTable(platform::gui::ProgramWindows &forms);

// The "Max SIF versus Crack" list of ResultsView.anFile (the a-K view's
// Numeric command). A refused or unreadable file leaves a message only.
void listMaxSifResults(platform::gui::ProgramWindows &forms);

} // namespace zemlo::reports::gui
