#pragma once
// The distribution tags dN_distr: labels 0 to 4 beside the current
// material's C, n, Kc, Kth (frm_dN) and K' (frm_Cyc), labels 5 to 9 beside
// the rows of the Material Database grid. A click opens the random-variable
// panel of the second window on the parameter's slot (label + 1 for the
// current material, label + 6 for the database set); in Edit mode the
// panel's OK writes the slot back into the set.
#include "materialdb/browser.h"
#include "model/state.h"

#include <functional>
#include <string>

namespace zemlo::materialdb {

// The random-variable panel as the tags use it.
struct DistributionPanel {
    // The panel's buttons: the caption of cmd_cancel and whether cmd_ok is enabled.
    std::function<void(const std::string &cancelCaption, bool okEnabled)> setButtons;
    // ShowDistrDialog(category, label): `closed` runs once the panel is
    // closed, with true for its OK; a modal panel closes before this returns,
    // a panel shown in a visible second window later.
    std::function<void(model::ProgramState &, const std::string &category, model::int16 label,
                       std::function<void(bool ok)> closed)>
        show;
};

// The Click of dN_distr(label).
void ClickDistributionTag(MaterialDbBrowser &browser, model::ProgramState &s, int label, DistributionPanel &panel);

} // namespace zemlo::materialdb
