/*
 * Keeps the option buttons of the analysis frame consistent with one another and with the pending
 * options. One ordered table of sub-frames supplies the button for a code, the siblings that a
 * choice clears and the sub-frame that gates input. User input passes acceptsInput first; calls
 * from code go straight to select or setJx, which update the window's checked states before they
 * run rule or jxRule. The rules read those states and the pending fields and call select again, so
 * the order of statements inside a rule decides which enabled states remain.
 */
#include "problem/analysis_frame.h"

#include "model/offered_options.h"

#include <array>
#include <utility>
#include <vector>

namespace zemlo::problem {

using mainwindow::indexedName;

namespace {

using model::int16;

// The sub-frames in order, each with its option buttons in order.
const std::vector<std::pair<std::string, std::vector<std::string>>> &subFrames()
{
    // The order matters: the lookup functions below address the sub-frames by position, and byCode
    // takes a button's place in its list as its code. Moving an entry changes which button a given
    // code returns.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> frames{
        {"frm_anal_target", {"chk_life", "chk_toler_crack", "chk_crit_crack", "chk_Ka_diagr"}},
        {"frm_anal_loading", {"chk_history", "chk_spectrum", "chk_constant"}},
        {"frm_anal_loadopt", {"chk_rev_rev", "chk_rnf_cyc", "chk_equ_stress"}},
        {"frm_anal_CG", {"chk_cyc_cyc", "chk_blk_rep", "chk_da_incr"}},
        {"frm_anal_resid", {"chk_resid_negl", "chk_resid_acc"}},
        {"frm_anal_mean", {"chk_neglect", "chk_account"}},
        {"frm_anal_law", {"chk_law(0)", "chk_law(1)", "chk_law(2)", "chk_law(3)", "chk_law(4)"}},
        {"frm_anal_probab", {"chk_probabil(0)", "chk_probabil(1)"}},
    };
    return frames;
}

const std::vector<std::string> &siblingsOf(const std::string &button)
{
    // Static because the caller receives a reference that must outlive the call. An empty result
    // also tells select that the name is no option button.
    static const std::vector<std::string> none;
    for (const auto &f : subFrames())
        for (const auto &b : f.second)
            if (b == button)
                return f.second;
    return none;
}

const std::string &byCode(const std::vector<std::string> &buttons, int code)
{
    static const std::string none;
    // Codes start at 1, so code 2 gives buttons[1]. Zero, negative codes and codes past the end
    // give the empty name instead of reading outside the list.
    return code >= 1 && code <= static_cast<int>(buttons.size()) ? buttons[code - 1] : none;
}

const char *const kLife = "chk_life", *const kToler = "chk_toler_crack", *const kCrit = "chk_crit_crack",
                  *const kKa = "chk_Ka_diagr";
const char *const kHistory = "chk_history", *const kSpectrum = "chk_spectrum", *const kConstant = "chk_constant";
const char *const kRevRev = "chk_rev_rev", *const kRnf = "chk_rnf_cyc", *const kEqu = "chk_equ_stress";
const char *const kCycCyc = "chk_cyc_cyc", *const kBlk = "chk_blk_rep", *const kDa = "chk_da_incr";
const char *const kResidNegl = "chk_resid_negl", *const kResidAcc = "chk_resid_acc";
const char *const kNeglect = "chk_neglect", *const kAccount = "chk_account";

} // namespace

const std::string &targetButton(int code) { return byCode(subFrames()[0].second, code); }
const std::string &loadingKindButton(int code) { return byCode(subFrames()[1].second, code); }
const std::string &loadingOptionButton(int code) { return byCode(subFrames()[2].second, code); }
const std::string &growthMethodButton(int code) { return byCode(subFrames()[3].second, code); }
const std::string &residualButton(int code) { return byCode(subFrames()[4].second, code); }
const std::string &meanStressButton(int code) { return byCode(subFrames()[5].second, code); }
std::string lawButton(int index) { return indexedName("chk_law", index); }
// Code 1 names index 0 and code 2 names index 1, whereas lawButton takes the index itself. Neither
// checks its range.
std::string analysisKindButton(int code) { return indexedName("chk_probabil", code - 1); }

