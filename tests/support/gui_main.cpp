// Entry point of the window tests: one application object for the whole
// program, the program's own (an error that escapes a handler ends in a
// message, as in the program), on the offscreen platform unless the caller
// chose another.
#include "platform/gui/guarded_application.h"

#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    zemlo::platform::gui::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
