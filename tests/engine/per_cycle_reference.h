#pragma once
// One problem for every growth method, and a life computed without the
// engine's growth code to hold each method's life against.
//
// The problem: a plate edge crack under a K-table of constant factor
// F = 1.12 grown from 1 to 10 mm (or until Kmax reaches Kc), Kc 60 MPa sqrt(m), Kth 0 unless a case
// sets it; Paris C 1e-11, n 3; Walker gamma 0.5; Forman C 1e-9; a Custom law
// whose second segment starts at dK 10 (C 1e-10, n 2); the two-parameter
// law with p 0.5. Loadings: a 50-point history from -80 to 200 MPa (it
// crosses zero and holds a rising pair wholly below zero, -29 to -18), the
// same history 80 MPa higher (0 to 280), and a 4-level spectrum of 200, 150,
// 100 and 50 MPa from 0 in 5, 20, 100 and 400 cycles. Residual stress
// fields: none, uniform (+60 MPa), and one that varies with depth (-150 MPa
// at the surface, +40 MPa from 10 to 20 mm, 0 at 50 mm).
//
// The reference: the cycles of one block counted here (the rising reversal
// pairs, or a rainflow count of the history closed at its largest peak), each
// cycle's Kmin, Kmax and R at the crack, the growth law written out below,
// and the growth of a block, the sum of its cycles' growth, integrated over
// the crack from the initial to the final size. Only the residual stress K
// is the engine's (the stress intensity library under the field): it is an
// input to every method alike, not a part of any growth method.
#include "engine/analysis_pass.h"
#include "engine/context.h"
#include "engine/growthconstants.h"
#include "engine/sif.h"
#include "growth_fixture.h"
#include "model/offered_options.h"
#include "units/units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zemlo::engine::testing {

enum class Loading { CrossingZero, AboveZero, Spectrum };
enum class Residual { None, Uniform, VaryingWithDepth };

struct Problem {
    std::int16_t law = model::GrowthLaw::Paris;
    std::int16_t meanStress = model::EffectOption::Account;
    Loading loading = Loading::CrossingZero;
    std::int16_t loadingOption = model::LoadingOption::ReversalToReversal;
    std::int16_t method = model::GrowthMethod::CycleByCycle;
    float kth = 0.0f;
    Residual residual = Residual::None;
    bool usUnits = false; // the program set to US units (ksi, in)
};

// The problem's constants, as the reference reads them.
struct ReferenceLaw {
    static constexpr double F = 1.12;
    static constexpr double A0 = 1.0;  // mm
    static constexpr double Af = 10.0; // mm
    static constexpr double Kc = 60.0;
    static constexpr double ParisC = 1e-11;
    static constexpr double ParisN = 3.0;
    static constexpr double Gamma = 0.5;
    static constexpr double FormanC = 1e-9;
    static constexpr double CustomFrom = 10.0; // dK where the second segment starts
    static constexpr double CustomC2 = 1e-10;
    static constexpr double CustomN2 = 2.0;
};

// The history crossing zero: 25 valley-peak pairs from a valley.
inline std::vector<float> crossingZeroHistory()
{
    return {-80, 150, 10,  120, -29, -18, -50, 90,  40,  180, 0,   140, 60, 200, -20, 110, 30,
            160, -60, 70,  20,  130, -10, 100, 50,  170, -40, 60,  5,   190, 70, 140, -70, 80,
            15,  150, -35, 60,  45,  175, -5,  95,  25,  125, -55, 115, 35,  165, -15, 85};
}

inline std::vector<float> historyOf(Loading loading)
{
    std::vector<float> h = crossingZeroHistory();
    if (loading == Loading::AboveZero)
        for (float &v : h)
            v += 80.0f;
    return h;
}

struct SpectrumLevel {
    float range;
    std::int32_t cycles;
};
inline std::vector<SpectrumLevel> spectrumLevels() { return {{200.0f, 5}, {150.0f, 20}, {100.0f, 100}, {50.0f, 400}}; }

