#pragma once
// The seven entry boxes of the fatigue-data pane on Pic_dN: Young's modulus
// (dnEt), the third law constant gamma or p (dnGamt), C and n of the shown
// da/dN segment (dNCt, dNnt), the toughness Kc (dNKct), the threshold or the
// transition of the shown segment (dNktht) and the stress ratio (dNrt).
// Getting the focus starts an edit (a database material asks to be
// abandoned first); the up and down arrows move between the boxes by law;
// leaving a box reads the leading number, converts it to SI, checks it,
// stores it, rewrites the box and the dependent displays and withdraws the
// shown result.
//
// While a calculation runs or is paused the boxes change nothing: getting
// the focus only beeps, and leaving puts the stored value back.
#include "model/box_refusal.h"
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

#include <optional>
#include <string>

namespace zemlo::material {

enum class FatigueBox : int { Modulus, Gamma, C, Kc, Kth, N, R };
inline constexpr int kFatigueBoxCount = 7;

// "dnEt", "dnGamt", "dNCt", "dNKct", "dNktht", "dNnt", "dNrt".
const char *fatigueBoxName(FatigueBox box);

// The rule of a box: its refusal message for the value `v` (in SI) of da/dN
// segment `segment` (C, n and the threshold are a segment's), or nothing
// where the box takes the value. The box applies it to what is typed, the
// job open to what a file holds.
std::optional<std::string> FatigueRefusal(const model::ProgramState &s, FatigueBox box, double v, int segment);
// The first stored value of the material that a box of the pane would
// refuse, for the boxes the law shows; nothing where every one keeps its rule.
std::optional<model::BoxRefusal> StoredFatigueRefusal(const model::ProgramState &s);

// The stored value of a box as the box shows it, in its box format (E in
// "#######0", the way a refused E is put back).
std::string fatigueBoxText(const model::ProgramState &state, FatigueBox box);

void fatigueGotFocus(model::ProgramState &state, platform::ControlView &view, FatigueBox box);

// Up (38) and down (40): the box the focus moves to, or "" for no move.
std::string fatigueArrowTarget(const model::ProgramState &state, platform::ControlView &view, FatigueBox box,
                               int keyCode);
void fatigueKeyDown(const model::ProgramState &state, platform::ControlView &view, FatigueBox box, int keyCode);

// The outcome of leaving a box.
enum class FatigueLeave {
    Accepted, // stored (or dropped: a hidden pane's E, a busy run); the focus moves on
    Refused,  // the message was shown; the focus goes back to the box (to dNCt for Kth)
};
// Leaving a box; `picture` is the surface of Pic_dN, redrawn where a box
// changes the curve.
FatigueLeave fatigueLostFocus(model::ProgramState &state, platform::ControlView &view, platform::DrawSurface &picture,
                              FatigueBox box);

// The text of the growth constant box dNCt: C in the display unit, from the
// correlation for a dependent C.
std::string growthConstantText(const model::ProgramState &state, bool dependent);

} // namespace zemlo::material
