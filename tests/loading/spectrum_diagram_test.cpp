// The spectrum diagram: what a batch without levels leaves, the descending
// flag, the constant-amplitude bar and its teeth, the shown values and the
// axis title by stress definition, target and component, and the paper
// placement.
#include "loading/spectrum_diagram.h"

#include "material/material_fixture.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zemlo::loading {
namespace {

using model::AnalysisTarget;
using model::LoadingKind;
using platform::DrawOp;
using material::testing::kPurple;
using material::testing::opsOf;

// Sets up one batch of a spectrum with a recording view and surface. Tests call levels() for a
// spectrum, or switch the loading kind to constant, which needs no levels, and then read the
// result of draw() and the controls it changed.
struct SpectrumFixture {
    model::ProgramState state;
    platform::RecordingControlView view;
    platform::RecordingSurface picture{400, 280};
    model::int16 batch = 2;

    SpectrumFixture()
    {
        state.layoutScale = {1.0f, 1.0f, 1.0f};
        state.analysisOptions.loadingKind = LoadingKind::Spectrum;
        state.colours.barFill = 0x80FFFF;
        view.at("frm_Spectr").text = "Loading:  Spectrum";
    }
    // The volume is given separately and is not summed from the cycles. A test that expects the
    // bars to fill the axis must pass cycles that add up to it, as 400 + 0 + 600 do for 1000.
    void levels(const std::vector<std::pair<float, float>> &lv, model::int32 volume = 1000)
    {
        auto &db = state.loadingDatabase;
        db.levelCount[batch] = static_cast<float>(lv.size());
        float top = 0;
        for (std::size_t j = 0; j < lv.size(); ++j) {
            // Levels count from 1 in the database, so slot 0 is skipped.
            db.levelRange[batch][j + 1] = lv[j].first;
            db.levelCycles[batch][j + 1] = lv[j].second;
            top = std::max(top, lv[j].first);
        }
        db.spectrumMaxRange[batch] = top;
        db.spectrumVolume[batch] = volume;
    }
    std::vector<DrawOp> draw(platform::DrawSurface &s)
    {
        std::vector<DrawOp> ops;
        s.setRecorder(&ops);
        drawLoadingSpectrum(state, s, view, batch);
        // Detached before the local vector goes away, so that the surface keeps no pointer to it.
        s.setRecorder(nullptr);
        return ops;
    }
    std::vector<DrawOp> draw() { return draw(picture); }
};

// Works in two passes: the first finds the leftmost x among the small one-character texts, the
// second joins the one-character texts at exactly that x in drawing order. With no such text the
// result is empty.
std::string verticalTitle(const std::vector<DrawOp> &ops)
{
    // The letters printed one below the other, left of the axis.
    std::string title;
    double x = 1e30;
    // The font limit keeps larger single characters from setting the column.
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text && op.text.size() == 1 && op.font.size < 7)
            x = std::min(x, op.x1);
    // Comparing the positions for equality works because the letters of the title share one x; a
    // letter centred by its own width would be lost.
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text && op.text.size() == 1 && op.x1 == x)
            title += op.text;
    return title;
}

// Unlike the distribution diagram, which still draws its axes, the spectrum returns here without a
// single drawing operation.
TEST(Spectrum, BatchWithoutLevelsChangesNothing)
{
    SpectrumFixture fx;
    // The flag and the caption are set to known values first, so that a write to either would
    // show.
    fx.state.inputState.spectrumDescending = false;
    fx.view.at("SSmax", 0).text = "kept";
    EXPECT_TRUE(fx.draw().empty());
    EXPECT_FALSE(fx.state.inputState.spectrumDescending);
    EXPECT_EQ(fx.view.at("SSmax", 0).text, "kept");
}

TEST(Spectrum, DescendingFlagByLevelOrder)
{
    struct Case { std::vector<std::pair<float, float>> levels; bool descending; };
    // Equal neighbours still count as descending, as 80, 80, 60 shows, while one rise from 60 to
    // 80 clears the flag. The bars are drawn in both cases.
    const Case cases[] = {{{{80, 10}, {80, 100}, {60, 890}}, true}, {{{60, 500}, {80, 500}}, false}};
    for (const Case &c : cases) {
        SpectrumFixture fx;
        fx.levels(c.levels);
        const auto bars = opsOf(fx.draw(), DrawOp::Kind::Box, kPurple);
        EXPECT_EQ(fx.state.inputState.spectrumDescending, c.descending);
        EXPECT_EQ(bars.size(), c.levels.size());
    }
}

