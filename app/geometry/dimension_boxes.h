#pragma once
// The dimension boxes txt_geom(0..6) of the geometry view: the editing
// colours, the arrow-key moves, and the validation of a value when its box
// loses the focus (unit conversion, limits, the refusal, what is stored, Ri
// and t of the cylinder kept through t/Ri, and the stress concentration
// factor of the weld-toe joints, calculated or entered).
#include "model/box_refusal.h"
#include "model/state.h"
#include "platform/drawing/surface.h"

#include <functional>
#include <optional>
#include <string>

namespace zemlo::geometry {

// What the boxes ask of the view; an empty member does nothing (a query
// answers false / empty / no surface).
struct DimensionBoxView {
    std::function<std::string(int box)> text;
    std::function<void(int box, const std::string &text)> setText;
    // The box's text while it still shows what the program wrote into it.
    std::function<std::optional<std::string>(int box)> writtenText;
    // Editing colours (white, magenta text) or the pane's (Colours.geometry, black).
    std::function<void(int box, bool editing)> setEditing;
    // Width in the sketch's units; the caret after the first character.
    std::function<void(int box, double width)> fitAfterEntry;
    // The focus to a box, or to the sketch for -1.
    std::function<void(int box)> focus;
    std::function<bool(int box)> shown;
    std::function<void(bool enabled)> enableCancel;
    std::function<void()> makeOkDefault;
    // The sketch of the view, in its user scale (for the factor's note).
    std::function<platform::DrawSurface *()> picture;
};

inline constexpr const char *kDimensionRefusal = "Sorry, Data Incorrect!";
inline constexpr const char *kDimensionTitle = "Crack geometry";
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;

// The rule of the width and thickness boxes (in mm): 0.025 at least. The
// boxes apply it to what is typed, the job open to what a file holds.
bool SizeKeepsItsRule(float size);
// The rule of the weld boxes 2 to 5 and of an entered Kt (box 6) for the
// weld type `weld`, against the welded joint's t and W and the weld sizes
// stored: the angle of a butt weld, the weld sizes, the gusset's length,
// h and radius (r against the h stored). True where the box of that type
// takes v, and for a box that holds nothing of the type. With
// `againstOtherSizes` false, a size whose bounds are other sizes (t, W, the
// cover plate's or gusset's thickness) need only be above zero: those can
// change after the weld was sized (the t and W boxes do not look at the
// weld), so a job the program saved may hold such a pair and must open.
bool WeldBoxKeepsItsRule(const model::ProgramState &s, model::int16 weld, int box, float v,
                         bool againstOtherSizes = true);
// The first stored dimension of the class (and of the welded joint's weld
// type) that its box would refuse, the entered Kt among them; each weld
// size on its own (see WeldBoxKeepsItsRule).
std::optional<model::BoxRefusal> StoredDimensionRefusal(const model::ProgramState &s);

class DimensionBoxes {
public:
    DimensionBoxes(model::ProgramState &state, DimensionBoxView &view) : s_(state), view_(view) {}

    void gotFocus(int box);
    // The arrow keys move between the boxes; other keys change nothing.
    void keyDown(int box, int keyCode);
    // Validates and stores. False when the entry was refused: the message
    // has been shown, the focus is back in the box and its text kept.
    bool lostFocus(int box);

private:
    bool refuse(int box);
    // True while the box shows the text the program wrote last.
    bool unchangedBox(int box) const;
    void calculatedScf(model::int16 weld);
    void note(const char *text, bool entered);
    std::string lengthText(double mm) const;
    model::ProgramState &s_;
    DimensionBoxView &view_;
};

} // namespace zemlo::geometry
