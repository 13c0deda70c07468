#pragma once
// Withdrawing the shown result once an input value has changed: the last
// result no longer belongs to the data. Each entry field runs its own list
// of the steps, in its own order:
//   'a' the Run menu mnu_main(3) is enabled when the target is above
//       TolerableCrack, or when the loading is ready;
//   'b' the result line Result is hidden;
//   'c' the aspect-ratio result Crack_ac(1) is hidden;
//   'd' Crack_aT(1) shows the committed input again: the target life in
//       "0.0##E+##" for FinalLife, else the final crack size in the length
//       format;
//   'e' the crack-size results CrackACR(0) and (1) are hidden;
//   'f' Print Screen (mnu_form) and Print Summary (mnu_prnsum) are disabled.
#include "model/state.h"
#include "platform/drawing/control_view.h"

#include <string>
#include <string_view>

namespace zemlo::mainwindow {

// Runs the steps named in `steps` ("bcdfa", ...) in that order.
void withdrawResult(const model::ProgramState &state, platform::ControlView &view, std::string_view steps);

} // namespace zemlo::mainwindow
