#pragma once
// The da/dN diagram of the current material: a schematic of two arrowed
// axes and a red broken line whose corners are fixed fractions of the
// diagram box, with the law constants beside it as a legend.
//
// The surface's role chooses the layout: the printer (three layouts by the
// page ratio), the page image Printer2, or else the picture Pic_dN of the
// fatigue-data pane. On the screen the routine also lays out frm_dN, clears
// and places Pic_dN, and places, captions, fills, shows and enables the
// pane's labels and boxes through the view; it recomputes
// Units.growthConstantFactor and, for the two-parameter and custom laws,
// copies segment 1 into the nominal constants and MaterialData.gamma. On
// paper it prints the captions and box texts the screen left in the
// controls and neither clears nor ends the page.
#include "platform/drawing/diagram_support.h"

namespace zemlo::material {

// The paper layouts of the da/dN diagram (printer by page band, Printer2).
platform::DiagramLayout daDnPaperLayout(const platform::DrawSurface &surface, const model::LayoutScale &scale);

// The corner points of the curve, 1 to 4, and the two points of its steep
// end, for the axis frame x0, xR (x) and yB, yT (y).
struct DaDnCorners {
    float x[5]{}, y[5]{};
    float xEnd = 0, yEnd1 = 0, yEnd2 = 0;
};
DaDnCorners daDnCorners(float x0, float xR, float yB, float yT);

void drawDaDnDiagram(model::ProgramState &state, platform::DrawSurface &surface, platform::ControlView &view);

} // namespace zemlo::material
