// The distribution histogram: the bar edges (the last width, the list of
// its own), the bars by a hand calculation, the batches with nothing to
// draw, the pane's captions by stress definition and component, the paper
// placement by page band; and the density preview.
#include "loading/distribution_diagram.h"

#include "material/material_fixture.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zemlo::loading {
namespace {

using model::AnalysisTarget;
using platform::DrawOp;
using material::testing::kPurple;
using material::testing::opsOf;
// Red and blue at 192 with no green. The preview tests pick the curve out of the recorded lines by
// this colour, which keeps it apart from the grey axes.
constexpr int kPreview = 192 + 65536 * 192;

// Holds a program state, a recording view and a recording surface for one batch. A test fills the
// batch with levels(), adjusts the state, then calls draw() and reads the recorded operations or
// the view's controls. Without levels() the batch keeps the defaults of the state.
struct DistributionFixture {
    model::ProgramState state;
    platform::RecordingControlView view;
    // 400 by 280 pixels at 15 units a pixel is 6000 by 4200, the size the hand calculations below
    // start from.
    platform::RecordingSurface picture{400, 280};
    model::int16 batch = 3;

    DistributionFixture()
    {
        state.layoutScale = {1.0f, 1.0f, 1.0f};
        state.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
        // The two colours differ so that a test can tell the fill of the bars from the background
        // of the caption boxes.
        state.colours.barFill = 0x80FFFF;
        state.colours.loading = 0xC0FFC0;
        view.at("frm_Distr").text = "Loading:  Distribution";
    }
    // Levels (range, cycles); the maximum and minimum ranges as given.
    void levels(const std::vector<std::pair<float, float>> &lv, float q = 1.5f, float minRange = -1)
    {
        auto &db = state.loadingDatabase;
        // The database keeps the count as a float, hence the cast.
        db.levelCount[batch] = static_cast<float>(lv.size());
        float top = 0, bottom = 1e30f;
        for (std::size_t j = 0; j < lv.size(); ++j) {
            // Levels are stored from index 1, so the first pair goes to slot 1 and slot 0 stays
            // untouched.
            db.levelRange[batch][j + 1] = lv[j].first;
            db.levelCycles[batch][j + 1] = lv[j].second;
            top = std::max(top, lv[j].first);
            bottom = std::min(bottom, lv[j].first);
        }
        // With an empty list the loop never runs, so the maximum is 0 and the minimum stays at
        // 1e30.
        db.spectrumMaxRange[batch] = top;
        // A negative minRange stands for "take the lowest level". Zero or more is stored as given,
        // even if it disagrees with the levels.
        db.spectrumMinRange[batch] = minRange >= 0 ? minRange : bottom;
        // A q of 0 marks a batch without a distribution, which selects the other rule for the
        // width of the last bar.
        db.distParamQ[batch] = q;
    }
    std::vector<DrawOp> draw(platform::DrawSurface &s)
    {
        std::vector<DrawOp> ops;
        s.setRecorder(&ops);
        drawLoadingDistribution(state, s, view, batch);
        // The recorder points at the local vector, so it is detached before that vector goes out
        // of scope. Otherwise a later draw on the same surface would write through a dangling
        // pointer.
        s.setRecorder(nullptr);
        return ops;
    }
    std::vector<DrawOp> draw() { return draw(picture); }
};

// Looks for a text operation that matches in full, blanks included; a longer text containing the
// words does not count.
bool printed(const std::vector<DrawOp> &ops, const std::string &text)
{
    return std::any_of(ops.begin(), ops.end(),
                       [&](const DrawOp &o) { return o.kind == DrawOp::Kind::Text && o.text == text; });
}

TEST(DistributionBars, LastWidthByDistributionAndLevelCount)
{
    struct Case {
        std::vector<std::pair<float, float>> levels;
        float q, minRange;
        float width, lastEdge;
    };
    // The first two rows give 100 by either rule because the levels are evenly spaced. The third
    // tells the rules apart: the spacing would be (300 − 80) / 2 = 110 and the last edge −30,
    // while the minimum range gives 80 − 80 = 0. The single level would make the spacing a
    // division by zero.
    const Case cases[] = {
        // With a distribution: (300 − 100) / 2 = 100, the last bar from 100 to 0.
        {{{300, 10}, {200, 100}, {100, 1000}}, 1.5f, 100, 100, 0},
        // Without one: the minimum range itself.
        {{{300, 10}, {200, 100}, {100, 1000}}, 0, 100, 100, 0},
        {{{300, 10}, {200, 100}, {80, 1000}}, 0, 80, 80, 0},
        // One level with a distribution: as without one (no spacing of levels).
        {{{120, 50}}, 2.0f, 120, 120, 0},
    };
    for (const Case &c : cases) {
        DistributionFixture fx;
        fx.levels(c.levels, c.q, c.minRange);
        const DistributionBars bars = distributionBars(fx.state.loadingDatabase, fx.batch);
        EXPECT_FLOAT_EQ(bars.width, c.width);
        // Three adjacent bars need four edges, 300, 200, 100 and 0. The list holds one entry more
        // than that, so its size is the level count plus two.
        ASSERT_EQ(bars.edges.size(), c.levels.size() + 2);
        EXPECT_FLOAT_EQ(bars.edges.back(), c.lastEdge);
        EXPECT_TRUE(bars.drawable);
    }
}

TEST(DistributionDiagram, ThreeLevelsGiveAdjacentBarsByHand)
{
    DistributionFixture fx;
    fx.levels({{300, 10}, {200, 100}, {100, 1000}});
    const auto ops = fx.draw();
    const auto bars = opsOf(ops, DrawOp::Kind::Box, kPurple);
    ASSERT_EQ(bars.size(), 3u);
    // The diagram takes 0.96 of the width and 0.92 of the height: 5760 by 3864.
    const float Wd = 0.96f * 6000, Hd = 0.92f * 4200;
    // The origin is at 576 across and 579.6 up. Relative range 1 lies sx = 0.8 × 5760 / 1.05,
    // about 4388.6, to the right of it.
    const float X0 = 0.1f * Wd, sx = 0.8f * Wd / 1.05f, Y0 = 0.15f * Hd;
    // The edges 300, 200, 100 and 0 divided by the maximum range of 300.
    const float rel[4] = {1.0f, 2.0f / 3, 1.0f / 3, 0.0f};
    // Bars are recorded from the highest range down, so x1 is the right side and x2 the left. Both
    // take their value from the same list, which makes x2 of one bar equal x1 of the next: bar 0
    // runs from about 4964.6 to 3501.7, and bar 1 starts there.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(bars[i].x1, X0 + sx * rel[i], 0.5) << i;
        EXPECT_NEAR(bars[i].x2, X0 + sx * rel[i + 1], 0.5) << i;
        EXPECT_NEAR(bars[i].y1, Y0, 0.01);
        EXPECT_EQ(bars[i].fillStyle, platform::FillStyle::Solid);
        EXPECT_EQ(bars[i].fillColour, 0x80FFFF);
    }
    // Heights by cycles: the tallest reaches Y0 + Hd / 1.65.
    EXPECT_NEAR(bars[2].y2, Y0 + Hd / 1.65f, 0.5);
    // 100 cycles against the largest count of 1000 give a tenth of the full height, about 234 of
    // 2342 units.
    EXPECT_NEAR(bars[1].y2, Y0 + Hd / 1.65f / 10, 0.5);
    // The tick under relative range 1 and "PDF" down the axis.
    const auto lines = opsOf(ops, DrawOp::Kind::Line, 0);
    // The tick is known by its place: it starts at the x of relative range 1 and ends 30 units
    // below the axis.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DrawOp &l) {
        return std::fabs(l.x1 - (X0 + sx)) < 0.5 && std::fabs(l.y2 - (Y0 - 30)) < 0.5;
    }));
    // The axis title is printed letter by letter, so the one-character texts are joined in drawing
    // order. Another one-character label anywhere in the diagram would break this comparison.
    std::string pdf;
    for (const DrawOp &o : opsOf(ops, DrawOp::Kind::Text))
        if (o.text.size() == 1)
            pdf += o.text;
    EXPECT_EQ(pdf, "PDF");
}

