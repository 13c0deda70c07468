#pragma once
// Placement of the dialog frames of the main window for the layout factors:
// what PlaceFrames gives each frame, prompt and button, as plain numbers
// (twips, single precision), so that the window only has to apply them.
#include "model/shell.h"

#include <optional>
#include <string>
#include <vector>

namespace zemlo::layout {

// One control and the properties that the placement sets (the others stay).
struct Placement {
    std::string name; // control name; "frm_corner(0)" for an element of a control array
    std::optional<float> left, top, width, height;
};

struct CaptionFont {
    std::string name;
    float size; // points
};

struct FrameLayout {
    std::vector<Placement> placements; // in the order the placement sets them
    std::vector<CaptionFont> captionFonts;
    const Placement *find(const std::string &name) const;
};

// The frames of the main window for layout factors `scale` and a client area
// of clientWidth x clientHeight twips.
FrameLayout placeFrames(const model::LayoutScale &scale, float clientWidth, float clientHeight);

} // namespace zemlo::layout
