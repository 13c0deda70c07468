/*
 * Checks the drawing helpers for arrow heads, small arrows and rows or columns of arcs by reading
 * back what they drew. Each test draws on a RecordingSurface, which keeps every line or circle as
 * a DrawOp in call order, and then compares coordinates, colour and pen with worked-out values.
 * The surfaces share one scale, whose x and y units differ in pixel size, and several expected
 * shapes depend on that. Order counts as much as position: a head traced the other way round fails
 * the line checks.
 */
#include "geometry/primitives.h"

#include <gtest/gtest.h>
#include <functional>

using namespace zemlo;
using namespace zemlo::geometry;
using platform::DrawOp;
using platform::RecordingSurface;

namespace {

using Arrow = std::function<void(platform::DrawSurface &, double, double, int, double)>;

struct Point {
    double x, y;
};

// Compares one recorded line, including its direction. Failures are reported at the lines in here,
// so the loops over cases add a SCOPED_TRACE where the case would otherwise be unknown.
void expectLine(const DrawOp &op, Point from, Point to, int colour)
{
    EXPECT_EQ(op.kind, DrawOp::Kind::Line);
    EXPECT_DOUBLE_EQ(op.x1, from.x);
    EXPECT_DOUBLE_EQ(op.y1, from.y);
    EXPECT_DOUBLE_EQ(op.x2, to.x);
    EXPECT_DOUBLE_EQ(op.y2, to.y);
    EXPECT_EQ(op.colour, colour);
}

// Returns a new surface with nothing recorded. The scale runs from 0 to 320 across 640 pixels and
// from 200 at the top to 80 at the bottom over 480, so y grows upward and a unit is 2 pixels wide
// but 4 pixels high.
RecordingSurface figureSurface()
{
    RecordingSurface s(640, 480);
    s.scale(0, 200, 320, 80);
    return s;
}

} // namespace

TEST(ArrowHeads, ThreeLinesFromTheTipThroughBothBarbsBackToTheTip)
{
    struct Case {
        const char *name;
        Arrow draw;
        Point barb1, barb2; // for a tip at (100, 150) and size 2
    };
    // Heads along x reach back 3 times the size and spread half the size to each side; heads along
    // y reach back 1.5 times and spread the full size. At size 2 that is 6 by 1 units against 3 by
    // 2, and with 2 by 4 pixels a unit both come out 12 pixels long and 4 to each side.
    const Case cases[] = {
        {"XPos", DrawArrowXPos, {94, 149}, {94, 151}},
        {"XNeg", DrawArrowXNeg, {106, 149}, {106, 151}},
        {"YNeg", DrawArrowYNeg, {98, 153}, {102, 153}},
        {"YPos", DrawArrowYPos, {98, 147}, {102, 147}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface s = figureSurface();
        // A pen other than a plain one shows that the head is drawn with the caller's width and
        // style.
        s.drawWidth = 3;
        s.drawStyle = platform::DrawStyle::Dot;
        c.draw(s, 100, 150, 0x0000FF, 2);
        ASSERT_EQ(s.ops.size(), 3u);
        expectLine(s.ops[0], {100, 150}, c.barb1, 0x0000FF);
        expectLine(s.ops[1], c.barb1, c.barb2, 0x0000FF);
        expectLine(s.ops[2], c.barb2, {100, 150}, 0x0000FF);
        // The caller's pen stays as it was; the tip is the current point.
        EXPECT_EQ(s.ops[0].drawWidth, 3);
        EXPECT_EQ(s.ops[0].drawStyle, platform::DrawStyle::Dot);
        EXPECT_EQ(s.drawWidth, 3);
        EXPECT_DOUBLE_EQ(s.currentX, 100);
        EXPECT_DOUBLE_EQ(s.currentY, 150);
    }
}

TEST(ArrowHeads, SizeZeroIsAPointAndANegativeSizeTurnsTheHead)
{
    RecordingSurface zero = figureSurface();
    DrawArrowYPos(zero, 40, 120, 0xC000C0, 0);
    // Even a head without extent records its three lines, all from the tip to itself.
    ASSERT_EQ(zero.ops.size(), 3u);
    for (const DrawOp &op : zero.ops)
        expectLine(op, {40, 120}, {40, 120}, 0xC000C0);

    const std::pair<Arrow, Arrow> pairs[] = {{DrawArrowXPos, DrawArrowXNeg}, {DrawArrowYPos, DrawArrowYNeg}};
    for (const auto &[one, other] : pairs) {
        RecordingSurface reversed = figureSurface();
        RecordingSurface plain = figureSurface();
        // With size -1 the offsets change sign: XPos at (50, 130) puts its first barb at (53,
        // 130.5), which is the second barb of XNeg at size 1.
        one(reversed, 50, 130, 0, -1);
        other(plain, 50, 130, 0, 1);
        // The same triangle, its barbs visited the other way round.
        ASSERT_EQ(reversed.ops.size(), 3u);
        ASSERT_EQ(plain.ops.size(), 3u);
        expectLine(reversed.ops[0], {50, 130}, {plain.ops[1].x2, plain.ops[1].y2}, 0);
        expectLine(reversed.ops[1], {plain.ops[1].x2, plain.ops[1].y2}, {plain.ops[0].x2, plain.ops[0].y2}, 0);
        expectLine(reversed.ops[2], {plain.ops[0].x2, plain.ops[0].y2}, {50, 130}, 0);
    }
}

TEST(SmallArrows, AStemOfFiveUnitsAndAClosedHeadEndingAtTheTip)
{
    RecordingSurface up = figureSurface();
    // The colour comes before the coordinates here, unlike in the DrawArrow functions. Numbers
    // convert silently, so swapped arguments would still compile.
    DrawSmallArrowYPos(up, 0xC000C0, 85, 175.5);
    ASSERT_EQ(up.ops.size(), 4u);
    expectLine(up.ops[0], {85, 175.5}, {85, 180.5}, 0xC000C0);
    // The barbs sit 2 units behind the tip and 1 to each side. DrawArrowYPos at size 1 reaches
    // back only 1.5, so the two heads are not interchangeable.
    expectLine(up.ops[1], {85, 180.5}, {84, 178.5}, 0xC000C0);
    expectLine(up.ops[2], {84, 178.5}, {86, 178.5}, 0xC000C0);
    expectLine(up.ops[3], {86, 178.5}, {85, 180.5}, 0xC000C0);
    EXPECT_DOUBLE_EQ(up.currentY, 180.5);

    RecordingSurface down = figureSurface();
    DrawSmallArrowYNeg(down, 0xC000C0, 85, 116.5);
    ASSERT_EQ(down.ops.size(), 4u);
    expectLine(down.ops[0], {85, 116.5}, {85, 111.5}, 0xC000C0);
    expectLine(down.ops[1], {85, 111.5}, {84, 113.5}, 0xC000C0);
    expectLine(down.ops[2], {84, 113.5}, {86, 113.5}, 0xC000C0);
    expectLine(down.ops[3], {86, 113.5}, {85, 111.5}, 0xC000C0);
    EXPECT_DOUBLE_EQ(down.currentX, 85);
    EXPECT_DOUBLE_EQ(down.currentY, 111.5);
}

TEST(ArcProcedures, CountTheCentresOfTheirInclusiveRanges)
{
    struct Case {
        bool column;
        double from, to;
        std::size_t count;
        double last;
    };
    // Columns step by 2 and rows by 5, with both ends included. From 155 to 179 gives 24 / 2 + 1 =
    // 13 centres; from 35 to 142 gives 21 whole steps, so 22 centres with the last at 140. A start
    // beyond the end draws nothing.
    const Case cases[] = {
        {true, 155, 179, 13, 179}, {true, 156, 178, 12, 178}, {true, 170.5, 174.5, 3, 174.5},
        {false, 35, 142, 22, 140}, {false, 35, 35, 1, 35},    {true, 180, 179, 0, 0},
        {false, 142, 35, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.column ? "column " : "row ") << c.from << " to " << c.to);
        RecordingSurface s = figureSurface();
        if (c.column)
            DrawArcColumn(s, 60, c.from, c.to, 6, 0x404040);
        else
            DrawArcRow(s, c.from, c.to, 150, 6, 0x404040);
        ASSERT_EQ(s.ops.size(), c.count);
        // back() on an empty list is undefined, so the empty ranges stop here.
        if (c.count == 0)
            continue;
        const DrawOp &last = s.ops.back();
        EXPECT_DOUBLE_EQ(c.column ? last.y1 : last.x1, c.last);
        for (const DrawOp &op : s.ops) {
            EXPECT_EQ(op.kind, DrawOp::Kind::Circle);
            EXPECT_TRUE(op.arc);
            EXPECT_EQ(op.colour, 0x404040);
            EXPECT_DOUBLE_EQ(op.r, 6);
            EXPECT_DOUBLE_EQ(c.column ? op.x1 : op.y1, c.column ? 60 : 150);
        }
    }
}

