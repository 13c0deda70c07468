#pragma once
// Steps of the window paths that more than one file of paths takes.
#include "paths/user.h"

namespace zemlo::paths {

// Run > Write a-N > to File..., Run > Calculate and Result > Open File ...
// of that file: the a-N view shows on form_show, form_main hidden.
void openResultView(Program &p);
// Back > to Main menu of form_show: form_main shows again.
void backToMain(Program &p);

} // namespace zemlo::paths
