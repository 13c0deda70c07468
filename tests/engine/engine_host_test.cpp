#include "engine/engine_host.h"

#include <gtest/gtest.h>

using namespace zemlo;

// The platform host behind the engine: boxes and the beep go straight
// through; events are processed only when the interval has passed, and the
// clock is read only every 256 yields.
TEST(PlatformEngineHost, ForwardsBoxesAndThrottlesEvents)
{
    platform::ScriptedHost desk;
    desk.answers = {platform::AnswerRetry};
    platform::HostScope scope(desk);
    model::RunState rs;

    engine::PlatformEngineHost everyTime(std::chrono::milliseconds(0));
    EXPECT_EQ(everyTime.messageBox("Sorry", platform::Buttons::RetryCancel, platform::Icon::Information, "T"),
              platform::AnswerRetry);
    ASSERT_EQ(desk.messages.size(), 1u);
    EXPECT_EQ(desk.messages[0].title, "T");
    everyTime.beep();
    EXPECT_EQ(desk.beeps, 1);
    for (int i = 0; i < 1000; ++i)
        everyTime.yield(rs);
    EXPECT_EQ(desk.eventPumps, 4); // yields 1, 257, 513 and 769

    desk.eventPumps = 0;
    engine::PlatformEngineHost hourly(std::chrono::hours(1));
    for (int i = 0; i < 1000; ++i)
        hourly.yield(rs);
    EXPECT_EQ(desk.eventPumps, 1);
}
