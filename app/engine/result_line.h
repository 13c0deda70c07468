#pragma once
// The result line of the main window: the life (or the crack reached) of the
// last computation in every unit that applies, and the boxes next to it.
// The engine decides the texts; the window shows them through ResultLineView.
#include "model/state.h"

#include <string>

namespace zemlo::engine {

// The controls of the main window that the end of a run writes. The window
// implements it; tests record what they are given; every call does nothing
// unless a view overrides it (a run without a window).
class ResultLineView {
public:
    virtual ~ResultLineView() = default;

    // The result label `Result`: caption, visibility, tool tip, mouse pointer.
    virtual void setResultCaption(const std::string & /*caption*/) {}
    virtual void setResultVisible(bool /*visible*/) {}
    virtual void clearResultToolTip() {}
    virtual void setResultDefaultPointer() {}
    // The aspect-ratio label next to it (`Crack_ac(1)`).
    virtual void setAspectLabel(bool /*visible*/, const std::string & /*caption*/) {}
    // The final-value box (`Crack_aT(1)`): its text and width in twips.
    virtual void setFinalValueBox(const std::string & /*text*/, double /*width*/) {}
    // Print Screen and Print Summary of the main window.
    virtual void enablePrintCommands() {}
    // The check mark of the menu item that writes the a-N file goes.
    virtual void uncheckWriteAn() {}
    // The progress panel (pictures, heading, Pause and Break) goes; the
    // focus moves to the panel's box.
    virtual void hideProgressPanel() {}
    virtual void focusProgressBox() {}
    // The hourglass pointer of the main window during a computation.
    virtual void setBusyPointer(bool /*busy*/) {}
};

// The life text of the result line: blocks, hours (when the loading has a
// record time) and cycles, each "0.000E+##" with its bracketed unit; cycles
// alone for constant loading.
std::string LifeText(const model::ProgramState &state);

// Fills RunResult.life by unit from RunResult.lifeBlocks (from
// McsResults.nominalResult in a probabilistic run), sets LifeUnitText.word and
// writes the result line. The caption of a final crack beyond the largest
// allowed crack stays as it was.
void ShowRunResult(model::ProgramState &state, ResultLineView &view);

// Steps of the end of a growth run that put the loading back: the history
// over the rainflow compaction, and, unless the loop paused, the loading kind
// and the saved points over an expanded block.
void RestoreLoadingAfterRun(model::ProgramState &state);

// After the growth loop has returned (also after a Continue): puts back the
// history over the rainflow compaction and the loading kind and saved points
// over an expanded block (unless the loop paused), and outside Monte Carlo
// sampling and pauses writes the result line with its no-growth forms
// ("  INFINITE...", the initial crack with "  (NG)"), the aspect ratio and
// the final-value box, and takes the progress panel away.
void FinishGrowthRun(model::ProgramState &state, ResultLineView &view);

} // namespace zemlo::engine
