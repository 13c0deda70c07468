// Welded-joint and specimen stress intensity factors against values worked
// out by hand from the standard formulas.
#include "engine/closedform.h"
#include "platform/numbers/errors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zemlo::engine {
namespace {

using namespace zemlo::model;

TEST(SpecimenSif, GeometryFunctionsFollowTheStandardFormula)
{
    // (2 + α)(0.886 + 4.648α − 13.32α² + 14.72α³ − 5.6α⁴)/(1 − α)^1.5 and the
    // disk-shaped specimen's (0.76 + 4.8α − 11.58α² + 11.43α³ − 4.08α⁴).
    struct Case {
        double alpha, ct, dct;
    };
    for (const Case c : {Case{0.45, 8.361209111586243, 8.70525137073799},
                         Case{0.5, 9.687362902255702, 10.173498814321453},
                         Case{0.6, 13.70347725812685, 14.504621329664547}}) {
        EXPECT_NEAR(CompactTensionFactor(c.alpha), c.ct, 1e-12) << c.alpha;
        EXPECT_NEAR(RoundCompactTensionFactor(c.alpha), c.dct, 1e-12) << c.alpha;
    }
}

TEST(SpecimenSif, KForOneKilonewtonOnAHalfCrackedSpecimen)
{
    // B = 25 mm, W = 50 mm, a = 25 mm: K = P f(0.5) / (B √W), P = 1000 N,
    // in MPa√mm, divided by √1000 for MPa√m.
    ProgramState s;
    s.geometry.componentClass = GeometryClass::StandardSpecimen;
    s.geometry.thickness = 25.0;
    s.geometry.width = 50.0;
    s.geometry.loadScale = 1000;
    s.crack.aspect = 0.7;
    struct Case {
        std::int16_t type;
        double kPerKilonewton, f;
    };
    for (const Case c : {Case{SpecimenType::CompactTension, 1.7329281577722717, 9.687362902255702},
                         Case{SpecimenType::RoundCompactTension, 1.8198907934269024, 10.173498814321453}}) {
        s.geometry.specimenType = c.type;
        double kA = 0.0, fA = 0.0;
        SpecimenSif(s, 25.0, kA, fA);
        EXPECT_NEAR(kA * s.geometry.loadScale, c.kPerKilonewton, 1e-9);
        EXPECT_NEAR(fA, c.f, 1e-12);
        EXPECT_NEAR(kA, fA / (25.0 * std::sqrt(50.0) * 31.6228), 1e-6 * kA); // √1000 to six digits
    }
    EXPECT_EQ(s.crack.aspect, 0.7); // the specimen leaves the crack shape alone
}

TEST(SpecimenSif, CrackThroughTheWidthIsAnError)
{
    ProgramState s;
    s.geometry.componentClass = GeometryClass::StandardSpecimen;
    s.geometry.thickness = 25.0;
    s.geometry.width = 50.0;
    double kA = 0.0, fA = 0.0;
    EXPECT_THROW(SpecimenSif(s, 50.0, kA, fA), platform::RuntimeError);
}

ProgramState weldedJoint(std::int16_t weld, std::int16_t crackCase, double t)
{
    ProgramState s;
    s.geometry.componentClass = GeometryClass::WeldedJoint;
    s.geometry.weldType = weld;
    s.geometry.crackCase = crackCase;
    s.geometry.thickness = t;
    s.sampled.kt = 2.0f;
    return s;
}

TEST(WeldToeSif, ShapeFactorsInTheLimitOfAVeryLongCrack)
{
    // α = 0: shape and front factors 1, M1 = 0.9893, M2 = 0, M3 = 2.62775, so
    // F = (0.9893 + 2.62775 (a/t)²) Kt / (1 + (a/t)^q / p); a/t = 0.1, Kt = 2.
    struct Case {
        std::int16_t weld;
        double f;
    };
    for (const Case c : {Case{WeldType::CoverPlate, 0.7698538952608538}, Case{WeldType::Stiffener, 0.7374267060148886},
                         Case{WeldType::Gusset, 1.821890690929639}}) {
        ProgramState s = weldedJoint(c.weld, CrackCase::SemiElliptical, 20.0);
        s.analysisOptions.target = AnalysisTarget::CriticalCrack;
        s.crack.initialAspect = 0.0;
        double kA = 0.0, fA = 0.0;
        WeldToeSif(s, 2.0, kA, fA);
        EXPECT_NEAR(fA, c.f, 2e-7 * c.f) << c.weld;
        EXPECT_NEAR(kA, std::sqrt(3.141592654 * 2.0 / 1000.0) * fA, 1e-12);
        EXPECT_EQ(s.crack.aspect, 0.0);
    }
}

TEST(WeldToeSif, EdgeCrackDuringGrowthIsPracticallyLong)
{
    ProgramState s = weldedJoint(WeldType::CoverPlate, CrackCase::Edge, 20.0);
    double kA = 0.0, fA = 0.0;
    WeldToeSif(s, 2.0, kA, fA);
    EXPECT_NEAR(fA, 0.7698538952608538, 1e-4);
    EXPECT_NEAR(s.crack.aspect, 4.0e-6, 1e-9); // 2a / 2c with 2c = 1e6 mm
}

TEST(WeldToeSif, ButtWeldIsSemicircularWithoutKt)
{
    // θ = 30°: q = ln(1 + 0.0588·30)/2.3; a = 1, t = 10, α = 0.5; Mk = (5a/t)^−q.
    ProgramState s = weldedJoint(WeldType::ButtWeld, CrackCase::SemiElliptical, 10.0);
    s.sampled.kt = 5.0f;
    double kA = 0.0, fA = 0.0;
    WeldToeSif(s, 1.0, kA, fA);
    EXPECT_NEAR(fA, 0.8039590625937868, 1e-6);
    EXPECT_NEAR(s.weldToeMk.exponent, 0.4420343069154016, 1e-7);
    EXPECT_EQ(s.crack.aspect, 1.0);
}

TEST(WeldToeSif, CoverPlateSurfaceLengthNeverBelowTwiceTheDepth)
{
    // 6.34a − 0.27 falls below 2a for a under about 0.0621 mm.
    struct Case {
        double a, aspect;
    };
    for (const Case c : {Case{0.05, 1.0}, Case{0.1, 2.0 * 0.1 / (6.34 * 0.1 - 0.27)}}) {
        ProgramState s = weldedJoint(WeldType::CoverPlate, CrackCase::SemiElliptical, 20.0);
        double kA = 0.0, fA = 0.0;
        WeldToeSif(s, c.a, kA, fA);
        EXPECT_NEAR(s.crack.aspect, c.aspect, 1e-12) << c.a;
    }
}

TEST(WeldToeSif, ShapeStaysAtTheInitialAspectInCrackSearches)
{
    for (std::int16_t target : {AnalysisTarget::TolerableCrack, AnalysisTarget::CriticalCrack,
                                AnalysisTarget::KaDiagram}) {
        ProgramState s = weldedJoint(WeldType::Gusset, CrackCase::SemiElliptical, 20.0);
        s.analysisOptions.target = target;
        s.crack.initialAspect = 0.4;
        double kA1 = 0.0, fA1 = 0.0, kA2 = 0.0, fA2 = 0.0;
        WeldToeSif(s, 1.0, kA1, fA1);
        EXPECT_DOUBLE_EQ(s.crack.aspect, 0.4);
        WeldToeSif(s, 3.0, kA2, fA2);
        EXPECT_DOUBLE_EQ(s.crack.aspect, 0.4);
    }
}

TEST(WeldToeSif, CoefficientsFollowTheCommittedWeldType)
{
    // A sketch of another weld type may have left its pair behind.
    ProgramState fresh = weldedJoint(WeldType::Stiffener, CrackCase::SemiElliptical, 20.0);
    ProgramState stale = fresh;
    stale.weldToeMk = {1.158f, 0.6051f}; // the gusset's pair
    double k1 = 0.0, f1 = 0.0, k2 = 0.0, f2 = 0.0;
    WeldToeSif(fresh, 2.0, k1, f1);
    WeldToeSif(stale, 2.0, k2, f2);
    EXPECT_EQ(f1, f2);
    EXPECT_EQ(stale.weldToeMk.exponent, 0.3602f);
    EXPECT_EQ(stale.weldToeMk.divisor, 0.2487f);
}

TEST(WeldRootSif, CruciformRootCrack)
{
    // h = s/t, λ = a/(s + t/2); F = (A1 + A2 λ)/(1 + 2h)/√cos(πλ/2).
    struct Case {
        float s;
        double a, f;
    };
    for (const Case c : {Case{6.0f, 2.2, 0.7307676728373453}, Case{5.0f, 5.0, 0.9553346707484985}}) {
        ProgramState st = weldedJoint(WeldType::Cruciform, CrackCase::Edge, 10.0);
        st.weldGeometry.s = c.s;
        st.crack.aspect = 0.3;
        double kA = 0.0, fA = 0.0;
        WeldedJointSif(st, c.a, kA, fA);
        EXPECT_NEAR(fA, c.f, 2e-7 * c.f) << c.a;
        EXPECT_NEAR(kA, std::sqrt(3.141592654 * c.a / 1000.0) * fA, 1e-12);
        EXPECT_EQ(st.crack.aspect, 1.0);
    }
}

TEST(WeldRootSif, CrackAcrossTheWholeRootIsAnError)
{
    ProgramState s = weldedJoint(WeldType::Cruciform, CrackCase::Edge, 10.0);
    s.weldGeometry.s = 6.0f;
    double kA = 0.0, fA = 0.0;
    EXPECT_THROW(WeldRootSif(s, 11.0, kA, fA), platform::RuntimeError);
}

} // namespace
} // namespace zemlo::engine
