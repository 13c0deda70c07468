#pragma once
// Material data: the current material, its da/dN segments, and the material
// database in memory with its browsing state.
#include "model/common.h"

namespace zemlo::model {

// The current material. Values in SI units (MPa, MPa√m, mm; da/dN in m per cycle).
struct MaterialData {
    int16 source = DataSource::Keyboard;
    std::string name = "???";
    int16 dbBatch = 0;
    int16 dbSet = 0;
    std::string lawName = "Paris";
    float gamma = 0.5f;            // third law constant (Walker gamma, two-parameter p)
    float stressRatio = 0.0f;      // R of the da/dN data
    float youngsModulus = 210000.0f;
    double cyclicCoefficient = 1000.0;        // K' in use (a Monte Carlo pass stores its sample)
    double cyclicCoefficientNominal = 1000.0; // K' as entered
    double cyclicExponent = 0.2;   // n'
    float cyclicYieldStress = 300.0f;
    double poissonRatio = 0.3;
    double blockSize = 0.003;      // material length r, mm
};

// The da/dN curve in 1 to 4 power-law segments; arrays 0..4, element 0 stays 0.
struct DaDnSegments {
    int16 count = 3;
    int16 shown = 1;
    std::array<double, 5> c{0.0, 6.9e-12, 4.07e-12, 2.96e-12, 0.0};
    std::array<float, 5> n{0.0f, 3.0f, 3.2f, 3.3f, 0.0f};
    std::array<float, 5> ktr{0.0f, 4.0f, 14.0f, 24.0f, 0.0f}; // lower bound of each segment; 1 = Kth
    std::array<float, 5> gamma{0.0f, 0.5f, 0.4f, 0.0f, 0.0f};
};

struct LawMenuPurpose {
    enum : int16 { CurrentMaterialLaw = 0, DatabaseSetLaw = 2 };
};

// What the growth-law pop-up menu was opened for.
struct PopupContext {
    int16 lawMenuPurpose = LawMenuPurpose::CurrentMaterialLaw;
    float lawMenuColumn = 0.0f;
};

// The material database in memory: 20 batches of up to 6 sets of up to 4 segments.
// Indexed [batch][set][segment]; index 0 of every dimension holds no data.
struct MaterialDatabase {
    static constexpr int MaxBatches = 20;
    static constexpr int MaxSets = 6;
    static constexpr int MaxSegments = 4;

    template <typename T> using BySet = std::array<std::array<T, 7>, 21>;         // [0..20][0..6]
    template <typename T> using ByWideSet = std::array<std::array<T, 11>, 21>;    // [0..20][0..10]
    template <typename T> using BySegment = std::array<std::array<std::array<T, 5>, 11>, 21>; // [0..20][0..10][0..4]

    std::array<std::string, 22> batchDescription{}; // [0..21]
    std::array<float, 21> setCount{};               // whole number 0..6 held as a single
    BySet<std::string> setName{};
    ByWideSet<float> stressRatio{};
    BySet<float> kc{};
    BySet<float> law{};                             // GrowthLaw held as a single
    ByWideSet<int16> segmentCount{};
    BySegment<float> kthKtr{};
    BySegment<float> n{};
    BySegment<double> c{};
    BySegment<float> gammaP{};
    BySet<std::string> reference{};
    BySet<float> cyclicCoefficient{};
    BySet<float> cyclicExponent{};
    BySet<float> youngsModulus{};
    BySet<float> cyclicYieldStress{};
    BySet<float> poissonRatio{};
    BySet<float> blockSize{};

    // Scatter of the five random material variables (C, n, Kc, Kth, K').
    BySet<float> cDistrType{}, cDistrCov{}, cDistrA{}, cDistrB{}, cDistrXmin{}, cDistrXmax{};
    BySet<float> nDistrType{}, nDistrCov{}, nDistrA{}, nDistrB{}, nDistrXmin{}, nDistrXmax{};
    BySet<float> kcDistrType{}, kcDistrCov{}, kcDistrA{}, kcDistrB{}, kcDistrXmin{}, kcDistrXmax{};
    BySet<float> kthDistrType{}, kthDistrCov{}, kthDistrA{}, kthDistrB{}, kthDistrXmin{}, kthDistrXmax{};
    BySet<float> kPrimeDistrType{}, kPrimeDistrCov{}, kPrimeDistrA{}, kPrimeDistrB{}, kPrimeDistrXmin{},
        kPrimeDistrXmax{};
};

// Browsing and editing state of the material database frame.
struct MaterialDbState {
    int16 batchCount = 0;     // 0..20
    int16 batch = 0;          // batch shown
    int16 set = 0;            // column marked in Edit mode, 0..5; -1 none
    int16 selectedBatch = 0;
    int16 selectedSet = 0;
    int16 changed = 0;        // 1 = edits not yet written
    int16 editSetCount = 0;
    int16 setCheck = 0;
    std::string focusText;
    std::array<int16, 7> shownSegment{}; // element column + 1 (1..6)
    int16 fileKnown = 0;
};

} // namespace zemlo::model
