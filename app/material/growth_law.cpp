/*
 * Applies a chosen crack growth law either to the current material or to one set of the material
 * database grid. lawLabelMouseDown fills the menu, records the purpose in popupContext and returns
 * without a choice; the later click reaches chooseLaw, which reads that purpose to pick the
 * branch. The state between the two calls therefore lives only in ProgramState. Both branches go
 * back to segment 1 and show the segment controls only for law codes above Walker.
 */
#include "material/growth_law.h"

#include "material/dadn_diagram.h"
#include "material/material_edit.h"
#include "model/offered_options.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"

namespace zemlo::material {

using model::GrowthLaw;
using model::LawMenuPurpose;
using model::ProgramState;
using platform::ControlView;

namespace {

// Indexed by the law code, so the order must match the GrowthLaw constants.
const char *const kLawNames[kLawCount] = {"Paris", "Forman", "Walker", "2-Param", "Custom"};

// The choice for the current material.
void chooseMaterialLaw(ProgramState &s, ControlView &view, platform::DrawSurface &picture,
                       const LawChoiceSeams &seams, int k)
{
    // Tested again although the label tests it too: the menu does not wait for its choice, so a
    // calculation may have started since it opened.
    if (calculationBusy(s)) {
        beepIfSet(s);
        return;
    }
    const std::string name = lawName(k);
    // 1.-3.
    view.setText("dN", 6, "( " + name + " )");
    s.materialData.lawName = name;
    // The new law may have fewer segments than the one shown. Going from segment 4 of Custom to
    // Paris leaves a count of 1, so the shown segment returns to 1 before the diagram is drawn.
    s.daDnSegments.shown = 1;
    view.setText("dN_CGlaw", 0, "1");
    s.analysisOptions.law = static_cast<model::int16>(k);
    // 4., 5.
    applyLawToMaterial(s, k);
    // Reads the count that applyLawToMaterial has just set, so it must follow that call.
    view.setText("dN_CGlaw", 1, "of " + platform::plainForm(s.daDnSegments.count));
    // 6., 7.
    drawDaDnDiagram(s, picture, view);
    view.setVisible("dN_CGlaw", 0, k > GrowthLaw::Walker);
    view.setVisible("dN_CGlaw", 1, k > GrowthLaw::Walker);
    // 8. The mean stress by the law and the component, as every choice of
    // either sets it.
    model::ApplyLawAndComponentRule(s.analysisOptions, s.geometry.componentClass);
    view.setEnabled("chk_neglect", -1, !model::LawTakesTheRatio(static_cast<model::int16>(k)));
    // 9.
    if (seams.refreshMiscellanea)
        seams.refreshMiscellanea();
    // 10.
    if (s.materialData.stressRatio != 0.0f && k > GrowthLaw::Paris) {
        // Every law but Paris starts from a ratio of zero, Custom included: a stored 0.1 becomes 0
        // in both the box and the material.
        view.setText("dNrt", -1, "0.0");
        s.materialData.stressRatio = 0.0f;
    }
}

// The choice for the set of the material database grid the menu was opened for.
void chooseDatabaseSetLaw(ProgramState &s, ControlView &view, LawMenu &menu, const LawChoiceSeams &seams, int k)
{
    model::MaterialDbState &st = s.materialDbState;
    model::MaterialDatabase &db = s.materialDatabase;
    const int b = st.batch;
    const int col = static_cast<int>(s.popupContext.lawMenuColumn);
    const int set = st.set;
    // The grid has six set columns; a state that names none changes nothing.
    if (b < 0 || b > model::MaterialDatabase::MaxBatches || col < 0 || col >= model::MaterialDatabase::MaxSets ||
        set < 0 || set >= model::MaterialDatabase::MaxSets)
        return;
    // 1., 2.
    menu.setItemVisible(GrowthLaw::TwoParam, true);
    view.setText("Text9", col, lawName(k));
    // Grid controls count columns from 0, the database arrays from 1, hence col + 1.
    db.law[b][col + 1] = static_cast<float>(k);
    // 3., 4.
    st.shownSegment[set + 1] = 1;
    view.setText("DB_CGlaw", 0, "1");
    db.segmentCount[b][set + 1] = 1;
    if (seams.showMaterialSetColumn) {
        // The seam takes a non-const reference, so it gets a local copy and cannot alter st.set
        // through it.
        model::int16 setNumber = static_cast<model::int16>(set + 1);
        seams.showMaterialSetColumn(setNumber);
    }
    // 5.
    view.setText("Label22", 5, "Exponent (n)");
    view.setText("Label22", 6, "Material's const. (gamma)");
    // 6. The gamma (or p) cell.
    if (k == GrowthLaw::Walker || k == GrowthLaw::TwoParam) {
        view.setEnabled("Text8", col, true);
        if (k == GrowthLaw::TwoParam)
            view.setText("Label22", 6, "Material's const. (p)");
        // A number already in the cell survives the change of law; only the dashes left by a law
        // without this constant are cleared for typing.
        const std::string cell = view.text("Text8", col);
        if (cell.empty() || cell == "----")
            view.setText("Text8", col, "");
        if (k == GrowthLaw::Walker)
            view.setFocus("Text8", col);
    } else {
        view.setEnabled("Text8", col, false);
        view.setText("Text8", col, "----");
    }
    // 7. The stress-ratio cell.
    view.setEnabled("Text5", col, true);
    // The cell was enabled just above to undo an earlier Forman or Walker choice; these two then
    // fix the ratio at zero and lock it again.
    if (k == GrowthLaw::Forman || k == GrowthLaw::Walker) {
        view.setText("Text5", col, "0.0");
        db.stressRatio[b][col + 1] = 0.0f;
        view.setEnabled("Text5", col, false);
    }
    // 8., 9.
    view.setVisible("DB_CGlaw", 0, k > GrowthLaw::Walker);
    view.setVisible("DB_CGlaw", 1, k > GrowthLaw::Walker);
    st.changed = 1;
}

} // namespace

// A code outside 0 to 4 gives "Custom" instead of reading past the table.
const char *lawName(int law) { return law >= 0 && law < kLawCount ? kLawNames[law] : kLawNames[GrowthLaw::Custom]; }

model::int16 segmentCountForLaw(int law, model::int16 count)
{
    switch (law) {
    case GrowthLaw::Paris:
    case GrowthLaw::Forman:
    case GrowthLaw::Walker: return 1;
    case GrowthLaw::TwoParam: return 2;
    // Custom with 3 segments keeps 3, but a pass through Paris cuts the count to 1, and choosing
    // Custom again then gives 2.
    default: return count == 1 ? model::int16{2} : count;
    }
}

void applyLawToMaterial(ProgramState &s, int law)
{
    s.materialData.lawName = lawName(law);
    s.daDnSegments.count = segmentCountForLaw(law, s.daDnSegments.count);
}

void fillLawMenu(LawMenu &menu, int tickedLaw)
{
    for (int i = 0; i < kLawCount; ++i)
        menu.setItem(i, kLawNames[i], true, i == tickedLaw);
}

bool lawLabelMouseDown(ProgramState &s, ControlView &view, LawMenu &menu, int index)
{
    // 1.
    if (index != 6 || s.analysisOptions.target > model::AnalysisTarget::TolerableCrack)
        return false;
    if (calculationBusy(s)) {
        beepIfSet(s);
        return false;
    }
    // 2.
    if (s.materialData.source != model::DataSource::Keyboard) {
        // The source is read again afterwards, because it may still be the database; the menu then
        // stays closed.
        abandonDataBatch(s, view);
        if (s.materialData.source == model::DataSource::Database)
            return false;
    }
    // 3., 4.
    fillLawMenu(menu, s.analysisOptions.law);
    // Must be set before the pop-up, since chooseLaw relies on it when the click arrives.
    s.popupContext.lawMenuPurpose = LawMenuPurpose::CurrentMaterialLaw;
    menu.popup();
    return true;
}

void chooseLaw(ProgramState &s, ControlView &view, platform::DrawSurface &picture, LawMenu &menu,
               const LawChoiceSeams &seams, int k)
{
    // Keeps k a valid law code for both branches, which store it unchecked.
    if (k < 0 || k >= kLawCount)
        return;
    switch (s.popupContext.lawMenuPurpose) {
    case LawMenuPurpose::CurrentMaterialLaw: chooseMaterialLaw(s, view, picture, seams, k); break;
    case LawMenuPurpose::DatabaseSetLaw: chooseDatabaseSetLaw(s, view, menu, seams, k); break;
    default: break;
    }
}

} // namespace zemlo::material
