/*
 * Checks and repairs the sets of the shown material batch, tests the segments of a da/dN curve,
 * and deletes sets or batches. Sets and segments count from 1 but grid columns from 0, so set i
 * stands in column i - 1. A value of 0 means "not entered" for the required parameters. Deleting
 * moves the later entries down one place and then clears the last, so the counted entries stay
 * without gaps. batchChecks hands four of these routines to the browser's side as callbacks.
 */
#include "materialdb/batch_checks.h"

#include "material/dadn_segments.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zemlo::materialdb {

using namespace model;

namespace {

constexpr int kSegments = MaterialDatabase::MaxSegments;

int lawOf(const ProgramState &s, int b, int set) { return platform::toInt16(s.materialDatabase.law[b][set]); }
// Under these two laws a segment also needs gammaP, which makes four values instead of three.
bool thirdConstantLaw(int law) { return law == GrowthLaw::Walker || law == GrowthLaw::TwoParam; }

// A required parameter of a set that holds no value: its name, its segment
// (0 for Kc) and the grid row of its cell.
struct Missing {
    std::string name;
    int segment;
    int row;
};

// Lists what a set lacks, Kc first and then segment by segment, so the first entry is the one to
// report. Kth of segment 1 is not required and may be 0. The count is held to at least 1, so a set
// with no segments still lacks C and n of segment 1 if they are 0.
std::vector<Missing> missingOf(const ProgramState &s, int b, int set)
{
    const auto &db = s.materialDatabase;
    const int law = lawOf(s, b, set);
    const int count = std::clamp<int>(db.segmentCount[b][set], 1, kSegments);
    std::vector<Missing> out;
    if (db.kc[b][set] == 0.0f)
        out.push_back({"Kc", 0, 1});
    for (int k = 1; k <= count; ++k) {
        if (k >= 2 && db.kthKtr[b][set][k] == 0.0f)
            out.push_back({"Ktr", k, 2});
        if (db.c[b][set][k] == 0.0)
            out.push_back({"C", k, 4});
        if (db.n[b][set][k] == 0.0f)
            out.push_back({law == GrowthLaw::TwoParam ? "Gamma" : "n", k, 5});
        if (thirdConstantLaw(law) && db.gammaP[b][set][k] == 0.0f)
            out.push_back({law == GrowthLaw::TwoParam ? "p" : "gamma", k, 6});
    }
    return out;
}

// An empty text is blank too; a tab is not.
bool blank(const std::string &text) { return text.find_first_not_of(' ') == std::string::npos; }

void copySegment(MaterialDatabase &db, int b, int set, int to, int from)
{
    db.c[b][set][to] = db.c[b][set][from];
    db.n[b][set][to] = db.n[b][set][from];
    db.kthKtr[b][set][to] = db.kthKtr[b][set][from];
    db.gammaP[b][set][to] = db.gammaP[b][set][from];
}

void zeroSegment(MaterialDatabase &db, int b, int set, int k)
{
    db.c[b][set][k] = 0.0;
    db.n[b][set][k] = 0.0f;
    db.kthKtr[b][set][k] = 0.0f;
    db.gammaP[b][set][k] = 0.0f;
}

// Set place (b, set) cleared: every segment place, the cyclic curve and the
// five distributions included.
void clearSet(MaterialDatabase &db, int b, int set)
{
    db.setName[b][set].clear();
    db.reference[b][set].clear();
    db.kc[b][set] = 0;
    db.stressRatio[b][set] = 0;
    db.cyclicCoefficient[b][set] = 0;
    db.cyclicExponent[b][set] = 0;
    db.youngsModulus[b][set] = 0;
    db.cyclicYieldStress[b][set] = 0;
    db.poissonRatio[b][set] = 0;
    db.blockSize[b][set] = 0;
    for (int k = 1; k <= kSegments; ++k)
        zeroSegment(db, b, set, k);
    // Ends at 0 segments, unlike the clearing in CheckMaterialBatch, which leaves one segment
    // ready for entry.
    db.segmentCount[b][set] = 0;
    db.law[b][set] = 0;
    for (auto *d : {&db.cDistrType, &db.nDistrType, &db.kcDistrType, &db.kthDistrType, &db.kPrimeDistrType})
        (*d)[b][set] = 0;
    // Variation and limits go back to 1, while the types above and the A and B values below go
    // back to 0.
    for (auto *d : {&db.cDistrCov, &db.nDistrCov, &db.kcDistrCov, &db.kthDistrCov, &db.kPrimeDistrCov,
                    &db.cDistrXmin, &db.nDistrXmin, &db.kcDistrXmin, &db.kthDistrXmin, &db.kPrimeDistrXmin,
                    &db.cDistrXmax, &db.nDistrXmax, &db.kcDistrXmax, &db.kthDistrXmax, &db.kPrimeDistrXmax})
        (*d)[b][set] = 1.0f;
    for (auto *d : {&db.cDistrA, &db.nDistrA, &db.kcDistrA, &db.kthDistrA, &db.kPrimeDistrA, &db.cDistrB,
                    &db.nDistrB, &db.kcDistrB, &db.kthDistrB, &db.kPrimeDistrB})
        (*d)[b][set] = 0;
}

// Set (fb, fs) moved to (tb, ts) with all four segment places.
void moveSet(MaterialDatabase &db, int tb, int ts, int fb, int fs)
{
    // The source keeps its values. Both deleting routines then overwrite or clear it, so no second
    // copy of the set is left.
    db.setName[tb][ts] = db.setName[fb][fs];
    db.reference[tb][ts] = db.reference[fb][fs];
    // The loop takes one pointer type for the whole list, so a field with another array type needs
    // its own assignment, as below. A new field of a set must be added here and in clearSet, or it
    // would stay behind when sets move.
    for (auto *f : {&db.kc, &db.law, &db.cyclicCoefficient, &db.cyclicExponent, &db.youngsModulus,
                    &db.cyclicYieldStress, &db.poissonRatio, &db.blockSize, &db.cDistrType, &db.cDistrCov, &db.cDistrA,
                    &db.cDistrB, &db.cDistrXmin, &db.cDistrXmax, &db.nDistrType, &db.nDistrCov, &db.nDistrA,
                    &db.nDistrB, &db.nDistrXmin, &db.nDistrXmax, &db.kcDistrType, &db.kcDistrCov, &db.kcDistrA,
                    &db.kcDistrB, &db.kcDistrXmin, &db.kcDistrXmax, &db.kthDistrType, &db.kthDistrCov,
                    &db.kthDistrA, &db.kthDistrB, &db.kthDistrXmin, &db.kthDistrXmax, &db.kPrimeDistrType,
                    &db.kPrimeDistrCov, &db.kPrimeDistrA, &db.kPrimeDistrB, &db.kPrimeDistrXmin,
                    &db.kPrimeDistrXmax})
        (*f)[tb][ts] = (*f)[fb][fs];
    db.stressRatio[tb][ts] = db.stressRatio[fb][fs];
    db.segmentCount[tb][ts] = db.segmentCount[fb][fs];
    // Copies the unused segment places too, so that nothing of the set that stood here before
    // remains.
    for (int k = 1; k <= kSegments; ++k) {
        db.c[tb][ts][k] = db.c[fb][fs][k];
        db.n[tb][ts][k] = db.n[fb][fs][k];
        db.kthKtr[tb][ts][k] = db.kthKtr[fb][fs][k];
        db.gammaP[tb][ts][k] = db.gammaP[fb][fs][k];
    }
}

void clearBatch(MaterialDatabase &db, int b)
{
    for (int set = 1; set <= MaterialDatabase::MaxSets; ++set)
        clearSet(db, b, set);
    db.batchDescription[b].clear();
    db.setCount[b] = 0;
}

int ok(const std::string &text, platform::Icon icon, const std::string &title)
{
    return platform::messageBox(text, platform::Buttons::OK, icon, title);
}

} // namespace

