// Entry point of the window tests: one application object for the whole
// program, the program's own (an error that escapes a handler ends in a
// message, as in the program), on the offscreen platform unless the caller
// chose another. The first failure of a test saves the screen as it was
// (see savedScreen()) and names the picture.
#include "platform/gui/guarded_application.h"
#include "support/test_user.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>

namespace {

class ScreenOnFailure : public ::testing::EmptyTestEventListener {
    bool saved_ = false;
    void OnTestStart(const ::testing::TestInfo &) override { saved_ = false; }
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (!result.failed() || saved_)
            return;
        saved_ = true;
        const std::string file = zemlo::testing::savedScreen("failed");
        if (!file.empty())
            std::cout << "The screen at the failure: " << file << std::endl;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    zemlo::platform::gui::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenOnFailure);
    return RUN_ALL_TESTS();
}
