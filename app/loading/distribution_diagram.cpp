/*
 * Draws the level distribution of a loading batch as bars, and a small preview of the density
 * curve given by the batch's parameters. distributionBars turns the batch's levels into edges and
 * heights, which drawLoadingDistribution scales onto the screen pane or paper; on the screen it
 * also fills and places the labels and boxes around the diagram. The preview is independent of the
 * bars and samples distributionDensity instead. Both drawing functions take batch 0 to 20 and
 * return at once for any other number.
 */
#include "loading/distribution_diagram.h"

#include "loading/history_diagram.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"

#include <cmath>
#include <string>

namespace zemlo::loading {

using platform::printAt;
using platform::setFont;
using model::AnalysisTarget;
using model::GeometryClass;
using platform::ControlView;
using platform::DrawSurface;
using platform::Pointer;
using platform::SurfaceRole;

namespace {

using namespace platform::palette;

constexpr int kPreviewPurple = 192 + 65536 * 192;

// Zero, negative and NaN scales all become 1, so offsets multiplied by the result neither vanish
// nor change sign.
float positive(float v) { return v > 0 ? v : 1.0f; }
} // namespace

// Slot 0 of both arrays is unused, and bar i runs from edges[i] to edges[i + 1], which is why
// there is one more edge than there are levels. The batch number is not checked here; the caller
// must keep it in range.
DistributionBars distributionBars(const model::LoadingDatabase &db, model::int16 b)
{
    DistributionBars bars;
    int n = platform::toInt16(db.levelCount[b]);
    if (n < 0)
        n = 0;
    // Together with the test above this keeps the loop within the 8 levels the database reader
    // accepts, whatever levelCount holds.
    if (n > 8)
        n = 8;
    bars.count = n;
    bars.maxRange = db.spectrumMaxRange[b];
    bars.edges.assign(static_cast<std::size_t>(n) + 2, 0.0f);
    bars.cycles.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i) {
        bars.edges[static_cast<std::size_t>(i)] = db.levelRange[b][i];
        bars.cycles[static_cast<std::size_t>(i)] = db.levelCycles[b][i];
        if (db.levelCycles[b][i] > bars.maxCycles)
            bars.maxCycles = db.levelCycles[b][i];
    }
    // Levels at 300, 200 and 100 with a positive distParamQ give a width of (300 - 100) / 2 = 100
    // and a closing edge at 100 - 100 = 0. Without a distribution the width is minRange itself, so
    // the closing edge is again 0. Testing n > 1 also keeps n - 1 from being a zero divisor.
    const float minRange = db.spectrumMinRange[b];
    // One level gives no spacing of levels: it is drawn as a batch without
    // a distribution.
    bars.width = db.distParamQ[b] > 0 && n > 1 ? (bars.maxRange - minRange) / static_cast<float>(n - 1) : minRange;
    if (n > 0)
        bars.edges[static_cast<std::size_t>(n) + 1] = minRange - bars.width;
    // The drawing divides by maxCycles and by maxRange, so both have to be non-zero before any bar
    // is scaled.
    bars.drawable = n > 0 && bars.maxCycles > 0 && bars.maxRange != 0;
    return bars;
}

