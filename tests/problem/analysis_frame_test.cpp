// The rules of the "Analysis Options" frame, its opening, Cancel and OK,
// driven through sequences of clicks and openings; after each step the
// selections, the disabled controls and the whole pending set are checked.
#include "problem_fixture.h"

#include "model/offered_options.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace zemlo;
using namespace zemlo::problem;
using namespace zemlo::mainwindow;
using zemlo::problem::testing::Problem;

namespace {

// The order of this list is the order of the words in the expected strings, with each sub-frame
// before its buttons. Moving an entry, or adding one that can be selected or disabled, changes the
// strings of the steps below.
const std::vector<std::string> kFrameControls{
    "frm_anal_target", "chk_life", "chk_toler_crack", "chk_crit_crack", "chk_Ka_diagr",
    "frm_anal_loading", "chk_history", "chk_spectrum", "chk_constant",
    "frm_anal_loadopt", "chk_rev_rev", "chk_rnf_cyc", "chk_equ_stress",
    "frm_anal_CG", "chk_cyc_cyc", "chk_blk_rep", "chk_da_incr", "Chk_JX",
    "frm_anal_resid", "chk_resid_negl", "chk_resid_acc",
    "frm_anal_mean", "chk_neglect", "chk_account",
    "frm_anal_law", "chk_law(0)", "chk_law(1)", "chk_law(2)", "chk_law(3)", "chk_law(4)",
    "frm_anal_probab", "chk_probabil(0)", "chk_probabil(1)",
};

// Cuts the prefix so that the expected strings stay short: "chk_law(0)" becomes "law(0)" and the
// sub-frame "frm_anal_law" becomes "law". Chk_JX starts with a capital letter, so the prefix test
// misses it and it is handled on its own.
std::string shortName(const std::string &n)
{
    for (const char *prefix : {"chk_", "frm_anal_"})
        if (n.rfind(prefix, 0) == 0)
            return n.substr(std::string(prefix).size());
    return n == "Chk_JX" ? "JX" : n;
}

// Joins the short names of the controls for which test answers want. Passing checked with true
// lists the selection, and enabled with false lists what is disabled; one function serves both, so
// the two lists share the same order.
std::string listed(const MainWindowModel &w, bool (MainWindowModel::*test)(const std::string &) const, bool want)
{
    std::string out;
    for (const auto &c : kFrameControls) {
        if ((w.*test)(c) != want)
            continue;
        // A sub-frame cannot be selected, so it is left out of the list of selections. It stays in
        // the list of disabled controls, where a blocked sub-frame has to show.
        if (c.rfind("frm_", 0) == 0 && test == &MainWindowModel::checked)
            continue;
        out += (out.empty() ? "" : " ") + shortName(c);
    }
    return out;
}

// Writes the nine pending codes behind short labels, such as "t1 lo1 gm3 lk3 r1 m2 k1 law0 jx0".
// Comparing the whole string catches a step that changes a field it should leave alone, and the
// labels show which one it was.
std::string pendingText(const model::PendingOptions &p)
{
    std::ostringstream o;
    o << "t" << p.target << " lo" << p.loadingOption << " gm" << p.growthMethod << " lk" << p.loadingKind << " r"
      << p.residualStress << " m" << p.meanStress << " k" << p.analysisKind << " law" << p.law << " jx" << p.jxModel;
    return o.str();
}

// One step of a sequence and what the frame shows after it.
struct Step {
    std::string action;   // "open", "cancel", "ok", "click <control>", "jx", "focus acc"
    std::string selected; // selected buttons (and JX when checked), in the frame's order
    std::string disabled; // disabled sub-frames, buttons and JX
    std::string pending;
};

// Maps an action word to the call a user's step would make. A click gets the "chk_" prefix back,
// so "click life" reaches chk_life. JX and the focus on residual "Account" have calls of their
// own. An unknown word fails the test but returns from this function alone, so the caller goes on
// with its checks.
void run(Problem &p, const std::string &action)
{
    if (action == "open")
        p.d.ShowAnalysisOptions();
    else if (action == "cancel")
        p.d.CancelAnalysisOptions();
    else if (action == "ok")
        p.d.CommitAnalysisOptions();
    else if (action == "jx")
        p.d.frame.clickJx();
    else if (action == "focus acc")
        p.d.frame.focusResidualAccount();
    else if (action.rfind("click ", 0) == 0)
        p.d.frame.click("chk_" + action.substr(6));
    else
        FAIL() << "unknown step " << action;
}

// Plays the steps on one Problem, so each step starts from the state the one before it left. The
// whole state is compared after every step, and a mismatch does not stop the run; one wrong rule
// can therefore show up again in later steps, and the first message is the one to look at.
void play(Problem &p, const std::vector<Step> &steps, const std::string &name)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step &st = steps[i];
        run(p, st.action);
        const std::string where = name + ", step " + std::to_string(i + 1) + " (" + st.action + ")";
        EXPECT_EQ(listed(p.w, &MainWindowModel::checked, true), st.selected) << where;
        EXPECT_EQ(listed(p.w, &MainWindowModel::enabled, false), st.disabled) << where;
        EXPECT_EQ(pendingText(p.s.pendingOptions), st.pending) << where;
    }
}

