#pragma once
// Stress concentration factors of the weld-toe joints: the calculated Kt of
// the cover plate, the stiffener and the gusset from the weld dimensions, and
// the step that every sketch of a weld-toe joint performs (the Mk
// coefficients of the type, and Kt recalculated unless it was entered).
#include "model/state.h"

#include <optional>

namespace zemlo::geometry {

// The source text of a calculated Kt; any other text marks an entered one.
inline constexpr const char *kScfCalculated = " (C)";
inline constexpr const char *kScfEntered = " (A)";

// Kt of a cover plate, stiffener or gusset from the current dimensions (mm),
// with the welded joint's t and W. Ratios and logarithms are in double, every
// logarithm divided by 2.3, the sum rounded once to single. Empty for another
// weld type and where a ratio is not positive (no logarithm exists); the
// value itself may be zero or negative for extreme dimensions.
std::optional<float> CalculateWeldScf(const model::ProgramState &state, model::int16 weldType);

// A Kt that can be stored: positive and finite.
bool usableScf(std::optional<float> kt);

// For a cover plate, stiffener or gusset: the type's Mk coefficient pair into
// WeldToeMk, and, when the type's source is exactly " (C)", the calculated Kt
// into WeldGeometry.scf. A calculated value that is not positive and finite
// is not stored: the type keeps its Kt. The butt weld and the cruciform joint
// change nothing.
void UpdateWeldScf(model::ProgramState &state, model::int16 weldType);

} // namespace zemlo::geometry
