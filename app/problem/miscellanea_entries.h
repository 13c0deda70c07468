#pragma once
// The entries of the Miscellanea panel: the crack boxes (initial crack,
// final crack or final life, aspect ratio, step of a K-a diagram) and the
// three name boxes, with their focus colours, label clicks, arrow-key rings
// and the end-criterion pop-up of the final-crack heading.
//
// The handlers work on the records and the panel model. Messages and beeps
// go through the platform host; the menus that an entry switches go through
// MenuSwitch; the window moves the focus where a handler says.
#include "loading/display_menu.h"
#include "mainwindow/miscellanea.h"
#include "model/box_refusal.h"
#include "model/state.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace zemlo::problem {

// Enables or disables a menu of the main window by its name: "mnu_main(3)"
// (the Run menu), "mnu_prnsum" (Print Summary), "mnu_form" (Print Screen).
using MenuSwitch = std::function<void(const std::string &menu, bool enabled)>;

// What a LostFocus decided. A refused entry keeps the focus and its box
// shows the panel's text; an accepted one may send the focus on.
struct EntryResult {
    bool accepted = true;
    std::string focusTo; // control name, empty: where the user went
};

// The rules of the crack boxes, each with the box's own refusal message (or
// nothing when the value keeps the rule). The boxes test a value when they
// are left; the run tests the stored values again when it starts.
std::optional<std::string> InitialCrackRefusal(const model::ProgramState &s, float ai);
std::optional<std::string> FinalCrackRefusal(const model::ProgramState &s, float af);
std::optional<std::string> TargetLifeRefusal(float nf);
std::optional<std::string> AspectRatioRefusal(const model::ProgramState &s, float aspect);
// The step of a K-a diagram against the stored initial and final cracks.
bool StepKeepsItsRule(const model::ProgramState &s, float step);

// A rule of a box that the run relies on, broken by the values stored: a
// value accepted for one crack size stays while another box changes (a K-a
// step accepted for one initial crack, then a smaller initial crack), or a
// job file brought it. The box, its message and the message's title.
using BoxRefusal = model::BoxRefusal;
std::optional<BoxRefusal> RunBoxRefusal(const model::ProgramState &s);

class MiscellaneaEntries {
public:
    MiscellaneaEntries(model::ProgramState &state, mainwindow::MiscellaneaPanel &panel, MenuSwitch menus = {});

    // The boxes by name: "Crack_aT(0)", "Crack_aT(1)", "Crack_acT", "CrackStT",
    // "Subjt", "Loadt", "Materialt".
    void gotFocus(const std::string &box);
    EntryResult lostFocus(const std::string &box, const std::string &text);
    // KeyDown: the control that the key sends the focus to, or empty. A box
    // that is hidden or disabled is not a target: the focus stays.
    std::string keyDown(const std::string &box, int keyCode);
    // Click of a label ("Subj", "Load", "Material", "Crack_a(0)", "Crack_a(1)",
    // "Crack_ac(0)", "Crack_ac(1)", "CrackSt"): the box that takes the focus, or empty.
    std::string labelClick(const std::string &label);
    // MouseDown on "Crack_a(1)": with the right button (2) the end-criterion
    // pop-up, else nothing (false).
    bool finalLabelMouseDown(int button, loading::DisplayMenuItems &items);

    // The refusal message of a text whose number cannot be held.
    static constexpr const char *kRefused = "Sorry, Data Incorrect! ";

private:
    EntryResult crackBox(int index, const std::string &text);
    EntryResult aspectBox(const std::string &text);
    EntryResult stepBox(const std::string &text);
    EntryResult nameBox(mainwindow::PanelControl &box, std::string &stored, const std::string &text);
    void commonSteps(int index);
    void enableRunByRule();
    void refuse(const std::string &message, const std::string &title);
    void beepIfWanted();
    bool idle() const;
    std::string focusIfShown(const mainwindow::PanelControl &c) const;
    void menu(const char *name, bool enabled);

    model::ProgramState &s_;
    mainwindow::MiscellaneaPanel &p_;
    MenuSwitch menus_;
};

} // namespace zemlo::problem
