// Lives with the two-parameter (JX) model through the real residual-stress
// library: a semi-elliptical surface crack in a plate, Paris C = 2e-9 m/cycle,
// n = 3, cycle by cycle under constant amplitude and with periodic overloads.
// The lives are those of an earlier, plainer build of the library; a faster
// residual-stress step must give them to the cycle.
#include "growth_fixture.h"

#include "../../bench/support/growth_problem.h"

#include "model/state.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zemlo::engine::testing {
namespace {

using namespace zemlo::model;

// The growth benchmarks' surface crack (Paris n = 3, threshold neglected, one
// block of 500 cycles from 0), with a faster C, a final crack of 4 mm and the
// high stress (and every overloadEvery-th cycle, if any, the overload) chosen here.
ProgramState surfaceCrackUnder(float high, int overloadEvery, float overload)
{
    ProgramState s = bench::plateState(CrackCase::SemiElliptical);
    s.analysisOptions.jxModel = 1;
    s.runMaterial.c = 2e-9;
    s.runMaterial.effectiveC = 2e-9f;
    s.crack.finalDepth = 4.0;
    const int cycles = s.growthLoop.cyclesPerBlock;
    for (int i = 2; i <= 2 * cycles; i += 2) {
        const bool over = overloadEvery > 0 && (i / 2) % overloadEvery == 0;
        s.loadSequence.points[static_cast<std::size_t>(i)] = over ? overload : high;
    }
    s.loadingData.maxStress = overloadEvery > 0 ? overload : high;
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
