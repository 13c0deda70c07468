// A weld-toe edge crack runs along the whole toe: in the K-a table and the
// critical and tolerable crack searches it keeps the long-crack geometry
// factor of its growth run, whatever the initial aspect ratio of the job.
#include "engine/closedform.h"
#include "support/program_pi.h"
#include "engine/crack_limits.h"
#include "engine/limit_search.h"
#include "engine/sif_table.h"
#include "platform/files/host.h"
#include "platform/files/textfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace zemlo;
using namespace zemlo::model;
namespace fs = std::filesystem;

namespace {

using zemlo::testing::kPi;

// The long weld-toe crack (a/2c = 0) of a butt weld, by hand: shape and front
// factors 1, M1 = 0.9893, M2 = 0, M3 = 2.62775, Mk = (5 a/t)^-q with
// q = ln(1 + 0.0588 θ) / 2.3.
double buttWeldEdgeF(double a, double t, double thetaDegrees)
{
    const double q = std::log(1.0 + 0.0588 * thetaDegrees) / 2.3;
    return (0.9893 + 2.62775 * (a / t) * (a / t)) * std::pow(5.0 * a / t, -q);
}

// A butt weld t = 25 mm, θ = 30°, with an edge crack at the toe; the job's
// aspect ratio is left at its start value 1, as the entry keeps it for a
// crack that has none.
struct ButtWeldEdge {
    ProgramState state;
    engine::EngineContext ctx{state, engine::Libraries::fromPaths("/nonexistent/zemlosif.so",
                                                                  "/nonexistent/kalvet.so")};
    ButtWeldEdge()
    {
        Geometry &g = state.geometry;
        g.componentClass = GeometryClass::WeldedJoint;
        g.weldType = WeldType::ButtWeld;
        g.crackCase = CrackCase::Edge;
        g.ellipticalCrack = 0;
        g.thickness = 25.0;
        g.loadScale = 1;
        state.weldGeometry.theta = 30.0f;
        state.sampled.kt = 1.0f;
        state.crack.initialAspect = 1.0;
    }
};

} // namespace

