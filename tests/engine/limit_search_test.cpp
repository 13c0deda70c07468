#include "engine/crack_limits.h"
#include "support/program_pi.h"
#include "engine/limit_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace zemlo;
using namespace zemlo::model;
using engine::LimitSearchCaller;
using engine::LimitSearchStatus;

namespace {

using zemlo::testing::kPi;

// Crack size at which F * S * sqrt(pi a) reaches K (a in mm, K in MPa√m).
double closedFormSize(double k, double f, double s) { return 1000.0 / kPi * std::pow(k / (f * s), 2.0); }

// An edge crack in a plate 100 mm wide whose K-table holds a constant
// geometry factor from a = 0 to a = W, so that K = F * S * sqrt(pi a);
// stresses from 0 to 100 MPa with the mean stress neglected.
struct EdgeCrackSearch {
    ProgramState state;
    engine::EngineContext ctx{state, engine::Libraries::fromPaths("/nonexistent/zemlosif.so",
                                                                  "/nonexistent/kalvet.so")};
    explicit EdgeCrackSearch(double f = 1.12)
    {
        Geometry &g = state.geometry;
        g.componentClass = GeometryClass::Plate;
        g.crackCase = CrackCase::Edge;
        g.width = 100.0;
        setTable({0.0, 1.0}, {f, f});
        engine::SetCrackLimits(state); // 0.0001 to 80 mm
        state.crack.initialAspect = 1.0;
        state.sampled.stressScale = 1.0f;
        state.loadQuantity.toStress = 1.0f;
        state.loadingData.maxStress = 100.0f;
        state.loadingData.minStress = 0.0f;
        state.analysisOptions.meanStress = EffectOption::Neglect;
        state.analysisOptions.law = GrowthLaw::Paris;
        state.runMaterial.effectiveKth = 5.0f;
        state.runMaterial.kc = 40.0f;
    }
    // Positions relative to W from index 1, element 0 as the first point.
    void setTable(std::initializer_list<double> x, std::initializer_list<double> f)
    {
        CrackLoading &cl = state.crackLoading;
        cl.sifMethod = SifMethod::KTable;
        cl.coordinateMode = TableMode::Relative;
        cl.valueMode = TableMode::Relative;
        cl.count = static_cast<int16>(x.size());
        int i = 1;
        for (double v : x)
            cl.x[i++] = v;
        i = 1;
        for (double v : f)
            cl.value[i++] = v;
        cl.x[0] = cl.x[1];
        cl.value[0] = cl.value[1];
    }
    LimitSearchStatus run(int16 target, LimitSearchCaller caller = LimitSearchCaller::AnalysisPass)
    {
        state.analysisOptions.target = target;
        return engine::FindLimitCrackSize(ctx, caller);
    }
    const RunResult &result() const { return state.runResult; }
};

} // namespace

TEST(FindLimitCrackSize, TolerableCrackLandsJustAboveTheClosedForm)
{
    // Delta K = F * dS * sqrt(pi a) reaches the threshold; the search stops
    // at the first size where the driving range is at most 1 % above it, so
    // within 2 % above the closed-form size.
    struct Case { float toStress; double effectiveRange; };
    for (const Case c : {Case{1.0f, 100.0}, Case{2.0f, 200.0}}) {
        EdgeCrackSearch fx;
        fx.state.loadQuantity.toStress = c.toStress;
        ASSERT_EQ(fx.run(AnalysisTarget::TolerableCrack), LimitSearchStatus::Completed);
        const double expected = closedFormSize(5.0, 1.12, c.effectiveRange);
        EXPECT_GE(fx.result().limitSize, expected) << c.toStress;
        EXPECT_LE(fx.result().limitSize, expected * 1.01 * 1.01) << c.toStress;
        EXPECT_EQ(fx.result().limitRelation, "=");
        EXPECT_EQ(fx.result().limitMarker, "");
    }
}

TEST(FindLimitCrackSize, CriticalCrackLandsJustBelowTheClosedForm)
{
    // Kmax = F * Smax * sqrt(pi a) reaches Kc at 40.6 mm; the search passes
    // it, turns with a step of 0.8 / 10 / 50 mm and stops at the first size
    // below it. The loading quantity's factor does not apply to a plate.
    for (float toStress : {1.0f, 3.0f}) {
        EdgeCrackSearch fx;
        fx.state.loadQuantity.toStress = toStress;
        ASSERT_EQ(fx.run(AnalysisTarget::CriticalCrack), LimitSearchStatus::Completed);
        const double expected = closedFormSize(40.0, 1.12, 100.0);
        const double lastStep = 0.8 / 10.0 / 50.0;
        EXPECT_LT(fx.result().limitSize, expected) << toStress;
        EXPECT_GT(fx.result().limitSize, expected - lastStep * 1.001) << toStress;
        EXPECT_EQ(fx.result().limitRelation, "=");
        EXPECT_EQ(fx.result().limitMarker, " (BF)");
    }
}

