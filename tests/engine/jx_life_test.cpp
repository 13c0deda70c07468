// Lives with the two-parameter (JX) model through the real residual-stress
// library: a semi-elliptical surface crack in a plate, Paris C = 2e-9 m/cycle,
// n = 3, cycle by cycle under constant amplitude and with periodic overloads.
// The lives are those of an earlier, plainer build of the library; a faster
// residual-stress step must give them to the cycle.
#include "growth_fixture.h"

#include "model/state.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zemlo::engine::testing {
namespace {

using namespace zemlo::model;

ProgramState surfaceCrackUnder(float high, int overloadEvery, float overload)
{
    ProgramState s;
    s.geometry.componentClass = GeometryClass::Plate;
    s.geometry.crackCase = CrackCase::SemiElliptical;
    s.geometry.width = 1000.0;
    s.dimensions.thickness[GeometryClass::Plate] = 20.0;
    s.geometry.ellipticalCrack = 1;
    s.analysisOptions.residualStress = EffectOption::Neglect;
    s.analysisOptions.meanStress = EffectOption::Neglect;
    s.analysisOptions.law = GrowthLaw::Paris;
    s.analysisOptions.growthMethod = GrowthMethod::CycleByCycle;
    s.analysisOptions.loadingOption = LoadingOption::ReversalToReversal;
    s.analysisOptions.loadingKind = LoadingKind::History;
    s.analysisOptions.jxModel = 1;
    s.sampled.stressScale = 1.0f;
    s.runMaterial.c = 2e-9;
    s.runMaterial.n = 3.0f;
    s.runMaterial.kc = 1000.0f;
    s.runMaterial.effectiveC = 2e-9f;
    s.runMaterial.effectiveKth = 0.0f;
    s.crack.initialDepth = 1.0;
    s.crack.finalDepth = 4.0;
    s.crack.maxSize = 19.0;
    s.crack.initialAspect = 0.5;
    s.crack.minAspect = 0.05;
    s.uiState.beepOnError = 0;
    // One block of 500 cycles from 0 to the high stress, every overloadEvery-th
    // cycle (if any) to the overload.
    const int cycles = 500;
    s.loadSequence.points.assign(2 * cycles + 2, 0.0f);
    for (int i = 2; i <= 2 * cycles; i += 2) {
        const bool over = overloadEvery > 0 && (i / 2) % overloadEvery == 0;
        s.loadSequence.points[static_cast<std::size_t>(i)] = over ? overload : high;
    }
    s.loadSequence.pointCount = 2 * cycles + 1;
    s.growthLoop.cyclesPerBlock = cycles;
    s.loadingData.maxStress = overloadEvery > 0 ? overload : high;
    s.loadingData.minStress = 0.0f;
    return s;
}

std::int32_t jxLife(ProgramState s)
{
    RecordingHost host;
    GrowthServices services = defaultGrowthServices();
    services.findLimitCrackSize = [](EngineContext &ctx) { ctx.state.runResult.limitSize = 0.0; };
    EngineContext ctx(s);
    s.runState.kalvetA = ctx.libraries.createKalvet()();
    s.runState.kalvetB = ctx.libraries.createKalvet()();
    GrowCrack loop(ctx, host, nullptr, services);
    loop.run();
    ctx.libraries.destroyKalvet()(s.runState.kalvetA);
    ctx.libraries.destroyKalvet()(s.runState.kalvetB);
    s.runState.kalvetA = s.runState.kalvetB = nullptr;
    EXPECT_EQ(s.runResult.status, RunStatus::Finished);
    return s.growthLoop.cycles;
}

TEST(JxLife, SurfaceCrackLivesAreKeptToTheCycle)
{
    struct Case {
        const char *name;
        float high;
        int overloadEvery;
        float overload;
        std::int32_t life;
    };
    const Case cases[] = {
        {"constant amplitude", 250.0f, 0, 0.0f, 1474},
        {"overload every 100 cycles", 250.0f, 100, 400.0f, 1452},
        {"lower constant amplitude", 150.0f, 0, 0.0f, 8238},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jxLife(surfaceCrackUnder(c.high, c.overloadEvery, c.overload)), c.life);
    }
}

} // namespace
} // namespace zemlo::engine::testing
