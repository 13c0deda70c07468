#pragma once
// The growth laws and what a choice of law resets, for the current material
// (the law label dN(6) of the fatigue-data pane and the analysis options)
// and for a set of the material database grid. Both openers fill the law
// pop-up menu pop_res the same way; PopupContext tells a choice whom it
// serves.
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

#include <functional>
#include <string>

namespace zemlo::material {

inline constexpr int kLawCount = 5;

// The law of code 0..4 as the menu and MaterialData.lawName name it:
// "Paris", "Forman", "Walker", "2-Param", "Custom".
const char *lawName(int law);

// The number of segments after a choice of law: one for Paris, Forman and
// Walker, two for the two-parameter law; Custom keeps the count, but one
// becomes two.
model::int16 segmentCountForLaw(int law, model::int16 count);

// The choice of law for the current material: MaterialData.lawName and
// DaDnSegments.count by the table above (the law code itself is the
// caller's).
void applyLawToMaterial(model::ProgramState &state, int law);

// The pop-up menu pop_res with its items pop_res1(0..4), shown at the mouse
// without waiting for the choice.
class LawMenu {
public:
    virtual ~LawMenu() = default;
    virtual void setItem(int index, const std::string &caption, bool visible, bool checked) = 0;
    virtual void setItemVisible(int index, bool visible) = 0;
    virtual void popup() = 0;
};

// What a choice of law calls outside the fatigue-data pane: the Miscellanea
// panel and the column of the material database grid.
struct LawChoiceSeams {
    std::function<void()> refreshMiscellanea;
    std::function<void(model::int16 &setNumber)> showMaterialSetColumn;
};

// Fills the five items (captions, item 3 shown, the law ticked) before a
// pop-up; the caller sets the purpose.
void fillLawMenu(LawMenu &menu, int tickedLaw);

// MouseDown of the label dN(index): opens the law menu for the current
// material (label 6 only, crack growth and tolerable crack only, any button,
// a database material asking the abandon question first). While a
// calculation runs or is paused it only beeps. True when the menu popped up.
bool lawLabelMouseDown(model::ProgramState &state, platform::ControlView &view, LawMenu &menu, int index);

// Click of pop_res1(k): applies the choice for the purpose recorded in
// PopupContext; `picture` is the surface of Pic_dN. A current-material
// choice while a calculation runs or is paused only beeps.
void chooseLaw(model::ProgramState &state, platform::ControlView &view, platform::DrawSurface &picture,
               LawMenu &menu, const LawChoiceSeams &seams, int k);

} // namespace zemlo::material