// The problem as the program holds it when the run starts.
inline model::ProgramState problemState(const Problem &p)
{
    using namespace model;
    ProgramState s = edgeCrackState(ReferenceLaw::F);
    auto &opt = s.analysisOptions;
    opt.law = p.law;
    opt.meanStress = p.meanStress;
    opt.loadingOption = p.loadingOption;
    opt.growthMethod = p.method;
    SetOptionTags(opt);

    auto &m = s.runMaterial;
    m.c = p.law == GrowthLaw::Forman ? ReferenceLaw::FormanC : ReferenceLaw::ParisC;
    m.n = static_cast<float>(ReferenceLaw::ParisN);
    m.kc = static_cast<float>(ReferenceLaw::Kc);
    m.kth = p.kth;
    s.materialData.gamma = static_cast<float>(ReferenceLaw::Gamma);
    s.materialData.stressRatio = 0.0f;
    auto &seg = s.daDnSegments;
    seg = DaDnSegments{};
    seg.count = p.law == GrowthLaw::Custom ? 2 : 1;
    seg.ktr = {0.0f, 0.0f, static_cast<float>(ReferenceLaw::CustomFrom), 0.0f, 0.0f};
    seg.c = {0.0, m.c, ReferenceLaw::CustomC2, 0.0, 0.0};
    seg.n = {0.0f, m.n, static_cast<float>(ReferenceLaw::CustomN2), 0.0f, 0.0f};
    seg.gamma = {0.0f, static_cast<float>(ReferenceLaw::Gamma), static_cast<float>(ReferenceLaw::Gamma), 0.0f, 0.0f};
    SetEffectiveGrowthConstants(s);

    if (p.residual != Residual::None) {
        opt.residualStress = EffectOption::Account;
        auto &r = s.residualStress;
        r.coordinateMode = TableMode::Absolute;
        r.valueMode = TableMode::Absolute;
        r.name = p.residual == Residual::Uniform ? "uniform" : "varying with depth";
        if (p.residual == Residual::Uniform) {
            r.count = 2;
            r.x[1] = 0.0;
            r.x[2] = 50.0;
            r.value[1] = r.value[2] = 60.0;
        } else {
            r.count = 4;
            const double x[] = {0.0, 10.0, 20.0, 50.0};
            const double v[] = {-150.0, 40.0, 40.0, 0.0};
            for (int i = 0; i < 4; ++i) {
                r.x[static_cast<std::size_t>(i + 1)] = x[i];
                r.value[static_cast<std::size_t>(i + 1)] = v[i];
            }
        }
    }

    auto &ld = s.loadingData;
    auto &db = s.loadingDatabase;
    ld.batch = 1;
    ld.scalingFactor = 1.0f;
    if (p.loading == Loading::Spectrum) {
        opt.loadingKind = LoadingKind::Spectrum;
        const auto levels = spectrumLevels();
        db.levelCount[1] = static_cast<float>(levels.size());
        std::int32_t volume = 0;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            ld.levelValues[k + 1] = levels[k].range;
            ld.levelCycles[k + 1] = levels[k].cycles;
            volume += levels[k].cycles;
        }
        db.spectrumVolume[1] = volume;
        ld.blockVolume = volume;
        ld.stressDefinition = StressDefinition::RangeAndMinimum;
        ld.stressRange = levels[0].range;
        ld.meanOrMinStress = 0.0f;
        ld.maxStress = levels[0].range;
        ld.minStress = 0.0f;
        s.loadSequence.points.clear();
        s.loadSequence.pointCount = 0;
    } else {
        opt.loadingKind = LoadingKind::History;
        const std::vector<float> h = historyOf(p.loading);
        std::vector<float> points(h.size() + 2, 0.0f);
        std::copy(h.begin(), h.end(), points.begin() + 1);
        s.loadSequence.historyPoints = points;
        s.loadSequence.points = points;
        s.loadSequence.pointCount = static_cast<std::int32_t>(h.size());
        db.historyPointCount[1] = static_cast<std::int32_t>(h.size());
        db.spectrumVolume[1] = static_cast<std::int32_t>(h.size() / 2);
        ld.blockVolume = static_cast<std::int32_t>(h.size() / 2);
        ld.maxStress = *std::max_element(h.begin(), h.end());
        ld.minStress = *std::min_element(h.begin(), h.end());
        db.historyMax[1] = ld.maxStress;
        db.historyMin[1] = ld.minStress;
    }
    s.runState.savedLoadingKind = 0;
    // The units only change what is shown and entered: the state holds SI.
    s.nominal.n = m.n;
    units::setUpUnits(s, p.usUnits);
    units::applyLoadQuantityUnits(s);
    return s;
}

// One counted cycle of a block, by its stresses, and how often it comes.
struct CountedCycle {
    double sMin;
    double sMax;
    int count;
};

