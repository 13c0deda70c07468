// A probabilistic run of the growth methods' common problem (the per-cycle
// sum of tests/engine): the nominal pass and every sampling pass, with and
// without fast simulation, against the sum at the pass's own C. Every law's
// rate is proportional to C, so a pass's life is the sum's life times
// C0 / C.
#include "montecarlo/driver.h"

#include "engine/per_cycle_reference.h"
#include "driver_on_engine.h"
#include "mcs_support.h"
#include "platform/files/host.h"
#include "samples/sample_jobs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace zemlo::montecarlo {
namespace {

using namespace testing;
using engine::testing::Loading;
using engine::testing::Problem;
using model::EffectOption;
using model::GrowthLaw;
using model::GrowthMethod;
using model::ProgramState;

// The engine's pass, noting each pass's C and life.
class NotingPass : public RunPass {
public:
    NotingPass(engine::AnalysisPass &pass, const ProgramState &s) : inner_(pass), s_(s) {}
    PassOutcome run() override { return noted(inner_.run()); }
    PassOutcome resume() override { return noted(inner_.resume()); }
    struct Noted {
        double c;
        double lifeBlocks;
    };
    std::vector<Noted> passes;

private:
    PassOutcome noted(PassOutcome outcome)
    {
        // The fast simulation's recording of its path is no pass of the sample.
        if (s_.fastSimulation.recording)
            return outcome;
        passes.push_back({s_.runMaterial.c, s_.runResult.lifeBlocks});
        return outcome;
    }
    EnginePass inner_;
    const ProgramState &s_;
};

ProgramState probabilisticProblem(const Problem &p, bool fast, const std::string &folder)
{
    ProgramState s = engine::testing::problemState(p);
    s.dataPaths.workFolder = folder;
    s.layoutScale.font = 1.0f;
    s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    montecarlo::testing::nominalOfTheRun(s);
    s.mcsOptions.sampleSize = 20;
    s.mcsOptions.randomStart = 0;
    s.mcsOptions.fastSimulation = fast ? 1 : 0;
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.neglectKthChoice = 1;
    setLogNormal(s, model::slot(model::RandomVariable::C), 0.2f);
    return s;
}

// A probabilistic run of a problem through the engine: the texts of the
// messages shown (by the driver and by the passes) and the sample values of
// the results file after the nominal one.
struct CalculatedRun {
    std::vector<std::string> messages;
    std::vector<double> samples;
};
CalculatedRun calculate(ProgramState &s, const Scratch &dir)
{
    DriverOnEngine engine(s);
    EnginePass pass(engine.enginePass);
    RunControl control;
    CalculatedRun run;
    run.messages = engine.calculate(s, pass, control);
    EXPECT_TRUE(control.idle());
    if (s.mcsResults.sampleCount > 0) {
        platform::ListReader r = platform::ListReader::openFile(dir.file("zp4pl.res"));
        (void)ReadMcsFileHeader(r);
        (void)r.inputSingle(); // the nominal value
        for (int i = 0; i < s.mcsResults.sampleCount; ++i)
            run.samples.push_back(r.inputSingle());
    }
    return run;
}

} // namespace