TEST(FindLimitCrackSize, LimitsOutsideTheSizeRange)
{
    struct Case {
        int16 target;
        float kth, kc;
        double size;
        const char *relation, *marker;
    };
    const Case cases[] = {
        {AnalysisTarget::TolerableCrack, 0.001f, 40.0f, 0.0001, "<", " (AL)"}, // exceeded at the smallest crack
        {AnalysisTarget::TolerableCrack, 1000.0f, 40.0f, 80.0, ">", " (AL)"},  // never reached
        {AnalysisTarget::TolerableCrack, 0.0f, 40.0f, 0.0, "=", ""},           // no threshold
        {AnalysisTarget::CriticalCrack, 5.0f, 0.001f, 0.0001, "<", " (AL)"},
        {AnalysisTarget::CriticalCrack, 5.0f, 1000.0f, 80.0, ">", " (AL)"},
    };
    for (const Case &c : cases) {
        EdgeCrackSearch fx;
        fx.state.runMaterial.effectiveKth = c.kth;
        fx.state.runMaterial.kc = c.kc;
        EXPECT_EQ(fx.run(c.target), LimitSearchStatus::Completed);
        EXPECT_NEAR(fx.result().limitSize, c.size, 1e-12) << c.target << " " << c.kth << " " << c.kc;
        EXPECT_EQ(fx.result().limitRelation, c.relation) << c.target << " " << c.kth << " " << c.kc;
        EXPECT_EQ(fx.result().limitMarker, c.marker) << c.target << " " << c.kth << " " << c.kc;
    }
}

TEST(FindLimitCrackSize, MinimumStressAndMeanStressRule)
{
    // With the mean stress neglected a negative Kmin counts as 0; accounted,
    // the range is weighted by 1 / (1.5 - R).
    struct Case { float minStress; int16 meanStress; double effectiveRange; };
    const Case cases[] = {
        {0.0f, EffectOption::Neglect, 100.0},
        {-100.0f, EffectOption::Neglect, 100.0},
        {-100.0f, EffectOption::Account, 200.0 / 2.5},
        {0.0f, EffectOption::Account, 100.0 / 1.5},
        {50.0f, EffectOption::Account, 50.0 / 1.0},
    };
    for (const Case &c : cases) {
        EdgeCrackSearch fx;
        fx.state.loadingData.minStress = c.minStress;
        fx.state.analysisOptions.meanStress = c.meanStress;
        ASSERT_EQ(fx.run(AnalysisTarget::TolerableCrack), LimitSearchStatus::Completed);
        const double expected = closedFormSize(5.0, 1.12, c.effectiveRange);
        EXPECT_GE(fx.result().limitSize, expected) << c.minStress << " " << c.meanStress;
        EXPECT_LE(fx.result().limitSize, expected * 1.0201) << c.minStress << " " << c.meanStress;
    }
}

TEST(FindLimitCrackSize, ClosingGeometryExchangesTheStressesOnlyInsideAGrowthRun)
{
    // A negative geometry factor: the minimum stress opens the crack.
    for (const LimitSearchCaller caller : {LimitSearchCaller::AnalysisPass, LimitSearchCaller::GrowthRun}) {
        EdgeCrackSearch fx(-1.12);
        fx.state.loadingData.maxStress = 100.0f;
        fx.state.loadingData.minStress = -100.0f;
        ASSERT_EQ(fx.run(AnalysisTarget::TolerableCrack, caller), LimitSearchStatus::Completed);
        const double expected = closedFormSize(5.0, 1.12, 100.0);
        EXPECT_GE(fx.result().limitSize, expected);
        EXPECT_LE(fx.result().limitSize, expected * 1.0201);
        if (caller == LimitSearchCaller::AnalysisPass) {
            EXPECT_EQ(fx.state.loadingData.maxStress, 100.0f);
            EXPECT_EQ(fx.state.loadingData.minStress, -100.0f);
        } else {
            EXPECT_EQ(fx.state.loadingData.maxStress, -100.0f);
            EXPECT_EQ(fx.state.loadingData.minStress, 100.0f);
        }
    }
}

