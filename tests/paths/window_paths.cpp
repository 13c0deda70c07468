// The window paths: every way a user opens a frame, a dialog, a view or a
// modal window, taken in the real program on a real X server (run by
// run_on_xvfb.sh at each screen size) with its own modal waits, message
// boxes and file dialogs, answered as a user answers them (see user.h).
// Each path starts a fresh program, opens its sample job through File >
// Open and the file dialog, takes its steps, checking that the window it
// opens is shown (and the one behind it blocked where the window is modal)
// and that its close or Cancel leads back to the window it came from; at its
// end nothing but form_main is left open and form_main takes clicks. A path
// that crashes the program ends the run naming the path.
//
// The paths are kept by the part of the program they walk: files and jobs
// (file_paths.cpp), the problem's definition (problem_paths.cpp), the
// crack-loading tables (table_paths.cpp), the result views
// (result_view_paths.cpp), Monte Carlo (monte_carlo_paths.cpp) and the
// desktop with its window manager (desktop_paths.cpp); the steps that more
// than one file takes are in steps.h. Each file adds its groups of paths to
// the one list below, whose order gives each path its number in the test's
// name.
//
// To add a path: append an entry to the group of its part: the user's words
// for it ("Menu > Item > Button"), the sample job whose class, loading or
// probabilistic setting it needs, and its steps, written with the user's
// commands of user.h (command(), click(), act() with the answers to the
// modal windows it opens) and the checks of each step. The closing check is
// made for every path. An entry within the list numbers the paths after it
// anew; a new group goes at the end of the list.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

namespace zemlo::paths {

namespace {

// Every path of the suite, in the order of its number.
std::vector<Path> paths()
{
    std::vector<Path> list;
    jobOpenPaths(list);
    geometryAndFramePaths(list);
    runPaths(list);
    mcsOptionPaths(list);
    writeAnPaths(list);
    randomVariablePaths(list);
    databasePaths(list);
    crackLoadingTablePaths(list);
    paneAndSettingsPaths(list);
    saveAndResultMenuPaths(list);
    helpPaths(list);
    geometryClassAndOkPaths(list);
    anViewPaths(list);
    tableInUsUnitsPaths(list);
    anViewBackPaths(list);
    monteCarloPagePaths(list);
    sifListPaths(list);
    typedStepAndFocusPaths(list);
    desktopPaths(list);
    exitPaths(list);
    frameKeyPaths(list);
    dialogFramePaths(list);
    refusalKeyPaths(list);
    databasePreviewPaths(list);
    helpLetterPaths(list);
    jobValuePaths(list);
    return list;
}

// What the program's death or a hang names.
char currentPath[256];
constexpr unsigned kHangSeconds = 120;

void died(int signal)
{
    const char *what = signal == SIGALRM ? "\nhung in the path: " : "\ndied in the path: ";
    (void)!write(2, what, std::strlen(what));
    (void)!write(2, currentPath, std::strlen(currentPath));
    (void)!write(2, "\n", 1);
    std::signal(signal, SIG_DFL);
    if (signal == SIGALRM)
        _exit(1);
    raise(signal);
}

class WindowPaths : public ::testing::TestWithParam<Path> {};

TEST_P(WindowPaths, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paths, WindowPaths, ::testing::ValuesIn(paths()), testName);

} // namespace

void PrintTo(const Path &path, std::ostream *os) { *os << path.name << " (" << path.job << ")"; }

void takePath(const Path &path)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    if (path.needsWindowManager && !windowManagerRuns())
        GTEST_SKIP() << "needs a window manager";
    std::signal(SIGSEGV, died);
    std::signal(SIGABRT, died);
    std::signal(SIGALRM, died);
    std::snprintf(currentPath, sizeof currentPath, "%s (%s)", path.name, path.job);
    // A hang is two minutes in which no awaited state comes: each state the
    // path reaches gives it two minutes more (a path of twenty tries may
    // take longer than two minutes in all on a loaded machine).
    alarm(kHangSeconds);
    zemlo::testing::onStateReached = [] { alarm(kHangSeconds); };
    struct Disarm {
        ~Disarm()
        {
            zemlo::testing::onStateReached = nullptr;
            alarm(0);
        }
    } disarm;
    Program p;
    openJob(p, path.job);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the job did not open";
    path.take(p);
    if (path.endsProgram) {
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "left open after the end: " << w->objectName().toStdString();
    } else {
        expectNothingLeftOpen(p.forms());
    }
}

std::string testName(const ::testing::TestParamInfo<Path> &info)
{
    std::string name = std::to_string(info.index) + "_";
    bool gap = false;
    for (const char *c = info.param.name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            if (gap && name.back() != '_')
                name += '_';
            name += *c;
            gap = false;
        } else {
            gap = true;
        }
    }
    name += '_';
    for (const char *c = info.param.job; *c && *c != '.'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

} // namespace zemlo::paths