// A committed option set from its codes.
model::AnalysisOptions optionSet(int t, int lo, int gm, int lk, int r, int m, int k, int law, int jx)
{
    // The codes are taken over unchecked, which lets a test pass values out of range. The tags are
    // not filled in from the codes; a test that compares tags has to set them itself.
    model::AnalysisOptions a;
    a.target = static_cast<model::int16>(t);
    a.loadingOption = static_cast<model::int16>(lo);
    a.growthMethod = static_cast<model::int16>(gm);
    a.loadingKind = static_cast<model::int16>(lk);
    a.residualStress = static_cast<model::int16>(r);
    a.meanStress = static_cast<model::int16>(m);
    a.analysisKind = static_cast<model::int16>(k);
    a.law = static_cast<model::int16>(law);
    a.jxModel = static_cast<model::int16>(jx);
    return a;
}

// The frame after the first opening after start-up.
const Step kFirstOpening{"open", "life constant rev_rev da_incr resid_negl account law(0) probabil(0)",
                         "rnf_cyc equ_stress JX", "t1 lo1 gm3 lk3 r1 m2 k1 law0 jx0"};

} // namespace

// Within a case each line is best read as a change from the line above. In the residual case,
// clicking "Account" moves the button but leaves r1; the focus step then makes it r2, while
// clicking "Neglect" goes back to r1 at once. In the K-a case a click on a disabled button leaves
// all three strings as they were.
TEST(AnalysisFrame, ClickSequences)
{
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    // In the JX case, History moves the growth method from gm3 to gm2 and disables da_incr; RNF
    // then moves it to gm1. JX stays disabled although cyc_cyc is now selected, and becomes
    // available when cyc_cyc itself is clicked. Checking JX then forces law3 and disables the
    // other laws. Under Equiv. Stress the same History click keeps gm3, so the effect of a loading
    // kind depends on the loading option.
    const std::vector<Case> cases{
        {"first opening", {kFirstOpening}},
        {"JX with RNF Cycles selected, then JX off and Paris",
         {kFirstOpening,
          {"click history", "life history rev_rev blk_rep resid_negl account law(0) probabil(0)", "da_incr JX",
           "t1 lo1 gm2 lk1 r1 m2 k1 law0 jx0"},
          {"click rnf_cyc", "life history rnf_cyc cyc_cyc resid_negl account law(0) probabil(0)", "da_incr JX",
           "t1 lo2 gm1 lk1 r1 m2 k1 law0 jx0"},
          {"click cyc_cyc", "life history rnf_cyc cyc_cyc resid_negl account law(0) probabil(0)", "da_incr",
           "t1 lo2 gm1 lk1 r1 m2 k1 law0 jx0"},
          {"jx", "life history rnf_cyc cyc_cyc JX resid_negl account law(3) probabil(0)",
           "rnf_cyc equ_stress blk_rep da_incr neglect law(0) law(1) law(2) law(4)",
           "t1 lo2 gm1 lk1 r1 m2 k1 law3 jx1"},
          // Unchecking JX leaves mean-stress "Neglect" disabled; Paris enables it.
          {"jx", "life history rnf_cyc cyc_cyc resid_negl account law(3) probabil(0)", "da_incr neglect",
           "t1 lo2 gm1 lk1 r1 m2 k1 law3 jx0"},
          {"click law(0)", "life history rnf_cyc cyc_cyc resid_negl account law(0) probabil(0)", "da_incr",
           "t1 lo2 gm1 lk1 r1 m2 k1 law0 jx0"}}},
        {"Spectrum under Tolerable Crack",
         {kFirstOpening,
          {"click toler_crack", "toler_crack constant rev_rev cyc_cyc resid_negl account law(0) probabil(0)",
           "rnf_cyc equ_stress blk_rep da_incr JX", "t2 lo1 gm1 lk3 r1 m2 k1 law0 jx0"},
          {"click spectrum", "toler_crack spectrum rev_rev cyc_cyc resid_negl account law(0) probabil(0)",
           "rnf_cyc equ_stress da_incr", "t2 lo1 gm1 lk2 r1 m2 k1 law0 jx0"}}},
        {"History with Equiv. Stress leaves da Increment",
         {kFirstOpening,
          {"click history", "life history rev_rev blk_rep resid_negl account law(0) probabil(0)", "da_incr JX",
           "t1 lo1 gm2 lk1 r1 m2 k1 law0 jx0"},
          {"click equ_stress", "life history equ_stress da_incr resid_negl account law(0) probabil(0)",
           "cyc_cyc blk_rep JX", "t1 lo3 gm3 lk1 r1 m2 k1 law0 jx0"},
          {"click history", "life history equ_stress da_incr resid_negl account law(0) probabil(0)",
           "cyc_cyc blk_rep JX", "t1 lo3 gm3 lk1 r1 m2 k1 law0 jx0"}}},
        {"K-a Diagram and Probabilistic exclude each other",
         {kFirstOpening,
          {"click Ka_diagr", "Ka_diagr constant rev_rev cyc_cyc resid_negl account law(0) probabil(0)",
           "loading loadopt rnf_cyc equ_stress mean law probabil(1)", "t4 lo1 gm1 lk3 r1 m2 k1 law0 jx0"},
          {"click probabil(1)", "Ka_diagr constant rev_rev cyc_cyc resid_negl account law(0) probabil(0)",
           "loading loadopt rnf_cyc equ_stress mean law probabil(1)", "t4 lo1 gm1 lk3 r1 m2 k1 law0 jx0"},
          // A click inside a disabled sub-frame does nothing.
          {"click history", "Ka_diagr constant rev_rev cyc_cyc resid_negl account law(0) probabil(0)",
           "loading loadopt rnf_cyc equ_stress mean law probabil(1)", "t4 lo1 gm1 lk3 r1 m2 k1 law0 jx0"},
          {"click life", "life constant rev_rev cyc_cyc resid_negl account law(0) probabil(0)",
           "rnf_cyc equ_stress da_incr", "t1 lo1 gm1 lk3 r1 m2 k1 law0 jx0"},
          {"click probabil(1)", "life constant rev_rev cyc_cyc resid_negl account law(0) probabil(1)",
           "Ka_diagr rnf_cyc equ_stress da_incr", "t1 lo1 gm1 lk3 r1 m2 k2 law0 jx0"},
          {"click Ka_diagr", "life constant rev_rev cyc_cyc resid_negl account law(0) probabil(1)",
           "Ka_diagr rnf_cyc equ_stress da_incr", "t1 lo1 gm1 lk3 r1 m2 k2 law0 jx0"}}},
        {"residual Account takes effect by the focus",
         {kFirstOpening,
          {"click resid_acc", "life constant rev_rev da_incr resid_acc account law(0) probabil(0)",
           "rnf_cyc equ_stress JX", "t1 lo1 gm3 lk3 r1 m2 k1 law0 jx0"},
          {"focus acc", "life constant rev_rev da_incr resid_acc account law(0) probabil(0)",
           "rnf_cyc equ_stress JX", "t1 lo1 gm3 lk3 r2 m2 k1 law0 jx0"},
          {"click resid_negl", "life constant rev_rev da_incr resid_negl account law(0) probabil(0)",
           "rnf_cyc equ_stress JX", "t1 lo1 gm3 lk3 r1 m2 k1 law0 jx0"}}},
        {"Critical Crack blocks the sub-frames; Constant enables Crack Growth again",
         {kFirstOpening,
          {"click crit_crack", "crit_crack constant rev_rev cyc_cyc resid_negl account law(0) probabil(0)",
           "loading loadopt rnf_cyc equ_stress mean law", "t3 lo1 gm1 lk3 r1 m2 k1 law0 jx0"}}},
    };
    for (const auto &c : cases) {
        // A new Problem for each case, since the first step expects the state of a frame that was
        // never opened before.
        Problem p;
        play(p, c.steps, c.name);
    }
}

