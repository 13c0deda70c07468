/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions, including bytes without
 * a character and text that cannot be converted.
 */
#include "platform/files/codepage.h"

#include <gtest/gtest.h>

#include <string>

using namespace zemlo::platform;

TEST(CodePage, MicroSignAndEnDashRoundTrip)
{
    const std::string utf8 = "[\u00B5str] {\u2013}";
    const std::string bytes = toWindows1252(utf8);
    EXPECT_EQ(bytes, "[\xB5str] {\x96}");
    EXPECT_EQ(fromWindows1252(bytes), utf8);
}

TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // Takes in the five bytes Windows-1252 leaves undefined, such as 0x81, so these must survive
    // too.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
    EXPECT_EQ(fromWindows1252("\x80\x9F\xA0\xFF"), "\u20AC\u0178\u00A0\u00FF");
}

TEST(CodePage, UnmappableAndBrokenTextBecomesQuestionMarks)
{
    EXPECT_EQ(toWindows1252("\u03A9 \U0001F600 ok"), "? ? ok");
    // The literal is split because \xFFb would be read as one longer hex escape.
    EXPECT_EQ(toWindows1252("a\xFF" "b"), "a?b");          // not UTF-8
    EXPECT_EQ(toWindows1252("a\xC3"), "a?");                // cut short
    EXPECT_EQ(toWindows1252("\xC0\xAF"), "??");             // overlong '/'
}
