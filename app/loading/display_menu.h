#pragma once
// The display pop-up `pop_disp` of the main window: its four items
// `pop_disp1(0..3)` are captioned, shown and ticked by the control that
// opens it (DisplayMenu.source), and one dispatcher performs the choice.
#include "model/state.h"

#include <array>
#include <functional>
#include <string>

namespace zemlo::loading {

// The items of the pop-up as they are to be shown. A hidden item keeps the
// caption it had.
struct DisplayMenuItems {
    std::array<std::string, 4> caption;
    std::array<bool, 4> visible{};
    std::array<bool, 4> checked{};
};

// Right button on the final-crack heading `Crack_a(1)` of the Miscellanea
// panel: the source becomes FinalCrack; "Final crack" and "Final life",
// the one of the end criterion ticked.
DisplayMenuItems OpenFinalCrackMenu(model::ProgramState &state);

// What a choice may call.
struct DisplayMenuActions {
    std::function<void()> refreshMiscellanea;
};

// Click of `pop_disp1(index)`, by DisplayMenu.source. FinalCrack, items 0
// and 1: the end criterion becomes the index (0 final crack, 1 final life)
// and the Miscellanea panel is refreshed, whatever the state of the loading.
void ClickDisplayMenuItem(model::ProgramState &state, int index, const DisplayMenuActions &actions);

} // namespace zemlo::loading