std::string AnalysisFrame::subFrameOf(const std::string &control)
{
    // JX is not in the table, where it would become a sibling that setSelected clears, so its
    // sub-frame is named here.
    if (control == kJx)
        return "frm_anal_CG";
    for (const auto &f : subFrames())
        for (const auto &b : f.second)
            if (b == control)
                return f.first;
    return {};
}

bool AnalysisFrame::acceptsInput(const std::string &control) const
{
    const std::string frame = subFrameOf(control);
    // A name without a sub-frame is refused before the window is asked about it.
    return !frame.empty() && window_.visible(kFrame) && window_.enabled(kFrame) && window_.enabled(frame) &&
           window_.enabled(control);
}

void AnalysisFrame::setSelected(const std::string &button)
{
    // No rule runs for a button that loses its selection. The rule of the newly selected button
    // therefore has to enable again whatever the former choice disabled.
    window_.setChecked(button, true);
    for (const auto &other : siblingsOf(button))
        if (other != button && window_.checked(other))
            window_.setChecked(other, false);
}

void AnalysisFrame::select(const std::string &button)
{
    // JX has no siblings either, so it is ignored here and has to go through setJx.
    if (siblingsOf(button).empty())
        return;
    setSelected(button);
    rule(button);
}

void AnalysisFrame::selectOptionButton(const std::string &button)
{
    if (!selected(button))
        select(button);
}

void AnalysisFrame::setJx(bool checked)
{
    // Read before the write, otherwise the comparison would never see a change. The box is written
    // before jxRule runs because enableBlockRepetition, which that rule calls, reads it.
    const bool was = jxChecked();
    window_.setChecked(kJx, checked);
    if (was != checked)
        jxRule(checked);
}

void AnalysisFrame::click(const std::string &button)
{
    if (!acceptsInput(button))
        return;
    // The law's own rule runs first and the component's preference second, so Neglect is the final
    // mean stress wherever ComponentNeglectsMeanStress holds.
    select(button);
    for (int law = model::GrowthLaw::Paris; law <= model::GrowthLaw::Custom; ++law)
        if (button == lawButton(law) && componentClass &&
            model::ComponentNeglectsMeanStress(componentClass(), static_cast<int16>(law)))
            select(kNeglect);
}

void AnalysisFrame::clickJx()
{
    if (!acceptsInput(kJx))
        return;
    setJx(!jxChecked());
}

void AnalysisFrame::focusResidualAccount()
{
    if (!acceptsInput(kResidAcc))
        return;
    // Writes the pending option only; the button's checked state is not touched here.
    pending_.residualStress = model::EffectOption::Account;
    updateNext();
}

