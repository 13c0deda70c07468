/*
 * Draws the Monte Carlo result page on a diagram surface and a panel surface, for the screen, the
 * printer or a page image. ShowMcsResults prepares the window and calls DrawMcsResults, which
 * reads the header of the results file, derives display values from it and copies it into the
 * program state. Layout, panel, geometry, fit, diagram and statistics then follow in that order,
 * since the later steps use the sizes, unit factor and axis mapping settled by the earlier ones.
 * Values that a running or paused simulation also reads are put back at the end.
 */
#include "results/mcs_page.h"

#include "geometry/primitives.h"
#include "geometry/sketch.h"
#include "platform/drawing/diagram_support.h"
#include "montecarlo/distributions.h"
#include "montecarlo/fitting.h"
#include "montecarlo/reliability.h"
#include "montecarlo/tags.h"
#include "platform/drawing/surface_text.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"
#include "platform/files/textfile.h"
#include "results/mcs_page_internal.h"
#include "results/textroutines.h"
#include "units/units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <exception>

namespace zemlo::results {

using platform::printAt;
using platform::setFont;
using model::AnalysisTarget;
using model::GeometryClass;
using model::LifeUnit;
using platform::DrawSurface;
using platform::SurfaceRole;
using namespace detail;

namespace {

using namespace platform::palette;

// The distribution type and the scatter of a variable sit in parallel arrays under the same slot,
// and together they make the short text printed beside its value.
std::string tag(const model::McsResults &r, model::RandomVariable v)
{
    const auto i = static_cast<std::size_t>(model::slot(v));
    return montecarlo::DistrTag(r.varType[i], r.varCov[i]);
}

void printLine(DrawSurface &s, double x, double y, const std::string &text)
{
    // Both co-ordinates are set for each line because the print call ends the line and moves the
    // position.
    s.currentX = x;
    s.currentY = y;
    s.print(text, true);
}

} // namespace

bool detail::lifeResult(const model::ProgramState &st)
{
    // True when the samples are lives; otherwise they are crack sizes. This decides the unit
    // factor, the label of the values and the name of the reference value, so the places that ask
    // must agree on it.
    return st.analysisOptions.target == AnalysisTarget::CrackGrowth &&
           st.runSettings.endCriterion == model::EndCriterion::FinalCrack;
}

namespace {

// The window of diagram co-ordinates laid over the surface: left edge and width, bottom edge and
// height. The screen's values run from -140 to 1040 across and from -265 to 225 upwards.
struct DiagramFrame {
    double x1, w, y1, h;
};

// The contents are drawn at the same diagram co-ordinates on each kind of surface, and the margins
// around them differ. A larger frame therefore makes the drawing smaller on the surface. On paper
// the frame also depends on the page's proportions and on which of the two diagrams is shown.
DiagramFrame diagramFrame(const DrawSurface &surface, SurfaceRole role, bool plot)
{
    if (role == SurfaceRole::PageImage)
        return {-180, 1620, -265, 500};
    if (role == SurfaceRole::Screen)
        return {-140, 1180, -265, 490};
    switch (platform::pageBandOf(surface)) {
    case platform::PageBand::Upright:
        return plot ? DiagramFrame{-330, 1910, -325, 675} : DiagramFrame{-330, 1910, -300, 650};
    case platform::PageBand::Middle:
        return plot ? DiagramFrame{-310, 1870, -325, 630} : DiagramFrame{-310, 1870, -295, 590};
    case platform::PageBand::Wide:
        // The wide page shares the return after the switch, which also gives the function a result
        // on its last path.
        break;
    }
    return plot ? DiagramFrame{-350, 2200, -325, 630} : DiagramFrame{-350, 2200, -285, 580};
}

// Steps 5 and 7: the box sizes and the page co-ordinates of the surfaces.
PageLayout layOut(model::ProgramState &st, DrawSurface &dg, DrawSurface &pn, McsPageView &view)
{
    PageLayout l;
    l.role = dg.role();
    const float fontFactor = st.layoutScale.fontOrOne();
    // Sizes on the printer are shares of the page. On upright and middle pages the panel ends at
    // 1.016 * 0.62 W + 0.18 W, about 0.81 W, and the left margin of 0.1 W leaves some room on the
    // right.
    if (l.role == SurfaceRole::Printer) {
        const float W = platform::surfaceWidthTwips(dg), H = platform::surfaceHeightTwips(dg);
        switch (platform::pageBandOf(dg)) {
        case platform::PageBand::Upright:
            l.wd = 0.62f * W;
            // The height follows from the width at a ratio of about 0.87. The wide page uses the
            // same ratio the other way round, from height to width, while the middle page takes
            // both from the page.
            l.u = l.wd * 0.71f * 1.226f;
            l.wp = 0.18f * W;
            break;
        case platform::PageBand::Middle:
            l.wd = 0.62f * W;
            l.u = 0.76f * H;
            l.wp = 0.18f * W;
            break;
        case platform::PageBand::Wide:
            l.u = 0.76f * H;
            l.wd = l.u / 0.71f / 1.226f;
            l.wp = 0.29f * l.wd;
            break;
        }
        l.mx = 0.1f * W;
        l.my = 0.1f * H;
        l.xp = 1.016f * l.wd;
        l.k = 1;
        l.g = 100;
        l.frameColour = kInk;
        // Both surfaces get the same origin and margins on paper, so the panel is set beside the
        // diagram by xp alone.
        platform::setDiagramScale(dg, l.mx, l.my);
        platform::setDiagramScale(pn, l.mx, l.my);
    } else if (l.role == SurfaceRole::PageImage) {
        // The image has almost no margin: the panel ends at 1.02 * 0.76 W + 0.21 W, about 0.985 W.
        // Text is scaled by the layout's font factor here, whereas the printer uses 1.
        const float W = platform::surfaceWidthTwips(dg), H = platform::surfaceHeightTwips(dg);
        l.u = 0.975f * H;
        l.wd = 0.76f * W;
        l.wp = 0.21f * W;
        l.xp = 1.02f * l.wd;
        l.mx = 0.001f * W;
        l.my = 0.005f * H;
        l.k = fontFactor;
        l.g = 100;
        l.frameColour = kInk;
        platform::setDiagramScale(dg, l.mx, l.my);
        platform::setDiagramScale(pn, l.mx, l.my);
    } else {
        // On the screen the diagram and the panel are separate pictures, each with its own origin.
        // They are emptied, their frames share the window's inner width 76 to 24, and no offset xp
        // is set.
        dg.clear();
        pn.clear();
        dg.fillStyle = platform::FillStyle::Solid;
        dg.fillColour = kWhite;
        const float layoutY = st.layoutScale.yOrOne();
        const float iw = view.innerWidth(), ih = view.innerHeight();
        const float frameW = 0.76f * iw, frameH = ih;
        view.place("frm_diag", 0, 10, frameW, frameH);
        const float top = 0.04f * frameH / layoutY;
        view.setVisible("frm_diag", true);
        const float frame1W = 0.24f * iw;
        view.place("frm_diag1", frameW + 10, 10, frame1W, ih);
        view.setVisible("frm_diag1", true);
        view.setVisible("frm_diag2", false);
        l.u = 0.957f * frameH;
        l.wd = 0.975f * frameW;
        l.wp = 0.92f * frame1W;
        view.place("pic_diag", 0.013f * frameW, top, l.wd, l.u);
        view.place("pic_diag1", 0.04f * frame1W, top, l.wp, l.u);
        l.k = fontFactor;
        // s is subtracted from the panel's heights, so -100 raises the lines by 100 when the font
        // factor is below 1.
        l.s = fontFactor >= 1.0f ? 0.0f : -100.0f;
        l.g = 0;
        l.frameColour = kGrey;
        // The scale is given with the top at l.u and the bottom at 0, so heights grow upwards here
        // as in the rest of the page code.
        dg.scale(0, l.u, l.wd, 0);
        pn.scale(0, l.u, l.wp, 0);
    }
    return l;
}

// Step 6: the caption of frm_diag.
std::string diagramCaption(const model::ProgramState &st)
{
    const auto &r = st.mcsResults;
    if (st.mcsView.plotKind == 1) {
        bool logNormal;
        // Without a fit there is no distribution to name, so the kind of probability paper chosen
        // by the user decides the caption.
        if (r.fitType == model::code(model::FitType::NoFit))
            logNormal = st.mcsView.paper == 0;
        else
            logNormal = r.fitType == model::code(model::FitType::LogNormal);
        return logNormal ? "Probability Plot  {Log-norm}" : "Probability Plot  {Weibull}";
    }
    const auto &o = st.analysisOptions;
    if (o.target == AnalysisTarget::CrackGrowth)
        return st.runSettings.endCriterion == model::EndCriterion::FinalCrack ? "Life Distribution"
                                                                               : "Crack Distribution";
    if (o.target == AnalysisTarget::TolerableCrack)
        return "Threshold Crack";
    return "Brittle Fracture";
}

// A box with its caption over a white gap in the top edge (paper only).
void captionedBox(DrawSurface &s, const std::string &caption, float x, float w, float u, float k)
{
    s.box(x, 0, x + w, u, kInk);
    setFont(s, "Arial", 11 * k, true, true);
    s.foreColour = kInk;
    // The caption is printed twice. The first pass shows where the text ends, the white line then
    // wipes the box's top edge from just before the text to 50 beyond it, and the second pass
    // restores the letters the line crossed.
    printAt(s, x + 200 * k, u + 150, caption);
    const double end = s.currentX;
    s.line(x + 150 * k, u, end + 50, u, kWhite);
    printAt(s, x + 200 * k, u + 150, caption);
}

// Step 9: the panel's section separators.
void separators(DrawSurface &pn, const PageLayout &l, const McsPageHeader &h, McsPageView &view)
{
    const bool model = h.file.modelFlag == 1;
    // Heights of the separators as shares of the box height. With the model flag the material
    // section grows from 0.34 to 0.46 of it, to hold the extra rows. The text heights in drawPanel
    // follow the same two sets, so a change here needs one there.
    const float f[3] = {model ? 0.81f : 0.76f, model ? 0.35f : 0.42f, model ? 0.23f : 0.29f};
    if (!l.screen()) {
        for (float v : f)
            pn.line(l.xp, v * l.u, l.xp + l.wp, v * l.u, kInk);
        pn.line(l.xp, 0.09 * l.u, l.xp + l.wp, 0.09 * l.u, kInk);
        return;
    }
    // On the screen the separators are controls of the window that are moved into place; on paper
    // they are drawn as lines.
    for (int i = 0; i < 3; ++i)
        view.placePanelLine(i, l.wp, f[i] * l.u);
    view.placePanelLine(3, -1, 0.07 * l.u);
    // Events handled here may ask for the page again while it is being drawn; ShowMcsResults notes
    // such a request and repeats the drawing afterwards.
    platform::host().processEvents();
}

// The input-data panel.
void drawPanel(model::ProgramState &st, DrawSurface &p, DrawSurface &dg, const PageLayout &l,
               const McsPageHeader &h)
{
    // Sections hang from fixed shares of the box height u, and the rows inside them step down by
    // 240 * k, so they keep their spacing when the text is scaled.
    const auto &f = h.file;
    const auto &r = st.mcsResults;
    model::Units &units = st.units;
    const float u = l.u, k = l.k, s = l.s, g = l.g, xp = l.xp;
    const bool model = f.modelFlag == 1;
    const int target = st.analysisOptions.target;
    const int cls = f.componentClass;
    // Each line of the panel whole inside it: one too long for its width
    // (a material's or a loading's long name) in smaller type.
    const double right = xp + l.wp - 100 * k;
    const auto line = [&p, right](double x, double y, const std::string &text) {
        platform::printOnOneLine(p, x, y, right - x, text);
    };

    setFont(p, "Arial", 10 * k, true, false);
    p.foreColour = kInk;
    const double xh = xp + 200 * k;
    line(xh, 0.98 * u - s - g, r.loadingKind == model::LoadingKind::History ? "Loading: History"
                                                                                     : "Loading: Spectrum");
    line(xh, (model ? 0.78 : 0.73) * u - s, "Material: da/dN-data");
    line(xh, (model ? 0.32 : 0.39) * u - s, "Analysis Options");
    const double yCrack = (model ? 0.21 : 0.26) * u - s;
    // Welded joints and standard specimens have a fixed kind of loading, so their heading does not
    // depend on the method for K. For other classes a method besides 0 and 1 leaves the section
    // without a heading.
    if (cls == GeometryClass::WeldedJoint || cls == GeometryClass::StandardSpecimen)
        line(xh, yCrack, "Specimen Loading");
    else if (f.sifMethod == 0)
        line(xh, yCrack, "Crack Loading");
    else if (f.sifMethod == 1)
        line(xh, yCrack, "K - Table, F(a/W)");
    // The subject whole, on more lines and smaller where the panel is narrow.
    // The room lies below the last separator (0.07 u on the screen, 0.09 u on paper).
    platform::printWithin(p, xh, 0.04 * u, xp + l.wp - 100 * k - xh, (l.screen() ? 0.06 : 0.085) * u, 0, f.subject);

    setFont(p, "Microsoft Sans Serif", 9 * k, false, false);
    dg.font.name = "Microsoft Sans Serif";
    const double x = xp + 300;

    // Loading.
    const bool spectrumTag = f.spectrumTag != "1";
    // The rows below start one step under y0, so y0 is raised by a step when there is no spectrum
    // tag. With k = 1 and g and s at 0 the maximum stands 590 below 0.98 u with a tag and 350
    // without one, leaving no gap.
    const double y0 = 0.98 * u - k * (g + (spectrumTag ? 240 : 0) + 110) - s;
    if (spectrumTag)
        line(x, y0, f.spectrumTag);
    // This is the factor DrawMcsResults has just set from the header, so forces and stresses are
    // both shown in the unit named by h.loadUnit.
    const float lf = units.loadFactor;
    line(x, y0 - 240 * k, h.loadLetter + "max = " + fmt(single(double(f.maxStress) * lf), "####0.0 ") +
                                      h.loadUnit);
    line(x, y0 - 480 * k, h.loadLetter + "min  = " + fmt(single(double(f.minStress) * lf), "####0.0 ") +
                                      h.loadUnit);
    line(x, y0 - 720 * k,
              std::string(r.loadingKind == model::LoadingKind::History ? "Points:  " : "Levels:  ") +
                  fmt(f.pointCount, "######"));
    line(x, y0 - 960 * k, "Scaling factor:  k  " + tag(r, model::RandomVariable::StressScale));

    // Material.
    const double y1 = (model ? 0.78 : 0.73) * u - 350 * k - s;
    const int nseg = h.segments;
    const bool growth = target == AnalysisTarget::CrackGrowth;
    // The distribution of a variable is printed where it matters for the chosen target; elsewhere
    // the row shows the value alone.
    const auto rowTag = [&](bool shown, model::RandomVariable v) { return shown ? "  " + tag(r, v) : std::string(); };
    // Joins the values of the segments with slashes, as in "2.5/3.0". The lists are used from
    // index 1, so element 0 is left out, and a law without segments gives a single number.
    const auto joined = [&](const std::array<float, 5> &v, const char *pattern, float factor) {
        std::string out;
        for (int i = 1; i <= nseg; ++i) {
            out += fmt(single(double(v[static_cast<std::size_t>(i)]) * factor), pattern);
            if (i < nseg)
                out += "/";
        }
        return out;
    };
    line(x, y1, f.materialName);
    line(x, y1 - 240 * k,
              "( " + h.lawName + " - " + units.rateLengthLabel + "/cyc," + units.stressLabel + " )");
    std::string cText = "C  = ";
    if (r.varType[static_cast<std::size_t>(model::slot(model::RandomVariable::C))] ==
        model::code(model::DistributionType::Dependent)) {
        // A dependent C is not read from the list but follows from n through log C = A + B * n.
        // With A = -8, B = -1 and n = 3 it is 1E-11.
        cText += fmt(std::pow(10.0, double(f.corrA) + double(f.corrB) * double(h.n[1])), "0.0##E+##");
    } else {
        for (int i = 1; i <= nseg; ++i) {
            // The unit conversion of C depends on the exponent n, so the factor is worked out
            // again for each segment before it is used.
            units.growthConstantFactor = units::growthConstantFactor(units, h.n[static_cast<std::size_t>(i)]);
            cText += fmt(single(double(units.growthConstantFactor) * double(h.c[static_cast<std::size_t>(i)])),
                         "0.0#E+0#");
            if (i < nseg)
                cText += "/";
        }
    }
    line(x, y1 - 480 * k, cText + rowTag(growth, model::RandomVariable::C));
    line(x, y1 - 720 * k,
              std::string(f.law == model::GrowthLaw::TwoParam ? "Ga = " : "n  = ") + joined(h.n, "#0.0#", 1.0f) +
                  rowTag(growth, model::RandomVariable::N));
    line(x, y1 - 960 * k, "R   =  " + fmt(f.stressRatio, "#0.0#"));
    line(x, y1 - 1200 * k,
              "Kth = " + joined(h.kth, "#0.0#", units.sifFactor) +
                  rowTag(growth || target == AnalysisTarget::TolerableCrack, model::RandomVariable::Kth));
    // Kc is shown for each target, but its distribution is left out for a tolerable crack.
    line(x, y1 - 1440 * k,
              "Kc =  " + fmt(single(double(f.kc) * units.sifFactor), "##0.0#  ") +
                  (target != AnalysisTarget::TolerableCrack ? tag(r, model::RandomVariable::Kc) : std::string()));
    if (f.law == model::GrowthLaw::Walker)
        line(x, y1 - 1680 * k, "Ga = " + fmt(h.thirdConstant, "0.0##"));
    else if (f.law == model::GrowthLaw::TwoParam)
        line(x, y1 - 1680 * k, "p =  " + f.thirdConstant);
    // The modulus is of use where the load is a strain, which a load factor below 1 marks, or
    // where the model's cyclic data are shown.
    if (f.loadFactor < 1.0f || model)
        line(x, y1 - 1920 * k,
                  "E =  " + fmt(single(double(f.youngsModulus) * units.stressFactor), "#####0 ") + units.stressLabel);
    // These rows take up the extra height that the separators leave in the material section when
    // the model flag is set.
    if (model) {
        line(x, y1 - 2160 * k,
                  "Sy =  " + fmt(single(double(f.cyclicYieldStress) * units.stressFactor), "####0.0# ") +
                      units.stressLabel);
        line(x, y1 - 2400 * k,
                  "K' =  " + fmt(single(f.cyclicCoefficient * units.stressFactor), "####0.0# ") + units.stressLabel);
        line(x, y1 - 2640 * k, "n' =  " + fmt(single(f.cyclicExponent), "#0.0## "));
        line(x, y1 - 2880 * k, "v =  " + fmt(single(f.poissonRatio), "#0.0### "));
        line(x, y1 - 3120 * k,
                  "r =  " + fmt(single(f.blockSize * units.lengthFactor), "#0.0#### ") + units.lengthLabel);
    }

    // Options and crack loading.
    line(x, (model ? 0.32 : 0.39) * u - 350 * k - s, f.optionTags);
    // A fast simulation just run: how its passes after the nominal one
    // went (along the recorded path, grown in full, stopped at their
    // threshold before growing), adding up to those passes.
    if (r.grownInFull >= 0 && r.followedPath >= 0 && r.stoppedAtThreshold >= 0 && r.sampleCount > 1)
        line(x, (model ? 0.32 : 0.39) * u - 590 * k - s,
                  "FSA: " + std::to_string(r.followedPath) + " followed + " + std::to_string(r.grownInFull) +
                      " full + " + std::to_string(r.stoppedAtThreshold) + " at Kth = " +
                      std::to_string(r.followedPath + r.grownInFull + r.stoppedAtThreshold));
    const double y3 = (model ? 0.21 : 0.26) * u - 350 * k - s;
    if (cls == GeometryClass::WeldedJoint || cls == GeometryClass::StandardSpecimen)
        line(x, y3, "TENSION");
    else if (f.crackLoadingKind == 2)
        line(x, y3, f.crackLoadingName);
    else
        line(x, y3,
                  "LINEAR (" + fmt(single(f.crackLoadingFirst), "##0.0") + ", " +
                      fmt(single(f.crackLoadingLast), "#0.0") + ")");
    if (f.residualStress == 2) {
        line(x, y3 - 240 * k, "& ReStr: " + f.residualName);
        // A reference stress of 1 is not printed. The row stands slightly more than two steps
        // down, to clear the residual stress name above it.
        if (f.residualRef != 1.0f)
            line(x, y3 - 2.1 * 240 * k,
                      "Sref = " + fmt(single(double(f.residualRef) * lf), "###0.0 ") + h.loadUnit);
    }
}

// Step 13: the header row inside the top of the plot frame.
void headerRow(model::ProgramState &st, DrawSurface &s, const PageLayout &l, const McsPageHeader &h)
{
    const auto &f = h.file;
    const auto &r = st.mcsResults;
    const auto &units = st.units;
    // Two columns. With crack growth the left one holds the crack data and the right one the
    // dimensions; for the other targets the dimensions move to the left column.
    const double x0 = (2 * kX0 + 990) * 0.26, x1 = (2 * kX0 + 990) * 0.48;
    setFont(s, "Microsoft Sans Serif", 9 * l.k, false, false);
    s.foreColour = kInk;
    s.currentX = x0;
    s.currentY = 160;
    const bool growth = st.analysisOptions.target == AnalysisTarget::CrackGrowth;
    const int cls = f.componentClass;
    const bool welded = cls == GeometryClass::WeldedJoint;
    const auto length = [&](double v) {
        return fmt(single(v * units.lengthFactor), units.lengthFormat.c_str()) + " " + units.lengthLabel;
    };
    bool skip = false;
    if (growth) {
        printLine(s, x0, 175, "ai =   " + length(f.a0) + "  " + tag(r, model::RandomVariable::CrackSize));
        // For crack growth, a file with a version above 0 gets the initial crack size alone in the
        // left column; the aspect ratio, final size and target life are passed over.
        if (f.version > 0)
            skip = true;
        else {
            s.currentX = x0;
            s.currentY = 160;
        }
    }
    if (!skip) {
        if (h.ellipticalCrack == 1 || (welded && f.crackCase == 1)) {
            // A welded joint with crack case 1 is shown with a/c = 1 and without a distribution,
            // whatever aspect0 holds.
            const float aspect = welded ? 1.0f : single(f.aspect0);
            s.print("a/c = " + fmt(aspect, "0.0##  ") +
                        (welded ? std::string() : tag(r, model::RandomVariable::AspectRatio)),
                    true);
            // The next text goes one row further down, so the final size or the target life does
            // not land on the aspect ratio.
            s.currentX = x0;
            s.currentY = 145;
        }
        if (growth) {
            if (st.runSettings.endCriterion == model::EndCriterion::FinalCrack)
                s.print("af =   " + length(f.af), true);
            else
                // The target life is held in cycles, whatever unit the page shows.
                s.print("Life:   " + fmt(st.runSettings.targetLife, "0.000E+##") + " [cyc] ", true);
        }
    }
    const double xg = growth ? x1 : x0;
    const auto thick = [&](double v) {
        return fmt(single(v * units.lengthFactor), "####0.0# ") + units.lengthLabel;
    };
    if (h.ellipticalCrack == 1 || cls > GeometryClass::WeldedJoint || (welded && f.weldType < model::WeldType::Gusset))
        printLine(s, xg, 175, std::string(cls == GeometryClass::EmbeddedCrack ? "t* =  " : "t =  ") + thick(f.thickness));
    else if (cls == GeometryClass::Plate)
        printLine(s, xg, 175, "W =  " + thick(f.width));
    if (cls == GeometryClass::Cylinder)
        printLine(s, xg, 160, "Ri =  " + thick(f.width));
    else if (welded && f.weldType >= model::WeldType::CoverPlate && f.weldType <= model::WeldType::Gusset) {
        std::string text = "Kt =  " + fmt(f.kt, "0.0#  ") + f.scfMarker;
        if (st.analysisOptions.analysisKind == model::AnalysisKind::Probabilistic)
            text += "  " + tag(r, model::RandomVariable::Kt);
        printLine(s, x1, 160, text);
    }
}

// Step 15: the unit of the values shown; returns the display factor.
float settleValueUnit(model::ProgramState &st, const McsPageHeader &h)
{
    // The user's choice of unit is corrected in the state itself, so the pop-up and later drawings
    // start from a unit that can be shown. Constant loading goes to cycles, and hours without a
    // block duration go to blocks.
    auto &ui = st.uiState;
    const auto &r = st.mcsResults;
    auto &t = st.lifeUnitText;
    if (r.loadingKind == model::LoadingKind::Constant)
        ui.lifeUnit = LifeUnit::Cycles;
    else if (ui.lifeUnit == LifeUnit::Hours && r.blockMinutes == 0.0f)
        // No block duration: hours cannot be shown (whatever the loading kind).
        ui.lifeUnit = LifeUnit::Blocks;
    // Values are held in blocks and multiplied by this factor for display. A block of 1000 cycles
    // gives 1000, a block of 30 minutes gives 0.5 hours, and blocks themselves give 1.
    float factor = 1.0f;
    switch (ui.lifeUnit) {
    case LifeUnit::Cycles:
        t.bracketed[1] = " [cyc] ";
        t.word[1] = "cycles";
        factor = static_cast<float>(h.file.cyclesPerBlock);
        break;
    case LifeUnit::Hours:
        t.bracketed[3] = " [h]   ";
        t.word[3] = " hours";
        factor = r.blockMinutes / 60.0f;
        break;
    default:
        // A unit outside the known ones ends up as blocks as well, which keeps the index into the
        // unit texts in range.
        ui.lifeUnit = LifeUnit::Blocks;
        t.bracketed[2] = " [blk] ";
        t.word[2] = "blocks";
        factor = 1.0f;
        break;
    }
    if (!lifeResult(st)) {
        t.bracketed[3] = "    ";
        // Crack sizes are no lives, so the length factor replaces the one chosen from the life
        // unit.
        factor = st.units.lengthFactor;
    }
    return factor;
}

// Step 16.
void toolTips(const model::ProgramState &st, McsPageView &view)
{
    const auto &o = st.analysisOptions;
    const bool hide = st.uiState.toolTipMode == model::ToolTipMode::Hide;
    // Under constant loading or with a target beyond crack growth there is no unit to choose, so
    // the label loses the crosshair and the hint that would invite a click.
    const bool fixedUnit = (o.target == AnalysisTarget::CrackGrowth && o.loadingKind == model::LoadingKind::Constant) ||
                           o.target > AnalysisTarget::CrackGrowth;
    view.setCrosshair("Res_prob(0)", !fixedUnit);
    view.setToolTip("Res_prob(0)", fixedUnit || hide ? "" : kUnitsToolTip);
    view.setToolTip("Res_prob(1)", hide ? "" : kFitToolTip);
}

// Statistics, reference value and marker.
void statistics(model::ProgramState &st, DrawSurface &s, const PageLayout &l, const McsAxisMapping &m,
                McsPageView &view)
{
    auto &r = st.mcsResults;
    const float F = m.displayFactor;
    const bool paper = !l.screen();
    const bool life = lifeResult(st);

    // 1, 2.
    const double u = ReconcileReference(r);

    // 3. The reference marker.
    s.drawStyle = platform::DrawStyle::Dash;
    // A share of 1 or more puts the reference value at or beyond the end of the range, and no
    // marker is drawn.
    if (u < 1) {
        const double R = r.reliability;
        if (m.probabilityPlot) {
            // A probability plot stretches its scale towards 0 and 1, so the marker is limited to
            // reliabilities from 0.0001 to 0.9999 and to positive values. The mapped point must
            // also be finite and not left of or below the frame.
            if (R >= 0.0001 && R <= 0.9999 && r.referenceLife > 0) {
                const double xm = m.xOfValue(r.referenceLife);
                const double ym = m.yOfProbability(1 - R);
                if (xm >= m.x0 && ym >= m.y0 && std::isfinite(xm) && std::isfinite(ym)) {
                    // The dashed line rises from the value axis to the point, and lineTo carries
                    // on from there to the probability axis.
                    s.line(xm, m.y0, xm, ym, kDarkBlue);
                    s.lineTo(m.x0, ym, kDarkBlue);
                }
            }
        } else {
            // Here the height is proportional: a reliability of 0.9 puts the line at nine tenths
            // of relHeight above relY. The second stroke drops from its end to the value axis.
            const double yr = m.relY + m.relHeight * R;
            s.line(m.relX, yr, m.relX + m.relLength * u, yr, kDarkBlue);
            s.lineTo(m.relX + m.relLength * u, m.relY, kDarkBlue);
        }
    }
    s.drawStyle = platform::DrawStyle::Solid;

    // 4. The block.
    s.font.size = 9 * l.k;
    if (!(m.probabilityPlot && paper))
        s.font.bold = false;
    s.font.italic = false;
    s.foreColour = kInk;
    s.fillColour = kWhite;
    // The unit text was filled in by settleValueUnit, which therefore has to run before the
    // statistics.
    const std::string caption0 =
        life ? "Life  T" + st.lifeUnitText.bracketed[static_cast<std::size_t>(st.uiState.lifeUnit)]
             : "Crack size, a [" + st.units.lengthLabel + "] ";
    view.setCaption("Res_prob(0)", caption0);
    view.setVisible("Res_probT(1)", true);
    view.setVisible("Res_probT(2)", true);
    if (m.probabilityPlot) {
        // The label's width is asked for after its caption is set, since the white patch that
        // keeps the plot from showing through the text block is sized from it.
        const double W0 = view.widthInDiagram("Res_prob(0)");
        s.fillStyle = platform::FillStyle::Solid;
        s.box(700, 180, 710 + (life ? 1.2 : 0.8) * W0, 48, kWhite);
    }
    view.placeInDiagram("Res_prob(0)", 710, 180);
    // The label is printed without ending the line, so the value that follows continues beside it
    // and currentX tells where a box can be placed.
    const auto row = [&](double y, const std::string &label) {
        s.currentX = 710;
        s.currentY = y;
        s.print(label, false);
    };
    const std::int32_t N = r.sampleCount;
    row(165, "Failures = ");
    s.print(fmt(r.finiteCount, "0.0##E+##"), true);
    row(150, "Suspens. = ");
    // Samples without a finite result are listed as suspensions: 1000 samples with 40 finite ones
    // give 960.
    s.print(fmt(N - r.finiteCount, "0.0##E+##"), true);
    row(135, "Mean  = ");
    s.print(fmt(single(double(r.mean) * F), "0.0##E+##"), true);
    row(120, "COV   = ");
    // The coefficient of variation divides by the mean, so a mean of 0 is shown as 0.0 instead.
    s.print(r.mean != 0 ? fmt(single(double(r.stdDev) / r.mean), "#0.0##") : std::string("0.0"), true);
    row(105, "LeftTail = ");
    const std::string tail = fmt(single(double(r.upperCut) * F), "0.0##E+##");
    view.placeInDiagram("Res_probT(2)", s.currentX, 105);
    view.setCaption("Res_probT(2)", tail);
    // On the screen the entry box shows the number and an empty text is printed to finish the
    // line; paper has no boxes, so the number itself is printed. The rows for Pf and the reference
    // value do the same.
    s.print(paper ? tail : std::string(), true);

    std::string pfLabel = "Pf  =  ";
    // Pf is not shown below 1E-6. A reliability of 0.9999995 is set to 0.999999 and labelled "Pf
    // <", and the changed value stays in the results, so the box and the state agree.
    if (r.reliability > 1 - 9.999E-7) {
        pfLabel = "Pf  <  ";
        r.reliability = 0.999999;
    } else if (r.reliability <= 0) {
        pfLabel = "Pf  >  ";
        // At a reliability of 0 or less the sample gives the bound. With 1000 samples, 950 finite
        // and 10 not positive, 0.04 remains and the page says Pf above 0.96. An empty sample gives
        // 0 and avoids the division.
        r.reliability = N > 0 ? 1 - double(r.finiteCount) / N - double(r.nonPositiveCount) / N : 0.0;
    }
    const std::string pf = fmt(1 - r.reliability, "0.00#E+##");
    row(75, pfLabel);
    s.print(paper ? pf : std::string(), true);
    view.placeInDiagram("Res_probT(0)", 780, 75);
    view.setCaption("Res_probT(0)", pf);

    static const char *items[] = {"Firt:  No Fit  ", "Fit:  Log-norm", "Fit:  Weibull "};
    for (int i = 0; i < 3; ++i)
        view.setCaption(indexed("pop_dispR", i), items[i]);
    // fitType counts from 1 and the names from 0; a value outside 1 to 3 takes the nearest name
    // instead of reading past the list.
    const int fi = std::clamp<int>(r.fitType - 1, 0, 2);
    const std::string item = items[fi];
    const std::string caption1 = "Fit:  " + item.substr(item.size() - 8);
    view.setCaption("Res_prob(1)", caption1);
    view.placeInDiagram("Res_prob(1)", 710, 90);

    // The reference value is a life Tr, an initial crack size ai for a tolerable crack, or a final
    // size af in the other cases.
    std::string refLabel = "Tr  =   ";
    if (!life)
        refLabel = st.analysisOptions.target == AnalysisTarget::TolerableCrack ? "ai  =   " : "af  =   ";
    const std::string ref = fmt(single(double(r.referenceLife) * F), "0.0##E+##");
    row(60, refLabel);
    s.print(paper ? ref : std::string(), true);
    if (paper)
        printAt(s, 710, 180, caption0);
    view.placeInDiagram("Res_probT(1)", 780, 60);
    view.setCaption("Res_probT(1)", ref);
    if (paper)
        printAt(s, 710, 90, caption1);

    // 5.
    view.setMenu("mnu_MCSres_LO(0)", true, true);
    s.fillStyle = platform::FillStyle::Transparent;
    s.font.bold = false;
    s.drawStyle = platform::DrawStyle::Solid;
}

// A paused run counts as active although nothing is being computed, because it will read the
// shared values again when it goes on.
bool runActive(const model::ProgramState &st) { return st.uiState.idle == 0 || st.runState.paused; }

// The values a drawing changes that a running or paused run reads.
struct RunShared {
    model::DisplayGeometry displayGeometry;
    std::int32_t cyclesPerBlock;
    model::LoadQuantity loadQuantity;
    float loadFactor;
};

// Set for as long as ShowMcsResults is drawing, so that a call arriving through event handling is
// recognised as nested.
bool g_drawing = false;

} // namespace

// Turns the raw header into what the page prints: load units, lists split into numbers and the
// name of the law. It takes the program's units as constant and changes no program state, so
// DrawMcsResults can call it before deciding whether the file is usable.
McsPageHeader DeriveMcsPageHeader(const montecarlo::McsFileHeader &file, const model::Units &units)
{
    McsPageHeader h;
    h.file = file;
    // A file that does not carry these two flags gets -1 for both, which keeps "not recorded"
    // apart from 0 and 1.
    if (!file.hasNeglectFlags())
        h.file.neglectKth = h.file.fastSimulation = -1;
    // A load factor below 1 marks a load given as strain: it is shown in micro-strain and without
    // a unit conversion.
    if (file.loadFactor >= 1.0f) {
        h.loadDisplayFactor = units.stressFactor;
        h.loadLabel = units.stressLabel;
    } else {
        h.loadDisplayFactor = 1.0f;
        h.loadLabel = "\xC2\xB5str"; // micro-strain
    }
    // Standard specimens are loaded by a force, so the letter, unit and factor all change
    // together; the others take over the stress or strain unit chosen above.
    if (file.componentClass == GeometryClass::StandardSpecimen) {
        h.loadUnit = units.forceLabel;
        h.loadFactor = units.forceFactor;
        h.loadLetter = "F";
    } else {
        h.loadUnit = h.loadLabel;
        h.loadFactor = h.loadDisplayFactor;
        h.loadLetter = "S";
    }
    h.ellipticalCrack = file.ellipticalCrack;
    // Semi-elliptical and corner cracks in a plate count as elliptical even when the header's own
    // flag does not say so, and their aspect ratio is then printed.
    if (file.componentClass == GeometryClass::Plate &&
        (file.crackCase == model::CrackCase::SemiElliptical || file.crackCase == model::CrackCase::Corner))
        h.ellipticalCrack = 1;
    // One counter serves the three lists and is overwritten by each call. The n list is split
    // last, so its length becomes the number of segments.
    std::int16_t count = 0;
    SplitSlashList(file.thresholdList, count, h.kth);
    SplitSlashList(file.cList, count, h.c);
    SplitSlashList(file.nList, count, h.n);
    const bool segmented = file.law == model::GrowthLaw::TwoParam || file.law == model::GrowthLaw::Custom;
    h.segments = segmented ? count : 1;
    if (h.segments < 1)
        h.segments = 1;
    // The remaining laws have one set of constants at index 1. Further entries are cleared so that
    // numbers left from a longer list cannot be taken for segments.
    if (!segmented)
        for (auto *list : {&h.kth, &h.c, &h.n})
            for (std::size_t i = 2; i < list->size(); ++i)
                (*list)[i] = 0.0f;
    std::array<float, 5> third{};
    SplitSlashList(file.thirdConstant, count, third);
    // The lists are filled from index 1, so the first number of the text is found there.
    h.thirdConstant = third[1];
    static const char *names[] = {"Paris", "Forman", "Walker", "2-Param"};
    // The range test comes before the array is read; a law number outside 0 to 3 is called
    // "Custom".
    h.lawName = file.law >= 0 && file.law <= 3 ? names[file.law] : "Custom";
    return h;
}

// Brings reliability and reference value into line and returns the reference value as a share of
// the range end. ReliabilityLife works out one from the other, as lifeToProbability directs. A
// result of 1 or more tells the caller that there is no marker to draw.
double ReconcileReference(model::McsResults &r, bool showMessage)
{
    const bool noFit = r.fitType == model::code(model::FitType::NoFit);
    // Without a fit the range ends at the largest finite sample, with one at the cut of the fitted
    // tail.
    const double xEnd = noFit ? r.maxFinite : r.cutValue;
    montecarlo::ReliabilityLife(r, r.sample);
    // A range end of 0 or less cannot be divided by; the share is then 1, which suppresses the
    // marker.
    double u = xEnd > 0 ? double(single(double(r.referenceLife) / xEnd)) : 1.0;
    if (double(r.referenceLife) > xEnd && !noFit && xEnd > 0) {
        // The reference box accepts at most 0.999 of the range end; 0.998
        // keeps the corrected value inside it and its marker on the diagram.
        r.referenceLife = single(0.998 * xEnd);
        // Making the reference value the given quantity keeps the next call from replacing it, so
        // the reliability is worked out anew. With an end at 500 and a reference of 620, the value
        // becomes 499 and the share 0.998.
        r.lifeToProbability = 1;
        montecarlo::ReliabilityLife(r, r.sample);
        u = double(single(double(r.referenceLife) / xEnd));
        if (showMessage)
            platform::messageBox(kOutOfRangeMessage, platform::Buttons::OK, platform::Icon::Information, kMcsTitle);
    }
    return u;
}

// Draws the whole page once on surfaces supplied by the caller. The same steps serve screen and
// paper; the role found in layOut decides whether controls are placed or frames and texts are
// drawn instead.
void DrawMcsResults(model::ProgramState &st, DrawSurface &dg, DrawSurface &pn, McsPageView &view)
{
    auto &r = st.mcsResults;
    // 1.
    st.uiState.drawTarget = model::DrawTarget::ResultDiagram;
    dg.drawStyle = platform::DrawStyle::Solid;

    // 2. The header, read whole before anything of it is used.
    montecarlo::McsFileHeader file;
    McsPageHeader h;
    try {
        file = montecarlo::ReadMcsFileHeaderOf(r.fileName);
        // The header's texts (the da/dN lists) are numbers too: one beyond
        // a Double refuses the file like any other damage.
        h = DeriveMcsPageHeader(file, st.units);
        // The page shows the header's Doubles as Singles: one beyond a
        // Single is damage too, refused before anything is drawn.
        for (const double v : {file.thickness, file.width, file.cyclicCoefficient, file.cyclicExponent,
                               file.poissonRatio, file.blockSize, file.crackLoadingFirst, file.crackLoadingLast,
                               file.a0, file.aspect0, file.af})
            single(v);
    } catch (const std::exception &e) {
        platform::messageBox("The results file " + r.fileName + " cannot be read.\r" +
                             platform::errorTextWithoutPath(e, r.fileName),
                             platform::Buttons::OK, platform::Icon::Error, kMcsTitle);
        // Leaves before the header is applied, so a damaged file does not put part of its values
        // into the program state.
        return;
    }
    // The run state and the shared values are taken before ApplyMcsFileHeader writes to the state;
    // taken later, they would already be those of the file.
    const bool keepShared = runActive(st);
    const RunShared saved{st.displayGeometry, st.growthLoop.cyclesPerBlock, st.loadQuantity, st.units.loadFactor};
    montecarlo::ApplyMcsFileHeader(file, st);
    // The derived values go in after the plain header, so that the corrected crack flag and the
    // unit in use stand in the state while the page is drawn.
    st.displayGeometry.ellipticalCrack = h.ellipticalCrack;
    st.loadQuantity.displayFactor = h.loadDisplayFactor;
    st.loadQuantity.label = h.loadLabel;
    st.units.loadFactor = h.loadFactor;
    r.loadingKind = file.loadingKind;

    // 3, 4.
    view.matchMainWindow();
    dg.foreColour = kInk;
    dg.font.name = "Arial";
    pn.font.name = "Arial";
    dg.font.bold = false;
    dg.font.italic = false;
    dg.drawStyle = platform::DrawStyle::Solid;
    dg.fillStyle = platform::FillStyle::Transparent;
    view.setMenu("mnu_prt_form", true, true);

    // 5, 6, 7.
    const bool plot = st.mcsView.plotKind == 1;
    // layOut also sets the scale of both surfaces, so boxes, separators and panel can be drawn
    // only after it.
    PageLayout l = layOut(st, dg, pn, view);
    if (l.screen())
        view.setCaption("frm_diag", diagramCaption(st));

    // 8. Box frames on paper.
    if (!l.screen()) {
        // On paper the captions are read from the window's frames instead of being composed again,
        // so the page carries the titles last set there.
        captionedBox(dg, view.caption("frm_diag"), 0, l.wd, l.u, l.k);
        captionedBox(pn, view.caption("frm_diag1"), l.xp, l.wp, l.u, l.k);
        pn.foreColour = kInk;
        dg.font.italic = false;
        dg.font.bold = false;
    }
    // 9, 10.
    separators(pn, l, h, view);
    // The panel is drawn while the surfaces still have the page co-ordinates from layOut; a little
    // further down dg changes to diagram co-ordinates.
    drawPanel(st, pn, dg, l, h);

    // 11. Diagram co-ordinates.
    dg.drawWidth = 1;
    dg.drawStyle = platform::DrawStyle::Solid;
    dg.font.size = 9 * l.k;
    const DiagramFrame fr = diagramFrame(dg, l.role, plot);
    // The upper edge comes before the lower one, so y grows upwards in the diagram as it does on
    // the page.
    dg.scale(fr.x1, fr.y1 + fr.h, fr.x1 + fr.w, fr.y1);

    // 12. Plot frame.
    if (plot || l.screen()) {
        // The frame is filled with white on the screen and left open on paper. The fill style
        // found here is put back for the drawing that follows.
        const auto keep = dg.fillStyle;
        dg.fillStyle = l.screen() ? platform::FillStyle::Solid : platform::FillStyle::Transparent;
        dg.fillColour = kWhite;
        if (plot)
            dg.box(kX0, kY0, kX0 + 990, kY0 + 410, l.frameColour);
        else
            dg.box(-55, -230, 965, 190, l.frameColour);
        dg.fillStyle = keep;
    }

    // 13, 14.
    headerRow(st, dg, l, h);
    geometry::DrawGeometry(dg, st, view.sketchView());

    // 15, 16, 17.
    const float factor = settleValueUnit(st, h);
    // The entry boxes divide what the user types by this stored factor, so it has to match the
    // unit the page is drawn in.
    r.displayFactor = factor;
    toolTips(st, view);
    // The fit comes before the diagram, which receives its output, and before the statistics,
    // which read the cut and the counts.
    const montecarlo::FitOutputs fit = montecarlo::FitLifeDistr(st);

    // 18.
    dg.drawWidth = 1;
    dg.font.size = 8 * l.k;
    dg.drawStyle = platform::DrawStyle::Solid;
    // The mapping returned by the diagram lets the statistics place the reference marker on the
    // same axes, whichever of the two diagrams was drawn.
    const McsAxisMapping m = plot ? probabilityPlot(st, dg, l, factor, view)
                                  : distributionDiagram(st, dg, l, factor, fit, view);
    statistics(st, dg, l, m, view);

    // With a run going or paused its own values return, since it would otherwise continue with the
    // geometry, cycles and load factor of the displayed file. With no run the file's values stay
    // in force.
    if (keepShared) {
        st.displayGeometry = saved.displayGeometry;
        st.growthLoop.cyclesPerBlock = saved.cyclesPerBlock;
        st.loadQuantity = saved.loadQuantity;
        st.units.loadFactor = saved.loadFactor;
    }
}

// Shows the page in the window, then draws it at least once. Calls that arrive while it is drawing
// are gathered into a single repeat, so nested drawings do not overlap on the same surfaces.
void ShowMcsResults(model::ProgramState &st, DrawSurface &dg, DrawSurface &pn, McsPageView &view)
{
    static bool pending = false;
    if (g_drawing) {
        // Asked while the page is being drawn (an event handled during the
        // drawing): drawn again once this drawing is done.
        pending = true;
        return;
    }
    g_drawing = true;
    do {
        // Cleared before the pass begins, so a request made during this pass is kept and leads to
        // one more.
        pending = false;
        // 1.
        view.showWindow();
        for (const char *name : {"frm_geom", "cmd_ok", "cmd_cancel", "Label1", "List1", "cmd_draw"})
            view.setVisible(name, false);
        // 2.
        view.setMenu("mnu_prt", true, true);
        view.setMenu("mnu_prt_res", true, true);
        for (const char *name : {"mnu_return", "sepbar1", "mnu_an_show", "mnu_an_list"})
            view.setMenu(name, true, true);
        // These menu entries are shared with other uses of the window, so their texts are set
        // again whenever the result page is shown.
        view.setCaption("mnu_an_show", "&Open File...");
        view.setCaption("mnu_an_list", "&Save to File...");
        view.setCaption("mnu_prt1", "&Results");
        // 3.
        st.uiState.showMode = model::ShowMode::McsResults;
        view.setVisible("frm_rand", false);
        view.setVisible("form_show", true);
        view.setVisible("form_main", false);
        view.showWindow();
        view.setBusy(true);
        // 4.
        view.setVisible("pic_diag", false);
        // The diagram's picture is hidden during the drawing and shown when it is complete, so the
        // user does not watch it being built up.
        DrawMcsResults(st, dg, pn, view);
        view.setVisible("pic_diag", true);
        // The input summary's picture too: "Display a-K" hides it.
        view.setVisible("pic_diag1", true);
        view.setVisible("frm_diag", true);
        view.setVisible("frm_diag1", true);
        view.setBusy(false);
        // 5.
        view.setToolTip("pic_diag",
                        st.uiState.toolTipMode == model::ToolTipMode::Hide ? "" : kMcsDiagramToolTip);
    } while (pending);
    // Lowered after the last pass, so a request during a repeat is still treated as nested.
    g_drawing = false;
}

} // namespace zemlo::results
