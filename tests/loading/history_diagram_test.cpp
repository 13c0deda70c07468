// The stress history diagram: where the extremes and zero land, the scaled
// extremes it writes, the range text, the min-max grouping of dense points
// and the paper placement by page ratio.
#include "loading/history_diagram.h"

#include "platform/drawing/control_view.h"
#include "platform/files/host.h"
#include "platform/drawing/surface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zemlo::loading {
namespace {

using platform::DrawOp;
constexpr int kCurve = 192 + 65536 * 192;

struct HistoryFixture {
    model::ProgramState state;
    platform::RecordingControlView view;
    platform::RecordingSurface picture{400, 280};
    model::int16 batch = 3;

    HistoryFixture()
    {
        state.layoutScale = {1.0f, 1.0f, 1.0f};
        view.at("frm_Hist").text = "Loading:  History";
    }
    // A history of the given points (1..n), its extremes in the database.
    void history(const std::vector<float> &pts)
    {
        auto &seq = state.loadSequence.historyPoints;
        seq.assign(pts.size() + 2, 0.0f);
        std::copy(pts.begin(), pts.end(), seq.begin() + 1);
        state.loadingDatabase.historyPointCount[batch] = static_cast<model::int32>(pts.size());
        state.loadingDatabase.historyMax[batch] = *std::max_element(pts.begin(), pts.end());
        state.loadingDatabase.historyMin[batch] = *std::min_element(pts.begin(), pts.end());
    }
    std::vector<DrawOp> draw(platform::DrawSurface &s)
    {
        std::vector<DrawOp> ops;
        s.setRecorder(&ops);
        drawStressHistory(state, s, view, batch);
        s.setRecorder(nullptr);
        return ops;
    }
    std::vector<DrawOp> curve(const std::vector<DrawOp> &ops)
    {
        std::vector<DrawOp> out;
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Line && op.colour == kCurve)
                out.push_back(op);
        return out;
    }
    // The diagram height on the screen: 0.92 of half the form's height.
    float h() const { return 0.92f * view.scaleHeight / 2; }
};

std::pair<double, double> yRange(const std::vector<DrawOp> &lines)
{
    double lo = 1e30, hi = -1e30;
    for (const DrawOp &op : lines) {
        lo = std::min({lo, op.y1, op.y2});
        hi = std::max({hi, op.y1, op.y2});
    }
    return {lo, hi};
}

TEST(StressHistory, AllPositiveHistoryPutsMaximumAtTopAndZeroAtTheBase)
{
    HistoryFixture fx;
    fx.history({20, 100, 40, 80, 30});
    const auto ops = fx.draw(fx.picture);
    const auto [lo, hi] = yRange(fx.curve(ops));
    EXPECT_NEAR(hi, 0.81 * fx.h(), 0.5);
    // Zero at 0.185 h: the lowest point, 20, sits 20/100 of 0.625 h above it.
    EXPECT_NEAR(lo, (0.185 + 0.2 * 0.625) * fx.h(), 0.5);
    const HistoryGeometry g = historyGeometry(100, fx.h(), 5, 100, 20);
    EXPECT_NEAR(g.yZ, 0.185 * fx.h(), 0.5);
    // The zero line is drawn at that level, from the stress axis to beyond xR.
    bool zeroLine = false;
    for (const DrawOp &op : ops)
        zeroLine |= op.kind == DrawOp::Kind::Line && op.y1 == op.y2 && std::abs(op.y1 - 0.185 * fx.h()) < 0.5 &&
                    op.x2 > op.x1;
    EXPECT_TRUE(zeroLine);
    EXPECT_FLOAT_EQ(fx.state.loadingData.maxStress, 100);
    EXPECT_FLOAT_EQ(fx.state.loadingData.minStress, 20);
}

TEST(StressHistory, NegativeFactorExchangesExtremesAndTurnsTheCurve)
{
    HistoryFixture fx;
    fx.history({-40, 100, 0, 50});
    fx.state.loadingData.scalingFactor = -2;
    const auto lines = fx.curve(fx.draw(fx.picture));
    EXPECT_FLOAT_EQ(fx.state.loadingData.maxStress, 80);
    EXPECT_FLOAT_EQ(fx.state.loadingData.minStress, -200);
    ASSERT_EQ(lines.size(), 3u);
    // Point 1 (−40 × −2 = 80) is the top, point 2 (100 × −2) the bottom.
    EXPECT_NEAR(lines[0].y1, 0.81 * fx.h(), 0.5);
    EXPECT_NEAR(lines[0].y2, 0.185 * fx.h(), 0.5);
    EXPECT_LT(lines[2].y2, lines[1].y2); // 50 lies below 0 once turned
}

