/*
 * Takes what is typed or clicked on the loading panes into LoadingData and brings the boxes,
 * labels, pictures and menus into line with it. A GotFocus routine holds the menus and paints the
 * box for editing. The matching LostFocus routine reads the number, converts it from display
 * units, tests it and either stores it or puts a stored value back. A stored value then updates
 * the derived extremes or texts and withdraws results computed from the old loading. Most routines
 * first test for a running calculation. The refusal rules are separate functions, so
 * StoredLoadingRefusal can apply them to a loading that was not typed.
 */
#include "loading/stress_entry.h"

#include "loading/distribution_diagram.h"
#include "loading/history_diagram.h"
#include "loading/spectrum_diagram.h"
#include "mainwindow/result_withdrawal.h"
#include "material/material_edit.h"
#include "model/stress_extremes.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/drawing/palette.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace zemlo::loading {

using model::AnalysisKind;
using model::ProgramState;
using model::StressDefinition;
using platform::ControlView;

namespace {

using namespace platform::palette;

const std::string kSorry = "Sorry, Data Incorrect! ";

bool busy(const ProgramState &s) { return material::calculationBusy(s); }

// Beeps before the message box opens. The callers put the stored text back only after this
// returns, so the rejected entry stays in its box while the message is up.
void refuse(const ProgramState &s, const std::string &message, const std::string &title)
{
    material::beepIfSet(s);
    platform::messageBox(message, platform::Buttons::OK, platform::Icon::Error, title);
}

// The number of a box as a single, the stored value while the box shows
// the text the program wrote; false when it cannot be held in one.
bool readSingle(ControlView &view, const std::string &box, int index, double divisor, float &out, double stored)
{
    // toSingle throws for a number that a float cannot hold. The exception becomes false here, and
    // out keeps the caller's value. The divisor turns the displayed number into the stored one;
    // with a divisor of 10, a typed 250 is returned as 25.
    try {
        out = platform::toSingle(platform::boxNumber(view.text(box, index), view.writtenText(box, index), stored,
                                                     [divisor](double shown) { return shown / divisor; }));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Held while a box is being edited, so that neither a run nor a printout can start from a value
// that has not been stored yet. The LostFocus routines leave it to withdrawResult to settle the
// menus again, except that the block volume also enables the Run item itself.
void lockPrintMenus(ControlView &view)
{
    view.setEnabled("mnu_main", 3, false);
    view.setEnabled("mnu_prnsum", -1, false);
    view.setEnabled("mnu_form", -1, false);
}

// A scale that is zero or negative counts as 1; otherwise the box widths multiplied by it would
// collapse to nothing.
float layoutFactor(float v) { return v > 0 ? v : 1.0f; }

// The result is used as a number as well as a choice: 1 means the first value is the full range, 2
// that it is the amplitude. Dividing a stored range by it gives the displayed value, and
// multiplying a typed value by it gives the range.
int definition(const ProgramState &s) { return s.loadingData.stressDefinition == 1 ? 1 : 2; }

// Any index other than 1 means the spectrum pane. The result may be null, so callers test it
// before drawing or sampling a colour.
platform::DrawSurface *paneOf(const LoadingPictures &p, int index) { return index == 1 ? p.distribution : p.spectrum; }

// Redraws the pane of a box's index: the distribution for 1, else the spectrum.
void redrawPane(ProgramState &s, ControlView &view, const LoadingPictures &p, int index)
{
    if (platform::DrawSurface *pic = paneOf(p, index)) {
        if (index == 1)
            drawLoadingDistribution(s, *pic, view, s.loadingData.batch);
        else
            drawLoadingSpectrum(s, *pic, view, s.loadingData.batch);
    }
}

// The back colour of a box from its pane's picture beneath it.
void pictureColour(ControlView &view, const LoadingPictures &p, const std::string &box, int index)
{
    if (platform::DrawSurface *pic = paneOf(p, index))
        view.setBackColour(box, index, pic->colourAt(view.left(box, index), view.top(box, index)));
}

// The range is what is stored, so the text is derived from it: a constantRange of 100 with a
// factor of 1 reads 100.0 as a range and 50.0 as an amplitude.
std::string firstValueText(const ProgramState &s)
{
    const LoadingUnits lu = loadingUnits(s);
    return platform::formatNumber(lu.factor * s.loadingData.constantRange / static_cast<float>(definition(s)),
                                  "####0.0#");
}

std::string secondValueText(const ProgramState &s)
{
    return platform::formatNumber(loadingUnits(s).factor * s.loadingData.meanOrMinStress, "###0.0#");
}

std::string scalingText(float k) { return platform::formatNumber(k, "##0.0##"); }

// The extremes of the history for the scaling factor in force.
void historyExtremes(ProgramState &s)
{
    model::LoadingData &ld = s.loadingData;
    const model::int16 b = ld.batch;
    ld.maxStress = ld.scalingFactor * s.loadingDatabase.historyMax[b];
    ld.minStress = ld.scalingFactor * s.loadingDatabase.historyMin[b];
    // A negative factor turns the history upside down, so the scaled maximum becomes the lower
    // value. With k = -2 and a history from 10 to 100 the products are -200 and -20, and the swap
    // gives a maximum of -20 and a minimum of -200.
    if (ld.scalingFactor < 0)
        std::swap(ld.maxStress, ld.minStress);
}

// Restates the same cycle the other way, in either direction, from the extremes, which must
// therefore be current. With extremes of 120 and 20, a stored minimum of 20 becomes a mean of 70,
// and the next call brings back 20. The extremes and the range are not touched.
void switchToMean(ProgramState &s)
{
    model::LoadingData &ld = s.loadingData;
    if (ld.stressDefinition == StressDefinition::RangeAndMinimum) {
        ld.meanOrMinStress = (ld.maxStress + ld.minStress) / 2;
        ld.stressDefinition = StressDefinition::AmplitudeAndMean;
    } else {
        ld.meanOrMinStress = ld.minStress;
        ld.stressDefinition = StressDefinition::RangeAndMinimum;
    }
}

} // namespace

// ----- focus

void scalingGotFocus(ProgramState &s, ControlView &view)
{
    if (busy(s)) {
        material::beepIfSet(s);
        return;
    }
    view.setText("SHSmax", -1, s.loadingData.historyRangeText);
    lockPrintMenus(view);
    material::paintEditing(view, "SHscalt", 0);
    // A probabilistic analysis shows 1 in this box once it is left, so the factor really in force
    // is written back here before editing starts.
    if (s.analysisOptions.analysisKind == AnalysisKind::Probabilistic)
        view.setText("SHscalt", 0, scalingText(s.loadingData.scalingFactor));
}

void firstValueGotFocus(ProgramState &s, ControlView &view, int index)
{
    if (busy(s)) {
        material::beepIfSet(s);
        return;
    }
    view.setEnabled("mnu_main", 3, false);
    material::paintEditing(view, "SSmaxt", index);
}

void secondValueGotFocus(ProgramState &s, ControlView &view, int index)
{
    if (busy(s)) {
        material::beepIfSet(s);
        return;
    }
    lockPrintMenus(view);
    material::paintEditing(view, "SSmeant", index);
}

void blockVolumeGotFocus(ProgramState &s, ControlView &view)
{
    const model::AnalysisOptions &o = s.analysisOptions;
    // The block volume can be edited only for block repetition with a loading that is not a
    // spectrum. In other cases the focus is passed on to the picture, so the box never enters
    // editing.
    if (o.growthMethod == model::GrowthMethod::BlockRepetition && o.loadingKind != model::LoadingKind::Spectrum) {
        lockPrintMenus(view);
        material::paintEditing(view, "SSNt", -1);
    } else {
        view.setFocus("Pic_Spectr");
    }
}

// ----- the scaling factor of the history

EntryLeave scalingLostFocus(ProgramState &s, ControlView &view, const LoadingPictures &p)
{
    model::LoadingData &ld = s.loadingData;
    const bool deterministic = s.analysisOptions.analysisKind == AnalysisKind::Deterministic;
    if (busy(s)) {
        // The typed text is dropped while a calculation is busy. A probabilistic analysis gets 1
        // rather than the stored factor, the same text that an accepted entry leaves.
        view.setText("SHscalt", 0, scalingText(deterministic ? ld.scalingFactor : 1.0f));
        return EntryLeave::Accepted;
    }
    const model::int16 b = ld.batch;
    float k = 0;
    // The order matters: k is tested against the history only after it has been read successfully,
    // since a failed read leaves it at 0.
    const bool refused = !readSingle(view, "SHscalt", 0, 1.0, k, ld.scalingFactor) ||
                         ScalingRefusal(k, s.loadingDatabase.historyMax[b], s.loadingDatabase.historyMin[b]);
    if (refused) {
        // A message about a box whose pane or frame is hidden would refer to something the user
        // cannot see, and Refused would send the focus back there.
        if (!view.visible("Pic_Hist") || !view.visible("frm_Hist"))
            return EntryLeave::Accepted; // silently: nothing stored, the typed text stays
        refuse(s, kSorry + "(|RSF| to big)", kScalingTitle);
        view.setText("SHscalt", 0, scalingText(ld.scalingFactor3));
        return EntryLeave::Refused;
    }

    // All three copies move together. scalingFactor is the one used for scaling, and
    // scalingFactor3 supplies the text restored after a refusal.
    ld.scalingFactor = ld.scalingFactor2 = ld.scalingFactor3 = k;
    historyExtremes(s);
    // A negative factor has the whole picture redrawn. For a positive one only the caption with
    // the scaled extremes is rewritten, in display units.
    if (k < 0) {
        if (p.history)
            drawStressHistory(s, *p.history, view, b);
    } else {
        const float f = s.loadQuantity.displayFactor;
        const std::string &u = s.loadQuantity.label;
        view.setText("SHSmax", -1,
                     "Smax = " + platform::formatNumber(ld.maxStress * f, "###0.0# ") + u +
                         ",  Smin = " + platform::formatNumber(ld.minStress * f, "###0.0# ") + u);
    }
    view.setText("SHscalt", 0, scalingText(deterministic ? k : 1.0f));
    view.setBackColour("SHscalt", 0, s.colours.loading);
    view.setForeColour("SHscalt", 0, kDarkBlue);
    mainwindow::withdrawResult(s, view, "bcdfa");
    // In a deterministic analysis the label and box are hidden again after an accepted entry;
    // clickHistoryRange brings them back.
    if (deterministic) {
        view.setVisible("SHscal", 0, false);
        view.setVisible("SHscalt", 0, false);
    }
    return EntryLeave::Accepted;
}

void clickHistoryRange(ProgramState &s, ControlView &view, const LoadingPictures &p)
{
    if (busy(s)) {
        material::beepIfSet(s);
        return;
    }
    model::LoadingData &ld = s.loadingData;
    view.setFocus("Pic_Hist");
    view.setText("SHSmax", -1, ld.historyRangeText);
    if (ld.scalingFactor < 0) {
        // The unscaled history is shown; the extremes stay those of k.
        const float k = ld.scalingFactor;
        // The factor is set to 1 only for the length of the drawing call. It has to be put back
        // before historyExtremes runs, because that routine multiplies by the factor in force.
        ld.scalingFactor = 1;
        if (p.history)
            drawStressHistory(s, *p.history, view, ld.batch);
        ld.scalingFactor = k;
        historyExtremes(s);
    }
    if (s.analysisOptions.target == model::AnalysisTarget::CrackGrowth &&
        s.analysisOptions.analysisKind == AnalysisKind::Deterministic) {
        view.setText("SHscal", 0, "Scaling Factor = ");
        view.setVisible("SHscal", 0, true);
        view.setBackColour("SHscalt", 0, s.colours.loading);
        view.setVisible("SHscalt", 0, true);
        view.setText("SHscalt", 0, scalingText(ld.scalingFactor));
    }
    // Tested separately from the block above, since the box may already be visible in an analysis
    // that does not show it here.
    if (view.visible("SHscalt", 0))
        view.setFocus("SHscalt", 0);
    view.setEnabled("mnu_main", 3, false);
}

void clickScalingLabel(ProgramState &s, ControlView &view, const LoadingPictures &p, int index)
{
    if (index != 0)
        return;
    // For a probabilistic analysis the label acts like a click on the range caption, including its
    // busy test; otherwise it only moves the focus.
    if (s.analysisOptions.analysisKind == AnalysisKind::Probabilistic)
        clickHistoryRange(s, view, p);
    else if (view.visible("SHscalt", 0))
        view.setFocus("SHscalt", 0);
}

// ----- the first and second values

std::optional<std::string> RangeRefusal(float range)
{
    // A NaN fails this comparison and the test for zero as well, so it is refused with the message
    // for a negative value.
    if (range > 0)
        return std::nullopt;
    return kSorry + (range == 0 ? " (SS = 0)" : " (SS < 0)");
}

std::optional<std::string> BlockVolumeRefusal(float cycles)
{
    // Both ends are accepted: 10 and 1000 pass, while 9.9 and 1000.4 are refused before any
    // conversion to a whole number. A NaN fails the comparison and is refused too.
    if (cycles >= 10 && cycles <= 1000)
        return std::nullopt;
    return std::string(kBlockVolumeRefusal);
}

std::string rangeTitle(const ProgramState &s)
{
    return loadingUnits(s).word + (definition(s) == 1 ? "Range" : "Amplitude");
}

std::optional<std::string> ScalingRefusal(float k, float historyMax, float historyMin)
{
    // Zero would flatten the history, and an infinite or NaN factor has to be caught before it
    // enters the products below.
    if (k == 0 || !std::isfinite(k))
        return kSorry + "(|RSF| to big)";
    // Both ends are tested because the minimum can be the larger in size. For a history from -4000
    // to 1000, k = 2 gives -8000 and passes, while k = 2.5 gives -10000 and is refused, as the
    // limit itself is excluded.
    const float hi = k * historyMax, lo = k * historyMin;
    if (std::fabs(hi) >= 10000 || std::fabs(lo) >= 10000)
        return kSorry + "(|RSF| to big)";
    return std::nullopt;
}

std::optional<model::BoxRefusal> StoredLoadingRefusal(const ProgramState &s)
{
    // The loading typed into the boxes: a constant amplitude, whose range
    // the spectrum pane's box holds. (A block volume beyond the box's 1000,
    // which jobs of earlier versions hold, runs as it stands: only its
    // count of cycles per block changes, and the run takes any above 0.)
    const model::LoadingData &ld = s.loadingData;
    if (ld.source == model::DataSource::Database && s.analysisOptions.loadingKind == model::LoadingKind::History) {
        // With extremes of zero the size test cannot fail, so only a factor that is zero or not
        // finite is refused here.
        if (auto m = ScalingRefusal(ld.scalingFactor, 0.0f, 0.0f))
            return model::BoxRefusal{"SHscalt", *m, kScalingTitle};
        return std::nullopt;
    }
    if (ld.source != model::DataSource::Keyboard)
        return std::nullopt;
    // An infinite range would pass the test for being positive, so anything not finite is replaced
    // by -1 to make RangeRefusal reject it.
    if (auto m = RangeRefusal(std::isfinite(ld.constantRange) ? ld.constantRange : -1.0f))
        return model::BoxRefusal{"SSmaxt(0)", *m, rangeTitle(s)};
    return std::nullopt;
}

// Takes the range or amplitude typed on either pane and stores it as a range. With a factor of 1,
// a typed amplitude of 50 becomes a range of 100 and a reference stress of 50; the same 50 typed
// as a range stays 50 in both.
EntryLeave firstValueLostFocus(ProgramState &s, ControlView &view, const LoadingPictures &p, int index)
{
    model::LoadingData &ld = s.loadingData;
    if (busy(s)) {
        view.setText("SSmaxt", index, firstValueText(s));
        return EntryLeave::Accepted;
    }
    const LoadingUnits lu = loadingUnits(s);
    const int d = definition(s);
    // Left as the program wrote it: nothing is entered, so the reference stress
    // that an entry of the range sets stays as it is, and so does the result;
    // the Run menu that the GotFocus held comes back by its rule.
    if (view.writtenText("SSmaxt", index)) {
        view.setForeColour("SSmaxt", index, kBlack);
        pictureColour(view, p, "SSmaxt", index);
        mainwindow::withdrawResult(s, view, "a");
        return EntryLeave::Accepted;
    }
    float r = 0;
    double typed = 0;
    bool readable = true;
    try {
        r = platform::toSingle(platform::boxNumber(view.text("SSmaxt", index), view.writtenText("SSmaxt", index), ld.constantRange,
                                                   [&typed, &lu, d](double shown) {
                                                       // Kept outside the conversion because toSingle may
                                                       // throw after it. A negative number too large for a
                                                       // single can then still be reported as below zero.
                                                       typed = shown;
                                                       return platform::toSingle(platform::toSingle(shown / lu.factor) *
                                                                                 static_cast<float>(d));
                                                   }));
    } catch (const std::exception &) {
        readable = false;
    }
    if (!readable || r <= 0) {
        const std::optional<std::string> reason =
            readable ? RangeRefusal(r) : std::optional<std::string>(kSorry + (typed < 0 ? " (SS < 0)" : ""));
        refuse(s, *reason, rangeTitle(s));
        view.setText("SSmaxt", index, firstValueText(s));
        return EntryLeave::Refused;
    }

    // Both range fields are set before the extremes are derived, so the extremes belong to the new
    // range.
    ld.stressRange = ld.constantRange = r;
    model::setStressExtremes(ld);
    s.crackLoading.sref = r / static_cast<float>(d);

    const float shown = lu.factor * r / static_cast<float>(d);
    view.setText("SSmax", index, platform::formatNumber(shown, "####0.0#  ") + lu.unit);
    const std::string text = platform::formatNumber(shown, "####0.0#");
    view.setText("SSmaxt", index, text);
    // The box is fitted to its text at 90 units a character: 100.0 has five characters and gives
    // 450 before scaling.
    view.setWidth("SSmaxt", index, static_cast<float>(text.size()) * 90 * layoutFactor(s.layoutScale.font));
    view.setForeColour("SSmaxt", index, kBlack);
    // The colour is sampled from the picture at the box's top left corner, so that the box blends
    // into the pane.
    pictureColour(view, p, "SSmaxt", index);
    redrawPane(s, view, p, index);
    mainwindow::withdrawResult(s, view, "bcedfa");
    return EntryLeave::Accepted;
}

// Takes the minimum or mean. Unlike the first value it has no sign rule: zero and negative numbers
// are stored, and only an unreadable or too large entry is refused, with a beep and no message
// box.
EntryLeave secondValueLostFocus(ProgramState &s, ControlView &view, const LoadingPictures &p, int index)
{
    model::LoadingData &ld = s.loadingData;
    if (busy(s)) {
        view.setText("SSmeant", index, secondValueText(s));
        return EntryLeave::Accepted;
    }
    const LoadingUnits lu = loadingUnits(s);
    float mean = 0;
    if (!readSingle(view, "SSmeant", index, lu.factor, mean, ld.meanOrMinStress)) {
        // A number beyond a single cannot be held: the stored value goes back.
        material::beepIfSet(s);
        view.setText("SSmeant", index, secondValueText(s));
        return EntryLeave::Refused;
    }
    ld.meanOrMinStress = mean;
    model::setStressExtremes(ld);

    const float shown = lu.factor * mean;
    view.setText("SSmean", index,
                 std::string(definition(s) == 1 ? "Min. " : "Mean ") + lu.word + " =  " +
                     platform::formatNumber(shown, "###0.0#  ") + lu.unit);
    const std::string text = platform::formatNumber(shown, "###0.0#");
    view.setText("SSmeant", index, text);
    // A minus sign counts as half a character: -50.0 is taken as 4.5 characters, 405 units before
    // scaling.
    const float chars = static_cast<float>(text.size()) - (mean < 0 ? 0.5f : 0.0f);
    view.setWidth("SSmeant", index, chars * 90 * layoutFactor(s.layoutScale.x));
    view.setForeColour("SSmeant", index, kBlack);
    pictureColour(view, p, "SSmeant", index);
    mainwindow::withdrawResult(s, view, "abce");
    return EntryLeave::Accepted;
}

void clickFirstValueLabel(ControlView &view, int index)
{
    if (view.visible("SSmaxt", index) && view.enabled("SSmaxt", index))
        view.setFocus("SSmaxt", index);
}

void clickSecondValueLabel(ProgramState &s, ControlView &view, const LoadingPictures &p, int index)
{
    if (busy(s)) {
        material::beepIfSet(s);
        return;
    }
    // The statement is switched even if the label turns out to be hidden; only the display steps
    // below depend on it.
    switchToMean(s);
    if (!view.visible("SSmean", index))
        return;
    const std::string text = platform::formatNumber(loadingUnits(s).factor * s.loadingData.meanOrMinStress, "###0.0");
    view.setText("SSmeant", index, text);
    view.setWidth("SSmeant", index, static_cast<float>(text.size()) * 100);
    view.setVisible("SSmeant", index, true);
    redrawPane(s, view, p, index);
    // The focus comes last, after the box has its text, has been made visible and the pane has
    // been redrawn.
    view.setFocus("SSmeant", index);
}

void clickRangeCaption(ProgramState &s, ControlView &view, const LoadingPictures &p, int index)
{
    if (busy(s)) {
        material::beepIfSet(s);
        return;
    }
    model::LoadingData &ld = s.loadingData;
    if (ld.stressDefinition == StressDefinition::AmplitudeAndMean)
        ld.stressDefinition = StressDefinition::RangeAndMinimum;
    else if (ld.stressRange > 0)
        ld.stressDefinition = StressDefinition::AmplitudeAndMean;
    // The numbers stay; the extremes follow their new meaning.
    model::setStressExtremes(ld);
    redrawPane(s, view, p, index);
    mainwindow::withdrawResult(s, view, "bf");
}

void stressKeyDown(ProgramState &s, ControlView &view, const LoadingPictures &p, int index, bool first, int keyCode)
{
    // 38 and 40 are the Up and Down arrows; other keys are left alone.
    if (keyCode != 38 && keyCode != 40)
        return;
    if (first) {
        // The typed value is taken (or refused, and the box keeps the focus)
        // before the switch redraws the pane over it.
        if (firstValueLostFocus(s, view, p, index) == EntryLeave::Refused)
            return;
        clickSecondValueLabel(s, view, p, index);
    } else {
        // Only the focus moves here, and the second value is not stored by this routine.
        clickFirstValueLabel(view, index);
    }
}

// ----- the block volume

EntryLeave blockVolumeLostFocus(ProgramState &s, ControlView &view)
{
    model::LoadingData &ld = s.loadingData;
    const auto volumeText = [&] { return platform::formatNumber(ld.blockVolume, "######0"); };
    if (s.analysisOptions.loadingKind == model::LoadingKind::Spectrum)
        return EntryLeave::Accepted;
    // The order of the tests matters: a spectrum returns before its box is touched, and a busy
    // calculation before the typed text is read.
    if (busy(s)) {
        view.setText("SSNt", -1, volumeText());
        return EntryLeave::Accepted;
    }
    float n = 0;
    if (!readSingle(view, "SSNt", -1, 1.0, n, ld.blockVolume) || BlockVolumeRefusal(n)) {
        if (!view.visible("Pic_Spectr") || !view.visible("frm_Spectr"))
            return EntryLeave::Accepted; // silently: nothing stored
        refuse(s, kBlockVolumeRefusal, kBlockVolumeTitle);
        view.setText("SSNt", -1, volumeText());
        return EntryLeave::Refused;
    }
    // The range test above keeps n between 10 and 1000, so the conversion to a whole number cannot
    // overflow.
    ld.blockVolume = platform::toInt32(n);
    // The box shows the volume stored (10.5 is stored and shown as 10).
    const std::string text = volumeText();
    view.setText("SSNt", -1, text);
    view.setWidth("SSNt", -1, static_cast<float>(text.size()) * 100 * layoutFactor(s.layoutScale.x));
    view.setBackColour("SSNt", -1, s.colours.loading);
    view.setForeColour("SSNt", -1, kBlack);
    // The Run item comes back only if the loading is ready; otherwise it stays as the GotFocus
    // left it.
    if (s.inputState.loadingReady)
        view.setEnabled("mnu_main", 3, true);
    mainwindow::withdrawResult(s, view, "abced");
    return EntryLeave::Accepted;
}

} // namespace zemlo::loading
