#pragma once
// A material database in memory, the main-window model and the browser,
// with a scripted host; the browse or edit option set as Data Services sets it.
#include "mainwindow/main_window_model.h"
#include "materialdb/batch_checks.h"
#include "materialdb/browser.h"
#include "model/state.h"
#include "platform/files/host.h"
#include "units/units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zemlo::test {

struct SetValues {
    std::string name = "Steel";
    int law = model::GrowthLaw::Paris;
    float kc = 100.0f;
    float r = 0.0f;
    double c = 6.9e-12;
    float n = 3.0f;
    float kth = 6.0f;
    float gamma = 0.0f;
};

// A further segment of a set: its C, n, transition Ktr and gamma (or p).
struct NextSegment {
    double c = 0.0;
    float n = 0.0f;
    float ktr = 0.0f;
    float gamma = 0.0f;
};

class BrowserFixture : public ::testing::Test {
protected:
    platform::ScriptedHost host;
    platform::HostScope scope{host};
    model::ProgramState s;
    mainwindow::MainWindowModel w;
    materialdb::MaterialDbBrowser b{w};
    // What the checks and deletions were asked.
    std::vector<std::string> calls;

    BrowserFixture()
    {
        s.layoutScale.font = 1.0f;
        auto &checks = b.seams().checks;
        checks = materialdb::batchChecks(b);
        checks.checkBatch = [this](model::ProgramState &st, model::int16) {
            calls.push_back("check");
            st.materialDbState.setCheck = 0;
        };
        checks.deleteBatch = [this](model::ProgramState &, model::int16 batch) {
            calls.push_back("deleteBatch " + std::to_string(batch));
        };
        checks.deleteSet = [this](model::ProgramState &, model::int16 set) {
            calls.push_back("deleteSet " + std::to_string(set));
        };
        b.seams().dataServicesCancel = [this](model::ProgramState &) { calls.push_back("dataCancel"); };
        b.resetFrame();
    }

    void browse()
    {
        w.setChecked("chk_Input_Dbase", true);
        w.setChecked("chk_Edit_Dbase", false);
    }
    void edit()
    {
        w.setChecked("chk_Input_Dbase", false);
        w.setChecked("chk_Edit_Dbase", true);
    }

    // Set `set` of batch `batch` with one segment; the batch's set count raised to it.
    void addSet(int batch, int set, const SetValues &v = {})
    {
        auto &db = s.materialDatabase;
        db.setName[batch][set] = v.name;
        db.law[batch][set] = static_cast<float>(v.law);
        db.kc[batch][set] = v.kc;
        db.stressRatio[batch][set] = v.r;
        db.segmentCount[batch][set] = 1;
        db.c[batch][set][1] = v.c;
        db.n[batch][set][1] = v.n;
        db.kthKtr[batch][set][1] = v.kth;
        db.gammaP[batch][set][1] = v.gamma;
        if (db.setCount[batch] < static_cast<float>(set))
            db.setCount[batch] = static_cast<float>(set);
        if (s.materialDbState.batchCount < batch)
            s.materialDbState.batchCount = static_cast<model::int16>(batch);
    }

    // Segment after the last one of set `set` of batch `batch`; the set's segment count raised to it.
    void addSegment(int batch, int set, const NextSegment &v)
    {
        auto &db = s.materialDatabase;
        const int k = ++db.segmentCount[batch][set];
        db.c[batch][set][k] = v.c;
        db.n[batch][set][k] = v.n;
        db.kthKtr[batch][set][k] = v.ktr;
        db.gammaP[batch][set][k] = v.gamma;
    }

    void show(int batch)
    {
        s.materialDbState.batch = static_cast<model::int16>(batch);
        model::int16 shown = static_cast<model::int16>(batch);
        b.ShowMaterialBatch(s, shown);
    }
    void mark(int column)
    {
        model::int16 c = static_cast<model::int16>(column);
        b.SelectMaterialSetColumn(s, c);
    }

    std::string cell(int row, int column) { return b.grid().cell(row, column); }
    bool cellEnabled(int row, int column) { return b.grid().cellEnabled(row, column); }
    std::string caption(const char *name, int index = -1) { return b.grid().caption(name, index); }
    bool visible(const char *name, int index = -1) { return b.grid().visible(name, index); }
};

} // namespace zemlo::test
