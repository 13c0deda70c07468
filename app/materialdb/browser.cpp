/*
 * Carries out the commands of the material database frame: stepping through batches, deleting,
 * closing, copying a picked set into the current material, and editing the reference and
 * description texts. The commands share MaterialDbState, where batch counts from 1, set counts
 * columns from 0 and a set of -1 means no column is marked; the database arrays take set + 1. In
 * Edit mode, closing and stepping run the batch check first and stop if it holds them, and then
 * redraw through ShowMaterialBatch. Seams are tested before they are called, so one left empty is
 * skipped.
 */
#include "materialdb/browser.h"

#include "material/dadn_segments.h"
#include "material/growth_law.h"
#include "material/material_edit.h"
#include "materialdb/browser_internal.h"
#include "model/offered_options.h"
#include "montecarlo/tags.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "units/units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zemlo::materialdb {

using namespace model;
using namespace detail;

namespace {

constexpr const char *kHeading = "Description & Reference:";
constexpr const char *kFrame = "frm_Fatigue_Dbase";

// An empty reference, the heading alone or the heading padded with blanks.
bool noReference(const std::string &text)
{
    // Strips only trailing blanks, so the padded heading that clickReferencePicture puts in the
    // box counts as no reference when it comes back unedited.
    std::string t = text;
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t.empty() || t == kHeading;
}

} // namespace

MaterialDbBrowser::MaterialDbBrowser(mainwindow::MainWindowModel &window, BrowserSeams seams)
    : grid_(window), seams_(std::move(seams))
{
}

void MaterialDbBrowser::checkBatch(ProgramState &s)
{
    // The answer comes back through setCheck, which held() reads, so a caller that must be
    // stoppable tests held() right after this call. With no check installed, setCheck keeps its
    // earlier value.
    if (seams_.checks.checkBatch)
        seams_.checks.checkBatch(s, 6);
}

void MaterialDbBrowser::enableCalculate(const ProgramState &s)
{
    // Targets above TolerableCrack need no loading; the others wait for loadingReady. Either way
    // frm_dN must be visible. The menu is only ever enabled here, never disabled.
    if ((s.analysisOptions.target > AnalysisTarget::TolerableCrack || s.inputState.loadingReady) &&
        grid_.w.visible("frm_dN"))
        grid_.w.enable("mnu_calculate");
}

// ----- the commands

void MaterialDbBrowser::close(ProgramState &s)
{
    auto &st = s.materialDbState;
    auto &w = grid_.w;
    if (browseMode()) {
        w.hide(kFrame);
        w.show("frm_data_serv");
        enableCalculate(s);
    } else {
        enableCalculate(s);
        checkBatch(s);
        // A held check leaves the frame open in Edit mode, with the options below untouched.
        if (held(s))
            return;
        // A shown batch beyond the count is counted only once it has a set.
        if (s.materialDatabase.setCount[st.batch] > 0.0f && st.batchCount < st.batch)
            st.batchCount = st.batch;
        if (st.batchCount > 0) {
            w.enable("chk_Input_Dbase");
            w.enable("chk_Save_Dbase");
            // Save becomes the one checked option of the four, so Edit is unchecked and editMode()
            // is false from here on.
            for (const char *o : {"chk_Input_Dbase", "chk_Read_Dbase", "chk_Edit_Dbase", "chk_Save_Dbase"})
                w.setChecked(o, std::string(o) == "chk_Save_Dbase");
        }
    }
    grid_.setVisible("DB_CGlaw", 0, false);
    grid_.setVisible("DB_CGlaw", 1, false);
    w.hide(kFrame);
    for (int i = 4; i <= 7; ++i)
        w.hide(itemName("dN_distr", i));
}

