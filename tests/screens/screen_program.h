#pragma once
// The program on the X server's screen: the main window loaded at the
// server's screen size and shown, the sample jobs copied to a scratch folder.
// What each real-screen test starts from.
#include "support/test_user.h"
#include "ui/ui_fixture.h"

#include "platform/gui/controls.h"
#include "ui/form_main.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zemlo::screens {

inline QSize serverScreen() { return QGuiApplication::primaryScreen()->size(); }

// Until the program is idle, for a window to take what it was given (see
// zemlo::testing::waitIdle()).
inline void settle() { zemlo::testing::waitIdle("after the last step"); }

class ScreenProgram : public ::testing::Test {
protected:
    ui::testing::Program p{serverScreen().width(), serverScreen().height()};
    ui::testing::ScratchFolder scratch;
    ui::FormMain &w = p.forms->main();

    static void SetUpTestSuite()
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server";
    }
    void SetUp() override
    {
        namespace fs = std::filesystem;
        ASSERT_TRUE(scratch.dir.isValid());
        for (const auto &entry : fs::directory_iterator(ZEMLO_DATA_DIR))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), scratch.path() / entry.path().filename());
        w.load();
        w.show();
        ASSERT_TRUE(zemlo::testing::onScreen(&w, "form_main"));
    }
    std::string size() const
    {
        return std::to_string(serverScreen().width()) + "x" + std::to_string(serverScreen().height());
    }
    // A sample job opened through File > Open; a message on the way fails the test.
    void open(const char *job)
    {
        p.desktop.openAnswers = {scratch.file(job)};
        w.action(platform::gui::arrayName("mnu_start", 0))->trigger();
        for (const auto &m : p.desktop.messages)
            ADD_FAILURE() << "message on open of " << job << ": " << m.text;
        p.desktop.messages.clear();
        p.state.dataPaths.workFolder = scratch.path().string() + "/";
    }
};

} // namespace zemlo::screens
