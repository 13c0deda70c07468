/*
 * Takes what the user typed into the crack and name boxes, tests it and writes it to the program
 * state and the panel. lostFocus hands the text to the handler of its box; the crack handlers turn
 * it into a single-precision number, test it, store it and rewrite the box from the records.
 * gotFocus locks the Run menu while a crack box is edited, and an accepted entry can open it
 * again. While a run is going, the crack handlers take nothing. The refusal functions need no
 * panel, so RunBoxRefusal applies the same rules to stored values.
 */
#include "problem/miscellanea_entries.h"

#include "engine/sif_table.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <cmath>
#include <limits>
#include <optional>

namespace zemlo::problem {

using mainwindow::finalBoxText;
using mainwindow::initialBoxText;
using mainwindow::lengthText;
using mainwindow::MiscellaneaPanel;
using mainwindow::PanelControl;

using model::AnalysisTarget;
using model::EndCriterion;
using model::GeometryClass;

namespace {

// The number of a box in single precision: the stored value while the box
// still shows what the program wrote, else the leading number of the text
// divided by `factor`; nothing when it cannot be held.
std::optional<float> entered(const std::string &text, const PanelControl &box, double stored, double factor = 1.0)
{
    try {
        // The division brings an edited number back to the stored unit: with a factor of 10, a
        // typed 25 becomes 2.5. A platform error on the way ends in the catch below, so callers
        // have just one failure to handle, the empty value.
        return platform::toSingle(
            platform::boxNumber(text, box.written(), stored, [factor](double shown) { return shown / factor; }));
    } catch (const platform::RuntimeError &) {
        return std::nullopt;
    }
}

float single(double v) { return static_cast<float>(v); }

std::string withoutLineBreaks(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += ' ';
            // A CR LF pair counts as one break: "a\r\nb" becomes "a b" with a single blank, while
            // two separate line feeds give two blanks.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// The initial crack outside the sizes the geometry allows.
std::optional<std::string> initialOutOfRange(const model::ProgramState &s, float ai)
{
    // The limits are narrowed to single precision like the entry, so that a typed value equal to a
    // limit compares as equal. The smallest size itself is allowed, the largest is not.
    const float lo = single(s.crack.minSize), hi = single(s.crack.maxSize);
    if (lo <= ai && ai < hi)
        return std::nullopt;
    return std::string(MiscellaneaEntries::kRefused) + "(" + s.crack.sizeSymbol + " < " +
           platform::formatNumber(static_cast<double>(s.units.lengthFactor) * s.crack.minSize, "0.0####") +
           s.units.lengthLabel + ")";
}

// The initial crack beyond the final crack of the run; the message names the
// final crack, not the size limit.
std::optional<std::string> initialBeyondFinal(const model::ProgramState &s, float ai)
{
    // Applies only when the run ends at a final crack; with another end criterion the stored final
    // crack does not bound the initial one. Equal cracks pass.
    if (!(s.runSettings.endCriterion == EndCriterion::FinalCrack && ai > single(s.crack.finalDepth)))
        return std::nullopt;
    const std::string &a = s.crack.sizeSymbol;
    return std::string(MiscellaneaEntries::kRefused) + "(" + a + "i > " + a + "f = " +
           platform::formatNumber(static_cast<double>(s.units.lengthFactor) * s.crack.finalDepth, "###0.0###") +
           s.units.lengthLabel + ")";
}

} // namespace

std::optional<std::string> InitialCrackRefusal(const model::ProgramState &s, float ai)
{
    // The size range is tested first, so its message wins when a value breaks both rules.
    if (auto m = initialOutOfRange(s, ai))
        return m;
    return initialBeyondFinal(s, ai);
}

std::optional<std::string> FinalCrackRefusal(const model::ProgramState &s, float af)
{
    // The final crack may equal the initial crack. The upper limit gets a slack of 0.0001 in
    // stored units, so a largest crack that was rounded for display and typed back is not refused
    // for its last digits.
    const float lo = single(s.nominal.initialCrack), hi = single(s.crack.maxSize + 0.0001);
    if (lo <= af && af <= hi)
        return std::nullopt;
    return std::string(MiscellaneaEntries::kRefused) + "(" + s.crack.sizeSymbol + " > " +
           platform::formatNumber(static_cast<double>(s.units.lengthFactor) * s.crack.maxSize, "###0.0###") +
           s.units.lengthLabel + ")";
}

std::optional<std::string> TargetLifeRefusal(float nf)
{
    const float upper = 1e29f;
    // Both bounds are exclusive. A life of exactly 1 is refused too, but matches neither detail
    // below and gets the plain message.
    if (nf > 1.0f && nf < upper) {
        // Beyond the range of the stored count: as a number that cannot be held.
        if (static_cast<double>(nf) >= 2147483647.5)
            return std::string(MiscellaneaEntries::kRefused);
        return std::nullopt;
    }
    std::string detail;
    if (nf < 1.0f)
        detail = "(Nf < 1)";
    else if (nf >= upper)
        detail = "(Nf > " + platform::formatNumber(1e29, "#0.0###E+##") + ")";
    return std::string(MiscellaneaEntries::kRefused) + detail;
}

std::optional<std::string> AspectRatioRefusal(const model::ProgramState &s, float aspect)
{
    const float lo = single(s.crack.minAspect), hi = single(s.crack.maxAspect);
    // Both limits belong to the allowed range, compared in single precision as for the crack
    // sizes.
    if (!(aspect < lo || aspect > hi))
        return std::nullopt;
    const bool below = aspect < lo;
    return std::string(MiscellaneaEntries::kRefused) + "(" + s.crack.aspectSymbol + (below ? " < " : " > ") +
           platform::formatNumber(below ? s.crack.minAspect : s.crack.maxAspect, "0.0#") + ")";
}

bool StepKeepsItsRule(const model::ProgramState &s, float step)
{
    const double af = s.crack.finalDepth, ai = s.nominal.initialCrack;
    // Written as a negation so that a step that is not a number fails as well as zero and negative
    // ones.
    if (!(step > 0.0f) || af < ai)
        return false;
    // With equal cracks there is no range to divide, so a positive step of whatever size passes
    // and the least table step is not asked for. Otherwise the step must reach that least value.
    return af == ai || step >= engine::LeastSifTableStep(ai, af);
}

std::optional<BoxRefusal> RunBoxRefusal(const model::ProgramState &s)
{
    // The boxes are tested in a fixed order and the first broken rule is returned, so a caller
    // learns of one box at a time. Boxes that the current target or geometry does not use are
    // passed over, since their stored values may be stale.
    const int T = s.analysisOptions.target;
    const bool growth = T == AnalysisTarget::CrackGrowth;
    const bool ka = T == AnalysisTarget::KaDiagram;
    const bool life = growth && s.runSettings.endCriterion == EndCriterion::FinalLife;
    // A stored double too large for single precision becomes infinity instead of going through an
    // undefined conversion. Infinity cannot pass the upper size limit, so such a value ends as an
    // ordinary refusal.
    const auto held = [](double v) { return platform::fitsSingle(v) ? static_cast<float>(v) : HUGE_VALF; };
    // The final crack beyond the largest crack is not refused: Calculate
    // takes the largest crack in its place.
    if (growth || ka) {
        if (auto m = InitialCrackRefusal(s, held(s.nominal.initialCrack)))
            return BoxRefusal{"Crack_aT(0)", *m, "Crack Size"};
        if (life)
            if (auto m = TargetLifeRefusal(static_cast<float>(s.runSettings.targetLife)))
                return BoxRefusal{"Crack_aT(1)", *m, "Crack Size"};
    }
    const int G = s.geometry.componentClass;
    // The aspect ratio counts only for an elliptical crack, and welded joints and embedded cracks
    // are exempt from this limit.
    if (s.geometry.ellipticalCrack == 1 && G != GeometryClass::WeldedJoint && G != GeometryClass::EmbeddedCrack) {
        if (auto m = AspectRatioRefusal(s, held(s.nominal.aspectRatio)))
            return BoxRefusal{"Crack_acT", *m, "Crack Aspect Ratio"};
    }
    // The step is tested after the cracks because its rule depends on both: a step accepted
    // earlier can become too small once the distance between the cracks grows.
    if (ka && !StepKeepsItsRule(s, s.crack.step))
        return BoxRefusal{"CrackStT", "Sorry, Data Incorrect!", "Crack Size Step"};
    return std::nullopt;
}

MiscellaneaEntries::MiscellaneaEntries(model::ProgramState &state, MiscellaneaPanel &panel, MenuSwitch menus)
    : s_(state), p_(panel), menus_(std::move(menus))
{
}

bool MiscellaneaEntries::idle() const { return s_.uiState.idle == 1; }

void MiscellaneaEntries::beepIfWanted()
{
    platform::beepIfSet(s_.uiState.beepOnError);
}

void MiscellaneaEntries::menu(const char *name, bool enabled)
{
    // The switch may be empty, which is the constructor's default; menu requests then have no
    // effect and the entries still work.
    if (menus_)
        menus_(name, enabled);
}

void MiscellaneaEntries::refuse(const std::string &message, const std::string &title)
{
    beepIfWanted();
    platform::messageBox(message, platform::Buttons::OK, platform::Icon::Error, title);
}

std::string MiscellaneaEntries::focusIfShown(const PanelControl &c) const
{
    return c.visible && c.enabled ? c.name : std::string();
}

void MiscellaneaEntries::gotFocus(const std::string &box)
{
    // The name boxes open for editing even during a run and leave the menus alone.
    if (box == "Subjt" || box == "Loadt" || box == "Materialt") {
        p_.find(box)->editing = true;
        p_.changed();
        return;
    }
    PanelControl *c = p_.find(box);
    if (!c)
        return;
    // During a run the box is not marked as being edited, and the menus stay as they are.
    if (!idle()) {
        beepIfWanted();
        return;
    }
    // The Run menu is off while a crack box is edited, so that a run cannot be started from the
    // menu with a typed value that has not been tested and stored. commonSteps, aspectBox and
    // stepBox lead to switching it on again; a refused entry leaves it off.
    menu("mnu_main(3)", false);
    if (box != "CrackStT") {
        menu("mnu_prnsum", false);
        menu("mnu_form", false);
    }
    c->editing = true;
    // This box holds a life or a length, depending on the end criterion, so its text is written
    // afresh from whichever stored value applies.
    if (box == "Crack_aT(1)") {
        if (s_.runSettings.endCriterion == EndCriterion::FinalLife)
            c->text = platform::plainForm(s_.runSettings.targetLife);
        else
            c->text = lengthText(s_, s_.crack.finalDepth);
    }
    p_.changed();
}

EntryResult MiscellaneaEntries::lostFocus(const std::string &box, const std::string &text)
{
    // A name that matches no box falls through with the default result, an accepted entry without
    // a new focus. The panel is told of the change once, after the handler, for refused entries
    // too, because they also rewrite their box.
    EntryResult r;
    if (box == "Subjt")
        r = nameBox(p_.Subjt, s_.jobInfo.subject, text);
    else if (box == "Loadt")
        r = nameBox(p_.Loadt, s_.loadingData.name, text);
    else if (box == "Materialt")
        r = nameBox(p_.Materialt, s_.materialData.name, text);
    else if (box == "Crack_aT(0)")
        r = crackBox(0, text);
    else if (box == "Crack_aT(1)")
        r = crackBox(1, text);
    else if (box == "Crack_acT")
        r = aspectBox(text);
    else if (box == "CrackStT")
        r = stepBox(text);
    p_.changed();
    return r;
}

EntryResult MiscellaneaEntries::nameBox(PanelControl &box, std::string &stored, const std::string &text)
{
    box.editing = false;
    // An empty entry is not taken: the old name returns to the box, so a name cannot be cleared
    // here. The result still counts as accepted and the focus may move on.
    if (text.empty()) {
        beepIfWanted();
        box.text = stored;
        return {};
    }
    // The job file ends a text at its line end: a line break is kept as a blank.
    stored = withoutLineBreaks(text);
    box.text = stored;
    return {};
}

void MiscellaneaEntries::enableRunByRule()
{
    const int T = s_.analysisOptions.target;
    // For targets up to 2 the menu waits until loadingReady is set. The function can only switch
    // the menu on; otherwise it leaves the state that gotFocus set.
    if (T > 2 || s_.inputState.loadingReady)
        menu("mnu_main(3)", true);
}

// Ends an accepted crack entry. The result labels are hidden because they belong to the values
// before the entry. Call it after the new value is stored, as the final box is rewritten from the
// records.
void MiscellaneaEntries::commonSteps(int index)
{
    p_.Crack_aT[index].editing = false;
    p_.Result.visible = false;
    p_.Crack_ac[1].visible = false;
    p_.Crack_aT[1].text = finalBoxText(s_);
    enableRunByRule();
}

// Handles both boxes of the pair, 0 for the initial crack and 1 for the final crack or final life.
// Each path that refuses returns accepted = false, which keeps the focus in the box.
EntryResult MiscellaneaEntries::crackBox(int i, const std::string &text)
{
    PanelControl &box = p_.Crack_aT[i];
    const model::Units &u = s_.units;
    const float f = s_.layoutScale.font;
    if (!idle()) {
        // A run is going: nothing is taken, and the box shows what is stored.
        beepIfWanted();
        box.text = i == 0 ? initialBoxText(s_) : finalBoxText(s_);
        return {};
    }
    // The end criterion changes the meaning of box 1 alone, and with it the stored value, the unit
    // factor and the rule that apply below.
    const bool life = i == 1 && s_.runSettings.endCriterion == EndCriterion::FinalLife;
    const std::optional<float> v =
        life ? entered(text, box, s_.runSettings.targetLife)
        : i == 0 ? entered(text, box, s_.nominal.initialCrack, u.lengthFactor)
                 : entered(text, box, s_.crack.finalDepth, u.lengthFactor);
    // Taken before the new value is stored; read later, it would equal the new final crack and the
    // growth test below could not succeed.
    const double finalBefore = s_.crack.finalDepth;
    EntryResult refused{false, {}};

    if (!v) {
        refuse(kRefused, "Crack Size");
        box.text = i == 0 ? initialBoxText(s_) : finalBoxText(s_);
        p_.Crack_aT[1].text = finalBoxText(s_);
        return refused;
    }

    if (i == 0) {
        if (const auto message = initialOutOfRange(s_, *v)) {
            refuse(*message, "Crack Size");
            box.text = lengthText(s_, s_.crack.minSize);
            p_.Crack_aT[1].text = finalBoxText(s_);
            return refused;
        }
        // The initial crack may not lie beyond the final crack of the run.
        if (const auto message = initialBeyondFinal(s_, *v)) {
            refuse(*message, "Crack Size");
            box.text = initialBoxText(s_);
            p_.Crack_aT[1].text = finalBoxText(s_);
            return refused;
        }
        // The value is stored first because initialBoxText and commonSteps build their texts from
        // the records.
        s_.nominal.initialCrack = *v;
        box.text = initialBoxText(s_);
        commonSteps(0);
        return {};
    }

    if (!life) {
        if (const auto message = FinalCrackRefusal(s_, *v)) {
            refuse(*message, "Crack Size");
            // A refused final crack does not leave the old one in place: the largest crack is
            // stored instead, in both fields that hold the final crack, and the box shows it while
            // keeping the focus.
            s_.crack.finalDepth = s_.crack.maxSize;
            s_.nominal.finalCrack = s_.crack.maxSize;
            box.text = finalBoxText(s_);
            return refused;
        }
        s_.crack.finalDepth = *v;
        s_.nominal.finalCrack = *v;
        box.text = lengthText(s_, s_.crack.finalDepth);
        // The width follows the number of characters: five characters at a font factor of 1 give
        // 550. It is measured before commonSteps writes the box text once more.
        box.width = static_cast<float>(f * 110.0 * box.text.size());
        commonSteps(1);
        EntryResult r;
        // A larger final crack can make the stored step too small, so the focus goes to the step
        // box. Both sides are narrowed to single precision, since a stored 0.1 entered again
        // becomes 0.10000000149 and would look like growth when compared as doubles.
        if (s_.analysisOptions.target == AnalysisTarget::KaDiagram && single(s_.crack.finalDepth) > single(finalBefore))
            r.focusTo = focusIfShown(p_.CrackStT);
        return r;
    }

    // Final life: a count of cycles, no unit factor.
    const float nf = *v;
    // A refused 3e9 leaves the stored life as it was, while 0.5 or 1e30 replaces it by 100000; the
    // box is rewritten after that and shows whichever applies.
    if (const auto message = TargetLifeRefusal(nf)) {
        refuse(*message, "Crack Size");
        // A count out of the box's range (not one beyond the stored count)
        // puts the default life back.
        if (!(nf > 1.0f && nf < 1e29f))
            s_.runSettings.targetLife = 100000;
        box.text = finalBoxText(s_);
        return refused;
    }
    // The refusal test above guarantees that the count fits 32 bits at this point.
    s_.runSettings.targetLife = platform::toInt32(nf);
    box.text = platform::formatNumber(nf, "#0.0###E+##");
    box.width = static_cast<float>(f * 110.0 * box.text.size());
    commonSteps(1);
    return {};
}

EntryResult MiscellaneaEntries::aspectBox(const std::string &text)
{
    PanelControl &box = p_.Crack_acT;
    // Reads the record at each call, so it gives the old ratio before the store below and the new
    // one after it.
    auto stored = [this] { return platform::formatNumber(s_.nominal.aspectRatio, "0.0##"); };
    if (!idle()) {
        // A probabilistic run's passes read the aspect ratio: no entry while it goes.
        beepIfWanted();
        box.text = stored();
        return {};
    }
    const std::optional<float> x = entered(text, box, s_.nominal.aspectRatio);
    const EntryResult refused{false, {}};
    if (!x) {
        refuse(kRefused, "Crack Aspect Ratio");
        box.text = stored();
        return refused;
    }
    if (const auto message = AspectRatioRefusal(s_, *x)) {
        refuse(*message, "Crack Aspect Ratio");
        box.text = stored();
        return refused;
    }
    // The nominal and the initial ratio are separate fields and are set together, so that they
    // agree after an entry.
    s_.nominal.aspectRatio = *x;
    s_.crack.initialAspect = *x;
    box.text = stored();
    box.editing = false;
    // Hides the same labels as commonSteps and also the CrackACR pair, which would otherwise show
    // a result for the former ratio.
    p_.Result.visible = false;
    p_.Crack_ac[1].visible = false;
    p_.CrackACR[0].visible = false;
    p_.CrackACR[1].visible = false;
    p_.Crack_aT[1].text = finalBoxText(s_);
    enableRunByRule();
    return {};
}

EntryResult MiscellaneaEntries::stepBox(const std::string &text)
{
    PanelControl &box = p_.CrackStT;
    const model::Units &u = s_.units;
    // Built from the stored step at each call, so after a refusal the box shows the step now in
    // force, which may be the least step put in below.
    auto shown = [&] {
        return platform::formatNumber(platform::toSingle(s_.crack.step * u.lengthFactor), u.lengthFormat);
    };
    if (!idle()) {
        beepIfWanted();
        box.text = shown();
        return {};
    }
    const EntryResult refused{false, {}};
    const std::optional<float> d = entered(text, box, s_.crack.step, u.lengthFactor);
    if (!d) {
        refuse("Sorry, Data Incorrect!", "Crack Size Step");
        box.text = shown();
        return refused;
    }
    const double af = s_.crack.finalDepth, ai = s_.nominal.initialCrack;
    const float least = engine::LeastSifTableStep(ai, af);
    bool accepted = false;
    // Suppose the cracks are 1 and 5 and the least step is 0.02. An entry of 0.05 is stored; 0.01
    // is refused, but 0.02 is stored and shown as a usable value; 0 or a negative entry goes to
    // the next branch, is refused, and leaves the step unchanged.
    if (*d > 0.0f && af > ai) {
        if (*d >= least) {
            s_.crack.step = *d;
            accepted = true;
        } else {
            s_.crack.step = least;
        }
    } else if (af != ai) {
        accepted = false;
    } else {
        // With equal cracks the entry is accepted whatever its size, and 0.001 stands in for a
        // step that is not positive, so the stored step stays above zero.
        s_.crack.step = *d > 0.0f ? *d : 0.001f;
        accepted = true;
    }
    box.text = shown();
    if (!accepted) {
        refuse("Sorry, Data Incorrect!", "Crack Size Step");
        return refused;
    }
    box.editing = false;
    box.width = static_cast<float>(s_.layoutScale.font * 105.0 * box.text.size());
    // Switched on directly, without enableRunByRule, so loadingReady plays no part after a step
    // entry.
    menu("mnu_main(3)", true);
    return {};
}

std::string MiscellaneaEntries::keyDown(const std::string &box, int keyCode)
{
    // For an elliptical crack in a crack growth problem that is no welded joint, the down key
    // makes a full ring: subject, loading, material, initial crack, final crack, aspect ratio and
    // back to the subject. Steps between the name boxes go through labelClick, which also makes
    // the box visible.
    constexpr int up = 38, down = 40;
    if (keyCode != up && keyCode != down)
        return {};
    const bool isUp = keyCode == up;
    const int T = s_.analysisOptions.target;
    const bool E = s_.geometry.ellipticalCrack == 1;
    if (box == "Subjt")
        return isUp ? std::string() : labelClick("Load");
    if (box == "Loadt")
        return labelClick(isUp ? "Subj" : "Material");
    if (box == "Materialt") {
        if (isUp)
            return labelClick("Load");
        return T == AnalysisTarget::CrackGrowth || T == AnalysisTarget::KaDiagram ? focusIfShown(p_.Crack_aT[0])
                                                                                  : std::string();
    }
    if (box == "Crack_aT(0)")
        return isUp ? focusIfShown(p_.Materialt) : focusIfShown(p_.Crack_aT[1]);
    if (box == "Crack_aT(1)") {
        if (isUp)
            return focusIfShown(p_.Crack_aT[0]);
        if (T == AnalysisTarget::KaDiagram)
            return focusIfShown(p_.CrackStT);
        if (E && s_.geometry.componentClass != GeometryClass::WeldedJoint)
            return focusIfShown(p_.Crack_acT);
        return {};
    }
    if (box == "CrackStT") {
        if (isUp)
            return focusIfShown(p_.Crack_aT[1]);
        return E ? focusIfShown(p_.Crack_acT) : std::string();
    }
    if (box == "Crack_acT") {
        if (isUp)
            return {};
        // In a K-a diagram the down key moves between the aspect ratio and the step, since the
        // step box sends it back here for an elliptical crack.
        return T == AnalysisTarget::CrackGrowth ? focusIfShown(p_.Subjt) : focusIfShown(p_.CrackStT);
    }
    return {};
}

std::string MiscellaneaEntries::labelClick(const std::string &label)
{
    // The text is reset to the stored name before the box is shown, so an earlier unfinished edit
    // does not reappear. A disabled box is still made visible but does not get the focus.
    auto openName = [this](PanelControl &box, const std::string &stored) {
        box.text = stored;
        box.visible = true;
        p_.changed();
        return focusIfShown(box);
    };
    if (label == "Subj")
        return openName(p_.Subjt, s_.jobInfo.subject);
    if (label == "Load")
        return openName(p_.Loadt, s_.loadingData.name);
    if (label == "Material")
        return openName(p_.Materialt, s_.materialData.name);
    if (label == "Crack_a(0)" || label == "Crack_a(1)") {
        // These two labels react only for crack growth; for a K-a diagram the boxes are reached by
        // the arrow keys.
        if (s_.analysisOptions.target != AnalysisTarget::CrackGrowth)
            return {};
        return focusIfShown(p_.Crack_aT[label == "Crack_a(0)" ? 0 : 1]);
    }
    if (label == "Crack_ac(0)" || label == "Crack_ac(1)")
        return p_.Crack_acT.enabled ? focusIfShown(p_.Crack_acT) : std::string();
    if (label == "CrackSt")
        return focusIfShown(p_.CrackStT);
    return {};
}

bool MiscellaneaEntries::finalLabelMouseDown(int button, loading::DisplayMenuItems &items)
{
    // For other buttons the caller's items stay untouched.
    if (button != 2)
        return false;
    items = loading::OpenFinalCrackMenu(s_);
    return true;
}

} // namespace zemlo::problem