void AnalysisFrame::rule(const std::string &b)
{
    auto &p = pending_;
    // -1 marks a button that is no law. Index 0 is a real law, so the law branch at the end tests
    // for 0 or more.
    const auto lawIndex = [&b]() -> int {
        for (int i = 0; i <= 4; ++i)
            if (b == lawButton(i))
                return i;
        return -1;
    }();

    if (b == kLife) {
        p.target = model::AnalysisTarget::CrackGrowth;
        enable("frm_anal_loading");
        enable("frm_anal_loadopt");
        enable("frm_anal_CG");
        // This button's rule writes CycleByCycle, so a pending block repetition or crack increment
        // is dropped when the target becomes crack growth.
        select(kCycCyc);
        enableBlockRepetition();
        disable(kDa);
        disable(kEqu);
        setEnabled(kRnf, p.loadingKind <= model::LoadingKind::History);
        enable(kJx);
        enable("frm_anal_mean");
        enable("frm_anal_law");
        // A pending residual stress of Account carries the mean stress with it: kAccount's rule
        // writes that field too.
        if (p.residualStress == model::EffectOption::Account)
            select(kAccount);
        enable(analysisKindButton(1));
        enable(analysisKindButton(2));
        updateNext();
    } else if (b == kToler) {
        p.target = model::AnalysisTarget::TolerableCrack;
        enable("frm_anal_loading");
        enable("frm_anal_loadopt");
        enable("frm_anal_CG");
        select(kCycCyc);
        disable(kBlk);
        disable(kDa);
        disable(kEqu);
        setEnabled(kRnf, p.loadingKind <= model::LoadingKind::History);
        disable(kJx);
        setJx(false);
        enable("frm_anal_mean");
        enable("frm_anal_law");
        updateNext();
        if (p.residualStress == model::EffectOption::Account)
            select(kAccount);
    } else if (b == kCrit || b == kKa) {
        const bool ka = b == kKa;
        p.target = ka ? model::AnalysisTarget::KaDiagram : model::AnalysisTarget::CriticalCrack;
        // The residual and probability sub-frames are not in this list and keep their state.
        for (const char *f : {"frm_anal_loading", "frm_anal_loadopt", "frm_anal_CG", "frm_anal_mean", "frm_anal_law"})
            disable(f);
        p.loadingKind = model::LoadingKind::Constant;
        select(kConstant);
        if (ka) {
            select(analysisKindButton(model::AnalysisKind::Deterministic));
            disable(analysisKindButton(model::AnalysisKind::Probabilistic));
        } else {
            enable(analysisKindButton(1));
            enable(analysisKindButton(2));
        }
        updateNext();
    } else if (b == kHistory) {
        p.loadingKind = model::LoadingKind::History;
        // While JX is checked its rule has disabled both options, and they are left so. Unchecking
        // JX offers them again for this loading kind.
        if (!jxChecked()) {
            enable("frm_anal_loadopt");
            enable(kRnf);
            if (p.target == model::AnalysisTarget::CrackGrowth)
                enable(kEqu);
        }
        // Crack increment is not offered here without equivalent stress. If it was selected under
        // constant loading with reversals, the choice moves to block repetition first, since
        // disabling a button does not deselect it.
        if (p.loadingOption < model::LoadingOption::EquivalentStress) {
            if (selected(kDa))
                select(kBlk);
            disable(kDa);
        }
        updateNext();
    } else if (b == kSpectrum) {
        p.loadingKind = model::LoadingKind::Spectrum;
        enable("frm_anal_loadopt");
        if (!jxChecked())
            enable(kEqu);
        if (p.target == model::AnalysisTarget::TolerableCrack)
            disable(kEqu);
        if (p.target == model::AnalysisTarget::CrackGrowth)
            enable(kEqu);
        enableBlockRepetition();
        disable(kDa);
        select(kCycCyc);
        updateNext();
        // Takes the selection off rainflow or equivalent stress, which may remain from another
        // loading kind, before rainflow is disabled.
        select(kRevRev);
        disable(kRnf);
    } else if (b == kConstant) {
        p.loadingKind = model::LoadingKind::Constant;
        enable("frm_anal_CG");
        if (!jxChecked() && p.target == model::AnalysisTarget::CrackGrowth)
            enable(kDa);
        disable(kRnf);
        updateNext();
        // setSelected has already cleared History and Spectrum, so kRevRev's rule does not disable
        // the crack increment button enabled above. It does return the growth method to cycle by
        // cycle.
        select(kRevRev);
        disable(kEqu);
    } else if (b == kRevRev) {
        enable(kCycCyc);
        // Must come before the JX test below, which reads the growth method that this selection
        // writes.
        select(kCycCyc);
        enableBlockRepetition();
        enable(kResidAcc);
        if (p.growthMethod == model::GrowthMethod::CycleByCycle)
            enable(kJx);
        p.loadingOption = model::LoadingOption::ReversalToReversal;
        if (selected(kHistory) || selected(kSpectrum))
            disable(kDa);
    } else if (b == kRnf) {
        enable(kCycCyc);
        enableBlockRepetition();
        enable(kResidAcc);
        p.loadingOption = model::LoadingOption::RainflowCycles;
        if (selected(kHistory)) {
            disable(kDa);
            select(kCycCyc);
        }
        // Must follow select(kCycCyc), whose rule enables JX; in the other order JX would stay
        // available under rainflow.
        disable(kJx);
    } else if (b == kEqu) {
        p.loadingOption = model::LoadingOption::EquivalentStress;
        enable(kDa);
        disable(kCycCyc);
        disable(kBlk);
        setJx(false);
        disable(kJx);
        // Equivalent stress goes with crack increment. A pending method with a lower code is
        // replaced through kDa's rule, and CrackIncrement itself is left alone.
        if (p.growthMethod < model::GrowthMethod::CrackIncrement)
            select(kDa);
    } else if (b == kCycCyc) {
        p.growthMethod = model::GrowthMethod::CycleByCycle;
        enable(kJx);
    } else if (b == kBlk) {
        p.growthMethod = model::GrowthMethod::BlockRepetition;
        disable(kJx);
    } else if (b == kDa) {
        p.growthMethod = model::GrowthMethod::CrackIncrement;
        disable(kJx);
    } else if (b == kResidNegl) {
        p.residualStress = model::EffectOption::Neglect;
        updateNext();
    } else if (b == kNeglect) {
        p.meanStress = model::EffectOption::Neglect;
    } else if (b == kAccount) {
        p.meanStress = model::EffectOption::Account;
    } else if (b == analysisKindButton(1) || b == analysisKindButton(2)) {
        const bool deterministic = b == analysisKindButton(1);
        p.analysisKind = deterministic ? model::AnalysisKind::Deterministic : model::AnalysisKind::Probabilistic;
        // The Ka diagram and the probabilistic kind exclude each other: this line withdraws the
        // diagram, and the diagram's rule disables the probabilistic button.
        setEnabled(kKa, deterministic);
    } else if (lawIndex >= 0) {
        // The laws from Forman to TwoParam require the mean stress to be accounted for. Account is
        // selected before Neglect is disabled, so Neglect is not left selected. The other laws
        // offer Neglect again without selecting it.
        if (lawIndex >= model::GrowthLaw::Forman && lawIndex <= model::GrowthLaw::TwoParam) {
            select(kAccount);
            disable(kNeglect);
        } else {
            enable(kNeglect);
        }
        p.law = static_cast<int16>(lawIndex);
    }
    // Residual "Account" takes effect by the focus only.
}

