#pragma once
// The da/dN curve of the two-parameter and custom laws as a chain of up to
// four power-law segments da/dN = C(i)·ΔK^n(i): the transition at which two
// neighbouring segments meet, the forward recomputation of the transitions,
// the check that Run > Calculate makes before a run (Check_dN), the
// continuity check (CheckCont_dN), and the two segment labels of the
// fatigue-data pane, dN_CGlaw(0) (the segment shown) and dN_CGlaw(1)
// ("of " and the count).
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

#include <array>
#include <optional>

namespace zemlo::material {

using SegmentC = std::array<double, 5>;
using SegmentValues = std::array<float, 5>;

// The ΔK where C1·K^n1 = C2·K^n2, in both forms of the rule, in double:
// (C2 / C1) ^ (1 / (n1 − n2)) and exp((ln C2 − ln C1) / (n1 − n2)).
double transitionPowerForm(double c1, float n1, double c2, float n2);
double transitionLogForm(double c1, float n1, double c2, float n2);

// The transition of a segment from its C and n and those of the segment
// below it, stored as a single: the power form for the two-parameter law,
// the exp/ln form for every other law. Empty when it cannot be formed: equal
// exponents, a C of 0 or below, or a result that is no finite single.
std::optional<float> segmentTransition(int law, double cLower, float nLower, double c, float n);
// SegmentTransition(i), i = 2..4, of the current material.
std::optional<float> segmentTransition(const model::ProgramState &state, int i);

// For i = first .. DaDnSegments.count: stops at the first segment whose C is
// 0, else sets ktr(i) from segments i − 1 and i. False when a pair could not
// be formed; the recomputation then stops there and that ktr is unchanged.
bool recomputeTransitions(model::ProgramState &state, int first);

// Check_dN(CG, c, n, kth, gam, errFlag) for the law `law`: recomputes the
// transitions downward from the last pair, drops degenerate segments (equal
// exponents, an exponent of 0, or a C of 0) by moving the later ones down,
// reports every pair whose bounds fall ("da/dN Data", errFlag := 1, never
// reset) and, when segments were dropped, the count that remains. A segment
// that moves down into place is checked in turn (dropped or given its
// transition from the segment below) before its pair is compared, so the
// curve a run uses never jumps at a dropped segment.
void checkDN(int law, model::int16 &cg, SegmentC &c, SegmentValues &n, SegmentValues &kth, SegmentValues &gam,
             model::int16 &errFlag);
// Check_dN on the current material; 1 when the transitions do not rise
// (what Run > Calculate asks before a run).
int checkDaDnSegments(model::ProgramState &state);

// CheckCont_dN(CG, c, n, kth, d): for every law but the two-parameter one,
// counts in d each segment 2..CG at which the curve is not continuous
// (|ln C(i) − ln C(i−1)| / ln Ktr(i) below |n(i) − n(i−1)|; a transition of
// 1 or below or a C of 0 or below counts as such a fault), with a message
// each; the first fault counted shows that segment on Pic_dN.
void checkContDN(model::ProgramState &state, platform::ControlView &view, platform::DrawSurface &picture,
                 model::int16 &cg, const SegmentC &c, const SegmentValues &n, const SegmentValues &kth,
                 model::int16 &d);

// MouseDown of dN_CGlaw(index) with the button (1 left, 2 right): steps
// through the segments (a keyboard material fills a never-filled segment
// with a copy of the one below) or, for a keyboard material, changes the
// count within 1 to 4; then the focus goes to Pic_dN and the diagram is
// redrawn on `picture`. While a calculation runs or is paused it only beeps.
void segmentLabelMouseDown(model::ProgramState &state, platform::ControlView &view, platform::DrawSurface &picture,
                           int index, int button);

} // namespace zemlo::material
