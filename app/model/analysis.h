#pragma once
// Problem definition and run control: the analysis options, the working crack
// sizes, how a run ends and what it writes, and the flags kept over a run.
#include "model/common.h"

namespace zemlo::model {

struct AnalysisTarget {
    enum : int16 { CrackGrowth = 1, TolerableCrack = 2, CriticalCrack = 3, KaDiagram = 4 };
};
struct LoadingOption {
    enum : int16 { ReversalToReversal = 1, RainflowCycles = 2, EquivalentStress = 3 };
};
struct GrowthMethod {
    enum : int16 { CycleByCycle = 1, BlockRepetition = 2, CrackIncrement = 3 };
};
struct LoadingKind {
    enum : int16 { History = 1, Spectrum = 2, Constant = 3 };
};
// Residual stress and mean stress: neglected or accounted.
struct EffectOption {
    enum : int16 { Neglect = 1, Account = 2 };
};
struct AnalysisKind {
    enum : int16 { Deterministic = 1, Probabilistic = 2 };
};
// Growth law of the current material (0-based, unlike the other codes).
struct GrowthLaw {
    enum : int16 { Paris = 0, Forman = 1, Walker = 2, TwoParam = 3, Custom = 4 };
};
struct EndCriterion {
    enum : int16 { FinalCrack = 0, FinalLife = 1 };
};

// The committed analysis options that every computation reads.
struct AnalysisOptions {
    int16 stressEntryMode = 1;
    int16 stressEntryVariant = 1;
    int16 target = AnalysisTarget::CrackGrowth;
    int16 loadingOption = LoadingOption::ReversalToReversal;
    int16 growthMethod = GrowthMethod::CrackIncrement;
    int16 loadingKind = LoadingKind::Constant;
    int16 residualStress = EffectOption::Neglect;
    int16 meanStress = EffectOption::Account;
    int16 analysisKind = AnalysisKind::Deterministic;
    int16 spareOption = 0;
    int16 law = GrowthLaw::Paris;
    int16 jxModel = 0; // 1 = two-parameter cycle-by-cycle model ("JX")
    std::string meanStressTag;    // "MSE(+)" or "MSE(-)"
    std::string loadingOptionTag; // "R-R", "RNF" or "EQ.S"
    std::string growthMethodTag;  // "/C-C", "/C-C/JX", "/BLK" or "/da"
};

// The same codes while the analysis-options frame is open.
struct PendingOptions {
    int16 target = AnalysisTarget::CrackGrowth;
    int16 loadingOption = LoadingOption::ReversalToReversal;
    int16 growthMethod = GrowthMethod::CycleByCycle;
    int16 loadingKind = LoadingKind::Constant;
    int16 residualStress = EffectOption::Neglect;
    int16 meanStress = EffectOption::Account;
    int16 analysisKind = AnalysisKind::Deterministic;
    int16 law = GrowthLaw::Paris;
    int16 jxModel = 0;
};

// The working crack of a computation; lengths in mm.
struct Crack {
    float sizeFactor = 1.0f;
    std::string aspectSymbol = "a/c";
    std::string sizeSymbol = "a";
    std::string sizeWord = "DEPTH";
    float step = 0.0f;            // a-K step; 0 = not yet given
    double initialDepth = 0.5;
    double finalDepth = 8.0;
    double depth = 0.0;           // current a
    double halfLength = 0.0;      // current c
    double trueDepth = 0.0;
    double trueHalfLength = 0.0;
    double minSize = 0.002;
    double maxSize = 8.0;
    double initialAspect = 1.0;   // a/c at the start
    double aspect = 0.0;          // current a/c
    double trueAspect = 0.0;
    double minAspect = 0.0;
    double maxAspect = 2.0;
};

// How a run ends and what it writes.
struct RunSettings {
    int16 endCriterion = EndCriterion::FinalCrack;
    int32 targetLife = 100000;       // load cycles
    int32 writeFrequency = 10000;    // load cycles between two a-N records
    int32 maxResultRecords = 500;
    std::string anOutputPath;
    int16 writeAn = 0;               // 1 = write the a-N results file
};

// Opaque handle of a residual-stress object of the kalvet library.
using KalvetHandle = void *;

// Values kept over a run.
struct RunState {
    int16 savedLoadingKind = 0;
    KalvetHandle kalvetA = nullptr; // deepest point A
    KalvetHandle kalvetB = nullptr; // surface point C
    float savedLevelCycles = 0.0f;
    float savedLevelValue = 0.0f;
    bool breakRequested = false;
    bool paused = false;
};

} // namespace zemlo::model
