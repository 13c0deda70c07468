#pragma once
// Records of the Monte Carlo simulation: random-variable definitions, the
// distribution being edited, nominal and sampled inputs, run options, the
// values a fast simulation keeps from its nominal pass, the C-n correlation,
// the read-back statistics and the states of the nine random streams.
//
// Every field starts at zero, False or the empty text; start-up gives the
// program's defaults. Field widths are the program's own: Single = float,
// Double = double, 16/32-bit integers = int16_t/int32_t.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zemlo::model {

// Index of a random-variable definition in the arrays of RandomVars.
// 0 and 10 name no variable; 11 to 15 hold the definitions of the material
// database set being edited (C, n, KIc, dKth, K').
enum class RandomVariable : std::int16_t {
    C = 1,           // growth constant C of the current growth law
    N = 2,           // growth exponent n
    Kc = 3,          // fracture toughness KIc
    Kth = 4,         // threshold dKth
    KPrime = 5,      // cyclic strength coefficient K'
    Kt = 6,          // stress concentration factor of the weld toe
    CrackSize = 7,   // initial crack size
    AspectRatio = 8, // initial crack shape a/c
    StressScale = 9, // loading scaling factor k
    DatabaseC = 11,
    DatabaseN = 12,
    DatabaseKc = 13,
    DatabaseKth = 14,
    DatabaseKPrime = 15,
};

// Number of slots of the RandomVars arrays (indices 0 to 15).
inline constexpr int kRandomVarSlots = 16;
// The variables a run samples are 1 to this.
inline constexpr int kSampledVariables = 9;

constexpr int slot(RandomVariable v) { return static_cast<int>(v); }

// Distribution of a factor with mean 1; the dialog's option buttons are
// numbered code + 1.
enum class DistributionType : std::int16_t {
    Dependent = -1, // C follows n through the C-n correlation
    None = 0,       // the input keeps its nominal value
    Normal = 1,
    LogNormal = 2,
    Weibull = 3,
    Exponential = 4,
    Uniform = 5,
};

constexpr std::int16_t code(DistributionType t) { return static_cast<std::int16_t>(t); }

// Distribution fitted to the Monte Carlo results.
enum class FitType : std::int16_t {
    NoFit = 1,
    LogNormal = 2,
    Weibull = 3,
};

constexpr std::int16_t code(FitType t) { return static_cast<std::int16_t>(t); }

// The random-variable definitions, indexed by RandomVariable.
struct RandomVars {
    std::int16_t current = 0;                              // variable being edited / sampled
    std::array<std::int16_t, kRandomVarSlots> type{};      // DistributionType code
    std::array<float, kRandomVarSlots> cov{};              // coefficient of variation
    std::array<float, kRandomVarSlots> xMin{};             // lower truncation of the factor
    std::array<float, kRandomVarSlots> xMax{};             // upper truncation of the factor
    std::array<float, kRandomVarSlots> a{};                // standard parameter A
    std::array<float, kRandomVarSlots> b{};                // standard parameter B
    std::array<float, kRandomVarSlots> lastUniform{};      // antithetic memory of the sampler
};

// The distribution being edited in the distribution dialog.
struct DistrDialog {
    std::int16_t type = 0; // DistributionType code
    float cov = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    float xMin = 0.0f;
    float xMax = 0.0f;
};

// Entered values of the inputs that can be random.
struct Nominal {
    double c = 0.0;            // growth constant C (da/dN in m/cycle, dK in MPa*sqrt(m))
    float n = 0.0f;            // growth exponent n
    float kc = 0.0f;           // fracture toughness Kc [MPa*sqrt(m)]
    float kth = 0.0f;          // threshold dKth [MPa*sqrt(m)]
    float stressScale = 0.0f;  // loading scaling factor k
    double initialCrack = 0.0; // initial crack size ai [mm]
    double aspectRatio = 0.0;  // initial crack shape a/c
    double finalCrack = 0.0;   // final crack size af [mm]
    float kt = 0.0f;           // Kt of the current weld type, set at every pass
};

// The two working values that only the run driver sets.
struct Sampled {
    float kt = 0.0f;          // Kt the SIF dispatcher uses for the weld toe
    float stressScale = 0.0f; // loading scaling factor of the pass
};

// Monte Carlo options.
struct McsOptions {
    std::int32_t sampleSize = 0;          // number of simulations N
    std::int16_t randomStart = 0;         // 1 = time-dependent offset on every seed
    std::int16_t neglectKth = 0;          // 1 = threshold neglected in this run
    std::int16_t neglectKthChoice = 0;    // the user's choice, kept while a run overrides neglectKth
    std::int16_t neglectKc = 0;           // 1 = no brittle-fracture stop
    std::int16_t fastSimulation = 0;      // 1 = fast simulation algorithm
    std::string fastTag;                  // "/FSA" or "/SSA"
    std::string kthTag;                   // "/NoKth" or "/Kth"
    std::string kcTag;                    // "/NoKc" or "/Kc"
};

// One point of the recorded growth path of a fast simulation: the crack,
// the load cycles that grew it, the K per unit load and the residual K at
// the deepest point there, and the recording pass's mean growth per cycle
// of the block at that crack (mm).
struct FastHistoryPoint {
    double cycles = 0.0;
    double depth = 0.0;
    double unitK = 0.0;
    double kRes = 0.0;
    double growth = 0.0;
};