// Drawing needs edges beyond the stored levels, and this checks that they are not written back
// into the database.
TEST(DistributionDiagram, EightLevelsDrawEightBarsAndTheDatabaseKeepsItsLevels)
{
    DistributionFixture fx;
    std::vector<std::pair<float, float>> lv;
    for (int i = 8; i >= 1; --i)
        lv.push_back({40.0f * i, 10.0f * (9 - i)});
    fx.levels(lv);
    // A copy of the whole table, so that a change to another batch would be noticed as well.
    const auto before = fx.state.loadingDatabase.levelRange;
    EXPECT_EQ(opsOf(fx.draw(), DrawOp::Kind::Box, kPurple).size(), 8u);
    EXPECT_EQ(fx.state.loadingDatabase.levelRange, before);
    // Slot 0 lies just before the first level, where an edge list kept in the table itself would
    // spill over.
    EXPECT_EQ(fx.state.loadingDatabase.levelRange[fx.batch][0], 0.0f);
}

TEST(DistributionDiagram, NothingToScaleDrawsTheAxesWithoutBars)
{
    struct Case {
        std::vector<std::pair<float, float>> levels;
        float maxRange; // < 0: as the levels give
    };
    // Three ways to lose a scale: no levels, levels whose cycles are all zero so that the tallest
    // bar has no height, and a maximum range of zero that the ranges cannot be divided by.
    const Case cases[] = {{{}, -1}, {{{100, 0}, {50, 0}}, -1}, {{{100, 10}}, 0}};
    for (const Case &c : cases) {
        DistributionFixture fx;
        fx.levels(c.levels);
        // Applied after levels(), which would otherwise overwrite it with the top range of 100.
        if (c.maxRange >= 0)
            fx.state.loadingDatabase.spectrumMaxRange[fx.batch] = c.maxRange;
        const auto ops = fx.draw();
        EXPECT_TRUE(opsOf(ops, DrawOp::Kind::Box, kPurple).empty());
        EXPECT_GE(opsOf(ops, DrawOp::Kind::Line, 0).size(), 7u); // tick and the two arrowed axes
        // The caption boxes are filled even when there are no bars; the value comes from the
        // loading data and not from the levels.
        EXPECT_EQ(fx.view.at("SSmaxt", 1).text, "50.0");
    }
}

