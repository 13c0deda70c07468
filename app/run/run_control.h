#pragma once
// Run control of the main window without the window: Run > Calculate and its
// preparation, the Monte Carlo options frame's buttons and entries, Pause,
// Continue and Break of the progress display, Run > Write a-N and the
// Result menu's file commands.
//
// The window takes part through RunCommandView (every call does nothing by
// default) and runs the calculation through the run driver with a pass that
// RunSession asks for at the start of every run and keeps while it is paused.
#include "model/state.h"
#include "montecarlo/driver.h"
#include "montecarlo/sample_size.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zemlo::run {

// What the run commands change on the window beyond the driver's RunView.
class RunCommandView {
public:
    virtual ~RunCommandView() = default;

    // Calculate, before the run.
    virtual void drawCrackLoading() {}
    // The da/dN segment check of the two-parameter and custom laws: may
    // lower DaDnSegments.count and tells the engineer about an error itself;
    // returns the error flag (1 = the segments are wrong).
    virtual int checkDaDnSegments(model::ProgramState &) { return 0; }
    virtual void focusGrowthConstant() {}                           // dNCt
    virtual void setSegmentLabels(const std::string & /*shown*/, const std::string & /*count*/) {}
    virtual void setSegmentCountLabel(const std::string &) {}       // dN_CGlaw(1) alone
    virtual void drawDaDnDiagram() {}
    // The Analysis Options frame, the result line and the aspect label go.
    virtual void hideResultLabels() {}
    virtual void setFinalBox(const std::string &) {}                // Crack_aT(1)
    virtual void focusPanel() {}                                    // pic_DBox
    // A box of the Miscellanea panel whose stored value breaks its rule.
    virtual void focusBox(const std::string & /*name*/) {}

    // The Monte Carlo options frame and the caption of its second button.
    virtual void showMcsOptions(const std::string & /*secondButton*/) {}
    virtual void setMcsSecondButton(const std::string &) {}
    // The four switches show these values (no click handling runs).
    virtual void showMcsSwitches(const model::McsOptions &) {}

    // The sample-size box's text and the "&Run" menu.
    virtual void setSampleSizeText(const std::string &) {}
    virtual void setRunMenuEnabled(bool) {}
    // The write-frequency frame: shown with its text, the text put back.
    virtual void showWriteFrequency(const std::string &) {}
    virtual void setWriteFrequencyText(const std::string &) {}
    virtual void hideWriteFrequency() {}

    // Pause button caption and the main window's pointer.
    virtual void setPauseCaption(const std::string &) {}
    virtual void setBusy(bool) {}

    // Run > Write a-N > "to &File..." check mark.
    virtual void setWriteAnChecked(bool) {}

    // Result menu.
    virtual void showMainWindow() {}        // form_show hidden, form_main shown
    virtual void showCrackGrowthResults() {}
    virtual void showMcsResults() {}
    virtual void setFitCaption(const std::string &) {} // Res_prob(1) of form_show
    virtual void disablePrintSummaryOfResults() {}     // mnu_prt_res of form_show
    // Crack_distr(i) of the Miscellanea panel: the random-variable dialog.
    virtual void showDistrDialog(const std::string & /*category*/, int /*index*/) {}
};

// What Calculate did before its hand-over.
struct CalculateReport {
    enum class Stop { None, Busy, SegmentError, InputError };
    Stop stop = Stop::None;
    bool crackLoadingRedrawn = false;
    bool segmentsChecked = false;
    bool segmentsReduced = false;
    std::string finalBoxText;     // Crack_aT(1) as step 6 wrote it
    bool finalClamped = false;
    std::int32_t cyclesPerBlock = 0;
    bool probabilistic = false;
};

// Steps 1 to 13 of Calculate: the checks and everything every run reads.
// Saves level 1 of the loading into RunState (and exactly into `saved`).
struct SavedLevel {
    std::int32_t cycles = 0;
    float value = 0.0f;
};
CalculateReport PrepareCalculate(model::ProgramState &s, RunCommandView &view, SavedLevel &saved);

