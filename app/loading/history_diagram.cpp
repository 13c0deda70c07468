/*
 * Draws a batch's stress history on the screen, on paper and in the browser's preview from one set
 * of proportions. drawStressHistory multiplies the batch's extremes by k, hands them to
 * historyGeometry and passes the resulting step, scale and zero line to plotReversalSequence;
 * drawHistoryPreview takes the same path with factor 1 and the browser's own buffer. Both plot
 * from index 1, so element 0 of a point list is left out. The labels are filled only on the
 * screen, after the curve, and a paper drawing prints the captions they hold at that time.
 */
#include "loading/history_diagram.h"

#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zemlo::loading {

using platform::DiagramLayout;
using platform::printAt;
using platform::setFont;
using platform::ControlView;
using platform::DrawSurface;
using platform::SurfaceRole;

// Either flag is enough: a paused run counts as active even while idle is nonzero.
bool runActive(const model::ProgramState &st) { return st.uiState.idle == 0 || st.runState.paused; }

LoadingUnits loadingUnits(const model::ProgramState &st)
{
    // The specimen test comes first, so a force is shown whatever load quantity is chosen.
    if (st.geometry.componentClass == model::GeometryClass::StandardSpecimen)
        return {st.units.forceFactor, st.units.forceLabel, "Load "};
    return {st.loadQuantity.displayFactor, st.loadQuantity.label, st.loadQuantity.name};
}

