/*
 * Draws stress intensity against crack size on the screen, a printer or a page image. One diagram
 * plots the a-K table file in the work folder, together with the geometry factor when residual
 * stress is neglected; the other plots the maximum values recorded in an a-N results file. Both
 * take the box and scale from setUpPage(), draw the box and sketch, choose round axis steps from
 * the K range in akTable, and map values to heights about a common zero line. The first needs that
 * range filled in beforehand, while the second finds it in a first pass over its file and reads
 * the file again for the curves. Pen, font and fill are settings of the surface that carry over
 * from step to step, so the order of the calls matters.
 */
#include "results/sif_diagram.h"

#include "engine/helpers.h"
#include "engine/sif_table.h"
#include "geometry/sketch.h"
#include "platform/drawing/diagram_support.h"
#include "platform/drawing/surface_text.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"
#include "platform/drawing/palette.h"
#include "results/anfile.h"
#include "results/textroutines.h"

#include <algorithm>
#include <cmath>

namespace zemlo::results {

using engine::SwapValues;
using platform::printAt;
using platform::printOnOneLine;
using platform::setFont;
using model::GeometryClass;
using platform::DrawStyle;
using platform::DrawSurface;
using platform::FillStyle;
using platform::SurfaceRole;

namespace {

using namespace platform::palette;

// The geometry factor's curves and their samples: their own colour, so that
// they are told from the K curves beside them (red at A, blue at B) at a
// glance; the point B curve dotted, as K's.
constexpr int kFCurve = kDarkGreen;

std::string fmt(double v, const char *pattern) { return platform::formatNumber(v, pattern); }

// The end of a loop of marks first ... v along the axis: the whole number
// nearest to v, halves to even, within the marks the surface can show.
int loopEnd(const DrawSurface &s, platform::Axis axis, int first, double v)
{
    // Halves occur in practice: 3 * 0.5 = 1.5 marks gives 2, and 2.5 would also give 2.
    return platform::markRowEnd(s, axis, first, std::nearbyint(v));
}

// Rounded up to a whole number (the number itself when whole).
double roundUp(double v) { return std::ceil(v); }

// Where the diagram stands on a surface, in its user scale.
struct SifPage {
    // The defaults are the screen layout; setUpPage() replaces them for paper. Here y grows
    // upwards, from -145 at the bottom to 225 at the top. The box top comes to 190 on the screen
    // and the page image and to 185 on the printer. The lowest legend line, 53 below it, is then
    // placed at 137 or 132, just above the 130 that the K axis can reach.
    bool screen = true;
    double sx1 = -120, sy1 = 225, sx2 = 1010, sy2 = -145; // scale corners
    double x0 = -20, y0 = -95, W = 910, H = 285;
    float f = 1;        // font factor
    int curveWidth = 2; // DrawWidth of the K curves
    int frameColour = kGrey;
    double top() const { return y0 + H; }
    double right() const { return x0 + W; }
};

// Steps shared by both diagrams: the surface's start settings, the window
// layout (screen) or the page frame with the caption of frm_geom as its
// title (paper), the diagram scale; DiagramScale.originY at the box bottom.
SifPage setUpPage(model::ProgramState &st, DrawSurface &s, SifDiagramView &view, bool hideRandomPanel)
{
    st.uiState.drawTarget = model::DrawTarget::ResultDiagram;
    s.fillStyle = FillStyle::Transparent;
    setFont(s, "Arial", s.font.size);
    s.foreColour = kBlack;
    s.drawWidth = 1;
    s.drawStyle = DrawStyle::Solid;

    SifPage p;
    const float ff = st.layoutScale.fontOrOne();
    switch (s.role()) {
    case SurfaceRole::Screen: {
        p.f = ff;
        for (const char *frame : {"frm_diag", "frm_diag1", "frm_diag2"})
            view.setVisible(frame, false);
        // Only DrawSifDiagram() asks for this; the diagram of an a-N file leaves the random panel
        // as it is.
        if (hideRandomPanel)
            view.setVisible("frm_rand", false);
        view.setVisible("frm_geom", true);
        view.setVisible("pic_geom", true);
        view.setBackColour("pic_geom", st.colours.diagrams);
        const float mw = view.mainWidth(), mh = view.mainHeight();
        view.placeForm(0.1f * mw, 0.1f * mh, 0.8f * mw, 0.8f * mh);
        view.setLeft("cmd_ok", 0.34f * view.formWidth());
        for (const char *control : {"cmd_ok", "cmd_cancel", "cmd_draw", "Label1", "List1", "Comb_geom"})
            view.setVisible(control, false);
        for (int i = 0; i <= 6; ++i) {
            view.setVisible("lab_geom(" + std::to_string(i) + ")", false);
            view.setVisible("txt_geom(" + std::to_string(i) + ")", false);
        }
        view.enablePrintForm();
        // Read after placeForm(), because the frame and picture are fitted to the new inner size.
        const float fw = view.innerWidth(), fh = view.innerHeight();
        view.place("frm_geom", 0, 10, fw, fh);
        const float layoutY = st.layoutScale.yOrOne();
        view.place("pic_geom", 0.013f * fw, 0.04f * fh / ff, 0.975f * fw, fh * (0.06f * layoutY + 0.87f));
        // The plot box is filled white on the screen.
        s.fillStyle = FillStyle::Solid;
        s.fillColour = kWhite;
        s.clear();
        break;
    }
    case SurfaceRole::Printer:
    case SurfaceRole::PageImage: {
        p.screen = false;
        p.frameColour = kBlack;
        const float width = platform::surfaceWidthTwips(s), height = platform::surfaceHeightTwips(s);
        float w = 0, h = 0, left = 0, lift = 0;
        if (s.role() == SurfaceRole::PageImage) {
            p.f = ff;
            h = 0.975f * height;
            w = 0.996f * width;
            left = 0.001f * width;
            lift = 0.005f * height;
            p.sx1 = -150, p.sy1 = 235, p.sx2 = 950, p.sy2 = -165;
            p.x0 = -25, p.y0 = -115, p.W = 830, p.H = 305;
        } else {
            p.f = 1;
            p.curveWidth = 8;
            // Upright and wide pages keep the frame's height at 0.63 of its width, starting from
            // the shorter side: a width of 10000 twips gives w = 8500 and h = 5355. The middle
            // band takes each side from the page by itself.
            switch (platform::pageBandOf(s)) {
            case platform::PageBand::Upright:
                w = 0.85f * width;
                h = 0.63f * w;
                break;
            case platform::PageBand::Wide:
                h = 0.85f * height;
                w = h / 0.63f;
                break;
            case platform::PageBand::Middle:
                h = 0.75f * height;
                w = 0.85f * width;
                break;
            }
            left = 0.1f * width;
            lift = 0.1f * height;
            p.sx1 = -220, p.sy1 = 280, p.sx2 = 910, p.sy2 = -140;
            p.x0 = -25, p.y0 = -70, p.W = 790, p.H = 255;
        }
        // The page frame, its title over a white gap in the top edge.
        platform::setDiagramScale(s, left, lift);
        s.box(0, 0, w, h, kBlack);
        setFont(s, s.font.name.c_str(), 12 * p.f, true, true);
        s.foreColour = kBlack;
        const std::string title = view.caption("frm_geom");
        // The title is printed twice. The first print only tells where the text ends, through
        // currentX; the white line then clears that stretch of the frame's edge, and the second
        // print puts the text back over it.
        printAt(s, 200 * p.f, h + 150, title);
        const double end = s.currentX;
        s.line(150 * p.f, h, end + 50, h, kWhite);
        printAt(s, 200 * p.f, h + 150, title);
        s.font.bold = s.font.italic = false;
        break;
    }
    }
    setFont(s, "Microsoft Sans Serif", 9 * p.f);
    // Replaces the scale in which the page frame was drawn; all later coordinates are in diagram
    // units, so nothing belonging to the frame may be drawn after this.
    s.scale(p.sx1, p.sy1, p.sx2, p.sy2);
    st.diagramScale.originY = static_cast<float>(p.y0);
    return p;
}

// The plot box (filled white on the screen) and the sketch.
void drawPlotBox(model::ProgramState &st, DrawSurface &s, SifDiagramView &view, const SifPage &p)
{
    s.drawWidth = 1;
    s.drawStyle = DrawStyle::Solid;
    s.box(p.x0, p.y0, p.right(), p.top(), p.frameColour);
    geometry::DrawGeometry(s, st, view.sketchView());
    // The sketch is drawn on the same surface, so font, colour and pen are set afresh for the
    // legend. The fill turns transparent only now because the box above needs the white fill
    // chosen in setUpPage().
    setFont(s, "Microsoft Sans Serif", 9 * p.f);
    s.foreColour = kBlack;
    s.fillStyle = FillStyle::Transparent;
    s.drawWidth = 1;
    s.drawStyle = DrawStyle::Solid;
}

// Takes millimetres and converts to the display unit, rounding to single precision before the
// number is formatted.
std::string asLength(const model::Units &u, double mm)
{
    return fmt(platform::toSingle(mm * u.lengthFactor), u.lengthFormat.c_str()) + " " + u.lengthLabel;
}

std::string sifUnit(const model::Units &u) { return "[" + u.stressLabel + "V" + u.rateLengthLabel + "]"; }

// The minor step of an axis with `count` divisions: 5 from 7 on, 2 from 4 on, else 1.
double minorStep(double count) { return count >= 7 ? 5 : count >= 4 ? 2 : 1; }

// Only reports the error: the caller has to return afterwards. The pointer is reset here because
// the callers then skip their own reset at the end.
void readFailed(model::ProgramState &st, SifDiagramView &view, const char *what, const std::string &path,
                const std::string &error, const char *title)
{
    view.setDefaultPointer();
    platform::beepIfSet(st.uiState.beepOnError);
    platform::messageBox(std::string("Can't read the ") + what + " " + path + ":\r" + error, platform::Buttons::OK,
                         platform::Icon::Error, title);
}

} // namespace

// Scales its axes from kMin, kMax, fMin and fMax in akTable before it opens the table file, so
// these must belong to the same calculation as the file.
void DrawSifDiagram(model::ProgramState &st, DrawSurface &s, SifDiagramView &view)
{
    const SifPage p = setUpPage(st, s, view, true);
    drawPlotBox(st, s, view, p);

    const model::Geometry &g = st.geometry;
    const model::Units &u = st.units;
    const model::Crack &crack = st.crack;
    const int cls = g.componentClass;
    // Points A and B get a curve each, with the names Ka and Kb, Fa and Fb. A welded joint is
    // shown with a single curve even if its crack is elliptical.
    const bool twoPoint = g.ellipticalCrack == 1 && cls != GeometryClass::WeldedJoint;
    // Decides what the left edge carries: the F axis if residual stress is neglected, otherwise a
    // second set of K ticks.
    const bool neglect = st.analysisOptions.residualStress == model::EffectOption::Neglect;
    const double x0 = p.x0, y0 = p.y0, W = p.W, yT = p.top();
    const float sf = u.sifFactor;

    // Titles and legend.
    s.foreColour = kBlack;
    if (neglect) {
        if (twoPoint) {
            printAt(s, x0 - 35, yT - 15, "Fb");
            s.drawStyle = DrawStyle::Dot;
            s.line(x0 - 65, yT - 22, x0 - 40, yT - 22, kFCurve);
            s.drawStyle = DrawStyle::Solid;
        }
        s.line(x0 - 65, yT - 7, x0 - 40, yT - 7, kFCurve);
        printAt(s, x0 - 35, yT, twoPoint ? "Fa" : " F");
    } else {
        printAt(s, x0 - 35, yT, " K");
    }
    printAt(s, x0, y0 - 10, crack.sizeSymbol + "i");
    printAt(s, (x0 + W) / 2 - 40, y0 - 10, "Crack " + crack.sizeWord);
    printAt(s, x0 + W - 10, y0 - 10, crack.sizeSymbol + "f");
    if (twoPoint) {
        printAt(s, x0 + W + 10, yT - 15, "Kb");
        s.drawWidth = p.curveWidth;
        s.drawStyle = DrawStyle::Dot;
        s.line(x0 + W + 50, yT - 22, x0 + W + 75, yT - 22, kBlue);
        s.drawStyle = DrawStyle::Solid;
    }
    s.drawWidth = p.curveWidth;
    s.line(x0 + W + 50, yT - 7, x0 + W + 75, yT - 7, kRed);
    s.drawWidth = 1;
    printAt(s, x0 + W + 10, yT, twoPoint ? "Ka" : "K");
    printAt(s, x0 + W + 10, yT - 27, sifUnit(u));

    const double ai = st.nominal.initialCrack, af = crack.finalDepth;
    const double xG = x0 + 370, xL = x0 + 550;
    printAt(s, xG, yT - 5, crack.sizeSymbol + "i =  " + asLength(u, ai));
    printAt(s, xG, yT - 17, crack.sizeSymbol + "f =  " + asLength(u, af));
    if (twoPoint)
        printAt(s, xG, yT - 29, crack.aspectSymbol + " = " + fmt(crack.initialAspect, "0.0##"));
    // Chooses between the thickness lines and the W line. Since twoPoint implies groupT, the W
    // line at yT - 29 cannot meet the aspect ratio, which is printed at the same height.
    const bool groupT = g.ellipticalCrack == 1 || cls == GeometryClass::WeldedJoint || cls == GeometryClass::Cylinder ||
                        cls == GeometryClass::EmbeddedCrack;
    if (groupT) {
        if (cls == GeometryClass::EmbeddedCrack) {
            printAt(s, xG, yT - 41, "t   =  inf ");
            printAt(s, xG, yT - 53, "W  = inf");
        } else {
            printAt(s, xG, yT - 41, "t   =   " + asLength(u, g.thickness));
            if (cls == GeometryClass::Cylinder)
                printAt(s, xG, yT - 53,
                        "Ri  =   " + asLength(u, st.dimensions.width[GeometryClass::Cylinder]));
        }
    } else {
        printAt(s, xG, yT - 29, "W =  " + asLength(u, g.width));
        if (cls == GeometryClass::StandardSpecimen)
            printAt(s, xG, yT - 41, "t   =   " + asLength(u, g.thickness));
    }
    const model::CrackLoading &cl = st.crackLoading;
    if (cls == GeometryClass::WeldedJoint && g.weldType >= model::WeldType::CoverPlate &&
        g.weldType <= model::WeldType::Gusset) {
        // The weld type is used directly as an index, which is why the range test comes first.
        const auto wt = static_cast<std::size_t>(g.weldType);
        printAt(s, xL, yT - 41, "Kt = " + fmt(st.weldGeometry.scf[wt], "#0.0#") + " " + st.weldGeometry.scfSource[wt]);
    }
    if (cls == GeometryClass::StandardSpecimen) {
        printAt(s, xL, yT - 5,
                "Force = " + fmt(platform::toSingle(cl.sref * u.forceFactor), "###0.0 ") + u.forceLabel);
    } else if (cls == GeometryClass::WeldedJoint) {
        printAt(s, xL, yT - 5, "Specimen Loading: ");
        printAt(s, xL, yT - 17, "TENSION");
    } else {
        printAt(s, xL, yT - 5, cl.sifMethod == model::SifMethod::KTable ? "K - Table, F(a/W) : " : "Crack Loading: ");
        std::string name = cl.name;
        if (cl.kind != model::CrackLoadingKind::Table) {
            // Values are counted from 1. A count of 0 is raised to 1, so that the first value is
            // printed twice rather than element 0 being read.
            const auto last = static_cast<std::size_t>(std::max<int>(cl.count, 1));
            name += " (" + fmt(cl.value[1], "#0.0") + "," + fmt(cl.value[last], "#0.0") + ")";
        }
        // The width passed is what remains up to 10 units before the box's right edge, 350 on the
        // screen.
        printOnOneLine(s, xL, yT - 17, x0 + W - 10 - xL, name);
    }
    // Absolute values have no reference stress to show, and a standard specimen has its reference
    // printed as a force above. A welded joint uses the factor and label of its own load quantity.
    if (cls != GeometryClass::StandardSpecimen && cl.valueMode != model::TableMode::Absolute) {
        const bool welded = cls == GeometryClass::WeldedJoint;
        const float factor = welded ? st.loadQuantity.displayFactor : u.stressFactor;
        const std::string &unit = welded ? st.loadQuantity.label : u.stressLabel;
        printAt(s, xL, yT - 29, "Sref = " + fmt(platform::toSingle(cl.sref * factor), "###0.0 ") + unit);
    }
    if (!neglect) {
        printOnOneLine(s, xL, yT - 42, x0 + W - 10 - xL, "Resid. Stress: " + st.residualStress.name);
        if (st.residualStress.valueMode != model::TableMode::Absolute)
            printAt(s, xL, yT - 53,
                    "Sref = " + fmt(platform::toSingle(st.residualStress.sref * u.stressFactor), "###0 ") +
                        u.stressLabel);
    }

    // K axis on the right.
    s.font.size = 8 * p.f;
    s.drawWidth = 1;
    model::AKTable &t = st.akTable;
    const int fc = p.frameColour;
    double pK = 0, nK = 0, dK = 1;
    double yTopK = 100;
    {
        // The bound with the larger magnitude sets the step. The two are exchanged so that the
        // same code serves both signs, and must be exchanged back below, because the tick and
        // curve code reads kMin and kMax in their proper order.
        const bool exchanged = std::fabs(t.kMin) > std::fabs(t.kMax);
        if (exchanged)
            SwapValues(t.kMax, t.kMin);
        const float kd = t.kMax, ko = t.kMin;
        double m = std::fabs(static_cast<double>(kd) * sf);
        dK = 1;
        if (m < 1) {
            m = 1;
        } else {
            // Brings the value into 1 to 10 and keeps the power of ten as the step. A displayed
            // maximum of 45 gives m = 4.5 and dK = 10, hence 5 steps and an axis up to 50. Exactly
            // 10 is not divided and gives 10 steps of 1.
            while (m > 10) {
                m /= 10;
                dK *= 10;
            }
        }
        double nd = roundUp(m);
        // Steps on the other side of zero: none if that bound does not cross zero, otherwise at
        // least one. With dK = 10 a minimum of -3 gives v = 0.3 and one step, down to -10.
        double no = 0;
        if (!(exchanged ? ko <= 0 : ko >= 0)) {
            const double v = std::fabs(static_cast<double>(ko) * sf) / dK;
            no = v < 1 ? 1 : roundUp(v);
        }
        yTopK = t.fMax > 0 && kd >= 0 ? 130 : 100;
        if (exchanged) {
            // Kd lay below zero: its count goes below, the other's above.
            SwapValues(t.kMax, t.kMin);
            pK = no;
            nK = nd;
        } else {
            pK = nd;
            nK = no;
        }
    }
    // Height per displayed unit of K. The sum of the steps is at least 1, so the division holds.
    // On the screen, 5 steps up and 1 down with dK = 10 and a top of 130 give sK = 225 / 6 / 10 =
    // 3.75, and the zero line yZ = -95 + 10 * 3.75 = -57.5.
    const double sK = (yTopK - y0) / (nK + pK) / dK;
    const double yZ = y0 + nK * dK * sK;
    // Moves the origin from the box bottom, where setUpPage() put it, to the zero line.
    st.diagramScale.originY = static_cast<float>(yZ);
    const double labelX = x0 + W + 10 + IntWidthDiff(static_cast<float>((nK + pK) * dK), 5);
    double minor = 0;
    if (t.kMin < 0) {
        for (int i = 1, end = loopEnd(s, platform::Axis::Y, 1, nK); i <= end; ++i) {
            const double y = yZ - i * dK * sK;
            printAt(s, labelX, y + 7, fmt(-i * dK, "####0"));
            s.line(x0 + W, y, x0 + W + 7, y, fc);
            if (!neglect)
                s.line(x0, y, x0 - 7, y, fc);
        }
        // With 10 steps the axis gets no minor ticks. Otherwise minor counts tenths of a step: 2
        // puts a tick at each 0.2 of it. The value is kept so that the positive side is divided in
        // the same way.
        if (nK < 10) {
            minor = minorStep(nK + pK);
            for (int i = 1, end = loopEnd(s, platform::Axis::Y, 1, 10 * nK / minor); i <= end; ++i) {
                const double y = yZ - i * dK * minor / 10 * sK;
                s.line(x0 + W, y, x0 + W + 3, y, fc);
                if (!neglect)
                    s.line(x0, y, x0 - 3, y, fc);
            }
        }
        // If residual stress is neglected, the F axis code below draws the zero line instead.
        if (!neglect) {
            s.drawStyle = DrawStyle::Dot;
            s.line(x0, yZ, x0 + W, yZ, fc);
            s.drawStyle = DrawStyle::Solid;
        }
    }
    for (int i = 0, end = loopEnd(s, platform::Axis::Y, 0, pK); i <= end; ++i) {
        const double y = yZ + i * dK * sK;
        printAt(s, labelX, y + 7, fmt(i * dK, "####0"));
        s.line(x0 + W, y, x0 + W + 7, y, fc);
        if (!neglect)
            s.line(x0, y, x0 - 7, y, fc);
    }
    if (pK < 10) {
        const double step = minor > 0 ? minor : minorStep(pK);
        for (int i = 1, end = loopEnd(s, platform::Axis::Y, 1, 10 * pK / step); i <= end; ++i) {
            const double y = yZ + i * dK * step / 10 * sK;
            s.line(x0 + W, y, x0 + W + 3, y, fc);
            if (!neglect)
                s.line(x0, y, x0 - 4, y, fc);
        }
    }

    // A crack range of zero (or no final size) has no crack scale: no
    // crack-size ticks and no curves, but the rest of the diagram.
    const float lf = u.lengthFactor;
    // Also protects the arithmetic below: xOf() and the curves divide by af - ai, and the loop
    // that multiplies m by 10 would never end for m = 0.
    const bool hasRange = af > ai && af > 0;
    if (hasRange) {
        // A major tick stands at each dX / div. With lf = 1, af = 25 gives m = 2.5 and ticks at 0,
        // 10 and 20; af = 4 gives div = 10 and a step of 1; af = 0.4 is raised to m = 4 with dX =
        // 1, a step of 0.1.
        double m = lf * af / 10, dX = 10, div = 1;
        if (lf * af < 10) {
            m = lf * af;
            div = 10;
        }
        while (m < 1) {
            m *= 10;
            dX /= 10;
        }
        while (m > 10) {
            m /= 10;
            dX *= 10;
        }
        const int n = static_cast<int>(m);
        const auto xOf = [&](double v) { return x0 + W * (v - lf * ai) / (lf * (af - ai)); };
        // Ticks are counted from size zero, so those left of ai have to be dropped. The small
        // margin keeps a tick that falls on a box edge but is moved outside by rounding.
        const double eps = 1e-9 * W;
        for (int i = 0, end = platform::markRowEnd(s, platform::Axis::X, 0, n); i <= end; ++i) {
            const double xv = xOf(i * dX / div);
            if (xv >= x0 - eps && xv <= x0 + W + eps)
                s.line(xv, yZ, xv, yZ - 4, fc);
        }
        for (int i = 0, end = platform::markRowEnd(s, platform::Axis::X, 0, 10.0 * n); i <= end; ++i) {
            const double xv = xOf(i * dX / (10 * div));
            if (xv >= x0 - eps && xv <= x0 + W + eps)
                s.line(xv, yZ, xv, yZ - 2, fc);
        }
    }

    // F axis on the left, while residual stress is neglected.
    double sF = 0;
    if (neglect) {
        const char *pattern = "###0.0";
        // F shares the zero line yZ with K; only its scale and the height it may reach are its
        // own.
        double yTopF = 110;
        if (t.fMax <= 0 && t.kMin >= 0)
            yTopF = 100;
        else if (t.fMax <= 0 && t.kMax <= 0 && t.kMin < 0)
            yTopF = std::nearbyint(yZ);
        // The box bottom serves as the zero line only if F is positive somewhere and neither F nor
        // K goes below zero.
        if (!(t.fMax > 0 && t.fMin >= 0 && t.kMin >= 0)) {
            s.drawStyle = DrawStyle::Dot;
            s.line(x0, yZ, x0 + W, yZ, fc);
            s.drawStyle = DrawStyle::Solid;
        }
        // Same exchange as for K, and again undone before the ticks are drawn.
        const bool exchanged = std::fabs(t.fMin) > std::fabs(t.fMax);
        if (exchanged)
            SwapValues(t.fMax, t.fMin);
        const float fd = t.fMax, fo = t.fMin;
        double M = std::fabs(static_cast<double>(fd));
        double dF = 1, nd = 1;
        // Three ranges of step. Below 0.1 the axis has a single step: M = 0.08 gives 0.1, while M
        // = 0.01 rounds to no step and gets 0.02. From 0.1 up to 1 it is one step of 1. Above that
        // the K rule applies: M = 12 gives dF = 10 and 2 steps. The pattern has a second decimal
        // for the small steps.
        if (M < 0.1) {
            dF = 0.1;
            nd = std::nearbyint(M / 0.1);
            if (nd < 1) {
                nd = 1;
                dF = 0.02;
            }
            pattern = "#0.0#";
        } else if (M >= 1) {
            dF = 1;
            while (M > 10) {
                M /= 10;
                dF *= 10;
            }
            nd = roundUp(M);
        }
        double no = 0;
        if (!(exchanged ? fo <= 0 : fo >= 0)) {
            const double v = std::fabs(static_cast<double>(fo)) / dF;
            // Half a step is the least amount reserved on the other side, where the K axis
            // reserves a whole one.
            no = v < 0.5 ? 0.5 : roundUp(v);
        }
        double pF = nd, nF = no;
        if (exchanged) {
            SwapValues(t.fMax, t.fMin);
            pF = no;
            nF = nd;
            sF = (yZ - y0) / nF / dF;
            if (pF != 0) {
                const double s2 = (yTopF - yZ - y0) / pF / dF; // as the axis has always scaled it
                if (sF > s2 && pF < nF)
                    sF = s2;
            }
        } else {
            // With nothing below zero, yZ is the box bottom: on the screen pF = 2 and dF = 1 give
            // sF = (110 + 95) / 2 = 102.5.
            sF = (yTopF - yZ) / (pF + nF) / dF;
        }
        double step = 0;
        if (t.fMin < 0) {
            // The zero line was placed for K, so the room below it may hold more F steps than nF.
            // The loop therefore runs to three times that count, and the test against y0 drops the
            // ticks that fall outside the box.
            for (int i = 1, end = loopEnd(s, platform::Axis::Y, 1, 3 * nF); i <= end; ++i) {
                const double y = yZ - i * dF * sF;
                if (y > y0)
                    s.line(x0, y, x0 - 7, y, fc);
                // Numbers move left as the step grows, but not beyond -90. On the screen a step of
                // 10 puts them at -78, and one of 100 is held at -90.
                if (y >= y0 && y < yZ + 280)
                    printAt(s, std::max(x0 - 48 - dF, -90.0), y + 7, fmt(-i * dF, pattern));
            }
            if (nF < 10) {
                step = minorStep(nF + pF);
                for (int i = 1, end = loopEnd(s, platform::Axis::Y, 1, 30 * nF / step); i <= end; ++i) {
                    const double y = yZ - i * dF * step / 10 * sF;
                    if (y > y0)
                        s.line(x0, y, x0 - 4, y, fc);
                }
            }
        }
        for (int i = 0, end = loopEnd(s, platform::Axis::Y, 0, pF); i <= end; ++i) {
            const double y = yZ + i * dF * sF;
            // Leaves out marks at the very top, since the box ends at 185 or 190.
            if (y < 185) {
                s.line(x0, y, x0 - 7, y, fc);
                printAt(s, std::max(x0 - 46 - dF, -90.0), y + 7, fmt(i * dF, pattern));
            }
        }
        if (pF < 10) {
            // Without a negative side no step has been chosen yet; otherwise both sides share the
            // same one.
            if (step <= 0)
                step = minorStep(pF);
            for (int i = 1, end = loopEnd(s, platform::Axis::Y, 1, 10 * pF / step); i <= end; ++i) {
                const double y = yZ + i * dF * step / 10 * sF;
                if (y < 185)
                    s.line(x0, y, x0 - 4, y, fc);
            }
        }
    }

    // The curves.
    if (hasRange) {
        const std::string path = st.dataPaths.workFolder + engine::SifVersusCrackFileName;
        try {
            // The whole table is read before the first line is drawn, so a file that fails part
            // way leaves axes without a partial curve.
            const std::vector<engine::SifTableRow> table = engine::ReadSifVersusCrack(path, g);
            // An aspect ratio of practically zero leaves out the curves of point B, although their
            // names stay in the legend.
            const bool surfaceCurve = twoPoint && crack.initialAspect > 0.00001;
            bool first = true;
            double px = x0, pfa = 0, pfc = 0, pka = 0, pkc = 0;
            for (const engine::SifTableRow &row : table) {
                // Sizes are in the same unit as ai and af here, so the length factor cancels out.
                // K needs its display factor before sK: a displayed 45 with sK = 3.75 and yZ =
                // -57.5 lands at 111.25.
                const double x = x0 + W * (row.a - ai) / (af - ai);
                const double yfa = row.fA * sF + yZ, yfc = row.fC * sF + yZ;
                const double yka = row.kA * sf * sK + yZ, ykc = row.kC * sf * sK + yZ;
                // The first row supplies its own heights as the starting point at the left edge.
                // If its size lies above ai, the curve begins with a level piece.
                if (first) {
                    pfa = yfa, pfc = yfc, pka = yka, pkc = ykc;
                    first = false;
                }
                if (neglect) {
                    s.drawWidth = 1;
                    if (surfaceCurve) {
                        s.drawStyle = DrawStyle::Dot;
                        s.line(px, pfc, x, yfc, kFCurve);
                    }
                    // The pen keeps its last style, so it must go back to solid after each dotted
                    // piece for point B.
                    s.drawStyle = DrawStyle::Solid;
                    s.line(px, pfa, x, yfa, kFCurve);
                }
                s.drawWidth = p.curveWidth;
                s.drawStyle = DrawStyle::Solid;
                s.line(px, pka, x, yka, kRed);
                if (twoPoint) {
                    s.drawStyle = DrawStyle::Dot;
                    if (surfaceCurve)
                        s.line(px, pkc, x, ykc, kBlue);
                }
                px = x, pfa = yfa, pfc = yfc, pka = yka, pkc = ykc;
            }
        } catch (const platform::RuntimeError &e) {
            readFailed(st, view, "a-K table", path, platform::errorTextWithoutPath(e, path), kSifTableTitle);
            return;
        }
    }
    view.setDefaultPointer();
}

// Writes what it finds into the program state: file version, row count, display geometry, load
// factor, crack sizes and K range. The second pass relies on the row count and initial aspect
// ratio stored by the first, so nothing may change them in between.
void DrawMaxSifDiagram(model::ProgramState &st, DrawSurface &s, SifDiagramView &view)
{
    const SifPage p = setUpPage(st, s, view, false);
    auto &rv = st.resultsView;
    model::DisplayGeometry &dg = st.displayGeometry;
    model::Units &u = st.units;
    model::Crack &crack = st.crack;
    model::AKTable &t = st.akTable;

    // First pass: the header, the ranges and the count.
    AnFileHeader h;
    float a0 = 0, af = 0;
    double lastAspect = 0;
    bool welded = false, flag2d = false;
    std::string letter = "S", unit = u.stressLabel;
    try {
        AnFileReader in = AnFileReader::openFile(rv.anFile);
        // Thrown so that a refused format takes the same way out as a read error, through
        // readFailed() below.
        if (!in.accepted())
            throw platform::RuntimeError(platform::ErrorCode::BadFileFormat, std::string(AnRefusedMessage));
        in.readHeader();
        h = in.header();
        // Sizes the legend shows as Singles: one beyond them refuses the file.
        CheckAnFileHeader(h);
        rv.aNVersion = h.version;
        ApplyDisplayGeometry(dg, h);
        welded = h.component == GeometryClass::WeldedJoint;
        // A plate with a semi-elliptical or corner crack carries c in its
        // records whatever the file's flag says: it is two-dimensional too.
        if (h.recordsCarryC() || (welded && h.plateCase == model::CrackCase::SemiElliptical))
            dg.ellipticalCrack = 1;
        flag2d = dg.ellipticalCrack == 1;
        // The load of a standard specimen is a force, shown as Fmax; other components show a
        // stress, Smax. The factor is stored in the units because the legend uses it further down.
        if (h.component == GeometryClass::StandardSpecimen) {
            unit = u.forceLabel;
            u.loadFactor = u.forceFactor;
            letter = "F";
        } else {
            u.loadFactor = u.stressFactor;
        }
        crack.sizeWord = flag2d || (welded && h.weldType < model::WeldType::Gusset) ? " Depth" : " Length";
        view.setCaption("frm_geom", "Max SIF versus Crack " + crack.sizeWord);
        const bool cross = h.version <= -3.4f;
        view.setGeomPointer(cross, cross && st.uiState.toolTipMode != model::ToolTipMode::Hide ? kGeomToolTip : "");
        // Set only once the header has been read and checked, so a file refused before this point
        // does not change the mode.
        st.uiState.showMode = model::ShowMode::AkResults;
        rv.rowCount = 0;
        AnRecord rec;
        // Stops at the record limit. rowCount then holds the number of records taken, and the
        // second pass plots just these.
        while (in.readRecord(rec)) {
            if (rv.rowCount >= st.runSettings.maxResultRecords)
                break;
            ++rv.rowCount;
            const float a = platform::toSingle(rec.a);
            if (a > af)
                af = a;
            if (flag2d && !welded) {
                crack.halfLength = rec.c;
                crack.aspect = rec.c != 0.0 ? a / rec.c : 0.0; // a record with c = 0 has a/c 0
            }
            lastAspect = crack.aspect;
            // A start size of zero means that no size has been taken yet. The first record with a
            // nonzero size thus fixes a0 and the initial aspect ratio, and the K range starts from
            // zero there.
            if (a0 == 0) {
                a0 = a;
                af = a;
                crack.initialAspect = crack.aspect;
                t.kMax = 0;
                t.kMin = 0;
            }
            // Both bounds start at 0, so the axis includes zero: if K is positive throughout, kMin
            // stays 0 and the axis has no part below zero.
            t.kMax = std::max({t.kMax, rec.kA, rec.kC});
            t.kMin = std::min({t.kMin, rec.kA, rec.kC});
            if (t.kMin > 0)
                t.kMin = 0;
        }
    } catch (const platform::RuntimeError &e) {
        readFailed(st, view, "a-N results file", rv.anFile, platform::errorTextWithoutPath(e, rv.anFile),
                   kAkRefusedTitle);
        return;
    }

    // Catches a file without records, where both sizes are still 0, as well as one with a single
    // crack size. The size axis divides by af - a0.
    if (af - a0 == 0.0f) {
        view.setDefaultPointer();
        platform::messageBox(kAkRefusedMessage, platform::Buttons::OK, platform::Icon::Information, kAkRefusedTitle);
        return;
    }

    // Box, sketch and the axis titles.
    drawPlotBox(st, s, view, p);
    const double x0 = p.x0, y0 = p.y0, W = p.W, R = p.right(), T = p.top();
    printAt(s, x0, y0 - 10, "ai");
    printAt(s, (x0 + W) / 2 - 40, y0 - 10, "Crack " + crack.sizeWord);
    printAt(s, R - 10, y0 - 10, "af");

    // K title and the curve key.
    s.drawWidth = p.curveWidth;
    s.drawStyle = DrawStyle::Dot;
    if (flag2d) {
        printAt(s, R + 10, T - 15, "Kb");
        s.line(R + 50, T - 22, R + 75, T - 22, kBlue);
    }
    s.drawStyle = DrawStyle::Solid;
    s.drawWidth = p.curveWidth;
    s.line(R + 50, T - 7, R + 75, T - 7, kRed);
    s.drawWidth = 1;
    printAt(s, R + 10, T, flag2d ? "Ka" : "K");
    printAt(s, R + 10, T - 27, sifUnit(u));

    // The data legend.
    const int cls = h.component;
    // The dimension lines of the legend are printed only for versions of -4.4 and lower.
    const bool from44 = h.version <= -4.4f;
    const double c1 = x0 + 400, c2 = x0 + 600;
    printAt(s, c1, T - 5, "ai =  " + asLength(u, a0));
    printAt(s, c1, T - 17, "af =  " + asLength(u, af));
    if (flag2d) {
        // The first pass computes no ratio from the records of a welded joint, so the legend's
        // start value is set here.
        if (welded)
            crack.initialAspect = 1.0;
        std::string text = "a/c = " + fmt(crack.initialAspect, "0.0##") + " - ";
        // A last ratio of zero prints nothing after the dash.
        if (lastAspect > 0)
            text += fmt(lastAspect, "0.0##");
        printAt(s, c1, T - 29, text);
    }
    if (from44 && (flag2d || welded || cls == GeometryClass::Cylinder || cls == GeometryClass::EmbeddedCrack)) {
        printAt(s, c1, T - 41,
                cls == GeometryClass::EmbeddedCrack ? std::string("t   =  inf ") : "t   =   " + asLength(u, h.thickness));
        if (cls == GeometryClass::Cylinder)
            printAt(s, c1, T - 53, "Ri  =   " + asLength(u, h.width));
    } else if (from44) {
        printAt(s, c1, T - 29, "W =  " + asLength(u, h.width));
        if (cls == GeometryClass::StandardSpecimen)
            printAt(s, c1, T - 41, "t   =   " + asLength(u, h.thickness));
    }
    // Shares its place with the radius line of a cylinder; the two cannot both appear, since they
    // belong to different component classes.
    if (welded && h.weldType >= 3 && h.weldType <= 5)
        printAt(s, c1, T - 53, "Kt = " + fmt(h.kt, "#0.0#") + " " + h.scfMarker);
    const bool tension = welded || cls == GeometryClass::StandardSpecimen;
    printAt(s, c2, T - 5, std::string(tension ? "Specimen " : "Crack ") + "Loading: ");
    if (tension)
        printAt(s, c2, T - 17, "TENSION");
    else if (h.crackLoadingShape == 2)
        printOnOneLine(s, c2, T - 17, R - 10 - c2, h.crackLoadingName);
    else
        printAt(s, c2, T - 17,
                "LINEAR (" + fmt(h.crackLoadingFirst, "##0.0") + ", " + fmt(h.crackLoadingLast, "#0.0") + ")");
    printAt(s, c2, T - 29, letter + "max = " + fmt(platform::toSingle(h.sMax * u.loadFactor), "####0.0 ") + unit);
    if (h.residualMode == 2.0f) {
        printOnOneLine(s, c2, T - 41, R - 10 - c2, "Resid. Stress: " + h.residualName);
        if (h.residualSref != 1.0f)
            printAt(s, c2, T - 53,
                    "Sref = " + fmt(platform::toSingle(h.residualSref * u.stressFactor), "###0.0 ") + u.stressLabel);
    }

    // K axis: numbers right of the box, ticks on both edges.
    s.font.size = 8 * p.f;
    const float fK = u.sifFactor;
    const int gc = p.frameColour;
    // Works like the K axis of DrawSifDiagram(). With a factor of 1, a range of -30 to 12 is
    // exchanged: 30 gives a step of 10 and nA = 3, and the 12 then gives nB = 2. Exchanging the
    // counts back leaves 2 steps up and 3 down.
    const bool exchanged = std::fabs(t.kMin) > std::fabs(t.kMax);
    if (exchanged)
        SwapValues(t.kMax, t.kMin);
    double step = 1, v = std::fabs(static_cast<double>(t.kMax) * fK);
    if (v < 1) {
        v = 1;
    } else {
        while (v > 10) {
            v /= 10;
            step *= 10;
        }
    }
    double nA = roundUp(v), nB = 0;
    // After the exchange the smaller bound has the opposite direction, so the sign lets one test
    // tell whether it crosses zero.
    const double sign = exchanged ? -1 : 1;
    if (!(t.kMin * sign >= 0)) {
        const double w = std::fabs(static_cast<double>(t.kMin) * fK / step);
        nB = w < 1 ? 1 : roundUp(w);
    }
    // Must be read before the bounds are exchanged back: kMax still holds the bound of larger
    // magnitude here, so a mainly negative range gets the lower top of 100.
    const double yTop = t.kMax > 0 ? 130 : 100;
    if (exchanged) {
        SwapValues(t.kMax, t.kMin);
        SwapValues(nA, nB);
    }
    const double nUp = nA, nDown = nB;
    // With 2 steps up and 3 down of 10 each, the screen gets sy = 195 / 5 / 10 = 3.9 and the zero
    // line at -95 + 30 * 3.9 = 22.
    const double sy = (yTop - y0) / (nDown + nUp) / step;
    const double yZ = y0 + nDown * step * sy;
    st.diagramScale.originY = static_cast<float>(yZ);
    const double labelX = R + 10 + IntWidthDiff(static_cast<float>((nDown + nUp) * step), 5);
    double m = 0;
    if (t.kMin < 0) {
        for (int i = 1, end = loopEnd(s, platform::Axis::Y, 1, nDown); i <= end; ++i) {
            const double y = yZ - i * step * sy;
            printAt(s, labelX, y + 7, fmt(-i * step, "####0"));
            s.line(R, y, R + 7, y, gc);
            s.line(x0, y, x0 - 7, y, gc);
        }
        if (nDown < 10) {
            const double all = nDown + nUp;
            m = all < 4 ? 1 : all <= 6 ? 2 : 5;
            for (int i = 1, end = loopEnd(s, platform::Axis::Y, 1, nDown * 10 / m); i <= end; ++i) {
                const double y = yZ - i * step * sy * m / 10;
                s.line(R, y, R + 3, y, gc);
                s.line(x0, y, x0 - 3, y, gc);
            }
        }
        s.drawStyle = DrawStyle::Dot;
        s.line(x0, yZ, R, yZ, gc);
        s.drawStyle = DrawStyle::Solid;
    }
    for (int i = 0, end = loopEnd(s, platform::Axis::Y, 0, nUp); i <= end; ++i) {
        const double y = yZ + i * step * sy;
        printAt(s, labelX, y + 7, fmt(i * step, "####0"));
        s.line(R, y, R + 7, y, gc);
        s.line(x0, y, x0 - 7, y, gc);
    }
    if (nUp < 10) {
        // Keeps the division chosen for the negative side, so that the ticks above and below zero
        // match.
        if (m < 1)
            m = nUp < 4 ? 1 : nUp <= 6 ? 2 : 5;
        for (int i = 1, end = loopEnd(s, platform::Axis::Y, 1, nUp * 10 / m); i <= end; ++i) {
            const double y = yZ + i * step * sy * m / 10;
            s.line(R, y, R + 3, y, gc);
            s.line(x0, y, x0 - 4, y, gc);
        }
    }

    // Crack-size axis: ticks only.
    const float fL = u.lengthFactor;
    double pc = 10, vc = af * fL / 10.0, q = 1;
    const double sx = W / (af - a0) / fL;
    if (af * fL < 10) {
        vc *= 10;
        q = 10;
    }
    // Settles when vc lies between 1 and 10, which needs an af above zero. A major tick then
    // stands at each pc / q: a displayed af of 25 gives a step of 10, and one of 4 starts with q =
    // 10 and gives a step of 1.
    for (;;) {
        if (vc < 1) {
            pc /= 10;
            vc *= 10;
        } else if (vc > 10) {
            pc *= 10;
            vc /= 10;
        } else {
            break;
        }
    }
    const int nv = static_cast<int>(vc);
    const double eps = 1e-9 * W;
    for (int i = 0, end = platform::markRowEnd(s, platform::Axis::X, 0, nv); i <= end; ++i) {
        // Measured from the left edge of the box, so sizes below a0 come out negative and are
        // dropped by the test that follows.
        const double x = sx * (pc * i / q - a0 * fL);
        if (x >= -eps && x <= W + eps)
            s.line(x0 + x, y0, x0 + x, y0 - 4, gc);
    }
    for (int i = 0, end = platform::markRowEnd(s, platform::Axis::X, 0, 10.0 * nv); i <= end; ++i) {
        const double x = sx * (pc * i * m / 10 / q - a0 * fL);
        if (x >= -eps && x <= W + eps)
            s.line(x0 + x, y0, x0 + x, y0 - 2, gc);
    }

    // Second pass: the curves.
    try {
        AnFileReader in = AnFileReader::openFile(rv.anFile);
        // The file is opened anew and could have been replaced since the first pass, so its format
        // is tested again.
        if (!in.accepted())
            throw platform::RuntimeError(platform::ErrorCode::BadFileFormat, "the file has changed");
        in.readHeader();
        const bool inPlaneCorner = cls == GeometryClass::Plate && h.plateCase == model::CrackCase::Corner &&
                                   dg.cornerPlane == model::CornerPlane::InPlane;
        const bool surfaceCurve = flag2d && !welded;
        double px = x0, pa = 0, pcy = 0;
        AnRecord rec;
        for (int k = 1; k <= rv.rowCount; ++k) {
            // Fewer records than were counted is an error, not a shorter curve, because the axes
            // were scaled for all of them.
            if (!in.readRecord(rec))
                throw platform::RuntimeError(platform::ErrorCode::InputPastEndOfFile,
                                             "the file has changed: it ends before record " + std::to_string(k));
            double a = platform::toSingle(rec.a);
            if (surfaceCurve)
                crack.halfLength = rec.c;
            // The exchange makes x follow crack.halfLength, which holds the record's c if
            // surfaceCurve is set, and leaves a in that field.
            if (inPlaneCorner)
                SwapValues(a, crack.halfLength);
            const double x = x0 + (a - a0) * sx * fL;
            const double ya = yZ + rec.kA * fK * sy, yc = yZ + rec.kC * fK * sy;
            // Gives the first piece its own heights as a start, so no line is drawn up from zero.
            if (k == 1)
                pa = ya, pcy = yc;
            s.drawWidth = p.curveWidth;
            s.drawStyle = DrawStyle::Solid;
            s.line(px, pa, x, ya, kRed);
            if (surfaceCurve) {
                s.drawStyle = DrawStyle::Dot;
                if (crack.initialAspect > 0.00001)
                    s.line(px, pcy, x, yc, kBlue);
            }
            px = x, pa = ya, pcy = yc;
        }
    } catch (const platform::RuntimeError &e) {
        // Records are plotted as they are read, so the part of the curves drawn before the error
        // stays on the surface.
        readFailed(st, view, "a-N results file", rv.anFile, platform::errorTextWithoutPath(e, rv.anFile),
                   kAkRefusedTitle);
        return;
    }
    // The last curve piece may leave a dotted or thick pen, which whatever is drawn next on this
    // surface would take over.
    s.drawStyle = DrawStyle::Solid;
    s.drawWidth = 1;
    view.setDefaultPointer();
}

} // namespace zemlo::results