// JX on forces "Cyc. by Cyc.": while the box is checked no rule offers
// block repetition (the JX rule itself disabled it).
void AnalysisFrame::enableBlockRepetition() { setEnabled(kBlk, !jxChecked()); }

void AnalysisFrame::jxRule(bool checked)
{
    auto &p = pending_;
    if (checked) {
        p.jxModel = 1;
        select(kCycCyc);
        for (const char *c : {kEqu, kBlk, kDa, kRnf, kNeglect})
            disable(c);
        select(kAccount);
        // All five laws are disabled and then TwoParam alone is enabled, so the user cannot leave
        // it while JX is checked.
        for (int i = 0; i <= 4; ++i)
            disable(lawButton(i));
        enable(lawButton(model::GrowthLaw::TwoParam));
        select(lawButton(model::GrowthLaw::TwoParam));
        p.law = model::GrowthLaw::TwoParam;
    } else {
        p.jxModel = 0;
        // Unchecking offers the laws again but does not restore earlier choices. TwoParam and
        // Account stay selected, and Neglect stays disabled until a law outside Forman to TwoParam
        // is selected.
        for (int i = 0; i <= 4; ++i)
            enable(lawButton(i));
        if (p.loadingKind == model::LoadingKind::History) {
            enable(kRnf);
            enable(kEqu);
        }
        // setJx has already cleared the box, so this call enables block repetition.
        enableBlockRepetition();
        if (p.loadingKind == model::LoadingKind::Constant)
            enable(kDa);
        if (p.loadingKind == model::LoadingKind::Spectrum)
            enable(kEqu);
    }
}

} // namespace zemlo::problem