TEST(DistributionDiagram, CaptionsByDefinitionAndComponent)
{
    struct Case {
        int definition, klass;
        const char *maxText, *maxCaption, *axis, *mean;
    };
    // The range is 100 throughout. Amplitude halves it to 50.0, range keeps 100.0, and a specimen
    // first applies the force factor: 100 × 0.1 = 10.0 T as a range, 5.0 T as an amplitude.
    const Case cases[] = {
        {model::StressDefinition::AmplitudeAndMean, model::GeometryClass::Plate, "50.0", "50.0  MPa",
         "STRESS AMPLITUDE", "Mean Stress  =  -20.0  MPa"},
        {model::StressDefinition::RangeAndMinimum, model::GeometryClass::Cylinder, "100.0", "100.0  MPa",
         "STRESS RANGE", "Min. Stress  =  -20.0  MPa"},
        {model::StressDefinition::RangeAndMinimum, model::GeometryClass::StandardSpecimen, "10.0", "10.0  T",
         "LOAD RANGE", "Min. Load  =  -20.0  T"},
        {model::StressDefinition::AmplitudeAndMean, model::GeometryClass::StandardSpecimen, "5.0", "5.0  T",
         "LOAD AMPLITUDE", "Mean Load  =  -20.0  T"},
    };
    for (const Case &c : cases) {
        DistributionFixture fx;
        fx.levels({{300, 10}, {200, 100}, {100, 1000}});
        auto &ld = fx.state.loadingData;
        // The shown maximum follows this value and not the top level of 300, which is why the two
        // differ here.
        ld.constantRange = 100;
        ld.meanOrMinStress = -20;
        ld.stressDefinition = static_cast<model::int16>(c.definition);
        fx.state.geometry.componentClass = static_cast<model::int16>(c.klass);
        // A factor other than 1 shows which values are converted to a load and which are not.
        fx.state.units.forceFactor = 0.1f;
        fx.state.units.forceLabel = "T";
        // Shown beforehand, so that "left alone" and "hidden" give different results below.
        fx.view.at("dN", 5).visible = true;
        fx.draw();
        EXPECT_EQ(fx.view.at("SSmaxt", 1).text, c.maxText) << c.axis;
        EXPECT_EQ(fx.view.at("SSmax", 1).text, c.maxCaption);
        EXPECT_EQ(fx.view.at("SSrng", 1).text, c.axis);
        EXPECT_EQ(fx.view.at("SSmaxt", 1).backColour, 0xC0FFC0);
        // For a specimen −20 × 0.1 gives "-2.0", four characters, hence 3.5 widths. For stress
        // "-20.0" has five, hence 4.5.
        const bool specimen = c.klass == model::GeometryClass::StandardSpecimen;
        // The box shows the mean in the pane's factor, the caption in the quantity's.
        EXPECT_EQ(fx.view.at("SSmeant", 1).text, specimen ? "-2.0" : "-20.0");
        EXPECT_EQ(fx.view.at("SSmean", 1).text, c.mean);
        // A negative value narrows its box by half a character.
        EXPECT_FLOAT_EQ(fx.view.at("SSmeant", 1).width, specimen ? 3.5f * 100 : 4.5f * 100);
        // A specimen leaves the modulus box alone; stress hides it.
        EXPECT_EQ(fx.view.at("dN", 5).visible, specimen);
    }
}