TEST(AnalysisFrame, TheCommitKeepsRnfWithTheJxTag)
{
    Problem p;
    // The same clicks as in the JX sequence above. Checking JX disables the RNF button while it is
    // still selected, and the OK has to commit that selection all the same.
    for (const char *a : {"open", "click history", "click rnf_cyc", "click cyc_cyc", "jx", "ok"})
        run(p, a);
    const auto &a = p.s.analysisOptions;
    EXPECT_EQ(a.loadingOption, model::LoadingOption::RainflowCycles);
    EXPECT_EQ(a.loadingOptionTag, "RNF");
    // The JX part is appended to the growth method's tag, and the loading option's tag stays a
    // plain "RNF".
    EXPECT_EQ(a.growthMethodTag, "/C-C/JX");
    EXPECT_EQ(a.meanStressTag, "MSE(+)");
    // No law was clicked: the opening selected law 0, and checking JX moved it to the
    // two-parameter law.
    EXPECT_EQ(a.law, model::GrowthLaw::TwoParam);
    EXPECT_EQ(a.jxModel, 1);
}

TEST(AnalysisFrame, OpeningsFromCommittedOptions)
{
    struct Case {
        const char *name;
        bool openedBefore;      // the frame was opened (and cancelled) once before
        model::AnalysisOptions committed;
        Step after;             // "open" step
    };
    // The arguments come in the order of the pending string: options(1, 2, 1, 1, 1, 2, 1, 3, 1)
    // stands for t1 lo2 gm1 lk1 r1 m2 k1 law3 jx1. For codes in range, the pending string after
    // the opening therefore repeats the committed codes.
    const auto options = optionSet;
    const std::vector<Case> cases{
        // JX on with the box unchecked: the JX rule forces "Cyc. by Cyc.",
        // "Two-param" and "Account" first; RNF Cycles is selected again
        // although JX disabled it. "Blk Repet." stays disabled while JX is
        // checked, also after the target's and RNF's rules.
        {"JX on, box unchecked", false, options(1, 2, 1, 1, 1, 2, 1, 3, 1),
         {"open", "life history rnf_cyc cyc_cyc JX resid_negl account law(3) probabil(0)",
          "rnf_cyc equ_stress blk_rep da_incr JX neglect law(0) law(1) law(2) law(4)",
          "t1 lo2 gm1 lk1 r1 m2 k1 law3 jx1"}},
        // After the frame showed Constant, Rev. - Rev. and da Increment: the
        // loading kind's rule (which selects "Rev. - Rev." and "Cyc. by
        // Cyc.") runs before the committed loading option and growth method
        // are selected, so the frame shows them.
        {"Spectrum, Rev. - Rev., Blk Repet.", true, options(1, 1, 2, 2, 1, 2, 1, 0, 0),
         {"open", "life spectrum rev_rev blk_rep resid_negl account law(0) probabil(0)", "rnf_cyc da_incr JX",
          "t1 lo1 gm2 lk2 r1 m2 k1 law0 jx0"}},
        {"Spectrum, Equiv. Stress, da Increment", true, options(1, 3, 3, 2, 1, 2, 1, 0, 0),
         {"open", "life spectrum equ_stress da_incr resid_negl account law(0) probabil(0)",
          "rnf_cyc cyc_cyc blk_rep JX", "t1 lo3 gm3 lk2 r1 m2 k1 law0 jx0"}},
        {"History, RNF, Blk Repet.", true, options(1, 2, 2, 1, 1, 2, 1, 0, 0),
         {"open", "life history rnf_cyc blk_rep resid_negl account law(0) probabil(0)", "da_incr JX",
          "t1 lo2 gm2 lk1 r1 m2 k1 law0 jx0"}},
        // Committed codes out of range select nothing and leave the pending
        // fields; loading kind 4 is copied without a button.
        {"codes out of range", true, options(7, 0, 9, 4, 5, 0, 3, 8, 2),
         {"open", "life constant rev_rev da_incr resid_negl account law(0) probabil(0)", "rnf_cyc equ_stress JX",
          "t1 lo1 gm3 lk4 r1 m2 k1 law0 jx0"}},
        // Residual Account from code runs no focus rule; the pending value is
        // set by the opening itself.
        {"residual Account, Forman", true, options(2, 1, 1, 3, 2, 2, 2, 1, 0),
         {"open", "toler_crack constant rev_rev cyc_cyc resid_acc account law(1) probabil(1)",
          "Ka_diagr rnf_cyc equ_stress blk_rep JX neglect", "t2 lo1 gm1 lk3 r2 m2 k2 law1 jx0"}},
    };
    for (const auto &c : cases) {
        Problem p;
        // The earlier opening leaves the buttons and the pending set at the start-up options. The
        // opening under test has to replace these leftovers, which a frame never opened before
        // would not show.
        if (c.openedBefore) {
            p.d.ShowAnalysisOptions();
            p.d.CancelAnalysisOptions();
        }
        // Set after the cancel and straight in the state, so that the next opening is the first to
        // see these options.
        p.s.analysisOptions = c.committed;
        play(p, {c.after}, c.name);
        EXPECT_TRUE(p.w.visible("frm_analysis")) << c.name;
    }
}