// ----- the batch check

void CheckMaterialBatch(MaterialDbBrowser &browser, ProgramState &s, int16 limit)
{
    auto &st = s.materialDbState;
    auto &db = s.materialDatabase;
    MaterialDbGrid &grid = browser.grid();
    const int b = st.batch;
    // 1
    if (st.setCheck < 0) {
        // A negative setCheck skips a single check: it is replaced by 7, so the next call runs
        // unless it has been made negative again.
        st.setCheck = 7;
        return;
    }
    if (b < 1 || b > MaterialDatabase::MaxBatches)
        return;
    // 2, 3
    st.editSetCount = 0;
    // Column of the first set whose Kth was reset, or -1 for none.
    int repaired = -1;
    // Sets above the limit are not looked at and drop out of the new set count. With a limit of 0
    // or less the count becomes 0.
    const int last = std::clamp<int>(limit, 0, MaterialDatabase::MaxSets);
    for (int i = 1; i <= last; ++i) {
        const int column = i - 1;
        st.setCheck = 0;
        const int law = lawOf(s, b, i);
        // Stored sets are counted ones; a set above setCount is still being entered. The two are
        // treated differently when a value is missing.
        const bool counted = static_cast<float>(i) <= db.setCount[b];
        bool modified = false;
        // The two-parameter law is held to exactly two segments, and this comes before the search
        // for missing values so that both are examined.
        if (law == GrowthLaw::TwoParam && db.segmentCount[b][i] != 2) {
            db.segmentCount[b][i] = 2;
            modified = true;
        }
        const int count = db.segmentCount[b][i];
        // Kc takes the place of the Ktr that segment 1 does not have, so the total is simply
        // segments times values. Two Walker segments need Kc, one Ktr and two each of C, n and
        // gamma: 8 = 2 x 4. Two Paris segments need 6 = 2 x 3.
        const int required = std::max(0, count) * (thirdConstantLaw(law) ? 4 : 3);
        if (db.segmentCount[b][i] == 0)
            db.segmentCount[b][i] = 1;
        const std::vector<Missing> missing = missingOf(s, b, i);
        // Number of required values already entered. A new one-segment Paris set holding only Kc
        // gives 3 - 2 = 1, so the user is asked before it is thrown away; with nothing entered it
        // gives 0 and is cleared without a question.
        const int present = required - static_cast<int>(missing.size());
        if (!missing.empty()) {
            if (!counted && present > 0) {
                st.setCheck = static_cast<int16>(platform::messageBox(
                    "Wuold you like to abandon the new data set?", platform::Buttons::YesNo,
                    platform::Icon::Question, "Fatigue Data"));
                if (st.setCheck == platform::AnswerNo) {
                    // On No the check stops here with the set and setCount as they were, and
                    // setCheck keeps the answer.
                    grid.w.setFocus(cellName(0, column));
                    return;
                }
            } else if (counted) {
                // A stored set has lost a value: say which, and show its cell.
                if (modified)
                    st.changed = 1;
                const Missing &m = missing.front();
                ok("Set " + std::to_string(i) + ": " + m.name +
                       (m.segment > 0 ? " of segment " + std::to_string(m.segment) : "") + " is missing.",
                   platform::Icon::Error, "Fatigue Data");
                if (m.segment > 0) {
                    // The faulty segment is remembered for its set in either case, but the segment
                    // labels and the column are redrawn only if that set is the selected one.
                    st.shownSegment[i] = static_cast<int16>(m.segment);
                    if (column == st.set) {
                        grid.setCaption("DB_CGlaw", 0, std::to_string(m.segment));
                        grid.setCaption("DB_CGlaw", 1, "of " + std::to_string(db.segmentCount[b][i]));
                        int16 setNumber = static_cast<int16>(i);
                        browser.ShowMaterialSetColumn(s, setNumber);
                    }
                }
                // Leaving with 7 instead of 0 marks the check as not completed; the set count is
                // not touched.
                st.setCheck = 7;
                grid.w.setFocus(cellName(m.row, column));
                return;
            }
            // Clear the set: a new one with nothing in it, or one abandoned.
            db.setName[b][i].clear();
            db.kc[b][i] = 0;
            for (int k = 1; k <= kSegments; ++k)
                zeroSegment(db, b, i, k);
            db.segmentCount[b][i] = 1;
            for (int r = 0; r < kGridRows; ++r)
                grid.setCell(r, column, "");
            grid.setCellEnabled(3, column, true);
            grid.setVisible("refer_pic", column, false);
            grid.setVisible("DB_CGlaw", 0, false);
            grid.setVisible("DB_CGlaw", 1, false);
            db.law[b][i] = 0;
            // Ends the loop, so the count stops at the last complete set before this one and later
            // sets are not examined.
            break;
        }
        // A complete set.
        if (blank(db.setName[b][i])) {
            db.setName[b][i] = "Set " + std::to_string(i);
            grid.setCell(0, column, db.setName[b][i]);
            modified = true;
        }
        // Rises with each complete set and becomes the stored set count after the loop.
        st.editSetCount = static_cast<int16>(i);
        // An empty cell in these two rows is only filled in the grid. It is not a missing value,
        // and the batch is not marked as changed for it.
        if (grid.cell(2, column).empty())
            grid.setCell(2, column, "0.0");
        if (grid.cell(3, column).empty())
            grid.setCell(3, column, "0.0");
        // Kth must not lie above the transition to segment 2. With Kth = 300 and Ktr = 200, Kth is
        // set to 0, which missingOf accepts as a set without a threshold.
        if (law == GrowthLaw::TwoParam && db.kthKtr[b][i][1] > db.kthKtr[b][i][2]) {
            ok("The parameters are  incorrect.\rThe threshold Kth is greater than the transition Ktr.",
               platform::Icon::Error, "Fatigue Data - da/dN");
            db.kthKtr[b][i][1] = 0;
            modified = true;
            if (repaired < 0)
                repaired = column;
        }
        if (modified)
            st.changed = 1;
    }
    // 4
    st.setCheck = 0;
    db.setCount[b] = st.editSetCount;
    // 5
    if (db.setCount[1] == 0.0f && st.batchCount == 1) {
        // The only batch holds no complete set, so the database counts as empty: there is nothing
        // left to save, and the three controls are disabled.
        st.batchCount = 0;
        st.changed = 0;
        for (const char *o : {"chk_Save_Dbase", "chk_Input_Dbase", "chk_new_Dbase"})
            grid.w.disable(o);
        return;
    }
    // 6
    if (st.batch > st.batchCount && st.batchCount >= 1) {
        // The shown batch lies beyond the last counted one, so the view goes back one: with batch
        // 4 shown and 3 counted, batch 3 appears.
        --st.batch;
        grid.setCaption("Label20", 3, std::to_string(st.batch));
        int16 shown = st.batch;
        browser.ShowMaterialBatch(s, shown);
    }
    if (st.batchCount == 0)
        st.changed = 0;
    // The repaired two-parameter set is shown marked, without a second check.
    if (repaired >= 0) {
        int16 shown = st.batch;
        browser.ShowMaterialBatch(s, shown);
        st.set = -1;
        int16 column = static_cast<int16>(repaired);
        browser.SelectMaterialSetColumn(s, column);
    }
}

