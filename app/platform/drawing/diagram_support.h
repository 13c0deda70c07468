#pragma once
// What the two material diagrams share: where the diagram box sits on a
// surface (the printer by page band, the page image Printer2, or the pane's
// picture, which the screen layout places first), the y-up scale with its
// origin at the box's lower-left corner, the paper frame with the pane's
// caption, the arrowed axes and a word written downward beside an axis.
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

#include <string>

namespace zemlo::platform {

// The diagram box: width and height, the left offset and the lift of its
// lower-left corner, the text factor f, the line unit u and the legend lift
// t (twips).
struct DiagramLayout {
    float width = 0, height = 0, left = 0, lift = 0, font = 1, unit = 1, legendLift = 0;
};

// Surface width and height in twips.
float surfaceWidthTwips(const platform::DrawSurface &surface);
float surfaceHeightTwips(const platform::DrawSurface &surface);

// The paper layouts: on Printer2 a box Width / 2.04 by Height / 2.09 at
// 0.001 Width, lifted Height / 2, with the screen's font factor and line
// unit 1; on the printer, by the page band, a box Width / 2.45 by 0.7 of
// that (upright), Width / 2.5 by Height / 2.6 (middle), Height / 2.6 high
// and 1 / 0.7 of that wide (wide), at 0.1 Width, lifted by the band's
// fraction of the page height, with font factor 1, line unit 2 and the
// legend lift `legendLift`.
struct PageLifts {
    float upright, middle, wide;
};
DiagramLayout paperLayout(const platform::DrawSurface &surface, const model::LayoutScale &scale, PageLifts lifts,
                          float legendLift);

// The screen: the pane `frame` takes half of the form's inner width and
// height at Top 10, in the left quarter (Left 0) or the right one (Left half
// the inner width); its picture is cleared and placed 0.02 of the
// frame's width in and 0.07 of its height / LayoutScale.y down, 0.96 of its
// width wide and 0.92 of its height high, which is the diagram box.
DiagramLayout screenPaneLayout(platform::DrawSurface &picture, platform::ControlView &view, const std::string &frame,
                               const std::string &pictureName, const model::LayoutScale &scale,
                               bool rightQuarter = false);

// Scale (0, Height)-(Width, 0) of the surface, then the origin moved to
// `left` from the left edge and `lift` above the bottom edge.
void setDiagramScale(platform::DrawSurface &surface, float left, float lift);

// Prints `text` at (x, y), staying on the line.
void printAt(platform::DrawSurface &surface, double x, double y, const std::string &text);
void setFont(platform::DrawSurface &surface, const char *name, double size, bool bold = false, bool italic = false);

// The paper frame of a pane: a black box round the diagram and the pane's
// caption in bold italic over its top edge, a white line clearing the edge
// behind it (the caption is printed, the line drawn, the caption printed
// again). Leaves the font bold and italic.
void printPaneFrame(platform::DrawSurface &surface, const std::string &caption, float width, float height, float x0,
                    float f);

// The two axes from (x0, yBase): up to yT + 100 and right to xR + 100, each
// with its arrowhead, in `colour`.
void drawArrowAxes(platform::DrawSurface &surface, double x0, double yBase, double xR, double yT, int colour);

// A word down the y axis, one letter a line: letter i (from 1) at
// (x, yT − 200 i f).
void printDownward(platform::DrawSurface &surface, const std::string &word, double x, double yT, float f);

} // namespace zemlo::platform