// The same fixture is drawn twice, so the second half also checks that a redraw takes back what
// the first one showed.
TEST(DistributionDiagram, ToolTipsAndTheScalingLine)
{
    DistributionFixture fx;
    fx.levels({{300, 10}, {100, 1000}});
    fx.state.loadingData.stressDefinition = model::StressDefinition::RangeAndMinimum;
    fx.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    fx.draw();
    EXPECT_EQ(fx.view.at("SSmean", 1).toolTip, "Click here for Symmetric Loading");
    EXPECT_EQ(fx.view.at("Pic_Distr").toolTip, "Right click to change the display");
    EXPECT_EQ(fx.view.at("Pic_Distr").pointer, platform::Pointer::Crosshair);
    EXPECT_TRUE(fx.view.at("SHscal", 2).visible);
    EXPECT_EQ(fx.view.at("SHscal", 2).text, "Scaling Factor  k = 1.0   ");
    // The button or label after the caption starts where the caption ends, so its place depends on
    // the measured width of the text.
    EXPECT_FLOAT_EQ(fx.view.at("load_distr", 2).left, fx.view.at("SHscal", 2).left + fx.view.width("SHscal", 2));

    // Hiding tool tips clears the texts set by the first draw, the deterministic analysis removes
    // the scaling line, and the diagram target with a welded joint removes the mean value.
    fx.state.uiState.toolTipMode = model::ToolTipMode::Hide;
    fx.state.analysisOptions.analysisKind = model::AnalysisKind::Deterministic;
    fx.state.analysisOptions.target = AnalysisTarget::KaDiagram;
    fx.state.geometry.componentClass = model::GeometryClass::WeldedJoint;
    fx.draw();
    EXPECT_EQ(fx.view.at("SSmean", 1).toolTip, "");
    EXPECT_EQ(fx.view.at("Pic_Distr").toolTip, "");
    EXPECT_FALSE(fx.view.at("SHscal", 2).visible);
    EXPECT_FALSE(fx.view.at("SSmean", 1).visible);
    EXPECT_FALSE(fx.view.at("SSmeant", 1).visible);
}

TEST(DistributionDiagram, PaperPlacementByPageBand)
{
    struct Case {
        double width, height;
        double left, boxWidth, boxHeight, lift; // in pixels of the page
    };
    // Ratios 0.72 and 0.7 take the middle row; a portrait page the first.
    const Case cases[] = {
        {1000, 1414, 520, 1000 / 2.45, 0.7 * 1000 / 2.45, 0.485 * 1414},
        {1000, 720, 510, 1000 / 2.5, 720 / 2.6, 360},
        {1000, 700, 510, 1000 / 2.5, 700 / 2.6, 350},
        {1000, 600, 442, 600 / 2.6 / 0.7, 600 / 2.6, 300},
    };
    // Each page is 1000 wide, so the ratio is the height over 1000. At 0.72 the box is 1000 / 2.5
    // = 400 wide and 720 / 2.6, about 277, high. At 0.6 the height comes first, 600 / 2.6, about
    // 231, and the width follows as that over 0.7, about 330.
    for (const Case &c : cases) {
        DistributionFixture fx;
        fx.levels({{300, 10}, {200, 100}, {100, 1000}});
        fx.view.at("SSmax", 1).text = "50.0  MPa";
        platform::RecordingSurface page(c.width, c.height);
        // The role must be set before drawing, since it selects the paper layout.
        page.setRole(platform::SurfaceRole::Printer);
        const auto ops = fx.draw(page);
        // The frame is the first black box recorded. Its dx and dy values are page pixels, while
        // x1 and y1 of the bars above are scaled units.
        const auto frame = opsOf(ops, DrawOp::Kind::Box, 0);
        ASSERT_FALSE(frame.empty());
        EXPECT_NEAR(frame[0].dx1, c.left, 0.6) << c.height;
        EXPECT_NEAR(frame[0].dx2 - frame[0].dx1, c.boxWidth, 0.6) << c.height;
        EXPECT_NEAR(frame[0].dy1 - frame[0].dy2, c.boxHeight, 0.6) << c.height;
        // Pixels count down from the top of the page, so dy1 is the lower side of the frame and
        // the lift is measured from the bottom edge.
        EXPECT_NEAR(c.height - frame[0].dy1, c.lift, 0.6) << c.height;
        // Outlines five wide, not filled; the title and the captions printed.
        const auto bars = opsOf(ops, DrawOp::Kind::Box, kPurple);
        ASSERT_EQ(bars.size(), 3u);
        EXPECT_EQ(bars[0].drawWidth, 5);
        EXPECT_EQ(bars[0].fillStyle, platform::FillStyle::Transparent);
        EXPECT_TRUE(printed(ops, "Loading:  Distribution"));
        EXPECT_TRUE(printed(ops, "50.0  MPa"));
    }
}

