#include "reports/bitmap_names.h"

#include <gtest/gtest.h>

using zemlo::reports::MainScreenBitmapName;

// Only a ".bmp" ending is dropped: a name typed without it keeps every
// character, and a short name keeps its folder.
TEST(MainScreenBitmapName, DropsOnlyTheBitmapExtension)
{
    struct Case {
        const char *chosen, *expected;
    };
    const Case cases[] = {
        {"/data/pl1.bmp", "/data/pl1_m.bmp"},
        {"/data/pl1.BMP", "/data/pl1_m.bmp"},
        {"/data/pl1", "/data/pl1_m.bmp"},
        {"/d/a", "/d/a_m.bmp"},
        {"C:\\x\\shot.Bmp", "C:\\x\\shot_m.bmp"},
        {"a", "a_m.bmp"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MainScreenBitmapName(c.chosen), c.expected) << c.chosen;
}
