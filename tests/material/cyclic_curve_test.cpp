/*
 * Draws the cyclic stress-strain diagram onto a recording surface and checks the operations it
 * records. The expected positions are worked out by hand from K', n' and E of the fixture's
 * default material, so changing those defaults breaks the numbers here. The same drawing call is
 * tried on three kinds of surface: the screen pane, which is cleared first, and the printer and
 * page image, which are not. A surface appends its operations, so a test that draws again on the
 * same one empties the list in between.
 */
#include "material/cyclic_curve.h"
#include "material_fixture.h"

#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::material;
using namespace zemlo::material::testing;
using platform::DrawOp;
using Kind = platform::DrawOp::Kind;

namespace {

// The pane is 0.96 of the 6000-wide frame and 0.92 of the 4200-high one that the layout test
// expects.
constexpr float kPaneW = 5760.0f, kPaneH = 3864.0f;
// The axes span x from 576 to 5184 and y from 579.6 to 3477.6. Here y grows upwards, so kTop is
// the larger number.
constexpr double kLeft = 0.1f * kPaneW, kRight = 0.9f * kPaneW, kBottom = 0.15f * kPaneH, kTop = 0.9f * kPaneH;

// Filtering by kCurve keeps the axes out, which are lines too but drawn in colour 0.
std::vector<DrawOp> curveOf(const std::vector<DrawOp> &ops) { return opsOf(ops, Kind::Line, kCurve); }

TEST(CyclicCurve, PointsOfTheCurveByHand)
{
    // K' 1000, n' 0.2, E 210000 (the defaults): m = 2, Smax = 500,
    // ε(500) = 500 / 210000 + 0.5^5 = 0.0336310, ε(250) = 0.0021670,
    // ε(12.5) = 12.5 / 210000 + 0.0125^5 = 5.95241E-5.
    MaterialFixture f;
    drawCyclicCurve(f.state, f.picture, f.view);
    const auto curve = curveOf(f.picture.ops);
    // The segments have equal stress steps of 500 / 40 = 12.5. Segment i ends at (i + 1) * 12.5,
    // so curve[19] ends at 250 and curve[39] at Smax.
    ASSERT_EQ(curve.size(), 40u);
    // The last point sits at 95 % of the axis length and 75 % of the axis height, which fixes both
    // scales: 0.95 * 4608 = 4377.6 for a strain of 0.0336310, and 0.75 * 2898 = 2173.5 for a
    // stress of 500.
    const double xScale = 0.95 * (kRight - kLeft) / 0.0336310, yScale = 0.75 * (kTop - kBottom) / 500;
    EXPECT_NEAR(curve[0].x1, kLeft, 1e-3); // from the black point at the origin
    EXPECT_NEAR(curve[0].y1, kBottom, 1e-3);
    EXPECT_NEAR(curve[0].x2, kLeft + 5.95241e-5 * xScale, 0.01);
    EXPECT_NEAR(curve[0].y2, kBottom + 12.5 * yScale, 0.01);
    // One unit in the last digit of the hand-rounded strain is about 0.013 here, hence the wider
    // tolerance.
    EXPECT_NEAR(curve[19].x2, kLeft + 0.0021670 * xScale, 0.05);
    EXPECT_NEAR(curve[19].y2, kBottom + 250 * yScale, 0.01);
    EXPECT_NEAR(curve[39].x2, kLeft + 0.95 * (kRight - kLeft), 0.01);
    EXPECT_NEAR(curve[39].y2, kBottom + 0.75 * (kTop - kBottom), 0.01);
    for (const auto &op : curve)
        EXPECT_EQ(op.drawWidth, 2);
    const auto points = opsOf(f.picture.ops, Kind::Point);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].colour, 0);
    EXPECT_NEAR(points[0].x1, kLeft, 1e-3);
}

TEST(CyclicCurve, RangeDivisorByTheHardeningExponent)
{
    // The class limits count towards the upper class: 0.1 gives 2 just as 0.2 does, and 0.05 gives
    // 1.2 just as 0.08 does.
    const std::pair<double, double> cases[] = {{0.2, 2}, {0.1, 2}, {0.08, 1.2}, {0.05, 1.2}, {0.04, 1.05}};
    for (auto [n, m] : cases)
        EXPECT_EQ(cyclicRangeDivisor(n), m) << n;
    // Smax = K' / m still lands at 75 % of the height.
    MaterialFixture f;
    // The exponent 1 / n' is now 25. With m = 1.05 the end strain is 952.4 / 210000 + (1 /
    // 1.05)^25, about 0.300. With m = 2 the second term would be 0.5^25, about 3E-8, and the curve
    // would look like a straight line.
    f.state.materialData.cyclicExponent = 0.04;
    drawCyclicCurve(f.state, f.picture, f.view);
    const auto curve = curveOf(f.picture.ops);
    ASSERT_EQ(curve.size(), 40u);
    EXPECT_NEAR(curve[39].y2, kBottom + 0.75 * (kTop - kBottom), 0.01);
    EXPECT_NEAR(curve[39].x2, kLeft + 0.95 * (kRight - kLeft), 0.01);
}