// The OK of a frame opened and left alone commits the committed options again.
TEST(AnalysisFrame, OkCommitsWhatTheOpeningLeft)
{
    Problem p;
    // This round leaves Constant, Rev. - Rev. and da Increment selected, so the second opening has
    // to change the loading kind and the growth method.
    p.d.ShowAnalysisOptions();
    p.d.CancelAnalysisOptions();
    p.s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    p.s.analysisOptions.loadingOption = model::LoadingOption::ReversalToReversal;
    // Selecting Spectrum on its own would move the growth method to "Cyc. by Cyc."; if the opening
    // applied that rule last, the OK would commit the wrong method.
    p.s.analysisOptions.growthMethod = model::GrowthMethod::BlockRepetition;
    p.d.ShowAnalysisOptions();
    p.d.CommitAnalysisOptions();
    EXPECT_EQ(p.s.analysisOptions.loadingOption, model::LoadingOption::ReversalToReversal);
    EXPECT_EQ(p.s.analysisOptions.growthMethod, model::GrowthMethod::BlockRepetition);
    // The test assigned just the codes, so this tag comes from the commit.
    EXPECT_EQ(p.s.analysisOptions.growthMethodTag, "/BLK");
    EXPECT_FALSE(p.w.visible("frm_analysis"));
}

