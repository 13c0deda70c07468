/*
 * Makes one batch of the loading database the current loading. SelectLoadingBatch takes the batch
 * number the browser left in loadingDbState and first runs the tests that can refuse it;
 * takeHistory comes last among them because it replaces the load sequence when it accepts. After
 * that nothing can refuse, so takeLevels and deriveStresses fill the loading data, the description
 * and units follow, and the window is brought into line with the new state. What lies outside the
 * loading data is reached through the seams.
 */
#include "loading/batch_selection.h"

#include "loading/databasefile.h"
#include "loading/history_diagram.h"
#include "material/material_edit.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "units/units.h"

#include <cmath>
#include <utility>

namespace zemlo::loading {

using platform::ControlView;

namespace {

// An empty std::function tests false here; calling it would throw std::bad_function_call.
// Forwarding passes the program state on as the same object, so a seam's changes reach the caller.
template <typename F, typename... A> void call(const F &f, A &&...a)
{
    if (f)
        f(std::forward<A>(a)...);
}

// Tells the user why the batch is refused and moves the focus to Next, from where another batch
// can be chosen. It changes no loading data; the caller still has to return false.
void refuse(const model::ProgramState &st, ControlView &view, const std::string &text)
{
    material::beepIfSet(st);
    platform::messageBox(text, platform::Buttons::OK, platform::Icon::Error, kSelectErrorTitle);
    view.setFocus("Cmd_Load_Db_Next");
}

// The first point of a history against the batch's extremes, in single
// precision; 0 is tested first, so nothing is divided by it.
bool firstPointMatches(float p1, float maximum, float minimum)
{
    if (p1 == 0.0f)
        return true;
    // The tolerance is relative to the point itself. With a maximum of 200 and a minimum of -100,
    // a first point of 200.1 gives 200 / 200.1 - 1, about -0.0005, and passes; 199 gives about
    // 0.005 and 1.5 and fails both tests.
    const float toMax = std::fabs(maximum / p1 - 1.0f), toMin = std::fabs(minimum / p1 - 1.0f);
    return toMax < 0.001f || toMin < 0.001f;
}

// Reads the batch's history and checks it; true when accepted.
bool takeHistory(model::ProgramState &st, ControlView &view, model::int16 b)
{
    const model::LoadingDatabase &db = st.loadingDatabase;
    model::LoadingDbState &d = st.loadingDbState;
    view.setWindowPointer(platform::Pointer::Hourglass);
    platform::processEvents();
    ReadStressHistory(st, view, b);
    // No points were read: the selection ends here without a message from this function, and the
    // load sequence has not been touched.
    if (d.pointsRead == 0)
        return false;
    // The buffer counts from 1. A buffer too short to hold a first point gives 0, which
    // firstPointMatches accepts, so the point count alone then decides.
    const float p1 = d.historyBuffer.size() > 1 ? d.historyBuffer[1] : 0.0f;
    // SelectLoadingBatch copied the count to expectedPoints before the read, so the two can differ
    // only when the read has changed one of them.
    const bool accepted = db.historyPointCount[b] == d.expectedPoints &&
                          firstPointMatches(p1, db.historyMax[b], db.historyMin[b]);
    if (!accepted) {
        // The system's own words, then what is wrong and the file.
        const std::string why =
            db.historyPointCount[b] != d.expectedPoints
                ? "It holds " + platform::plainForm(db.historyPointCount[b]) + " points; the batch names " +
                      platform::plainForm(d.expectedPoints) + "."
                : "Its first point, " + platform::plainForm(p1) + ", is neither 0 nor the batch's maximum, " +
                      platform::plainForm(db.historyMax[b]) + ", or minimum, " + platform::plainForm(db.historyMin[b]) +
                      ".";
        refuse(st, view,
               std::string(kWrongHistory) + "\r" + why + "\r" +
                   stressHistoryPath(st.dataPaths.folder[model::DataKind::Loading], b));
        return false;
    }
    // Only an accepted history replaces the working sequence: elements
    // 0..n + 1, the two ends 0.
    const std::size_t n = static_cast<std::size_t>(d.pointsRead);
    model::LoadSequence &seq = st.loadSequence;
    // For n = 3 this makes five elements: 0, the three points, 0. Points the buffer does not reach
    // stay 0.
    std::vector<float> points(n + 2, 0.0f);
    for (std::size_t i = 1; i <= n && i < d.historyBuffer.size(); ++i)
        points[i] = d.historyBuffer[i];
    // The copy must come before the move on the next line, which takes the contents of the local
    // vector.
    seq.points = points;
    seq.historyPoints = std::move(points);
    // Means and ranges get the length of the new sequence, so no value of the previous history is
    // left in them.
    seq.cycleMeans.assign(n + 2, 0.0f);
    seq.cycleRanges.assign(n + 2, 0.0f);
    return true;
}

// Copies the levels into elements 1 to 8. For a batch without levels only the batch number is set
// here; deriveStresses then puts the history's range in level 1 and 0 in levelCountInUse.
void takeLevels(model::ProgramState &st, model::int16 b)
{
    const model::LoadingDatabase &db = st.loadingDatabase;
    model::LoadingData &ld = st.loadingData;
    ld.batch = b;
    if (db.levelCount[b] > 0) {
        const model::int16 levels = platform::toInt16(db.levelCount[b]);
        for (int i = 1; i <= levels && i <= 8; ++i) {
            ld.levelValues[i] = db.levelRange[b][i];
            // The conversion relies on SelectLoadingBatch having checked that these counts fit 32
            // bits.
            ld.levelCycles[i] = platform::toInt32(db.levelCycles[b][i]);
        }
        ld.levelCount = levels;
    }
}

// Works out the stress range and the two extremes from the batch, then resets the scaling factors
// to 1. The range comes from the spectrum, or from the history's extremes when the batch has no
// levels.
void deriveStresses(model::ProgramState &st, model::int16 b)
{
    const model::LoadingDatabase &db = st.loadingDatabase;
    model::LoadingData &ld = st.loadingData;
    // The divisor d is 1 when a range goes with its minimum and 2 when it goes with its mean. It
    // lets one pair of formulas below serve both definitions.
    const float d = ld.stressDefinition == model::StressDefinition::RangeAndMinimum ? 1.0f : 2.0f;
    const bool history = db.historyPointCount[b] > 0;

    ld.referenceRange = db.spectrumMaxRange[b];
    if (db.levelCount[b] == 0) {
        ld.referenceRange = db.historyMax[b] - db.historyMin[b];
        ld.levelValues[1] = ld.referenceRange;
    }
    ld.stressRange = ld.constantRange = ld.secondLevelRange = ld.referenceRange;
    // A batch without a history keeps 0 here, so under the mean definition a range of 200 runs
    // from -100 to 100.
    ld.meanOrMinStress = 0.0f;
    if (history) {
        st.loadSequence.pointCount = db.historyPointCount[b];
        ld.meanOrMinStress = d == 1.0f ? db.historyMin[b] : (db.historyMax[b] + db.historyMin[b]) / 2.0f;
    }
    // Range 200 with mean 50 (d = 2) gives 100 + 50 = 150 and 50 + 100 × (1 - 2) = -50. Range 200
    // with minimum 50 (d = 1) gives 250 and 50, as the factor 1 - d is then 0.
    ld.maxStress = ld.stressRange / d + ld.meanOrMinStress;
    ld.minStress = ld.meanOrMinStress + ld.stressRange / d * (1.0f - d);
    // A negative range would put the maximum below the minimum; the swap keeps them in order.
    if (ld.maxStress < ld.minStress)
        std::swap(ld.maxStress, ld.minStress);
    ld.cyclesPerBlock = db.spectrumVolume[b];
    ld.levelCountInUse = platform::toInt16(db.levelCount[b]);
    // Without a history takeHistory has not run, so the points of an earlier loading are cleared
    // here.
    if (!history) {
        model::LoadSequence &seq = st.loadSequence;
        for (std::vector<float> *v : {&seq.points, &seq.historyPoints, &seq.cycleMeans, &seq.cycleRanges})
            v->assign(1002, 0.0f);
    }
    ld.scalingFactor = ld.scalingFactor2 = ld.scalingFactor3 = 1.0f;
}

} // namespace

LoadingDescriptions selectionDescriptions(const model::ProgramState &st, model::int16 b)
{
    const model::LoadingDatabase &db = st.loadingDatabase;
    const float su = db.ultimateStrength[b];
    // Written as a negation so that a strength that is not a number also gives the short "DMSE(-)"
    // text.
    if (!(su > 1.0001f))
        return {"DMSE(-)  ", "DMSE(-)  "};
    // Only the two strengths are converted to the shown unit; the notch factor is a plain ratio.
    const float sf = st.units.stressFactor;
    const std::string suText = platform::formatNumber(su * sf, "####");
    const std::string syText = platform::formatNumber(db.yieldStrength[b] * sf, "####");
    const std::string kfText = platform::formatNumber(db.notchFactor[b], "#0.0# ");
    return {"DMSE(+): Su=" + suText + ", Sy=" + syText + ", Kf=" + kfText,
            "DMSE(+): " + suText + "/" + syText + "/" + kfText};
}

bool SelectLoadingBatch(model::ProgramState &st, ControlView &view, const BatchSelectionSeams &seams,
                        bool strainAgreed)
{
    if (runActive(st)) {
        material::beepIfSet(st);
        return false;
    }
    const model::int16 b = st.loadingDbState.batch;
    // The number indexes the per-batch tables, so one outside 1 to 20 is turned away before any of
    // them is read, without a beep or message.
    if (b < 1 || b > 20)
        return false;
    const model::LoadingDatabase &db = st.loadingDatabase;
    const model::AnalysisOptions &a = st.analysisOptions;

    // 1, 2. The point count, and the data the loading kind needs.
    st.loadingDbState.expectedPoints = db.historyPointCount[b];
    // Levels serve the spectrum and constant kinds, points the history kind. A batch that holds
    // both passes under each of the three.
    const bool levelsFit =
        db.levelCount[b] > 0 && (a.loadingKind == model::LoadingKind::Spectrum || a.loadingKind == model::LoadingKind::Constant);
    const bool historyFits = db.historyPointCount[b] > 0 && a.loadingKind == model::LoadingKind::History;
    if (!levelsFit && !historyFits) {
        refuse(st, view, kDataIncomplete);
        return false;
    }
    // The cycles of each level become 32-bit counts: a batch whose count
    // cannot be held is refused before anything of it is taken.
    if (db.levelCount[b] > 0) {
        const double levels = std::nearbyint(db.levelCount[b]); // as taken: halves to even
        for (int i = 1; i <= 8 && i <= levels; ++i) {
            const double cycles = db.levelCycles[b][i];
            // The limits lie half a cycle outside the 32-bit range because the count is rounded:
            // 2147483647.4 still becomes 2147483647. The negated test also refuses a value that is
            // not a number.
            if (!(cycles > -2147483648.5 && cycles < 2147483647.5)) {
                refuse(st, view,
                       "Sorry, level " + std::to_string(i) + " of batch " + std::to_string(b) + " holds " +
                           platform::plainForm(db.levelCycles[b][i]) +
                           " cycles, more than can be counted (2147483647).");
                return false;
            }
        }
    }

    // 3. Strain data: every quantity that does not begin with "Stress", as
    // the browser shows it.
    const bool stress = db.quantity[b].substr(0, 6) == "Stress";
    // The question is put only for strain data not agreed to before. The second button, No, is the
    // default, so a plain Enter declines.
    if (!stress && !strainAgreed &&
        platform::messageBox(kStrainQuestion, platform::Buttons::YesNo, platform::Icon::Question, kSelectTitle,
                             platform::DefaultButton::Second) != platform::AnswerYes) {
        view.setFocus("Cmd_Load_Db_Next");
        return false;
    }

    // 4. The history.
    if (db.historyPointCount[b] != 0 && !takeHistory(st, view, b))
        return false;

    // 5, 6. The batch, its levels and its stresses.
    takeLevels(st, b);
    model::LoadingData &ld = st.loadingData;
    // Set before the button update, which therefore finds the new levels and source, but not yet
    // the derived stresses.
    ld.source = model::DataSource::Database;
    call(seams.updateNextButtons, st);
    ld.name = db.batchName[b];
    view.setText("Loadt", -1, ld.name);
    deriveStresses(st, b);

    // 7. The mean-stress description.
    const LoadingDescriptions text = selectionDescriptions(st, b);
    ld.description = text.description;
    ld.shortDescription = text.shortDescription;

    // 8. The browser closes.
    for (const char *frame : {"frm_Load_Dbase", "frm_HistSH", "frm_SpectrSH", "frm_DistrSH"})
        view.setVisible(frame, -1, false);
    view.setVisible("Result", -1, false);
    view.setVisible("Crack_ac", 1, false);
    view.setVisible("frm_data_serv", -1, false);

    // 9. The quantity and its units.
    st.loadQuantity.name = stress ? "Stress " : "Strain ";
    // The quantity's name must be in the state first, because this call is given nothing but the
    // state.
    units::applyLoadQuantityUnits(st);

    // 10. Menus and state.
    const bool materialShown = view.visible("frm_dN");
    if (!materialShown)
        view.setEnabled("mnu_calculations", -1, true);
    view.setEnabled("cmd_data_next", -1, true);
    view.setDefaultButton("cmd_data_cancel");
    // CloseLoadingDatabase reads this flag when it decides whether to enable mnu_calculate.
    st.inputState.loadingReady = true;

    // 11. The loading pane.
    if (!materialShown)
        return true;
    view.setEnabled("mnu_calculate", -1, true);
    const bool historyKind = a.loadingKind == model::LoadingKind::History;
    if (historyKind)
        call(seams.drawStressHistory, st, ld.batch);
    else
        call(seams.drawLoadingSpectrum, st, ld.batch);
    // Beyond this target the pane has been redrawn, but the frames keep their visibility and the
    // Data Services Cancel is not run. The batch still counts as taken.
    if (a.target > model::AnalysisTarget::TolerableCrack)
        return true;
    // Just one of the two frames is shown; a constant loading shares the spectrum's.
    view.setVisible("frm_Hist", -1, historyKind);
    view.setVisible("frm_Spectr", -1, !historyKind);
    view.setVisible("frm_Distr", -1, false);
    call(seams.dataServicesCancel, st);
    return true;
}

} // namespace zemlo::loading
