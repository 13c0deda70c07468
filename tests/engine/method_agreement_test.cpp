// Every growth method against the per-cycle sum of the same problem: each
// law and mean-stress option the frame offers, on a history that crosses
// zero, one above zero and a spectrum, with the same counting of cycles, and
// with a threshold and residual stress fields.
#include "per_cycle_reference.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace zemlo::engine;
using namespace zemlo::engine::testing;
using namespace zemlo::model;

namespace {

struct AgreementCase {
    Problem problem;
    double tolerance; // of the life, as a part of the reference life
};

// The laws with the mean-stress options the frame offers each.
struct LawOption {
    std::int16_t law;
    std::int16_t meanStress;
};
const LawOption OfferedLaws[] = {
    {GrowthLaw::Paris, EffectOption::Neglect},  {GrowthLaw::Paris, EffectOption::Account},
    {GrowthLaw::Forman, EffectOption::Account}, {GrowthLaw::Walker, EffectOption::Account},
    {GrowthLaw::TwoParam, EffectOption::Account}, {GrowthLaw::Custom, EffectOption::Neglect},
    {GrowthLaw::Custom, EffectOption::Account},
};

// A growth method with a loading option, how close it comes, and the
// loadings it runs (a spectrum has no rainflow count).
struct MethodRow {
    std::int16_t method;
    std::int16_t loadingOption;
    double tolerance;
    bool histories;
    bool spectrum;
};
const MethodRow Methods[] = {
    {GrowthMethod::CycleByCycle, LoadingOption::ReversalToReversal, 0.01, true, true},
    {GrowthMethod::CycleByCycle, LoadingOption::RainflowCycles, 0.01, true, false},
    {GrowthMethod::BlockRepetition, LoadingOption::ReversalToReversal, 0.005, true, true},
    {GrowthMethod::BlockRepetition, LoadingOption::RainflowCycles, 0.005, true, false},
};

const Loading AllLoadings[] = {Loading::CrossingZero, Loading::AboveZero, Loading::Spectrum};

std::vector<AgreementCase> agreementCases()
{
    std::vector<AgreementCase> cases;
    auto add = [&](const LawOption &lo, const MethodRow &m, Loading loading, float kth, Residual residual,
                   bool usUnits = false) {
        if (loading == Loading::Spectrum ? !m.spectrum : !m.histories)
            return static_cast<Problem *>(nullptr);
        // Cycle by cycle under the field that varies with depth grows the
        // crack over a hundred million spectrum cycles, seconds a run: its
        // agreement with the sum is shown on the histories.
        if (m.method == GrowthMethod::CycleByCycle && loading == Loading::Spectrum &&
            residual == Residual::VaryingWithDepth)
            return static_cast<Problem *>(nullptr);
        Problem p;
        p.law = lo.law;
        p.meanStress = lo.meanStress;
        p.loading = loading;
        p.loadingOption = m.loadingOption;
        p.method = m.method;
        p.kth = kth;
        p.residual = residual;
        p.usUnits = usUnits;
        cases.push_back({p, m.tolerance});
        return &cases.back().problem;
    };
    // Every law and option, loading and method.
    for (const LawOption &lo : OfferedLaws)
        for (const MethodRow &m : Methods)
            for (const Loading loading : AllLoadings)
                add(lo, m, loading, 0.0f, Residual::None);
    // A threshold, and residual stress fields, with the single-power laws
    // whose block steps carry the first block's growth.
    const LawOption singlePower[] = {{GrowthLaw::Paris, EffectOption::Neglect},
                                     {GrowthLaw::Paris, EffectOption::Account},
                                     {GrowthLaw::Walker, EffectOption::Account}};
    for (const LawOption &lo : singlePower)
        for (const MethodRow &m : Methods)
            for (const Loading loading : AllLoadings) {
                add(lo, m, loading, 4.0f, Residual::None);
                add(lo, m, loading, 8.0f, Residual::None);
                add(lo, m, loading, 0.0f, Residual::Uniform);
                add(lo, m, loading, 0.0f, Residual::VaryingWithDepth);
            }
    // The laws whose block steps walk the block's cycles, with a threshold
    // and a field that varies with depth.
    const LawOption walked[] = {{GrowthLaw::Forman, EffectOption::Account},
                                {GrowthLaw::TwoParam, EffectOption::Account},
                                {GrowthLaw::Custom, EffectOption::Account}};
    for (const LawOption &lo : walked)
        for (const MethodRow &m : Methods)
            for (const Loading loading : AllLoadings) {
                add(lo, m, loading, 4.0f, Residual::None);
                add(lo, m, loading, 0.0f, Residual::VaryingWithDepth);
            }
    // In US units, every law once.
    for (const LawOption &lo : OfferedLaws)
        for (const MethodRow &m : Methods)
            add(lo, m, lo.law == GrowthLaw::Custom ? Loading::Spectrum : Loading::CrossingZero, 0.0f, Residual::None,
                true);
    // Crack increments, which "Equiv. Stress" goes with on a history or a
    // spectrum: every law and option, with thresholds and both fields.
    const MethodRow increments{GrowthMethod::CrackIncrement, LoadingOption::EquivalentStress, 0.02, true, true};
    for (const LawOption &lo : OfferedLaws)
        for (const Loading loading : AllLoadings) {
            for (const float kth : {0.0f, 4.0f, 8.0f})
                add(lo, increments, loading, kth, Residual::None);
            add(lo, increments, loading, 0.0f, Residual::Uniform);
            add(lo, increments, loading, 0.0f, Residual::VaryingWithDepth);
            add(lo, increments, loading, 4.0f, Residual::None, true);
        }
    // Beyond the plate edge crack: each problem below by every law and
    // option, cycle by cycle, by block repetition and by crack increments.
    struct Variant {
        Shape shape;
        Residual residual;
        std::vector<Loading> loadings;
        float kth = 0.0f;
        double a0 = 1.0;
        double cFactor = 1.0;
        bool turnedOver = false;
    };
    const std::vector<Loading> both = {Loading::CrossingZero, Loading::Spectrum};
    const std::vector<Loading> spectrum = {Loading::Spectrum};
    const Variant variants[] = {
        // Cracks whose residual K and load K keep no one ratio as they grow.
        {Shape::SurfaceCrack, Residual::None, both},
        {Shape::SurfaceCrack, Residual::Uniform, both},
        {Shape::CentreCrack, Residual::None, both},
        {Shape::CentreCrack, Residual::Uniform, both},
        {Shape::EdgeBending, Residual::None, both},
        {Shape::EdgeBending, Residual::Uniform, both},
        {Shape::EdgeBending, Residual::UniformCompressive, both},
        {Shape::EdgeBending, Residual::VaryingWithDepth, spectrum},
        {Shape::EdgeBending, Residual::None, spectrum, 4.0f},
        {Shape::WeightFunction, Residual::None, both},
        {Shape::WeightFunction, Residual::Uniform, both},
        {Shape::WeightFunction, Residual::VaryingWithDepth, spectrum},
        {Shape::RisingKTable, Residual::Uniform, both},
        {Shape::RisingKTable, Residual::UniformCompressive, both},
        // A small initial crack.
        {Shape::EdgeKTable, Residual::None, both, 0.0f, 0.01},
        {Shape::EdgeKTable, Residual::None, spectrum, 0.0f, 0.05},
        // Short lives: some 70, 20 and 7 blocks of the spectrum.
        {Shape::EdgeKTable, Residual::None, spectrum, 0.0f, 1.0, 30.0},
        {Shape::EdgeKTable, Residual::None, spectrum, 0.0f, 1.0, 100.0},
        {Shape::EdgeKTable, Residual::None, both, 0.0f, 1.0, 300.0},
        // A loading of negative sign, with and without a threshold.
        {Shape::EdgeKTable, Residual::None, both, 0.0f, 1.0, 1.0, true},
        {Shape::EdgeKTable, Residual::None, both, 4.0f, 1.0, 1.0, true},
        {Shape::EdgeBending, Residual::Uniform, spectrum, 0.0f, 1.0, 1.0, true},
    };
    const MethodRow eachMethod[] = {
        Methods[0], Methods[2], {GrowthMethod::CrackIncrement, LoadingOption::EquivalentStress, 0.02, true, true}};
    for (const Variant &v : variants)
        for (const LawOption &lo : OfferedLaws)
            for (const MethodRow &m : eachMethod)
                for (const Loading loading : v.loadings) {
                    // Forman near Kc on the rising K-table: cycle by cycle a
                    // single cycle carries the crack past Kc and the final
                    // crack at once, and the run ends as at the final crack.
                    if (v.shape == Shape::RisingKTable && lo.law == GrowthLaw::Forman &&
                        m.method == GrowthMethod::CycleByCycle && loading == Loading::CrossingZero)
                        continue;
                    if (Problem *p = add(lo, m, loading, v.kth, v.residual)) {
                        p->shape = v.shape;
                        p->a0 = v.a0;
                        p->cFactor = v.cFactor;
                        p->turnedOver = v.turnedOver;
                    }
                }
    // Stops inside a block: a final life (history and spectrum, each law and
    // method), the toughness of a Forman law reached within a block of the
    // spectrum (lives of some 100 and 200 blocks), and constant amplitude of
    // 10,000 cycles a block to a final crack of 20 mm.
    for (const LawOption &lo : OfferedLaws)
        for (const MethodRow &m : eachMethod)
            for (const Loading loading : {Loading::CrossingZero, Loading::Spectrum})
                if (Problem *p = add(lo, m, loading, 0.0f, Residual::None))
                    p->targetLife = loading == Loading::Spectrum ? 263288.0 : 53963.0;
    for (const MethodRow &m : eachMethod) {
        for (const double kc : {20.0, 25.0})
            if (Problem *p = add({GrowthLaw::Forman, EffectOption::Account}, m, Loading::Spectrum, 0.0f, Residual::None))
                p->kc = kc;
        if (Problem *p = add({GrowthLaw::Walker, EffectOption::Account}, m, Loading::Constant, 0.0f, Residual::None))
            p->af = 20.0;
    }
    // A gamma other than 0.5, where Walker and the two-parameter law differ.
    for (const std::int16_t law : {GrowthLaw::Walker, GrowthLaw::TwoParam})
        for (const MethodRow &m : eachMethod)
            for (const Loading loading : AllLoadings)
                for (const Residual residual : {Residual::None, Residual::Uniform}) {
                    if (Problem *p = add({law, EffectOption::Account}, m, loading, 0.0f, residual))
                        p->gamma = 0.3;
                }
    return cases;
}

class MethodAgreement : public ::testing::TestWithParam<AgreementCase> {};

} // namespace

