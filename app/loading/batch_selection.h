#pragma once
// "&Select" of the Loading Database frame: the batch shown becomes the
// current loading (its levels, its history, its stresses, its quantity and
// units and its mean-stress description), the browser closes and the
// loading pane is redrawn. The job open runs it too, to restore a job's
// loading batch.
//
// A Select that is refused (the batch lacks what the loading kind needs,
// strain data declined, a history file refused or not matching its batch)
// leaves the current loading and the working load sequence as they were.
#include "model/state.h"
#include "platform/drawing/control_view.h"

#include <functional>

namespace zemlo::loading {

// What Select calls outside the loading data. An empty member does nothing.
struct BatchSelectionSeams {
    std::function<void(model::ProgramState &)> updateNextButtons;
    // The two loading panes (Pic_Hist, Pic_Spectr) with a batch.
    std::function<void(model::ProgramState &, model::int16)> drawStressHistory;
    std::function<void(model::ProgramState &, model::int16)> drawLoadingSpectrum;
    // The Click of the Data Services Cancel.
    std::function<void(model::ProgramState &)> dataServicesCancel;
};

// Texts of the refusals and the strain question.
inline constexpr const char *kSelectTitle = "Current Data Batch";
inline constexpr const char *kSelectErrorTitle = "  Current Data Batch";
inline constexpr const char *kDataIncomplete =
    "Sorry, Data Incomplete!\rSelect Other Data or Change the Problem Definition...";
inline constexpr const char *kStrainQuestion = "Strain will be transformed into pseudostress.\rContinue?";
inline constexpr const char *kWrongHistory = " Sorry, Wrong History Data!";

// Takes LoadingDbState.batch as the current loading. Returns true when the
// batch was taken; false after a refusal, or (with only a beep) while a run
// is going or paused, since the run works on the current loading.
// `strainAgreed`: the strain question was answered Yes before (a job opened
// that was saved with this strain data), so it is not asked again.
bool SelectLoadingBatch(model::ProgramState &state, platform::ControlView &view, const BatchSelectionSeams &seams,
                        bool strainAgreed = false);

// The mean-stress descriptions of batch b in the current stress unit: the
// long form "DMSE(+): Su=500, Sy=350, Kf=1.0 " and the short form
// "DMSE(+): 500/350/1.0 ", or "DMSE(-)  " for both when Su is not above 1.0001.
struct LoadingDescriptions {
    std::string description, shortDescription;
};
LoadingDescriptions selectionDescriptions(const model::ProgramState &state, model::int16 batch);

} // namespace zemlo::loading
