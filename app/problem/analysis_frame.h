#pragma once
// The option buttons of the "Analysis Options" frame and their rules. Every
// choice writes one field of the pending options at once and then selects,
// enables or disables other choices of the frame; nothing is committed here.
//
// The buttons' selected and enabled states, the enabled states of the eight
// sub-frames and the JX box are held in the main-window model under the
// controls' names. Selecting a button from code runs its rule at once, also
// when it is already selected, so the rules cascade: a rule that selects
// another button runs that button's rule to completion before its own next
// step. A disabled button can still be selected from code; a disabled
// sub-frame blocks the user's clicks without changing its buttons' own
// enabled states.
#include "mainwindow/main_window_model.h"
#include "model/analysis.h"

#include <functional>
#include <string>

namespace zemlo::problem {

class AnalysisFrame {
public:
    AnalysisFrame(model::PendingOptions &pending, mainwindow::MainWindowModel &window)
        : pending_(pending), window_(window)
    {
    }

    // Recaptions the Next buttons from the pending options; the rules call it
    // where they should.
    std::function<void()> updatePendingNextButtons;
    // The committed component class, which the user's choice of a law reads.
    std::function<model::int16()> componentClass;

    // Selects a button from code and runs its rule, also when it was already
    // selected. Residual "Account" has no click rule: selecting it runs nothing.
    void select(const std::string &button);
    // Selects a button only when it is not selected (its rule runs then).
    void selectOptionButton(const std::string &button);
    // Checks or unchecks JX; its rule runs only when the state changes.
    void setJx(bool checked);

    // The user: a click on an option button (also on a selected one), on the
    // JX box (toggles it), and the focus moving to residual "Account". Input to
    // a disabled control or into a disabled sub-frame (or a hidden or disabled
    // frame) does nothing. A law chosen here also sets the mean stress by the
    // component, as the law's choice on the material pane does: "Neglect" for
    // Paris and Custom on a welded joint or a standard specimen (the frame
    // showing the committed options does not).
    void click(const std::string &button);
    void clickJx();
    void focusResidualAccount();

    bool selected(const std::string &button) const { return window_.checked(button); }
    bool enabled(const std::string &control) const { return window_.enabled(control); }
    bool jxChecked() const { return window_.checked(kJx); }
    // Whether the user can reach a control of the frame.
    bool acceptsInput(const std::string &control) const;

    // The sub-frame that holds a control ("" for none of the frame's).
    static std::string subFrameOf(const std::string &control);

    static constexpr const char *kJx = "Chk_JX";
    static constexpr const char *kFrame = "frm_analysis";

private:
    void rule(const std::string &button);
    void jxRule(bool checked);
    void enableBlockRepetition();
    void setSelected(const std::string &button);
    void enable(const std::string &c) { window_.enable(c); }
    void disable(const std::string &c) { window_.disable(c); }
    void setEnabled(const std::string &c, bool on) { window_.setEnabled(c, on); }
    void updateNext()
    {
        if (updatePendingNextButtons)
            updatePendingNextButtons();
    }
    model::PendingOptions &pending_;
    mainwindow::MainWindowModel &window_;
};

// The buttons of each option, by code (index = code for the 1-based codes;
// the law by its index).
const std::string &targetButton(int code);        // 1..4
const std::string &loadingOptionButton(int code); // 1..3
const std::string &growthMethodButton(int code);  // 1..3
const std::string &loadingKindButton(int code);   // 1..3
const std::string &residualButton(int code);      // 1..2
const std::string &meanStressButton(int code);    // 1..2
std::string lawButton(int index);                 // chk_law(0..4)
std::string analysisKindButton(int code);         // chk_probabil(code - 1)

} // namespace zemlo::problem
