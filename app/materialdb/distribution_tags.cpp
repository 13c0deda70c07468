#include "materialdb/distribution_tags.h"

#include "material/material_edit.h"
#include "montecarlo/tags.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <array>

namespace zemlo::materialdb {

using namespace model;

namespace {

using Field = MaterialDatabase::BySet<float>;

// The six stored fields of a parameter's distribution: type, COV, A, B, xMin, xMax.
std::array<Field *, 6> storedOf(MaterialDatabase &db, int parameter)
{
    switch (parameter) {
    case 0: return {&db.cDistrType, &db.cDistrCov, &db.cDistrA, &db.cDistrB, &db.cDistrXmin, &db.cDistrXmax};
    case 1: return {&db.nDistrType, &db.nDistrCov, &db.nDistrA, &db.nDistrB, &db.nDistrXmin, &db.nDistrXmax};
    case 2: return {&db.kcDistrType, &db.kcDistrCov, &db.kcDistrA, &db.kcDistrB, &db.kcDistrXmin, &db.kcDistrXmax};
    case 3:
        return {&db.kthDistrType, &db.kthDistrCov, &db.kthDistrA, &db.kthDistrB, &db.kthDistrXmin, &db.kthDistrXmax};
    default:
        return {&db.kPrimeDistrType, &db.kPrimeDistrCov, &db.kPrimeDistrA, &db.kPrimeDistrB, &db.kPrimeDistrXmin,
                &db.kPrimeDistrXmax};
    }
}

// The grid row of a parameter's cell in the da/dN view (K' has none).
int rowOf(int parameter)
{
    constexpr int rows[5] = {4, 5, 1, 2, -1};
    return rows[parameter];
}

bool validSet(int b, int set)
{
    return b >= 1 && b <= MaterialDatabase::MaxBatches && set >= 1 && set <= MaterialDatabase::MaxSets;
}

} // namespace

void ClickDistributionTag(MaterialDbBrowser &browser, ProgramState &s, int label, DistributionPanel &panel)
{
    if (label < 0 || label > 9)
        return;
    // 1
    if (s.uiState.idle != 1) {
        material::beepIfSet(s);
        return;
    }
    auto &st = s.materialDbState;
    auto &db = s.materialDatabase;
    auto &rv = s.randomVars;
    mainwindow::MainWindowModel &w = browser.grid().w;
    const bool database = w.visible("frm_Fatigue_Dbase");
    const bool edit = browser.editMode();
    const int parameter = database ? label - 5 : label;
    if (parameter < 0 || parameter > 4)
        return;
    // 2, 3
    if (panel.setButtons)
        panel.setButtons("&Cancel", true);
    const int b = st.batch;
    int set = 0;
    if (database) {
        // The set addressed: the marked column, or the pick of Browse mode.
        const int column = edit ? st.set : (st.selectedBatch == st.batch ? st.selectedSet : int16(-1));
        set = column + 1;
        if (column < 0 || !validSet(b, set))
            return;
        const auto stored = storedOf(db, parameter);
        const auto slot = static_cast<std::size_t>(label + 6);
        if ((*stored[0])[b][set] > 0.0f) {
            rv.type[slot] = platform::toInt16((*stored[0])[b][set]);
            rv.cov[slot] = (*stored[1])[b][set];
            rv.a[slot] = (*stored[2])[b][set];
            rv.b[slot] = (*stored[3])[b][set];
            rv.xMin[slot] = (*stored[4])[b][set];
            rv.xMax[slot] = (*stored[5])[b][set];
        } else if (rowOf(parameter) >= 0 &&
                   platform::val(browser.grid().cell(rowOf(parameter), column)) > 0.0) {
            // A slot's start values: never what its last use left.
            rv.type[slot] = 0;
            rv.a[slot] = rv.b[slot] = 0.0f;
            rv.xMin[slot] = rv.xMax[slot] = 1.0f;
            rv.cov[slot] = 0.1f;
        } else {
            return;
        }
        if (panel.setButtons)
            panel.setButtons(edit ? "&Cancel" : "E&xit", edit);
    } else {
        // 4: read only for a material of the database that stores distributions.
        const auto &m = s.materialData;
        const int mb = m.dbBatch;
        const int ms = m.dbSet + 1;
        bool stored = false;
        if (m.source == DataSource::Database && validSet(mb, ms))
            for (int p = 0; p < 5; ++p)
                stored = stored || (*storedOf(db, p)[0])[mb][ms] > 0.0f;
        if (panel.setButtons)
            panel.setButtons(stored ? "E&xit" : "&Cancel", !stored);
    }
    if (!panel.show)
        return;
    // 5, 6: the write-back waits for the panel's OK. The panel hides the
    // Data Services frame while it is open; whichever button closes it, the
    // frame comes back where the database is edited (and wherever it was
    // shown before).
    const bool dataServicesShown = w.visible("frm_data_serv");
    auto writeBack = [&browser, &s, &panel, label, parameter, b, set, database, dataServicesShown](bool ok) {
        if (database && (browser.editMode() || dataServicesShown))
            browser.grid().w.show("frm_data_serv");
        if (!ok || !database || !browser.editMode() || !validSet(b, set))
            return;
        auto &dbase = s.materialDatabase;
        const auto &slots = s.randomVars;
        const auto slot = static_cast<std::size_t>(label + 6);
        const auto stored = storedOf(dbase, parameter);
        (*stored[0])[b][set] = static_cast<float>(slots.type[slot]);
        (*stored[1])[b][set] = slots.cov[slot];
        (*stored[2])[b][set] = slots.a[slot];
        (*stored[3])[b][set] = slots.b[slot];
        (*stored[4])[b][set] = slots.xMin[slot];
        (*stored[5])[b][set] = slots.xMax[slot];
        browser.grid().setCaption("dN_distr", label, montecarlo::DistrTag(slots.type[slot], slots.cov[slot]));
        browser.placeTags(s);
        if (panel.setButtons)
            panel.setButtons("&Cancel", true);
        s.materialDbState.changed = 1;
    };
    panel.show(s, "Material Data", static_cast<int16>(label), writeBack);
}

} // namespace zemlo::materialdb
