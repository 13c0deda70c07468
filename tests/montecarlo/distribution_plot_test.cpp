// The density plot of a random factor on the picture box, the printer and
// the page image, recorded.
#include "montecarlo/distribution_plot.h"
#include "montecarlo/distributions.h"
#include "platform/drawing/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zemlo::montecarlo {
namespace {

using platform::DrawOp;
using platform::SurfaceRole;

constexpr int purple = kDistrPurple;

struct Plot {
    model::DistrDialog d;
    platform::RecordingSurface surface;
    std::vector<DrawOp> ops;
    DistrPlotHeading heading{"Crack Geometry",
                             "Variability of the Crack Size,  a: {N10}",
                             {"C.O.V. = ", "STDV:     B =  0.1", "Mean:     A =  1.0", "Xmin  =  ", "Xmax =  "},
                             {"0.10", "0.6", "1.4"}};
    // The picture box pic_rand at design size (5175 x 2415 twips), or a page.
    explicit Plot(SurfaceRole role = SurfaceRole::Screen, double width = 345, double height = 161)
        : surface(width, height)
    {
        surface.setRole(role);
        surface.setRecorder(&ops);
    }
    void normal()
    {
        StdDistrParams(d, 1, 0.1f);
        d.type = 1;
        d.cov = 0.1f;
        DistrPlotRange(d, 1);
    }
    void draw() { DrawDistrPdf(surface, d, 1.0f, d.type, d.a, d.b, heading); }
    double W() const { return surface.deviceWidth() * surface.twipsPerPixel(); }
    double H() const { return surface.deviceHeight() * surface.twipsPerPixel(); }
    std::vector<DrawOp> lines(int colour, int width = -1) const
    {
        std::vector<DrawOp> out;
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Line && op.colour == colour && (width < 0 || op.drawWidth == width))
                out.push_back(op);
        return out;
    }
    const DrawOp *text(const std::string &t) const
    {
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Text && op.text == t)
                return &op;
        return nullptr;
    }
};

double highest(const std::vector<DrawOp> &lines)
{
    double y = -1e30;
    for (const DrawOp &op : lines)
        y = std::max({y, op.y1, op.y2});
    return y;
}

} // namespace

TEST(DistrPlot, ANormalBellReachesNineteenTwentiethsOfTheAxisWithItsMarks)
{
    Plot p;
    p.normal();
    ASSERT_FLOAT_EQ(p.d.xMin, 0.6f);
    ASSERT_FLOAT_EQ(p.d.xMax, 1.4f);
    // The peak density of a normal factor of C.O.V. 0.1 is 1 / (0.1 sqrt(2 pi)) = 3.989.
    EXPECT_NEAR(DistrPdf(1, p.d.a, p.d.b, 1.0f), 3.989, 1e-3);
    p.draw();
    const double w = p.W(), r = p.H();
    const double x0 = 0.1 * w, y0 = 0.15 * r, yTop = 0.9 * r;
    const double kx = (0.9 * 0.9 * w - x0) / static_cast<double>(p.d.xMax);
    const auto curve = p.lines(purple, 1);
    ASSERT_GT(curve.size(), 200u);
    EXPECT_NEAR(highest(curve), 0.95 * yTop, 1e-6 * r);
    // The curve starts at the origin and its peak stands at X = 1.
    EXPECT_DOUBLE_EQ(curve[2].x1, x0);
    EXPECT_DOUBLE_EQ(curve[2].y1, y0);
    const auto peak = std::max_element(curve.begin(), curve.end(),
                                       [](const DrawOp &a, const DrawOp &b) { return a.y2 < b.y2; });
    EXPECT_NEAR((peak->x2 - x0) / kx, 1.0, 0.01);
    // Purple marks 70 high at 0.6 and 1.4, a black tick 100 high at 1.
    auto markAt = [&](double X, int colour, double height) {
        for (const DrawOp &op : p.lines(colour))
            if (std::abs(op.x1 - (x0 + kx * X)) < 1e-3 && op.x1 == op.x2 && op.y1 == y0 &&
                std::abs(op.y2 - y0 - height) < 1e-6)
                return true;
        return false;
    };
    EXPECT_TRUE(markAt(0.6, purple, 70));
    EXPECT_TRUE(markAt(1.4, purple, 70));
    EXPECT_TRUE(markAt(1.0, 0, 100));
    // Letters and numbers; no heading on the screen.
    for (const char *t : {"P", "D", "F", "X", "0", "1"})
        EXPECT_TRUE(p.text(t)) << t;
    EXPECT_FALSE(p.text("Crack Geometry"));
    EXPECT_NEAR(p.text("1")->x1, x0 + kx, 1e-6);
    EXPECT_DOUBLE_EQ(p.text("X")->x1, 0.9 * w);
}

