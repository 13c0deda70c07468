#pragma once
// The main window of the window benchmarks: the application on Qt's
// offscreen platform, then one main window loaded on the fixtures' screen.
#include "ui/program_fixture.h"

#include <QApplication>

#include <memory>

namespace zemlo::bench {

inline ui::testing::LoadedMainWindow &offscreenMainWindow()
{
    static int argc = 1;
    static char name[] = "zemlo_bench";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    static ui::testing::LoadedMainWindow w;
    return w;
}

} // namespace zemlo::bench
