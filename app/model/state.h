#pragma once
// The whole state of the program: every shared record once. The program owns
// one ProgramState and passes it by reference; a test or a Monte Carlo pass may
// hold an independent copy.
#include "model/analysis.h"
#include "model/cracktables.h"
#include "model/engine.h"
#include "model/geometry.h"
#include "model/loading.h"
#include "model/material.h"
#include "model/montecarlo.h"
#include "model/results.h"
#include "model/shell.h"

namespace zemlo::model {

struct ProgramState {
    // Problem definition and run control
    AnalysisOptions analysisOptions;
    PendingOptions pendingOptions;
    Crack crack;
    RunSettings runSettings;
    RunState runState;

    // Component and crack geometry
    Geometry geometry;
    DisplayGeometry displayGeometry;
    Dimensions dimensions;
    WeldGeometry weldGeometry;
    WeldToeMk weldToeMk;
    GeometryNames geometryNames;
    GeometryEdit geometryEdit;

    // Material data and the material database
    MaterialData materialData;
    DaDnSegments daDnSegments;
    PopupContext popupContext;
    MaterialDatabase materialDatabase;
    MaterialDbState materialDbState;

    // Loading data and the loading database
    LoadingData loadingData;
    LoadQuantity loadQuantity;
    InputState inputState;
    DisplayMenu displayMenu;
    LoadingDatabase loadingDatabase;
    LoadingDbState loadingDbState;

    // Crack loading, residual stress and K-table
    CrackLoading crackLoading;
    ResidualStress residualStress;
    TableEditor tableEditor;

    // Crack growth engine
    RunMaterial runMaterial;
    LoadSequence loadSequence;
    EquivalentCycle equivalentCycle;
    RunResult runResult;
    AKTable akTable;
    GrowthLoop growthLoop;
    GrowthRun growthRun;
    GrowthStep growthStep;

    // Monte Carlo simulation
    RandomVars randomVars;
    DistrDialog distrDialog;
    Nominal nominal;
    Sampled sampled;
    McsOptions mcsOptions;
    FastSimulation fastSimulation;
    CnCorrelation cnCorrelation;
    McsResults mcsResults;
    McsSeeds mcsSeeds;

    // Result views
    McsView mcsView;
    ResultMenu resultMenu;
    ResultsView resultsView;
    DiagramScale diagramScale;
    LifeUnitText lifeUnitText;

    // Application shell
    JobInfo jobInfo;
    Colours colours;
    Units units;
    DataPaths dataPaths;
    UiState uiState;
    LayoutScale layoutScale;
};

} // namespace zemlo::model
