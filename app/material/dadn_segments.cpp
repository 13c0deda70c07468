/*
 * Forms the transitions between neighbouring segments from their C and n, and checks the chain,
 * shortens it and steps through it. The arrays are used from index 1, and entry i of ktr belongs
 * to the join of segments i − 1 and i, so entry 1 has no pair below it. Both the check and the
 * label handler get their transitions from segmentTransition. checkDN and checkContDN work on
 * arrays handed in, while the other routines use the segments held in the program state.
 */
#include "material/dadn_segments.h"

#include "material/dadn_diagram.h"
#include "material/material_edit.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zemlo::material {

using model::GrowthLaw;
using model::ProgramState;
using model::int16;
using platform::ControlView;

namespace {

constexpr const char *kTitle = "da/dN Data";

// The integer formed by the last character of a label's caption, or
// `otherwise` when that is no digit.
int lastDigit(const std::string &caption, int otherwise)
{
    // One digit is enough because the count stays within 4: "2" gives 2 and "of 3" gives 3.
    if (caption.empty() || caption.back() < '0' || caption.back() > '9')
        return otherwise;
    return caption.back() - '0';
}

// Segment j of the arrays takes the values of segment j + 1, for j = from ..
// cg − 1; the last one is cleared and the count lowered.
void dropSegment(int from, int16 &cg, SegmentC &c, SegmentValues &n, SegmentValues &kth, SegmentValues &gam)
{
    // Ascending order matters, since each entry must be read before it is overwritten. With cg = 4
    // and from = 2, segment 3 goes to 2, 4 goes to 3, slot 4 is cleared and the count becomes 3.
    for (int j = from; j < cg; ++j) {
        c[j] = c[j + 1];
        n[j] = n[j + 1];
        gam[j] = gam[j + 1];
        kth[j] = kth[j + 1];
    }
    // A C of 0 marks a segment as unfilled for recomputeTransitions, checkDN and the label
    // handler.
    c[cg] = 0;
    n[cg] = 0;
    gam[cg] = 0;
    kth[cg] = 0;
    --cg;
}

} // namespace

double transitionPowerForm(double c1, float n1, double c2, float n2)
{
    // For C1 = 1, n1 = 4, C2 = 16, n2 = 2 this gives 16^(1/2) = 4, and both laws then yield 256.
    return std::pow(c2 / c1, 1.0 / (static_cast<double>(n1) - static_cast<double>(n2)));
}

double transitionLogForm(double c1, float n1, double c2, float n2)
{
    // Subtracting logarithms avoids the quotient C2 / C1; the result may differ from the power
    // form in its last bits.
    return std::exp((std::log(c2) - std::log(c1)) / (static_cast<double>(n1) - static_cast<double>(n2)));
}

std::optional<float> segmentTransition(int law, double cLower, float nLower, double c, float n)
{
    // Equal exponents would divide by zero. Written as !(c > 0), the test also turns away a NaN.
    if (n == nLower || !(cLower > 0) || !(c > 0))
        return std::nullopt;
    const double k = law == GrowthLaw::TwoParam ? transitionPowerForm(cLower, nLower, c, n)
                                                : transitionLogForm(cLower, nLower, c, n);
    // The range is tested before the cast, because converting a double beyond the range of float
    // is undefined.
    if (!platform::fitsSingle(k))
        return std::nullopt;
    return static_cast<float>(k);
}

std::optional<float> segmentTransition(const ProgramState &s, int i)
{
    if (i < 2 || i > 4)
        return std::nullopt;
    const model::DaDnSegments &g = s.daDnSegments;
    return segmentTransition(s.analysisOptions.law, g.c[i - 1], g.n[i - 1], g.c[i], g.n[i]);
}

bool recomputeTransitions(ProgramState &s, int first)
{
    model::DaDnSegments &g = s.daDnSegments;
    // The arrays end at index 4, so a larger count must not drive the loop. Starting at 2 or above
    // leaves ktr(1) alone.
    const int last = std::min<int>(g.count, 4);
    for (int i = std::max(first, 2); i <= last; ++i) {
        // An unfilled segment ends the chain without being a failure, hence true.
        if (g.c[i] == 0)
            return true;
        const std::optional<float> k = segmentTransition(s, i);
        if (!k)
            return false;
        g.ktr[i] = *k;
    }
    return true;
}

void checkDN(int law, int16 &cg, SegmentC &c, SegmentValues &n, SegmentValues &kth, SegmentValues &gam,
             int16 &errFlag)
{
    // Drops lower cg during the loop; the starting count is kept for the closing message.
    const int16 cg0 = cg;
    for (int i = std::min<int>(cg0, 4) - 1; i >= 1; --i) {
        // 1.
        if (c[i] == 0)
            break;
        // 2., 3. A segment that moves into place i + 1 is treated the same way.
        bool formed = true;
        // After a drop, another segment sits at i + 1 and is tested again, until a pair is
        // accepted or i is the last segment. With n = 3, 3, 2, the pass for i = 1 drops segment 2,
        // and the former segment 3 then gets its transition from segment 1.
        while (i < cg) {
            const int u = i + 1;
            if (n[u] == n[i] || n[u] == 0 || !(c[u] > 0)) {
                dropSegment(u, cg, c, n, kth, gam);
                continue;
            }
            const std::optional<float> k = segmentTransition(law, c[i], n[i], c[u], n[u]);
            if (k)
                kth[u] = *k;
            formed = k.has_value();
            break;
        }
        // 4. A transition beyond any single cannot follow the one below either.
        if (i < cg && (!formed || kth[i] > kth[i + 1])) {
            platform::messageBox(std::string("Check/change parameters C & n for all segments.") + '\r' +
                                     "Next transition Ktr should be greater than the previous Ktr (or Kth).",
                                 platform::Buttons::OK, platform::Icon::Error, kTitle);
            errFlag = 1;
        }
    }
    if (cg < cg0)
        platform::messageBox("The da/dN-curve consists of " + platform::plainForm(cg) + " segments.",
                             platform::Buttons::OK, platform::Icon::Information, kTitle);
}