void MaterialDbBrowser::deleteCommand(ProgramState &s)
{
    auto &st = s.materialDbState;
    // Beeps, then asks with No as the default button, so a plain Enter deletes nothing.
    auto ask = [&](const char *question) {
        material::beepIfSet(s);
        return platform::messageBox(question, platform::Buttons::YesNo, platform::Icon::Question,
                                    "Material Database", platform::DefaultButton::Second) == platform::AnswerYes;
    };
    // With no column marked the whole batch is meant, otherwise only the marked set.
    if (st.set == -1) {
        if (ask("Delete the current data batch?")) {
            if (seams_.checks.deleteBatch)
                seams_.checks.deleteBatch(s, st.batch);
            st.changed = 1;
        }
    } else {
        if (ask("Delete the marked data set?")) {
            // deleteSet counts sets from 1: the first column, set 0, is passed as 1.
            if (seams_.checks.deleteSet)
                seams_.checks.deleteSet(s, static_cast<int16>(st.set + 1));
            st.changed = 1;
        }
        // A batch does not stay without sets: when its last set has gone, the batch is deleted
        // too, and the later ones move down into its place.
        if (s.materialDatabase.setCount[st.batch] == 0.0f && seams_.checks.deleteBatch)
            seams_.checks.deleteBatch(s, st.batch);
        st.set = -1;
    }
    checkBatch(s);
    if (s.materialDatabase.setCount[st.batch] > 0.0f && st.batchCount < st.batch)
        st.batchCount = st.batch;
    // Keeps the count at 1 or more after the last batch is deleted, so that batch 1 can still be
    // shown and filled.
    if (st.batchCount == 0)
        st.batchCount = 1;
    // ShowMaterialBatch takes its batch by reference; the local copy keeps it from writing into
    // st.batch.
    int16 batch = st.batch;
    ShowMaterialBatch(s, batch);
}

void MaterialDbBrowser::next(ProgramState &s)
{
    auto &st = s.materialDbState;
    if (editMode()) {
        checkBatch(s);
        if (held(s))
            return;
        // Going on from a batch without entered sets is refused with a beep, so empty batches do
        // not pile up at the end.
        if (st.editSetCount > 0 && st.batchCount < MaterialDatabase::MaxBatches) {
            ++st.batch;
            // Stepping past the last batch opens a new one: from batch 5 of 5, batch and count
            // both become 6, and Delete is disabled because the new batch holds nothing yet. From
            // batch 3 of 5 only the batch changes, to 4.
            if (st.batch > st.batchCount) {
                st.batchCount = st.batch;
                grid_.w.disable(kDelete);
            }
            int16 batch = st.batch;
            ShowMaterialBatch(s, batch);
            st.set = -1;
        } else {
            material::beepIfSet(s);
        }
        grid_.setVisible("DB_CGlaw", 0, false);
        grid_.setVisible("DB_CGlaw", 1, false);
    } else if (st.batchCount > 0) {
        // Browse mode wraps round: batch 5 of 5 is followed by 1.
        st.batch = st.batch >= st.batchCount ? int16(1) : static_cast<int16>(st.batch + 1);
        int16 batch = st.batch;
        ShowMaterialBatch(s, batch);
    }
    grid_.w.setFocus(kCancel);
}

void MaterialDbBrowser::previous(ProgramState &s)
{
    auto &st = s.materialDbState;
    if (editMode()) {
        checkBatch(s);
        if (held(s))
            return;
        if (st.batch > 1) {
            // Takes back a new batch that was opened by next() and left empty: going back from an
            // empty batch 6 of 6 gives batch 5 of 5. This must come before the batch number is
            // lowered, since it tests the batch being left.
            if (s.materialDatabase.setCount[st.batch] == 0.0f)
                --st.batchCount;
            --st.batch;
            int16 batch = st.batch;
            ShowMaterialBatch(s, batch);
            st.set = -1;
            // Undoes the disabling done by next() when it opened a new batch.
            grid_.w.enable(kDelete);
        } else {
            material::beepIfSet(s);
        }
        grid_.setVisible("DB_CGlaw", 0, false);
        grid_.setVisible("DB_CGlaw", 1, false);
    } else if (st.batchCount > 0) {
        // Wraps the other way: from batch 1 of 5 to 5.
        st.batch = st.batch <= 1 ? st.batchCount : static_cast<int16>(st.batch - 1);
        int16 batch = st.batch;
        ShowMaterialBatch(s, batch);
    }
    grid_.w.setFocus(kCancel);
}