// ----- the da/dN curve of a set

int16 Check_dNDB(ProgramState &s, int16 set)
{
    // Works in three passes whose order matters: dropping a segment gives its neighbours a new
    // common transition, and the order of the transitions can be judged only once they are
    // recomputed. Returns 1 if they are out of order, otherwise 0, also for a batch or set out of
    // range.
    auto &db = s.materialDatabase;
    const int b = s.materialDbState.batch;
    if (b < 1 || b > MaterialDatabase::MaxBatches || set < 1 || set > MaterialDatabase::MaxSets)
        return 0;
    int16 &cg = db.segmentCount[b][set];
    const int before = std::clamp<int>(cg, 1, kSegments);
    int count = before;
    int16 flag = 0;
    bool changed = false;
    // Degenerate segments first: parallel to the one below, or without C or n.
    for (int i = 1; i < count;) {
        // Without C in the lower segment there is nothing to compare the next one with, so the
        // pass ends.
        if (db.c[b][set][i] == 0.0)
            break;
        const bool degenerate = db.n[b][set][i] == db.n[b][set][i + 1] || db.n[b][set][i + 1] == 0.0f ||
                                db.c[b][set][i + 1] == 0.0;
        if (!degenerate) {
            ++i;
            continue;
        }
        // Closes the gap: with 4 segments and segment 2 degenerate, 3 moves to 2, 4 to 3, place 4
        // is zeroed and the count is 3. i stays, so the segment now in place 2 is tested against
        // segment 1 as well.
        for (int k = i + 1; k < count; ++k)
            copySegment(db, b, set, k, k + 1);
        zeroSegment(db, b, set, count);
        --count;
        changed = true;
    }
    cg = static_cast<int16>(count);
    // Then every transition from its neighbours.
    const int law = lawOf(s, b, set);
    for (int i = 1; i < count; ++i) {
        if (db.c[b][set][i] == 0.0)
            break;
        const std::optional<float> ktr = material::segmentTransition(
            law, db.c[b][set][i], db.n[b][set][i], db.c[b][set][i + 1], db.n[b][set][i + 1]);
        // The transition between segments i and i + 1 is stored with the upper one. If none can be
        // computed, the stored value stays.
        if (ktr && *ktr != db.kthKtr[b][set][i + 1]) {
            db.kthKtr[b][set][i + 1] = *ktr;
            changed = true;
        }
    }
    // Then their order.
    for (int i = 1; i < count; ++i)
        if (db.kthKtr[b][set][i] > db.kthKtr[b][set][i + 1]) {
            // At i = 1 this compares Kth with the first Ktr. Equal values pass, and each pair out
            // of order gets its own message.
            ok("Check/change parameters C & n for all segments in set #" + std::to_string(set) +
                   ".\rNext transition Ktr should be greater than the previous Ktr (or Kth).",
               platform::Icon::Error, "da/dN Data");
            flag = 1;
        }
    if (count < before)
        ok("The da/dN-curve consists of " + std::to_string(count) + " segments.", platform::Icon::Information,
           "da/dN Data - Set" + std::to_string(set));
    if (changed)
        s.materialDbState.changed = 1;
    return flag;
}

