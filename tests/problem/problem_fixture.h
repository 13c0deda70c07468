/*
 * Gives each test a program state, a window model and the problem-definition object built on them,
 * with no real window behind them. The constructor fills the seams with lambdas that append a line
 * of text to the call list, so a test can check which seams ran, in what order and with which
 * arguments. Those lambdas capture the fixture's address, so the object must stay where it was
 * built.
 */
#pragma once
// The problem-definition routines on a program state and a main-window
// model, without a window: the seams record their calls, the desktop is
// scripted.
#include "mainwindow/miscellanea.h"
#include "platform/files/host.h"
#include "problem/problem_definition.h"

#include <string>
#include <vector>

namespace zemlo::problem::testing {

// Members are built in the order declared: the desktop must exist before the scope that takes it,
// and the state, model and seams before the object built from them.
struct Problem {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState s;
    mainwindow::MainWindowModel w;
    mainwindow::ProblemSeams seams;
    std::vector<std::string> calls; // "drawGeometry", "drawStressHistory 2", ...
    ProblemDefinition d{s, w, seams};
    mainwindow::MiscellaneaPanel panel;

    Problem()
    {
        d.miscellanea = &panel;
        auto record = [this](const char *name) {
            return [this, name](model::ProgramState &) { calls.emplace_back(name); };
        };
        auto recordIndex = [this](const char *name) {
            return [this, name](model::ProgramState &, model::int16 record) {
                calls.push_back(std::string(name) + " " + std::to_string(record));
            };
        };
        seams.drawDaDnDiagram = record("drawDaDnDiagram");
        seams.drawCyclicCurve = record("drawCyclicCurve");
        // The draw target is read at the moment of the call, so the recorded line shows what the
        // state held then, not afterwards.
        seams.drawGeometry = [this](model::ProgramState &st) {
            calls.push_back("drawGeometry target " + std::to_string(st.uiState.drawTarget));
        };
        seams.drawCrackLoading = record("drawCrackLoading");
        seams.showLoadingPanel = record("showLoadingPanel");
        seams.drawStressHistory = recordIndex("drawStressHistory");
        seams.drawLoadingSpectrum = recordIndex("drawLoadingSpectrum");
        seams.showLoadingRecord = recordIndex("showLoadingRecord");
        seams.refreshMiscellanea = record("refreshMiscellanea");
        seams.calculate = record("calculate");
        seams.openDataServices = [this](model::ProgramState &, mainwindow::DataServicesKind kind,
                                        mainwindow::CrackLoadingChoice choice) {
            calls.push_back(std::string("openDataServices ") +
                            (kind == mainwindow::DataServicesKind::CrackLoading ? "CrackLoading" : "Loading") +
                            (choice == mainwindow::CrackLoadingChoice::ResidualOpen ? " ResidualOpen" : ""));
        };
    }

    // The result lines of the Miscellanea panel: Result, Crack_ac(1),
    // CrackACR(0), CrackACR(1).
    void showResults(bool on)
    {
        for (mainwindow::PanelControl *c : {&panel.Result, &panel.Crack_ac[1], &panel.CrackACR[0], &panel.CrackACR[1]})
            c->visible = on;
    }
    // One visible line is enough for true, so only a false result says something about all four.
    bool resultsShown() const
    {
        return panel.Result.visible || panel.Crack_ac[1].visible || panel.CrackACR[0].visible ||
               panel.CrackACR[1].visible;
    }
};

} // namespace zemlo::problem::testing