int checkDaDnSegments(ProgramState &s)
{
    model::DaDnSegments &g = s.daDnSegments;
    int16 errFlag = 0;
    checkDN(s.analysisOptions.law, g.count, g.c, g.n, g.ktr, g.gamma, errFlag);
    return errFlag;
}

void checkContDN(ProgramState &s, ControlView &view, platform::DrawSurface &picture, int16 &cg, const SegmentC &c,
                 const SegmentValues &n, const SegmentValues &kth, int16 &d)
{
    if (s.analysisOptions.law == GrowthLaw::TwoParam)
        return;
    for (int i = 2; i <= std::min<int>(cg, 4); ++i) {
        bool continuous = false;
        // A transition above 1 keeps the logarithm used as divisor positive.
        if (kth[i] > 1.0f && c[i] > 0 && c[i - 1] > 0) {
            // At an exact join the ratio equals the difference of the exponents: C = 1 and 16, n =
            // 4 and 2, Ktr = 4 give ln 16 / ln 4 = 2. With Ktr = 5 the ratio is about 1.72, and
            // the segment is reported.
            const double ratio = std::abs(std::log(c[i]) - std::log(c[i - 1])) / std::log(static_cast<double>(kth[i]));
            const float s1 = std::abs(n[i] - n[i - 1]);
            continuous = platform::fitsSingle(ratio) && static_cast<float>(ratio) >= s1;
        }
        if (continuous)
            continue;
        platform::messageBox("The da/dN-curve is not continuous at segment No. " + std::to_string(i) + ".",
                             platform::Buttons::OK, platform::Icon::Error, kTitle);
        ++d;
        // d is the caller's running count and is not reset here, so the display moves only when it
        // reaches 1.
        if (d == 1) {
            s.daDnSegments.shown = static_cast<int16>(i);
            view.setText("dN_CGlaw", 0, std::to_string(i));
            drawDaDnDiagram(s, picture, view);
        }
    }
}

void segmentLabelMouseDown(ProgramState &s, ControlView &view, platform::DrawSurface &picture, int index, int button)
{
    if (index != 0 && index != 1)
        return;
    if (calculationBusy(s)) {
        beepIfSet(s);
        return;
    }
    model::DaDnSegments &g = s.daDnSegments;
    const bool left = button == 1;
    const bool keyboard = s.materialData.source == model::DataSource::Keyboard;
    if (index == 0) {
        const int t = lastDigit(view.text("dN_CGlaw", 0), g.shown);
        // 1. The transitions above the shown segment follow its C and n; a
        // pair that cannot be formed keeps its ktr.
        if (left && g.count > 1)
            recomputeTransitions(s, g.shown + 1);
        // 2.
        int shown = t;
        if (left && t < g.count && t < 4) {
            shown = t + 1;
            if (keyboard && g.c[shown] == 0) {
                // The copy has the same n as the segment below, so no transition can be formed,
                // and checkDN would drop the segment until its n is changed.
                g.c[shown] = g.c[t];
                g.n[shown] = g.n[t];
                g.gamma[shown] = g.gamma[t];
                g.ktr[shown] = g.ktr[t];
            }
        } else if (!left && t > 1 && (keyboard ? button == 2 : true)) {
            shown = t - 1;
        }
        view.setText("dN_CGlaw", 0, std::to_string(shown));
        // 3.
        g.shown = static_cast<int16>(std::clamp(shown, 1, 4));
    } else if (keyboard) {
        const int count = lastDigit(view.text("dN_CGlaw", 1), g.count);
        const int law = s.analysisOptions.law;
        if (left && count < 4 && (law == GrowthLaw::TwoParam || law == GrowthLaw::Custom)) {
            view.setText("dN_CGlaw", 1, "of " + std::to_string(count + 1));
            // Only the count grows here; stepping to the new segment with the first label fills it
            // if its C is 0.
            g.count = static_cast<int16>(count + 1);
        } else if (button == 2 && count > 1) {
            view.setText("dN_CGlaw", 1, "of " + std::to_string(count - 1));
            // The values above the new count stay in the arrays, so raising the count again finds
            // them.
            g.count = static_cast<int16>(count - 1);
            // The shown segment must not lie above the count: with segment 3 of 3 shown, both
            // become 2.
            if (g.shown == count) {
                g.shown = static_cast<int16>(count - 1);
                view.setText("dN_CGlaw", 0, std::to_string(count - 1));
            }
        }
    }
    view.setFocus("Pic_dN");
    drawDaDnDiagram(s, picture, view);
}

} // namespace zemlo::material
