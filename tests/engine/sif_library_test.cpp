// The dispatcher through the real stress intensity factor library, against
// handbook values for cracks in wide plates under uniform stress.
#include "engine/sif.h"
#include "engine/tablesif.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zemlo::engine {
namespace {

using namespace zemlo::model;

// Uniform unit stress over the whole section (relative positions 0 and 1).
ProgramState widePlate(std::int16_t crackCase)
{
    ProgramState s;
    s.geometry.componentClass = GeometryClass::Plate;
    s.geometry.crackCase = crackCase;
    s.geometry.thickness = 1000.0;
    s.geometry.width = 1000.0;
    s.dimensions.thickness[GeometryClass::Plate] = 1000.0;
    s.crack.aspect = 1.0;
    return s;
}

double geometryFactor(double k, double a) { return k / std::sqrt(3.141592654 * a / 1000.0); }

TEST(ComputeSifLibrary, ThroughCracksInAWidePlate)
{
    // Griffith centre crack F = 1; edge crack F = 1.1215 (Tada, Paris, Irwin).
    struct Case {
        std::int16_t crackCase;
        double f;
    };
    for (const Case c : {Case{CrackCase::Central, 1.0}, Case{CrackCase::Edge, 1.1215}}) {
        ProgramState s = widePlate(c.crackCase);
        EngineContext ctx(s);
        double resKA = 9, kA = 9, resKC = 9, kC = 9, fA = 9, fC = 9;
        ComputeSif(ctx, 1.0, resKA, kA, resKC, kC, fA, fC);
        EXPECT_NEAR(geometryFactor(kA, 1.0), c.f, 0.01 * c.f) << c.crackCase;
        EXPECT_NEAR(fA, c.f, 0.01 * c.f) << c.crackCase;
        EXPECT_EQ(kC, 0.0);
        EXPECT_EQ(fC, 0.0);
        EXPECT_EQ(resKA, 0.0);
    }
}

TEST(ComputeSifLibrary, SemicircularSurfaceCrack)
{
    // Newman-Raju, a/c = 1, a/t → 0: F = 1.04 / √Q at the deepest point and
    // 1.04 · 1.1 / √Q at the surface, Q = 1 + 1.464.
    ProgramState s = widePlate(CrackCase::SemiElliptical);
    EngineContext ctx(s);
    double resKA = 9, kA = 9, resKC = 9, kC = 9, fA = 9, fC = 9;
    ComputeSif(ctx, 1.0, resKA, kA, resKC, kC, fA, fC);
    const double q = std::sqrt(2.464);
    EXPECT_NEAR(geometryFactor(kA, 1.0), 1.04 / q, 0.03 * 1.04 / q);
    EXPECT_NEAR(geometryFactor(kC, 1.0), 1.144 / q, 0.05 * 1.144 / q);

    // The same distribution as residual stress gives the same K and F.
    s.analysisOptions.residualStress = EffectOption::Account;
    s.residualStress.count = 2;
    s.residualStress.x[2] = 1.0;
    s.residualStress.value[1] = 1.0;
    s.residualStress.value[2] = 1.0;
    double r[6];
    ComputeSif(ctx, 1.0, r[0], r[1], r[2], r[3], r[4], r[5]);
    EXPECT_EQ(r[0], kA);
    EXPECT_EQ(r[1], kA);
    EXPECT_EQ(r[2], kC);
    EXPECT_EQ(r[3], kC);
    EXPECT_EQ(r[4], fA);
    EXPECT_EQ(r[5], fC);
}

TEST(ComputeResidualSifLibrary, NullObjectGivesZero)
{
    ProgramState s;
    EngineContext ctx(s);
    double k = 7.0;
    ComputeResidualSif(ctx, nullptr, 1.0, 20.0, 2.0, 0.0, 0.0, 210000.0, 0.3, 1000.0, 0.2, 300.0, 0.003, k);
    EXPECT_EQ(k, 0.0);
}

} // namespace
} // namespace zemlo::engine