// Define Problem shows the committed options, and its OK without a change
// commits them again: every set the frame offers (each target, loading kind,
// loading option, growth method, JX, law, mean and residual stress and
// analysis kind), in a frame as start-up leaves it and one after the other
// in the same frame, so that an opening finds the buttons another set left.
TEST(AnalysisFrame, OkWithoutAChangeKeepsEveryOfferedSet)
{
    using model::GrowthLaw;
    using model::GrowthMethod;
    using model::LoadingKind;
    using model::LoadingOption;
    // Gathers the sets that pass the filters below. The loops run over whole code ranges and each
    // filter drops combinations, so a change in what the frame offers has to be repeated in these
    // conditions.
    std::vector<model::AnalysisOptions> sets;
    for (int target = 1; target <= 4; ++target)
        for (int kind = 1; kind <= 3; ++kind)
            for (int option = 1; option <= 3; ++option)
                for (int method = 1; method <= 3; ++method)
                    for (int jx = 0; jx <= 1; ++jx)
                        for (int law : {GrowthLaw::Paris, GrowthLaw::Walker, GrowthLaw::TwoParam, GrowthLaw::Custom})
                            for (int mean = 1; mean <= 2; ++mean)
                                for (int residual = 1; residual <= 2; ++residual)
                                    for (int analysisKind = 1; analysisKind <= 2; ++analysisKind) {
                                        // The loop variables are handed over in the order of
                                        // optionSet, loading option and growth method before the
                                        // loading kind, which differs from the nesting of the
                                        // loops.
                                        model::AnalysisOptions a = optionSet(
                                            target, option, method, kind, residual, mean, analysisKind, law, jx);
                                        // What the frame offers.
                                        if (model::LawTakesTheRatio(a.law) && mean == 1)
                                            continue;
                                        // JX goes with target 1, "Cyc. by Cyc." and the
                                        // two-parameter law; checking the box forces that law, so
                                        // another law could not come back unchanged.
                                        if (jx == 1 && (target != 1 || method != GrowthMethod::CycleByCycle ||
                                                        law != GrowthLaw::TwoParam))
                                            continue;
                                        // For target 2 the list takes "Cyc. by Cyc." alone, no
                                        // Equiv. Stress, and RNF Cycles with History alone. Target
                                        // 2 with RNF and History is kept, for example, while RNF
                                        // with Spectrum is skipped.
                                        if (target == 2 && (method != GrowthMethod::CycleByCycle ||
                                                            option == LoadingOption::EquivalentStress ||
                                                            (option == LoadingOption::RainflowCycles &&
                                                             kind != LoadingKind::History)))
                                            continue;
                                        // Targets 3 and 4 block the loading and loading option
                                        // sub-frames, which leaves the one combination their click
                                        // selects: Constant, Rev. - Rev. and "Cyc. by Cyc.".
                                        if (target >= 3 && (kind != LoadingKind::Constant ||
                                                            method != GrowthMethod::CycleByCycle ||
                                                            option != LoadingOption::ReversalToReversal))
                                            continue;
                                        // The K-a diagram and the probabilistic analysis exclude
                                        // each other, as the click sequences show.
                                        if (target == 4 && analysisKind == 2)
                                            continue;
                                        // The comparison below includes the tags, so each set has
                                        // to carry the ones a commit writes; the tag of the mean
                                        // stress is added by hand in the next statement.
                                        model::SetOptionTags(a);
                                        a.meanStressTag = mean == 2 ? "MSE(+)" : "MSE(-)";
                                        // KeepOfferedPairing gets a copy, so that the set itself
                                        // stays as built whatever the call changes. A result that
                                        // is not empty marks a pairing that is not offered. This
                                        // is asked for target 1 alone, since the conditions above
                                        // settle the other targets.
                                        model::AnalysisOptions corrected = a;
                                        if (target == 1 && !model::KeepOfferedPairing(corrected).empty())
                                            continue;
                                        sets.push_back(a);
                                    }
    // Without this check, filters that dropped nearly every set would let the loop below pass with
    // hardly anything tested.
    ASSERT_GT(sets.size(), 100u);
    // Unlike pendingText, this also writes the three tags, so a set whose codes survive but whose
    // tags change is caught as well.
    const auto text = [](const model::AnalysisOptions &a) {
        std::ostringstream o;
        o << "t" << a.target << " lo" << a.loadingOption << " gm" << a.growthMethod << " lk" << a.loadingKind
          << " r" << a.residualStress << " m" << a.meanStress << " k" << a.analysisKind << " law" << a.law
          << " jx" << a.jxModel << " " << a.meanStressTag << a.loadingOptionTag << a.growthMethodTag;
        return o.str();
    };
    // Each set in a frame as start-up leaves it, and all of them in turn in one frame.
    Problem chained;
    // The order of the sets matters for the chained frame: each opening meets the buttons of the
    // set before it. A failure marked "in turn" without one marked "after start-up" therefore
    // points to leftovers from that set.
    for (const model::AnalysisOptions &a : sets) {
        Problem fresh;
        for (Problem *p : {&fresh, &chained}) {
            p->s.analysisOptions = a;
            p->d.ShowAnalysisOptions();
            p->d.CommitAnalysisOptions();
            EXPECT_EQ(text(p->s.analysisOptions), text(a)) << (p == &fresh ? "after start-up" : "in turn");
        }
    }
}