TEST(DistrPlot, AnExponentialRisesAtItsShift)
{
    Plot p;
    p.d = {4, 0.2f, 0.8f, 5.0f, 0.8f, 1.6f};
    p.draw();
    const double w = p.W(), r = p.H();
    const double x0 = 0.1 * w, y0 = 0.15 * r, yTop = 0.9 * r;
    const double kx = (0.81 * w - x0) / 1.6;
    const auto curve = p.lines(purple, 1);
    // Along the axis up to X = 0.8, at full height just after it.
    const DrawOp *rise = nullptr;
    for (const DrawOp &op : curve) {
        if (op.y2 > y0) {
            rise = &op;
            break;
        }
        EXPECT_LT((op.x2 - x0) / kx, 0.8 + 1e-4);
    }
    ASSERT_TRUE(rise);
    EXPECT_NEAR((rise->x2 - x0) / kx, 0.8, 0.01);
    // The peak within a step or two of the rise, then the decay.
    const auto peak = std::max_element(curve.begin(), curve.end(),
                                       [](const DrawOp &a, const DrawOp &b) { return a.y2 < b.y2; });
    EXPECT_NEAR((peak->x2 - x0) / kx, 0.8, 0.02);
    EXPECT_LT(curve.back().y2, 0.2 * yTop);
    EXPECT_NEAR(highest(curve), 0.95 * yTop, 1e-6 * r);
}

TEST(DistrPlot, UniformNoneAndDependent)
{
    const double w = 345 * 15.0, r = 161 * 15.0;
    const double x0 = 0.1 * w, y0 = 0.15 * r, yTop = 0.9 * r;
    {
        Plot p;
        p.d = {5, 0.1f, 1.0f, 0.0f, 0.8f, 1.2f};
        p.d.a = 0.8f;
        p.d.b = 1.2f;
        p.draw();
        const double kx = (0.81 * w - x0) / 1.2;
        const auto box = p.lines(purple, 1);
        // The open box: up at Xmin, across, down at Xmax.
        ASSERT_GE(box.size(), 5u);
        const DrawOp &up = box[box.size() - 3], &across = box[box.size() - 2], &down = box.back();
        EXPECT_NEAR(up.x1, x0 + kx * 0.8f, 1e-3);
        EXPECT_DOUBLE_EQ(up.y1, y0);
        EXPECT_NEAR(up.y2, 0.95 * yTop, 1e-6 * r);
        EXPECT_DOUBLE_EQ(across.y1, across.y2);
        EXPECT_NEAR(down.x2, x0 + kx * 1.2f, 1e-3);
        EXPECT_DOUBLE_EQ(down.y2, y0);
    }
    for (std::int16_t type : {std::int16_t(0), std::int16_t(-1)}) {
        SCOPED_TRACE(type);
        Plot p;
        p.d = {type, 0.1f, 1.0f, 0.0f, 1.0f, 1.0f};
        p.draw();
        const double kx = 0.81 * w - x0;
        std::vector<DrawOp> tall;
        for (const DrawOp &op : p.lines(purple))
            if (op.y2 - op.y1 > 100)
                tall.push_back(op);
        if (type == 0) {
            ASSERT_EQ(tall.size(), 1u);
            EXPECT_DOUBLE_EQ(tall[0].x1, x0 + kx);
            EXPECT_NEAR(tall[0].y2, 0.95 * yTop, 1e-6 * r);
        } else {
            EXPECT_TRUE(tall.empty());
        }
        // Both marks stand on X = 1.
        EXPECT_EQ(p.lines(purple).size() - tall.size(), 2u);
    }
    {
        // No grid point within reach of X = 1: the scale takes a peak of 1 and
        // None still draws its full-height line.
        Plot p;
        p.d = {0, 0.1f, 1.0f, 0.0f, 1.3f, 1.3f};
        p.draw();
        std::vector<DrawOp> tall;
        for (const DrawOp &op : p.lines(purple))
            if (op.y2 - op.y1 > 100)
                tall.push_back(op);
        ASSERT_EQ(tall.size(), 1u);
        EXPECT_NEAR(tall[0].y2, 0.95 * yTop, 1e-6 * r);
    }
}

