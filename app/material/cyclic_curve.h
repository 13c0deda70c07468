#pragma once
// The cyclic stress-strain curve of the current material,
// strain = S / E + (S / K')^(1/n'), as a schematic: two arrowed axes
// "STRESS" and "STRAIN" without scale marks and the curve from the origin up
// to Smax = K' / m (m = 2, 1.2 or 1.05 by n'), which lands at 75 % of the
// height and 95 % of the width.
//
// The surface's role chooses the layout (printer by page band, Printer2, or
// the picture Pic_Cyc). On paper it adds the frame, the pane's title and the
// six value captions; on the screen it lays out frm_Cyc and Pic_Cyc, sets the
// picture's pointer and tool tip and lays out, captions and fills the six
// labels Cyc_lab and boxes Cyc_par. It writes no record.
#include "material/dadn_diagram.h"

namespace zemlo::material {

// The stress-range divisor m for n'.
double cyclicRangeDivisor(double nPrime);
// The strain of the cyclic curve at the stress S.
double cyclicStrain(double stress, double kPrime, double nPrime, double e);

// The paper layouts of the cyclic curve (printer by page band, Printer2).
platform::DiagramLayout cyclicPaperLayout(const platform::DrawSurface &surface, const model::LayoutScale &scale);

void drawCyclicCurve(model::ProgramState &state, platform::DrawSurface &surface, platform::ControlView &view);

} // namespace zemlo::material
