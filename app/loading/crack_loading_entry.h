#pragma once
// The entry boxes of the crack-loading pane: CLOt(0) S1/Sref and CLOt(1)
// S2/Sref of a linear crack loading, and CLOt(2) the reference stress Sref
// (of the residual stress while the picture shows it). An accepted ratio
// leaves the picture as it is and marks it stale; a click on the picture
// redraws it.
#include "loading/stress_entry.h"

#include "model/box_refusal.h"

#include <functional>
#include <optional>

namespace zemlo::loading {

// The rules of the boxes: a ratio from -50 to 50, a reference stress (MPa)
// from -10000 up to but not including 10000 and of 1 at least in size. The
// boxes apply them to what is typed, the job open to what a file holds.
bool CrackLoadingRatioKeepsItsRule(float ratio);
bool ReferenceStressKeepsItsRule(float sref);
inline constexpr const char *kCrackLoadingRefusal = "Sorry, Data Incorrect!";
inline constexpr const char *kCrackLoadingTitle = "Crack Loading";
// The first stored value of the boxes that its box would refuse: the two
// reference stresses, and the ratios of a linear crack loading.
std::optional<model::BoxRefusal> StoredCrackLoadingRefusal(const model::ProgramState &state);

// Click of CLO(index): the focus to CLOt(index) when it is enabled and visible.
void clickCrackLoadingLabel(platform::ControlView &view, int index);
void crackLoadingGotFocus(model::ProgramState &state, platform::ControlView &view, int index);
// The arrow ring 0 → 1 → 2 → 0 (2 only while CLOt(2) is visible).
void crackLoadingKeyDown(platform::ControlView &view, int index, int keyCode);
// LostFocus of CLOt(index); `refreshMiscellanea` rewrites the summary panel
// after an accepted value.
EntryLeave crackLoadingLostFocus(model::ProgramState &state, platform::ControlView &view, int index,
                                 const std::function<void()> &refreshMiscellanea);

} // namespace zemlo::loading
