/*
 * Runs the loading database browser. ShowLoadingRecord writes one batch into the labels; Next,
 * Previous and the number box first set loadingDbState.batch and then call it.
 * ToggleLoadingPreviews reads that same number to draw the history, spectrum and distribution
 * previews, with previewShown recording whether they are up. ShowLoadingRecord sets previewShown
 * back to 0, so stepping to another batch hides the frames as well. CloseLoadingDatabase returns
 * to the data services frame.
 */
#include "loading/database_browser.h"

#include "loading/databasefile.h"
#include "loading/history_diagram.h"
#include "loading/spectrum_diagram.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "units/units.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace zemlo::loading {

using platform::ControlView;

namespace {

// The room kept between the rule under the batch's name and the previews,
// in design twips.
constexpr float kRuleGap = 60;

std::string fmt(double v, const char *pattern) { return platform::formatNumber(v, pattern); }

// A single in its shortest decimal form, without a leading blank.
std::string shortest(float v)
{
    // Stream output drops trailing zeros: 8 is written as "8", where std::to_string would give
    // "8.000000" for a float.
    std::ostringstream out;
    out << std::setprecision(7) << v;
    return out.str();
}

void hidePreviewFrames(ControlView &view)
{
    for (const char *frame : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"})
        view.setVisible(frame, -1, false);
}

// The common path of Next and Previous. ShowLoadingRecord resets the preview flag and the button's
// caption, and hiding the frames makes the window agree with them.
void stepTo(model::ProgramState &st, ControlView &view, model::int16 batch)
{
    st.loadingDbState.batch = batch;
    ShowLoadingRecord(st, view, batch);
    hidePreviewFrames(view);
    view.setFocus("Cmd_Load_Db_Cancel");
}

// The type is held as a single while the codes are integers. Small whole numbers are exact in
// single precision, so plain equality is enough.
bool isType(float type, int code) { return type == static_cast<float>(code); }

const char *distributionName(float type)
{
    if (isType(type, model::LoadDistributionType::Beta))
        return "(Beta)";
    if (isType(type, model::LoadDistributionType::Weibull))
        return "(Weibull)";
    if (isType(type, model::LoadDistributionType::LogNormal))
        return "(Log-norm)";
    // Other types get an empty text, which leaves the label blank.
    return "";
}

} // namespace

void ShowLoadingRecord(model::ProgramState &st, ControlView &view, model::int16 n)
{
    // The default is written into the material data itself, not merely used for this display.
    if (st.materialData.youngsModulus < 2)
        st.materialData.youngsModulus = 210000;
    const model::LoadingDatabase &db = st.loadingDatabase;
    const model::Units &u = st.units;

    // Factor, unit and wording: the loading quantity rule with batch n.
    const bool specimen = st.geometry.componentClass == model::GeometryClass::StandardSpecimen;
    // Six characters are enough to tell "Stress" from other quantities, and they serve as the
    // wording too. SelectLoadingBatch makes the same test.
    const std::string q = db.quantity[n].substr(0, 6);
    const units::QuantityUnits units = units::quantityUnits(st, n, q == "Stress", {});
    const float f = units.displayFactor;
    // A standard specimen is described by its load, so the label reads "Maximum Load: " where
    // another component has, for example, "Maximum Stress: ".
    const std::string word = specimen ? "Load" : q;
    view.setText("Label8", 1, "Maximum " + word + ": ");
    view.setText("Label8", 2, "Minimum " + word + ": ");
    view.setText("Label12", 0, "Maximum " + word + " Range: ");
    view.setText("Label12", 1, "Minimum " + word + " Range: ");
    view.setText("Label7", -1, word + " History");
    view.setText("Label11", -1, word + " Spectrum");
    view.setText("Label14", 0, word + " Distribution");

    // A batch has a single record time. It is shown beside the history, the spectrum or both, and
    // as 0 beside the one the batch lacks.
    const bool history = db.historyPointCount[n] != 0, spectrum = db.levelCount[n] != 0;
    view.setText("txt_Load_Db", -1, std::to_string(n));
    view.setText("Label5", 1, std::to_string(st.loadingDbState.batchCount));
    view.setText("Label6", -1, db.batchName[n]);
    view.setText("Label9", 0, std::to_string(db.historyPointCount[n]));
    view.setText("Label9", 1, fmt(f * db.historyMax[n], "#####0.0##"));
    view.setText("Label9", 2, fmt(f * db.historyMin[n], "#####0.0##"));
    view.setText("Label9", 3, fmt(history ? db.recordTime[n] : 0.0f, "#####0.0##"));
    view.setText("Label13", 0, fmt(f * db.spectrumMaxRange[n], "#####0.0##"));
    view.setText("Label13", 1, fmt(f * db.spectrumMinRange[n], "#####0.0##"));
    view.setText("Label13", 2, shortest(db.levelCount[n]));
    view.setText("Label13", 3, std::to_string(db.spectrumVolume[n]));
    view.setText("Label13", 4, fmt(spectrum ? db.recordTime[n] : 0.0f, "#####0.0##"));
    view.setText("Label14", 1, history || spectrum ? distributionName(db.distType[n]) : "");

    // R as shown by the type; the log-normal shift needs a positive range.
    const double r = db.distParamR[n], top = static_cast<double>(f) * db.spectrumMaxRange[n];
    // Beta shows R as stored. Weibull multiplies it by the largest range in shown units: R = 0.5
    // with a range of 200 and a factor of 1 gives 100. Any other type adds the logarithm of that
    // range: R = -1 with 100 gives -1 + 4.605 = 3.605. When that range is not above 0 the text
    // stays empty, as its logarithm does not exist.
    std::string rText;
    if (isType(db.distType[n], model::LoadDistributionType::Beta))
        rText = fmt(r, "##0.0##");
    else if (isType(db.distType[n], model::LoadDistributionType::Weibull))
        rText = fmt(db.distParamR[n] * db.spectrumMaxRange[n] * f, "##0.0##");
    else if (top > 0)
        rText = fmt(r + std::log(top), "##0.0##");
    view.setText("Label16", 0, rText);
    view.setText("Label16", 1, fmt(db.distParamQ[n], "###0.0##"));
    for (int i = 0; i < 4; ++i)
        view.setText("Label10", i, units.label);

    // The strengths are converted to the shown stress unit and the notch factor is not. The blank
    // at the end of the pattern separates the number from the unit label.
    std::string remarks = "  DMSE(-)";
    if (db.ultimateStrength[n] > 1.0011f)
        remarks = "DMSE(+): Su=" + fmt(db.ultimateStrength[n] * u.stressFactor, "#### ") + u.stressLabel +
                  ", Sy=" + fmt(db.yieldStrength[n] * u.stressFactor, "#### ") + u.stressLabel +
                  ", Kt=" + fmt(db.notchFactor[n], "#0.0#");
    view.setText("Label19", -1, remarks);

    // The caption and previewShown must change together: ToggleLoadingPreviews goes by the flag,
    // the user by the caption.
    view.setText("Cmd_Load_Db_Show", -1, "S&how");
    view.setDefaultButton("Cmd_Load_Db_Cancel");
    st.loadingDbState.previewShown = 0;
}

void NextLoadingRecord(model::ProgramState &st, ControlView &view)
{
    const model::LoadingDbState &d = st.loadingDbState;
    // Wraps round: with 5 batches, 5 is followed by 1. A number above the count also goes to 1.
    stepTo(st, view, d.batch >= d.batchCount ? model::int16{1} : static_cast<model::int16>(d.batch + 1));
}

void PreviousLoadingRecord(model::ProgramState &st, ControlView &view)
{
    const model::LoadingDbState &d = st.loadingDbState;
    // The opposite wrap: from batch 1 or below it goes to the last batch.
    stepTo(st, view, d.batch < 2 ? d.batchCount : static_cast<model::int16>(d.batch - 1));
}

void LeaveLoadingRecordBox(model::ProgramState &st, ControlView &view)
{
    const double typed = platform::entryValue(view.text("txt_Load_Db"));
    // The range is tested before the conversion, so a huge or non-finite entry never reaches
    // toInt16.
    if (std::isfinite(typed) && typed >= 0.5 && typed <= st.loadingDbState.batchCount + 0.5) {
        const model::int16 n = platform::toInt16(typed);
        // Needed after rounding as well: with 5 batches, 0.5 and 5.5 pass the first test, but with
        // halves going to even they become 0 and 6.
        if (n >= 1 && n <= st.loadingDbState.batchCount) {
            st.loadingDbState.batch = n;
            ShowLoadingRecord(st, view, n);
            view.setFocus("Cmd_Load_Db_Cancel");
            return;
        }
    }
    platform::beepIfSet(st.uiState.beepOnError);
    // Showing the current batch again also puts its number back in the box in place of the refused
    // entry.
    ShowLoadingRecord(st, view, st.loadingDbState.batch);
}

void CloseLoadingDatabase(model::ProgramState &st, ControlView &view)
{
    view.setVisible("frm_Load_Dbase", -1, false);
    hidePreviewFrames(view);
    view.setVisible("frm_data_serv", -1, true);
    // Calculating needs frm_dN in view and either a target that passes the first test or a loading
    // already taken by SelectLoadingBatch. Otherwise the menu is left as it is, not disabled.
    if ((st.analysisOptions.target > 2 || st.inputState.loadingReady) && view.visible("frm_dN"))
        view.setEnabled("mnu_calculate", -1, true);
    view.setDefaultButton("cmd_data_cancel");
}

void ToggleLoadingPreviews(model::ProgramState &st, ControlView &view, PreviewSurfaces &pics)
{
    // The surfaces are cleared whether the previews are about to be shown or hidden, so no drawing
    // of an earlier batch remains. A surface may be null.
    for (platform::DrawSurface *p : {pics.history, pics.spectrum, pics.distribution})
        if (p)
            p->clear();
    model::LoadingDbState &d = st.loadingDbState;
    if (d.previewShown != 0) {
        hidePreviewFrames(view);
        for (const char *pic : {"Pic_HistSH", "Pic_SpectrSH", "Pic_DistrSH"})
            view.setVisible(pic, -1, false);
        view.setText("Cmd_Load_Db_Show", -1, "S&how");
        d.previewShown = 0;
        return;
    }
    const model::int16 b = d.batch;
    const model::LoadingDatabase &db = st.loadingDatabase;
    if (db.historyPointCount[b] > 0) {
        view.setWindowPointer(platform::Pointer::Hourglass);
        platform::processEvents();
        ReadStressHistory(st, view, b);
        // With nothing read the function stops before any frame is placed. previewShown is still
        // 0, so the button goes on offering Show.
        if (d.pointsRead == 0)
            return;
    }
    platform::processEvents();
    // The three frames stand side by side inside the Loading Database frame,
    // none over another, so that each preview is seen whole: below the rule
    // under the frame's batch name (the number and the name of the batch
    // they preview stay in sight), above Previous and Next (which stay in
    // sight and take their clicks), each at most the design's size (a third
    // of the window's width, its height over 3.1).
    const float designTop = 400, designHeight = view.formScaleHeight() / 3.1f;
    const float frameLeft = view.left("frm_Load_Dbase"), frameTop = view.top("frm_Load_Dbase");
    const float frameWidth = view.width("frm_Load_Dbase");
    // A horizontal scale that is not positive counts as 1, so the gap cannot vanish or turn
    // negative.
    const float gap = kRuleGap * (st.layoutScale.x > 0 ? st.layoutScale.x : 1.0f);
    const float batchRowBottom = frameTop + view.top("Line1") + kRuleGap * st.layoutScale.yOrOne();
    const float top = std::max(designTop, batchRowBottom);
    const float buttonRowTop = frameTop + view.top("Cmd_Load_Db_Prev") - kRuleGap * st.layoutScale.yOrOne();
    float h = designHeight;
    // With top at 1000, the button row at 3500 and a height of 2903, the frames would end at 3903,
    // so the height becomes 2500. When 600 or less is left above the buttons the design height is
    // kept, since the frames would be too low to read.
    if (buttonRowTop > top + 600 && top + h > buttonRowTop)
        h = buttonRowTop - top;
    // Two pixels apart, so that little of the frame shows between them.
    const float apart = 30;
    float w = view.formScaleWidth() / 3;
    // With a frame 9000 wide, a gap of 60 and 30 between previews, each may be (9000 - 120 - 60) /
    // 3 = 2940 wide, even if a third of the window is 4000. A frame too narrow for the gaps keeps
    // the window's third, which avoids a negative width.
    if (frameWidth > 2 * gap + 2 * apart)
        w = std::min(w, (frameWidth - 2 * gap - 2 * apart) / 3);
    // Centres the row of three in the frame, but never closer to its left edge than the gap.
    const float left = frameLeft + std::max(gap, (frameWidth - 3 * w - 2 * apart) / 2);
    view.place("frm_HistSH", left, top, w, h);
    view.place("frm_SpectrSH", left + w + apart, top, w, h);
    view.place("frm_DistrSH", left + 2 * (w + apart), top, w, h);
    // Each picture 0.96 of its frame's width and 0.9 of its height, below the caption.
    for (const char *pic : {"Pic_HistSH", "Pic_SpectrSH", "Pic_DistrSH"})
        view.place(pic, 0.02f * w, 0.08f * h, 0.96f * w, 0.9f * h);
    // A preview needs both its data and a surface to draw on; the distribution also needs its
    // drawing callback. Where one is lacking the picture stays hidden, though its frame is still
    // shown.
    const bool drawHistory = db.historyPointCount[b] >= 1 && pics.history;
    const bool drawSpectrum = db.levelCount[b] > 0 && pics.spectrum;
    const bool drawDistribution = db.distParamQ[b] > 0 && pics.distribution && pics.drawDistribution;
    if (drawHistory)
        drawHistoryPreview(st, *pics.history, b);
    if (drawSpectrum)
        drawSpectrumPreview(st, *pics.spectrum, b);
    if (drawDistribution)
        pics.drawDistribution(st, *pics.distribution, b);
    view.setVisible("Pic_HistSH", -1, drawHistory);
    view.setVisible("Pic_SpectrSH", -1, drawSpectrum);
    view.setVisible("Pic_DistrSH", -1, drawDistribution);
    view.setText("Cmd_Load_Db_Show", -1, "&Hide");
    // The frames appear only after they have been placed and their pictures drawn.
    for (const char *frame : {"frm_DistrSH", "frm_SpectrSH", "frm_HistSH"})
        view.setVisible(frame, -1, true);
    view.setFocus("Cmd_Load_Db_Cancel");
    // Set at the very end, so the early return after a failed read leaves the previews marked as
    // hidden.
    d.previewShown = 1;
}

} // namespace zemlo::loading
