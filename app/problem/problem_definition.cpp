/*
 * Moves the analysis options between the committed copy, which decides what a run does, and the
 * pending copy, which the frame edits, and brings the window into line with them. Opening the
 * frame loads the pending copy, OK writes it back and then updates menus, Monte Carlo boxes, panes
 * and pointers, and Cancel leaves the committed copy alone. After a commit or a job file
 * loadingReady is recomputed before the Run menu and the next step read it. The window model is
 * also read as state: whether the material pane "frm_dN" is visible decides between checking the
 * input and calculating.
 */
#include "problem/problem_definition.h"

#include "loading/databasefile.h"
#include "material/fatigue_entry.h"
#include "material/growth_law.h"
#include "material/material_edit.h"
#include "model/jx_growth.h"
#include "model/offered_options.h"
#include "platform/files/host.h"
#include "problem/distribution_panel.h"
#include "platform/numbers/numtext.h"
#include "units/units.h"

namespace zemlo::problem {

using mainwindow::CrackLoadingChoice;
using mainwindow::DataServicesKind;
using mainwindow::indexedName;
using mainwindow::MainWindowModel;
using mainwindow::MousePointer;
using mainwindow::PanelControl;
using mainwindow::ProblemSeams;

namespace {

using model::AnalysisKind;
using model::AnalysisTarget;
using model::EffectOption;
using model::GeometryClass;
using model::int16;
using model::LoadingKind;

const std::string kRunMenu = indexedName("mnu_main", 3);
const char *const kNextButton = "cmd_analysis_next";
const char *const kDataNextButton = "cmd_data_next";

int batchOf(const model::ProgramState &s)
{
    // The result indexes the per-batch arrays, so a number outside 0 to 20 falls back to slot 0:
    // batch 20 stays 20, while 21 and -1 both give 0.
    const int b = s.loadingData.batch;
    return b >= 0 && b <= 20 ? b : 0;
}
bool hasLevels(const model::ProgramState &s) { return s.loadingDatabase.levelCount[batchOf(s)] > 0.0f; }
bool hasHistory(const model::ProgramState &s) { return s.loadingDatabase.historyPointCount[batchOf(s)] > 0; }

bool plateOrCylinder(int c) { return c == GeometryClass::Plate || c == GeometryClass::Cylinder; }
bool plateCylinderOrEmbedded(int c) { return plateOrCylinder(c) || c == GeometryClass::EmbeddedCrack; }

const char *const kLoadingPictures[] = {"pic_CLO", "Pic_Distr", "Pic_Hist", "Pic_Spectr"};

} // namespace

// The members are built from the parameter `state`, not from s_, because frame and mcs are
// declared before s_ and so are initialized before it. The frame works on the pending options, the
// Monte Carlo boxes directly on the switches in the state.
ProblemDefinition::ProblemDefinition(model::ProgramState &state, MainWindowModel &window, ProblemSeams &seams)
    : frame(state.pendingOptions, window), mcs(state.mcsOptions, window), s_(state), w_(window), seams_(seams)
{
    // Both callbacks capture this object's address, which is why the class must stay uncopyable: a
    // copied frame would still call back into the first object.
    frame.updatePendingNextButtons = [this] { UpdatePendingNextButtons(); };
    frame.componentClass = [this] { return s_.geometry.componentClass; };
}

// ----- the loading and the Next buttons

void ProblemDefinition::UpdateLoadingPresent()
{
    const auto &a = s_.analysisOptions;
    // Targets above TolerableCrack count as ready without any loading, and so does Constant
    // loading. The others need data in the current batch: History with 0 points is not ready, with
    // 1 point it is; kinds above History need a level count above zero. runMenu and nextStep read
    // the stored flag, so call this after any change of target, kind or batch.
    s_.inputState.loadingReady = (hasLevels(s_) && a.loadingKind > LoadingKind::History) ||
                                 a.loadingKind == LoadingKind::Constant ||
                                 (hasHistory(s_) && a.loadingKind == LoadingKind::History) ||
                                 a.target > AnalysisTarget::TolerableCrack;
}

// Works on the values passed in, so that the pending and the committed options share one set of
// rules, and tests the loading itself instead of reading loadingReady, which describes the
// committed options. It sets tool tips regardless of the tip mode; the callers blank them
// afterwards.
void ProblemDefinition::nextButtons(int target, int loadingKind, int residualStress)
{
    const bool ready = target > AnalysisTarget::TolerableCrack ||
                       (hasLevels(s_) && loadingKind == LoadingKind::Spectrum) ||
                       loadingKind == LoadingKind::Constant ||
                       (hasHistory(s_) && loadingKind == LoadingKind::History);
    // With the material pane on screen the input has been checked, so the button can start the
    // run; before that the same button leads to the check.
    const bool materialShown = w_.visible("frm_dN");
    const char *const runCaption = materialShown ? "&Run" : "&Next";
    const char *const runTip = materialShown ? "Perform calculations" : "Check the Input Parameters";
    if (ready) {
        // A missing residual table comes before the run even when the loading is complete, so both
        // buttons ask for it.
        if (residualStress == EffectOption::Account && !s_.inputState.residualGiven) {
            for (const char *b : {kNextButton, kDataNextButton}) {
                w_.setCaption(b, "&Next");
                w_.setToolTip(b, "Input the Residual Stress");
            }
        } else {
            // This is the one place here that enables the data button; the other branches change
            // its texts and leave its enabled state as it was.
            w_.enable(kDataNextButton);
            for (const char *b : {kNextButton, kDataNextButton}) {
                w_.setCaption(b, runCaption);
                w_.setToolTip(b, runTip);
            }
        }
    } else {
        // Without loading the two buttons differ: the one in the options frame leads to the
        // loading input, while the one beside the data keeps the caption for what follows once the
        // data are in.
        w_.setCaption(kDataNextButton, runCaption);
        w_.setToolTip(kDataNextButton, runTip);
        w_.setCaption(kNextButton, "&Next");
        w_.setToolTip(kNextButton, "Input the Loading Data");
    }
}

void ProblemDefinition::UpdatePendingNextButtons()
{
    const auto &p = s_.pendingOptions;
    // A crack loading table in absolute stresses does not serve the targets below CriticalCrack,
    // so this message takes precedence over the loading and residual tests. The target is the
    // pending one, so the text follows a click in the frame before OK.
    if (p.target < AnalysisTarget::CriticalCrack && s_.crackLoading.valueMode == model::TableMode::Absolute) {
        w_.setCaption(kNextButton, "&Next");
        w_.setToolTip(kNextButton, "Input a Crack Loading Data with Relative Stress");
    } else {
        nextButtons(p.target, p.loadingKind, p.residualStress);
    }
    // Has to come last, since both branches above write a tip.
    if (s_.uiState.toolTipMode == model::ToolTipMode::Hide)
        for (const char *b : {kNextButton, kDataNextButton})
            w_.setToolTip(b, "");
}

void ProblemDefinition::UpdateNextButtons()
{
    const auto &a = s_.analysisOptions;
    nextButtons(a.target, a.loadingKind, a.residualStress);
    if (s_.uiState.toolTipMode == model::ToolTipMode::Hide)
        for (const char *b : {kNextButton, kDataNextButton})
            w_.setToolTip(b, "");
}

// ----- opening and cancelling the frame

void ProblemDefinition::hideResults()
{
    // The result line, the final aspect ratio and the allowable crack size.
    if (!miscellanea)
        return;
    // Just the visible flags are cleared; the controls keep their contents. changed() follows
    // once, after the last of the four.
    for (PanelControl *c : {&miscellanea->Result, &miscellanea->Crack_ac[1], &miscellanea->CrackACR[0],
                            &miscellanea->CrackACR[1]})
        c->visible = false;
    miscellanea->changed();
}

// Copies each committed option into its pending field and selects the matching button, so that an
// OK without any click commits the same options again. Each value is range checked first: a target
// of 0 or 5, for example, selects nothing and leaves the pending target as it was.
void ProblemDefinition::ShowAnalysisOptions()
{
    const auto &a = s_.analysisOptions;
    auto &p = s_.pendingOptions;
    AnalysisFrame &f = frame;
    // 1
    if (s_.uiState.idle != 1) {
        material::beepIfSet(s_);
        return;
    }
    // 2
    hideResults();
    // 3
    if (a.jxModel == 0) {
        p.jxModel = 0;
        f.setJx(false);
    } else if (a.jxModel == 1) {
        p.jxModel = 1;
        f.setJx(true);
    }
    // 4
    if (p.jxModel == 0) {
        for (int i = 0; i <= 4; ++i)
            w_.enable(lawButton(i));
        w_.enable(meanStressButton(EffectOption::Neglect));
    } else {
        // The JX model leaves one choice in each group: the TwoParam law, cycle-by-cycle growth
        // and reversal-to-reversal loading. All laws are disabled first and that one is enabled
        // again, so the result does not depend on what an earlier opening left.
        for (int i = 0; i <= 4; ++i)
            w_.disable(lawButton(i));
        w_.enable(lawButton(model::GrowthLaw::TwoParam));
        p.law = model::GrowthLaw::TwoParam;
        w_.disable(meanStressButton(EffectOption::Neglect));
        w_.disable(growthMethodButton(model::GrowthMethod::CrackIncrement));
        w_.disable(growthMethodButton(model::GrowthMethod::BlockRepetition));
        w_.enable(growthMethodButton(model::GrowthMethod::CycleByCycle));
        f.select(growthMethodButton(model::GrowthMethod::CycleByCycle));
        w_.disable(loadingOptionButton(model::LoadingOption::EquivalentStress));
        w_.disable(loadingOptionButton(model::LoadingOption::RainflowCycles));
        w_.enable(loadingOptionButton(model::LoadingOption::ReversalToReversal));
        f.select(loadingOptionButton(model::LoadingOption::ReversalToReversal));
    }
    // The frame shows the committed options. The rules of the loading kinds
    // select "Rev. - Rev." and "Cyc. by Cyc.", so the loading kind is
    // selected before the loading option and the growth method (which its
    // rule would otherwise reset, and an OK then commit); the pending fields
    // that these rules read hold the committed values from the start.
    if (a.loadingKind >= 1 && a.loadingKind <= 3)
        p.loadingKind = a.loadingKind;
    if (a.loadingOption >= 1 && a.loadingOption <= 3)
        p.loadingOption = a.loadingOption;
    if (a.growthMethod >= 1 && a.growthMethod <= 3)
        p.growthMethod = a.growthMethod;
    // 5
    if (a.target >= 1 && a.target <= 4) {
        p.target = a.target;
        f.selectOptionButton(targetButton(a.target));
    }
    // 9
    if (a.loadingKind >= 1 && a.loadingKind <= 3) {
        p.loadingKind = a.loadingKind;
        f.selectOptionButton(loadingKindButton(a.loadingKind));
        // The buttons that the loading kind makes available again: Constant loading allows growth
        // by crack increment, the other kinds allow the equivalent stress. JX allows neither, so
        // it is left out.
        if (p.jxModel == 0)
            w_.enable(a.loadingKind == LoadingKind::Constant
                          ? growthMethodButton(model::GrowthMethod::CrackIncrement)
                          : loadingOptionButton(model::LoadingOption::EquivalentStress));
    } else if (a.loadingKind == 4) {
        p.loadingKind = 4;
    }
    // 6
    if (a.loadingOption >= 1 && a.loadingOption <= 3) {
        p.loadingOption = a.loadingOption;
        f.selectOptionButton(loadingOptionButton(a.loadingOption));
    }
    // 7
    if (p.loadingOption == model::LoadingOption::EquivalentStress && p.jxModel == 0)
        w_.enable(growthMethodButton(model::GrowthMethod::CrackIncrement));
    // 8
    if (a.growthMethod >= 1 && a.growthMethod <= 3) {
        p.growthMethod = a.growthMethod;
        f.selectOptionButton(growthMethodButton(a.growthMethod));
    }
    // 10 (residual "Account" selected from code runs nothing)
    if (a.residualStress == 1 || a.residualStress == 2) {
        p.residualStress = a.residualStress;
        f.selectOptionButton(residualButton(a.residualStress));
    }
    // 11
    if (a.meanStress == 1 || a.meanStress == 2) {
        p.meanStress = a.meanStress;
        f.selectOptionButton(meanStressButton(a.meanStress));
    }
    // 12
    if (a.analysisKind == 1 || a.analysisKind == 2) {
        p.analysisKind = a.analysisKind;
        f.select(analysisKindButton(a.analysisKind));
    }
    // 13
    if (a.law >= 0 && a.law <= 4) {
        p.law = a.law;
        f.select(lawButton(a.law));
        // Neglecting the mean stress is offered for the Paris and Custom laws. For a law from 0 to
        // 4 this replaces the state that step 4 gave the button.
        w_.setEnabled(meanStressButton(EffectOption::Neglect),
                      a.law == model::GrowthLaw::Paris || a.law == model::GrowthLaw::Custom);
    }
    // 14
    for (const char *other : {"frm_settings", "frm_data_serv", "frm_Fatigue_Dbase", "frm_Load_Dbase", "frm_geometry"})
        w_.hide(other);
    w_.show(AnalysisFrame::kFrame);
    // 15
    w_.disable(kRunMenu);
    // 16
    w_.setDefaultButton(w_.visible("frm_dN") ? "cmd_analysis_cancel" : kNextButton);
    // 17
    UpdateNextButtons();
}

// Starts from both run commands disabled and enables what the input allows. The residual test
// comes last because it must override a ready loading. loadingReady has to be up to date before
// the call.
void ProblemDefinition::runMenu()
{
    w_.disable("mnu_calculations");
    w_.disable("mnu_calculate");
    if (s_.inputState.loadingReady) {
        w_.enable(kRunMenu);
        w_.enable("mnu_calculate");
    }
    if (!s_.inputState.residualGiven && s_.analysisOptions.residualStress == EffectOption::Account) {
        w_.disable(kRunMenu);
        w_.disable("mnu_calculate");
    }
}

void ProblemDefinition::CancelAnalysisOptions()
{
    w_.hide(AnalysisFrame::kFrame);
    // The captions may still follow the discarded pending choices, so they are set again from the
    // committed options. The pending fields themselves are not reset here; the next opening
    // reloads them.
    UpdateNextButtons();
    w_.hide("frm_data_serv");
    runMenu();
    // Until the material pane has been shown the way to a run leads through the input check. This
    // has to follow runMenu, which may just have enabled "mnu_calculate" and has disabled
    // "mnu_calculations".
    if (!w_.visible("frm_dN")) {
        w_.enable("mnu_calculations");
        w_.disable("mnu_calculate");
    }
}

// ----- the commit

void ProblemDefinition::armMcsBoxes(bool newTarget)
{
    auto &o = s_.mcsOptions;
    // Reads the committed target, so the caller must have stored the new one already.
    const int target = s_.analysisOptions.target;
    const auto &type = s_.randomVars.type;
    if (target == AnalysisTarget::CriticalCrack || target == AnalysisTarget::KaDiagram) {
        // These two switches do not apply to CriticalCrack and KaDiagram, so they are cleared on
        // each call, even for an unchanged target, and their boxes disabled. Neglecting Kc remains
        // a choice: it is reset for a new target and otherwise survives, unless Kc is random.
        o.neglectKth = 0;
        o.fastSimulation = 0;
        if (newTarget)
            o.neglectKc = 0;
        mcs.setEnabled(McsSwitchCoupling::NeglectKth, false);
        mcs.setEnabled(McsSwitchCoupling::FastSimulation, false);
        mcs.setEnabled(McsSwitchCoupling::NeglectKc, true);
        // A type above 0 marks Kc as a random input. With type 0, an unchanged target and the
        // switch at 1, the switch stays 1; with type 2 it becomes 0.
        if (type[model::slot(model::RandomVariable::Kc)] > 0) {
            mcs.set(McsSwitchCoupling::NeglectKc, false);
            o.neglectKc = 0;
        }
    } else {
        // For CrackGrowth all three switches are open to the user. For the remaining target, fast
        // simulation and neglecting Kc are disabled and cleared.
        if (target == AnalysisTarget::CrackGrowth) {
            mcs.setEnabled(McsSwitchCoupling::FastSimulation, true);
            mcs.setEnabled(McsSwitchCoupling::NeglectKc, true);
        } else {
            mcs.setEnabled(McsSwitchCoupling::FastSimulation, false);
            mcs.setEnabled(McsSwitchCoupling::NeglectKc, false);
            if (newTarget)
                mcs.set(McsSwitchCoupling::NeglectKth, false);
            mcs.set(McsSwitchCoupling::FastSimulation, false);
        }
        mcs.setEnabled(McsSwitchCoupling::NeglectKth, true);
        if (type[model::slot(model::RandomVariable::Kth)] > 0) {
            mcs.set(McsSwitchCoupling::NeglectKth, false);
            o.neglectKth = 0;
        }
        // For CrackGrowth with an unchanged target the user's Kc switch is kept; in the other
        // cases of this branch it is cleared.
        if (newTarget || target != AnalysisTarget::CrackGrowth)
            mcs.set(McsSwitchCoupling::NeglectKc, false);
    }
    // Each box reads its option when it is set, after the rules of the boxes
    // before it have run.
    mcs.set(McsSwitchCoupling::RandomStart, o.randomStart != 0);
    mcs.set(McsSwitchCoupling::NeglectKth, o.neglectKth != 0);
    mcs.set(McsSwitchCoupling::FastSimulation, o.fastSimulation != 0);
    mcs.set(McsSwitchCoupling::NeglectKc, o.neglectKc != 0);
}

void ProblemDefinition::CommitAnalysisOptions()
{
    auto &a = s_.analysisOptions;
    const auto &p = s_.pendingOptions;
    const bool hideTips = s_.uiState.toolTipMode == model::ToolTipMode::Hide;
    // Gives an empty text when tips are switched off, so each setToolTip below also removes a tip
    // left from before.
    const auto tip = [hideTips](const char *text) { return hideTips ? std::string() : std::string(text); };
    // The old kind and target are saved before anything is overwritten; the Monte Carlo step
    // compares them with the pending values to tell a real change from a repeated OK.
    const int oldKind = a.analysisKind;
    const int oldTarget = a.target;

    // 1, 2
    w_.enable("mnu_fatigue");
    w_.enable("mnu_loading");
    // Committed ahead of the other options because armMcsBoxes, called below, reads the target
    // from the committed set.
    a.target = p.target;
    // 3
    w_.setCaption("dNCt", material::growthConstantText(s_, false)); // in the units shown
    w_.setLocked("dNCt", false);
    // 4
    w_.setVisible("mnu_aN_wrt", p.target == AnalysisTarget::CrackGrowth && p.analysisKind == AnalysisKind::Deterministic);
    w_.disable("mnu_prnsum");
    w_.disable("mnu_form");
    w_.show("mnu_prnopt");
    if (p.analysisKind == AnalysisKind::Deterministic) {
        // 5
        s_.mcsOptions.neglectKth = 0;
        s_.mcsOptions.neglectKc = 0;
        s_.mcsOptions.fastSimulation = 0;
        const bool growth = p.target == AnalysisTarget::CrackGrowth;
        w_.setEnabled("mnu_aN_wrt", growth);
        w_.setVisible("mnu_aN_op", growth);
        w_.setVisible("sep4", growth);
        // The switches were zeroed just above, so this call brings the boxes of a former
        // probabilistic analysis into line with them.
        if (oldKind == AnalysisKind::Probabilistic)
            armMcsBoxes(true);
        for (const char *item : {"mnu_prnsum", "mnu_form", "sep3"})
            w_.show(item);
        s_.sampled.stressScale = s_.nominal.stressScale;
    } else if (p.analysisKind == AnalysisKind::Probabilistic) {
        // 6. An OK that changes neither the kind nor the target keeps the
        // switches as the user (or the job) set them.
        if (oldKind == AnalysisKind::Probabilistic)
            armMcsBoxes(oldTarget != p.target);
        w_.show(indexedName("mnu_MCSres_LO", 0));
        w_.show(indexedName("mnu_MCSres_LO", 1));
        w_.disable(indexedName("mnu_MCSres_LO", 0));
        for (const char *item : {"mnu_prnsum", "mnu_form", "mnu_prnopt", "sep3", "sep4"})
            w_.hide(item);
        w_.enable("mnu_aN_wrt");
        w_.hide("mnu_aN_op");
        auto &r = s_.mcsResults;
        // These result settings return to their defaults on every probabilistic OK, even one that
        // changes nothing. The upper cut of 1e30 is so large that it works as no cut at all.
        r.reliability = 0.999;
        r.lifeToProbability = 0;
        r.fitType = model::code(model::FitType::NoFit);
        r.upperCut = 1e30f;
    }
    // 8, 9
    if (w_.enabled("frm_anal_loadopt"))
        a.loadingOption = p.loadingOption;
    a.growthMethod = p.growthMethod;
    a.loadingKind = p.loadingKind;
    a.residualStress = p.residualStress;
    a.meanStress = p.meanStress;
    a.analysisKind = p.analysisKind;
    a.law = p.law;
    a.jxModel = p.jxModel;
    // JX grows cycle by cycle; the rules keep the other methods from it, and
    // no commit pairs them.
    model::keepJxCycleByCycle(a);
    // 10
    w_.setVisible("cmd_Fatigue_Db_More", w_.visible(AnalysisFrame::kJx));
    // 11
    auto &seg = s_.daDnSegments;
    // Has to follow the commit of the law and precede the caption below: seg is a reference, so
    // its count is read after the law has been applied to the material.
    material::applyLawToMaterial(s_, a.law);
    // 12
    w_.setCaption(indexedName("dN_CGlaw", 1), "of " + platform::strForm(seg.count));
    // 13
    a.meanStressTag = a.meanStress == EffectOption::Account ? "MSE(+)" : "MSE(-)";
    model::SetOptionTags(a);
    // 14
    units::applyLoadQuantityUnits(s_);
    // 15, 16
    w_.hide(AnalysisFrame::kFrame);
    const int component = s_.geometry.componentClass;
    w_.setEnabled("mnu_crack_load", plateCylinderOrEmbedded(component));
    // 17
    const bool belowKa = a.target < AnalysisTarget::KaDiagram;
    w_.setPointer("dN(6)", belowKa ? MousePointer::Crosshair : MousePointer::Default);
    w_.setToolTip("dN(6)", belowKa ? tip("Click to change") : std::string());
    // 18
    if (a.target == AnalysisTarget::KaDiagram)
        s_.resultsView.fromANFile = false;
    // 19
    if (belowKa && plateCylinderOrEmbedded(component)) {
        for (const char *pic : kLoadingPictures)
            w_.setPointer(pic, MousePointer::Crosshair);
    } else if (a.residualStress == EffectOption::Account) {
        w_.setPointer("pic_CLO", MousePointer::Crosshair);
    } else {
        for (const char *pic : kLoadingPictures)
            w_.setPointer(pic, MousePointer::Default);
    }
    // 20
    const bool strainRow = s_.loadQuantity.name == "Strain " &&
                           (a.target == AnalysisTarget::CrackGrowth || a.target == AnalysisTarget::TolerableCrack);
    w_.setVisible("dN(5)", strainRow);
    w_.setVisible("dnEt", strainRow);
    // 21
    UpdateLoadingPresent();
    UpdateNextButtons();
    w_.hide("frm_data_serv");
    // 22
    runMenu();
    // 23
    const bool material = w_.visible("frm_dN");
    if (!material && !w_.visible("frm_Cyc")) {
        w_.enable("mnu_calculations");
        w_.disable("mnu_calculate");
        return;
    }
    // With residual stress neglected its table must not stay on display, so the editor returns to
    // the table of the crack loading in use and redraws it.
    if (a.residualStress == EffectOption::Neglect &&
        s_.tableEditor.display == model::CrackLoadingDisplay::Residual) {
        s_.tableEditor.display = s_.crackLoading.kind;
        ProblemSeams::call(seams_.drawCrackLoading, s_);
    }
    // Set ahead of the drawing seams so that they do not work with a target left by an earlier
    // drawing.
    s_.uiState.drawTarget = model::DrawTarget::MainWindow;
    ProblemSeams::call(seams_.drawGeometry, s_);
    w_.setToolTip("pic_geom", tip("DblClick to edit geometry"));
    // A visible material pane is redrawn in place, whatever the model; when the cyclic pane was
    // the visible one, the JX model decides which of the two appears.
    if (material) {
        ProblemSeams::call(seams_.drawDaDnDiagram, s_);
        w_.hide("frm_Cyc");
    } else if (a.jxModel == 0) {
        ProblemSeams::call(seams_.drawDaDnDiagram, s_);
        w_.show("frm_dN");
    } else {
        ProblemSeams::call(seams_.drawCyclicCurve, s_);
        w_.show("frm_Cyc");
    }
    ProblemSeams::call(seams_.refreshMiscellanea, s_);
    w_.show("frm_DBox");
    // Derives the constant loading from the extremes of the batch. With a maximum of 200 and a
    // minimum of 50 the range is 150, and the third value is the mean, 125, under AmplitudeAndMean
    // or the minimum, 50, under another definition.
    if (hasHistory(s_) && (a.loadingKind == LoadingKind::Spectrum || a.loadingKind == LoadingKind::Constant)) {
        auto &l = s_.loadingData;
        l.stressRange = l.maxStress - l.minStress;
        l.constantRange = l.stressRange;
        l.meanOrMinStress = l.stressDefinition == model::StressDefinition::AmplitudeAndMean
                                ? (l.maxStress + l.minStress) / 2
                                : l.minStress;
    }
    // The Ka diagram rests on the crack loading and not on a load sequence, so for these
    // geometries the crack loading pane takes the place of the spectrum and history panes.
    if (a.target == AnalysisTarget::KaDiagram && plateCylinderOrEmbedded(component)) {
        w_.hide("frm_Spectr");
        w_.hide("frm_Hist");
        ProblemSeams::call(seams_.drawCrackLoading, s_);
        w_.show("frm_CLO");
    } else {
        if (s_.inputState.loadingReady)
            ProblemSeams::call(seams_.showLoadingPanel, s_);
        w_.hide("frm_CLO");
    }
    w_.setFocus("pic_DBox");
}

// ----- after a job file

void ProblemDefinition::ApplyAnalysisOptions()
{
    // Works from the committed options alone, since the file has already filled them. Unlike the
    // commit it does not read the pending options, redraw a pane, or touch the Monte Carlo
    // switches and result settings, so what the file supplied there is kept.
    const auto &a = s_.analysisOptions;
    const bool growth = a.target == AnalysisTarget::CrackGrowth;
    const bool growthOrTolerable = growth || a.target == AnalysisTarget::TolerableCrack;
    const int component = s_.geometry.componentClass;
    // 1, 2
    w_.enable("mnu_fatigue");
    w_.enable("mnu_loading");
    w_.setCaption("dNCt", material::growthConstantText(s_, false)); // in the units shown
    w_.setLocked("dNCt", false);
    // 3
    w_.setVisible("mnu_aN_wrt", growth && a.analysisKind == AnalysisKind::Deterministic);
    w_.disable("mnu_prnsum");
    w_.disable("mnu_form");
    w_.show("mnu_prnopt");
    // 4
    if (a.analysisKind == AnalysisKind::Deterministic) {
        w_.setEnabled("mnu_aN_wrt", growth);
        w_.setVisible("mnu_aN_op", growth);
        w_.setVisible("sep4", growth);
        w_.hide(indexedName("mnu_MCSres_LO", 0));
        w_.hide(indexedName("mnu_MCSres_LO", 1));
        for (const char *item : {"mnu_prnsum", "mnu_form", "sep3"})
            w_.show(item);
    } else if (a.analysisKind == AnalysisKind::Probabilistic) {
        w_.show(indexedName("mnu_MCSres_LO", 0));
        w_.show(indexedName("mnu_MCSres_LO", 1));
        w_.disable(indexedName("mnu_MCSres_LO", 0));
        for (const char *item : {"mnu_prnsum", "mnu_form", "mnu_prnopt", "sep3", "sep4"})
            w_.hide(item);
        w_.enable("mnu_aN_wrt");
        w_.hide("mnu_aN_op");
    }
    // 5
    w_.setEnabled("mnu_crack_load", plateOrCylinder(component));
    // 6
    const bool tips = s_.uiState.toolTipMode != model::ToolTipMode::Hide;
    w_.setPointer("dN(6)", growthOrTolerable ? MousePointer::Crosshair : MousePointer::Default);
    w_.setToolTip("dN(6)", growthOrTolerable && tips ? "Click to change" : "");
    // 7
    if (a.target == AnalysisTarget::KaDiagram)
        s_.resultsView.fromANFile = false;
    // 8
    if (growthOrTolerable && plateOrCylinder(component)) {
        for (const char *pic : kLoadingPictures)
            w_.setPointer(pic, MousePointer::Crosshair);
    } else if (a.residualStress == EffectOption::Account) {
        w_.setPointer("pic_CLO", MousePointer::Crosshair);
    } else {
        for (const char *pic : kLoadingPictures)
            w_.setPointer(pic, MousePointer::Default);
    }
    // 9
    const bool strainRow = s_.loadQuantity.name == "Strain " && growthOrTolerable;
    w_.setVisible("dN(5)", strainRow);
    w_.setVisible("dnEt", strainRow);
    // 10
    UpdateLoadingPresent();
    UpdateNextButtons();
    // 11
    runMenu();
    // Placed after runMenu to override it: a loaded job still goes through the input check before
    // it can be calculated.
    if (!w_.visible("frm_dN")) {
        w_.enable("mnu_calculations");
        w_.disable("mnu_calculate");
    }
}

// ----- the input sequence

void ProblemDefinition::clickAnalysisNext()
{
    // Done before the commit, which may enable the command again when no material or cyclic pane
    // is shown.
    w_.disable("mnu_calculations");
    CommitAnalysisOptions();
    nextStep();
}

void ProblemDefinition::nextStep()
{
    // The tests run in the order in which input is asked for. With residual stress accounted for
    // and nothing entered, successive calls lead to the residual table, then to the loading, then
    // to the input check that shows the material pane, and finally to the calculation. Each call
    // takes one step and relies on loadingReady from the last commit or refresh.
    const bool residualMissing =
        s_.analysisOptions.residualStress == EffectOption::Account && !s_.inputState.residualGiven;
    if (residualMissing) {
        if (seams_.openDataServices)
            seams_.openDataServices(s_, DataServicesKind::CrackLoading, CrackLoadingChoice::ResidualOpen);
    } else if (!s_.inputState.loadingReady) {
        if (seams_.openDataServices)
            seams_.openDataServices(s_, DataServicesKind::Loading, CrackLoadingChoice::None);
    } else if (w_.visible("frm_dN")) {
        w_.setFocus("pic_DBox");
        ProblemSeams::call(seams_.calculate, s_);
    } else {
        clickCalculations();
    }
}

void ProblemDefinition::clickCalculations()
{
    const auto &a = s_.analysisOptions;
    // Refused while the program is busy, before any caption, menu or pane is changed.
    if (s_.uiState.idle != 1) {
        material::beepIfSet(s_);
        return;
    }
    // 1, 2
    w_.setWindowCaption(kMainCaption);
    w_.enable(kRunMenu);
    w_.setEnabled("mnu_aN_wrt", a.target == AnalysisTarget::CrackGrowth);
    w_.disable("mnu_calculations");
    if (a.target > AnalysisTarget::TolerableCrack || s_.inputState.loadingReady)
        w_.enable("mnu_calculate");
    // 3
    hideResults();
    // 4
    s_.uiState.drawTarget = model::DrawTarget::MainWindow;
    ProblemSeams::call(seams_.drawGeometry, s_);
    w_.show("frm_Geom");
    w_.show("pic_geom");
    // 5
    ProblemSeams::call(seams_.drawDaDnDiagram, s_);
    w_.show("frm_dN");
    // 6
    const int16 b = static_cast<int16>(batchOf(s_));
    const bool complete = (hasLevels(s_) && a.loadingKind >= LoadingKind::Spectrum) ||
                          a.loadingKind == LoadingKind::Constant ||
                          (hasHistory(s_) && a.loadingKind == LoadingKind::History);
    if (!complete) {
        material::beepIfSet(s_);
        platform::messageBox("Sorry, Data Incomplete!", platform::Buttons::OK, platform::Icon::Error,
                             "Current Data Batch");
        // Batch 0 stands for no selected record, so the message is all the user gets; for a
        // positive batch its record is opened for completion. The geometry and material panes
        // shown above stay on screen.
        if (b > 0) {
            w_.show("frm_Load_Dbase");
            ProblemSeams::call(seams_.showLoadingRecord, s_, b);
            w_.setFocus("Cmd_Load_Db_Next");
        }
        w_.setWindowPointer(MousePointer::Default);
        return;
    }
    // 7
    for (const std::string &name : {indexedName("pic_CRshow", 0), indexedName("pic_CRshow", 1), std::string("CRshow"),
                                   std::string("cmd_CRbreak"), std::string("cmd_CRpause")})
        w_.hide(name);
    // 8
    ProblemSeams::call(seams_.refreshMiscellanea, s_);
    w_.show("frm_DBox");
    ProblemSeams::call(seams_.refreshMiscellanea, s_);
    // 9
    if (a.target > AnalysisTarget::TolerableCrack && plateOrCylinder(s_.geometry.componentClass)) {
        ProblemSeams::call(seams_.drawCrackLoading, s_);
        w_.show("frm_CLO");
    } else if (a.loadingKind == LoadingKind::History) {
        ProblemSeams::call(seams_.drawStressHistory, s_, b);
        w_.show("frm_Hist");
        loading::ReadStressHistory(s_, b);
    } else {
        ProblemSeams::call(seams_.drawLoadingSpectrum, s_, b);
        w_.show("frm_Spectr");
    }
}

} // namespace zemlo::problem
