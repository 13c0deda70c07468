#include "material/dadn_diagram.h"

#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"
#include "units/units.h"

#include <string>

namespace zemlo::material {

using model::GrowthLaw;
using platform::ControlView;
using platform::DiagramLayout;
using platform::drawArrowAxes;
using platform::DrawSurface;
using platform::paperLayout;
using platform::printAt;
using platform::printDownward;
using platform::printPaneFrame;
using platform::screenPaneLayout;
using platform::setDiagramScale;
using platform::setFont;
using platform::SurfaceRole;

namespace {

using namespace platform::palette;

// The x-axis title ΔK (with a suffix such as "th"): "D" in Symbol, then the
// rest a little lower in the text font.
void printDelta(DrawSurface &s, double x, double yAxis, float f, const std::string &rest)
{
    s.currentX = x;
    s.currentY = yAxis - 30;
    setFont(s, "Symbol", 7 * f);
    s.print("D", false);
    s.font.size = 6.5 * f;
    s.currentY = yAxis - 50;
    s.font.name = "Microsoft Sans Serif";
    s.print(rest, false);
}

bool twoOrCustom(int law) { return law == GrowthLaw::TwoParam || law == GrowthLaw::Custom; }

// The distribution tags shown (and printed) for the rows of C, n, Kc and Kth
// (tags 0, 1, 2, 3): all four for a crack growth analysis, Kth for a
// tolerable crack, Kc for a critical crack, none for a K-a diagram; none at
// all in a deterministic analysis.
bool tagShown(const model::AnalysisOptions &o, int tag)
{
    if (o.analysisKind != model::AnalysisKind::Probabilistic)
        return false;
    switch (o.target) {
    case model::AnalysisTarget::CrackGrowth: return true;
    case model::AnalysisTarget::TolerableCrack: return tag == 3;
    case model::AnalysisTarget::CriticalCrack: return tag == 2;
    default: return false;
    }
}

} // namespace

DiagramLayout daDnPaperLayout(const DrawSurface &s, const model::LayoutScale &scale)
{
    return paperLayout(s, scale, {0.485f, 0.5f, 0.5f}, 100);
}

DaDnCorners daDnCorners(float x0, float xR, float yB, float yT)
{
    DaDnCorners c;
    const float a = (x0 + xR) / 5, b = (yB + yT) / 4;
    const float xe = 0.65f * (x0 + xR), ye = 0.7f * (yB + yT);
    c.x[1] = a;
    c.y[1] = b;
    c.x[2] = 0.3f * (a + xe);
    c.y[2] = 0.4f * (b + ye);
    c.x[3] = 0.5f * (a + xe);
    c.y[3] = 0.48f * (b + ye);
    c.x[4] = 0.68f * (a + xe);
    c.y[4] = 0.6f * (b + ye);
    c.xEnd = xe;
    c.yEnd1 = 0.85f * yT;
    c.yEnd2 = 0.95f * yT;
    return c;
}

void drawDaDnDiagram(model::ProgramState &st, DrawSurface &s, ControlView &view)
{
    const model::AnalysisOptions &o = st.analysisOptions;
    const model::DaDnSegments &seg = st.daDnSegments;
    const int law = o.law;
    const bool screen = s.role() == SurfaceRole::Screen;

    // 1. Set-up.
    setFont(s, "Arial", 9);
    s.foreColour = kBlack;
    s.drawWidth = 1;
    s.drawStyle = platform::DrawStyle::Solid;

    // 2. Layout.
    const DiagramLayout l = screen ? screenPaneLayout(s, view, "frm_dN", "Pic_dN", st.layoutScale)
                                   : daDnPaperLayout(s, st.layoutScale);
    const float W = l.width, H = l.height, f = l.font, u = l.unit;

    // 3. Coordinates: y upward, the origin at the box's lower-left corner.
    setDiagramScale(s, l.left, l.lift);
    const float x0 = 0.1f * W, xR = 0.88f * W, yB = 0.15f * H, yT = 0.9f * H;

    // 4. The paper frame and title.
    if (!screen) {
        printPaneFrame(s, view.text("frm_dN"), W, H, x0, f);
        setFont(s, "Microsoft Sans Serif", 9 * f);
    }

    // 5. Axes and their titles.
    setFont(s, "Microsoft Sans Serif", 6.5 * f);
    printDownward(s, "da/dN", x0 - 250 * f, yT, f);
    drawArrowAxes(s, x0, yB, xR, yT, kBlack);
    printDelta(s, xR - 400 * f, yB, f, "K");

    // 6. Corner points.
    const DaDnCorners c = daDnCorners(x0, xR, yB, yT);

    // 7. Marker of the segment shown.
    const int k = seg.shown >= 1 && seg.shown <= 4 ? seg.shown : 1;
    printDelta(s, c.x[k], yB, f, k == 1 ? "Kth" : "Ktr");
    view.setText("dN", 3, k == 1 ? "Kth=" : "Ktr=");

    // 8. The curve.
    s.drawWidth = static_cast<int>(3 * u);
    s.line(c.x[1], yB, c.x[1], c.y[1], kRed);
    s.drawWidth = static_cast<int>(2 * u);
    if (twoOrCustom(law))
        for (int i = 2; i <= seg.count && i <= 4; ++i)
            s.lineTo(c.x[i], c.y[i], kRed);
    s.lineTo(c.xEnd, c.yEnd1, kRed);
    s.lineTo(c.xEnd, c.yEnd2, kRed);

    // 9. Units label.
    const float lift = law == GrowthLaw::Walker || law == GrowthLaw::TwoParam ? 250.0f : 0.0f;
    const model::Units &units = st.units;
    setFont(s, "Microsoft Sans Serif", 8 * f);
    printAt(s, xR - 1300 * f, yB + (1000 - lift) * f,
            "[" + units.rateLengthLabel + "/cyc," + units.stressLabel + "V" + units.rateLengthLabel + "]");
    s.drawStyle = platform::DrawStyle::Solid;
    s.drawWidth = 1;

    // 10. The legend.
    if (!screen) {
        setFont(s, "Microsoft Sans Serif", 9 * f);
        std::string heading = "( " + st.materialData.lawName + " ) ";
        if (twoOrCustom(law))
            heading += "[" + view.text("dN_CGlaw", 0) + " " + view.text("dN_CGlaw", 1) + "]";
        printAt(s, xR - 1300 * f, yB + (l.legendLift + 2600) * f, heading);
        struct Row { float d; int label; const char *box; int tag; };
        const Row rows[] = {{2300, 0, "dNCt", 0}, {2050, 1, "dNnt", 1},   {1800, 2, "dNrt", -1},
                            {1550, 3, "dNktht", 3}, {1300, 4, "dNKct", 2}, {1050, 7, "dnGamt", -1}};
        for (const Row &r : rows) {
            if (r.label == 7 && law != GrowthLaw::Walker && law != GrowthLaw::TwoParam)
                continue;
            printAt(s, xR - 1200 * f, yB + r.d * f, view.text("dN", r.label));
            std::string value = view.text(r.box);
            if (r.tag >= 0) {
                value += "  ";
                if (tagShown(o, r.tag))
                    value += view.text("dN_distr", r.tag);
            }
            printAt(s, xR - 700 * f, yB + r.d * f, value);
        }
        // The E row: its label already carries the value and the unit.
        if (view.visible("dN", 5))
            printAt(s, xR - 1200 * f, yB + (700 - lift) * f, view.text("dN", 5));
        return;
    }

    // Screen 1: pointer and tool tip of the picture.
    if (o.jxModel == 1) {
        view.setPointer("Pic_dN", -1, platform::Pointer::Crosshair);
        view.setToolTip("Pic_dN", -1,
                        st.uiState.toolTipMode == model::ToolTipMode::Hide ? "" : "Right click to change the display");
    } else {
        view.setPointer("Pic_dN", -1, platform::Pointer::Default);
        view.setToolTip("Pic_dN", -1, "");
    }

    // Screen 2: law name and segment indicator, placed by their widths.
    const float labelLeft = xR - 1300 * f, boxLeft = xR - 870 * f;
    const float headTop = yB + 2600 * f;
    view.setLeft("dN", 6, labelLeft);
    view.setTop("dN", 6, headTop);
    view.setText("dN", 6, "( " + st.materialData.lawName + " ) ");
    view.setLeft("dN_CGlaw", 0, labelLeft + view.width("dN", 6));
    view.setTop("dN_CGlaw", 0, headTop);
    view.setLeft("dN_CGlaw", 1, view.left("dN_CGlaw", 0) + view.width("dN_CGlaw", 0));
    view.setTop("dN_CGlaw", 1, headTop);

    // Screen 3: rows.
    struct ScreenRow { float d; int label; const char *box; };
    const ScreenRow rows[] = {{2300, 0, "dNCt"}, {2050, 1, "dNnt"},  {1800, 2, "dNrt"},  {1550, 3, "dNktht"},
                              {1300, 4, "dNKct"}, {1050, 7, "dnGamt"}, {700 - lift, 5, "dnEt"}};
    for (const ScreenRow &r : rows) {
        view.setLeft("dN", r.label, labelLeft);
        view.setTop("dN", r.label, yB + r.d * f);
        view.setLeft(r.box, -1, boxLeft);
        view.setTop(r.box, -1, yB + r.d * f);
    }
    const int tagRow[4] = {0, 1, 4, 3}; // tags of C, n, Kc, Kth by the rows of their labels
    for (int i = 0; i < 4; ++i)
        view.setTop("dN_distr", i, view.top("dN", tagRow[i]));
    view.setBackColour("dnGamt", -1, st.colours.material);
    view.setBackColour("dnEt", -1, st.colours.material);

    // Screen 4: captions, and the E row with the unit right of the box.
    const bool twoParam = law == GrowthLaw::TwoParam;
    view.setText("dN", 1, twoParam ? "Ga= " : "n = ");
    view.setText("dN", 7, twoParam ? "p = " : "Ga= ");
    view.setText("dN", 5, "E = ");
    view.setLeft("dnEt", -1, view.left("dN", 5) + view.width("dN", 5));
    const float e = st.materialData.youngsModulus * units.stressFactor;
    const std::string eText = platform::formatNumber(e, "######0");
    view.setText("dnEt", -1, eText);
    view.setWidth("dnEt", -1, 110 * f * static_cast<float>(eText.size()));
    view.setText("dN", 5, "E = " + platform::formatNumber(e, "######0  ") + units.stressLabel);

    // Screen 5: the factor of the growth constant for the segment shown.
    st.units.growthConstantFactor = units::growthConstantFactor(units, seg.n[k]);

    // Screen 6: the other box texts.
    const float sif = units.sifFactor;
    view.setText("dnGamt", -1, platform::formatNumber(st.materialData.gamma, "0.0##"));
    view.setText("dNCt", -1,
                 platform::formatNumber(static_cast<double>(st.units.growthConstantFactor) * seg.c[k], "0.0##E+#0"));
    view.setText("dNnt", -1, platform::formatNumber(seg.n[k], "#0.0##"));
    view.setText("dNrt", -1, platform::formatNumber(st.materialData.stressRatio, "#0.0##"));
    view.setText("dNktht", -1, platform::formatNumber(sif * seg.ktr[k], "#0.0##"));
    view.setText("dNKct", -1, platform::formatNumber(sif * st.nominal.kc, "###0.0#"));

    // Screen 7: visibility, enabling, and segment 1 as the nominal constants.
    const bool third = law == GrowthLaw::Walker || twoParam;
    view.setVisible("dN", 7, third);
    view.setVisible("dnGamt", -1, third);
    view.setEnabled("dnGamt", -1, true);
    view.setEnabled("dNrt", -1, law == GrowthLaw::Paris || law == GrowthLaw::Custom);
    view.setEnabled("dNktht", -1, !(twoOrCustom(law) && k > 1));
    view.setVisible("dN_CGlaw", 0, twoOrCustom(law));
    view.setVisible("dN_CGlaw", 1, twoOrCustom(law));
    if (twoOrCustom(law)) {
        st.nominal.n = seg.n[1];
        st.nominal.c = seg.c[1];
        st.materialData.gamma = seg.gamma[1];
        st.nominal.kth = seg.ktr[1];
    }

    // Screen 8: distribution tags.
    for (int i = 0; i < 4; ++i) {
        view.setLeft("dN_distr", i, xR);
        view.setVisible("dN_distr", i, false);
        if (tagShown(o, i))
            view.setVisible("dN_distr", i, true);
    }
}

} // namespace zemlo::material
