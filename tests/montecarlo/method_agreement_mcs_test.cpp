// A probabilistic run of the growth methods' common problem (the per-cycle
// sum of tests/engine): the nominal pass and every sampling pass, with and
// without fast simulation, against the sum at the pass's own C. Every law's
// rate is proportional to C, so a pass's life is the sum's life times
// C0 / C.
#include "montecarlo/driver.h"

#include "engine/per_cycle_reference.h"
#include "mcs_support.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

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
    s.nominal.c = s.runMaterial.c;
    s.nominal.n = s.runMaterial.n;
    s.nominal.kc = s.runMaterial.kc;
    s.nominal.kth = s.runMaterial.kth;
    s.nominal.stressScale = 1.0f;
    s.nominal.initialCrack = s.crack.initialDepth;
    s.nominal.aspectRatio = 1.0;
    s.nominal.finalCrack = s.crack.finalDepth;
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
    engine::EngineContext ctx(s);
    engine::testing::RecordingHost engineHost;
    engine::PassView passView;
    engine::AnalysisPass enginePass(ctx, engineHost, passView);
    EnginePass pass(enginePass);
    RunControl control;
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    struct QuietView : RunView {
    } view;
    engine::SetBlockCycles(s);
    RunCalculation(s, control, pass, view);
    CalculatedRun run;
    for (const auto &m : host.messages)
        run.messages.push_back(m.text);
    for (const auto &m : engineHost.messages)
        run.messages.push_back(m.text);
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
        // The estimate takes the Forman rate's toughness term at the initial
        // crack only: its sample lives come within 2 % (1.6 % counted cycle
        // by cycle), Paris's within 1 %.
        const double within = c.law == GrowthLaw::Forman ? 0.025 : 0.01;
        EXPECT_NEAR(means[1] / means[0], 1.0, within) << "full " << means[0] << ", fast " << means[1];
    }
}

// A loading that never opens the crack (every stress of the history at or
// below zero under a crack loading of positive sign), with the fast
// simulation, by every growth method: the crack does not grow, and no pass
// ends in an error (the estimate once divided by the zero growth: "Division
// by zero (error 11)").
TEST(ProbabilisticMethodAgreement, FastSimulationOfALoadingThatNeverOpensTheCrackEndsWithoutAnError)
{
    for (const std::int16_t method :
         {GrowthMethod::CycleByCycle, GrowthMethod::BlockRepetition, GrowthMethod::CrackIncrement}) {
        Problem p;
        p.method = method;
        p.loadingOption = method == GrowthMethod::CrackIncrement ? model::LoadingOption::EquivalentStress
                                                                 : model::LoadingOption::ReversalToReversal;
        SCOPED_TRACE(engine::testing::describe(p));
        Scratch dir;
        ProgramState s = probabilisticProblem(p, true, dir.folder());
        s.mcsOptions.sampleSize = 10;
        for (float &v : s.loadSequence.historyPoints)
            v = -std::fabs(v);
        s.loadSequence.points = s.loadSequence.historyPoints;
        s.loadingData.maxStress = 0.0f;
        s.loadingData.minStress = -200.0f;
        const CalculatedRun run = calculate(s, dir);
        for (const std::string &m : run.messages)
            EXPECT_EQ(m.find("error"), std::string::npos) << m;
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
