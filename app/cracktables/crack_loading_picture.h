#pragma once
// The crack-loading picture of the main window: a section of the cracked
// component along the crack plane with the crack, the dimensions of section
// and crack, and the distribution that loads the crack (the crack-loading
// stresses, the K-table or the residual stresses) as arrows standing on the
// section joined by a curve, labelled with the first and the last value.
//
// Drawn on pic_CLO in frm_CLO (where the value boxes CLOt(0..2) and their
// labels CLO(0..2), SHscal(3) and load_distr(3) lie on the picture), on the
// printer as one panel of the main window's page, or on the page image
// Printer2. Drawing loads the table editor's working table from the accepted
// table shown.
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

namespace zemlo::cracktables {

inline constexpr const char *kCrackLoadingToolTip = "Right click to change the display";
inline constexpr const char *kScalingFactorCaption = "Scaling Factor  k = 1.0   ";

// `view` holds form_main's controls: frm_CLO, pic_CLO and the controls that
// lie on the picture (their Left and Top in the picture's drawing units).
void DrawCrackLoading(model::ProgramState &state, platform::DrawSurface &surface, platform::ControlView &view);

// Whether the reference stress applies to the display shown (the Sref box
// is shown, and on paper the Sref line decides on it).
bool ReferenceStressApplies(const model::ProgramState &state);

} // namespace zemlo::cracktables
