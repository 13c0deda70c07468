#pragma once
// The calls of the problem-definition routines into the panes, diagrams and
// frames that other parts of the program draw and open. The window fills in
// each member with the routine that does the work; a member left empty does
// nothing, so the routines run (and are tested) without any window.
#include "model/state.h"

#include <functional>

namespace zemlo::mainwindow {

// What Data Services is opened for.
enum class DataServicesKind {
    CrackLoading, // Analysis > "&Crack Loading..." (K-table data for a plate edge crack by K-table)
    Loading,      // Analysis > "&Loading Data..."
};

// What is chosen in Data Services after it opens for crack loading.
enum class CrackLoadingChoice {
    None,
    ResidualOpen, // the options "Residual" (chk_resid) and "Open" (chk_input)
};

struct ProblemSeams {
    using Routine = std::function<void(model::ProgramState &)>;
    using RecordRoutine = std::function<void(model::ProgramState &, model::int16 record)>;

    Routine drawDaDnDiagram;    // on Pic_dN
    Routine drawCyclicCurve;    // on Pic_Cyc
    Routine drawGeometry;       // on pic_geom (UiState.drawTarget is set by the caller)
    Routine drawCrackLoading;   // on pic_CLO
    Routine showLoadingPanel;   // the loading pane of the committed loading kind
    RecordRoutine drawStressHistory;   // on Pic_Hist
    RecordRoutine drawLoadingSpectrum; // on Pic_Spectr
    RecordRoutine showLoadingRecord;   // fills the Loading Database frame
    Routine refreshMiscellanea;        // lays out the Miscellanea panel
    std::function<void(model::ProgramState &, DataServicesKind, CrackLoadingChoice)> openDataServices;
    Routine calculate;          // Run > "&Calculate"

    static void call(const Routine &r, model::ProgramState &s)
    {
        if (r)
            r(s);
    }
    static void call(const RecordRoutine &r, model::ProgramState &s, model::int16 record)
    {
        if (r)
            r(s, record);
    }
};

} // namespace zemlo::mainwindow
