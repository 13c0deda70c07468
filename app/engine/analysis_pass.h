#pragma once
// One analysis of the current input for the committed target: a crack
// growth run (with its loading block, its residual-stress objects, the a-N
// file and the result line), the tolerable or critical crack, or the a-K
// table. The run driver makes one pass per deterministic run and one per
// Monte Carlo pass; a paused growth run is resumed through the same pass.
#include "engine/anfile_writer.h"
#include "engine/block_methods.h"
#include "engine/engine_host.h"
#include "engine/result_line.h"

#include <functional>
#include <memory>
#include <string>

namespace zemlo::engine {

// The controls of the windows that a pass touches beyond the result line.
class PassView : public ResultLineView {
public:
    // The progress panel of the main window: the two pictures and the
    // heading, and the Pause and Break buttons when `withButtons`.
    virtual void showProgressPanel(bool /*withButtons*/) {}
    // The labels of the tolerable or critical crack become visible, with the
    // Result menu, Print Summary and Print Screen enabled.
    virtual void showLimitCrackLabels() {}
    virtual void setLimitCrackCaptions(const std::string & /*heading*/, const std::string & /*value*/) {}
    // The a-K table on the second window: its menus for the a-K results,
    // Print Summary of the main window disabled, the table listed, and the
    // window shown modally when it is hidden.
    virtual void showSifTable() {}
};

// A box of the progress panel, in the units of its picture box.
struct PanelBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};
struct ProgressPanelLayout {
    PanelBox table;   // the progress table, at the bottom
    PanelBox heading; // its column heads, above it
    PanelBox bar;     // the K/Kc bar, above them
    PanelBox breakButton;
    PanelBox pauseButton;
};
// The panel laid out in a box of width wb and height hb, from the heights of
// its parts and the width and heights of the buttons: the three pictures at
// 0.1 wb, 0.65 wb + the button width wide, stacked up from the bottom; the
// Break button at the bottom and Pause above it, at 0.75 wb.
ProgressPanelLayout LayoutProgressPanel(double wb, double hb, double tableHeight, double headingHeight,
                                        double barHeight, double buttonWidth, double breakHeight,
                                        double pauseHeight);

// Load cycles of one block of the current loading; for a spectrum it also
// takes the batch's level count, for constant loading it makes the one level
// of the block. A history counts its block in the direction its run will
// take (the crack loading's sign at the initial crack, found with the
// context's libraries; the state-only form binds the program's own).
void SetBlockCycles(model::ProgramState &state);
void SetBlockCycles(EngineContext &ctx);

// The life unit after a run: a spectrum without a record time cannot show
// hours (Blocks instead); constant loading shows cycles.
void ChooseLifeUnit(model::ProgramState &state);

// What a pass calls outside the growth loop, so that a test can put known
// behaviour in their place.
struct PassServices {
    std::function<void(model::ProgramState &)> expandLoadingBlock;
    std::function<void(EngineContext &)> findLimitCrackSize;
    // False when the table could not be written (nothing is to be shown).
    std::function<bool(EngineContext &)> computeSifVersusCrack;
    GrowthServices growth;
};
PassServices defaultPassServices();

class AnalysisPass {
public:
    AnalysisPass(EngineContext &ctx, EngineHost &host, PassView &view, PassServices services = defaultPassServices());
    AnalysisPass(const AnalysisPass &) = delete;
    AnalysisPass &operator=(const AnalysisPass &) = delete;

    // The pass for AnalysisOptions.target. Errors it does not handle (a
    // library that cannot be bound, a fault of the searches) go to the
    // caller.
    void run();
    // Continue after a Pause: the growth loop from its pause point, then the
    // end of the run.
    void resume();

    // The growth loop returned at a pause point.
    bool paused() const;
    // The growth loop ended on an error it reported itself.
    bool failed() const;

private:
    void growthPass();
    void renewKalvetObjects();
    void expandBlock();
    void limitSearch();
    void sifTable();

    EngineContext &ctx_;
    model::ProgramState &s_;
    EngineHost &host_;
    PassView &view_;
    PassServices services_;
    std::unique_ptr<AnFileWriter> writer_;
    std::unique_ptr<GrowCrackAllMethods> loop_;
};

// One pass that is not resumed (a Monte Carlo pass, the a-K view's Numeric).
void RunAnalysisPass(EngineContext &ctx, EngineHost &host, PassView &view);

} // namespace zemlo::engine