// Rainflow count (ASTM E1049, three points) of a history that repeats block
// after block: the history is closed at its largest peak, so every reversal
// closes a cycle and each cycle is whole.
inline std::vector<CountedCycle> rainflowCycles(const std::vector<float> &history)
{
    const auto n = history.size();
    const auto top = static_cast<std::size_t>(std::max_element(history.begin(), history.end()) - history.begin());
    std::vector<double> stack;
    std::vector<CountedCycle> cycles;
    for (std::size_t i = 0; i <= n; ++i) {
        stack.push_back(history[(top + i) % n]);
        while (stack.size() >= 3) {
            const double x = std::fabs(stack[stack.size() - 1] - stack[stack.size() - 2]);
            const double y = std::fabs(stack[stack.size() - 2] - stack[stack.size() - 3]);
            if (x < y)
                break;
            const double a = stack[stack.size() - 3], b = stack[stack.size() - 2];
            cycles.push_back({std::min(a, b), std::max(a, b), 1});
            stack.erase(stack.end() - 3, stack.end() - 1);
        }
    }
    return cycles;
}

// The cycles of one block as the problem's counting takes them: the rising
// pairs of reversals (a spectrum block runs from its highest level down,
// each cycle from 0 to its level), or the rainflow cycles (which the
// equivalent stress of a history counts too).
inline std::vector<CountedCycle> blockCycles(const Problem &p)
{
    std::vector<CountedCycle> cycles;
    if (p.loading == Loading::Spectrum) {
        for (const SpectrumLevel &level : spectrumLevels())
            cycles.push_back({0.0, level.range, level.cycles});
        return cycles;
    }
    const std::vector<float> h = historyOf(p.loading);
    if (p.loadingOption == model::LoadingOption::RainflowCycles ||
        p.loadingOption == model::LoadingOption::EquivalentStress)
        return rainflowCycles(h);
    for (std::size_t i = 0; i + 1 < h.size(); i += 2)
        cycles.push_back({h[i], h[i + 1], 1});
    return cycles;
}

inline int cyclesPerBlock(const std::vector<CountedCycle> &cycles)
{
    int total = 0;
    for (const CountedCycle &c : cycles)
        total += c.count;
    return total;
}

// da/dN (m per cycle) of one cycle whose load alone gives kMin and kMax and
// the residual stress kRes, by the law of the problem; the mean-stress
// option, the threshold and the material's R of 0 as the program takes
// them. An unbounded Forman rate is infinity.
inline double cycleRate(const Problem &p, double kMin, double kMax, double kRes)
{
    using namespace model;
    using L = ReferenceLaw;
    const double kMaxTotal = kMax + kRes;
    const double kMinTotal = kMin + kRes;
    if (!(kMaxTotal > 0.0))
        return 0.0; // the crack is closed all through the cycle
    const bool neglect = p.meanStress == EffectOption::Neglect;
    // With the mean stress neglected, a cycle that goes below zero counts
    // from zero.
    const bool fromZero = kMinTotal < 0.0 && neglect;
    const double range = fromZero ? kMaxTotal : kMax - kMin;
    const double r = fromZero ? 0.0 : kMinTotal / kMaxTotal;
    switch (p.law) {
    case GrowthLaw::Forman: {
        if (range < p.kth)
            return 0.0;
        const double denominator = r >= 0.0 ? (1.0 - r) * L::Kc - range : L::Kc - kMaxTotal;
        if (!(denominator > 0.0))
            return INFINITY;
        return L::FormanC * std::pow(r >= 0.0 ? range : kMaxTotal, L::ParisN) / denominator;
    }
    case GrowthLaw::Walker:
        if (range < p.kth)
            return 0.0;
        return L::ParisC * std::pow(range, L::ParisN) / std::pow(1.0 - r, (1.0 - L::Gamma) * L::ParisN);
    case GrowthLaw::TwoParam:
        if (range < p.kth)
            return 0.0;
        return L::ParisC * std::pow(std::pow(kMaxTotal, L::Gamma) * std::pow(range, 1.0 - L::Gamma), L::ParisN);
    default: {
        // Paris and Custom: with the mean stress accounted for, the range of
        // the material's R (0) that grows the crack as this one does,
        // 1.5 dK / (1.5 - R), R taken at most 0.5.
        const double effective = neglect ? range : 1.5 * range / (1.5 - std::min(r, 0.5));
        if (effective < p.kth)
            return 0.0;
        if (p.law == GrowthLaw::Custom && effective > L::CustomFrom)
            return L::CustomC2 * std::pow(effective, L::CustomN2);
        return L::ParisC * std::pow(effective, L::ParisN);
    }
    }
}

