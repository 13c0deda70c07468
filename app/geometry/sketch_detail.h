#pragma once
// The drawing state that the parts of one geometry sketch share (set up anew
// by every DrawGeometry call) and the small helpers they use.
#include "geometry/sketch_view.h"
#include "model/state.h"
#include "platform/drawing/surface.h"

#include <array>
#include <initializer_list>
#include <string>

namespace zemlo::geometry::detail {

inline constexpr double kPi = 3.141592654;
inline constexpr const char *kSketchFont = "Microsoft Sans Serif";

struct SketchPens {
    model::int16 target = 0; // UiState.drawTarget; d of the letter offsets
    bool printer = false;    // the surface is the printer
    bool pageImage = false;  // the surface is Printer2
    int crack = 0;
    int outline = 0;
    int fill = 0;
    int arrow = 0;
    int load = 0;
    int pageBox = 0;
    int drawWidth = 1;       // base line width in pixels
    float sizeFactor = 1.0f; // the round specimen's disc
    float fontFactor = 1.0f;
    double arrowSize = 1.2;
    // Reference values of the plate sketches.
    double crackPlaneY = 145;
    double frontCrackLeft = 76;
    double frontCrackRight = 97;
    double sideCrackEnd = 195;

    bool resultDiagram() const;
    bool onPaper() const { return printer || pageImage; }
    int wideWidth() const { return 2 * drawWidth; }
};

// A name of a table, or an empty one for an index outside it.
template <std::size_t N> const std::string &nameAt(const std::array<std::string, N> &table, int index)
{
    static const std::string none;
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)] : none;
}

// A dimension of the current component class in display units and format.
std::string formattedWidth(const model::ProgramState &state, int componentClass);
std::string formattedThickness(const model::ProgramState &state, int componentClass);

// Text with its top-left corner at (x, y), staying on the line.
void printAt(platform::DrawSurface &s, double x, double y, const std::string &text);
// A note in `colour`: its header at (x, y), then the font one point smaller
// and each further line at x on the line below the previous one; afterwards
// black and the font size of entry.
void printNote(platform::DrawSurface &s, int colour, double x, double y, const std::string &header,
               std::initializer_list<const char *> lines);
// In the geometry view on the screen: "W = " and the width's meaning,
// centred on x under the width dimension, starting no further left than
// leftLimit.
void printWidthMeaning(platform::DrawSurface &s, const model::ProgramState &state, const SketchPens &p,
                       double centreX, double leftLimit = 30);
// A horizontal dimension box (x1, y1)-(x2, y2) with y1 the dimension line:
// the box in the outline colour at width 1, transparent, and the arrowheads
// pointing outward at its two lower corners.
void dimensionBox(platform::DrawSurface &s, const SketchPens &p, double x1, double y1, double x2, double y2);

// The standard specimens, and the plates, welded joints and the embedded
// crack, after DrawGeometry's common part.
void drawSpecimen(platform::DrawSurface &s, model::ProgramState &state, SketchView &view, SketchPens &p);
void drawPlateSketch(platform::DrawSurface &s, model::ProgramState &state, SketchView &view, SketchPens &p);

} // namespace zemlo::geometry::detail
