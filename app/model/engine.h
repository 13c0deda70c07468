#pragma once
// Crack growth engine: the material constants of one computation, the working
// load sequence, the result of the last computation, and the growth loop's
// counters, run constants and per-step values.
#include "model/common.h"

namespace zemlo::model {

// Failed: a run-time error ended the computation; its result means nothing.
struct RunStatus {
    enum : int16 { Failed = -4, ResultsFileError = -3, AspectBelowMin = -2, AspectAboveMax = -1, NoGrowth = 0, Finished = 1 };
};
// Index of RunResult.life and value of UiState.lifeUnit.
struct LifeUnit {
    enum : int16 { Cycles = 1, Blocks = 2, Hours = 3 };
};

// Material constants of one life computation (nominal values or a sample).
struct RunMaterial {
    float kc = 0.0f;            // Kc, MPa√m
    float n = 0.0f;
    float kth = 0.0f;           // ΔKth, MPa√m
    double c = 0.0;
    float effectiveC = 0.0f;    // C after the mean-stress correction
    float effectiveKth = 0.0f;  // threshold after the mean-stress correction
    float equivalentKth = 0.0f; // threshold scaled to the equivalent cycle
};

// The working load sequence; every array holds stresses used from index 1.
struct LoadSequence {
    std::vector<float> points;        // the reversal sequence that the growth loop walks
    int32 pointCount = 0;
    std::vector<float> historyPoints; // the selected batch's history as read
    std::vector<float> cycleMeans;
    std::vector<float> cycleRanges;
};

// The equivalent constant-amplitude cycle, MPa.
struct EquivalentCycle {
    float range = 0.0f;
    float sMin = 0.0f;
    float sMax = 0.0f;
};

// The result of the last life computation.
struct RunResult {
    float lifeBlocks = 0.0f;                 // 1e30 = no failure
    std::array<float, 4> life{};             // by LifeUnit 1..3
    double limitSize = 0.0;                  // mm
    std::string limitRelation;               // "=", "<" or ">"
    std::string limitMarker;                 // " (BF)", " (AL)" or empty
    int16 status = RunStatus::NoGrowth;
    std::string endMarker;                   // " (ST)", " (BF)" or empty
};

// Extremes of the last a-K table.
struct AKTable {
    float kMax = 0.0f;
    float kMin = 0.0f;
    float fMax = 0.0f;
    float fMin = 0.0f;
};

// Counters of the growth loop.
struct GrowthLoop {
    int32 cyclesPerBlock = 0;
    int32 stepCycles = 0;
    int32 cycles = 0;          // reversals or cycles, see countsPerCycle
    int32 blocks = 0;
    int32 reversalIndex = 0;
    int16 startOffset = 0;
    int16 countsPerCycle = 0;  // 2 when cycles counts reversals, else 1
    float kSign = 0.0f;        // sign of the crack-loading K at the initial crack
    float solvedRange = 0.0f;
    float daIncrement = 0.0f;  // mm
    int16 blockStepping = 0;
};

// Run constants and bookkeeping that must survive a Pause.
struct GrowthRun {
    float residualScale = 0.0f;
    float loadingScale = 0.0f;
    float clippedMinStress = 0.0f;
    int32 blockCycles = 0;
    int16 recordCount = 0;
    float lastWrittenCycles = 0.0f;
    bool startRecordDone = false;
    float progressCycles = 0.0f;
    int16 entryLoadingKind = 0;
    float savedLevelValue = 0.0f;
    int32 savedLevelCycles = 0;
    int16 savedLevelCount = 0;
    int32 savedBlockCycles = 0;
    double blockStartDepth = 0.0;
    double blockStartHalfLength = 0.0;
    double lastBlockDepth = 0.0;
    double lastBlockHalfLength = 0.0;
    double checkDepth = 0.0;
    double checkHalfLength = 0.0;
    bool partialStep = false;
};

// Values of one growth step at the deepest point A and the surface point C.
struct GrowthStep {
    double unitKA = 0.0, unitKC = 0.0;
    double unitKResA = 0.0, unitKResC = 0.0;
    float zoneFactor = 0.0f;
    double kMaxA = 0.0, kMinA = 0.0, kMaxC = 0.0, kMinC = 0.0;
    double kResA = 0.0, kResC = 0.0;
    double kJxA = 0.0, kJxC = 0.0;
    double prevKMaxA = 0.0, prevKMinA = 0.0, prevKMaxC = 0.0, prevKMinC = 0.0;
    double kMaxTotalA = 0.0, kMaxTotalC = 0.0;
    double rangeA = 0.0, rangeC = 0.0;
    double envelopeRangeA = 0.0, envelopeRangeC = 0.0;
    double ratioA = 0.0, ratioC = 0.0;
    float meanFactorA = 0.0f, meanFactorC = 0.0f;
    double da = 0.0, dc = 0.0;
    double segC = 0.0;
    float segN = 0.0f;
    float segThird = 0.0f;
};

} // namespace zemlo::model