TEST(CyclicCurve, TextsChangeButNeverTheCurve)
{
    MaterialFixture f;
    drawCyclicCurve(f.state, f.picture, f.view);
    const auto before = curveOf(f.picture.ops);
    EXPECT_EQ(f.view.text("Cyc_lab", 3), "Sy  = 300.0  MPa");
    f.picture.ops.clear();
    // None of these three values enters the strain formula, and the units below rescale the texts
    // alone, because the curve is computed from the stored values.
    f.state.materialData.cyclicYieldStress = 450;
    f.state.materialData.poissonRatio = 0.25;
    f.state.materialData.blockSize = 0.005;
    f.state.units.stressFactor = static_cast<float>(1 / 6.895);
    f.state.units.stressLabel = "ksi";
    f.state.units.lengthFactor = static_cast<float>(1 / 25.4);
    f.state.units.lengthLabel = "in";
    drawCyclicCurve(f.state, f.picture, f.view);
    EXPECT_EQ(curveOf(f.picture.ops), before);
    // 450 / 6.895 gives 65.26, and the length below is 0.005 / 25.4 = 0.000197.
    EXPECT_EQ(f.view.text("Cyc_lab", 3), "Sy  = 65.26  ksi");
    EXPECT_EQ(f.view.text("Cyc_lab", 4), "v =  0.25  ");
    EXPECT_EQ(f.view.text("Cyc_par", 5), "0.000197");
    EXPECT_EQ(f.view.text("Cyc_lab", 5), "r  =  0.000197  in");
    EXPECT_EQ(f.view.text("Cyc_par", 0), "145.0");
}

TEST(CyclicCurve, ScreenLaysOutTheLabelsAndBoxes)
{
    MaterialFixture f;
    f.state.uiState.toolTipMode = model::ToolTipMode::Hide;
    drawCyclicCurve(f.state, f.picture, f.view);
    EXPECT_EQ(f.view.at("Pic_Cyc").toolTip, "");
    EXPECT_EQ(f.view.at("Pic_Cyc").pointer, platform::Pointer::Crosshair);
    const auto &frame = f.view.at("frm_Cyc");
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 10);
    EXPECT_EQ(frame.width, 6000);
    EXPECT_EQ(frame.height, 4200);

    // K': the box after the prefix's width, the label then with its value.
    EXPECT_FLOAT_EQ(f.view.left("Cyc_lab", 0), 0.24f * kPaneW);
    EXPECT_FLOAT_EQ(f.view.top("Cyc_lab", 0), kTop);
    EXPECT_FLOAT_EQ(f.view.left("Cyc_par", 0), 0.24f * kPaneW + 5 * 0.6f * 11 * 15); // "K' = "
    EXPECT_EQ(f.view.text("Cyc_par", 0), "1000.0");
    EXPECT_FLOAT_EQ(f.view.width("Cyc_par", 0), 600);
    EXPECT_EQ(f.view.text("Cyc_lab", 0), "K' = 1000.0  MPa");
    EXPECT_EQ(f.view.text("Cyc_lab", 1), "n' =  0.2");
    EXPECT_EQ(f.view.text("Cyc_par", 2), "210000");
    EXPECT_FLOAT_EQ(f.view.width("Cyc_par", 2), 660); // 110 per character
    EXPECT_EQ(f.view.text("Cyc_lab", 2), "E = 210000  MPa");
    EXPECT_FLOAT_EQ(f.view.top("Cyc_lab", 2), kTop - 250);
    EXPECT_EQ(f.view.text("Cyc_par", 4), "0.3");
    EXPECT_FLOAT_EQ(f.view.top("Cyc_lab", 4), kTop - 500);
    EXPECT_EQ(f.view.text("Cyc_lab", 5), "r  =  0.003  mm");
    EXPECT_EQ(f.view.at("Cyc_par", 3).backColour, f.state.colours.material);
    EXPECT_TRUE(f.view.visible("Cyc_par", 4));
    EXPECT_TRUE(f.view.visible("Cyc_lab", 4));
    EXPECT_FALSE(f.view.visible("dN_distr", 4));
    // It is placed although hidden, 100 past the end of the K' label, so that label must have its
    // final width before this position is computed.
    EXPECT_FLOAT_EQ(f.view.left("dN_distr", 4), 0.24f * kPaneW + f.view.width("Cyc_lab", 0) + 100);
    EXPECT_FLOAT_EQ(f.view.top("dN_distr", 4), kTop);

    f.picture.ops.clear();
    drawCyclicCurve(f.state, f.picture, f.view);
    const auto once = f.picture.ops;
    f.picture.ops.clear();
    drawCyclicCurve(f.state, f.picture, f.view);
    // Redrawing with an unchanged state must record identical operations, so the layout may not
    // build on what the previous drawing left in the view.
    EXPECT_EQ(once, f.picture.ops);
    EXPECT_EQ(once.front().kind, Kind::Clear);
}