TEST(StressHistory, PausedRunKeepsItsExtremes)
{
    HistoryFixture fx;
    fx.history({-40, 100, 0});
    fx.state.loadingData.scalingFactor = -2;
    fx.state.loadingData.maxStress = 80;
    fx.state.loadingData.minStress = -200;
    fx.state.runState.paused = true;
    fx.state.loadingDatabase.historyMax[fx.batch] = 300; // a different batch read meanwhile
    fx.draw(fx.picture);
    EXPECT_FLOAT_EQ(fx.state.loadingData.maxStress, 80);
    EXPECT_FLOAT_EQ(fx.state.loadingData.minStress, -200);
}

TEST(StressHistory, RangeTextIsStoredOnlyForAFactorOfExactlyOne)
{
    struct Case { float k; bool stored; };
    for (const Case c : {Case{1.0f, true}, Case{2.0f, false}, Case{1.0001f, false}, Case{-1.0f, false}}) {
        HistoryFixture fx;
        fx.history({-50, 150, 0});
        fx.state.loadingData.scalingFactor = c.k;
        fx.state.loadingData.historyRangeText = "before";
        fx.draw(fx.picture);
        const std::string caption = fx.view.at("SHSmax").text;
        if (c.k == 1.0f) {
            EXPECT_EQ(caption, "Smax = 150.0 MPa,  Smin = -50.0 MPa");
        }
        EXPECT_EQ(fx.state.loadingData.historyRangeText, c.stored ? caption : "before") << c.k;
    }
}

TEST(StressHistory, ScreenLabelsFollowTheAnalysisKind)
{
    for (int kind : {model::AnalysisKind::Deterministic, model::AnalysisKind::Probabilistic}) {
        HistoryFixture fx;
        fx.history({0, 100, 0});
        fx.state.analysisOptions.analysisKind = static_cast<model::int16>(kind);
        fx.state.loadingData.scalingFactor3 = 1.5f;
        fx.draw(fx.picture);
        const bool shown = kind == model::AnalysisKind::Probabilistic;
        EXPECT_EQ(fx.view.at("SHscal", 0).visible, shown);
        EXPECT_EQ(fx.view.at("SHscalt", 0).visible, shown);
        EXPECT_EQ(fx.view.at("load_distr", 0).visible, shown);
        EXPECT_EQ(fx.view.at("SHscal", 0).text, "Scaling Factor  k = 1.5");
        EXPECT_EQ(fx.view.at("SHscalt", 0).text, "1.5");
        EXPECT_GT(fx.view.at("SHscalt", 0).left, fx.view.at("SHscal", 0).left);
    }
}

// The pane is laid out under the hourglass, after pending events; paper is not.
TEST(StressHistory, PaneIsDrawnUnderTheHourglass)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    HistoryFixture fx;
    fx.history({0, 100, -50});
    fx.draw(fx.picture);
    EXPECT_EQ(fx.view.windowPointers,
              (std::vector<platform::Pointer>{platform::Pointer::Hourglass, platform::Pointer::Default}));
    EXPECT_EQ(desktop.eventPumps, 1);

    platform::RecordingSurface paper(800, 1100);
    paper.setRole(platform::SurfaceRole::Printer);
    HistoryFixture onPaper;
    onPaper.history({0, 100, -50});
    onPaper.draw(paper);
    EXPECT_TRUE(onPaper.view.windowPointers.empty());
}

TEST(StressHistory, DensePointsDrawOneStrokePerGroupThroughTheLastPoint)
{
    HistoryFixture fx;
    std::vector<float> pts(1000);
    for (int i = 0; i < 1000; ++i)
        pts[i] = (i % 2 ? 50.0f : -50.0f) * (1 + i % 7);
    pts[999] = 500; // the last point is the maximum: a dropped tail would miss it
    fx.history(pts);
    const auto lines = fx.curve(fx.draw(fx.picture));
    const HistoryGeometry g = historyGeometry(0.96f * fx.view.scaleWidth / 2, fx.h(), 1000, 500, -350);
    // 400 pixels over 6000 twips: dx is about 0.31 pixel, so 3 points a pixel
    // and groups of 4 (points 1-4, 4-7, ..., 997-1000).
    ASSERT_EQ(lines.size(), 333u);
    for (const DrawOp &op : lines)
        EXPECT_EQ(op.x1, op.x2);
    EXPECT_NEAR(lines.front().x1, g.xL, 1e-3);
    EXPECT_NEAR(lines.back().x1, g.xL + g.dx * 996, 1e-2);
    EXPECT_NEAR(std::max(lines.back().y1, lines.back().y2), 0.81 * fx.h(), 0.5);
    // Group 1 covers points 1..4: -50, 100, -150, 200.
    EXPECT_NEAR(std::min(lines.front().y1, lines.front().y2), g.yZ - 150 * g.sy, 0.5);
    EXPECT_NEAR(std::max(lines.front().y1, lines.front().y2), g.yZ + 200 * g.sy, 0.5);
}