TEST(Spectrum, BarsSpanCumulativeCyclesAndAZeroLevelLeavesNoBar)
{
    SpectrumFixture fx;
    // The middle level has no cycles, so it would be a bar of no width. It is left out, and the
    // third level becomes bars[1].
    fx.levels({{100, 400}, {50, 0}, {25, 600}}, 1000);
    const auto ops = fx.draw();
    const auto bars = opsOf(ops, DrawOp::Kind::Box, kPurple);
    ASSERT_EQ(bars.size(), 2u);
    const float W = 0.96f * 6000, H = 0.92f * 4200;
    // In numbers: the origin is at 576 and 579.6, a cycle is about 4.389 units wide and a unit of
    // range about 23.75 high. The volume of 1000 and the top range of 100 set these scales.
    const float x0 = 0.1f * W, sX = 0.8f * W / 1000 / 1.05f, y0 = 0.15f * H, sY = 0.75f * H / 100 / 1.22f;
    EXPECT_NEAR(bars[0].x1, x0, 0.1);
    EXPECT_NEAR(bars[0].x2, x0 + 400 * sX, 0.1);
    EXPECT_NEAR(bars[0].y2, y0 + 100 * sY, 0.1);
    // The second bar starts where the first ends, at about 2331, because the zero level adds
    // nothing to the running sum of cycles.
    EXPECT_NEAR(bars[1].x1, x0 + 400 * sX, 0.1);
    // 400 + 0 + 600 reaches the whole volume, at about 4964.6.
    EXPECT_NEAR(bars[1].x2, x0 + 1000 * sX, 0.1);
    EXPECT_NEAR(bars[1].y2, y0 + 25 * sY, 0.1);
    EXPECT_EQ(bars[0].fillStyle, platform::FillStyle::Solid);
    EXPECT_EQ(bars[0].fillColour, 0x80FFFF);
    EXPECT_EQ(fx.view.at("SSNt").text, "1000");
}

// No levels are given: a constant amplitude is drawn from the loading kind alone and does not take
// the early return of an empty batch.
TEST(Spectrum, ConstantLoadingIsOneBarWithFifteenTeeth)
{
    struct Case { int method; bool countShown; };
    for (const Case c : {Case{model::GrowthMethod::CycleByCycle, true}, Case{model::GrowthMethod::CrackIncrement, false}}) {
        SpectrumFixture fx;
        fx.state.analysisOptions.loadingKind = LoadingKind::Constant;
        fx.state.analysisOptions.growthMethod = static_cast<model::int16>(c.method);
        // The single bar is scaled by its own range, so 37 reaches the same height as 100 would.
        fx.state.loadingData.constantRange = 37; // any range fills the height
        const auto ops = fx.draw();
        const auto bars = opsOf(ops, DrawOp::Kind::Box, kPurple);
        ASSERT_EQ(bars.size(), 1u);
        const float W = 0.96f * 6000, H = 0.92f * 4200;
        // The right side is where the full volume of a spectrum would end, about 4964.6.
        EXPECT_NEAR(bars[0].x2, 0.1f * W + 0.8f * W / 1.05f, 0.1);
        EXPECT_NEAR(bars[0].y2, 0.15f * H + 0.75f * H / 1.22f, 0.1);
        const auto teeth = opsOf(ops, DrawOp::Kind::Line, kPurple);
        // Fifteen teeth of two strokes each, one rising and one falling.
        ASSERT_EQ(teeth.size(), 30u);
        int up = 0;
        for (const DrawOp &t : teeth)
            up += t.y2 > t.y1;
        EXPECT_EQ(up, 15);
        // The last stroke must end on the right side of the bar, so the tooth width has to divide
        // the bar exactly.
        EXPECT_NEAR(teeth.back().x2, bars[0].x2, 0.1);
        // The count is written for both growth methods; the method decides whether its box is
        // visible.
        EXPECT_EQ(fx.view.at("SSNt").text, "500");
        EXPECT_EQ(fx.view.at("SSNt").visible, c.countShown);
    }
}