// The laws whose block steps walk the block and those that carry its range,
// on the three loadings, by block repetition and cycle by cycle.
TEST(ProbabilisticMethodAgreement, NominalAndSampleLivesOfThePerCycleSum)
{
    struct Case {
        std::int16_t law;
        std::int16_t meanStress;
        Loading loading;
        std::int16_t method;
        double tolerance;
    };
    const Case cases[] = {
        {GrowthLaw::Paris, EffectOption::Account, Loading::CrossingZero, GrowthMethod::BlockRepetition, 0.02},
        {GrowthLaw::Walker, EffectOption::Account, Loading::Spectrum, GrowthMethod::BlockRepetition, 0.02},
        {GrowthLaw::Forman, EffectOption::Account, Loading::CrossingZero, GrowthMethod::BlockRepetition, 0.02},
        {GrowthLaw::TwoParam, EffectOption::Account, Loading::AboveZero, GrowthMethod::BlockRepetition, 0.02},
        {GrowthLaw::Custom, EffectOption::Neglect, Loading::Spectrum, GrowthMethod::BlockRepetition, 0.02},
        {GrowthLaw::TwoParam, EffectOption::Account, Loading::CrossingZero, GrowthMethod::CycleByCycle, 0.01},
        // Crack increments with "Equiv. Stress": the fast simulation's
        // estimate takes the equivalent cycle of the pass's own loading.
        {GrowthLaw::Paris, EffectOption::Account, Loading::CrossingZero, GrowthMethod::CrackIncrement, 0.02},
        {GrowthLaw::Paris, EffectOption::Account, Loading::AboveZero, GrowthMethod::CrackIncrement, 0.02},
        {GrowthLaw::Paris, EffectOption::Account, Loading::Spectrum, GrowthMethod::CrackIncrement, 0.02},
        {GrowthLaw::Forman, EffectOption::Account, Loading::AboveZero, GrowthMethod::CrackIncrement, 0.02},
        {GrowthLaw::Custom, EffectOption::Account, Loading::Spectrum, GrowthMethod::CrackIncrement, 0.02},
    };
    for (const Case &c : cases)
        for (const bool fast : {false, true}) {
            Problem p;
            p.law = c.law;
            p.meanStress = c.meanStress;
            p.loading = c.loading;
            p.method = c.method;
            if (c.method == GrowthMethod::CrackIncrement)
                p.loadingOption = model::LoadingOption::EquivalentStress;
            SCOPED_TRACE(engine::testing::describe(p) + (fast ? ", fast simulation" : ""));
            const double referenceBlocks = engine::testing::referenceLife(p) /
                                           engine::testing::cyclesPerBlock(engine::testing::blockCycles(p));
            Scratch dir;
            ProgramState s = probabilisticProblem(p, fast, dir.folder());
            engine::EngineContext ctx(s);
            engine::testing::RecordingHost engineHost;
            engine::PassView passView;
            engine::AnalysisPass enginePass(ctx, engineHost, passView);
            NotingPass pass(enginePass, s);
            RunControl control;
            platform::ScriptedHost host;
            platform::HostScope scope(host);
            struct QuietView : RunView {
            } view;
            engine::SetBlockCycles(s); // as Run > Calculate leaves it
            RunCalculation(s, control, pass, view);
            for (const auto &m : engineHost.messages)
                ADD_FAILURE() << m.text;
            ASSERT_EQ(s.runResult.status, 0);
            EXPECT_EQ(s.mcsResults.sampleCount, 20);
            ASSERT_EQ(pass.passes.size(), 20u); // the nominal pass first
            EXPECT_NEAR(s.mcsResults.nominalResult / referenceBlocks, 1.0, c.tolerance);
            const double c0 = pass.passes.front().c;
            EXPECT_EQ(c0, s.nominal.c);
            for (std::size_t i = 1; i < pass.passes.size(); ++i) {
                const auto &noted = pass.passes[i];
                EXPECT_NE(noted.c, c0);
                EXPECT_NEAR(noted.lifeBlocks / (referenceBlocks * c0 / noted.c), 1.0, c.tolerance) << "pass " << i;
            }
        }
}


// Crack increments with "Equiv. Stress", with the stress scale log-normal
// besides C: the fast simulation's sample lives are the full simulation's,
// so its estimate follows the sampled stress through the equivalent cycle of
// the pass's own loading (which it once read before it was computed:
// "Division by zero (error 11)").
TEST(ProbabilisticMethodAgreement, FastSimulationOfCrackIncrementsFollowsTheSampledStress)
{
    struct Case {
        std::int16_t law;
        Loading loading;
    };
    for (const Case c : {Case{GrowthLaw::Paris, Loading::CrossingZero}, Case{GrowthLaw::Paris, Loading::AboveZero},
                         Case{GrowthLaw::Paris, Loading::Spectrum}, Case{GrowthLaw::Forman, Loading::AboveZero}}) {
        Problem p;
        p.law = c.law;
        p.loading = c.loading;
        p.loadingOption = model::LoadingOption::EquivalentStress;
        p.method = GrowthMethod::CrackIncrement;
        SCOPED_TRACE(engine::testing::describe(p));
        std::vector<double> means;
        for (const bool fast : {false, true}) {
            Scratch dir;
            ProgramState s = probabilisticProblem(p, fast, dir.folder());
            s.mcsOptions.sampleSize = 40;
            setLogNormal(s, model::slot(model::RandomVariable::StressScale), 0.05f);
            const CalculatedRun run = calculate(s, dir);
            for (const std::string &m : run.messages)
                EXPECT_EQ(m.find("error"), std::string::npos) << (fast ? "fast: " : "full: ") << m;
            ASSERT_EQ(run.samples.size(), 40u);
            double sum = 0.0;
            for (const double v : run.samples)
                sum += v;
            means.push_back(sum / 40.0);
        }
        // The passes grow along the nominal pass's history at the ratio of
        // the block's growth by their own stress and constants, the Forman
        // toughness term at every crack: the sample lives come within 0.2 %.
        EXPECT_NEAR(means[1] / means[0], 1.0, 0.01) << "full " << means[0] << ", fast " << means[1];
    }
}

