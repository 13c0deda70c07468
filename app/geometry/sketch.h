#pragma once
// The sketch of the current component and crack (DisplayGeometry), drawn on
// any surface for the target in UiState.drawTarget: the geometry pane of the
// main window (a picture box, or the printer or the page image Printer2 when
// the main window is printed), the geometry view of the second window (also
// printed), or the small sketch inside a result diagram, which the caller has
// put in its own coordinates (no Scale, no clearing, no captions, no
// dimensions).
//
// The pane and view targets place their frame and picture and caption them;
// the geometry view also sets up its dimension controls; a cylinder keeps
// the t/Ri list, Geometry.tOverRi and its inner radius in step with its case.
// Everything done to the windows goes through the SketchView.
#include "geometry/sketch_view.h"
#include "model/state.h"
#include "platform/drawing/palette.h"
#include "platform/drawing/surface.h"

#include <string>

namespace zemlo::geometry {

// The colours of the sketches, red + 256 × green + 65536 × blue.
inline constexpr int kCrackRed = platform::palette::kRed;
inline constexpr int kOutlineGrey = platform::palette::kDarkGrey;
inline constexpr int kFillGrey = platform::palette::kLightGrey;
inline constexpr int kLoadMagenta = 0xC000C0;
using platform::palette::kBlack;
using platform::palette::kWhite;
// Back colour that every sketch gives the second window.
inline constexpr int kShowBackColour = 0x808000;

void DrawGeometry(platform::DrawSurface &surface, model::ProgramState &state, SketchView &view);

// What the dimension W of the component and crack means, in the words the
// geometry view prints under the width ("half the plate width" where the plate
// is sketched 2W wide); empty where W is no width of the part (a cylinder, the
// embedded crack's infinite plate).
std::string WidthMeaning(const model::DisplayGeometry &geometry);

// The cylinder in cross-section; DrawGeometry calls it with red, the outline
// colour (dark grey, black on the printer) and light grey.
void DrawCylinder(platform::DrawSurface &surface, model::ProgramState &state, SketchView &view, int crackColour,
                  int lineColour, int fillColour);

// The caption of the main window's geometry pane for a working geometry.
std::string geometryPaneCaption(const model::DisplayGeometry &display, const model::GeometryNames &names);

} // namespace zemlo::geometry