void CheckCont_dNDB(MaterialDbBrowser &browser, ProgramState &s, int16 set, int16 &faults)
{
    // Adds to the caller's faults and does not reset it, so the count can run over several sets.
    // The curve values are only read here, never corrected.
    const auto &db = s.materialDatabase;
    auto &st = s.materialDbState;
    const int b = st.batch;
    if (b < 1 || b > MaterialDatabase::MaxBatches || set < 1 || set > MaterialDatabase::MaxSets)
        return;
    if (lawOf(s, b, set) < GrowthLaw::Custom)
        return;
    const int count = std::clamp<int>(db.segmentCount[b][set], 1, kSegments);
    for (int i = 2; i <= count; ++i) {
        const double c1 = db.c[b][set][i - 1], c2 = db.c[b][set][i];
        const double ktr = db.kthKtr[b][set][i];
        // A transition of 1 or below, or a C not above 0, has no continuity test: a fault.
        bool continuous = false;
        if (ktr > 1.0 && c1 > 0.0 && c2 > 0.0) {
            // Two segments meet at Ktr when c1 * Ktr^n1 = c2 * Ktr^n2; in logarithms the gap is
            // then 0. With n 3 and 2, C 1e-12 and 1e-11 and Ktr = 10 it is 2 - 3 + 1 = 0, both
            // sides being 1e-9. The limit applies to the exponent: at Ktr = 10 a gap of 0.001 is a
            // step of about 0.23 percent.
            const double gap = static_cast<double>(db.n[b][set][i]) - db.n[b][set][i - 1] +
                               (std::log(c2) - std::log(c1)) / std::log(ktr);
            continuous = std::abs(gap) <= 0.001;
        }
        if (continuous)
            continue;
        ok("The da/dN-curve is not continuous at segment No. " + std::to_string(i) +
               ".\rCheck values of C and n.",
           platform::Icon::Error, "da/dN Data - Set" + std::to_string(set));
        // Only the first fault chooses the segment to show; later ones leave it in view.
        if (faults == 0) {
            st.shownSegment[set] = static_cast<int16>(i);
            browser.grid().setCaption("DB_CGlaw", 0, std::to_string(i));
        }
        ++faults;
    }
}

