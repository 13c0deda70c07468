#pragma once
// The entry of the cyclic-curve pane frm_Cyc: six boxes Cyc_par(0..5) for
// K', n', E, Sy', v and r with their labels Cyc_lab(0..5). Clicking a label
// or an arrow key moves to a box; a box getting the focus asks to abandon a
// database material and is painted for editing; leaving it reads the
// leading number, converts it to SI in single precision, checks it, stores
// it, rewrites the label and the box, follows a change of E with the
// loading, redraws the curve and withdraws the shown result.
//
// While a calculation runs or is paused the boxes change nothing: getting
// the focus only beeps, and leaving puts the stored value back.
#include "model/box_refusal.h"
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

#include <optional>

namespace zemlo::material {

// The field of box i: 0 K', 1 n', 2 E, 3 Sy', 4 v, 5 r.
enum CyclicField : int { KPrime = 0, NPrime = 1, Modulus = 2, YieldStress = 3, Poisson = 4, Length = 5 };

// The rule of box i for the SI value x: the box, its message and title, or
// nothing where the box takes the value. r, which its box refuses without a
// word, is named by a message of its own. The boxes apply the rule to what
// is typed, the job open to what a file holds.
std::optional<model::BoxRefusal> CyclicRefusal(int i, float x);
// The first stored value of the cyclic curve (K' as entered, n', E, v and r)
// that its box would refuse.
std::optional<model::BoxRefusal> StoredCyclicRefusal(const model::ProgramState &s);

// The neighbour of box i in the arrow ring (up: key 38, down: key 40).
int cyclicRingUp(int i);
int cyclicRingDown(int i);

// Click of Cyc_lab(i): the focus moves to Cyc_par(i) unless the material
// comes from the database.
void clickCyclicLabel(const model::ProgramState &state, platform::ControlView &view, int i);
void cyclicGotFocus(model::ProgramState &state, platform::ControlView &view, int i);
// Up and down arrows move through the ring as a click on the target's label.
void cyclicKeyDown(const model::ProgramState &state, platform::ControlView &view, int i, int keyCode);

// The outcome of leaving a box.
enum class CyclicLeave {
    Accepted,   // stored (or dropped while the pane is hidden or a run is busy); the focus moves on
    Refused,    // refused: the box keeps the text it has now and takes the focus back
};
// Leaving Cyc_par(i); `picture` is the surface of Pic_Cyc, redrawn after an
// accepted value.
CyclicLeave cyclicLostFocus(model::ProgramState &state, platform::ControlView &view, platform::DrawSurface &picture,
                            int i);

} // namespace zemlo::material