TEST(StressHistory, SparsePointsDrawAPolylineFromTheFirstPoint)
{
    platform::RecordingSurface s(400, 280);
    s.scale(0, 4200, 6000, 0);
    const std::vector<float> pts{0, 10, -10, 20, 0};
    std::vector<DrawOp> ops;
    s.setRecorder(&ops);
    plotReversalSequence(s, 100, 1000, 300, 2, kCurve, 1, 3, 1, pts);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_DOUBLE_EQ(ops[0].x1, 100);
    EXPECT_DOUBLE_EQ(ops[0].y1, 1020);
    EXPECT_DOUBLE_EQ(ops[1].x2, 700);
    EXPECT_DOUBLE_EQ(ops[1].y2, 1040);
}

// A count with fewer points behind it (a count kept after its history file
// was refused, or one no history can have): the curve of the diagram and
// of the preview ends at the last point held, and the drawing ends.
TEST(StressHistory, TheCurveEndsAtTheLastPointHeld)
{
    for (const model::int32 count : {1000, 100000000, 2147483647}) {
        SCOPED_TRACE(count);
        HistoryFixture fx;
        fx.history({10, -10, 20, -20, 5});
        const std::vector<float> held = fx.state.loadSequence.historyPoints;
        fx.state.loadingDatabase.historyPointCount[fx.batch] = count;
        const auto lines = fx.curve(fx.draw(fx.picture));
        const HistoryGeometry g = historyGeometry(0.96f * fx.view.scaleWidth / 2, fx.h(), count, 20, -20);
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), 6u);
        for (const DrawOp &op : lines)
            EXPECT_LE(std::max(op.x1, op.x2), g.xL + g.dx * 5 + 1e-3);

        fx.state.loadingDbState.historyBuffer = held;
        platform::RecordingSurface preview{300, 200};
        std::vector<DrawOp> ops;
        preview.setRecorder(&ops);
        drawHistoryPreview(fx.state, preview, fx.batch);
        preview.setRecorder(nullptr);
        const auto previewLines = fx.curve(ops);
        ASSERT_FALSE(previewLines.empty());
        EXPECT_LE(previewLines.size(), 6u);
    }
}

TEST(StressHistory, TooFewPointsOrNoSpanDrawTheAxesOnly)
{
    for (const std::vector<float> &pts : {std::vector<float>{40}, std::vector<float>{0, 0, 0}}) {
        HistoryFixture fx;
        fx.history(pts);
        const auto ops = fx.draw(fx.picture);
        EXPECT_TRUE(fx.curve(ops).empty());
        EXPECT_FALSE(ops.empty());
    }
}

TEST(StressHistory, PaperPlacementFollowsThePageRatio)
{
    struct Case { double heightPx; float w, h, left, lift; };
    // Page 1000 pixels wide; w, h, left and lift as fractions of the page width / height.
    const Case cases[] = {
        {1410, 1 / 2.45f, 0.7f / 2.45f, 0.52f, 0.485f}, // upright
        {720, 1 / 2.5f, 0.72f / 2.6f, 0.51f, 0.5f},     // 0.72 is still the middle band
        {700, 1 / 2.5f, 0.7f / 2.6f, 0.51f, 0.5f},
        {600, 0.6f / 2.6f / 0.7f, 0.6f / 2.6f, 0.442f, 0.5f},
    };
    for (const Case &c : cases) {
        HistoryFixture fx;
        fx.history({0, 100, -100});
        platform::RecordingSurface page(1000, c.heightPx);
        page.setRole(platform::SurfaceRole::Printer);
        const auto ops = fx.draw(page);
        const auto frame = std::find_if(ops.begin(), ops.end(), [](const DrawOp &o) { return o.kind == DrawOp::Kind::Box; });
        ASSERT_NE(frame, ops.end());
        EXPECT_NEAR(frame->dx1, c.left * 1000, 0.5) << c.heightPx;
        EXPECT_NEAR(frame->dx2 - frame->dx1, c.w * 1000, 0.5) << c.heightPx;
        EXPECT_NEAR(frame->dy1, (1 - c.lift) * c.heightPx, 0.5) << c.heightPx;
        EXPECT_NEAR(frame->dy1 - frame->dy2, c.h * 1000, 0.5) << c.heightPx;
        EXPECT_NE(std::find_if(ops.begin(), ops.end(),
                               [](const DrawOp &o) { return o.kind == DrawOp::Kind::Text && o.text == "Loading:  History"; }),
                  ops.end());
    }
}

} // namespace
} // namespace zemlo::loading