// ----- deleting

void DeleteMaterialBatch(mainwindow::MainWindowModel &window, ProgramState &s, int16 n)
{
    window.setCaption("cmd_Fatigue_Db_Cancel", "E&xit");
    auto &st = s.materialDbState;
    auto &db = s.materialDatabase;
    // A batch that is not counted is left alone, though the button caption has changed by then.
    if (n < 1 || n > st.batchCount || st.batchCount > MaterialDatabase::MaxBatches)
        return;
    const int last = st.batchCount - 1;
    // With 3 batches and n = 1, batch 2 moves to 1 and 3 to 2, and the old place 3 is cleared
    // after the loop. For the last batch the loop does not run and only that clearing is done.
    for (int b = n; b <= last; ++b) {
        db.batchDescription[b] = db.batchDescription[b + 1];
        // Must be copied before the inner loop, which uses the new count to decide which sets to
        // move and which to clear.
        db.setCount[b] = db.setCount[b + 1];
        for (int set = 1; set <= MaterialDatabase::MaxSets; ++set) {
            if (static_cast<float>(set) > db.setCount[b])
                clearSet(db, b, set);
            else
                moveSet(db, b, set, b + 1, set);
        }
    }
    --st.batchCount;
    clearBatch(db, st.batchCount + 1);
}