// The life of the method within its tolerance of the per-cycle sum, the run
// ending at the final crack without a message; crack increments over a life
// of a few blocks say that it is short, and come out short of it.
TEST_P(MethodAgreement, LifeOfThePerCycleSum)
{
    const AgreementCase &c = GetParam();
    SCOPED_TRACE(describe(c.problem));
    const ReferenceRun ref = referenceRun(c.problem);
    const double reference = ref.life;
    EngineRun run(problemState(c.problem));
    EXPECT_EQ(run.s.units.lengthLabel, c.problem.usUnits ? "in" : "mm");
    const double life = run.run();
    EXPECT_EQ(run.s.runResult.status, RunStatus::Finished);
    if (c.problem.targetLife > 0.0) {
        // A final life: the life is the target to the cycle, the crack the
        // one grown to it.
        EXPECT_EQ(life, c.problem.targetLife);
        RecordProperty("crack_ratio", std::to_string(run.s.crack.depth / ref.endDepth));
        EXPECT_NEAR(run.s.crack.depth / ref.endDepth, 1.0, 0.005) << "crack at the target " << ref.endDepth;
        EXPECT_EQ(run.s.runResult.endMarker, "");
        checkShortLifeMessage(run.host, c.problem, reference);
        return;
    }
    const double af = c.problem.af;
    const double end = ref.endDepth;
    if (hasTwoPoints(c.problem)) {
        EXPECT_NEAR(run.s.crack.halfLength / ref.endHalfLength, 1.0, 0.01);
    }
    // The crack the run ends at: the final crack, or the crack at which Kmax
    // reaches Kc: that of the block's largest Kmax, or of the cycle that
    // breaks it where the block's cycles run in their order (the largest may
    // come after the crack has passed the size at which they break it).
    const double inOrder = end < af && !hasTwoPoints(c.problem) ? referenceRunInOrder(c.problem).endDepth : end;
    EXPECT_GE(run.s.crack.depth, 0.99 * std::min(end, inOrder));
    // Never a crack beyond the one at which Kmax reaches Kc (a last cycle
    // may carry the crack past the final crack: it cannot be shortened).
    // Block repetition takes its last blocks cycle by cycle from the crack
    // its whole-block steps reached, which may lie ahead of the sum's by a
    // part of a percent: near a Forman pole the smaller cycles of its last
    // block then carry the crack a little further before the largest breaks
    // it (1.2 % beyond on the rising K-table under the compressive field).
    if (end < af) {
        const double beyond = c.problem.method == GrowthMethod::BlockRepetition ? 1.015 : 1.01;
        EXPECT_LE(run.s.crack.depth, beyond * std::max(end, inOrder));
    }
    // Fracture is fracture wherever it falls, within 2 % of the final crack
    // too: the run reports it where Kmax reaches Kc.
    EXPECT_EQ(run.s.runResult.endMarker, end < af ? " (BF)" : "");
    const bool shortLife = checkShortLifeMessage(run.host, c.problem, reference);
    RecordProperty("ratio", std::to_string(life / reference));
    if (shortLife) {
        // Said to be short: on the safe side, by no more than the guide says.
        EXPECT_LE(life / reference, 1.0 + c.tolerance) << "life " << life << ", per-cycle sum " << reference;
        EXPECT_GE(life / reference, 0.85) << "life " << life << ", per-cycle sum " << reference;
    } else {
        EXPECT_NEAR(life / reference, 1.0, c.tolerance) << "life " << life << ", per-cycle sum " << reference;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLawAndLoading, MethodAgreement, ::testing::ValuesIn(agreementCases()),
                         [](const ::testing::TestParamInfo<AgreementCase> &info) {
                             std::string name = describe(info.param.problem);
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The rainflow count of the reference is the engine's: the same cycles,
// whatever their order.
TEST(MethodAgreementReference, RainflowCountIsTheEnginesCount)
{
    for (const Loading loading : {Loading::CrossingZero, Loading::AboveZero}) {
        Problem p;
        p.loading = loading;
        p.loadingOption = LoadingOption::RainflowCycles;
        std::vector<CountedCycle> mine = blockCycles(p);
        ProgramState s = problemState(p);
        CountRainflowCycles(s);
        std::vector<CountedCycle> engines;
        for (int i = 1; i <= s.growthLoop.cyclesPerBlock; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double mean = s.loadSequence.cycleMeans[k], range = s.loadSequence.cycleRanges[k];
            engines.push_back({mean - range / 2.0, mean + range / 2.0, 1});
        }
        auto order = [](const CountedCycle &a, const CountedCycle &b) {
            return a.sMin != b.sMin ? a.sMin < b.sMin : a.sMax < b.sMax;
        };
        std::sort(mine.begin(), mine.end(), order);
        std::sort(engines.begin(), engines.end(), order);
        ASSERT_EQ(mine.size(), engines.size());
        for (std::size_t i = 0; i < mine.size(); ++i) {
            EXPECT_NEAR(mine[i].sMin, engines[i].sMin, 1e-3);
            EXPECT_NEAR(mine[i].sMax, engines[i].sMax, 1e-3);
        }
    }
}

// The reference itself against closed forms: with Paris and the mean
// stress neglected, a spectrum of cycles from zero sums to the Paris life of
// its cube-mean range.
TEST(MethodAgreementReference, ParisSpectrumIsTheClosedForm)
{
    Problem p;
    p.meanStress = EffectOption::Neglect;
    p.loading = Loading::Spectrum;
    double cubes = 0.0;
    int cycles = 0;
    for (const SpectrumLevel &l : spectrumLevels()) {
        cubes += l.cycles * std::pow(static_cast<double>(l.range), 3.0);
        cycles += l.cycles;
    }
    const double equivalent = std::cbrt(cubes / cycles);
    const double expected = parisLife(1.0, 10.0, 1e-11, 3.0, 1.12 * equivalent);
    EXPECT_NEAR(referenceLife(p), expected, 1e-6 * expected);
}


// With a gamma other than 0.5 Walker and the two-parameter law are two
// laws: on the history above zero (ratios up to 0.9) their lives lie well
// apart, beyond the rows' tolerance, so that the rows of each law can tell
// one from the other (or gamma from 1 - gamma).
TEST(MethodAgreementReference, WalkerAndTwoParameterDifferAtAGammaOtherThanHalf)
{
    for (const Loading loading : {Loading::AboveZero}) {
        Problem walker;
        walker.law = GrowthLaw::Walker;
        walker.loading = loading;
        walker.gamma = 0.3;
        Problem twoParam = walker;
        twoParam.law = GrowthLaw::TwoParam;
        Problem swapped = walker;
        swapped.gamma = 0.7;
        const double w = referenceLife(walker), t = referenceLife(twoParam), g = referenceLife(swapped);
        EXPECT_GT(std::fabs(w / t - 1.0), 0.05) << describe(walker);
        EXPECT_GT(std::fabs(w / g - 1.0), 0.05) << describe(walker);
        // Walker at gamma is the two-parameter law at 1 - gamma.
        twoParam.gamma = 0.7;
        EXPECT_NEAR(referenceLife(twoParam) / w, 1.0, 1e-9) << describe(walker);
    }
}

// A crack loading of negative sign under the history turned over (every
// stress negated) loads the crack as the problem does: crack increments run
// the problem's life.
TEST(MethodAgreementSign, CrackIncrementsUnderANegativeCrackLoading)
{
    for (const std::int16_t law : {GrowthLaw::Paris, GrowthLaw::Walker, GrowthLaw::Forman})
        for (const Loading loading : {Loading::CrossingZero, Loading::Spectrum}) {
            Problem p;
            p.law = law;
            p.loading = loading;
            p.loadingOption = LoadingOption::EquivalentStress;
            p.method = GrowthMethod::CrackIncrement;
            p.kth = 4.0f;
            SCOPED_TRACE(describe(p));
            EngineRun upright(problemState(p));
            const double life = upright.run();
            ProgramState s = problemState(p);
            s.crackLoading.value[1] = s.crackLoading.value[2] = -s.crackLoading.value[1];
            auto &ld = s.loadingData;
            if (loading == Loading::Spectrum) {
                ld.stressRange = -ld.stressRange; // each level from 0 down to minus its range
            } else {
                for (float &v : s.loadSequence.historyPoints)
                    v = -v;
                s.loadSequence.points = s.loadSequence.historyPoints;
            }
            std::swap(ld.maxStress, ld.minStress);
            ld.maxStress = -ld.maxStress;
            ld.minStress = -ld.minStress;
            EngineRun turned(s);
            EXPECT_NEAR(turned.run() / life, 1.0, 1e-3);
            EXPECT_EQ(turned.s.runResult.status, RunStatus::Finished);
            for (const auto &m : turned.host.messages)
                ADD_FAILURE() << "message: " << m.text;
        }
}

// A target life beyond the life: the run ends where the crack reaches the
// largest crack, by block repetition within 0.5 % of cycle by cycle's life
// (the block in which it falls runs cycle by cycle).
TEST(MethodAgreementStops, LargestCrackAsCycleByCycle)
{
    for (const std::int16_t law : {GrowthLaw::Paris, GrowthLaw::Forman})
        for (const Loading loading : {Loading::CrossingZero, Loading::Spectrum}) {
            double lives[2] = {0.0, 0.0};
            for (const std::int16_t method : {GrowthMethod::CycleByCycle, GrowthMethod::BlockRepetition}) {
                Problem p;
                p.law = law;
                p.loading = loading;
                p.method = method;
                SCOPED_TRACE(describe(p));
                ProgramState s = problemState(p);
                s.runSettings.endCriterion = EndCriterion::FinalLife;
                s.runSettings.targetLife = 100000000;
                s.crack.maxSize = 7.0;
                EngineRun run(s);
                lives[method == GrowthMethod::BlockRepetition] = run.run();
                EXPECT_EQ(run.s.runResult.status, RunStatus::NoGrowth);
                EXPECT_NEAR(run.s.crack.depth, 7.0, 0.01);
            }
            EXPECT_NEAR(lives[1] / lives[0], 1.0, 0.005) << describe(Problem{law, EffectOption::Account, loading});
        }
}
