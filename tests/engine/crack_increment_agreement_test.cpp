// Crack increments where one increment is a large part of the crack or of
// the life: cracks from 0.01 mm, lives of a few thousand cycles, a target
// life, against closed-form lives and the per-cycle sum of the same problem.
#include "per_cycle_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

using namespace zemlo::engine;
using namespace zemlo::engine::testing;
using namespace zemlo::model;

namespace {

constexpr double Pi = 3.14159265358979323846;
// The single level of the closed-form cases: 100 cycles from 0 to 200 MPa.
constexpr double LevelRange = 200.0;
constexpr double FS = ReferenceLaw::F * LevelRange;

// A block of one level, 100 cycles from 0 to 200 MPa.
void singleLevel(ProgramState &s)
{
    auto &ld = s.loadingData;
    auto &db = s.loadingDatabase;
    for (std::size_t k = 2; k < ld.levelValues.size(); ++k) {
        ld.levelValues[k] = 0.0f;
        ld.levelCycles[k] = 0;
    }
    ld.levelValues[1] = static_cast<float>(LevelRange);
    ld.levelCycles[1] = 100;
    db.levelCount[1] = 1.0f;
    db.spectrumVolume[1] = 100;
    ld.blockVolume = 100;
    ld.stressRange = static_cast<float>(LevelRange);
    ld.maxStress = static_cast<float>(LevelRange);
    ld.minStress = 0.0f;
}

// The problem by crack increments, from the initial crack a0 (mm), with
// every growth-law C (the Custom law's two segments, Forman's C) times
// cScale.
ProgramState incrementState(Problem p, double a0, double cScale, bool oneLevel = false)
{
    p.method = GrowthMethod::CrackIncrement;
    p.loadingOption = LoadingOption::EquivalentStress;
    p.a0 = a0;
    p.cFactor = cScale;
    ProgramState s = problemState(p);
    if (oneLevel)
        singleLevel(s);
    return s;
}

// The per-cycle sum from a0, with every C times cScale.
double perCycleLife(Problem p, double a0, double cScale)
{
    p.a0 = a0;
    p.cFactor = cScale;
    return referenceLife(p);
}

// Closed forms for K = F S sqrt(pi a) under cycles from 0 to S (R = 0), a in
// mm, C for da/dN in m per cycle.
// Paris C dK^3: 2 (a0^-1/2 - af^-1/2) / (C (F S)^3 pi^3/2).
double parisClosedForm(double a0, double af) { return parisLife(a0, af, ReferenceLaw::ParisC, 3.0, FS); }
// C dK^2: ln(af / a0) / (C (F S)^2 pi).
double squareLawLife(double a0, double af, double c) { return std::log(af / a0) / (c * FS * FS * Pi); }
// Forman C dK^3 / (Kc - dK): (Kc / C) int dK^-3 da - (1 / C) int dK^-2 da.
double formanClosedForm(double a0, double af)
{
    return ReferenceLaw::Kc * parisLife(a0, af, ReferenceLaw::FormanC, 3.0, FS) -
           squareLawLife(a0, af, ReferenceLaw::FormanC);
}
// The Custom law: Paris C dK^3 up to dK 10, then 1e-10 dK^2.
double customClosedForm(double a0, double af)
{
    const double change = 1000.0 * std::pow(ReferenceLaw::CustomFrom / FS, 2.0) / Pi; // 0.634 mm
    if (a0 >= change)
        return squareLawLife(a0, af, ReferenceLaw::CustomC2);
    return parisClosedForm(a0, change) + squareLawLife(change, af, ReferenceLaw::CustomC2);
}

struct ClosedFormCase {
    std::int16_t law;
    std::int16_t meanStress;
    double a0;
};

std::string lawName(std::int16_t law, std::int16_t meanStress)
{
    return std::string(GrowthLawCaption(law)) + (meanStress == EffectOption::Neglect ? " Neglect" : " Account");
}

double closedFormLife(const ClosedFormCase &c)
{
    if (c.law == GrowthLaw::Forman)
        return formanClosedForm(c.a0, ReferenceLaw::Af);
    if (c.law == GrowthLaw::Custom)
        return customClosedForm(c.a0, ReferenceLaw::Af);
    // Paris either way, Walker and the two-parameter law: at R = 0 each is
    // C dK^3.
    return parisClosedForm(c.a0, ReferenceLaw::Af);
}

class SmallInitialCrack : public ::testing::TestWithParam<ClosedFormCase> {};

} // namespace