TEST(CyclicCurve, WithoutPositiveConstantsOnlyAxesAndTitles)
{
    // Each constant is spoiled alone, because each is a divisor in S / E + (S / K')^(1 / n').
    for (int field = 0; field < 3; ++field) {
        MaterialFixture f;
        if (field == 0)
            f.state.materialData.cyclicCoefficient = 0;
        else if (field == 1)
            f.state.materialData.cyclicExponent = -0.1;
        else
            f.state.materialData.youngsModulus = 0;
        drawCyclicCurve(f.state, f.picture, f.view);
        EXPECT_TRUE(curveOf(f.picture.ops).empty()) << field;
        EXPECT_TRUE(opsOf(f.picture.ops, Kind::Point).empty()) << field;
        EXPECT_NE(textOp(f.picture.ops, "STRAIN"), nullptr);
        EXPECT_EQ(opsOf(f.picture.ops, Kind::Line, 0).size(), 8u); // two axes with their arrowheads
    }
}

struct CyclicPageCase {
    // The page size is in pixels, the expected diagram size below in twips. At ten twips per pixel
    // a width of 1000 is 10000 twips.
    int width, height;
    float w, h;
};

class CyclicPages : public ::testing::TestWithParam<CyclicPageCase> {};

TEST_P(CyclicPages, PrinterLayoutFollowsThePageBand)
{
    const CyclicPageCase &c = GetParam();
    MaterialFixture f;
    // The pane is drawn first, so the labels already hold their texts when the page is drawn.
    drawCyclicCurve(f.state, f.picture, f.view);
    platform::RecordingSurface page(c.width, c.height, 10);
    page.setRole(platform::SurfaceRole::Printer);
    const platform::DiagramLayout l = cyclicPaperLayout(page, f.state.layoutScale);
    EXPECT_NEAR(l.width, c.w, 0.01);
    EXPECT_NEAR(l.height, c.h, 0.01);
    EXPECT_NEAR(l.left, c.width, 0.01);   // 0.1 of the page width in twips
    EXPECT_NEAR(l.lift, c.height, 0.01);  // 0.1 of the page height

    drawCyclicCurve(f.state, page, f.view);
    EXPECT_TRUE(opsOf(page.ops, Kind::Clear).empty());
    const auto boxes = opsOf(page.ops, Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].dx1, c.width / 10.0, 0.01);
    // Device y grows downwards, so the lift is subtracted from the page height: 1410 - 141 = 1269
    // for the tallest page.
    EXPECT_NEAR(boxes[0].dy1, c.height - c.height / 10.0, 0.01);
    for (const auto &op : curveOf(page.ops))
        EXPECT_EQ(op.drawWidth, 4);
    // The six values as the labels show them, K' followed by two blanks.
    const double px0 = 0.1 * c.w, pyT = 0.9 * c.h;
    const DrawOp *k = textOp(page.ops, "K' = 1000.0  MPa  ");
    ASSERT_NE(k, nullptr);
    EXPECT_NEAR(k->x1, px0 + 1050, 0.01);
    EXPECT_NEAR(k->y1, pyT + 50, 0.01);
    const DrawOp *v = textOp(page.ops, "v =  0.3  ");
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->x1, px0 + 3250, 0.01);
    EXPECT_NEAR(v->y1, pyT - 450, 0.01);
    int titles = 0;
    for (const auto &op : page.ops)
        titles += op.kind == Kind::Text && op.text == "Material:  Cyclic Curve";
    EXPECT_EQ(titles, 2);
}

// The height-to-width ratio picks the rule. At 1.41 the width leads: 10000 / 2.45 = 4081.6, and
// the height is 0.7 of it. From 0.72 down to 0.70 the width is 4000 and the height is the page
// height / 2.6. At 0.6 the height leads: 6000 / 2.6 = 2307.7, and the width is that / 0.7 =
// 3296.7.
INSTANTIATE_TEST_SUITE_P(Ratios, CyclicPages,
                         ::testing::Values(CyclicPageCase{1000, 1410, 10000 / 2.45f, 0.7f * 10000 / 2.45f},
                                           CyclicPageCase{1000, 720, 4000, 7200 / 2.6f},
                                           CyclicPageCase{1000, 707, 4000, 7070 / 2.6f},
                                           CyclicPageCase{1000, 700, 4000, 7000 / 2.6f},
                                           CyclicPageCase{1000, 600, 6000 / 2.6f / 0.7f, 6000 / 2.6f}));

TEST(CyclicCurve, PageImageDrawsTheCurveAtScreenWidth)
{
    MaterialFixture f;
    platform::RecordingSurface image(800, 600);
    image.setRole(platform::SurfaceRole::PageImage);
    drawCyclicCurve(f.state, image, f.view);
    const auto curve = curveOf(image.ops);
    ASSERT_EQ(curve.size(), 40u);
    // A page image keeps the screen's line width of 2, where the printer gets 4, but like the
    // printer it is not cleared.
    EXPECT_EQ(curve[0].drawWidth, 2);
    EXPECT_TRUE(opsOf(image.ops, Kind::Clear).empty());
}

} // namespace
