#pragma once
// Loading data: the current loading, its quantity and units, the input
// completeness flags, and the loading database in memory with its state.
#include "model/common.h"

namespace zemlo::model {

// The first stress value is a range (and the second a minimum) or an amplitude
// (and the second a mean); the number also divides a range into the shown value.
struct StressDefinition {
    enum : int16 { RangeAndMinimum = 1, AmplitudeAndMean = 2 };
};
struct LoadDistributionType {
    enum : int16 { Beta = 0, Weibull = -1, LogNormal = -2 };
};

// The current loading; stresses in MPa.
struct LoadingData {
    int16 source = DataSource::Keyboard;
    int16 batch = 0;                 // loading database batch, 0 = none
    std::string name = "???";
    std::string description = "DMSE(-)  ";
    std::string shortDescription = "DMSE(-)  ";
    int16 stressDefinition = StressDefinition::AmplitudeAndMean;
    float referenceRange = 100.0f;
    float stressRange = 100.0f;
    float meanOrMinStress = 0.0f;
    float maxStress = 50.0f;
    float minStress = -50.0f;
    float constantRange = 100.0f;
    float secondLevelRange = 100.0f;
    int32 blockVolume = 500;         // cycles per block of constant loading
    float scalingFactor = 1.0f;      // k of the stress history
    float scalingFactor2 = 1.0f;
    float scalingFactor3 = 1.0f;
    std::string historyRangeText;
    int32 cyclesPerBlock = 1;
    int16 levelCount = 0;
    int16 levelCountInUse = 1;
    std::array<int32, 9> levelCycles{}; // levels 1..8
    std::array<float, 9> levelValues{}; // levels 1..8
};

// The quantity and unit in which loading values are entered and shown.
struct LoadQuantity {
    std::string name = "Stress ";    // "Stress " or "Strain " (trailing blank)
    float toStress = 1.0f;
    float displayFactor = 1.0f;
    std::string labelBracketed = "[MPa]";
    std::string label = "MPa";
    std::string reportWord;          // "LOAD", "STRESS" or "STRAIN"
};

// Completeness flags of the input.
struct InputState {
    bool loadingReady = false;
    bool residualGiven = false;
    bool crackLoadingStale = false;
    bool spectrumDescending = false;
};

// Which picture or label opened the display pop-up last.
struct DisplayMenuSource {
    enum : int16 { Material = 0, Loading = 1, FinalCrack = 4 };
};
struct DisplayMenu {
    int16 source = DisplayMenuSource::Material;
};

// The loading database in memory; arrays indexed by batch 0..20 (0 = no batch)
// and, for the spectrum, level 1..8.
struct LoadingDatabase {
    template <typename T> using ByBatch = std::array<T, 21>;
    using ByLevel = std::array<std::array<float, 9>, 21>;

    ByBatch<std::string> quantity{};
    ByBatch<float> recordTime{};          // minutes per block
    ByBatch<float> levelCount{};          // 0..8; 0 = no spectrum
    ByBatch<int32> historyPointCount{};   // 0 = no history
    ByBatch<float> historyMax{};
    ByBatch<float> historyMin{};
    ByLevel levelRange{};
    ByLevel levelCycles{};
    ByBatch<float> spectrumMaxRange{};
    ByBatch<float> spectrumMinRange{};
    ByBatch<int32> spectrumVolume{};
    ByBatch<float> distParamR{};
    ByBatch<float> distParamQ{};
    ByBatch<float> distType{};            // LoadDistributionType held as a single
    ByBatch<float> ultimateStrength{};
    ByBatch<float> yieldStrength{};
    ByBatch<float> notchFactor{};
    ByBatch<std::string> batchName{};
    ByBatch<std::string> historyTitle{};
};

// State of the loading database and its browser.
struct LoadingDbState {
    int16 batchCount = 0;
    int16 batch = 0;
    int16 previewShown = 0;
    int32 expectedPoints = 0;
    int32 pointsRead = 0;
    // The history read by the last accepted ReadStressHistory, elements
    // 0..pointsRead + 1 (the two ends hold 0). A preview reads into it; only
    // the batch selection copies it into the working load sequence.
    std::vector<float> historyBuffer;
};

} // namespace zemlo::model