TEST(AnalysisFrame, OpeningShowsTheFrameAloneWithTheRunMenuOffAndTheDefaultButton)
{
    // Whether frm_dN is visible decides the default button: Cancel when it is shown, Next when it
    // is not.
    for (bool material : {false, true}) {
        Problem p;
        // Everything the opening has to hide is shown first, and the menu is enabled; otherwise
        // the checks below would pass without the opening having done anything.
        for (const char *f : {"frm_settings", "frm_data_serv", "frm_Fatigue_Dbase", "frm_Load_Dbase", "frm_geometry"})
            p.w.show(f);
        p.showResults(true);
        p.w.setVisible("frm_dN", material);
        p.w.enable("mnu_main(3)");
        p.d.ShowAnalysisOptions();
        for (const char *f : {"frm_settings", "frm_data_serv", "frm_Fatigue_Dbase", "frm_Load_Dbase", "frm_geometry"})
            EXPECT_FALSE(p.w.visible(f)) << f;
        EXPECT_FALSE(p.resultsShown());
        EXPECT_TRUE(p.w.visible("frm_analysis"));
        EXPECT_FALSE(p.w.enabled("mnu_main(3)"));
        EXPECT_EQ(p.w.defaultButton(), material ? "cmd_analysis_cancel" : "cmd_analysis_next");
    }
}

