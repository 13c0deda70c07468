// The growth loop through the real stress intensity factor library: through
// cracks far smaller than their plate, where a crack a thousandth of the
// initial one lies below what the library resolves, against the life
// integrated in the test from the library's own geometry factor.
#include "engine/crack_limits.h"
#include "engine/grow_crack.h"
#include "growth_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace zemlo::engine;
using namespace zemlo::engine::testing;
using namespace zemlo::model;

namespace {

// Uniform unit stress over the section (relative positions 0 and 1).
void uniformCrackLoading(ProgramState &s, float stress)
{
    auto &cl = s.crackLoading;
    cl.sifMethod = SifMethod::WeightFunction;
    cl.coordinateMode = TableMode::Relative;
    cl.valueMode = TableMode::Relative;
    cl.count = 2;
    cl.x[1] = 0.0;
    cl.x[2] = 1.0;
    cl.value[1] = stress;
    cl.value[2] = stress;
}

// A through crack of 1 mm in a plate `ratio` times as wide, grown to 10 mm
// under 0 to 400 MPa, Paris C = 1e-11, n = 3.
ProgramState throughCrack(std::int16_t crackCase, double ratio)
{
    ProgramState s = edgeCrackState();
    s.geometry.crackCase = crackCase;
    s.geometry.width = ratio * 1.0;
    s.dimensions.width[GeometryClass::Plate] = s.geometry.width;
    uniformCrackLoading(s, 1.0f);
    setConstantBlock(s, 0.0f, 400.0f, 100);
    s.crack.initialDepth = 1.0;
    s.nominal.initialCrack = 1.0;
    s.crack.finalDepth = 10.0;
    SetCrackLimits(s);
    return s;
}

// The geometry factor of the library's solution at crack size a.
double libraryFactor(Libraries &libs, SifExport solution, double a, double width)
{
    const double x[2] = {0.0, 1.0};
    const double v[2] = {1.0, 1.0};
    double kA = 0.0, fA = 0.0, kC = 0.0, fC = 0.0;
    libs.sif(solution)(a, 0.0, width, width, &kA, &fA, &kC, &fC, x, v, 2, 1);
    return fA;
}

// Cycles from a0 to af (mm) by Simpson's rule over ln a of
// da / (C (F Δσ √(π a))^n), a in m.
double quadratureLife(Libraries &libs, SifExport solution, double width, double a0, double af, double c, double n,
                      double stressRange)
{
    const double pi = 3.141592654;
    const int intervals = 400;
    const double u0 = std::log(a0);
    const double h = (std::log(af) - u0) / intervals;
    auto integrand = [&](double u) {
        const double a = std::exp(u);
        const double dk = libraryFactor(libs, solution, a, width) * stressRange * std::sqrt(pi * a / 1000.0);
        return (a / 1000.0) / (c * std::pow(dk, n));
    };
    double sum = integrand(u0) + integrand(u0 + intervals * h);
    for (int i = 1; i < intervals; ++i)
        sum += (i % 2 == 1 ? 4.0 : 2.0) * integrand(u0 + i * h);
    return sum * h / 3.0;
}

} // namespace

TEST(GrowCrackSmallCrack, LifeOfThroughCracksInVeryWidePlates)
{
    struct Case {
        std::int16_t crackCase;
        SifExport solution;
    };
    for (const Case c : {Case{CrackCase::Edge, SifExport::EdgeCrack}, Case{CrackCase::Central, SifExport::CenThrgh}}) {
        for (const double ratio : {1e3, 1e4, 1e5, 1e6}) {
            ProgramState state = throughCrack(c.crackCase, ratio);
            EngineContext ctx(state);
            RecordingHost host;
            GrowCrack loop(ctx, host);
            loop.run();
            const std::string what = "case " + std::to_string(c.crackCase) + ", W/a0 " + std::to_string(ratio);
            ASSERT_EQ(loop.outcome(), GrowCrack::Outcome::Ended) << what;
            ASSERT_TRUE(host.messages.empty()) << what << ": " << host.messages.front().text;
            EXPECT_EQ(state.runResult.status, RunStatus::Finished) << what;
            EXPECT_EQ(state.growthLoop.kSign, 1.0f) << what;
            const double expected = quadratureLife(ctx.libraries, c.solution, state.geometry.width, 1.0, 10.0,
                                                   state.runMaterial.effectiveC, 3.0, 400.0);
            EXPECT_NEAR(state.growthLoop.cycles, expected, 0.005 * expected) << what;
        }
    }
}

// A loading that opens the crack in no direction ends the run with a message
// that names the cause, instead of running off the end of the load sequence.
TEST(GrowCrackSmallCrack, NoDirectionEndsWithItsOwnMessage)
{
    struct Case {
        float crackStress;
        float lo, hi;
        const char *cause;
    };
    for (const Case c : {Case{0.0f, 0.0f, 400.0f, "no stress intensity factor"},
                         Case{1.0f, 400.0f, 400.0f, "No load reversal"}}) {
        ProgramState state = throughCrack(CrackCase::Edge, 1e6);
        uniformCrackLoading(state, c.crackStress);
        setConstantBlock(state, c.lo, c.hi, 100);
        EngineContext ctx(state);
        RecordingHost host;
        GrowCrack loop(ctx, host);
        loop.run();
        EXPECT_EQ(loop.outcome(), GrowCrack::Outcome::Failed) << c.cause;
        ASSERT_EQ(host.messages.size(), 1u) << c.cause;
        EXPECT_NE(host.messages[0].text.find(c.cause), std::string::npos) << host.messages[0].text;
        EXPECT_EQ(host.messages[0].text.find("error 9"), std::string::npos) << host.messages[0].text;
        EXPECT_EQ(state.loadingData.maxStress, c.hi);
        EXPECT_EQ(state.loadingData.minStress, c.lo);
    }
}