// How the recorded path ends.
enum class FastHistoryEnd : std::int16_t {
    Reached, // the crack it was grown to
    Failed,  // the crack broke, reached its largest size or left its shape
    Arrested, // the crack stopped growing
    Cut       // the recording stopped at its step budget, or was stopped
};

// Values of the nominal pass that the passes of a fast simulation scale.
struct FastSimulation {
    std::int32_t nominalCycles = 0;    // cycles of the nominal pass, closed-form estimate
    float nominalCrack = 0.0f;         // crack size of the nominal pass, closed-form estimate
    float nominalLife = 0.0f;          // life in blocks of the nominal pass
    float nominalCrackAtLife = 0.0f;   // crack size at the reference life of the nominal pass
    // The recorded growth path, from the smallest initial crack a pass may
    // hold on, grown with the threshold and the toughness neglected.
    std::vector<FastHistoryPoint> history;
    FastHistoryEnd historyEnd = FastHistoryEnd::Reached;
    float recordKt = 0.0f;         // the weld-toe Kt the path was recorded with
    bool recording = false;        // the pass running records the path, quietly
    std::int64_t recordBudget = 0; // steps the recording may take
    bool walk = false;             // the pass running may follow the path
    bool walked = false;           // the last pass followed the path
    std::int64_t passSteps = 0;    // steps of the last pass grown
    // What growing the nominal pass in full cost, in growth-law evaluations
    // (0 when not known): a pass whose walk would cost more is grown in full.
    double fullPassCost = 0.0;
};

// log10 C = a + b * n, for a dependent growth constant C.
struct CnCorrelation {
    float a = 0.0f;
    float b = 0.0f;
};

// Number of histogram slots of McsResults (indices 0 to 51).
inline constexpr int kHistogramSlots = 52;

// Read-back statistics of the Monte Carlo results and their fit.
struct McsResults {
    std::string fileName;              // results file being evaluated
    std::string saveName;              // file the results are saved to
    std::int32_t sampleCount = 0;      // pass counter during a run; N after reading
    std::int32_t finiteCount = 0;      // positive results below 1e30
    std::int32_t nonPositiveCount = 0; // results counted as not positive
    std::int32_t failureCount = 0;     // nonPositiveCount + finiteCount
    float failureFraction = 0.0f;      // failureCount / N, or the share inside the classes after a fit
    float nonPositiveFraction = 0.0f;  // nonPositiveCount / N
    float maxFinite = 0.0f;            // largest positive result below 1e30
    float minValue = 0.0f;             // smallest positive result
    float upperCut = 0.0f;             // upper cut of the fitted part of the sample
    float cutValue = 0.0f;             // largest sorted result not above the upper cut
    std::int32_t countBelowCut = 0;    // index of cutValue in the sorted sample
    float mean = 0.0f;
    float stdDev = 0.0f;
    std::int16_t fitType = 0;          // FitType code
    float fitA = 0.0f;                 // parameters of the fit of value / cutValue
    float fitB = 0.0f;
    std::array<float, kHistogramSlots> classBounds{};      // upper value of each class
    std::array<float, kHistogramSlots> classCounts{};      // count of each class
    std::array<float, kHistogramSlots> classReliability{}; // reliability at each class bound
    double reliability = 0.0;          // reliability level R (1 - R is the failure probability)
    float referenceLife = 0.0f;        // reference value (life, or crack size)
    std::int16_t lifeToProbability = 0; // 1 = reference value given, 0 = reliability given
    float nominalResult = 0.0f;        // result of the nominal pass
    // How the passes of the last fast simulation after the nominal one
    // went: along its recorded path, grown in full, or stopped at their
    // threshold before any growth (the three add up to the passes run);
    // -1 when the sample did not come from one.
    std::int32_t followedPath = -1;
    std::int32_t grownInFull = -1;
    std::int32_t stoppedAtThreshold = -1;
    // Passes of the run going whose life went beyond the cycles that can be
    // counted: each is written as a run-out.
    std::int32_t beyondCount = 0;
    std::int16_t summaryShown = 0;
    std::int16_t sorted = 0;
    // 1 when the sample in memory holds fewer values than the file it was
    // read from (a value that cannot be read, or a file that ends early):
    // that file is then never written over with the sample.
    std::int16_t partialRead = 0;
    std::array<std::int16_t, kRandomVarSlots> varType{}; // types of the inputs, from the file
    std::array<float, kRandomVarSlots> varCov{};         // C.O.V.s of the inputs, from the file
    float blockMinutes = 0.0f;         // minutes per loading block, from the file
    std::int16_t loadingKind = 0;      // loading kind from the file header
    float displayFactor = 0.0f;        // sample value -> value shown on the results page
    // The sample of results, elements 1 to N (element 0 stays 0): as read,
    // then sorted ascending; results that are not positive are held as 0.
    std::vector<float> sample;

    bool operator==(const McsResults &) const = default;
};

// States of the nine random streams: non-negative doubles below 2^31, not
// necessarily integers.
struct McsSeeds {
    double c = 0.0;
    double n = 0.0;
    double kc = 0.0;
    double kth = 0.0;
    double kPrime = 0.0;
    double kt = 0.0;
    double crackSize = 0.0;
    double aspectRatio = 0.0;
    double stressScale = 0.0;
};

} // namespace zemlo::model