TEST(DistributionPreview, ParabolaPeaksAtTheHeightOverOnePointSixFive)
{
    DistributionFixture fx;
    auto &db = fx.state.loadingDatabase;
    db.distType[fx.batch] = 0;
    db.distParamR[fx.batch] = 2;
    db.distParamQ[fx.batch] = 2;
    platform::RecordingSurface pic(300, 120);
    std::vector<DrawOp> ops;
    pic.setRecorder(&ops);
    drawDistributionPreview(fx.state, pic, fx.batch);
    pic.setRecorder(nullptr);
    const auto curve = opsOf(ops, DrawOp::Kind::Line, kPreview);
    // 199 lines join 200 points of the curve.
    ASSERT_EQ(curve.size(), 199u);
    // The preview scales its picture at 15 units a pixel, 4500 by 1800, and uses the full size
    // without the 0.96 and 0.92 of the diagram.
    const double Hp = 120 * 15, Wp = 300 * 15;
    // The curve starts at the origin of the axes.
    EXPECT_NEAR(curve.front().x1, 0.1 * Wp, 0.01);
    EXPECT_NEAR(curve.front().y1, 0.15 * Hp, 0.01);
    double top = 0;
    for (const DrawOp &l : curve)
        top = std::max(top, l.y2);
    // 270 for the axis plus 1800 / 1.65, about 1361. The height is scaled to the peak, whatever
    // the density's own maximum is.
    EXPECT_NEAR(top, 0.15 * Hp + Hp / 1.65, 0.5);
    EXPECT_EQ(opsOf(ops, DrawOp::Kind::Line, 128 + 256 * 128 + 65536 * 128).size(), 8u); // grey arrowed axes
}

TEST(DistributionPreview, DensitiesByTypeAndTheEmptyCases)
{
    // Weibull with scale 1 and shape 1 is e^-x; log-normal with mean 0 and
    // deviation 1 at x = 1 is 1 / √(2π); any other type is log-normal too.
    EXPECT_NEAR(distributionDensity(-1, 1, 1, 0.5), std::exp(-0.5), 1e-12);
    // At x = 1 the logarithm is 0, so the exponential and the 1 / x factor are both 1 and about
    // 0.3989 remains. The tolerance allows for π written to nine decimals.
    EXPECT_NEAR(distributionDensity(-2, 0, 1, 1.0), 1 / std::sqrt(2 * 3.141592654), 1e-9);
    EXPECT_EQ(distributionDensity(5, 0, 1, 0.3), distributionDensity(-2, 0, 1, 0.3));

    struct Case { float type, r, q; std::size_t curve; };
    // A zero Q leaves type 0 without a curve and a zero R does so for type −1, whereas type −2
    // accepts R = 0 and draws all 199 lines.
    const Case cases[] = {{0, 2, 0, 0}, {-2, 0, 0.5f, 199}, {-1, 0, 2, 0}};
    for (const Case &c : cases) {
        DistributionFixture fx;
        auto &db = fx.state.loadingDatabase;
        db.distType[fx.batch] = c.type;
        db.distParamR[fx.batch] = c.r;
        db.distParamQ[fx.batch] = c.q;
        platform::RecordingSurface pic(300, 120);
        std::vector<DrawOp> ops;
        pic.setRecorder(&ops);
        drawDistributionPreview(fx.state, pic, fx.batch);
        pic.setRecorder(nullptr);
        EXPECT_EQ(opsOf(ops, DrawOp::Kind::Line, kPreview).size(), c.curve) << c.type;
        // Clearing comes first even when no curve follows, so an earlier preview does not stay on
        // the picture.
        EXPECT_EQ(ops.front().kind, DrawOp::Kind::Clear);
    }
}

} // namespace
} // namespace zemlo::loading