// From a crack of 0.01 mm the first increment of the whole growth's share
// would double the crack: the life is the closed form's all the same (the
// rate at each increment's start made Paris from 0.01 mm 14 % long, from
// 0.05 mm 2.7 %).
TEST_P(SmallInitialCrack, LifeOfTheClosedForm)
{
    const ClosedFormCase &c = GetParam();
    Problem p;
    p.law = c.law;
    p.meanStress = c.meanStress;
    p.loading = Loading::Spectrum;
    EngineRun run(incrementState(p, c.a0, 1.0, true));
    const double life = run.run();
    const double expected = closedFormLife(c);
    EXPECT_EQ(run.s.runResult.status, RunStatus::Finished);
    EXPECT_GE(run.s.crack.depth, ReferenceLaw::Af);
    EXPECT_LT(run.s.crack.depth, 1.001 * ReferenceLaw::Af);
    for (const auto &m : run.host.messages)
        ADD_FAILURE() << "message: " << m.text;
    RecordProperty("ratio", std::to_string(life / expected));
    EXPECT_NEAR(life / expected, 1.0, 0.005) << "life " << life << ", closed form " << expected;
}

INSTANTIATE_TEST_SUITE_P(
    EveryLaw, SmallInitialCrack,
    ::testing::Values(ClosedFormCase{GrowthLaw::Paris, EffectOption::Neglect, 0.01},
                      ClosedFormCase{GrowthLaw::Paris, EffectOption::Neglect, 0.05},
                      ClosedFormCase{GrowthLaw::Paris, EffectOption::Account, 0.01},
                      ClosedFormCase{GrowthLaw::Walker, EffectOption::Account, 0.01},
                      ClosedFormCase{GrowthLaw::TwoParam, EffectOption::Account, 0.01},
                      ClosedFormCase{GrowthLaw::Custom, EffectOption::Neglect, 0.01},
                      ClosedFormCase{GrowthLaw::Custom, EffectOption::Neglect, 0.05},
                      ClosedFormCase{GrowthLaw::Forman, EffectOption::Account, 0.01},
                      ClosedFormCase{GrowthLaw::Forman, EffectOption::Account, 0.05}),
    [](const ::testing::TestParamInfo<ClosedFormCase> &info) {
        std::string name = lawName(info.param.law, info.param.meanStress) + "_from_" +
                           std::to_string(static_cast<int>(std::lround(info.param.a0 * 100))) + "_hundredths_mm";
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The closed forms against the laws as the reference writes them: the
// slope of each closed-form life at 0.01 mm is the law's rate there.
TEST(SmallInitialCrackReference, ClosedFormsFollowTheLaws)
{
    for (const std::int16_t law : {GrowthLaw::Paris, GrowthLaw::Custom, GrowthLaw::Forman}) {
        Problem p;
        p.law = law;
        p.meanStress = law == GrowthLaw::Forman ? EffectOption::Account : EffectOption::Neglect;
        const double a = 0.01, h = 1e-6;
        const double k = FS * std::sqrt(Pi * a / 1000.0);
        const double rate = 1000.0 * cycleRate(p, 0.0, k, 0.0); // mm per cycle
        const double slope = (closedFormLife({law, p.meanStress, a}) - closedFormLife({law, p.meanStress, a + h})) / h;
        EXPECT_NEAR(1.0 / slope, rate, 1e-4 * rate) << GrowthLawCaption(law);
    }
    // Paris from 0.01 mm to 10 mm: 9.786E+5 cycles.
    EXPECT_NEAR(parisClosedForm(0.01, 10.0), 9.786e5, 100.0);
}

namespace {

struct SumCase {
    Problem problem;
    double a0;
    double cScale;
};

std::string describeSum(const SumCase &c)
{
    std::string text = describe(c.problem);
    if (c.a0 != 1.0)
        text += ", from " + std::to_string(c.a0).substr(0, 4) + " mm";
    if (c.cScale != 1.0)
        text += ", C x " + std::to_string(static_cast<int>(c.cScale));
    return text;
}

std::vector<SumCase> sumCases()
{
    struct LawOption {
        std::int16_t law;
        std::int16_t meanStress;
    };
    const LawOption laws[] = {
        {GrowthLaw::Paris, EffectOption::Neglect},    {GrowthLaw::Paris, EffectOption::Account},
        {GrowthLaw::Forman, EffectOption::Account},   {GrowthLaw::Walker, EffectOption::Account},
        {GrowthLaw::TwoParam, EffectOption::Account}, {GrowthLaw::Custom, EffectOption::Neglect},
        {GrowthLaw::Custom, EffectOption::Account},
    };
    std::vector<SumCase> cases;
    auto add = [&](const LawOption &lo, Loading loading, float kth, Residual residual, double a0, double cScale) {
        Problem p;
        p.law = lo.law;
        p.meanStress = lo.meanStress;
        p.loading = loading;
        p.loadingOption = LoadingOption::EquivalentStress;
        p.method = GrowthMethod::CrackIncrement;
        p.kth = kth;
        p.residual = residual;
        cases.push_back({p, a0, cScale});
    };
    // Short lives on the 4-level spectrum: about 38,000, 11,500 and 4,000
    // cycles with Paris (the count of each increment, cut to a whole
    // number of cycles, made them 1.4, 5.7 and 10.7 % short); C x 300 is
    // among the rows below.
    for (const double scale : {30.0, 100.0})
        add(laws[0], Loading::Spectrum, 0.0f, Residual::None, 1.0, scale);
    // Every law and option on each loading, with each residual field, from
    // a small crack and with a short life; a threshold (which a crack of
    // 0.05 mm does not reach) with a short life.
    for (const LawOption &lo : laws)
        for (const Loading loading : {Loading::CrossingZero, Loading::AboveZero, Loading::Spectrum}) {
            for (const Residual residual : {Residual::None, Residual::Uniform, Residual::VaryingWithDepth}) {
                add(lo, loading, 0.0f, residual, 0.05, 1.0);
                add(lo, loading, 0.0f, residual, 1.0, 300.0);
            }
            add(lo, loading, 4.0f, Residual::None, 1.0, 300.0);
        }
    // Cracks that grow at two points, the deepest and the surface point: a
    // semi-elliptical crack in a pipe wall under hoop stress and under wall
    // bending. Every law and option; each residual field (the one
    // compressive at the surface holds the surface point back until the
    // crack's shape leaves the range of its K, where the run ends: one
    // increment past it made the life up to 4 % long); short lives; and
    // constant amplitude under a threshold that the surface point reaches
    // only once the deepest point has grown (its growth, left out over the
    // whole increment in which it starts, made the life 0.3 to 1.9 % long,
    // on a plate too).
    auto addTwoPoints = [&](const LawOption &lo, Shape shape, Loading loading, float kth, Residual residual,
                            double cScale) {
        add(lo, loading, kth, residual, 1.0, cScale);
        cases.back().problem.shape = shape;
        cases.back().problem.constantCycles = 100;
    };
    for (const LawOption &lo : laws) {
        addTwoPoints(lo, Shape::CylinderSurfaceCrack, Loading::Spectrum, 0.0f, Residual::None, 1.0);
        addTwoPoints(lo, Shape::CylinderBending, Loading::CrossingZero, 0.0f, Residual::None, 1.0);
    }
    for (const Shape shape : {Shape::CylinderSurfaceCrack, Shape::CylinderBending})
        for (const Residual residual : {Residual::Uniform, Residual::VaryingWithDepth})
            addTwoPoints(laws[1], shape, Loading::Spectrum, 0.0f, residual, 1.0);
    addTwoPoints(laws[2], Shape::CylinderSurfaceCrack, Loading::CrossingZero, 0.0f, Residual::VaryingWithDepth, 1.0);
    addTwoPoints(laws[0], Shape::CylinderSurfaceCrack, Loading::Spectrum, 0.0f, Residual::None, 300.0);
    addTwoPoints(laws[3], Shape::CylinderBending, Loading::CrossingZero, 0.0f, Residual::None, 300.0);
    addTwoPoints(laws[1], Shape::CylinderSurfaceCrack, Loading::Spectrum, 0.0f, Residual::VaryingWithDepth, 300.0);
    for (const float kth : {4.0f, 4.5f}) {
        addTwoPoints(laws[1], Shape::CylinderSurfaceCrack, Loading::Constant, kth, Residual::None, 1.0);
        addTwoPoints(laws[2], Shape::CylinderSurfaceCrack, Loading::Constant, kth, Residual::None, 1.0);
    }
    addTwoPoints(laws[1], Shape::CylinderBending, Loading::Constant, 4.2f, Residual::None, 1.0);
    addTwoPoints(laws[1], Shape::SurfaceCrack, Loading::Constant, 4.5f, Residual::None, 1.0);
    return cases;
}

class CrackIncrementSum : public ::testing::TestWithParam<SumCase> {};

} // namespace

// The life of the crack increments within 0.1 % of the per-cycle sum where
// the sum integrates the block's average growth (a life of 200 blocks or
// more, or a crack with two points), within 1 % where it takes the cycles
// in their order, whose order the increments do not know; the run ending
// at the final crack (or where the block's Kmax reaches Kc) without a
// message, or where the crack's shape leaves the range of its K, with the
// shape's message and status. Over a life of a few blocks they say that it
// is short, and come out short of it.
TEST_P(CrackIncrementSum, LifeOfThePerCycleSum)
{
    const SumCase &c = GetParam();
    SCOPED_TRACE(describeSum(c));
    Problem grown = c.problem;
    grown.a0 = c.a0;
    grown.cFactor = c.cScale;
    const ReferenceRun ref = referenceRun(grown);
    const double expected = ref.life;
    const double end = ref.endDepth;
    const bool shapeEnd = ref.end == SumEnd::ShapeOutOfRange;
    EngineRun run(incrementState(c.problem, c.a0, c.cScale));
    const double life = run.run();
    EXPECT_EQ(run.s.runResult.status, shapeEnd ? RunStatus::AspectAboveMax : RunStatus::Finished);
    if (shapeEnd) {
        // Ended where the shape leaves the range (a/c above 1 here), and
        // said so: no increment beyond it.
        EXPECT_NEAR(run.s.crack.depth / end, 1.0, 0.001) << "crack at the shape's end " << end;
        auto &messages = run.host.messages;
        const auto shape = std::find_if(messages.begin(), messages.end(), [](const platform::ShownMessage &m) {
            return m.text == "Sorry, Can't continue, crack shape out of range!";
        });
        ASSERT_NE(shape, messages.end()) << "no word on the crack's shape";
        messages.erase(shape);
    }
    if (hasTwoPoints(grown)) {
        EXPECT_NEAR(run.s.crack.halfLength / ref.endHalfLength, 1.0, 0.005);
    }
    const bool breaks = ref.end == SumEnd::Breaks;
    const double blocks = expected / cyclesPerBlock(blockCycles(grown));
    const double tolerance = hasTwoPoints(grown) || blocks >= 200.0 ? 0.001 : 0.01;
    const bool shortLife = checkShortLifeMessage(run.host, c.problem, expected);
    RecordProperty("ratio", std::to_string(life / expected));
    if (shortLife) {
        // Said to be short: on the safe side, by no more than the guide says.
        // The block's largest cycle may break the crack before the cycles
        // in their order reach it (a crack that grows much over the last
        // block): the run ends no later than the sum, and breaks where the
        // sum does.
        EXPECT_LE(run.s.crack.depth, 1.01 * std::max(end, static_cast<double>(ReferenceLaw::Af)));
        if (breaks) {
            EXPECT_EQ(run.s.runResult.endMarker, " (BF)");
        }
        EXPECT_LE(life / expected, 1.01) << "life " << life << ", per-cycle sum " << expected;
        EXPECT_GE(life / expected, 0.85) << "life " << life << ", per-cycle sum " << expected;
    } else {
        EXPECT_GE(run.s.crack.depth, 0.99 * end);
        EXPECT_EQ(run.s.runResult.endMarker, breaks ? " (BF)" : "");
        EXPECT_NEAR(life / expected, 1.0, tolerance) << "life " << life << ", per-cycle sum " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(SmallCracksAndShortLives, CrackIncrementSum, ::testing::ValuesIn(sumCases()),
                         [](const ::testing::TestParamInfo<SumCase> &info) {
                             std::string name = describeSum(info.param);
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// A run to a target life ends with the crack the closed form gives after
// the life's cycles, not an increment beyond it: Forman from 1 mm, the
// target at a tenth, a half and nine tenths of the life to 10 mm (the
// increments' own counts ended 0.2 % and, at nine tenths, 2.6 % high).
TEST(CrackIncrementTargetLife, CrackOfTheClosedFormAtTheTarget)
{
    Problem p;
    p.law = GrowthLaw::Forman;
    p.loading = Loading::Spectrum;
    const double whole = formanClosedForm(1.0, 10.0);
    for (const double share : {0.1, 0.5, 0.9}) {
        ProgramState s = incrementState(p, 1.0, 1.0, true);
        s.runSettings.endCriterion = EndCriterion::FinalLife;
        s.runSettings.targetLife = static_cast<std::int32_t>(std::lround(share * whole));
        EngineRun run(s);
        run.run();
        // The crack whose closed-form life from 1 mm is the target's cycles.
        double lo = 1.0, hi = 10.0;
        for (int i = 0; i < 80; ++i) {
            const double mid = 0.5 * (lo + hi);
            (formanClosedForm(1.0, mid) < s.runSettings.targetLife ? lo : hi) = mid;
        }
        EXPECT_EQ(run.s.growthLoop.cycles, s.runSettings.targetLife) << share;
        EXPECT_NEAR(run.s.crack.depth / lo, 1.0, 1e-3)
            << share << ": crack " << run.s.crack.depth << ", closed form " << lo;
        for (const auto &m : run.host.messages)
            ADD_FAILURE() << "message: " << m.text;
    }
}

// A surface crack grows at both tips: the deepest point controls the
// increments, the surface point grows with it by the same Simpson's rule.
// Semi-elliptical (a/c 0.5) in a plate 20 mm thick, uniform stress, 0 to
// 200 MPa, from 0.05 and 1 mm to 6 mm: the cycles and the shape of cycle by
// cycle.
TEST(CrackIncrementSurfaceCrack, BothTipsGrowAsCycleByCycle)
{
    for (const double a0 : {0.05, 1.0}) {
        SCOPED_TRACE(a0);
        auto surfaceCrack = [&](std::int16_t method) {
            Problem p;
            p.loading = Loading::Spectrum;
            ProgramState s = incrementState(p, a0, 30.0, true);
            s.analysisOptions.growthMethod = method;
            if (method == GrowthMethod::CycleByCycle)
                s.analysisOptions.loadingOption = LoadingOption::ReversalToReversal;
            SetOptionTags(s.analysisOptions);
            auto &g = s.geometry;
            g.crackCase = CrackCase::SemiElliptical;
            g.ellipticalCrack = 1;
            g.width = 200.0;
            g.thickness = 20.0;
            s.dimensions.width[GeometryClass::Plate] = 200.0;
            s.dimensions.thickness[GeometryClass::Plate] = 20.0;
            auto &cl = s.crackLoading;
            cl.sifMethod = SifMethod::WeightFunction;
            cl.coordinateMode = TableMode::Relative;
            cl.x[1] = 0.0;
            cl.x[2] = 1.0;
            cl.value[1] = cl.value[2] = 1.0f;
            s.crack.initialAspect = 0.5;
            s.crack.minAspect = 0.05;
            s.crack.finalDepth = 6.0;
            s.crack.maxSize = 16.0;
            return s;
        };
        EngineRun cycles(surfaceCrack(GrowthMethod::CycleByCycle));
        const double expected = cycles.run();
        ASSERT_EQ(cycles.s.runResult.status, RunStatus::Finished);
        EngineRun increments(surfaceCrack(GrowthMethod::CrackIncrement));
        const double life = increments.run();
        EXPECT_EQ(increments.s.runResult.status, RunStatus::Finished);
        for (const auto &m : increments.host.messages)
            ADD_FAILURE() << "message: " << m.text;
        EXPECT_NEAR(life / expected, 1.0, 0.01) << "life " << life << ", cycle by cycle " << expected;
        EXPECT_NEAR(increments.s.crack.aspect, cycles.s.crack.aspect, 0.002);
    }
}

// A life of a few blocks of the 4-level spectrum (Paris, C x 300: some 7
// blocks): the crack increments come out 7 % short of the per-cycle sum,
// and before the crack grows the run says so, with the life in blocks, and
// names cycle by cycle. The same problem over thousands of blocks, and a
// block of one level repeated (which has no order), say nothing.
TEST(CrackIncrementShortLife, SaysSoBeforeTheCrackGrows)
{
    Problem p;
    p.meanStress = EffectOption::Neglect;
    p.loading = Loading::Spectrum;
    p.loadingOption = LoadingOption::EquivalentStress;
    p.method = GrowthMethod::CrackIncrement;
    const double expected = perCycleLife(p, 1.0, 300.0);
    const double blocks = expected / cyclesPerBlock(blockCycles(p));
    ASSERT_LT(blocks, 10.0);
    EngineRun run(incrementState(p, 1.0, 300.0));
    std::size_t messagesAtGrowth = 0;
    bool growing = false;
    run.host.onYield = [&](RunState &, int) {
        if (growing)
            return;
        for (const ProgressRow &row : run.host.rows)
            if (!row.startRow) {
                growing = true;
                messagesAtGrowth = run.host.messages.size();
            }
    };
    const double life = run.run();
    EXPECT_EQ(run.s.runResult.status, RunStatus::Finished);
    ASSERT_EQ(run.host.messages.size(), 1u);
    const auto &m = run.host.messages.front();
    EXPECT_TRUE(isShortLifeMessage(m)) << m.text;
    // The life it names: the blocks of the per-cycle sum, within one.
    const std::size_t at = m.text.find("about ");
    ASSERT_NE(at, std::string::npos) << m.text;
    EXPECT_NEAR(std::stod(m.text.substr(at + 6)), blocks, 1.0) << m.text;
    EXPECT_TRUE(growing);
    EXPECT_EQ(messagesAtGrowth, 1u) << "the message came after the crack began to grow";
    // The fault the message tells of: short of the sum, on the safe side.
    EXPECT_LT(life / expected, 0.95);
    EXPECT_GT(life / expected, 0.9);

    EngineRun longLife(incrementState(p, 1.0, 1.0));
    longLife.run();
    for (const auto &msg : longLife.host.messages)
        ADD_FAILURE() << "long life: " << msg.text;
    EngineRun oneLevel(incrementState(p, 1.0, 300.0, true));
    oneLevel.run();
    for (const auto &msg : oneLevel.host.messages)
        ADD_FAILURE() << "one level: " << msg.text;
    // A target life of 5 blocks on the long life: the crack grows by a
    // fraction of a percent, the order of the cycles changes nothing, and
    // the note judges the life the run gives, not the target.
    ProgramState target = incrementState(p, 1.0, 1.0);
    target.runSettings.endCriterion = EndCriterion::FinalLife;
    target.runSettings.targetLife = 5 * cyclesPerBlock(blockCycles(p));
    EngineRun shortTarget(target);
    shortTarget.run();
    EXPECT_EQ(shortTarget.s.growthLoop.cycles, target.runSettings.targetLife);
    for (const auto &msg : shortTarget.host.messages)
        ADD_FAILURE() << "target of 5 blocks: " << msg.text;
}
