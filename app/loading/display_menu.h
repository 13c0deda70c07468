#pragma once
// The display pop-up `pop_disp` of the main window: its four items
// `pop_disp1(0..3)` are captioned, shown and ticked by the control that
// opens it (DisplayMenu.source), and one dispatcher performs the choice.
#include "model/state.h"
#include "platform/drawing/control_view.h"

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

// The pictures of the material and loading panes that open the menu.
enum class DisplayPicture { DaDn, Cyclic, History, Spectrum, Distribution, CrackLoading };

// Right button on a picture: the source is set first (Material or
// Loading), then `items` are filled. False when the picture offers no menu
// in the present problem.
bool OpenDisplayMenu(model::ProgramState &state, DisplayPicture picture, DisplayMenuItems &items);

// What a choice may call; an empty member does nothing. `view` shows and
// hides the frames of the panes.
struct DisplayMenuActions {
    std::function<void()> refreshMiscellanea;
    platform::ControlView *view = nullptr;
    std::function<void()> drawDaDnDiagram;         // on Pic_dN
    std::function<void()> drawCyclicCurve;         // on Pic_Cyc
    std::function<void()> drawLoadingSpectrum;     // on Pic_Spectr
    std::function<void()> drawLoadingDistribution; // on Pic_Distr
    std::function<void()> drawCrackLoading;        // on pic_CLO
};

// Click of `pop_disp1(index)`, by DisplayMenu.source.
// - FinalCrack, items 0 and 1: the end criterion becomes the index (0 final
//   crack, 1 final life) and the Miscellanea panel is refreshed, whatever
//   the state of the loading; refused with a beep while a run is going or
//   paused.
// - Material, items 0 and 1: the other material pane is drawn and shown,
//   whatever the state of the loading.
// - Loading, items 0 and 1 with a ready or constant loading: the history
//   pane shown, or the spectrum (1) or distribution (0) drawn and shown;
//   frm_CLO hidden. Otherwise, and for items 2 and 3, the crack loading
//   (3: the residual stress) is drawn and frm_CLO shown.
void ClickDisplayMenuItem(model::ProgramState &state, int index, const DisplayMenuActions &actions);

// Click of pic_CLO: a stale picture is redrawn from the stored crack loading.
void ClickCrackLoadingPicture(model::ProgramState &state, const std::function<void()> &drawCrackLoading);

// Click of load_distr(index): the random-variable panel of the loading
// scaling factor while idle, else a beep.
void ClickLoadingDistributionTag(const model::ProgramState &state, int index,
                                 const std::function<void(const std::string &, int)> &showDistrDialog);

} // namespace zemlo::loading