// The axes and bars are common to all surfaces; the controls are filled on the screen only. Paper
// takes its captions from those same controls, so it prints whatever texts they hold at that
// moment.
void drawLoadingDistribution(model::ProgramState &st, DrawSurface &s, ControlView &view, model::int16 b)
{
    if (b < 0 || b > 20)
        return;
    const model::LoadingDatabase &db = st.loadingDatabase;
    const model::LoadingData &ld = st.loadingData;
    const model::AnalysisOptions &o = st.analysisOptions;
    const model::LayoutScale &ls = st.layoutScale;
    const int klass = st.geometry.componentClass;
    const bool screen = s.role() == SurfaceRole::Screen;
    const bool hideTips = st.uiState.toolTipMode == model::ToolTipMode::Hide;
    const bool rangeDef = ld.stressDefinition == model::StressDefinition::RangeAndMinimum;

    // 1. The quantity: a specimen's loading is a force.
    const bool specimen = klass == GeometryClass::StandardSpecimen;
    const auto [v, u, word] = loadingUnits(st);
    // For a specimen the two strain controls are left as they were.
    if (!specimen) {
        const bool strain = st.loadQuantity.name == "Strain ";
        view.setVisible("dN", 5, strain);
        view.setVisible("dnEt", -1, strain);
    }

    // 2. The tool tip of the mean box's label.
    if (o.target < AnalysisTarget::KaDiagram) {
        const std::string tip = rangeDef ? "Click here for Symmetric Loading" : "Click here for Asymmetric Loading";
        view.setToolTip("SSmean", 1, hideTips ? "" : tip);
    } else if (hideTips) {
        view.setToolTip("SSmean", 1, "");
    }

    // 3. Surface defaults.
    setFont(s, "Arial", 9);
    s.foreColour = kBlack;
    s.drawWidth = 1;
    s.drawStyle = platform::DrawStyle::Solid;
    s.fillStyle = platform::FillStyle::Transparent;

    // 4, 5. The rectangle by the kind of surface, then the y-up scale.
    platform::DiagramLayout l;
    // This width applies to the bar outlines; the axes go back to 1.
    int pen = 1;
    if (screen) {
        l = platform::screenPaneLayout(s, view, "frm_Distr", "Pic_Distr", ls, true);
    } else {
        l = loadingPaperLayout(s, ls);
        pen = s.role() == SurfaceRole::PageImage ? 2 : 5;
    }
    const float Wd = l.width, Hd = l.height, f = l.font;
    platform::setDiagramScale(s, l.left, l.lift);

    // 6. The axis box.
    const float X0 = 0.1f * Wd, X1 = 0.9f * Wd, Y0 = 0.15f * Hd, Y1 = 0.9f * Hd;
    const float Xm = (X0 + X1) / 2.5f;

    // 7. Paper: the frame, the title and the labels' captions.
    if (!screen) {
        platform::printPaneFrame(s, view.text("frm_Distr"), Wd, Hd, X0, f);
        s.font.bold = false;
        s.font.italic = false;
        setFont(s, "Microsoft Sans Serif", 9 * f);
        // The mean caption is left out only when the class is at or above StandardSpecimen and the
        // target at or above CriticalCrack.
        if (klass < GeometryClass::StandardSpecimen || o.target < AnalysisTarget::CriticalCrack)
            printAt(s, Xm - 550 * f, Y1 - 200 * f, view.text("SSmean", 1));
        if (db.historyPointCount[b] > 0) {
            // The text is brought near the right edge by estimating 100 units a character: 20
            // characters start 2000 * f left of the edge.
            s.font.size = 7 * f;
            printAt(s, Wd - 100 * f * static_cast<float>(ld.description.size()), Y1 + 300 * f, ld.description);
        }
        s.font.size = 9 * f;
        printAt(s, X1 - view.width("SSmax", 1) + 100, Y0 - 50 * f, view.text("SSmax", 1));
        if (o.analysisKind == model::AnalysisKind::Probabilistic)
            printAt(s, Xm - 550 * f, Y1 + 50 * f, view.text("SHscal", 2) + "  " + view.text("load_distr", 2));
        s.font.size = 6.5 * f;
        printAt(s, X1 - 3400, Y0 - 80, view.text("SSrng", 1));
    }

    // 8. "PDF" down the vertical axis.
    setFont(s, "Microsoft Sans Serif", 6.5 * f);
    const std::string pdf = "PDF";
    // One letter per line: with a vertical scale of 1 they stand 200, 400 and 600 below the top of
    // the box.
    for (int i = 1; i <= 3; ++i)
        printAt(s, X0 - 220 * positive(ls.font), Y1 - 200 * static_cast<float>(i) * positive(ls.y),
                pdf.substr(static_cast<std::size_t>(i) - 1, 1));

    // 9. One bar per level.
    const DistributionBars bars = distributionBars(db, b);
    s.drawWidth = pen;
    if (screen) {
        s.fillStyle = platform::FillStyle::Solid;
        s.fillColour = st.colours.barFill;
    } else {
        s.fillStyle = platform::FillStyle::Transparent;
    }
    // The axis covers relative ranges up to 1.05, so the largest range ends short of the arrow: an
    // axis 4000 long puts range 1 at about 3810.
    const float sx = (X1 - X0) / 1.05f;
    if (bars.drawable) {
        // The tallest bar gets Hd / 1.65, about 0.61 of the height. Standing on 0.15 it ends near
        // 0.76, below the box's top at 0.9.
        const float sy = Hd / bars.maxCycles / 1.65f;
        const float S = bars.maxRange;
        for (int i = 1; i <= bars.count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            s.box(X0 + sx * bars.edges[k] / S, Y0, X0 + sx * bars.edges[k + 1] / S, Y0 + sy * bars.cycles[k],
                  kPurple);
        }
    }

    // 10. The tick at relative range 1, then the axes.
    s.fillStyle = platform::FillStyle::Transparent;
    s.drawWidth = 1;
    s.line(X0 + sx, Y0, X0 + sx, Y0 - 30, kBlack);
    platform::drawArrowAxes(s, X0, Y0, X1, Y1, kBlack);
    if (!screen)
        return;

    // 11. The pane's controls.
    const float lf = positive(ls.font), g = positive(ls.y);
    view.setPointer("Pic_Distr", -1, Pointer::Crosshair);
    view.setToolTip("Pic_Distr", -1, hideTips ? "" : "Right click to change the display");

    // Hidden first, so that a description from an earlier batch does not stay up when this one has
    // no history.
    view.setVisible("SSmse", 1, false);
    if (db.historyPointCount[b] > 0) {
        view.setText("SSmse", 1, ld.description);
        view.setTop("SSmse", 1, Y1 + 200 * g);
        view.setLeft("SSmse", 1, Wd - 90 * lf * static_cast<float>(ld.description.size()));
        view.setVisible("SSmse", 1, true);
    }

    view.setVisible("SSmax", 1, true);
    view.setVisible("SSmaxt", 1, true);
    const bool meanHidden = o.target == AnalysisTarget::KaDiagram &&
                            (klass == GeometryClass::StandardSpecimen || klass == GeometryClass::WeldedJoint);
    view.setVisible("SSmean", 1, !meanHidden);
    view.setVisible("SSmeant", 1, !meanHidden);

    std::string axis = specimen ? "LOAD " : "STRESS ";
    axis += rangeDef ? "RANGE" : "AMPLITUDE";
    view.setText("SSrng", 1, axis);
    view.setLeft("SSrng", 1, X1 - 3330 * lf);
    view.setTop("SSrng", 1, Y0 - 80 * g);
    view.setVisible("SSrng", 1, true);

    // The numeric value of the stress definition is itself the divisor that turns the stored range
    // into the figure shown. It must not be 0, and renumbering the enumeration would change the
    // displayed loading.
    const float m = ld.constantRange * v / static_cast<float>(ld.stressDefinition);
    view.setLeft("SSmax", 1, X1 - 830 * lf);
    view.setTop("SSmax", 1, Y0 - 50 * g);
    view.setText("SSmax", 1, platform::formatNumber(m, "####0.0#  ") + u);
    const std::string maxText = platform::formatNumber(m, "####0.0#");
    // The box has the same corner as the label and so covers the label's number, leaving the unit
    // after it readable. Its width follows the text: "125.0" has 5 characters and gets 500 * lf.
    view.setLeft("SSmaxt", 1, X1 - 830 * lf);
    view.setTop("SSmaxt", 1, Y0 - 50 * g);
    view.setText("SSmaxt", 1, maxText);
    view.setWidth("SSmaxt", 1, 100 * lf * static_cast<float>(maxText.size()));
    view.setBackColour("SSmaxt", 1, st.colours.loading);

    const std::string prefix = std::string(rangeDef ? "Min. " : "Mean ") + word + " =  ";
    view.setLeft("SSmean", 1, Xm - 550 * lf);
    view.setTop("SSmean", 1, Y1 - 200 * g);
    // The label holds the bare prefix while the box is placed at its right edge, and receives the
    // value and unit afterwards. If its width follows its text, setting the full text first would
    // push the box past the number.
    view.setText("SSmean", 1, prefix);
    const float meanShown = ld.meanOrMinStress * v;
    const std::string meanText = platform::formatNumber(meanShown, "####0.0#");
    view.setLeft("SSmeant", 1, view.left("SSmean", 1) + view.width("SSmean", 1));
    view.setTop("SSmeant", 1, view.top("SSmean", 1));
    view.setText("SSmeant", 1, meanText);
    view.setText("SSmean", 1,
                 prefix + platform::formatNumber(ld.meanOrMinStress * st.loadQuantity.displayFactor, "####0.0#  ") + u);
    // A minus sign counts as half a character: "-50.0" gets 4.5 * 100 * lf.
    const float chars = static_cast<float>(meanText.size()) - (ld.meanOrMinStress < 0 ? 0.5f : 0.0f);
    view.setWidth("SSmeant", 1, 100 * lf * chars);
    // The colour is picked from the picture under the box's corner so that the box blends in. This
    // needs the drawing finished and the box already in position.
    view.setBackColour("SSmeant", 1, s.colourAt(view.left("SSmeant", 1), view.top("SSmeant", 1)));

    view.setText("SHscal", 2, "Scaling Factor  k = 1.0   ");
    view.setLeft("SHscal", 2, Xm - 550 * lf);
    view.setTop("SHscal", 2, Y1);
    // The tag follows the end of the scaling text, so that text and its position have to be set
    // first. Both are placed even when they are then hidden.
    view.setLeft("load_distr", 2, view.left("SHscal", 2) + view.width("SHscal", 2));
    view.setTop("load_distr", 2, view.top("SHscal", 2));
    const bool probabilistic = o.analysisKind == model::AnalysisKind::Probabilistic;
    view.setVisible("SHscal", 2, probabilistic);
    view.setVisible("load_distr", 2, probabilistic);
}