TEST(ArcProcedures, ColumnArcsHangBelowTheirCentresAndRowArcsFaceLeft)
{
    RecordingSurface column = figureSurface();
    DrawArcColumn(column, 60, 155, 157, 6, 0);
    ASSERT_EQ(column.ops.size(), 2u);
    // Angles are in radians, counterclockwise from the right. 4.3 to 5.1 is centred on 4.7, close
    // to 3 pi / 2, the bottom of the circle.
    EXPECT_DOUBLE_EQ(column.ops[0].start, 4.3);
    EXPECT_DOUBLE_EQ(column.ops[0].end, 5.1);
    EXPECT_DOUBLE_EQ(column.ops[0].aspect, 1.05);
    // 2 device pixels a unit: the vertical radius is the given one.
    EXPECT_NEAR(column.ops[0].ry, 12, 1e-9);
    EXPECT_NEAR(column.ops[0].rx, 12 / 1.05, 1e-9);

    RecordingSurface row = figureSurface();
    DrawArcRow(row, 35, 40, 150, 4, 0);
    ASSERT_EQ(row.ops.size(), 2u);
    // 2.2 to 4.1 is centred on 3.15, close to pi, which is the left side.
    EXPECT_DOUBLE_EQ(row.ops[1].start, 2.2);
    EXPECT_DOUBLE_EQ(row.ops[1].end, 4.1);
    EXPECT_DOUBLE_EQ(row.ops[1].aspect, 1);
    // Arcs are outlines: nothing is filled even with a solid fill style set.
    row.fillStyle = platform::FillStyle::Solid;
    // The surface still holds the two earlier arcs, so back() is the one drawn with the solid fill
    // style.
    DrawArcRow(row, 35, 35, 150, 4, 0);
    EXPECT_TRUE(row.ops.back().arc);
    EXPECT_FALSE(row.ops.back().pieStart || row.ops.back().pieEnd);
}