// Title of Calculate's refusal of the input.
inline constexpr const char *kCalculateTitle = "Calculation";
// The first input of the committed problem that the run cannot use, named
// with its value ("" when there is none): a growth constant beyond what the
// run holds, a thickness or stress range that it divides by, an empty block,
// a spectrum level with negative cycles, a fracture toughness or an initial
// crack that is not above 0. Calculate refuses such an input in a message
// before anything of the run is set up.
std::string RunInputProblem(const model::ProgramState &s);

// The four switches' values as Calculate shows them: the tags and the kept
// Kth choice follow the values, as a click on each box would set them.
void MatchMcsTags(model::McsOptions &o);

// An entry check: the value to store, or the message of a refusal.
struct EntryCheck {
    bool accepted = false;
    std::int32_t value = 0;
    std::string message; // the refusal's text (title and icon are the box's)
};
// Sample size: a numeric text, to the nearest 32-bit integer (halves to even),
// at least 100.
EntryCheck CheckSampleSize(const std::string &text);
// Write frequency: the text as a single-precision number, at least 50 and
// within the 32-bit range; the value stored by OK is its nearest integer.
EntryCheck CheckWriteFrequency(const std::string &text);

inline constexpr const char *kSampleSizeTitle = montecarlo::kSampleSizeTitle;
inline constexpr const char *kSampleSizeTooLarge = montecarlo::kSampleSizeTooLarge;
inline constexpr const char *kWriteFrequencyTitle = "Write Frequency";
// A write frequency beyond the 32-bit range of the count it sets.
inline constexpr const char *kWriteFrequencyTooLarge = "Sorry, Data Incorrect!(n>2147483647)";
inline constexpr const char *kAnFilter = "a-N Results(*.pro)|*.pro";

// The run commands of one main window. Makes a new pass for each run (the
// engine's pass with its own context) and keeps it while the run is paused.
class RunSession {
public:
    using PassFactory = std::function<montecarlo::RunPass &()>;
    RunSession(model::ProgramState &s, RunCommandView &view, montecarlo::RunView &runView, PassFactory newPass,
               montecarlo::RunDriverOptions options = {});

    montecarlo::RunControl &control() { return control_; }
    const montecarlo::RunControl &control() const { return control_; }
    bool running() const { return !control_.idle(); }

    // Run > Calculate.
    CalculateReport calculate();
    // The Monte Carlo options frame.
    void mcsOk();
    void mcsSecondButton();
    // Click of chk_StartNo(i) by the user: false (after a beep) while a run
    // is going or paused; the switches stay as they are.
    bool acceptSwitchClick();
    void sampleSizeGotFocus();
    // LostFocus of No_simult: stores an accepted size, else the message.
    // Returns whether the text was accepted (the box shows the stored size
    // either way).
    bool sampleSizeLostFocus(const std::string &text);

    // Progress display.
    void pauseClick();
    void breakClick();

    // Run > Write a-N.
    void writeAnToFile(bool checked);
    // "set Fre&quency...": false (after a beep) while not idle.
    bool openWriteFrequency();
    bool writeFrequencyLostFocus(const std::string &text);
    // OK of the frequency frame: stores an accepted text; false otherwise.
    bool writeFrequencyOk(const std::string &text);
    void writeFrequencyCancel();

    // Result menu.
    void openAnResults();
    void showLastMcs();
    void openMcsResults();
    // Crack_distr(i) click.
    void crackDistrClick(int index);

    // Closing the window: a run going is asked to stop and true is returned
    // when the window must wait for it; a paused run is ended at once.
    bool holdCloseForRun();

private:
    bool refuseUnlessIdle();
    void afterRunCall();
    montecarlo::RunPass &pass();

    model::ProgramState &s_;
    RunCommandView &view_;
    montecarlo::RunView &runView_;
    PassFactory newPass_;
    montecarlo::RunDriverOptions options_;
    montecarlo::RunControl control_;
    montecarlo::RunPass *pass_ = nullptr;
    SavedLevel saved_;
    bool levelPending_ = false;
};

} // namespace zemlo::run
