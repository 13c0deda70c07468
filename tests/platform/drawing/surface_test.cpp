#include "platform/drawing/surface.h"

#include <gtest/gtest.h>

using namespace zemlo::platform;

TEST(DrawSurface, DefaultScaleIsTwipsAndUserScaleMapsCorners)
{
    RecordingSurface s(400, 200);
    EXPECT_DOUBLE_EQ(s.scaleWidth(), 6000);   // 400 px at 15 twips
    EXPECT_DOUBLE_EQ(s.scaleHeight(), 3000);
    EXPECT_DOUBLE_EQ(s.toDeviceX(1500), 100);

    // y running upwards, as the diagrams use it.
    s.scale(0, 100, 200, 0);
    struct Case { double x, y, dx, dy; };
    const Case cases[] = {{0, 100, 0, 0}, {200, 0, 400, 200}, {50, 25, 100, 150}, {-10, 110, -20, -20}};
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(s.toDeviceX(c.x), c.dx);
        EXPECT_DOUBLE_EQ(s.toDeviceY(c.y), c.dy);
    }
}

TEST(DrawSurface, DrawingMovesTheCurrentPointAndCarriesThePenState)
{
    RecordingSurface s(400, 200);
    s.scale(0, 0, 200, 100);
    s.foreColour = 255;
    s.drawWidth = 2;
    s.drawStyle = DrawStyle::Dash;
    s.line(10, 10, 50, 20);
    EXPECT_EQ(s.currentX, 50);
    EXPECT_EQ(s.currentY, 20);
    s.lineTo(60, 30, 65280);
    ASSERT_EQ(s.ops.size(), 2u);
    EXPECT_EQ(s.ops[1].x1, 50);
    EXPECT_EQ(s.ops[1].y1, 20);
    EXPECT_EQ(s.ops[1].colour, 65280);
    EXPECT_EQ(s.ops[0].colour, 255);
    EXPECT_EQ(s.ops[0].drawWidth, 2);
    EXPECT_EQ(s.ops[0].drawStyle, DrawStyle::Dash);

    s.fillStyle = FillStyle::Solid;
    s.fillColour = 16711680;
    s.box(0, 0, 20, 10, -1, true);
    EXPECT_TRUE(s.ops.back().filledWithLineColour);
    EXPECT_EQ(s.ops.back().fillColour, 16711680);
    EXPECT_EQ(s.currentX, 20);

    s.pset(5, 6);
    EXPECT_EQ(s.currentX, 5);
    EXPECT_EQ(s.currentY, 6);
}

TEST(DrawSurface, CircleRadiusFollowsTheHorizontalScaleAndTheAspect)
{
    RecordingSurface s(400, 200);
    s.scale(0, 0, 200, 100); // 2 px per unit both ways
    struct Case { double aspect, rx, ry; };
    const Case cases[] = {{1, 20, 20}, {0.5, 20, 10}, {2, 10, 20}};
    for (const auto &c : cases) {
        s.ellipse(100, 50, 10, -1, c.aspect);
        EXPECT_DOUBLE_EQ(s.ops.back().rx, c.rx) << c.aspect;
        EXPECT_DOUBLE_EQ(s.ops.back().ry, c.ry) << c.aspect;
        EXPECT_FALSE(s.ops.back().arc);
    }
    EXPECT_EQ(s.currentX, 100);
    EXPECT_EQ(s.currentY, 50);

    // Negative angles draw the radii of a pie slice.
    s.arc(100, 50, 10, -1, -0.5, -1.5);
    EXPECT_TRUE(s.ops.back().arc);
    EXPECT_TRUE(s.ops.back().pieStart);
    EXPECT_TRUE(s.ops.back().pieEnd);
    EXPECT_DOUBLE_EQ(s.ops.back().start, 0.5);
    EXPECT_DOUBLE_EQ(s.ops.back().end, 1.5);
}

TEST(DrawSurface, PrintAdvancesByTheTextSize)
{
    RecordingSurface s(960, 960);
    s.scale(0, 0, 960, 960); // one unit per pixel
    s.font.size = 9;         // 12 px em: 7.2 px per character, 14.4 px per line
    s.currentX = 100;
    s.currentY = 40;
    s.print("abc", false);
    EXPECT_DOUBLE_EQ(s.currentX, 100 + 3 * 7.2);
    EXPECT_DOUBLE_EQ(s.currentY, 40);
    s.print("d");
    EXPECT_DOUBLE_EQ(s.currentX, 0);
    EXPECT_DOUBLE_EQ(s.currentY, 40 + 14.4);
    EXPECT_EQ(s.ops[0].text, "abc");
    EXPECT_EQ(s.ops[1].x1, 100 + 3 * 7.2);
    // A backwards vertical axis gives a negative text height.
    s.scale(0, 960, 960, 0);
    EXPECT_DOUBLE_EQ(s.textHeight("X"), -14.4);
    EXPECT_DOUBLE_EQ(s.textWidth("XY"), 14.4);
}

TEST(PageBand, RatiosComparedInSinglePrecisionWithTheLimitsInTheMiddleBand)
{
    struct Case { float r; PageBand band; };
    const Case cases[] = {
        {1.414f, PageBand::Upright}, {0.773f, PageBand::Upright}, {0.7200001f, PageBand::Upright},
        {0.72f, PageBand::Middle},   {0.707f, PageBand::Middle},  {0.7f, PageBand::Middle},
        {0.6999999f, PageBand::Wide}, {0.607f, PageBand::Wide},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pageBandForRatio(c.r), c.band) << c.r;
    // A landscape A4 page of 1123 x 794 pixels lies in the middle band.
    RecordingSurface a4(1123, 794);
    EXPECT_EQ(pageBandOf(a4), PageBand::Middle);
    EXPECT_EQ(a4.role(), SurfaceRole::Screen);
}

TEST(DrawSurface, PrintTabsGoToColumnsOfTheAverageCharacterFromXZero)
{
    RecordingSurface s(960, 960);
    s.scale(-200, 960, 760, 0); // x = 0 lies 200 pixels from the left edge; y upward
    s.font.size = 9;            // 7.2 px a character
    s.currentX = 10;
    s.currentY = 500;
    s.print("ab", false);
    s.tab(25);
    EXPECT_DOUBLE_EQ(s.currentX, 24 * 7.2);
    EXPECT_DOUBLE_EQ(s.currentY, 500);
    s.print("value");
    EXPECT_DOUBLE_EQ(s.ops[1].x1, 24 * 7.2);
    // Already beyond the column: the text goes on where it is.
    s.currentX = 300;
    s.tab(25);
    EXPECT_DOUBLE_EQ(s.currentX, 300);
    s.currentX = 5;
    s.tab(1);
    EXPECT_DOUBLE_EQ(s.currentX, 5);
    // A larger font has wider columns.
    s.font.size = 18;
    s.currentX = 0;
    s.tab(3);
    EXPECT_DOUBLE_EQ(s.currentX, 2 * 14.4);
}
