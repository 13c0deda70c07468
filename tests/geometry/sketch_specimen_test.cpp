// The two standard specimens.
#include "sketch_fixture.h"

#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::geometry;
using namespace zemlo::geometry::testing;
using model::DrawTarget;
using model::SpecimenType;
using platform::DrawOp;
using platform::SurfaceRole;

namespace {

// The background expected on the screen in the main window and the geometry view. The result
// diagram, the printer and the page image expect white.
constexpr int paneColour = 0xC0FFFF;

// The side view: the box from x 177 to 195 filled with the fill colour.
const DrawOp *sideView(const std::vector<DrawOp> &ops)
{
    // The thickness box has the same x range, so the position alone would not be enough. The solid
    // light grey fill is what marks the side view.
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Box && near(op.x1, 177) && near(op.x2, 195) &&
            op.fillStyle == platform::FillStyle::Solid && op.fillColour == lightGrey)
            return &op;
    return nullptr;
}

std::vector<DrawOp> notchStrokes(const std::vector<DrawOp> &ops)
{
    // The strokes start at x 28, one unit outside the body's edge at 29, which keeps the notch
    // outlines out. The y limits are wider than the notch, which runs from 143 to 147.
    std::vector<DrawOp> out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Line && near(op.x1, 28) && op.y1 > 142 && op.y1 < 148)
            out.push_back(op);
    return out;
}

} // namespace

// Every height pair is centred on y 146: 119 and 173 add up to 292, and so do 118 and 174, 117 and
// 175, 123 and 169. Changing only one end of a pair would shift the specimen off its axis.
TEST(SpecimenSketch, BodyAndSideViewByTargetAndType)
{
    struct Case {
        model::int16 type, target;
        // The body values are 0 for the round type and are not read, because its body is a disc
        // rather than a box.
        double bodyBottom, bodyTop, sideBottom, sideTop;
    };
    const Case cases[] = {
        {SpecimenType::CompactTension, DrawTarget::MainWindow, 119, 173, 119, 173},
        {SpecimenType::CompactTension, DrawTarget::GeometryView, 118, 174, 118, 174},
        {SpecimenType::CompactTension, DrawTarget::ResultDiagram, 117, 175, 117, 175},
        {SpecimenType::RoundCompactTension, DrawTarget::MainWindow, 0, 0, 123, 169},
        {SpecimenType::RoundCompactTension, DrawTarget::GeometryView, 0, 0, 118, 174},
        {SpecimenType::RoundCompactTension, DrawTarget::ResultDiagram, 0, 0, 123, 169},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " target " << c.target);
        Sketch k;
        k.setSpecimen(c.type);
        const auto &ops = k.draw(c.target);
        const DrawOp *side = sideView(ops);
        ASSERT_NE(side, nullptr);
        EXPECT_DOUBLE_EQ(side->y1, c.sideBottom);
        EXPECT_DOUBLE_EQ(side->y2, c.sideTop);
        if (c.type == SpecimenType::CompactTension) {
            const DrawOp *body = findBox(ops, 29, c.bodyBottom, 136, c.bodyTop);
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->fillStyle, platform::FillStyle::Solid);
        }
        if (c.target != DrawTarget::ResultDiagram) {
            // The thickness box reaches up to the side view.
            EXPECT_NE(findBox(ops, 177, 105, 195, c.sideBottom), nullptr);
        }
    }
}

TEST(SpecimenSketch, TheRoundSpecimensDiscFollowsTheSizeFactor)
{
    struct Case {
        model::int16 target;
        SurfaceRole role;
        float factor;
    };
    const Case cases[] = {
        {DrawTarget::MainWindow, SurfaceRole::Screen, 1.03f},  {DrawTarget::GeometryView, SurfaceRole::Screen, 0.99f},
        {DrawTarget::MainWindow, SurfaceRole::Printer, 1.0f},  {DrawTarget::GeometryView, SurfaceRole::PageImage, 1.0f},
        {DrawTarget::ResultDiagram, SurfaceRole::Screen, 1.0f},
    };
    for (const Case &c : cases) {
        Sketch k;
        k.setSpecimen(SpecimenType::RoundCompactTension);
        const auto &ops = k.draw(c.target, c.role);
        const DrawOp *disc = nullptr;
        // There is no break, so the last circle round (80, 146) is the one checked.
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Circle && near(op.x1, 80) && near(op.y1, 146))
                disc = &op;
        ASSERT_NE(disc, nullptr);
        // The factor is a float, so the product is rounded to float. The comparison is almost
        // exact, so a radius worked out in double would differ for 1.03 and 0.99.
        EXPECT_DOUBLE_EQ(disc->r, 56 * c.factor);
        // The flat at the notch mouth, filled with the background colour.
        const DrawOp *flat = findBox(ops, 29, 133, 20, 159);
        ASSERT_NE(flat, nullptr);
        EXPECT_TRUE(flat->filledWithLineColour);
    }
}