// A loading that never opens the crack (every stress of the history below
// zero under a crack loading of positive sign), by every law and growth
// method, with and without the fast simulation: the crack does not grow, so
// every pass is a run-out, and no pass ends in an error. Once the fast
// estimate took the negative Kmax into the law's driving value: Walker gave
// most passes a finite life, the two-parameter law a fractional power of a
// negative base ("Invalid procedure call or argument (error 5)"), and an
// estimate divided by the zero growth ("Division by zero (error 11)").
TEST(ProbabilisticMethodAgreement, ALoadingThatNeverOpensTheCrackGrowsNoPass)
{
    for (const std::int16_t law :
         {GrowthLaw::Paris, GrowthLaw::Forman, GrowthLaw::Walker, GrowthLaw::TwoParam, GrowthLaw::Custom})
        for (const std::int16_t method :
             {GrowthMethod::CycleByCycle, GrowthMethod::BlockRepetition, GrowthMethod::CrackIncrement})
            for (const bool fast : {false, true}) {
                Problem p;
                p.law = law;
                p.method = method;
                p.loadingOption = method == GrowthMethod::CrackIncrement ? model::LoadingOption::EquivalentStress
                                                                         : model::LoadingOption::ReversalToReversal;
                SCOPED_TRACE(engine::testing::describe(p) + (fast ? ", fast simulation" : ""));
                Scratch dir;
                ProgramState s = probabilisticProblem(p, fast, dir.folder());
                s.mcsOptions.sampleSize = 10;
                for (float &v : s.loadSequence.historyPoints)
                    v = -std::fabs(v) - 10.0f;
                s.loadSequence.points = s.loadSequence.historyPoints;
                s.loadingData.maxStress = -10.0f;
                s.loadingData.minStress = -210.0f;
                const CalculatedRun run = calculate(s, dir);
                for (const std::string &m : run.messages)
                    EXPECT_EQ(m.find("error"), std::string::npos) << m;
                EXPECT_EQ(s.mcsResults.nominalResult, 1e30f);
                ASSERT_EQ(run.samples.size(), 10u);
                for (const double v : run.samples)
                    EXPECT_EQ(v, 1e30f);
            }
}

// Crack increments over a life of a few blocks say so once, before the
// nominal pass, not again for each of the samples.
TEST(ProbabilisticMethodAgreement, ShortLifeOfCrackIncrementsIsToldOnce)
{
    Problem p;
    p.loading = Loading::Spectrum;
    p.loadingOption = model::LoadingOption::EquivalentStress;
    p.method = GrowthMethod::CrackIncrement;
    p.cFactor = 300.0;
    Scratch dir;
    ProgramState s = probabilisticProblem(p, false, dir.folder());
    const CalculatedRun run = calculate(s, dir);
    EXPECT_EQ(s.mcsResults.sampleCount, 20);
    int told = 0;
    for (const std::string &text : run.messages)
        if (text.find("Use \"Cyc. by Cyc.\" for this problem.") != std::string::npos)
            ++told;
    EXPECT_EQ(told, 1);
}

} // namespace zemlo::montecarlo

