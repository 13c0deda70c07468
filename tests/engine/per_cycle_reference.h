#pragma once
// One problem for every growth method, and a life computed without the
// engine's growth code to hold each method's life against.
//
// The problem: a plate edge crack under a K-table of constant factor
// F = 1.12 grown from 1 to 10 mm (or until Kmax reaches Kc), Kc 60 MPa sqrt(m), Kth 0 unless a case
// sets it; Paris C 1e-11, n 3; Walker gamma 0.5 (a case may set another
// gamma, and multiply both C for a short life); Forman C 1e-9; a Custom law
// whose second segment starts at dK 10 (C 1e-10, n 2); the two-parameter
// law with p 0.5. Loadings: a 50-point history from -80 to 200 MPa (it
// crosses zero and holds a rising pair wholly below zero, -29 to -18), the
// same history 80 MPa higher (0 to 280), and a 4-level spectrum of 200, 150,
// 100 and 50 MPa from 0 in 5, 20, 100 and 400 cycles. Residual stress
// fields: none, uniform (+60 MPa), and one that varies with depth (-150 MPa
// at the surface, +40 MPa from 10 to 20 mm, 0 at 50 mm).
//
// Other cracks: a K-table whose factor rises from 1.12 to 3.0 over 20 mm;
// a semi-elliptical surface crack (a/c 0.5) in a plate 20 mm thick, which
// grows at its deepest point and at the surface; a centre crack in a plate
// 200 mm wide; an edge crack in a plate 25 mm deep under bending (+1 at the
// edge to -1 at the far side); and an edge crack under a crack loading that
// falls with depth, by the weight function; an internal axial
// semi-elliptical crack (a/c 0.5) in the wall of a pipe of inner radius
// 200 mm and wall 20 mm (t/Ri 0.1), under a uniform hoop stress or under
// wall bending (+1 at the inner surface to -1 at the outer), which grows at
// its deepest point and at the surface. A case may start from another
// initial crack, and may turn the problem over: the crack loading and every
// stress of the loading negated, which loads the crack as the problem does.
//
// The reference: the cycles of one block counted here (the rising reversal
// pairs, or a rainflow count of the history closed at its largest peak), each
// cycle's Kmin, Kmax and R at the crack, the growth law written out below,
// and the growth of a block, the sum of its cycles' growth, integrated over
// the crack from the initial to the final size (a crack with two points:
// both points together, by Runge-Kutta steps of whole blocks; a life of
// fewer than 200 blocks: the sum of its cycles in their order). Only K
// itself is the engine's where no closed form gives it (the stress
// intensity library under the field or the crack loading): it is an input
// to every method alike, not a part of any growth method.
#include "engine/analysis_pass.h"
#include "engine/block_methods.h"
#include "engine/context.h"
#include "engine/growthconstants.h"
#include "engine/sif.h"
#include "growth_fixture.h"
#include "model/offered_options.h"
#include "units/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zemlo::engine::testing {

enum class Loading { CrossingZero, AboveZero, Spectrum, Constant, TwoPoints, TwoPointsFalling, ThreePoints };
enum class Residual { None, Uniform, UniformCompressive, VaryingWithDepth, CompressiveBelowSurface };
enum class Shape {
    EdgeKTable,
    RisingKTable,
    SurfaceCrack,
    CentreCrack,
    EdgeBending,
    WeightFunction,
    CylinderSurfaceCrack,
    CylinderBending
};