void MaterialDbBrowser::select(ProgramState &s) { selectSet(s, false); }

void MaterialDbBrowser::selectForJobOpen(ProgramState &s) { selectSet(s, true); }

// Works in numbered steps: bring the picked batch into view, compare the laws, copy the set,
// refresh the windows, close the data services. Everything that can refuse the pick comes before
// the first write to the current material, so a refusal leaves that material whole.
void MaterialDbBrowser::selectSet(ProgramState &s, bool jobOpen)
{
    auto &st = s.materialDbState;
    auto &w = grid_.w;
    // A running or paused calculation uses the current material.
    if (s.uiState.idle != 1 || s.runState.paused)
        return material::beepIfSet(s);
    // 1
    if (st.batch != st.selectedBatch) {
        // If another batch is on view, this call only shows the picked one and copies nothing; a
        // further call, with both numbers equal, does the copying.
        st.batch = st.selectedBatch;
        int16 batch = st.batch;
        ShowMaterialBatch(s, batch);
        return;
    }
    const int B = st.selectedBatch;
    // selectedSet counts from 0 and the arrays from 1, so the first column, 0, reads set 1.
    // m.dbSet below keeps the number counted from 0.
    const int set = st.selectedSet + 1;
    const auto &db = s.materialDatabase;
    // A pick outside the batch's sets holds no material to copy.
    if (B < 1 || B > MaterialDatabase::MaxBatches || set < 1 || set > setCountOf(s, B))
        return material::beepIfSet(s);
    // 2
    const int law = lawOf(s, B, set);
    // A job was saved with the law it names: its own material stands.
    if (jobOpen && law != s.analysisOptions.law)
        return;
    // Cancel, the default button, keeps the current material and law; OK goes on, and the set's
    // law replaces the chosen one.
    if (law != s.analysisOptions.law) {
        material::beepIfSet(s);
        if (platform::messageBox("The selected data does not match \rthe current analysis option.",
                                 platform::Buttons::OKCancel, platform::Icon::Warning, "FCG Equation",
                                 platform::DefaultButton::Second) == platform::AnswerCancel)
            return;
    }
    // 3
    auto &m = s.materialData;
    auto &seg = s.daDnSegments;
    auto &rv = s.randomVars;
    m.dbBatch = static_cast<int16>(B);
    m.dbSet = st.selectedSet;
    w.hide(kFrame);
    w.show("frm_data_serv");
    m.source = DataSource::Database;
    s.analysisOptions.law = static_cast<int16>(law);
    // The set's law brings its mean-stress option, as choosing the law does;
    // a job opened keeps the option it was saved with.
    if (!jobOpen)
        model::ApplyLawAndComponentRule(s.analysisOptions, s.geometry.componentClass);
    m.lawName = material::lawName(law);
    w.hide("dN_CGlaw(0)");
    w.hide("dN_CGlaw(1)");
    if (law >= GrowthLaw::TwoParam) {
        w.show("dN_CGlaw(0)");
        w.show("dN_CGlaw(1)");
    }
    m.stressRatio = db.stressRatio[B][set];
    s.nominal.kc = db.kc[B][set];
    // The stored count is held between 1 and MaxSegments, so a count of 0 still copies one segment
    // and a too large one cannot run past the arrays.
    seg.count = std::clamp<int16>(db.segmentCount[B][set], 1, MaterialDatabase::MaxSegments);
    for (int k = 1; k <= seg.count; ++k) {
        seg.c[k] = db.c[B][set][k];
        seg.n[k] = db.n[B][set][k];
        seg.ktr[k] = db.kthKtr[B][set][k];
        // Only these two laws take gamma from the database; for the others seg.gamma keeps what it
        // held.
        if (law == GrowthLaw::Walker || law == GrowthLaw::TwoParam)
            seg.gamma[k] = db.gammaP[B][set][k];
    }
    // The nominal values below are those of segment 1, so the segment label has to start at 1 as
    // well.
    seg.shown = 1;
    w.setCaption("dN_CGlaw(0)", "1");
    w.setCaption("dN_CGlaw(1)", "of " + digits(seg.count));
    s.nominal.n = seg.n[1];
    s.nominal.c = seg.c[1];
    m.gamma = seg.gamma[1];
    s.nominal.kth = seg.ktr[1];
    m.name = db.setName[B][set];
    // A positive cyclic coefficient marks a set with cyclic data. Without it the current cyclic
    // values, the KPrime slot and its tag all stay as they are.
    const bool cyclic = db.cyclicCoefficient[B][set] > 0.0f;
    if (cyclic) {
        m.cyclicCoefficientNominal = db.cyclicCoefficient[B][set];
        m.cyclicExponent = db.cyclicExponent[B][set];
        m.youngsModulus = db.youngsModulus[B][set];
        m.cyclicYieldStress = db.cyclicYieldStress[B][set];
        m.poissonRatio = db.poissonRatio[B][set];
        m.blockSize = db.blockSize[B][set];
    }
    // Writes one variable's distribution, using the enum value as the index. The database keeps
    // the type as a float, hence the conversion to an integer.
    auto slot = [&](RandomVariable v, float type, float cov, float a, float b, float xMin, float xMax) {
        const auto i = static_cast<std::size_t>(v);
        rv.type[i] = platform::toInt16(type);
        rv.cov[i] = cov;
        rv.a[i] = a;
        rv.b[i] = b;
        rv.xMin[i] = xMin;
        rv.xMax[i] = xMax;
    };
    if (cyclic)
        slot(RandomVariable::KPrime, db.kPrimeDistrType[B][set], db.kPrimeDistrCov[B][set], db.kPrimeDistrA[B][set],
             db.kPrimeDistrB[B][set], db.kPrimeDistrXmin[B][set], db.kPrimeDistrXmax[B][set]);
    slot(RandomVariable::C, db.cDistrType[B][set], db.cDistrCov[B][set], db.cDistrA[B][set], db.cDistrB[B][set],
         db.cDistrXmin[B][set], db.cDistrXmax[B][set]);
    slot(RandomVariable::N, db.nDistrType[B][set], db.nDistrCov[B][set], db.nDistrA[B][set], db.nDistrB[B][set],
         db.nDistrXmin[B][set], db.nDistrXmax[B][set]);
    slot(RandomVariable::Kc, db.kcDistrType[B][set], db.kcDistrCov[B][set], db.kcDistrA[B][set],
         db.kcDistrB[B][set], db.kcDistrXmin[B][set], db.kcDistrXmax[B][set]);
    slot(RandomVariable::Kth, db.kthDistrType[B][set], db.kthDistrCov[B][set], db.kthDistrA[B][set],
         db.kthDistrB[B][set], db.kthDistrXmin[B][set], db.kthDistrXmax[B][set]);
    // The tags show what the run will use: the slots just filled.
    for (int i = 0; i <= 4; ++i) {
        // Tag i belongs to slot i + 1, so tag 0 shows slot 1. Tag 4, for slot 5, is rewritten only
        // for a set with cyclic data.
        const auto v = static_cast<std::size_t>(i + 1);
        if (i < 4 || cyclic)
            w.setCaption(itemName("dN_distr", i), montecarlo::DistrTag(rv.type[v], rv.cov[v]));
    }
    // 4
    if (w.visible("frm_dN") && s.inputState.loadingReady) {
        w.enable("mnu_calculate");
        if (seams_.drawDaDnDiagram)
            seams_.drawDaDnDiagram(s);
        if (seams_.refreshMiscellanea)
            seams_.refreshMiscellanea(s);
    }
    // 5
    if (seams_.dataServicesCancel)
        seams_.dataServicesCancel(s);
}