namespace zemlo::montecarlo {
namespace {

// The sample of a run, as the results page sums it: for a final crack the
// mean life of the passes that failed (ln mean and SD of ln life too) and the
// run-outs; for a final life the mean crack at the target of the passes that
// reached it and the passes that failed before it.
struct SampleSummary {
    double mean = 0.0;
    double sdLn = 0.0;
    int failures = 0;
    int suspensions = 0;
};
SampleSummary summarise(const std::vector<double> &values, bool finalLife)
{
    SampleSummary out;
    std::vector<double> kept;
    for (const double v : values) {
        const bool failed = finalLife ? v >= 1e29 : v < 1e29;
        out.failures += failed ? 1 : 0;
        out.suspensions += failed ? 0 : 1;
        if (finalLife ? (!failed && v > 0.0) : failed)
            kept.push_back(v);
    }
    double sum = 0.0, sumLn = 0.0;
    for (const double v : kept) {
        sum += v;
        sumLn += std::log(v);
    }
    if (!kept.empty()) {
        out.mean = sum / kept.size();
        const double meanLn = sumLn / kept.size();
        double sq = 0.0;
        for (const double v : kept)
            sq += (std::log(v) - meanLn) * (std::log(v) - meanLn);
        out.sdLn = kept.size() > 1 ? std::sqrt(sq / (kept.size() - 1)) : 0.0;
    }
    return out;
}

} // namespace

// The fast simulation against the full simulation on the same seed (C
// log-normal, C.O.V. 20 %), for both targets, every growth method, the
// threshold kept (log-normal too) or neglected, and the toughness random:
// the sample's mean (life to the final crack, or crack at the target life)
// within 5 %, its failures within 5 % of the sample and the SD of its ln
// life within 10 %. The growth constant is raised 40 times over the common
// problem to keep the lives short; a target life is about 0.82 of the
// nominal life, so that some passes fail before it. With the threshold kept
// no pass is shorter than the same pass with no threshold. Once the
// final-life estimate grew without bound before the target and gave every
// pass the nominal crack; a threshold kept with crack increments made passes
// shorter than without it; the Forman estimate took the toughness at the
// initial crack only.
// The sample job's surface crack (its shape grows with it), with C and the
// initial crack depth random (log-normal, 20 % and 30 %), 200 samples: a
// sample crack of another depth has another shape than the nominal crack of
// that depth. The fast simulation's sample comes within 5 % of the full
// simulation's on the mean life to the final crack and within 8 % on the
// mean crack at a target life of 3E+5 cycles, with the same failures (this
// job's lives are short, so it grows them in full; the pass-by-pass table
// follows a surface crack along the path).
TEST(ProbabilisticMethodAgreement, FastSimulationOfASurfaceCrackGrowsItsOwnShape)
{
    for (const bool finalLife : {false, true}) {
        SCOPED_TRACE(finalLife ? "final life" : "final crack");
        SampleSummary runs[2];
        for (const bool fast : {false, true}) {
            Scratch dir;
            ProgramState s = samples::probabilisticPlate();
            s.mcsOptions.sampleSize = 200;
            s.mcsOptions.fastSimulation = fast ? 1 : 0;
            s.dataPaths.workFolder = dir.folder();
            if (finalLife) {
                s.runSettings.endCriterion = model::EndCriterion::FinalLife;
                s.runSettings.targetLife = 300000;
            }
            const CalculatedRun run = calculate(s, dir);
            for (const std::string &m : run.messages)
                EXPECT_EQ(m.find("error"), std::string::npos) << (fast ? "fast: " : "full: ") << m;
            ASSERT_EQ(run.samples.size(), 200u);
            runs[fast ? 1 : 0] = summarise(run.samples, finalLife);
        }
        const SampleSummary &full = runs[0], &fast = runs[1];
        EXPECT_NEAR(fast.mean / full.mean, 1.0, finalLife ? 0.08 : 0.05) << "full " << full.mean << ", fast " << fast.mean;
        EXPECT_NEAR(fast.failures, full.failures, 0.05 * 200) << "full " << full.failures << ", fast " << fast.failures;
    }
}

enum class FastRandom { C, CAndKth, Kc };
struct FastCase {
    const char *name;
    std::int32_t targetLife; // 0: to the final crack
    std::int16_t method;
    Loading loading;
    FastRandom random = FastRandom::C;
    std::int16_t law = GrowthLaw::Paris;
    engine::testing::Residual residual = engine::testing::Residual::None;
};

class FastSimulationAgreement : public ::testing::TestWithParam<FastCase> {};

TEST_P(FastSimulationAgreement, FollowsTheFullSimulation)
{
    const FastCase &c = GetParam();
    const bool finalLife = c.targetLife > 0;
    Problem p;
    p.law = c.law;
    p.loading = c.loading;
    p.method = c.method;
    p.residual = c.residual;
    if (c.method == GrowthMethod::CrackIncrement)
        p.loadingOption = model::LoadingOption::EquivalentStress;
    auto simulate = [&](bool fast, float kth) {
        p.kth = kth;
        Scratch dir;
        ProgramState s = probabilisticProblem(p, fast, dir.folder());
        s.nominal.c = s.runMaterial.c = 40.0 * s.runMaterial.c;
        engine::SetEffectiveGrowthConstants(s);
        s.mcsOptions.sampleSize = 200;
        if (kth > 0.0f) {
            s.mcsOptions.neglectKth = s.mcsOptions.neglectKthChoice = 0;
            setLogNormal(s, model::slot(model::RandomVariable::Kth), 0.2f);
        }
        if (c.random == FastRandom::Kc) {
            s.randomVars.type[model::slot(model::RandomVariable::C)] = model::code(model::DistributionType::None);
            setLogNormal(s, model::slot(model::RandomVariable::Kc), 0.1f);
            s.mcsOptions.neglectKc = 0;
        }
        if (finalLife) {
            s.runSettings.endCriterion = model::EndCriterion::FinalLife;
            s.runSettings.targetLife = c.targetLife;
        }
        const CalculatedRun run = calculate(s, dir);
        for (const std::string &m : run.messages)
            EXPECT_EQ(m.find("error"), std::string::npos) << (fast ? "fast: " : "full: ") << m;
        EXPECT_EQ(run.samples.size(), 200u);
        return run.samples;
    };
    const float kth = c.random == FastRandom::CAndKth ? 4.0f : 0.0f;
    const std::vector<double> fullValues = simulate(false, kth);
    const std::vector<double> fastValues = simulate(true, kth);
    const SampleSummary full = summarise(fullValues, finalLife), fast = summarise(fastValues, finalLife);
    EXPECT_NEAR(fast.mean / full.mean, 1.0, 0.05) << "full " << full.mean << ", fast " << fast.mean;
    EXPECT_NEAR(fast.failures, full.failures, 0.05 * 200) << "full " << full.failures << ", fast " << fast.failures;
    EXPECT_NEAR(fast.sdLn / full.sdLn, 1.0, 0.1) << "full " << full.sdLn << ", fast " << fast.sdLn;
    if (kth > 0.0f && !finalLife) {
        // The threshold only lengthens a life, pass by pass.
        for (const bool fastRun : {false, true}) {
            const std::vector<double> &kept = fastRun ? fastValues : fullValues;
            const std::vector<double> none = simulate(fastRun, 0.0f);
            ASSERT_EQ(none.size(), kept.size());
            int shorter = 0;
            for (std::size_t i = 0; i < kept.size(); ++i)
                shorter += kept[i] < 0.9999 * none[i] ? 1 : 0;
            EXPECT_EQ(shorter, 0) << (fastRun ? "fast" : "full");
        }
    }
}

using engine::testing::Residual;
INSTANTIATE_TEST_SUITE_P(
    EveryTargetAndMethod, FastSimulationAgreement,
    ::testing::Values(
        FastCase{"final life, cycle by cycle, history", 5000, GrowthMethod::CycleByCycle, Loading::CrossingZero},
        FastCase{"final life, cycle by cycle, spectrum", 22800, GrowthMethod::CycleByCycle, Loading::Spectrum},
        FastCase{"final life, crack increments, history", 3800, GrowthMethod::CrackIncrement, Loading::CrossingZero},
        FastCase{"final life, crack increments, spectrum", 19000, GrowthMethod::CrackIncrement, Loading::Spectrum},
        FastCase{"final life, block repetition, history", 5000, GrowthMethod::BlockRepetition, Loading::CrossingZero},
        FastCase{"final life, cycle by cycle, threshold kept", 5000, GrowthMethod::CycleByCycle,
                 Loading::CrossingZero, FastRandom::CAndKth},
        FastCase{"final crack, cycle by cycle, threshold kept", 0, GrowthMethod::CycleByCycle, Loading::CrossingZero,
                 FastRandom::CAndKth},
        FastCase{"final crack, crack increments, threshold kept", 0, GrowthMethod::CrackIncrement,
                 Loading::CrossingZero, FastRandom::CAndKth},
        FastCase{"final crack, crack increments, threshold kept, residual stress varying with depth", 0,
                 GrowthMethod::CrackIncrement, Loading::CrossingZero, FastRandom::CAndKth, GrowthLaw::Paris,
                 Residual::VaryingWithDepth},
        FastCase{"final crack, block repetition, threshold kept", 0, GrowthMethod::BlockRepetition,
                 Loading::Spectrum, FastRandom::CAndKth},
        FastCase{"final crack, crack increments, spectrum", 0, GrowthMethod::CrackIncrement, Loading::Spectrum},
        FastCase{"final crack, Forman, toughness random", 0, GrowthMethod::CycleByCycle, Loading::AboveZero,
                 FastRandom::Kc, GrowthLaw::Forman}),
    [](const ::testing::TestParamInfo<FastCase> &info) {
        std::string name;
        for (const char *ch = info.param.name; *ch; ++ch)
            name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
        return name;
    });

} // namespace zemlo::montecarlo