struct Problem {
    std::int16_t law = model::GrowthLaw::Paris;
    std::int16_t meanStress = model::EffectOption::Account;
    Loading loading = Loading::CrossingZero;
    std::int16_t loadingOption = model::LoadingOption::ReversalToReversal;
    std::int16_t method = model::GrowthMethod::CycleByCycle;
    float kth = 0.0f;
    Residual residual = Residual::None;
    bool usUnits = false; // the program set to US units (ksi, in)
    Shape shape = Shape::EdgeKTable;
    double a0 = 1.0;         // initial crack, mm
    double cFactor = 1.0;    // on the law's C: a short life
    double gamma = 0.5;      // Walker's and the two-parameter law's
    bool turnedOver = false; // the crack loading and the loading negated
    double kc = 60.0;        // the toughness
    double af = 10.0;        // final crack, mm
    double targetLife = 0.0; // a final life (cycles) in place of the final crack
    int constantCycles = 10000; // cycles of a block of constant amplitude
    // The switches of a probabilistic run's passes (the run is then a
    // probabilistic one, without the fast simulation), and the sampled
    // stress scale.
    bool neglectKth = false;
    bool neglectKc = false;
    double stressScale = 1.0;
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

// Constant amplitude, 0 to 100 MPa, as valley-peak pairs.
inline std::vector<float> constantHistory(int cycles)
{
    std::vector<float> h(static_cast<std::size_t>(2 * cycles), 0.0f);
    for (std::size_t i = 1; i < h.size(); i += 2)
        h[i] = 100.0f;
    return h;
}

inline std::vector<float> historyOf(const Problem &p)
{
    if (p.loading == Loading::Constant)
        return constantHistory(p.constantCycles);
    // Histories of two and three points: one cycle from 0 to 200 MPa.
    if (p.loading == Loading::TwoPoints)
        return {0.0f, 200.0f};
    if (p.loading == Loading::TwoPointsFalling)
        return {200.0f, 0.0f};
    if (p.loading == Loading::ThreePoints)
        return {0.0f, 200.0f, 0.0f};
    const Loading loading = p.loading;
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
    auto &g = s.geometry;
    auto &cl = s.crackLoading;
    s.crack.initialDepth = p.a0;
    s.crack.finalDepth = p.af;
    if (p.targetLife > 0.0) {
        s.runSettings.endCriterion = EndCriterion::FinalLife;
        s.runSettings.targetLife = static_cast<std::int32_t>(p.targetLife);
    }
    s.crack.minSize = std::min(s.crack.minSize, 0.1 * p.a0);
    switch (p.shape) {
    case Shape::EdgeKTable:
        break;
    case Shape::RisingKTable:
        cl.count = 3;
        cl.x[2] = 20.0;
        cl.x[3] = 1000.0;
        cl.value[2] = cl.value[3] = 3.0;
        break;
    case Shape::SurfaceCrack:
        g.crackCase = CrackCase::SemiElliptical;
        g.ellipticalCrack = 1;
        s.dimensions.thickness[GeometryClass::Plate] = 20.0;
        s.crack.initialAspect = 0.5;
        s.crack.minAspect = 0.05;
        s.crack.maxSize = 19.0;
        cl = CrackLoading{};
        break;
    case Shape::CentreCrack:
        g.crackCase = CrackCase::Central;
        g.width = 200.0;
        cl = CrackLoading{};
        break;
    case Shape::EdgeBending:
        g.width = 25.0;
        s.crack.maxSize = 24.0;
        cl = CrackLoading{};
        cl.value[2] = -1.0; // bending: +1 at the edge, -1 at the far side
        break;
    case Shape::CylinderSurfaceCrack:
    case Shape::CylinderBending:
        g.componentClass = GeometryClass::Cylinder;
        g.cylinderSide = CylinderSide::Internal;
        g.cylinderCase = CylinderCrackCase::AxialSemiElliptical;
        g.ellipticalCrack = 1;
        g.tOverRiIndex = 0;
        g.tOverRi = 0.1f;
        s.dimensions.width[GeometryClass::Cylinder] = g.width = 200.0;
        s.dimensions.thickness[GeometryClass::Cylinder] = g.thickness = 20.0;
        s.crack.initialAspect = 0.5;
        s.crack.minAspect = 0.05;
        s.crack.maxSize = 19.0;
        cl = CrackLoading{};
        if (p.shape == Shape::CylinderBending)
            cl.value[2] = -1.0;
        break;
    case Shape::WeightFunction: {
        cl = CrackLoading{};
        cl.coordinateMode = TableMode::Absolute;
        cl.count = 4;
        const double x[] = {0.0, 5.0, 20.0, 100.0};
        const double v[] = {1.0, 0.6, 0.4, 0.4};
        for (int i = 0; i < 4; ++i) {
            cl.x[static_cast<std::size_t>(i + 1)] = x[i];
            cl.value[static_cast<std::size_t>(i + 1)] = v[i];
        }
        break;
    }
    }
    if (p.shape != Shape::EdgeKTable && p.shape != Shape::RisingKTable)
        cl.sifMethod = SifMethod::WeightFunction;
    auto &opt = s.analysisOptions;
    opt.law = p.law;
    opt.meanStress = p.meanStress;
    opt.loadingOption = p.loadingOption;
    opt.growthMethod = p.method;
    SetOptionTags(opt);

    auto &m = s.runMaterial;
    m.c = p.cFactor * (p.law == GrowthLaw::Forman ? ReferenceLaw::FormanC : ReferenceLaw::ParisC);
    m.n = static_cast<float>(ReferenceLaw::ParisN);
    m.kc = static_cast<float>(p.kc);
    m.kth = p.kth;
    s.materialData.gamma = static_cast<float>(p.gamma);
    s.materialData.stressRatio = 0.0f;
    auto &seg = s.daDnSegments;
    seg = DaDnSegments{};
    seg.count = p.law == GrowthLaw::Custom ? 2 : 1;
    seg.ktr = {0.0f, 0.0f, static_cast<float>(ReferenceLaw::CustomFrom), 0.0f, 0.0f};
    seg.c = {0.0, m.c, p.cFactor * ReferenceLaw::CustomC2, 0.0, 0.0};
    seg.n = {0.0f, m.n, static_cast<float>(ReferenceLaw::CustomN2), 0.0f, 0.0f};
    seg.gamma = {0.0f, static_cast<float>(p.gamma), static_cast<float>(p.gamma), 0.0f, 0.0f};
    SetEffectiveGrowthConstants(s);

    if (p.residual != Residual::None) {
        opt.residualStress = EffectOption::Account;
        auto &r = s.residualStress;
        r.coordinateMode = TableMode::Absolute;
        r.valueMode = TableMode::Absolute;
        r.name = p.residual == Residual::VaryingWithDepth ? "varying with depth" : "uniform";
        if (p.residual == Residual::Uniform || p.residual == Residual::UniformCompressive) {
            r.count = 2;
            r.x[1] = 0.0;
            r.x[2] = 50.0;
            r.value[1] = r.value[2] = p.residual == Residual::Uniform ? 60.0 : -60.0;
        } else if (p.residual == Residual::CompressiveBelowSurface) {
            // None at the surface, compressive from 2 to 6 mm deep on.
            r.count = 4;
            const double x[] = {0.0, 2.0, 6.0, 50.0};
            const double v[] = {0.0, 0.0, -250.0, -250.0};
            for (int i = 0; i < 4; ++i) {
                r.x[static_cast<std::size_t>(i + 1)] = x[i];
                r.value[static_cast<std::size_t>(i + 1)] = v[i];
            }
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
        const std::vector<float> h = historyOf(p);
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
    if (p.turnedOver) {
        for (int i = 1; i <= cl.count; ++i)
            cl.value[static_cast<std::size_t>(i)] = -cl.value[static_cast<std::size_t>(i)];
        if (p.loading == Loading::Spectrum) {
            ld.stressRange = -ld.stressRange; // each level from 0 down to minus its range
        } else {
            for (float &v : s.loadSequence.historyPoints)
                v = -v;
            s.loadSequence.points = s.loadSequence.historyPoints;
            std::swap(db.historyMax[1], db.historyMin[1]);
            db.historyMax[1] = -db.historyMax[1];
            db.historyMin[1] = -db.historyMin[1];
        }
        std::swap(ld.maxStress, ld.minStress);
        ld.maxStress = -ld.maxStress;
        ld.minStress = -ld.minStress;
    }
    s.runState.savedLoadingKind = 0;
    if (p.neglectKth || p.neglectKc) {
        opt.analysisKind = AnalysisKind::Probabilistic;
        s.mcsOptions.fastSimulation = 0;
        s.mcsOptions.neglectKth = p.neglectKth ? 1 : 0;
        s.mcsOptions.neglectKthChoice = s.mcsOptions.neglectKth;
        s.mcsOptions.neglectKc = p.neglectKc ? 1 : 0;
    }
    s.sampled.stressScale = static_cast<float>(p.stressScale);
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
        const double v = history[(top + i) % n];
        if (!stack.empty() && stack.back() == v)
            continue; // no reversal
        stack.push_back(v);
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
// pairs of reversals (a spectrum block runs from its last level to its
// first, here from 50 up to 200 MPa, each cycle from 0 to its level), or
// the rainflow cycles (which the equivalent stress of a history counts too).
inline std::vector<CountedCycle> blockCycles(const Problem &p)
{
    std::vector<CountedCycle> cycles;
    if (p.loading == Loading::Spectrum) {
        const std::vector<SpectrumLevel> levels = spectrumLevels();
        for (auto level = levels.rbegin(); level != levels.rend(); ++level)
            cycles.push_back({0.0, level->range, level->cycles});
        return cycles;
    }
    const std::vector<float> h = historyOf(p);
    if (p.loadingOption == model::LoadingOption::RainflowCycles ||
        p.loadingOption == model::LoadingOption::EquivalentStress)
        return rainflowCycles(h);
    if (p.loading == Loading::TwoPointsFalling)
        return {{0.0, 200.0, 1}}; // the rising pair across the join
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
    const double c = p.cFactor * L::ParisC;
    const double kth = p.neglectKth ? 0.0 : p.kth;
    switch (p.law) {
    case GrowthLaw::Forman: {
        if (range < kth)
            return 0.0;
        const double denominator = r >= 0.0 ? (1.0 - r) * p.kc - range : p.kc - kMaxTotal;
        if (!(denominator > 0.0))
            return INFINITY;
        return p.cFactor * L::FormanC * std::pow(r >= 0.0 ? range : kMaxTotal, L::ParisN) / denominator;
    }
    case GrowthLaw::Walker:
        if (range < kth)
            return 0.0;
        return c * std::pow(range, L::ParisN) / std::pow(1.0 - r, (1.0 - p.gamma) * L::ParisN);
    case GrowthLaw::TwoParam:
        if (range < kth)
            return 0.0;
        return c * std::pow(std::pow(kMaxTotal, p.gamma) * std::pow(range, 1.0 - p.gamma), L::ParisN);
    default: {
        // Paris and Custom: with the mean stress accounted for, the range of
        // the material's R (0) that grows the crack as this one does,
        // 1.5 dK / (1.5 - R), R taken at most 0.5.
        const double effective = neglect ? range : 1.5 * range / (1.5 - std::min(r, 0.5));
        if (effective < kth)
            return 0.0;
        if (p.law == GrowthLaw::Custom && effective > L::CustomFrom)
            return p.cFactor * L::CustomC2 * std::pow(effective, L::CustomN2);
        return c * std::pow(effective, L::ParisN);
    }
    }
}

// K at the crack's two points: per unit stress of the loading, and of the
// residual stress field.
struct CrackK {
    double unitA = 0.0;
    double unitC = 0.0;
    double residualA = 0.0;
    double residualC = 0.0;
};

// Whether the crack has a surface point that grows on its own.
inline bool hasTwoPoints(const Problem &p)
{
    return p.shape == Shape::SurfaceCrack || p.shape == Shape::CylinderSurfaceCrack ||
           p.shape == Shape::CylinderBending;
}

// K of the problem at a crack of depth a and half length c (mm): the
// K-tables by their factor, the rest from the stress intensity library. A
// problem turned over is taken upright: its K per unit stress and its
// stresses change sign together.
class KAtCrack {
public:
    explicit KAtCrack(const Problem &p) : p_(upright(p)), s_(problemState(p_)), ctx_(s_) {}
    // The load's K scaled by the sampled stress scale.
    CrackK operator()(double a, double c)
    {
        CrackK k = unscaled(a, c);
        k.unitA *= p_.stressScale;
        k.unitC *= p_.stressScale;
        return k;
    }

private:
    CrackK unscaled(double a, double c)
    {
        const double pi = 3.14159265358979323846;
        CrackK k;
        const bool table = p_.shape == Shape::EdgeKTable || p_.shape == Shape::RisingKTable;
        if (table) {
            const double f = p_.shape == Shape::EdgeKTable ? ReferenceLaw::F
                                                           : ReferenceLaw::F + (3.0 - ReferenceLaw::F) * std::min(a, 20.0) / 20.0;
            k.unitA = f * std::sqrt(pi * a / 1000.0);
        }
        if (table && p_.residual == Residual::None)
            return k;
        double kRes = 0.0, kA = 0.0, kResC = 0.0, kC = 0.0, f = 0.0, fC = 0.0;
        s_.crack.depth = a;
        s_.crack.halfLength = c;
        s_.crack.aspect = a / c;
        ComputeSif(ctx_, a, kRes, kA, kResC, kC, f, fC);
        if (!table) {
            k.unitA = kA;
            k.unitC = hasTwoPoints(p_) ? kC : 0.0;
        }
        k.residualA = kRes;
        k.residualC = hasTwoPoints(p_) ? kResC : 0.0;
        return k;
    }
    static Problem upright(Problem p)
    {
        p.turnedOver = false;
        return p;
    }
    Problem p_;
    model::ProgramState s_;
    EngineContext ctx_;
};

// The growth of one block at one point (mm per block), whose K per unit
// stress is unitK.
inline double blockGrowthAt(const Problem &p, const std::vector<CountedCycle> &cycles, double unitK, double kRes)
{
    double growth = 0.0;
    for (const CountedCycle &c : cycles)
        growth += c.count * cycleRate(p, unitK * c.sMin, unitK * c.sMax, kRes);
    return 1000.0 * growth;
}

// The largest total Kmax of a block at one point.
inline double blockKMaxAt(const std::vector<CountedCycle> &cycles, double unitK, double kRes)
{
    double sMax = 0.0;
    for (const CountedCycle &c : cycles)
        sMax = std::max(sMax, c.sMax);
    return sMax * unitK + kRes;
}

// Whether a cycle of total Kmax kMax breaks the crack: Kmax reaches Kc,
// unless the pass neglects the toughness; a Forman rate has its pole
// there, so that law breaks the crack whatever the switch.
inline bool kMaxBreaks(const Problem &p, double kMax)
{
    return kMax >= p.kc && (!p.neglectKc || p.law == model::GrowthLaw::Forman);
}

inline bool breaksAt(const Problem &p, const std::vector<CountedCycle> &cycles, const CrackK &k)
{
    return kMaxBreaks(p, blockKMaxAt(cycles, k.unitA, k.residualA)) ||
           kMaxBreaks(p, blockKMaxAt(cycles, k.unitC, k.residualC));
}

// How the run ends.
enum class SumEnd { FinalCrack, Breaks, StopsGrowing, TargetLife, ShapeOutOfRange };
inline const char *sumEndName(SumEnd e)
{
    switch (e) {
    case SumEnd::FinalCrack:
        return "the final crack";
    case SumEnd::Breaks:
        return "fracture";
    case SumEnd::StopsGrowing:
        return "an arrest";
    case SumEnd::TargetLife:
        return "the target life";
    case SumEnd::ShapeOutOfRange:
        return "a crack shape out of range";
    }
    return "";
}

// The reference run: the life in load cycles, the depth at which it ends
// (the final crack, the crack at which the largest Kmax of the block
// reaches Kc when that comes first, or the crack at which no cycle of the
// block grows it any more) and how it ends.
struct ReferenceRun {
    double life = 0.0;
    double endDepth = 0.0;
    double endHalfLength = 0.0; // of a crack with two points
    SumEnd end = SumEnd::FinalCrack;
};

// A crack with one point: blocks = integral of da / (growth of a block),
// by Simpson's rule over ln a, up to the end crack found by bisection: the
// crack that breaks, or the first crack the block does not grow.
inline ReferenceRun referenceRunOnePoint(const Problem &p)
{
    const std::vector<CountedCycle> cycles = blockCycles(p);
    KAtCrack kAt(p);
    auto breaks = [&](double a) { return breaksAt(p, cycles, kAt(a, 1e8)); };
    auto grows = [&](double a) {
        const CrackK k = kAt(a, 1e8);
        return blockGrowthAt(p, cycles, k.unitA, k.residualA) > 0.0;
    };
    auto bisect = [](double lo, double hi, const std::function<bool(double)> &beyond) {
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            (beyond(mid) ? hi : lo) = mid;
        }
        return lo;
    };
    double end = p.af;
    SumEnd how = SumEnd::FinalCrack;
    if (breaks(end)) {
        end = bisect(p.a0, p.af, breaks);
        how = SumEnd::Breaks;
    }
    if (!grows(p.a0))
        return {INFINITY, p.a0, 0.0, SumEnd::StopsGrowing};
    const int scan = 2000;
    for (int i = 1; i <= scan; ++i) {
        const double a = p.a0 * std::pow(end / p.a0, static_cast<double>(i) / scan);
        if (!grows(a)) {
            const double before = p.a0 * std::pow(end / p.a0, static_cast<double>(i - 1) / scan);
            end = bisect(before, a, [&](double x) { return !grows(x); });
            how = SumEnd::StopsGrowing;
            break;
        }
    }
    const int intervals = 4000;
    const double u0 = std::log(p.a0), u1 = std::log(end);
    const double h = (u1 - u0) / intervals;
    double sum = 0.0;
    for (int i = 0; i <= intervals; ++i) {
        const double a = i == 0 ? p.a0 : i == intervals ? end : std::exp(u0 + i * h);
        const CrackK k = kAt(a, 1e8);
        const double g = blockGrowthAt(p, cycles, k.unitA, k.residualA);
        const double w = (i == 0 || i == intervals) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        sum += w * a / g; // da = a du
    }
    return {sum * h / 3.0 * cyclesPerBlock(cycles), end, 0.0, how};
}

// A crack with two points, its cycles in their order from the crack
// (a, c) after `life` cycles at the start of a block: each cycle tested at
// the crack before it, where its Kmax at either point reaching Kc breaks
// the crack (placed where that cycle's Kmax reaches Kc within the growth
// of the cycle before, or at the crack before that growth when it breaks
// there already), and at the crack it grew to, where a cycle that carries
// the crack to its own Kc breaks it within its growth (at the first crack
// of it where its Kmax reaches Kc). The run ends at the final depth too.
inline ReferenceRun twoPointsInOrder(const Problem &p, double a, double c, double life)
{
    const std::vector<CountedCycle> cycles = blockCycles(p);
    KAtCrack kAt(p);
    auto breaksUnder = [&](const CountedCycle &cycle, double x, double y) {
        const CrackK k = kAt(x, y);
        return kMaxBreaks(p, k.unitA * cycle.sMax + k.residualA) || kMaxBreaks(p, k.unitC * cycle.sMax + k.residualC);
    };
    // The first share of a growth from (a0, c0) to (a1, c1) at which the
    // cycle breaks the crack: a scan, then bisection.
    auto firstShare = [&](const CountedCycle &cycle, double a0, double c0, double a1, double c1) {
        auto at = [&](double t) { return breaksUnder(cycle, a0 + t * (a1 - a0), c0 + t * (c1 - c0)); };
        if (at(0.0))
            return 0.0;
        double lo = 0.0, hi = 1.0;
        for (int i = 1; i <= 64; ++i) {
            if (at(i / 64.0)) {
                hi = i / 64.0;
                break;
            }
            lo = i / 64.0;
        }
        for (int i = 0; i < 50; ++i) {
            const double mid = 0.5 * (lo + hi);
            (at(mid) ? hi : lo) = mid;
        }
        return hi;
    };
    double beforeA = a, beforeC = c;
    for (;;)
        for (const CountedCycle &cycle : cycles)
            for (int i = 0; i < cycle.count; ++i) {
                life += 1.0;
                if (breaksUnder(cycle, a, c)) {
                    const double t = firstShare(cycle, beforeA, beforeC, a, c);
                    return {life, beforeA + t * (a - beforeA), beforeC + t * (c - beforeC), SumEnd::Breaks};
                }
                const CrackK k = kAt(a, c);
                beforeA = a;
                beforeC = c;
                a += 1000.0 * cycleRate(p, k.unitA * cycle.sMin, k.unitA * cycle.sMax, k.residualA);
                c += 1000.0 * cycleRate(p, k.unitC * cycle.sMin, k.unitC * cycle.sMax, k.residualC);
                if (!std::isfinite(a) || !std::isfinite(c) || breaksUnder(cycle, a, c)) {
                    // A rate without bound carries the crack past Kc at once.
                    if (!std::isfinite(a) || !std::isfinite(c))
                        return {life, beforeA, beforeC, SumEnd::Breaks};
                    const double t = firstShare(cycle, beforeA, beforeC, a, c);
                    return {life, beforeA + t * (a - beforeA), beforeC + t * (c - beforeC), SumEnd::Breaks};
                }
                if (a >= p.af)
                    return {life, p.af, c, SumEnd::FinalCrack};
            }
}

// A crack with two points: both grow together, by classic Runge-Kutta steps
// in blocks that each grow the deepest point by 0.2 % of its size; the last
// step ends at the final depth, at the crack that breaks, or at the first
// crack whose shape leaves the range of its K (a/c above 1, on a plate from
// 2, or below the problem's smallest a/c of 0.05), found by bisection of
// that step. A crack that breaks breaks where its cycles in their order
// break it: the last blocks before it (the last 5 % of the blocks, at least
// 20) run in order from the crack the steps reach at a whole block, since
// near Kc a block's growth is no average of its cycles (a Forman rate near
// its pole carries the crack by much in one cycle).
inline ReferenceRun referenceRunTwoPoints(const Problem &p)
{
    const std::vector<CountedCycle> cycles = blockCycles(p);
    KAtCrack kAt(p);
    struct Rate {
        double a, c;
    };
    auto rate = [&](double a, double c) {
        const CrackK k = kAt(a, c);
        return Rate{blockGrowthAt(p, cycles, k.unitA, k.residualA), blockGrowthAt(p, cycles, k.unitC, k.residualC)};
    };
    auto step = [&](double a, double c, double h) {
        const Rate k1 = rate(a, c);
        const Rate k2 = rate(a + 0.5 * h * k1.a, c + 0.5 * h * k1.c);
        const Rate k3 = rate(a + 0.5 * h * k2.a, c + 0.5 * h * k2.c);
        const Rate k4 = rate(a + h * k3.a, c + h * k3.c);
        return Rate{a + h / 6.0 * (k1.a + 2.0 * k2.a + 2.0 * k3.a + k4.a),
                    c + h / 6.0 * (k1.c + 2.0 * k2.c + 2.0 * k3.c + k4.c)};
    };
    auto leavesShape = [&](const Rate &y) {
        const double aspect = y.a / y.c;
        return aspect < 0.05 || (p.shape == Shape::SurfaceCrack ? aspect >= 2.0 : aspect > 1.0);
    };
    auto ends = [&](const Rate &y) { return y.a >= p.af || breaksAt(p, cycles, kAt(y.a, y.c)) || leavesShape(y); };
    // The steps up to `until` whole blocks (or to the end when it comes
    // first): the crack reached and its blocks, or the end.
    struct Reached {
        Rate y;
        double blocks;
        std::optional<ReferenceRun> end;
    };
    auto grow = [&](double until) {
        Rate y{p.a0, p.a0 / 0.5};
        double blocks = 0.0;
        for (;;) {
            if (blocks >= until)
                return Reached{y, blocks, std::nullopt};
            const double h = std::min(0.002 * y.a / rate(y.a, y.c).a, until - blocks);
            const Rate next = step(y.a, y.c, h);
            if (!ends(next)) {
                y = next;
                blocks += h;
                continue;
            }
            // The end lies within this step: the part of it that reaches it.
            double lo = 0.0, hi = h;
            for (int i = 0; i < 50; ++i) {
                const double mid = 0.5 * (lo + hi);
                (ends(step(y.a, y.c, mid)) ? hi : lo) = mid;
            }
            const Rate last = step(y.a, y.c, hi);
            const SumEnd how = breaksAt(p, cycles, kAt(last.a, last.c)) ? SumEnd::Breaks
                               : leavesShape(last)                      ? SumEnd::ShapeOutOfRange
                                                                        : SumEnd::FinalCrack;
            return Reached{y, blocks, ReferenceRun{(blocks + hi) * cyclesPerBlock(cycles),
                                                   how == SumEnd::FinalCrack ? p.af : last.a, last.c, how}};
        }
    };
    const Reached averaged = grow(INFINITY);
    if (averaged.end->end != SumEnd::Breaks)
        return *averaged.end;
    const double total = averaged.end->life / cyclesPerBlock(cycles);
    const double from = std::max(0.0, std::floor(total - std::max(20.0, 0.05 * total)));
    const Reached start = grow(from);
    if (start.end)
        return *start.end;
    return twoPointsInOrder(p, start.y.a, start.y.c, from * cyclesPerBlock(cycles));
}

// A short life (a crack with one point): the per-cycle sum itself, the
// block's cycles in their order, each growing the crack by its rate at the
// crack it meets; the run ends with the cycle that reaches the final crack,
// with the cycle whose Kmax reaches Kc (at the crack, within the growth of
// the cycle before, where that cycle's Kmax reaches Kc), with the cycle
// that carries the crack to where its own Kmax reaches Kc (there, within
// its growth), after a block that
// grows the crack no more, or at a target life with the crack of the cycle
// before it (the cycle that reaches the target is not taken). Over a life
// of a few blocks the order within the block matters (a spectrum's largest
// cycles come last), and a cycle may grow the crack by much.
inline ReferenceRun referenceRunInOrder(const Problem &p)
{
    const std::vector<CountedCycle> cycles = blockCycles(p);
    KAtCrack kAt(p);
    double a = p.a0;
    double before = p.a0; // the crack before the last cycle's growth
    double life = 0.0;
    for (;;) {
        const double blockStart = a;
        for (const CountedCycle &c : cycles)
            for (int i = 0; i < c.count; ++i) {
                const CrackK k = kAt(a, 1e8);
                life += 1.0;
                if (p.targetLife > 0.0 && life >= p.targetLife)
                    return {life, a, 0.0, SumEnd::TargetLife};
                if (kMaxBreaks(p, k.unitA * c.sMax + k.residualA)) {
                    auto kMax = [&](double x) {
                        const CrackK kx = kAt(x, 1e8);
                        return kx.unitA * c.sMax + kx.residualA;
                    };
                    double lo = before, hi = a;
                    if (kMax(lo) >= p.kc)
                        return {life, lo, 0.0, SumEnd::Breaks};
                    for (int j = 0; j < 60; ++j) {
                        const double mid = 0.5 * (lo + hi);
                        (kMax(mid) >= p.kc ? hi : lo) = mid;
                    }
                    return {life, hi, 0.0, SumEnd::Breaks};
                }
                before = a;
                a += 1000.0 * cycleRate(p, k.unitA * c.sMin, k.unitA * c.sMax, k.residualA);
                // A cycle that carries the crack to where its own Kmax
                // reaches Kc breaks it within its growth, there.
                auto kMax = [&](double x) {
                    const CrackK kx = kAt(x, 1e8);
                    return kx.unitA * c.sMax + kx.residualA;
                };
                if (!std::isfinite(a))
                    return {life, before, 0.0, SumEnd::Breaks};
                if (kMaxBreaks(p, kMax(a))) {
                    double lo = before, hi = a;
                    for (int j = 0; j < 60; ++j) {
                        const double mid = 0.5 * (lo + hi);
                        (kMaxBreaks(p, kMax(mid)) ? hi : lo) = mid;
                    }
                    return {life, hi, 0.0, SumEnd::Breaks};
                }
                if (a >= p.af)
                    return {life, p.af, 0.0, SumEnd::FinalCrack};
            }
        if (a == blockStart)
            return {life, a, 0.0, SumEnd::StopsGrowing};
    }
}

inline ReferenceRun computedReferenceRun(const Problem &p)
{
    if (hasTwoPoints(p))
        return referenceRunTwoPoints(p);
    if (p.targetLife > 0.0)
        return referenceRunInOrder(p);
    const ReferenceRun averaged = referenceRunOnePoint(p);
    return averaged.life < 200.0 * cyclesPerBlock(blockCycles(p)) ? referenceRunInOrder(p) : averaged;
}

// The reference of a problem is computed once in a test program: it depends
// on the problem and on how its cycles are counted, not on the growth
// method, so the rows of the methods (and a row that asks for both the life
// and the end crack) share it.
inline ReferenceRun referenceRun(const Problem &p)
{
    const bool rainflow = p.loading != Loading::Spectrum && (p.loadingOption == model::LoadingOption::RainflowCycles ||
                                                             p.loadingOption == model::LoadingOption::EquivalentStress);
    std::ostringstream key; // every number exactly
    key << std::hexfloat << p.law << '/' << p.meanStress << '/' << static_cast<int>(p.loading) << '/'
        << (rainflow ? "rainflow" : "pairs") << '/' << p.kth << '/' << static_cast<int>(p.residual) << '/'
        << p.usUnits << '/' << static_cast<int>(p.shape) << '/' << p.a0 << '/' << p.cFactor << '/' << p.gamma << '/'
        << p.turnedOver << '/' << p.kc << '/' << p.af << '/' << p.targetLife << '/' << p.constantCycles << '/'
        << p.neglectKth << '/' << p.neglectKc << '/' << p.stressScale;
    static std::map<std::string, ReferenceRun> computed;
    const auto found = computed.find(key.str());
    if (found != computed.end())
        return found->second;
    return computed.emplace(key.str(), computedReferenceRun(p)).first->second;
}

// The life in load cycles from the initial crack to the end crack.
inline double referenceLife(const Problem &p) { return referenceRun(p).life; }
inline double endCrack(const Problem &p) { return referenceRun(p).endDepth; }

// Crack increments stand for a block by its average cycle, which keeps no
// order: a life of a few blocks comes out short of the per-cycle sum, and
// the run says so before it grows the crack, naming the method to use.
inline bool isShortLifeMessage(const platform::ShownMessage &m)
{
    return m.title == "Crack Growth Analysis" && m.icon == platform::Icon::Information &&
           m.text.find("blocks of the loading") != std::string::npos &&
           m.text.find("Use \"Cyc. by Cyc.\" for this problem.") != std::string::npos;
}

// The messages of a run of problem p whose per-cycle life is referenceLife
// cycles: by crack increments the short-life message on a life of fewer
// than half the bound's blocks, never on one of twice the bound's; no other
// message. Returns whether the short-life message came.
inline bool checkShortLifeMessage(const RecordingHost &host, const Problem &p, double referenceLife)
{
    bool shown = false;
    for (const auto &m : host.messages) {
        if (p.method == model::GrowthMethod::CrackIncrement && isShortLifeMessage(m))
            shown = true;
        else
            ADD_FAILURE() << "message: " << m.text;
    }
    if (p.method == model::GrowthMethod::CrackIncrement) {
        const double blocks = referenceLife / cyclesPerBlock(blockCycles(p));
        if (blocks < ShortLifeBlocks / 2.0) {
            EXPECT_TRUE(shown) << "no word on a life of " << blocks << " blocks";
        }
        if (blocks >= 2.0 * ShortLifeBlocks) {
            EXPECT_FALSE(shown) << "a life of " << blocks << " blocks called short";
        }
    }
    return shown;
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
            : p.loading == Loading::Constant   ? ", constant amplitude of " + std::to_string(p.constantCycles) + " cycles a block"
            : p.loading == Loading::TwoPoints  ? ", history of two points rising"
            : p.loading == Loading::TwoPointsFalling ? ", history of two points falling"
            : p.loading == Loading::ThreePoints      ? ", history of three points"
                                               : ", spectrum";
    text += std::string(", ") + LoadingOptionCaption(p.loadingOption) + ", " + GrowthMethodCaption(p.method);
    if (p.kth > 0.0f)
        text += ", Kth " + (p.kth == std::floor(p.kth) ? std::to_string(static_cast<int>(p.kth))
                                                        : std::to_string(p.kth).substr(0, 4));
    const char *shapes[] = {"",
                            ", rising K-table",
                            ", surface crack",
                            ", centre crack",
                            ", edge crack under bending",
                            ", weight-function crack loading",
                            ", cylinder surface crack",
                            ", cylinder surface crack under wall bending"};
    text += shapes[static_cast<int>(p.shape)];
    if (p.a0 != 1.0)
        text += ", from a0 " + std::to_string(p.a0).substr(0, 4) + " mm";
    if (p.cFactor != 1.0)
        text += ", C x" + std::to_string(static_cast<int>(p.cFactor));
    if (p.gamma != 0.5)
        text += ", gamma " + std::to_string(p.gamma).substr(0, 4);
    if (p.turnedOver)
        text += ", turned over";
    if (p.kc != ReferenceLaw::Kc)
        text += ", Kc " + std::to_string(static_cast<int>(p.kc));
    if (p.af != ReferenceLaw::Af)
        text += ", to " + std::to_string(static_cast<int>(p.af)) + " mm";
    if (p.targetLife > 0.0)
        text += ", target life " + std::to_string(static_cast<long>(p.targetLife));
    if (p.residual == Residual::Uniform)
        text += ", uniform residual stress";
    else if (p.residual == Residual::UniformCompressive)
        text += ", uniform compressive residual stress";
    else if (p.residual == Residual::VaryingWithDepth)
        text += ", residual stress varying with depth";
    else if (p.residual == Residual::CompressiveBelowSurface)
        text += ", residual stress compressive below the surface";
    if (p.stressScale != 1.0)
        text += ", stress scale " + std::to_string(p.stressScale).substr(0, 5);
    if (p.neglectKth)
        text += ", threshold neglected";
    if (p.neglectKc)
        text += ", toughness neglected";
    if (p.usUnits)
        text += ", US units";
    return text;
}

} // namespace zemlo::engine::testing