// ----- the reference box and the labels

void MaterialDbBrowser::storeReference(ProgramState &s, int set, const std::string &typed)
{
    auto &st = s.materialDbState;
    // Only the marked column may be written, and only outside Browse mode. With nothing marked,
    // leaveReferenceBox passes -1 + 1 = 0, which is refused here.
    if (browseMode() || set < 1 || set > kGridColumns || set != st.set + 1)
        return;
    std::string &stored = s.materialDatabase.reference[st.batch][set];
    const std::string text = singleLine(typed);
    // Swapping an empty reference for the bare heading, or the reverse, is no edit and must not
    // set changed. Clearing a real reference still passes, because the stored text is not empty
    // then.
    if (noReference(text) && noReference(stored))
        return;
    if (text != stored) {
        stored = text;
        st.changed = 1;
    }
}

void MaterialDbBrowser::clickReferencePicture(ProgramState &s, int column)
{
    auto &w = grid_.w;
    if (column < 0 || column >= kGridColumns)
        return;
    // The picture works as a toggle: a click while the box is open closes it and stores the text,
    // provided the clicked column is the marked one.
    if (w.visible("refer_txt")) {
        w.hide("refer_txt");
        storeReference(s, column + 1, w.caption("refer_txt"));
        return;
    }
    measure();
    const auto &m = grid_.metrics;
    const std::string &stored = s.materialDatabase.reference[s.materialDbState.batch][column + 1];
    w.setCaption("refer_txt", noReference(stored) && (stored.empty() || stored == kHeading)
                                  ? std::string(kHeading) + std::string(41, ' ')
                                  : stored);
    // Centred across the frame, with the lower edge of the box on the top rule of the grid.
    grid_.setPlace("refer_txt", (m.frameWidth - m.referenceBoxWidth) / 2, m.gridTopRule - m.referenceBoxHeight);
    w.show("refer_txt");
    if (browseMode()) {
        w.setLocked("refer_txt", true);
    } else {
        w.setLocked("refer_txt", false);
        // The heading's 24 characters and 41 blanks make 65, so in a fresh box 64 puts the caret
        // just before the last blank, clear of the heading.
        referenceCaret = 64;
        w.setFocus("refer_txt");
    }
}