TEST(AnalysisFrame, OpeningWhileNotIdleOnlyBeeps)
{
    for (int sound : {0, 1}) {
        Problem p;
        // With idle at 0 the opening has to be refused before it touches the model or the pending
        // set.
        p.s.uiState.idle = 0;
        p.s.uiState.beepOnError = static_cast<model::int16>(sound);
        // The committed target differs from the pending one, so a refused opening that still
        // copied the options would show up in the pending target below.
        p.s.analysisOptions.target = model::AnalysisTarget::KaDiagram;
        // A copy of the whole window model, taken before the call, for comparing the selections
        // afterwards.
        const MainWindowModel before = p.w;
        p.d.ShowAnalysisOptions();
        // The expected number of beeps equals the setting: none with 0, one with 1.
        EXPECT_EQ(p.desktop.beeps, sound);
        EXPECT_FALSE(p.w.visible("frm_analysis"));
        EXPECT_EQ(p.s.pendingOptions.target, model::AnalysisTarget::CrackGrowth);
        EXPECT_EQ(listed(p.w, &MainWindowModel::checked, true), listed(before, &MainWindowModel::checked, true));
    }
}

TEST(AnalysisFrame, CancelCommitsNothingAndSetsTheRunMenu)
{
    // The first four fields set up the state, and the last three say whether the Run menu,
    // mnu_calculate and mnu_calculations are enabled after the Cancel.
    struct Case {
        bool loadingReady, residualGiven;
        int residual;
        bool material;
        bool run, calculate, calculations;
    };
    // The Run menu needs the loading to be ready and, with residual stress accounted for (2), the
    // residual stress to be given: the second row lacks it and stays off, the third has it and is
    // on. In these rows mnu_calculate is on when the Run menu is on and the material is shown, and
    // mnu_calculations is on when the material is not shown.
    const Case cases[] = {
        {true, false, 1, false, true, false, true},
        {true, false, 2, false, false, false, true},
        {true, true, 2, true, true, true, false},
        {false, true, 1, true, false, false, false},
        {false, false, 2, false, false, false, true},
    };
    for (const auto &c : cases) {
        Problem p;
        p.d.ShowAnalysisOptions();
        // Makes the pending target differ from the committed one, so that the checks at the end
        // can tell the two sets apart.
        p.d.frame.click("chk_toler_crack");
        // The state is changed after the opening, so the Cancel has to judge the menus by what
        // holds when it runs.
        p.s.inputState.loadingReady = c.loadingReady;
        p.s.inputState.residualGiven = c.residualGiven;
        // Just the committed option is set; the pending one still says Neglect. The second row
        // would turn the Run menu on if the Cancel went by the pending value.
        p.s.analysisOptions.residualStress = static_cast<model::int16>(c.residual);
        p.w.setVisible("frm_dN", c.material);
        // Shown while the analysis frame is open, so that its disappearance below is the work of
        // the Cancel.
        p.w.show("frm_data_serv");
        p.d.CancelAnalysisOptions();
        const std::string where = "ready " + std::to_string(c.loadingReady) + " given " +
                                  std::to_string(c.residualGiven) + " residual " + std::to_string(c.residual) +
                                  " material " + std::to_string(c.material);
        EXPECT_FALSE(p.w.visible("frm_analysis")) << where;
        EXPECT_FALSE(p.w.visible("frm_data_serv")) << where;
        EXPECT_EQ(p.w.enabled("mnu_main(3)"), c.run) << where;
        EXPECT_EQ(p.w.enabled("mnu_calculate"), c.calculate) << where;
        EXPECT_EQ(p.w.enabled("mnu_calculations"), c.calculations) << where;
        // Nothing committed; the pending set and the frame stay as left.
        EXPECT_EQ(p.s.analysisOptions.target, model::AnalysisTarget::CrackGrowth) << where;
        // The pending set outlives the Cancel; it is the next opening that loads the committed
        // options again.
        EXPECT_EQ(p.s.pendingOptions.target, model::AnalysisTarget::TolerableCrack) << where;
        EXPECT_TRUE(p.w.checked("chk_toler_crack")) << where;
    }
}