// The hand value at a = 0.5 mm (F = 2.7405) is the one of the growth run, and
// the K-a table and the critical crack search give the same.
TEST(WeldToeEdgeCrack, KaTableAndCriticalCrackUseTheLongCrackFactor)
{
    const double handF = buttWeldEdgeF(0.5, 25.0, 30.0);
    ASSERT_NEAR(handF, 2.7405, 1e-4);

    {
        ButtWeldEdge fx;
        fx.state.analysisOptions.target = AnalysisTarget::CrackGrowth;
        double kA = 0.0, fA = 0.0;
        engine::WeldToeSif(fx.state, 0.5, kA, fA);
        EXPECT_NEAR(fA, handF, 2e-5 * handF) << "growth run";
    }

    // The a-K table: rows at 0.5 and 2 mm for a load of 1 MPa.
    {
        ButtWeldEdge fx;
        const fs::path folder =
            fs::path(::testing::TempDir()) / ("zemlo_weld_edge_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        platform::ScriptedHost host;
        platform::HostScope scope{host};
        ProgramState &s = fx.state;
        s.analysisOptions.target = AnalysisTarget::KaDiagram;
        s.dataPaths.workFolder = folder.string() + "/";
        // A load range of 1 MPa in the loading pane.
        s.analysisOptions.loadingKind = LoadingKind::Constant;
        s.loadingData.stressDefinition = StressDefinition::RangeAndMinimum;
        s.loadingData.constantRange = 1.0f;
        s.nominal.initialCrack = 0.5;
        s.crack.finalDepth = 2.0;
        s.crack.step = 1.5f;
        ASSERT_EQ(engine::ComputeSifVersusCrack(fx.ctx), engine::SifTableStatus::Written);
        const std::vector<engine::SifTableRow> rows =
            engine::ReadSifVersusCrack((folder / "kvera.res").string(), s.geometry);
        ASSERT_EQ(rows.size(), 2u);
        for (const engine::SifTableRow &r : rows) {
            const double f = buttWeldEdgeF(r.a, 25.0, 30.0);
            EXPECT_NEAR(r.fA, f, 2e-5 * f) << "a = " << r.a;
            EXPECT_NEAR(r.kA, f * std::sqrt(kPi * r.a / 1000.0), 2e-5 * f) << "a = " << r.a;
        }
        fs::remove_all(folder);
    }

    // The critical crack: Kc reached by the long crack at a = 2 mm under
    // 100 MPa. The search lands within its 1 % step of that size; a
    // semicircular crack would come out well above it.
    {
        ButtWeldEdge fx;
        ProgramState &s = fx.state;
        engine::SetCrackLimits(s);
        s.sampled.stressScale = 1.0f;
        s.loadQuantity.toStress = 1.0f;
        s.loadingData.maxStress = 100.0f;
        s.loadingData.minStress = 0.0f;
        s.analysisOptions.meanStress = EffectOption::Neglect;
        s.analysisOptions.law = GrowthLaw::Paris;
        s.analysisOptions.target = AnalysisTarget::CriticalCrack;
        s.runMaterial.kc = static_cast<float>(100.0 * buttWeldEdgeF(2.0, 25.0, 30.0) * std::sqrt(kPi * 2.0 / 1000.0));
        ASSERT_EQ(engine::FindLimitCrackSize(fx.ctx), engine::LimitSearchStatus::Completed);
        EXPECT_EQ(s.runResult.limitRelation, "=");
        EXPECT_NEAR(s.runResult.limitSize, 2.0, 0.02);
    }
}

// Every weld type with a toe crack: the edge crack's factor does not depend
// on the target or on the job's aspect ratio, while the semi-elliptical toe
// crack keeps its initial shape in the searches.
TEST(WeldToeEdgeCrack, EveryWeldTypeAndTargetTakesTheGrowthShape)
{
    for (const std::int16_t weld : {WeldType::ButtWeld, WeldType::CoverPlate, WeldType::Stiffener, WeldType::Gusset}) {
        ButtWeldEdge growth;
        growth.state.geometry.weldType = weld;
        growth.state.sampled.kt = 2.0f;
        growth.state.analysisOptions.target = AnalysisTarget::CrackGrowth;
        double kGrowth = 0.0, fGrowth = 0.0;
        engine::WeldToeSif(growth.state, 3.0, kGrowth, fGrowth);
        for (const std::int16_t target :
             {AnalysisTarget::TolerableCrack, AnalysisTarget::CriticalCrack, AnalysisTarget::KaDiagram}) {
            for (const double aspect : {1.0, 0.4}) {
                ButtWeldEdge fx;
                fx.state.geometry.weldType = weld;
                fx.state.sampled.kt = 2.0f;
                fx.state.analysisOptions.target = target;
                fx.state.crack.initialAspect = aspect;
                double kA = 0.0, fA = 0.0;
                engine::WeldToeSif(fx.state, 3.0, kA, fA);
                EXPECT_EQ(fA, fGrowth) << "weld " << weld << ", target " << target << ", a/c " << aspect;
                EXPECT_EQ(kA, kGrowth) << "weld " << weld << ", target " << target;
                EXPECT_LT(fx.state.crack.aspect, 1e-5) << "weld " << weld << ", target " << target;
            }
        }
        ButtWeldEdge surface;
        surface.state.geometry.weldType = weld;
        surface.state.geometry.crackCase = CrackCase::SemiElliptical;
        surface.state.analysisOptions.target = AnalysisTarget::CriticalCrack;
        surface.state.crack.initialAspect = 0.4;
        double kA = 0.0, fA = 0.0;
        engine::WeldToeSif(surface.state, 3.0, kA, fA);
        EXPECT_DOUBLE_EQ(surface.state.crack.aspect, 0.4) << "weld " << weld;
    }
}
