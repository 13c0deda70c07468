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

} // namespace zemlo::montecarlo