// The type is compared exactly, and anything other than 0 or -1 is treated as log-normal. x must
// lie strictly between 0 and 1 for the beta form and above 0 for the log-normal. The missing beta
// factor does no harm in the preview, which scales by its own maximum: R = Q = 2 at x = 0.5 gives
// 0.25.
double distributionDensity(float type, float r, float q, double x)
{
    const double R = r, Q = q;
    if (type == 0.0f) // beta, without its normalising function
        return std::pow(x, R - 1) * std::pow(1 - x, Q - 1);
    if (type == -1.0f) // Weibull: scale R, shape Q
        return Q * std::pow(x, Q - 1) / std::pow(R, Q) * std::exp(-std::pow(x, Q) / std::pow(R, Q));
    // log-normal: mean R and standard deviation Q of ln x
    const double pi = 3.141592654;
    const double d = std::log(x) - R;
    return std::exp(-d * d / (2 * Q * Q)) / (x * Q * std::sqrt(2 * pi));
}

// An invalid batch number leaves the old picture standing, whereas a batch without a positive
// distParamQ, NaN included, ends with a cleared one.
void drawDistributionPreview(model::ProgramState &st, DrawSurface &pic, model::int16 b)
{
    if (b < 0 || b > 20)
        return;
    const model::LoadingDatabase &db = st.loadingDatabase;
    pic.clear();
    const float Q = db.distParamQ[b], R = db.distParamR[b];
    if (!(Q > 0))
        return;
    const float Hp = platform::surfaceHeightTwips(pic), Wp = platform::surfaceWidthTwips(pic);
    pic.scale(0, Hp, Wp, 0);
    const float X0 = 0.1f * Wp, X1 = 0.9f * Wp, Y0 = 0.15f * Hp, Y1 = 0.9f * Hp;
    pic.drawWidth = 1;
    pic.drawStyle = platform::DrawStyle::Solid;
    platform::drawArrowAxes(pic, X0, Y0, X1, Y1, kGrey);

    // Samples 0.005 to just below 0.995, the running value in single precision.
    std::vector<std::pair<float, double>> samples;
    double gmax = 0;
    bool finite = true;
    // Starting one step in and stopping after 199 samples keeps x off 0 and 1, where a logarithm
    // or a negative power would not be finite.
    float x = 0.005f;
    for (int i = 0; i < 199; ++i, x = platform::toSingle(static_cast<double>(x) + 0.005)) {
        const double gx = distributionDensity(db.distType[b], R, Q, x);
        if (!std::isfinite(gx))
            finite = false;
        else if (gx > gmax)
            gmax = gx;
        samples.emplace_back(x, gx);
    }
    // Parameters for which the density is undefined, or a zero curve, give
    // no scale: the axes stay alone.
    if (!finite || !(gmax > 0))
        return;
    const double sy = Hp / gmax / 1.65, sx = (X1 - X0) / 1.05;
    // This sets the current point, from which the first lineTo starts, so the curve rises from the
    // origin of the axes.
    pic.pset(X0, Y0, pic.foreColour);
    for (const auto &[xi, gi] : samples)
        pic.lineTo(X0 + xi * sx, Y0 + gi * sy, kPreviewPurple);
}

} // namespace zemlo::loading
