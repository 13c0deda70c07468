/*
 * Checks the window model, which keeps the state of controls under their names and reports writes
 * through two callbacks, and the coupling that ties four simulation check boxes to the option
 * record. A box set through the coupling updates the model, the matching option and its text tag,
 * and may then change other boxes by rule. The fast algorithm needs the threshold and the
 * toughness neglected, so switching it on checks those two boxes, and clearing either of them
 * switches it off. The model and the options are shared by reference, so the tests read results
 * from both sides.
 */
#include "mainwindow/main_window_model.h"
#include "problem/mcs_coupling.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace zemlo;
using namespace zemlo::mainwindow;
using namespace zemlo::problem;

// Writes to a control go to one callback and writes to the window itself, such as the default
// button and the focus, to the other. Hiding the same frame twice must give two reports, since a
// mirror that has drifted from the model is put right only if equal values are sent too.
TEST(MainWindowModel, EveryWriteReachesTheMirrorInOrderAlsoWhenTheValueStays)
{
    MainWindowModel w;
    std::vector<std::pair<std::string, ControlProperty>> seen;
    std::vector<WindowProperty> window;
    w.changed = [&](const std::string &name, ControlProperty p) { seen.emplace_back(name, p); };
    w.windowChanged = [&](WindowProperty p) { window.push_back(p); };

    w.hide("frm_dN");
    w.hide("frm_dN");
    w.setCaption("dN_CGlaw(1)", "of  2");
    w.setPointer("pic_CLO", MousePointer::Crosshair);
    w.setDefaultButton("cmd_analysis_next");
    w.setFocus("pic_DBox");

    const std::vector<std::pair<std::string, ControlProperty>> expected{
        {"frm_dN", ControlProperty::Visible},
        {"frm_dN", ControlProperty::Visible},
        {"dN_CGlaw(1)", ControlProperty::Caption},
        {"pic_CLO", ControlProperty::Pointer},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(window, (std::vector<WindowProperty>{WindowProperty::DefaultButton, WindowProperty::Focus}));
    EXPECT_EQ(w.caption("dN_CGlaw(1)"), "of  2");
    EXPECT_EQ(w.pointer("pic_CLO"), MousePointer::Crosshair);
    EXPECT_EQ(w.defaultButton(), "cmd_analysis_next");
}

// A control that was never set is not known to the model, yet reading it is allowed and gives
// enabled and visible. Callers that need to tell the two apart have to ask known first.
TEST(MainWindowModel, StartsAsTheLoadEventLeavesTheWindow)
{
    MainWindowModel w;
    EXPECT_FALSE(w.visible("frm_analysis"));
    EXPECT_FALSE(w.visible("frm_dN"));
    EXPECT_FALSE(w.enabled("mnu_calculations"));
    EXPECT_FALSE(w.enabled("mnu_main(3)"));
    EXPECT_FALSE(w.enabled("chk_rnf_cyc"));
    EXPECT_TRUE(w.checked("chk_cyc_cyc"));
    EXPECT_TRUE(w.checked("chk_law(0)"));
    EXPECT_FALSE(w.checked("Chk_JX"));
    // Controls nobody has set read as a fresh control.
    EXPECT_FALSE(w.known("Label9"));
    EXPECT_TRUE(w.enabled("Label9"));
    EXPECT_TRUE(w.visible("Label9"));
    EXPECT_EQ(w.windowCaption(), "Zemlo  -  Fatigue Life Analysis Program");
    EXPECT_EQ(indexedName("chk_StartNo", 3), "chk_StartNo(3)");
}

namespace {

// The window and the options are declared before the coupling because it takes references to both
// when it is built. The callback captures this, so an object of this type must stay where it was
// made and not be copied.
struct Switches {
    MainWindowModel window;
    model::McsOptions options;
    McsSwitchCoupling coupling{options, window};
    int changes = 0;

    // All four boxes enabled, with the values given, tags as the values say.
    Switches(bool start, bool kth, bool fast, bool kc)
    {
        // The order here must match the numbers that boxName takes, or a value would land in the
        // wrong box.
        const bool v[4] = {start, kth, fast, kc};
        for (int i = 0; i < 4; ++i) {
            ControlState s;
            s.checked = v[i];
            window.adopt(McsSwitchCoupling::boxName(i), s);
        }
        options.randomStart = start;
        options.neglectKth = options.neglectKthChoice = kth;
        options.fastSimulation = fast;
        options.neglectKc = kc;
        options.kthTag = kth ? "/NoKth" : "/Kth";
        options.fastTag = fast ? "/FSA" : "/SSA";
        options.kcTag = kc ? "/NoKc" : "/Kc";
        // Installed last, so that filling in the four boxes above is not counted as a change.
        window.changed = [this](const std::string &, ControlProperty) { ++changes; };
    }
};

} // namespace

// Starts with all boxes clear, so each set value seen afterwards comes from the one call. The
// random start takes no part in the rule and stays off.
TEST(McsSwitchCoupling, FastAlgorithmChecksBothEnabledNeglectBoxes)
{
    Switches s(false, false, false, false);
    s.coupling.set(McsSwitchCoupling::FastSimulation, true);
    EXPECT_TRUE(s.coupling.value(McsSwitchCoupling::NeglectKth));
    EXPECT_TRUE(s.coupling.value(McsSwitchCoupling::NeglectKc));
    EXPECT_TRUE(s.coupling.value(McsSwitchCoupling::FastSimulation));
    EXPECT_EQ(s.options.kthTag, "/NoKth");
    EXPECT_EQ(s.options.kcTag, "/NoKc");
    EXPECT_EQ(s.options.fastTag, "/FSA");
    EXPECT_EQ(s.options.neglectKth, 1);
    EXPECT_EQ(s.options.neglectKthChoice, 1);
    EXPECT_EQ(s.options.neglectKc, 1);
    EXPECT_EQ(s.options.fastSimulation, 1);
    EXPECT_FALSE(s.coupling.value(McsSwitchCoupling::RandomStart));
}

// Starts with all boxes checked and clears one neglect box at a time. The rule works in one
// direction here: the fast algorithm goes off, but the other neglect box is not cleared along with
// it.
TEST(McsSwitchCoupling, AccountingForThresholdOrToughnessSwitchesTheFastAlgorithmOff)
{
    struct Case { int box; const char *kth, *kc; };
    for (const Case c : {Case{McsSwitchCoupling::NeglectKth, "/Kth", "/NoKc"},
                         Case{McsSwitchCoupling::NeglectKc, "/NoKth", "/Kc"}}) {
        Switches s(true, true, true, true);
        s.coupling.set(c.box, false);
        EXPECT_FALSE(s.coupling.value(McsSwitchCoupling::FastSimulation)) << c.box;
        EXPECT_EQ(s.options.fastSimulation, 0);
        EXPECT_EQ(s.options.fastTag, "/SSA");
        EXPECT_EQ(s.options.kthTag, c.kth);
        EXPECT_EQ(s.options.kcTag, c.kc);
        // The other neglect box stays as it was.
        EXPECT_EQ(s.coupling.value(McsSwitchCoupling::NeglectKth), c.box != McsSwitchCoupling::NeglectKth);
        EXPECT_EQ(s.coupling.value(McsSwitchCoupling::NeglectKc), c.box != McsSwitchCoupling::NeglectKc);
    }
}

// The rule passes over a box that is disabled, so its value, option and tag stay as they were. The
// fast algorithm is still switched on, even though the toughness is then not neglected.
TEST(McsSwitchCoupling, ADisabledToughnessBoxIsLeftAlone)
{
    Switches s(false, false, false, false);
    s.coupling.setEnabled(McsSwitchCoupling::NeglectKc, false);
    s.coupling.set(McsSwitchCoupling::FastSimulation, true);
    EXPECT_TRUE(s.coupling.value(McsSwitchCoupling::NeglectKth));
    EXPECT_FALSE(s.coupling.value(McsSwitchCoupling::NeglectKc));
    EXPECT_EQ(s.options.neglectKc, 0);
    EXPECT_EQ(s.options.kcTag, "/Kc");
    EXPECT_EQ(s.options.fastTag, "/FSA");
}

TEST(McsSwitchCoupling, SettingABoxToItsValueRunsNoRule)
{
    Switches s(true, true, true, true);
    // A text that no rule would write. If setting a box to the value it already has ran its rule,
    // this would turn into /NoKth.
    s.options.kthTag = "untouched";
    s.options.fastTag = "untouched";
    s.coupling.set(McsSwitchCoupling::NeglectKth, true);
    s.coupling.set(McsSwitchCoupling::FastSimulation, true);
    EXPECT_EQ(s.options.kthTag, "untouched");
    EXPECT_EQ(s.options.fastTag, "untouched");
    // The window is told, so that a box the user clicked shows the value again.
    EXPECT_EQ(s.changes, 2);
    s.coupling.set(McsSwitchCoupling::RandomStart, false);
    EXPECT_EQ(s.options.randomStart, 0);
}