// A law clicked in the frame sets the mean stress by the component as the
// law's choice on the material pane does: Paris and Custom neglect it on a
// welded joint or a standard specimen, the other laws account for it; the
// frame opened on committed options applies nothing (a welded joint's Paris
// with the mean stress accounted for, the user's choice, is kept by an OK).
TEST(AnalysisFrame, ALawClickedSetsTheMeanStressByTheComponent)
{
    using model::GeometryClass;
    using model::GrowthLaw;
    // Plain ints, so that they can be cast for the assignment and compared with the committed
    // code.
    const int neglect = model::EffectOption::Neglect, account = model::EffectOption::Account;
    for (const int component : {GeometryClass::Plate, GeometryClass::WeldedJoint, GeometryClass::Cylinder,
                                GeometryClass::StandardSpecimen, GeometryClass::EmbeddedCrack})
        for (int law = GrowthLaw::Paris; law <= GrowthLaw::Custom; ++law) {
            // A new Problem for each pair, so that a mean stress set by one law cannot carry over
            // to the next.
            Problem p;
            p.s.geometry.componentClass = static_cast<model::int16>(component);
            // Starts from Walker with the mean stress accounted for, so a Neglect found after the
            // OK must come from the clicked law.
            p.s.analysisOptions.law = GrowthLaw::Walker;
            p.s.analysisOptions.meanStress = static_cast<model::int16>(account);
            p.d.ShowAnalysisOptions();
            p.d.frame.click(lawButton(law));
            p.d.CommitAnalysisOptions();
            // Paris on a welded joint gives Neglect and "MSE(-)"; Paris on a plate, or Walker on a
            // welded joint, stays at Account and "MSE(+)".
            const bool neglects = (law == GrowthLaw::Paris || law == GrowthLaw::Custom) &&
                                  (component == GeometryClass::WeldedJoint ||
                                   component == GeometryClass::StandardSpecimen);
            EXPECT_EQ(p.s.analysisOptions.law, law);
            EXPECT_EQ(p.s.analysisOptions.meanStress, neglects ? neglect : account)
                << "component " << component << " law " << law;
            EXPECT_EQ(p.s.analysisOptions.meanStressTag, neglects ? "MSE(-)" : "MSE(+)");
        }
    Problem p;
    p.s.geometry.componentClass = GeometryClass::WeldedJoint;
    p.s.analysisOptions.law = GrowthLaw::Paris;
    p.s.analysisOptions.meanStress = static_cast<model::int16>(account);
    // Opened and confirmed with no click on a law. In the loop above the same law and component
    // end at Neglect, so the difference shows that the rule hangs on the click and not on the
    // opening or the commit.
    p.d.ShowAnalysisOptions();
    p.d.CommitAnalysisOptions();
    EXPECT_EQ(p.s.analysisOptions.meanStress, account);
}