TEST(FindLimitCrackSize, AJumpOfKAcrossTheLimitEndsAtTheJump)
{
    // F jumps from 1 to 2 at a = 10 mm: K goes from 17.7 to 35.4 MPa√m there.
    auto jumpAt10 = [](EdgeCrackSearch &fx) {
        fx.setTable({0.0, 0.1, 0.1, 1.0}, {1.0, 1.0, 2.0, 2.0});
        fx.state.runMaterial.effectiveKth = 25.0f;
        fx.state.runMaterial.kc = 25.0f;
    };
    EdgeCrackSearch tolerable;
    jumpAt10(tolerable);
    ASSERT_EQ(tolerable.run(AnalysisTarget::TolerableCrack), LimitSearchStatus::LimitAtJump);
    EXPECT_GE(tolerable.result().limitSize, 10.0);
    EXPECT_LE(tolerable.result().limitSize, 10.0 + 1e-5);
    EXPECT_EQ(tolerable.result().limitRelation, "=");

    EdgeCrackSearch critical;
    jumpAt10(critical);
    ASSERT_EQ(critical.run(AnalysisTarget::CriticalCrack), LimitSearchStatus::Completed);
    EXPECT_LT(critical.result().limitSize, 10.0);
    EXPECT_GT(critical.result().limitSize, 10.0 - 0.0016 * 1.001);
}

namespace {

// Geometry factors of a stand-in surface crack solution, K = F sqrt(pi a).
double standInFA = 1.0;
double standInFC = 1.0;
void surfaceCrackStandIn(ZEMLOSIF_ARGS)
{
    (void)aspect, (void)dim1, (void)dim2, (void)positions, (void)stresses, (void)pointCount, (void)relative;
    *kA += standInFA * std::sqrt(kPi * a / 1000.0);
    *kC += standInFC * std::sqrt(kPi * a / 1000.0);
    *fA = standInFA;
    *fC = standInFC;
}

struct SurfaceCrackSearch : EdgeCrackSearch {
    SurfaceCrackSearch(double fa, double fc)
    {
        standInFA = fa;
        standInFC = fc;
        state.geometry.crackCase = CrackCase::SemiElliptical;
        state.geometry.thickness = 100.0;
        state.dimensions.thickness[GeometryClass::Plate] = 100.0; // the t the dispatcher reads
        state.crackLoading = CrackLoading{};
        engine::SetCrackLimits(state); // up to 80 mm
        ctx.libraries.substitute(engine::SifExport::SemEllPlate, reinterpret_cast<void *>(&surfaceCrackStandIn));
    }
};

} // namespace

TEST(FindLimitCrackSize, SurfaceCrackUsesTheLeadingPoint)
{
    struct Case { double fa, fc; };
    for (const Case c : {Case{1.0, 1.5}, Case{1.5, 1.0}}) {
        SurfaceCrackSearch tolerable(c.fa, c.fc);
        ASSERT_EQ(tolerable.run(AnalysisTarget::TolerableCrack), LimitSearchStatus::Completed);
        const double expected = closedFormSize(5.0, 1.5, 100.0);
        EXPECT_GE(tolerable.result().limitSize, expected) << c.fa;
        EXPECT_LE(tolerable.result().limitSize, expected * 1.0201) << c.fa;

        SurfaceCrackSearch critical(c.fa, c.fc);
        ASSERT_EQ(critical.run(AnalysisTarget::CriticalCrack), LimitSearchStatus::Completed);
        const double expectedCritical = closedFormSize(40.0, 1.5, 100.0);
        EXPECT_LT(critical.result().limitSize, expectedCritical) << c.fa;
        EXPECT_GT(critical.result().limitSize, expectedCritical - 0.0016 * 1.001) << c.fa;
    }
}

TEST(FindLimitCrackSize, NotANumberEndsTheSearch)
{
    for (int16 target : {int16(AnalysisTarget::TolerableCrack), int16(AnalysisTarget::CriticalCrack)}) {
        SurfaceCrackSearch fx(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
        EXPECT_EQ(fx.run(target), LimitSearchStatus::NotANumber) << target;
        EXPECT_EQ(fx.result().limitSize, 0.0);
        EXPECT_EQ(fx.result().limitRelation, "");
        EXPECT_EQ(fx.result().limitMarker, "");
    }
    // Other targets are no search.
    EdgeCrackSearch fx;
    fx.state.runResult.limitSize = 7.0;
    EXPECT_EQ(fx.run(AnalysisTarget::KaDiagram), LimitSearchStatus::NotASearchTarget);
    EXPECT_EQ(fx.result().limitSize, 7.0);
}
