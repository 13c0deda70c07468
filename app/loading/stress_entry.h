#pragma once
// The entry of the current loading on the loading panes of form_main: the
// scaling factor k of a stress history (SHscalt on Pic_Hist), the first
// value (range or amplitude, SSmaxt) and the second value (minimum or mean,
// SSmeant) on the spectrum pane (index 0) and the distribution pane
// (index 1), the switch between the two ways of stating a cycle (clicks of
// SSmean and SSrng, the arrow keys) and the block volume SSNt.
//
// Every accepted value is held in SI units, keeps the extremes of the
// loading consistent, withdraws the shown result and follows the Run menu
// rule. While a calculation runs or is paused no box stores a value (the
// shown value goes back into the box) and the clicks that change the
// loading only beep; switching panes stays allowed.
#include "model/box_refusal.h"
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

#include <optional>
#include <string>

namespace zemlo::loading {

// The pictures of the three loading panes (any may be absent).
struct LoadingPictures {
    platform::DrawSurface *history = nullptr;      // Pic_Hist
    platform::DrawSurface *spectrum = nullptr;     // Pic_Spectr
    platform::DrawSurface *distribution = nullptr; // Pic_Distr
};

// The rules of the boxes, each with the box's refusal message, or nothing
// where the box takes the value: the range or amplitude (in the stored
// definition, SI), and the block volume of a constant amplitude. The boxes
// apply them to what is typed, the job open to what a file holds.
inline constexpr const char *kBlockVolumeRefusal = "Sorry, Data Incorrect! (10< n <1000)";
inline constexpr const char *kBlockVolumeTitle = "Block Volume";
std::optional<std::string> RangeRefusal(float range);
std::optional<std::string> BlockVolumeRefusal(float cycles);
// The scaling factor k of a stress history (SHscalt): not 0, and the
// history it scales (its extremes given) within 10000 in size.
inline constexpr const char *kScalingTitle = " Scaling Factor (RSF)";
std::optional<std::string> ScalingRefusal(float k, float historyMax, float historyMin);
// The title of the range box's message: "Stress Range", "Force Amplitude"...
std::string rangeTitle(const model::ProgramState &state);
// The stored range of the loading typed into the boxes, where its box would
// refuse it, and the scaling factor of a stress history that is 0 (the
// history itself, which the job names but does not hold, is read after);
// nothing where they keep their rules.
std::optional<model::BoxRefusal> StoredLoadingRefusal(const model::ProgramState &state);

// The outcome of leaving a box.
enum class EntryLeave {
    Accepted, // stored, or dropped silently; the focus moves on
    Refused,  // refused after its message: the box holds the previous value and takes the focus back
};

// GotFocus of SHscalt, SSmaxt(index), SSmeant(index) and SSNt.
void scalingGotFocus(model::ProgramState &state, platform::ControlView &view);
void firstValueGotFocus(model::ProgramState &state, platform::ControlView &view, int index);
void secondValueGotFocus(model::ProgramState &state, platform::ControlView &view, int index);
void blockVolumeGotFocus(model::ProgramState &state, platform::ControlView &view);

// LostFocus of the boxes.
EntryLeave scalingLostFocus(model::ProgramState &state, platform::ControlView &view, const LoadingPictures &pictures);
EntryLeave firstValueLostFocus(model::ProgramState &state, platform::ControlView &view,
                               const LoadingPictures &pictures, int index);
EntryLeave secondValueLostFocus(model::ProgramState &state, platform::ControlView &view,
                                const LoadingPictures &pictures, int index);
EntryLeave blockVolumeLostFocus(model::ProgramState &state, platform::ControlView &view);

// Click of SHSmax: the unscaled history and, for a deterministic growth
// run, the scaling-factor box. Click of SHscal(index).
void clickHistoryRange(model::ProgramState &state, platform::ControlView &view, const LoadingPictures &pictures);
void clickScalingLabel(model::ProgramState &state, platform::ControlView &view, const LoadingPictures &pictures,
                       int index);

// Click of SSmax(index): the focus to SSmaxt(index) when it is visible and enabled.
void clickFirstValueLabel(platform::ControlView &view, int index);
// Click of SSmean(index): the other statement of the same loading.
void clickSecondValueLabel(model::ProgramState &state, platform::ControlView &view, const LoadingPictures &pictures,
                           int index);
// Click of SSrng(index): the other statement of the same numbers.
void clickRangeCaption(model::ProgramState &state, platform::ControlView &view, const LoadingPictures &pictures,
                       int index);

// KeyDown of SSmaxt(index) (first = true) or SSmeant(index): Up and Down
// (38, 40) act as a click on the other value's label.
void stressKeyDown(model::ProgramState &state, platform::ControlView &view, const LoadingPictures &pictures,
                   int index, bool first, int keyCode);

} // namespace zemlo::loading
