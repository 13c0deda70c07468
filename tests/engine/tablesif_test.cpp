// Table stress intensity factor over one material block, and the residual
// stress intensity factor step of a residual-stress object.
#include "engine/tablesif.h"
#include "platform/numbers/errors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zemlo::engine {
namespace {

using namespace zemlo::model;

// About 9.708e-5. The expected values below use the same shortened π as the engine and differ only
// in the stress that multiplies this term.
const double blockTerm = std::sqrt(3.141592654 * 0.003 / 1000.0); // √(π r / 1000), r = 0.003 mm

// Plate with a semi-elliptical crack, t = 10 mm: relative positions are x / t.
ProgramState plate()
{
    ProgramState s;
    s.dimensions.thickness[GeometryClass::Plate] = 10.0;
    s.materialData.blockSize = 0.003;
    StressTable &t = s.crackLoading;
    t.coordinateMode = TableMode::Relative;
    // On t = 10 mm the points lie at 0, 1, 5 and 10 mm. Element 0 is the start of the first
    // interval and is not counted, so four entries go with a count of 3.
    t.x = {0.0, 0.1, 0.5, 1.0};
    t.value = {3.0, 2.0, 1.0, 0.5};
    t.count = 3;
    return s;
}

TEST(ComputeTableSif, InterpolatesTheCrackLoadingAtTheTip)
{
    struct Case {
        float a;
        double t;
    };
    // At 3 mm, x / t = 0.3 is midway between 0.1 and 0.5, so the value is midway between 2 and 1.
    // At 12 mm the last value is carried on, whereas ComputeSif refuses a crack beyond its table.
    const Case cases[] = {
        {3.0f, 1.5},  // between points 1 and 2
        {0.5f, 2.5},  // first interval: from position 0 with element 0 of the values
        {0.0f, 3.0},  // the tip at 0
        {12.0f, 0.5}, // beyond the last point the last value holds
    };
    for (const Case &c : cases) {
        ProgramState s = plate();
        // A start value that must vanish: with a stress table k is overwritten, unlike the K-table
        // method, which scales the value it is given.
        double k = 123.0;
        ComputeTableSif(s, c.a, 10.0f, 100.0f, 1.0f, k);
        EXPECT_NEAR(k, c.t * 1.5 * 100.0 * blockTerm, 1e-6 * k) << c.a;
    }
}

TEST(ComputeTableSif, SameTableInAbsoluteAndRelativePositions)
{
    ProgramState relative = plate();
    ProgramState absolute = plate();
    absolute.crackLoading.coordinateMode = TableMode::Absolute;
    for (int i = 1; i <= 3; ++i)
        absolute.crackLoading.x[i] = relative.crackLoading.x[i] * 10.0;
    for (float a : {0.5f, 3.0f, 7.5f}) {
        double kr = 0.0, ka = 0.0;
        // The length of 99 passed in must not matter, because a plate's surface crack takes t = 10
        // mm from the dimensions. Otherwise the relative result would depart from the absolute
        // one, and the comparison is exact.
        ComputeTableSif(relative, a, 99.0f, 50.0f, 1.0f, kr);
        ComputeTableSif(absolute, a, 99.0f, 50.0f, 1.0f, ka);
        EXPECT_EQ(kr, ka) << a;
    }
}

TEST(ComputeTableSif, KTableScalesTheGivenValue)
{
    // Edge crack, W = 100: k = 1.5 k / F(a/W) · √(r / a).
    ProgramState s = plate();
    s.geometry.crackCase = CrackCase::Edge;
    s.dimensions.width[GeometryClass::Plate] = 100.0;
    s.crackLoading.sifMethod = SifMethod::KTable;
    s.crackLoading.x = {0.0, 0.1, 0.2};
    s.crackLoading.value = {1.0, 1.2, 1.6};
    s.crackLoading.count = 2;
    s.crack.depth = 15.0;
    // Input as well as output. a / W = 0.15 gives F = 1.4, so k becomes 1.5 · 2 / 1.4 · √(0.003 /
    // 15), about 0.0303.
    double k = 2.0;
    ComputeTableSif(s, 15.0f, 0.0f, 100.0f, 1.0f, k);
    EXPECT_NEAR(k, 1.5 * 2.0 / 1.4 * std::sqrt(0.003 / 15.0), 1e-6 * k);
}

TEST(ComputeTableSif, ResidualTableOnlyWhenAccounted)
{
    ProgramState s = plate();
    ResidualStress &r = s.residualStress;
    r.coordinateMode = TableMode::Absolute;
    r.x = {0.0, 2.0, 6.0};
    r.value = {-100.0, -60.0, 20.0};
    r.count = 2;
    double neglected = 0.0, accounted = 0.0;
    // The residual table is already filled, yet it must have no effect until the option is set.
    // The factor 0.5 applies to the residual part alone.
    ComputeTableSif(s, 3.0f, 0.0f, 100.0f, 0.5f, neglected);
    EXPECT_NEAR(neglected, 1.5 * 1.5 * 100.0 * blockTerm, 1e-6 * neglected);
    s.analysisOptions.residualStress = EffectOption::Account;
    ComputeTableSif(s, 3.0f, 0.0f, 100.0f, 0.5f, accounted);
    // At 3 mm the residual stress is -60 + (3 - 2) · 80 / 4 = -40 MPa.
    EXPECT_NEAR(accounted, neglected + 0.5 * 1.5 * -40.0 * blockTerm, 1e-6 * neglected);
}

TEST(ComputeTableSif, ServesTablesOfUpTo151Points)
{
    ProgramState s = plate();
    StressTable &t = s.crackLoading;
    // Points are numbered from 1, so the arrays must hold 152 elements. Since the value is 151
    // times the position, the expected result follows directly: 0.995 · 151 = 150.245.
    t.count = 151;
    for (int i = 1; i <= 151; ++i) {
        t.x[i] = i / 151.0;
        t.value[i] = i;
    }
    // a / t = 0.995 lies between points 150 and 151.
    double k = 0.0;
    ComputeTableSif(s, 9.95f, 0.0f, 1.0f, 1.0f, k);
    EXPECT_NEAR(k, 0.995 * 151.0 * 1.5 * blockTerm, 1e-5 * k);
}

TEST(ComputeTableSif, ReferenceLengthOfEachGeometry)
{
    // A relative table F = x / b makes k proportional to a / b.
    struct Case {
        std::int16_t cls, crackCase, option;
        double b;
    };
    // Expected lengths name their source: 11 to 15 are thicknesses and 101 to 105 widths, the last
    // digit being the class. The embedded crack is thus scaled by its width here, and the
    // cruciform weld by the weld size s.
    const Case cases[] = {
        {GeometryClass::Plate, CrackCase::SemiElliptical, 0, 11.0},
        {GeometryClass::Plate, CrackCase::Edge, 0, 101.0},
        {GeometryClass::Plate, CrackCase::Central, 0, 101.0},
        {GeometryClass::Plate, CrackCase::DoubleEdge, 0, 101.0},
        {GeometryClass::Plate, CrackCase::Corner, CornerPlane::OutOfPlane, 11.0},
        {GeometryClass::Plate, CrackCase::Corner, CornerPlane::InPlane, 101.0},
        {GeometryClass::Plate, 6, 0, 40.0}, // the given length stays
        {GeometryClass::WeldedJoint, 1, WeldType::Gusset, 12.0},
        {GeometryClass::WeldedJoint, 2, WeldType::Cruciform, 6.5},
        {GeometryClass::Cylinder, 1, 0, 13.0},
        {GeometryClass::StandardSpecimen, 1, 0, 104.0},
        {GeometryClass::EmbeddedCrack, 6, 0, 105.0},
    };
    for (const Case &c : cases) {
        ProgramState s = plate();
        for (int cls = 1; cls <= 5; ++cls) {
            s.dimensions.thickness[cls] = 10.0 + cls;
            s.dimensions.width[cls] = 100.0 + cls;
        }
        s.weldGeometry.s = 6.5f;
        s.geometry.componentClass = c.cls;
        s.geometry.crackCase = c.crackCase;
        s.geometry.cornerPlane = c.option;
        s.geometry.weldType = c.option;
        // With a single interval from 0 to 10 the value equals the position, so every a / b used
        // here is returned unchanged.
        s.crackLoading.x = {0.0, 10.0};
        s.crackLoading.value = {0.0, 10.0};
        s.crackLoading.count = 1;
        double k = 0.0;
        ComputeTableSif(s, 4.0f, 40.0f, 1.0f, 1.0f, k);
        // Dividing out the constant factor at unit stress leaves the interpolated value, for
        // example 4 / 11 for the first case.
        EXPECT_NEAR(k / (1.5 * blockTerm), 4.0 / c.b, 1e-6) << c.cls << " " << c.crackCase;
    }
}

struct StepCall {
    void *handle;
    double args[11];
};
StepCall lastStep;
// Keeps the arguments in the order received and returns a fixed number that is exact in binary, so
// it can be compared without tolerance; its sign shows that negative results pass through.
double recordStep(void *handle, double a, double kMaxIn, double kMinIn, double kMaxPrev, double kMinPrev, double e,
                  double nu, double kPrime, double nPrime, double sy, double r)
{
    lastStep = {handle, {a, kMaxIn, kMinIn, kMaxPrev, kMinPrev, e, nu, kPrime, nPrime, sy, r}};
    return -4.25;
}

TEST(ComputeResidualSif, LengthsGoInMetresAndKValuesUnchanged)
{
    ProgramState state;
    EngineContext ctx(state, Libraries::fromPaths("/nonexistent/zemlosif.so", "/nonexistent/kalvet.so"));
    ctx.libraries.substituteResidualSif(&recordStep);
    // Only the address is used, as an opaque handle that must come back unchanged.
    int object = 0;
    double k = 0.0;
    ComputeResidualSif(ctx, &object, 2.5, 11.0, -3.0, 10.0, -2.0, 210000.0, 0.3, 1000.0, 0.2, 300.0, 0.003, k);
    EXPECT_EQ(k, -4.25);
    EXPECT_EQ(lastStep.handle, &object);
    // The first and last arguments are lengths: 2.5 mm becomes 0.0025 m and 0.003 mm becomes
    // 0.000003 m. The nine between them are passed as given.
    const double expected[11] = {0.0025, 11.0, -3.0, 10.0, -2.0, 210000.0, 0.3, 1000.0, 0.2, 300.0, 0.000003};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(lastStep.args[i], expected[i]) << i;
}

TEST(ComputeResidualSif, MissingLibraryIsAnErrorNamingTheFile)
{
    ProgramState state;
    EngineContext ctx(state, Libraries::fromPaths("/nonexistent/zemlosif.so", "/nonexistent/kalvet.so"));
    double k = 0.0;
    try {
        ComputeResidualSif(ctx, nullptr, 1.0, 1, 0, 0, 0, 1, 0.3, 1, 0.2, 1, 0.003, k);
        FAIL() << "no error";
    } catch (const platform::RuntimeError &e) {
        // The step comes from the second library, so the message must name that file and not the
        // one with the stress intensity solutions.
        EXPECT_NE(std::string(e.what()).find("/nonexistent/kalvet.so"), std::string::npos);
    }
}

} // namespace
} // namespace zemlo::engine