TEST(Spectrum, ShownValueAndTitleByDefinitionTargetAndComponent)
{
    struct Case {
        int definition, target, klass;
        const char *maxText, *title, *meanCaption;
    };
    // An amplitude is half of the range of 100, and the specimen applies the factor as well: 100 ×
    // 0.1 / 2 = 5.0. Its mean is 20 × 0.1 = 2.0 kN. The third row differs from the second in its
    // target alone, which shortens the title to "STRESS".
    const Case cases[] = {
        {model::StressDefinition::AmplitudeAndMean, AnalysisTarget::CrackGrowth, model::GeometryClass::Plate, "50.0",
         "STRESS AMPL", "Mean Stress  =  20.0  MPa"},
        {model::StressDefinition::RangeAndMinimum, AnalysisTarget::CrackGrowth, model::GeometryClass::Plate, "100.0",
         "STRESS RANGE", "Min. Stress  =  20.0  MPa"},
        {model::StressDefinition::RangeAndMinimum, AnalysisTarget::KaDiagram, model::GeometryClass::Plate, "100.0",
         "STRESS", "Min. Stress  =  20.0  MPa"},
        {model::StressDefinition::AmplitudeAndMean, AnalysisTarget::CrackGrowth, model::GeometryClass::StandardSpecimen,
         "5.0", "LOAD AMPL", "Mean Load  =  2.0  kN"},
    };
    for (const Case &c : cases) {
        SpectrumFixture fx;
        fx.levels({{100, 1000}});
        fx.state.loadingData.constantRange = 100;
        fx.state.loadingData.meanOrMinStress = 20;
        fx.state.loadingData.stressDefinition = static_cast<model::int16>(c.definition);
        fx.state.analysisOptions.target = static_cast<model::int16>(c.target);
        fx.state.geometry.componentClass = static_cast<model::int16>(c.klass);
        fx.state.units.forceFactor = 0.1f;
        const auto ops = fx.draw();
        EXPECT_EQ(fx.view.at("SSmaxt", 0).text, c.maxText) << c.title;
        EXPECT_EQ(fx.view.at("SSmax", 0).text, std::string(c.maxText) + "  " +
                                                    (c.klass == model::GeometryClass::StandardSpecimen ? "kN" : "MPa"));
        // Blanks are removed from both sides before comparing, so the test checks the letters and
        // their order but not how the gap between the words is drawn.
        std::string title = verticalTitle(ops);
        title.erase(std::remove(title.begin(), title.end(), ' '), title.end());
        std::string want = c.title;
        want.erase(std::remove(want.begin(), want.end(), ' '), want.end());
        EXPECT_EQ(title, want);
        EXPECT_EQ(fx.view.at("SSmean", 0).text, c.meanCaption);
    }
}

TEST(Spectrum, StrainShowsTheModulusBoxAndStressHidesIt)
{
    // The trailing blank belongs to the stored name, so the comparisons below include it.
    for (const char *name : {"Strain ", "Stress "}) {
        SpectrumFixture fx;
        fx.levels({{100, 1000}});
        fx.state.loadQuantity.name = name;
        fx.draw();
        EXPECT_EQ(fx.view.at("dN", 5).visible, std::string(name) == "Strain ");
        EXPECT_EQ(fx.view.at("dnEt").visible, std::string(name) == "Strain ");
    }
}

TEST(Spectrum, NegativeValuesNarrowTheirBoxesByHalfACharacter)
{
    SpectrumFixture fx;
    fx.levels({{100, 1000}});
    fx.state.loadingData.meanOrMinStress = -20;
    // A range is shown undivided, which gives "100.0", as long as "-20.0". The two boxes therefore
    // differ by the sign and by their own character widths.
    fx.state.loadingData.constantRange = 100;
    fx.state.loadingData.stressDefinition = model::StressDefinition::RangeAndMinimum;
    fx.draw();
    EXPECT_FLOAT_EQ(fx.view.at("SSmaxt", 0).width, 5 * 100);    // "100.0"
    // Five characters less half of one, at 90 units a character for this box against 100 for the
    // other.
    EXPECT_FLOAT_EQ(fx.view.at("SSmeant", 0).width, 4.5f * 90); // "-20.0"
}

TEST(Spectrum, PortraitPagePlacement)
{
    SpectrumFixture fx;
    fx.levels({{100, 500}, {60, 500}});
    // A ratio of 1.414 is upright, which puts the frame at 0.52 of the width and its lower side
    // 0.485 of the height above the bottom edge.
    platform::RecordingSurface page(1000, 1414);
    page.setRole(platform::SurfaceRole::Printer);
    const auto ops = fx.draw(page);
    const auto frame = opsOf(ops, DrawOp::Kind::Box, 0);
    ASSERT_FALSE(frame.empty());
    EXPECT_NEAR(frame[0].dx1, 520, 0.5);
    EXPECT_NEAR(frame[0].dx2 - frame[0].dx1, 1000 / 2.45, 0.5);
    EXPECT_NEAR(frame[0].dy1 - frame[0].dy2, 0.7 * 1000 / 2.45, 0.5);
    // Pixels run downwards, so the lift is subtracted: 0.515 × 1414 is about 728.
    EXPECT_NEAR(frame[0].dy1, (1 - 0.485) * 1414, 0.5);
    // On paper the levels are outlines five units wide, and the block count is printed.
    const auto outline = opsOf(ops, DrawOp::Kind::Line, kPurple);
    // The two levels give six separate lines and no boxes, so the bars cannot be looked up as on
    // the screen.
    ASSERT_EQ(outline.size(), 6u);
    EXPECT_EQ(outline[0].drawWidth, 5);
    EXPECT_TRUE(opsOf(ops, DrawOp::Kind::Box, kPurple).empty());
    // The printed count is the default volume of levels(), with a blank on either side that the
    // match includes.
    EXPECT_NE(std::find_if(ops.begin(), ops.end(), [](const DrawOp &o) { return o.text == " 1000 "; }), ops.end());
}

} // namespace
} // namespace zemlo::loading