void MaterialDbBrowser::leaveReferenceBox(ProgramState &s)
{
    storeReference(s, s.materialDbState.set + 1, grid_.w.caption("refer_txt"));
}

void MaterialDbBrowser::clickBatchLabel(ProgramState &s, int index)
{
    if (index != 3)
        return;
    auto &w = grid_.w;
    w.setCaption("txt_Fatigue_Db", digits(s.materialDbState.batch));
    w.show("txt_Fatigue_Db");
    w.setFocus("txt_Fatigue_Db");
}

void MaterialDbBrowser::clickDescriptionLabel(ProgramState &s)
{
    int16 batch = s.materialDbState.batch;
    ShowMaterialBatch(s, batch);
    // Unmarks the column, so a Delete that follows means the batch and a late store of the
    // reference box is refused.
    s.materialDbState.set = -1;
    if (editMode()) {
        grid_.w.setLocked("Txt1_Fatigue_DB", false);
        grid_.w.show("Txt1_Fatigue_DB");
        grid_.w.setFocus("Txt1_Fatigue_DB");
    }
}

void MaterialDbBrowser::leaveDescriptionBox(ProgramState &s)
{
    auto &w = grid_.w;
    auto &st = s.materialDbState;
    const int b = st.batch;
    // The batch number indexes the descriptions below, so one outside 1 to MaxBatches only closes
    // the box.
    if (b < 1 || b > MaterialDatabase::MaxBatches) {
        w.hide("Txt1_Fatigue_DB");
        return;
    }
    if (editMode()) {
        std::string text = singleLine(w.caption("Txt1_Fatigue_DB"));
        // An empty or all-blank entry is replaced by a name made from the number, such as "Batch
        // 3" for batch 3, so leaving the box never stores a blank description.
        if (text.find_first_not_of(' ') == std::string::npos)
            text = "Batch " + digits(b);
        if (text != s.materialDatabase.batchDescription[b]) {
            s.materialDatabase.batchDescription[b] = text;
            st.changed = 1;
        }
    }
    // Label and box are both refilled from the stored text, so they also agree when the entry was
    // replaced or, outside Edit mode, not taken.
    w.setCaption("Label21", "Description:  " + s.materialDatabase.batchDescription[b]);
    w.setCaption("Txt1_Fatigue_DB", s.materialDatabase.batchDescription[b]);
    w.hide("Txt1_Fatigue_DB");
}

} // namespace zemlo::materialdb
