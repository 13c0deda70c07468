/*
 * Draws the curve on the surface it is given and, for the screen, also places and fills the pane's
 * controls. One routine serves both outputs: the surface role picks the layout, cyclicRangeDivisor
 * sets the stress at which the curve ends, and that end point fixes both axis scales before points
 * from cyclicStrain are joined. Paper output stops after the curve, so the control changes that
 * follow belong to the screen alone.
 */
#include "material/cyclic_curve.h"

#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"

#include <cmath>
#include <string>

namespace zemlo::material {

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
using platform::SurfaceRole;

namespace {

using namespace platform::palette;

constexpr int kCurve = 192 + 65536 * 192; // (192, 0, 192)

} // namespace

double cyclicRangeDivisor(double nPrime)
{
    if (nPrime >= 0.1)
        return 2.0;
    if (nPrime >= 0.05)
        return 1.2;
    return 1.05;
}

double cyclicStrain(double stress, double kPrime, double nPrime, double e)
{
    // Elastic plus plastic strain. All three constants must be positive, which drawCyclicCurve
    // tests before calling.
    return stress / e + std::pow(stress / kPrime, 1.0 / nPrime);
}

DiagramLayout cyclicPaperLayout(const DrawSurface &s, const model::LayoutScale &scale)
{
    return paperLayout(s, scale, {0.1f, 0.1f, 0.1f}, 0);
}

void drawCyclicCurve(model::ProgramState &st, DrawSurface &s, ControlView &view)
{
    const model::MaterialData &m = st.materialData;
    const model::Units &units = st.units;
    const bool screen = s.role() == SurfaceRole::Screen;
    const float layoutY = st.layoutScale.yOrOne();

    // 1. Set-up.
    s.font = platform::SurfaceFont{"Arial", 9, false, false};
    s.foreColour = kBlack;
    s.drawWidth = 1;
    s.drawStyle = platform::DrawStyle::Solid;

    // 2. Layout.
    const DiagramLayout l = screen ? screenPaneLayout(s, view, "frm_Cyc", "Pic_Cyc", st.layoutScale)
                                   : cyclicPaperLayout(s, st.layoutScale);
    const float W = l.width, H = l.height, f = l.font, u = l.unit;

    // 3. Coordinates.
    setDiagramScale(s, l.left, l.lift);
    const float x0 = 0.1f * W, xR = 0.9f * W, y0 = 0.15f * H, yT = 0.9f * H;

    // 4. Paper: frame, title and the six values as the labels show them.
    if (!screen) {
        printPaneFrame(s, view.text("frm_Cyc"), W, H, x0, f);
        s.font = platform::SurfaceFont{"Microsoft Sans Serif", 9 * f, false, false};
        // The captions are read from the labels rather than formatted from the state, so paper
        // shows what the last screen drawing or cyclicLostFocus wrote there.
        printAt(s, x0 + 1050 * f, yT + 50 * f, view.text("Cyc_lab", 0) + "  ");
        printAt(s, x0 + 3250 * f, yT + 50 * f, view.text("Cyc_lab", 2));
        printAt(s, x0 + 1050 * f, yT - 200 * f, view.text("Cyc_lab", 1));
        printAt(s, x0 + 3250 * f, yT - 200 * f, view.text("Cyc_lab", 3));
        printAt(s, x0 + 1050 * f, yT - 450 * f, view.text("Cyc_lab", 5));
        printAt(s, x0 + 3250 * f, yT - 450 * f, view.text("Cyc_lab", 4));
    }

    // 5. Axes.
    s.font = platform::SurfaceFont{"Microsoft Sans Serif", 6.5 * f, false, false};
    s.drawWidth = 1;
    printDownward(s, "STRESS", x0 - 220 * f, yT, f);
    drawArrowAxes(s, x0, y0, xR, yT, kBlack);
    printAt(s, xR - 600 * f, y0 - 80 * f, "STRAIN");

    // 6. The curve; without a positive K', n' and E it cannot be computed,
    // and the diagram keeps its axes and titles only.
    const double kPrime = m.cyclicCoefficient, nPrime = m.cyclicExponent, e = m.youngsModulus;
    if (kPrime > 0 && nPrime > 0 && e > 0) {
        s.drawWidth = static_cast<int>(2 * u);
        const double divisor = cyclicRangeDivisor(nPrime);
        const double sMax = kPrime / divisor;
        // With K' = 1000, n' = 0.1 and E = 200000 the curve ends at stress 500 and strain 0.0025 +
        // 0.5^10, about 0.0035.
        const double strainMax = cyclicStrain(sMax, kPrime, nPrime, e);
        const double xScale = 0.95 * (xR - x0) / strainMax;
        // K' and the divisor cancel at the end point: sMax * yScale is 1.5 / 2 of the axis height
        // for any material.
        const double yScale = 1.5 * divisor * (yT - y0) / (2 * kPrime);
        // Sets the starting point, since lineTo is given only the end of each segment.
        s.pset(x0, y0, kBlack);
        // Steps run in stress because strain follows from it directly, while the reverse has no
        // closed form; i = 40 lands on sMax.
        for (int i = 1; i <= 40; ++i) {
            const double stressI = i * sMax / 40;
            s.lineTo(x0 + cyclicStrain(stressI, kPrime, nPrime, e) * xScale, y0 + stressI * yScale, kCurve);
        }
    }
    s.drawWidth = 1;
    if (!screen)
        return;

    // 7. The screen: pointer, tool tip, and the labels and boxes.
    view.setPointer("Pic_Cyc", -1, platform::Pointer::Crosshair);
    view.setToolTip("Pic_Cyc", -1,
                    st.uiState.toolTipMode == model::ToolTipMode::Hide ? "" : "Right click to change the display");
    const float sf = units.stressFactor;
    const float pictureWidth = W;
    struct Field {
        int i;
        float left, top;
        const char *prefix;
        std::string box, caption;
        float perCharacter;
    };
    // The box shows K' as entered, while the curve above is computed from cyclicCoefficient, the
    // value in use.
    const double kNominal = m.cyclicCoefficientNominal * sf;
    const float syShown = m.cyclicYieldStress * sf, eShown = m.youngsModulus * sf;
    const double rShown = m.blockSize * units.lengthFactor;
    const Field fields[] = {
        {0, 0.24f * pictureWidth, yT, "K' = ", platform::formatNumber(kNominal, "###0.0"),
         platform::formatNumber(kNominal, "###0.0  ") + units.stressLabel, 100},
        {3, 0.63f * pictureWidth, yT, "Sy  = ", platform::formatNumber(syShown, "####0.0#"),
         platform::formatNumber(syShown, "####0.0#  ") + units.stressLabel, 100},
        {1, 0.24f * pictureWidth, yT - 250 * layoutY, "n' =  ", platform::formatNumber(m.cyclicExponent, "#0.0###"),
         platform::formatNumber(m.cyclicExponent, "#0.0###"), 100},
        {2, 0.63f * pictureWidth, yT - 250 * layoutY, "E = ", platform::formatNumber(eShown, "#######0"),
         platform::formatNumber(eShown, "#######0  ") + units.stressLabel, 110},
        {4, 0.63f * pictureWidth, yT - 500 * layoutY, "v =  ", platform::formatNumber(m.poissonRatio, "0.0##"),
         platform::formatNumber(m.poissonRatio, "0.0##  "), 100},
        {5, 0.24f * pictureWidth, yT - 500 * layoutY, "r  =  ", platform::formatNumber(rShown, "0.0#####"),
         platform::formatNumber(rShown, "0.0#####  ") + units.lengthLabel, 100},
    };
    for (const Field &fd : fields) {
        view.setLeft("Cyc_lab", fd.i, fd.left);
        view.setTop("Cyc_lab", fd.i, fd.top);
        // The label holds just its prefix while its width is read, so the box lands right after
        // "K' = ". The full caption must go in afterwards, or the box would be pushed past the
        // value and unit.
        view.setText("Cyc_lab", fd.i, fd.prefix);
        const float w = view.width("Cyc_lab", fd.i);
        view.setLeft("Cyc_par", fd.i, fd.left + w);
        view.setTop("Cyc_par", fd.i, fd.top);
        view.setText("Cyc_par", fd.i, fd.box);
        view.setBackColour("Cyc_par", fd.i, st.colours.material);
        // Width follows the text length: "1000.0" has 6 characters, so at 100 each and f = 1 the
        // box is 600 wide.
        view.setWidth("Cyc_par", fd.i, f * static_cast<float>(fd.box.size()) * fd.perCharacter);
        view.setText("Cyc_lab", fd.i, fd.prefix + fd.caption);
    }
    view.setVisible("Cyc_lab", 4, true);
    view.setVisible("Cyc_par", 4, true);
    view.setTop("dN_distr", 4, view.top("Cyc_lab", 0));
    // Measured from the full K' caption, so this has to come after the loop.
    view.setLeft("dN_distr", 4, view.left("Cyc_lab", 0) + view.width("Cyc_lab", 0) + 100 * f);
    view.setVisible("dN_distr", 4, false);
}

} // namespace zemlo::material