namespace {

using namespace platform::palette;

constexpr int kCurve = 192 + 65536 * 192;

// The hourglass while the pane is laid out and drawn.
class BusyPointer {
public:
    explicit BusyPointer(ControlView &view) : view_(view)
    {
        view_.setWindowPointer(platform::Pointer::Hourglass);
        platform::processEvents();
    }
    // Sets Default, not the pointer shown before. Copies are forbidden because the destructor of a
    // copy would end the hourglass while the drawing still goes on.
    ~BusyPointer() { view_.setWindowPointer(platform::Pointer::Default); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    ControlView &view_;
};

// The points per pixel of a step dx, as a 16-bit count (halves to even).
int pointsPerPixel(const DrawSurface &s, float dx)
{
    const double pixels = std::fabs(s.toDeviceX(dx) - s.toDeviceX(0));
    // Written as a negation so that a NaN width also ends here, as does a zero step, before the
    // division.
    if (!(pixels > 0))
        return std::numeric_limits<std::int16_t>::max();
    const double c = 1.0 / pixels;
    if (c >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    // A step of 0.25 pixel gives 4 points per pixel; a step of 3 pixels gives 0.33, which rounds
    // to 0.
    return platform::toInt16(c);
}

// An index outside the list reads as 0, which plots on the zero line.
float pointAt(const std::vector<float> &points, model::int32 i)
{
    return i >= 0 && static_cast<std::size_t>(i) < points.size() ? points[static_cast<std::size_t>(i)] : 0.0f;
}

// The arrowed stress axis from (xL, yFoot) and the zero line at yZ.
void drawHistoryAxes(DrawSurface &s, const HistoryGeometry &g, float yFoot, int colour)
{
    // Each lineTo goes on from the end of the stroke before it, so the order matters: up the axis
    // to the tip, round the arrowhead and back to the tip.
    s.line(g.xL, yFoot, g.xL, g.yT + 100, colour);
    s.lineTo(g.xL + 30, g.yT, colour);
    s.lineTo(g.xL - 30, g.yT, colour);
    s.lineTo(g.xL, g.yT + 100, colour);
    s.line(g.xL, g.yZ, g.xR + 100, g.yZ, colour);
    s.lineTo(g.xR + 10, g.yZ + 30, colour);
    s.lineTo(g.xR + 10, g.yZ - 30, colour);
    s.lineTo(g.xR + 100, g.yZ, colour);
}

} // namespace

DiagramLayout loadingPaperLayout(const DrawSurface &s, const model::LayoutScale &scale)
{
    // Only left is replaced below; the other values stay as paperLayout gives them.
    DiagramLayout l = platform::paperLayout(s, scale, {0.485f, 0.5f, 0.5f}, 0);
    const float width = platform::surfaceWidthTwips(s);
    if (s.role() == SurfaceRole::PageImage) {
        l.left = 0.5051f * width;
        return l;
    }
    switch (platform::pageBandOf(s)) {
    case platform::PageBand::Upright: l.left = 0.52f * width; break;
    case platform::PageBand::Middle: l.left = 0.51f * width; break;
    case platform::PageBand::Wide: l.left = 0.442f * width; break;
    }
    return l;
}

HistoryGeometry historyGeometry(float w, float h, model::int32 n, float hi, float loPrime)
{
    HistoryGeometry g;
    g.xL = 0.1f * w;
    g.xR = 0.95f * w;
    g.yB = 0.15f * h;
    g.yT = 0.9f * h;
    g.xM = (g.xL + g.xR) / 2.5f;
    // A history wholly above zero is measured from 0, so the zero line stays inside the diagram.
    g.lo = loPrime <= 0 ? loPrime : 0.0f;
    const bool points = n >= 2, span = hi - g.lo > 0;
    // The divisor 1.05 leaves room before the arrow: the last point lies at 0.1w + 0.85w / 1.05,
    // about 0.91w, for any n of at least 2.
    g.dx = points ? (g.xR - g.xL) / static_cast<float>(n - 1) / 1.05f : 0.0f;
    g.sy = span ? h / (hi - g.lo) / 1.6f : 0.0f;
    // Puts hi at 0.81h and lo at 0.185h, whatever their values. With h = 1000, hi = 100 and lo =
    // -100, sy is 3.125 and yZ is 810 - 312.5 = 497.5, so lo falls at 185. Without a span the zero
    // line takes that same lower place.
    g.yZ = span ? 0.9f * g.yT - hi * g.sy : 0.185f * h;
    g.drawable = points && span;
    return g;
}

void plotReversalSequence(DrawSurface &s, float x0, float yZero, float dx, float sy, int colour, model::int32 first,
                          model::int32 last, float factor, const std::vector<float> &points)
{
    auto y = [&](model::int32 i) { return pointAt(points, i) * factor * sy + yZero; };
    // The run ends at the last point held, whatever count it was asked for
    // (a count kept after its history file was refused holds no points).
    const model::int32 held = points.empty() ? 0 : static_cast<model::int32>(std::min<std::size_t>(
                                                        points.size() - 1, std::numeric_limits<model::int32>::max()));
    first = std::max<model::int32>(first, 0);
    last = std::min(last, held);
    if (first > last)
        return;
    // The test also takes c = 0, which would keep the group loop below from ever moving on.
    const int c = pointsPerPixel(s, dx);
    if (c <= 1) {
        s.currentX = x0;
        s.currentY = y(first);
        for (model::int32 i = first + 1; i <= last; ++i)
            s.lineTo(x0 + dx * static_cast<float>(i - first), y(i), colour);
        return;
    }
    // With c = 3, first = 1 and last = 8 the groups are 1 to 4, 4 to 7 and 7 to 8. The shared end
    // points keep neighbouring strokes joined in height, and min and max keep each peak that
    // single pixels could not show.
    for (model::int32 start = first; start < last; start += c) {
        const model::int32 end = std::min<model::int32>(start + c, last);
        float lo = y(start), hi = lo;
        for (model::int32 j = start + 1; j <= end; ++j) {
            const float v = y(j);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The stroke stands at the place of its group's first point, counted from `first`, so a
        // run that starts later in the list still begins at x0.
        const float x = x0 + dx * static_cast<float>(start - first);
        s.line(x, lo, x, hi, colour);
    }
}

void drawStressHistory(model::ProgramState &st, DrawSurface &s, ControlView &view, model::int16 b)
{
    const bool screen = s.role() == SurfaceRole::Screen;
    const model::LoadingDatabase &db = st.loadingDatabase;
    model::LoadingData &ld = st.loadingData;

    // 1. Set-up and placement.
    setFont(s, "Arial", 9);
    s.foreColour = kBlack;
    s.drawWidth = 1;
    s.drawStyle = platform::DrawStyle::Solid;
    // Held until the function returns, so the hourglass covers the layout, the curve and the
    // labels; on paper it stays empty.
    std::optional<BusyPointer> busy;
    if (screen)
        busy.emplace(view);
    const DiagramLayout l = screen ? platform::screenPaneLayout(s, view, "frm_Hist", "Pic_Hist", st.layoutScale, true)
                                   : loadingPaperLayout(s, st.layoutScale);
    const float w = l.width, h = l.height, f = l.font;
    platform::setDiagramScale(s, l.left, l.lift);

    // 2. The scaled extremes (exchanged for k < 0), then the geometry.
    const float k = ld.scalingFactor;
    // For k = -2 and extremes 100 and -50 the products are -200 and 100; the exchange makes hi 100
    // and lo -200. Without it the span would be negative and no curve would be drawn.
    float hi = k * db.historyMax[b], lo = k * db.historyMin[b];
    if (k < 0)
        std::swap(hi, lo);
    // The diagram uses the local hi and lo in either case, so a redraw during a run still follows
    // the present k.
    if (!runActive(st)) {
        ld.maxStress = hi;
        ld.minStress = lo;
    }
    const model::int32 n = db.historyPointCount[b];
    const HistoryGeometry g = historyGeometry(w, h, n, hi, lo);
    // About 0.909w, which meets the last point of the curve closely; the axis is closed there.
    const float xEnd = g.xR / 1.045f;

    // 3. Paper: frame, title and the captions of the pane's labels.
    if (!screen) {
        // Frame title and captions are read back from the controls, since a paper drawing returns
        // before step 9 fills them.
        platform::printPaneFrame(s, view.text("frm_Hist"), w, h, g.xL, f);
        setFont(s, "Microsoft Sans Serif", 9 * f);
        if (st.analysisOptions.analysisKind == model::AnalysisKind::Probabilistic)
            printAt(s, g.xM - 550 * f, g.yT - 200 * f, view.text("SHscal", 0) + "  " + view.text("load_distr", 0));
        s.line(g.xL, g.yB, xEnd, g.yB, kBlack);
        s.line(xEnd, g.yB - 20, xEnd, g.yB, kBlack);
        printAt(s, g.xM - 850 * f, g.yT + 50 * f, view.text("SHSmax"));
    }

    // 4. Axis words and the point numbers.
    setFont(s, "Microsoft Sans Serif", 6.5 * f);
    platform::printDownward(s, "STRESS", g.xL - 220 * f, g.yT, f);
    s.font.size = 9 * f;
    printAt(s, g.xL - 20, g.yB - 50, "1");
    s.font.size = 6.5 * f;
    printAt(s, (g.xL + g.xR) / 2.4f, g.yB - 80, "POINTS");
    s.font.size = 9 * f;
    const std::string count = " " + std::to_string(n);
    // Moved left by 50 twips per character, blank included: 200 points give \" 200\" and a shift
    // of 200. With fewer than 2 points dx is 0 and the number stands near xL.
    printAt(s, g.xL + g.dx * static_cast<float>(n - 1) - 50.0f * static_cast<float>(count.size()), g.yB - 50, count);

    // 5, 6. The stress axis and the zero line.
    drawHistoryAxes(s, g, g.yB - 20, kBlack);

    // 7. The curve.
    if (g.drawable)
        plotReversalSequence(s, g.xL, g.yZ, g.dx, g.sy, kCurve, 1, n, k, st.loadSequence.historyPoints);

    // 8. The points axis and its end up to the zero line.
    s.line(g.xL, g.yB, xEnd, g.yB, kBlack);
    s.line(xEnd, g.yB - 20, xEnd, g.yZ, kBlack);
    if (!screen)
        return;

    // 9. The pane's labels.
    const model::LayoutScale &ls = st.layoutScale;
    // A layout scale not yet set, or not positive, counts as 1, so the label offsets do not
    // collapse or change sides.
    const float lx = ls.x > 0 ? ls.x : 1.0f, ly = ls.y > 0 ? ls.y : 1.0f;
    const model::LoadQuantity &q = st.loadQuantity;
    view.setLeft("SHSmax", -1, g.xM - 1050 * lx);
    view.setTop("SHSmax", -1, g.yT + 50 * ly);
    const std::string range = "Smax = " + platform::formatNumber(hi * q.displayFactor, "###0.0# ") + q.label +
                              ",  Smin = " + platform::formatNumber(lo * q.displayFactor, "###0.0# ") + q.label;
    view.setText("SHSmax", -1, range);
    if (k == 1.0f)
        ld.historyRangeText = range;
    view.setVisible("SHSmax", -1, true);

    view.setText("SHscal", 0, "Scaling Factor  k = ");
    view.setLeft("SHscal", 0, g.xM - 550 * lx);
    view.setTop("SHscal", 0, g.yT - 150 * ly);
    // SHscal's width is read while it holds the caption without the number. Were the number added
    // first, a label that sizes itself to its text would push the value box too far right.
    view.setLeft("SHscalt", 0, view.left("SHscal", 0) + view.width("SHscal", 0));
    view.setTop("SHscalt", 0, view.top("SHscal", 0));
    const std::string kText = platform::formatNumber(ld.scalingFactor3, "##0.0##");
    view.setText("SHscal", 0, "Scaling Factor  k = " + kText);
    view.setText("SHscalt", 0, kText);
    view.setLeft("load_distr", 0, view.left("SHscalt", 0) + view.width("SHscalt", 0));
    view.setTop("load_distr", 0, view.top("SHscalt", 0));
    const bool probabilistic = st.analysisOptions.analysisKind != model::AnalysisKind::Deterministic;
    for (const char *name : {"load_distr", "SHscal", "SHscalt"})
        view.setVisible(name, 0, probabilistic);
}

void drawHistoryPreview(model::ProgramState &st, DrawSurface &pic, model::int16 b)
{
    const model::int32 n = st.loadingDatabase.historyPointCount[b];
    if (n == 0)
        return;
    // The return above comes before the clear, so the picture keeps what it showed when the batch
    // has no points.
    pic.clear();
    const float h = platform::surfaceHeightTwips(pic), w = platform::surfaceWidthTwips(pic);
    pic.scale(0, h, w, 0);
    pic.drawWidth = 1;
    pic.drawStyle = platform::DrawStyle::Solid;
    // The stored extremes go in unscaled and need no exchange, because the factor passed to the
    // plot is 1.
    const HistoryGeometry g =
        historyGeometry(w, h, n, st.loadingDatabase.historyMax[b], st.loadingDatabase.historyMin[b]);
    drawHistoryAxes(pic, g, g.yB - 20, kGrey);
    if (g.drawable)
        plotReversalSequence(pic, g.xL, g.yZ, g.dx, g.sy, kCurve, 1, n, 1.0f, st.loadingDbState.historyBuffer);
}

} // namespace zemlo::loading
