/*
 * Handles the three entry boxes of the crack-loading pane from focus to leaving. On leaving, the
 * text is turned into a stored value, tested by the same two rules that StoredCrackLoadingRefusal
 * applies to values already held, and then either stored or replaced by what shownValue gives. The
 * ratios are the first and last points of the crack-loading table; the reference stress belongs to
 * the residual stress or to the crack loading, whichever is displayed. Stresses are stored in MPa
 * and multiplied by the stress factor only for showing.
 */
#include "loading/crack_loading_entry.h"

#include "mainwindow/result_withdrawal.h"
#include "material/material_edit.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <cmath>
#include <exception>

namespace zemlo::loading {

using model::ProgramState;
using platform::ControlView;

namespace {

constexpr const char *kBox = "CLOt";

bool residualShown(const ProgramState &s) { return s.tableEditor.display == model::CrackLoadingDisplay::Residual; }

// The point of S2/Sref: the last point of the crack loading itself (the
// editor's working table may belong to another table after Cancel or Exit).
int lastPoint(const ProgramState &s)
{
    // A count outside the table falls back to point 2, so the result can be used as an index. With
    // a count of 1 both ratio boxes refer to the same point.
    const int n = s.crackLoading.count;
    return n >= 1 && n < model::TablePointCapacity ? n : 2;
}

// The stored value of box i in the units it is shown in.
double shownValue(const ProgramState &s, int i)
{
    if (i == 0)
        return s.crackLoading.value[1];
    if (i == 1)
        return s.crackLoading.value[static_cast<std::size_t>(lastPoint(s))];
    const float sref = residualShown(s) ? s.residualStress.sref : s.crackLoading.sref;
    // A stored 100 with a stress factor of 0.5 is shown as 50. The ratios above need no factor.
    return sref * s.units.stressFactor;
}

bool canFocus(ControlView &view, int i) { return view.visible(kBox, i) && view.enabled(kBox, i); }

} // namespace

// Both limits are accepted. A value that is not a number fails the comparisons and is refused.
bool CrackLoadingRatioKeepsItsRule(float ratio) { return ratio >= -50 && ratio <= 50; }

// -10000, -1 and 1 pass; 10000, 0.5 and 0 do not. The last test keeps a reference stress away from
// zero.
bool ReferenceStressKeepsItsRule(float sref) { return sref >= -10000 && sref < 10000 && std::fabs(sref) >= 1; }

std::optional<model::BoxRefusal> StoredCrackLoadingRefusal(const ProgramState &s)
{
    const auto refusal = [](int box) {
        return model::BoxRefusal{std::string(kBox) + "(" + std::to_string(box) + ")", kCrackLoadingRefusal,
                                 kCrackLoadingTitle};
    };
    // Casting a double beyond the range of a single is undefined, so such a value becomes
    // infinity, which the ratio rule refuses.
    const auto held = [](double v) { return platform::fitsSingle(v) ? static_cast<float>(v) : HUGE_VALF; };
    if (s.crackLoading.kind == model::CrackLoadingKind::Linear) {
        if (!CrackLoadingRatioKeepsItsRule(held(s.crackLoading.value[1])))
            return refusal(0);
        if (!CrackLoadingRatioKeepsItsRule(held(s.crackLoading.value[static_cast<std::size_t>(lastPoint(s))])))
            return refusal(1);
    }
    // Both stresses are tested whichever one is displayed, and both are reported under box 2,
    // which they share.
    if (!ReferenceStressKeepsItsRule(s.crackLoading.sref) || !ReferenceStressKeepsItsRule(s.residualStress.sref))
        return refusal(2);
    return std::nullopt;
}

void clickCrackLoadingLabel(ControlView &view, int index)
{
    if (canFocus(view, index))
        view.setFocus(kBox, index);
}

void crackLoadingGotFocus(ProgramState &s, ControlView &view, int index)
{
    // During a run the menus stay as they are and the box is not painted for editing;
    // crackLoadingLostFocus likewise returns before it touches them.
    if (material::calculationBusy(s)) {
        material::beepIfSet(s);
        return;
    }
    // Enabled again when crackLoadingLostFocus accepts the value; a refused value leaves it
    // disabled.
    view.setEnabled("mnu_main", 3, false);
    view.setEnabled("mnu_prnsum", -1, false);
    view.setEnabled("mnu_form", -1, false);
    material::paintEditing(view, kBox, index);
}

void crackLoadingKeyDown(ControlView &view, int index, int keyCode)
{
    // Codes 38 and 40 are the up and down arrows. With box 2 visible, up from 0 goes to 2 and down
    // from 1 goes to 2; with it hidden both moves stay between 0 and 1.
    const bool srefShown = view.visible(kBox, 2);
    int to = index;
    if (keyCode == 38)
        to = index == 0 ? (srefShown ? 2 : 1) : index - 1;
    else if (keyCode == 40)
        to = index == 0 || (index == 1 && srefShown) ? index + 1 : 0;
    else
        return;
    // A box that cannot take the focus is not skipped over: the focus stays where it is.
    if (to != index && canFocus(view, to))
        view.setFocus(kBox, to);
}

EntryLeave crackLoadingLostFocus(ProgramState &s, ControlView &view, int index,
                                 const std::function<void()> &refreshMiscellanea)
{
    if (index < 0 || index > 2)
        return EntryLeave::Accepted;
    // Whatever was typed during a run is dropped, and the box shows the stored value again.
    if (material::calculationBusy(s)) {
        view.setText(kBox, index, platform::formatNumber(shownValue(s, index), "###0.0##"));
        return EntryLeave::Accepted;
    }
    float v = 0, S = 0;
    bool ok = true;
    try {
        // The stored value while the box shows the text the program wrote.
        const std::string text = view.text(kBox, index);
        // Comparing with the written text keeps rounding out of the data: a stored 0.12345 is
        // shown as 0.123, and leaving the box untouched must not store 0.123.
        const std::optional<std::string> written = view.writtenText(kBox, index);
        if (index < 2) {
            v = platform::toSingle(platform::boxNumber(text, written, shownValue(s, index), nullptr));
        } else {
            const float sref = residualShown(s) ? s.residualStress.sref : s.crackLoading.sref;
            // The stored value is passed unconverted, while typed text goes through the division:
            // 50 typed with a factor of 0.5 becomes 100.
            S = platform::toSingle(platform::boxNumber(text, written, sref, [&s](double shown) {
                return static_cast<double>(platform::toSingle(shown) / s.units.stressFactor);
            }));
        }
    } catch (const std::exception &) {
        // Text that cannot be read or converted is refused in the same way as a number outside the
        // rules.
        ok = false;
    }
    if (ok)
        ok = index < 2 ? CrackLoadingRatioKeepsItsRule(v) : ReferenceStressKeepsItsRule(S);
    if (!ok) {
        material::beepIfSet(s);
        platform::messageBox("Sorry, Data Incorrect!", platform::Buttons::OK, platform::Icon::Error, "Crack Loading");
        view.setText(kBox, index, platform::formatNumber(shownValue(s, index), "###0.0##"));
        return EntryLeave::Refused;
    }

    if (index == 0) {
        s.crackLoading.value[1] = v;
        s.inputState.crackLoadingStale = true;
    } else if (index == 1) {
        s.crackLoading.value[static_cast<std::size_t>(lastPoint(s))] = v;
        s.inputState.crackLoadingStale = true;
    } else if (residualShown(s)) {
        s.residualStress.sref = S;
    } else {
        s.crackLoading.sref = S;
    }

    const double shown = index < 2 ? static_cast<double>(v) : static_cast<double>(S) * s.units.stressFactor;
    view.setText(kBox, index, platform::formatNumber(shown, "###0.0##"));
    // 4.5 units of the picture's 350-unit wide scale per character.
    const float unit = view.width("pic_CLO") / 350.0f;
    // The width follows the text just written: on a picture 3500 wide the unit is 10, so "100.0"
    // gets 4.5 × 10 × 5 = 225. It must therefore come after setText.
    view.setWidth(kBox, 2, 4.5f * unit * static_cast<float>(view.text(kBox, 2).size()));
    view.setText("CLO", 2, "Sref =  " + view.text(kBox, 2) + " " + s.units.stressLabel);
    view.setBackColour(kBox, index, s.colours.geometry);
    view.setForeColour(kBox, index, 0);
    if (refreshMiscellanea)
        refreshMiscellanea();
    view.setEnabled("mnu_main", 3, true);
    // Comes after the new value is stored; a refused entry or one left during a run does not get
    // this far.
    mainwindow::withdrawResult(s, view, "bce");
    return EntryLeave::Accepted;
}

} // namespace zemlo::loading