// The notch is cut out by painting over the body with lines in the background colour. They come in
// pairs, one from below and one from above, for 0 to 2 in steps of 0.1, which makes 21 pairs.
TEST(SpecimenSketch, TwentyOneNotchStrokesEachWayInTheBackgroundColour)
{
    struct Case {
        model::int16 target;
        SurfaceRole role;
        int background, notchWidth, crackWidth;
    };
    const Case cases[] = {
        {DrawTarget::MainWindow, SurfaceRole::Screen, paneColour, 1, 2},
        {DrawTarget::GeometryView, SurfaceRole::Screen, paneColour, 1, 2},
        {DrawTarget::MainWindow, SurfaceRole::Printer, white, 4, 4},
        {DrawTarget::MainWindow, SurfaceRole::PageImage, white, 1, 2},
        {DrawTarget::ResultDiagram, SurfaceRole::Screen, white, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << c.target << " role " << static_cast<int>(c.role));
        Sketch k;
        k.setSpecimen(SpecimenType::CompactTension);
        const auto &ops = k.draw(c.target, c.role);
        const auto strokes = notchStrokes(ops);
        ASSERT_EQ(strokes.size(), 42u);
        for (std::size_t i = 0; i < strokes.size(); i += 2) {
            // Counts tenths. The last pair has i = 40, so k10 is 20: both strokes start at y 145,
            // and the lower one ends at x 58 + 5 = 63, exactly where the crack line begins.
            const double k10 = static_cast<double>(i / 2); // 0.1 steps
            EXPECT_NEAR(strokes[i].y1, 143 + k10 / 10, 1e-5);
            EXPECT_NEAR(strokes[i + 1].y1, 147 - k10 / 10, 1e-5);
            EXPECT_NEAR(strokes[i].x2, 58 + 2.5 * k10 / 10, 1e-5);
            EXPECT_EQ(strokes[i].colour, c.background);
            EXPECT_EQ(strokes[i].drawWidth, c.notchWidth);
        }
        const DrawOp *crack = findLine(ops, 63, 145, 75, 145);
        ASSERT_NE(crack, nullptr);
        EXPECT_EQ(crack->colour, red);
        EXPECT_EQ(crack->drawWidth, c.crackWidth);
        EXPECT_EQ(findLine(ops, 178, 145, 194, 145)->drawWidth, c.crackWidth);
        // Holes filled with the background colour, then drawn again hollow.
        int filledHoles = 0;
        // Only the filled pass is counted; the hollow circles drawn over it have the same radius
        // but fail the fill test.
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Circle && near(op.r, 8) && op.fillStyle == platform::FillStyle::Solid) {
                EXPECT_EQ(op.fillColour, c.background);
                ++filledHoles;
            }
        EXPECT_EQ(filledHoles, 2);
        // Outlines black on the printer, dark grey elsewhere.
        EXPECT_EQ(findLine(ops, 29, 147, 58, 147)->colour, c.role == SurfaceRole::Printer ? 0 : 0x404040);
    }
}

// A single Sketch is drawn four times, so each drawing also has to come out right after the state
// left by the one before.
TEST(SpecimenSketch, DimensionsTitleAndLoadsByTarget)
{
    Sketch k;
    k.setSpecimen(SpecimenType::CompactTension);
    const auto &view = k.draw(DrawTarget::GeometryView);
    const DrawOp *title = findText(view, ">> STANDARD SPECIMEN  - COMPACT TENSION <<");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    EXPECT_DOUBLE_EQ(title->x1, 90);
    EXPECT_DOUBLE_EQ(title->y1, 190);
    EXPECT_DOUBLE_EQ(findText(view, "W")->y1, 110);
    EXPECT_DOUBLE_EQ(findText(view, "t")->x1, 185);
    EXPECT_DOUBLE_EQ(findText(view, "a")->y1, 115);
    EXPECT_EQ(findText(view, "W")->font.name, "Arial");
    EXPECT_NE(findText(view, "F"), nullptr);
    EXPECT_NE(findLine(view, 45, 110, 75, 110), nullptr);
    // A box with no width: this vertical line at the crack's end, x 75, was drawn as a box, so
    // findLine would not find it.
    EXPECT_NE(findBox(view, 75, 110, 75, 145), nullptr);
    // The loads: arrowheads of size 1.5 in the load colour.
    EXPECT_NE(findLine(view, 45, 100, 43.5, 102.25), nullptr);
    EXPECT_EQ(findLine(view, 45, 100, 43.5, 102.25)->colour, magenta);
    EXPECT_NE(findLine(view, 45, 185, 46.5, 182.75), nullptr);
    // The surface is left with these settings.
    EXPECT_EQ(k.surface->font.name, "Arial");
    EXPECT_EQ(k.surface->fillStyle, platform::FillStyle::Transparent);
    EXPECT_EQ(k.surface->drawStyle, platform::DrawStyle::Solid);
    EXPECT_EQ(k.surface->drawWidth, 1);

    const auto &pane = k.draw(DrawTarget::MainWindow);
    EXPECT_EQ(findText(pane, ">> STANDARD SPECIMEN  - COMPACT TENSION <<"), nullptr);
    EXPECT_DOUBLE_EQ(findText(pane, "W")->y1, 111);

    k.setSpecimen(SpecimenType::RoundCompactTension);
    const auto &round = k.draw(DrawTarget::GeometryView);
    EXPECT_NE(findText(round, ">> STANDARD SPECIMEN  - ROUND COMPACT TENSION <<"), nullptr);
    // For the round specimen the W dimension runs from the load line at x 45 to the back edge at
    // 136, and the next line carries it up to y 145.
    EXPECT_NE(findLine(round, 45, 105, 136, 105), nullptr);
    EXPECT_NE(findLine(round, 136, 105, 136, 145), nullptr);
    EXPECT_NE(findLine(round, 29, 147, 29, 158), nullptr);

    const auto &diagram = k.draw(DrawTarget::ResultDiagram);
    // The diagram drops texts and dimensions but keeps the loads, whose shafts run outward from y
    // 134 to 100 and from 157 to 185.
    EXPECT_TRUE(texts(diagram).empty());
    EXPECT_EQ(findLine(diagram, 45, 105, 136, 105), nullptr);
    EXPECT_NE(findLine(diagram, 45, 134, 45, 100), nullptr);
    EXPECT_NE(findLine(diagram, 45, 157, 45, 185), nullptr);
}