// The residual stress K of the problem at a crack of depth a (mm).
class ResidualK {
public:
    explicit ResidualK(const Problem &p) : s_(problemState(p)), ctx_(s_), on_(p.residual != Residual::None) {}
    double operator()(double a)
    {
        if (!on_)
            return 0.0;
        double kRes = 0.0, k = 0.0, kResC = 0.0, kC = 0.0, f = 0.0, fC = 0.0;
        s_.crack.depth = a;
        ComputeSif(ctx_, a, kRes, k, kResC, kC, f, fC);
        return kRes;
    }

private:
    model::ProgramState s_;
    EngineContext ctx_;
    bool on_;
};

// The growth of one block at a crack of depth a (mm per block).
inline double blockGrowth(const Problem &p, const std::vector<CountedCycle> &cycles, double a, double kRes)
{
    const double pi = 3.14159265358979323846;
    const double perStress = ReferenceLaw::F * std::sqrt(pi * a / 1000.0);
    double growth = 0.0;
    for (const CountedCycle &c : cycles)
        growth += c.count * cycleRate(p, perStress * c.sMin, perStress * c.sMax, kRes);
    return 1000.0 * growth;
}

// The largest total Kmax of a block at a crack of depth a (mm).
inline double blockKMax(const std::vector<CountedCycle> &cycles, double a, double kRes)
{
    const double pi = 3.14159265358979323846;
    double sMax = 0.0;
    for (const CountedCycle &c : cycles)
        sMax = std::max(sMax, c.sMax);
    return ReferenceLaw::F * sMax * std::sqrt(pi * a / 1000.0) + kRes;
}

// The crack at which the run ends: the final crack, or the crack at which
// the largest Kmax of the block reaches Kc when that comes first.
inline double endCrack(const Problem &p)
{
    const std::vector<CountedCycle> cycles = blockCycles(p);
    ResidualK kRes(p);
    auto breaks = [&](double a) { return blockKMax(cycles, a, kRes(a)) >= ReferenceLaw::Kc; };
    if (!breaks(ReferenceLaw::Af))
        return ReferenceLaw::Af;
    double lo = ReferenceLaw::A0, hi = ReferenceLaw::Af;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (breaks(mid) ? hi : lo) = mid;
    }
    return lo;
}

// The life in load cycles from the initial crack to the end crack: blocks =
// integral of da / (growth of a block), by Simpson's rule over ln a.
inline double referenceLife(const Problem &p)
{
    const std::vector<CountedCycle> cycles = blockCycles(p);
    ResidualK kRes(p);
    const int intervals = 4000;
    const double u0 = std::log(ReferenceLaw::A0), u1 = std::log(endCrack(p));
    const double h = (u1 - u0) / intervals;
    double sum = 0.0;
    for (int i = 0; i <= intervals; ++i) {
        const double a = std::exp(u0 + i * h);
        const double g = blockGrowth(p, cycles, a, kRes(a));
        const double w = (i == 0 || i == intervals) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        sum += w * a / g; // da = a du
    }
    return sum * h / 3.0 * cyclesPerBlock(cycles);
}

// The engine's run of the problem, as Run > Calculate makes it.
struct EngineRun {
    explicit EngineRun(model::ProgramState state) : s(std::move(state)), ctx(s) {}
    model::ProgramState s;
    EngineContext ctx;
    RecordingHost host;
    PassView view;
    // The life in load cycles.
    double run()
    {
        AnalysisPass pass(ctx, host, view);
        pass.run();
        return s.growthLoop.cycles;
    }
};

inline std::string describe(const Problem &p)
{
    using namespace model;
    std::string text = GrowthLawCaption(p.law);
    text += p.meanStress == EffectOption::Neglect ? " Neglect" : " Account";
    text += p.loading == Loading::CrossingZero ? ", history crossing zero"
            : p.loading == Loading::AboveZero  ? ", history above zero"
                                               : ", spectrum";
    text += std::string(", ") + LoadingOptionCaption(p.loadingOption) + ", " + GrowthMethodCaption(p.method);
    if (p.kth > 0.0f)
        text += ", Kth " + std::to_string(static_cast<int>(p.kth));
    if (p.residual == Residual::Uniform)
        text += ", uniform residual stress";
    else if (p.residual == Residual::VaryingWithDepth)
        text += ", residual stress varying with depth";
    if (p.usUnits)
        text += ", US units";
    return text;
}

} // namespace zemlo::engine::testing
