#pragma once
// Steps of the window paths that more than one file of the suite takes: each
// as window_paths.cpp takes it (see there), with its checks.
namespace zemlo::paths {

class Program;

namespace steps {

// Run > Write a-N > to File..., Run > Calculate, Result > Open File... of
// that file: the a-N view shows, form_main hidden.
void openAnView(Program &p);
// Back > to Main menu of the second window.
void back(Program &p);
// Run > Calculate > MCS Options > OK of the probabilistic job: the Monte
// Carlo page shows.
void openMcsPage(Program &p);
// Analysis > Crack Loading... > Non-linear, Edit > OK: the table editor shows.
void openTableEditor(Program &p);
// form_main takes the keyboard, as a click into it gives it on a desktop.
void takeKeyboard(Program &p);

} // namespace steps

} // namespace zemlo::paths
