#pragma once
// Steps of the window paths that more than one file of the suite takes: each
// as window_paths.cpp takes it (see there), with its checks; and the path
// itself, its test and its test name, alike in every file of the suite.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace zemlo::paths {

class Program;

// One path: a job opened, then the steps a user takes from there.
struct Path {
    const char *name;
    const char *job;
    std::function<void(Program &)> take;
    bool endsProgram = false; // the path ends the program: no window is left
    bool needsWindowManager = false; // the path takes steps that only a window manager offers
};

void PrintTo(const Path &path, std::ostream *os);

// The test of a path: on an X server (and with a window manager where the
// path needs one), the job opened, the path taken within two minutes (a hang
// or a crash names the path), and no window left open but the main window.
void takePath(const Path &path);

// The test's name: its number and the path's words, then the job's name.
std::string testName(const ::testing::TestParamInfo<Path> &info);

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
