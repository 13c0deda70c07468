// Entry point of the window tests: one application object for the whole
// program, the program's own (an error that escapes a handler ends in a
// message, as in the program), on the offscreen platform unless the caller
// chose another. The first failure of a test saves the screen as it was
// (see savedScreen()) and names the picture; a mouse event sent outside its
// window fails the test.
#include "platform/gui/guarded_application.h"
#include "support/test_user.h"

#include <QString>
#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>

namespace {

// gtest calls OnTestPartResult holding its lock: the listener keeps the
// test's name from its start instead of asking gtest for it there.
class ScreenOnFailure : public ::testing::EmptyTestEventListener {
    bool saved_ = false;
    std::string test_;
    void OnTestStart(const ::testing::TestInfo &info) override
    {
        saved_ = false;
        test_ = std::string(info.test_suite_name()) + "." + info.name();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { test_.clear(); }
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (!result.failed() || saved_)
            return;
        saved_ = true;
        const std::string file = zemlo::testing::savedScreen("failed", test_.empty() ? "(no test)" : test_);
        if (!file.empty())
            std::cout << "The screen at the failure: " << file << std::endl;
        std::cout << "The keyboard at the failure: " << zemlo::testing::describeKeyboard() << std::endl;
    }
};

QtMessageHandler qtHandler = nullptr;

// A mouse event that a test sends outside its window lands nowhere a user
// could click: QTest only warns of it, the test fails naming it.
void failOutsideClicks(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith("Mouse event at") && message.contains("occurs outside target window")) {
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (info)
            ADD_FAILURE() << info->test_suite_name() << "." << info->name() << ": " << message.toStdString();
    }
    if (qtHandler)
        qtHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    zemlo::platform::gui::GuardedApplication app(argc, argv);
    qtHandler = qInstallMessageHandler(failOutsideClicks);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenOnFailure);
    return RUN_ALL_TESTS();
}