TEST(DistrPlot, OnPaperTheHeadingStandsInAGapOfTheFrame)
{
    struct Case {
        SurfaceRole role;
        double width, height;
        double left; // the left margin as a fraction of W
        int curve;
    };
    // A landscape page of ratio 0.773 (upright band) and one of 0.6 (wide band); the page image.
    for (const Case &c : {Case{SurfaceRole::Printer, 1100, 850, 0.08, 5}, Case{SurfaceRole::Printer, 1000, 600, 0.15, 5},
                          Case{SurfaceRole::PageImage, 800, 600, 0.1, 2}}) {
        SCOPED_TRACE(int(c.role));
        Plot p(c.role, c.width, c.height);
        p.normal();
        p.draw();
        const double W = p.W(), H = p.H();
        const bool printer = c.role == SurfaceRole::Printer;
        const double r = (printer ? 0.78 : 0.8) * H, s = printer ? r / 0.7 : 0.8 * W;
        const double x0 = 0.1 * s, yTop = 0.55 * r;
        EXPECT_DOUBLE_EQ(p.surface.scaleLeft(), -c.left * W);
        EXPECT_DOUBLE_EQ(p.surface.scaleTop(), H - 0.1 * H);
        // The frame, the white gap behind the category and the category twice.
        bool frame = false;
        for (const DrawOp &op : p.ops)
            if (op.kind == DrawOp::Kind::Box && op.x1 == 0 && op.y1 == 0 && std::abs(op.x2 - s) < 1e-9 &&
                std::abs(op.y2 - r) < 1e-9)
                frame = true;
        EXPECT_TRUE(frame);
        const auto white = p.lines(0xFFFFFF);
        ASSERT_EQ(white.size(), 1u);
        EXPECT_DOUBLE_EQ(white[0].y1, r);
        EXPECT_DOUBLE_EQ(white[0].x1, x0 - 350);
        int categories = 0;
        for (const DrawOp &op : p.ops)
            if (op.kind == DrawOp::Kind::Text && op.text == "Crack Geometry") {
                ++categories;
                EXPECT_DOUBLE_EQ(op.y1, r + 100);
                EXPECT_TRUE(op.font.bold && op.font.italic);
            }
        EXPECT_EQ(categories, 2);
        EXPECT_GT(white[0].x2, x0 - 300); // past the caption's start
        // The texts of the panel above the plot.
        const DrawOp *heading = p.text("Variability of the Crack Size,  a: {N10}");
        ASSERT_TRUE(heading);
        EXPECT_DOUBLE_EQ(heading->y1, 0.92 * r);
        EXPECT_TRUE(heading->font.bold);
        ASSERT_TRUE(p.text("C.O.V. = 0.10"));
        EXPECT_DOUBLE_EQ(p.text("C.O.V. = 0.10")->y1, 0.85 * r);
        EXPECT_TRUE(p.text("Xmin  =  0.6"));
        EXPECT_DOUBLE_EQ(p.text("Xmax =  1.4")->y1, 0.65 * r);
        // The plot below them: the bell reaches 0.95 of the shorter axis.
        const auto curve = p.lines(purple, c.curve);
        ASSERT_FALSE(curve.empty());
        EXPECT_NEAR(highest(curve), 0.95 * yTop, 1e-6 * r);
    }
}

} // namespace zemlo::montecarlo
