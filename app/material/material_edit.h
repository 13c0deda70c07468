#pragma once
// What the material entry fields share: the gate of a material taken from
// the database, the change of Young's modulus under strain loading, and the
// test of a running calculation.
#include "model/state.h"
#include "platform/drawing/control_view.h"

namespace zemlo::material {

// The abandon prompt: a material from the database becomes a material
// entered by keyboard before any of its values may be edited. Yes names it
// "???" (also in Materialt) and clears the shown database batch; No sends
// the focus to the picture of the visible material pane (Pic_dN, or Pic_Cyc
// when frm_dN is hidden) and leaves the material as it is.
void abandonDataBatch(model::ProgramState &state, platform::ControlView &view);

// Young's modulus has just changed from e0 to materialData.youngsModulus.
// Under strain loading without a stress history the loading values are
// stresses shown as strain: the ranges and the mean or minimum follow the
// new modulus (so the strains stay as typed) and the extremes follow by the
// invariant. With a history the values are micro-strain, which toStress
// converts with E, so they stay. Then the loading's display factors are set
// afresh. Stress loading is left alone.
void followModulusChange(model::ProgramState &state, float e0);

// A calculation is running or paused: the entry fields then change nothing.
bool calculationBusy(const model::ProgramState &state);

// A beep when UiState.beepOnError is 1.
void beepIfSet(const model::ProgramState &state);

// The colours of an entry box being edited (white, magenta text) and of an
// accepted one (the material colour, black text).
void paintEditing(platform::ControlView &view, const std::string &box, int index);
void paintAccepted(const model::ProgramState &state, platform::ControlView &view, const std::string &box, int index);

} // namespace zemlo::material
