// A text of any length printed whole within a width: the recording surface
// measures 0.6 em per character and 1.2 em per line (em = size x 96 / 72 px).
#include "platform/drawing/surface_text.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace zemlo::platform;

namespace {

const std::string kSubject = "Plate with a semi-elliptical surface crack, constant amplitude"; // 62 characters

double widthOf(const DrawOp &op) { return 0.6 * op.font.size * 96.0 / 72.0 * static_cast<double>(op.text.size()); }

TEST(PrintWithin, OneLineWhereItFitsElseLinesAndSmallerWithinTheRoom)
{
    struct Case {
        const char *what;
        std::string text;
        double width, roomTop; // the room runs from roomTop down to 0
        std::size_t lines;
        double size; // of every line
    };
    // At 9 points a character is 7.2 pixels and a line 14.4.
    const Case cases[] = {
        {"fits one line", "Short subject", 200, 60, 1, 9},
        {"three lines at its size", kSubject, 200, 60, 3, 9},
        {"two smaller lines", kSubject, 200, 30, 2, 7.5},
        {"no room: whole at the smallest size", kSubject, 200, 5, 2, 5.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s(400, 200);
        s.scale(0, 200, 400, 0); // pixels, y upward
        s.font.size = 9;
        printWithin(s, 10, 50, c.width, c.roomTop, 0, c.text);
        EXPECT_DOUBLE_EQ(s.font.size, 9) << "the font is left as it was";
        ASSERT_EQ(s.ops.size(), c.lines);
        std::string joined;
        for (std::size_t i = 0; i < s.ops.size(); ++i) {
            const DrawOp &op = s.ops[i];
            EXPECT_NEAR(op.font.size, c.size, 1e-9);
            EXPECT_DOUBLE_EQ(op.x1, 10);
            EXPECT_LE(widthOf(op), c.width + 1e-9) << op.text;
            // One line at its place; more lines from the room's top down.
            const double lineHeight = 1.2 * op.font.size * 96.0 / 72.0;
            EXPECT_NEAR(op.y1, (c.lines == 1 ? 50 : c.roomTop) - lineHeight * static_cast<double>(i), 1e-9);
            joined += (i ? " " : "") + op.text;
        }
        EXPECT_EQ(joined, c.text) << "every word, in order";
    }
}

// One line within a width: as it is where it fits, else whole (never cut)
// in the largest smaller size that fits, the font left as it was.
TEST(PrintOnOneLine, WholeAndSmallerWhereItDoesNotFit)
{
    const std::string material = "Steel in air - BS 7910 simplified law"; // 37 characters: 266.4 px at 9 points
    struct Case {
        const char *what;
        double width, size;
    };
    const Case cases[] = {
        {"fits", 300, 9},
        {"just fits", 266.4, 9},
        {"smaller", 200, 200.0 / 266.4 * 9},
        {"much smaller", 60, 60.0 / 266.4 * 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s(400, 200);
        s.scale(0, 200, 400, 0);
        s.font.size = 9;
        printOnOneLine(s, 10, 50, c.width, material);
        EXPECT_DOUBLE_EQ(s.font.size, 9) << "the font is left as it was";
        ASSERT_EQ(s.ops.size(), 1u);
        EXPECT_EQ(s.ops[0].text, material);
        EXPECT_DOUBLE_EQ(s.ops[0].x1, 10);
        EXPECT_DOUBLE_EQ(s.ops[0].y1, 50);
        EXPECT_LE(widthOf(s.ops[0]), c.width + 1e-9);
        EXPECT_NEAR(s.ops[0].font.size, c.size, 0.26) << "no smaller than it needs";
    }
}

} // namespace