void DeleteMaterialSet(mainwindow::MainWindowModel &window, ProgramState &s, int16 n)
{
    window.setCaption("cmd_Fatigue_Db_Cancel", "E&xit");
    auto &db = s.materialDatabase;
    const int b = s.materialDbState.batch;
    if (b < 1 || b > MaterialDatabase::MaxBatches || n < 1 || n > MaterialDatabase::MaxSets)
        return;
    const int count = std::clamp<int>(platform::toInt16(db.setCount[b]), 0, MaterialDatabase::MaxSets);
    // A set not yet counted is cleared whole, so that it does not come back.
    if (n > count) {
        clearSet(db, b, n);
        return;
    }
    // With 4 sets and n = 2, set 3 moves to 2 and 4 to 3; place 4 is then cleared and the count
    // becomes 3.
    for (int set = n; set <= count - 1; ++set)
        moveSet(db, b, set, b, set + 1);
    db.setCount[b] = static_cast<float>(count - 1);
    // Without this the last set would remain as a complete copy above the count, and
    // CheckMaterialBatch could count it in again.
    clearSet(db, b, count);
}

// The callbacks hold the browser by reference, so it must outlive the returned object. Its grid is
// fetched at each call, not when the callbacks are made.
BatchChecks batchChecks(MaterialDbBrowser &browser)
{
    BatchChecks c;
    c.checkBatch = [&browser](ProgramState &s, int16 limit) { CheckMaterialBatch(browser, s, limit); };
    c.checkDaDn = [](ProgramState &s, int16 set) { return Check_dNDB(s, set); };
    c.deleteBatch = [&browser](ProgramState &s, int16 n) { DeleteMaterialBatch(browser.grid().w, s, n); };
    c.deleteSet = [&browser](ProgramState &s, int16 n) { DeleteMaterialSet(browser.grid().w, s, n); };
    return c;
}

} // namespace zemlo::materialdb
