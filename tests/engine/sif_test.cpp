// The stress intensity factor dispatcher. Library solutions are replaced by
// recording stand-ins of known behaviour (they add to K as the library does),
// so the dispatch itself can be followed; the closed forms need no library.
#include "engine/sif.h"
#include "platform/numbers/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zemlo::engine {
namespace {

using namespace zemlo::model;

// One recorded library call. The two tables are kept as bare addresses, so a test can check which
// array element was handed over without comparing contents; they are only meaningful while the
// Fixture that owns the arrays is alive.
struct Call {
    int solution;
    double a, aspect, dim1, dim2;
    const double *positions;
    const double *values;
    std::int16_t count, relative, tRiSet;
};
std::vector<Call> calls;

// Adds value(1) to K at its first point and 2 value(1) at its second point;
// sets F to ten times that, as a solution of this argument list does.
void respond(double *kA, double *fA, double *kC, double *fC, const double *values)
{
    *kA += values[0];
    *fA = 10.0 * values[0];
    *kC += 2.0 * values[0];
    *fC = 20.0 * values[0];
}

template <int I> void standIn(ZEMLOSIF_ARGS)
{
    // The -1 marks a solution that takes no coefficient set, which keeps it apart from a real set
    // index.
    calls.push_back({I, a, aspect, dim1, dim2, positions, stresses, pointCount, relative, -1});
    respond(kA, fA, kC, fC, stresses);
}
// Variant for the solutions whose argument list ends with one more parameter, the coefficient set
// index. It must differ in signature because the caller goes through a plain function pointer.
template <int I> void standInSet(ZEMLOSIF_ARGS, std::int16_t tRiSet)
{
    calls.push_back({I, a, aspect, dim1, dim2, positions, stresses, pointCount, relative, tRiSet});
    respond(kA, fA, kC, fC, stresses);
}

template <int... I> void substituteAll(Libraries &libs, std::integer_sequence<int, I...>)
{
    (libs.substitute(static_cast<SifExport>(I),
                     takesCoefficientSet(static_cast<SifExport>(I)) ? reinterpret_cast<void *>(&standInSet<I>)
                                                                    : reinterpret_cast<void *>(&standIn<I>)),
     ...);
}

// A context whose real libraries cannot be loaded, with every solution stood in.
struct Fixture {
    // Declared before ctx because members are initialised in declaration order and ctx is built
    // from state.
    ProgramState state;
    EngineContext ctx{state, Libraries::fromPaths("/nonexistent/zemlosif.so", "/nonexistent/kalvet.so")};
    Fixture()
    {
        // The record is a global, so calls left by an earlier test or loop pass would otherwise be
        // counted here.
        calls.clear();
        substituteAll(ctx.libraries, std::make_integer_sequence<int, SifExportCount>{});
        state.crack.aspect = 0.5;
        state.crackLoading.value[1] = 1.0;
        state.residualStress.count = 2;
        state.residualStress.x[2] = 100.0; // mm: beyond every crack of these tests
        state.residualStress.value[1] = 3.0;
        state.residualStress.coordinateMode = TableMode::Absolute;
    }
};

struct Outputs {
    double resKA = 99, kA = 99, resKC = 99, kC = 99, fA = 99, fC = 99;
    void compute(EngineContext &ctx, double a) { ComputeSif(ctx, a, resKA, kA, resKC, kC, fA, fC); }
};

// With residual stress neglected there is one call and the residual K stay 0. With it accounted
// for, the second call adds to its own K pair but assigns the same F pair, so the loading K
// survive while the loading F are overwritten.
TEST(ComputeSif, OutputsZeroedOnceAndResidualFactorsReplaceTheLoadings)
{
    Fixture fx;
    Outputs out;
    out.compute(fx.ctx, 2.0);
    EXPECT_EQ(out.kA, 1.0);
    EXPECT_EQ(out.kC, 2.0);
    EXPECT_EQ(out.fA, 10.0);
    EXPECT_EQ(out.fC, 20.0);
    EXPECT_EQ(out.resKA, 0.0);
    EXPECT_EQ(out.resKC, 0.0);

    fx.state.analysisOptions.residualStress = EffectOption::Account;
    // Refilled with 99 so that the second computation has to zero its outputs again.
    out = Outputs{};
    out.compute(fx.ctx, 2.0);
    EXPECT_EQ(out.kA, 1.0);
    EXPECT_EQ(out.kC, 2.0);
    EXPECT_EQ(out.resKA, 3.0);
    EXPECT_EQ(out.resKC, 6.0);
    EXPECT_EQ(out.fA, 30.0); // the residual call's geometry factors
    EXPECT_EQ(out.fC, 60.0);
    // One call from the first computation and two from the second: calls[1] is the loading and
    // calls[2] the residual stress. Asserted, because the next lines index the vector.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].positions, &fx.state.residualStress.x[1]);
    // The residual table travels with its own co-ordinate mode, not with that of the crack
    // loading.
    EXPECT_EQ(calls[2].relative, TableMode::Absolute);
}

TEST(ComputeSif, InPlaneCornerCrackSwapsThePoints)
{
    Fixture fx;
    fx.state.geometry.crackCase = CrackCase::Corner;
    fx.state.analysisOptions.residualStress = EffectOption::Account;
    Outputs out;
    fx.state.geometry.cornerPlane = CornerPlane::InPlane;
    out.compute(fx.ctx, 2.0);
    EXPECT_EQ(out.kA, 2.0);
    EXPECT_EQ(out.kC, 1.0);
    EXPECT_EQ(out.resKA, 6.0);
    EXPECT_EQ(out.resKC, 3.0);
    EXPECT_EQ(out.fA, 60.0);
    EXPECT_EQ(out.fC, 30.0);
    fx.state.geometry.cornerPlane = CornerPlane::OutOfPlane;
    out = Outputs{};
    out.compute(fx.ctx, 2.0);
    EXPECT_EQ(out.kA, 1.0);
    EXPECT_EQ(out.resKC, 6.0);
}

TEST(ComputeSif, DispatchByClassAndCrackCase)
{
    // The option is read according to the class and crack case: edge support or corner plane for a
    // plate, side for a cylinder. dim1 and dim2 are the lengths the solution must receive:
    // thickness and width for plate surface and corner cracks, the width twice for cracks that
    // grow across the width, and thickness and inner radius for cylinders.
    struct Case {
        std::int16_t cls, crackCase, option;
        SifExport expected;
        double dim1, dim2;
    };
    // Plate t = 12, W = 80; cylinder t = 7, Ri = 70; embedded crack t = 300.
    const Case cases[] = {
        {GeometryClass::Plate, CrackCase::SemiElliptical, 0, SifExport::SemEllPlate, 12, 80},
        {GeometryClass::Plate, CrackCase::Edge, EdgeSupport::FreeEdges, SifExport::EdgeCrack, 80, 80},
        {GeometryClass::Plate, CrackCase::Edge, EdgeSupport::FrontConstrained, SifExport::CenThrgh, 80, 80},
        {GeometryClass::Plate, CrackCase::Edge, EdgeSupport::BackConstrained, SifExport::DblEdgeCrack, 80, 80},
        {GeometryClass::Plate, CrackCase::Central, 0, SifExport::CenThrgh, 80, 80},
        {GeometryClass::Plate, CrackCase::DoubleEdge, 0, SifExport::DblEdgeCrack, 80, 80},
        {GeometryClass::Plate, CrackCase::Corner, CornerPlane::OutOfPlane, SifExport::CornCrackOutPlane, 12, 80},
        {GeometryClass::Plate, CrackCase::Corner, CornerPlane::InPlane, SifExport::CornCrackInPlane, 12, 80},
        {GeometryClass::Cylinder, CylinderCrackCase::AxialSemiElliptical, CylinderSide::Internal, SifExport::IntAxSem, 7, 70},
        {GeometryClass::Cylinder, CylinderCrackCase::DoubleAxial, CylinderSide::Internal, SifExport::DblIntAxial, 7, 70},
        {GeometryClass::Cylinder, CylinderCrackCase::CircumferentialSemiElliptical, CylinderSide::Internal,
         SifExport::IntCircSem, 7, 70},
        {GeometryClass::Cylinder, CylinderCrackCase::Circumferential, CylinderSide::Internal, SifExport::IntCircumf, 7, 70},
        {GeometryClass::Cylinder, CylinderCrackCase::AxialSemiElliptical, CylinderSide::External, SifExport::ExtAxSem, 7, 70},
        {GeometryClass::Cylinder, CylinderCrackCase::DoubleAxial, CylinderSide::External, SifExport::ExtAxial, 7, 70},
        {GeometryClass::Cylinder, CylinderCrackCase::CircumferentialSemiElliptical, CylinderSide::External,
         SifExport::ExtCircSem, 7, 70},
        {GeometryClass::EmbeddedCrack, CrackCase::Embedded, 0, SifExport::Embeded, 300, 300},
    };
    for (const Case &c : cases) {
        // A new fixture for each case empties the record, so exactly one call is expected below.
        Fixture fx;
        Geometry &g = fx.state.geometry;
        g.componentClass = c.cls;
        if (c.cls == GeometryClass::Plate) {
            g.thickness = 12.0;
            g.width = 80.0;
            // Relative table positions of this crack are scaled by the dimensions record, as the
            // stress table range test further down shows, so it is set along with the geometry.
            fx.state.dimensions.thickness[GeometryClass::Plate] = 12.0;
            g.crackCase = c.crackCase;
            // Both fields get the option; the crack case decides which one influences the choice
            // of solution.
            g.edgeSupport = c.option;
            g.cornerPlane = c.option;
        } else if (c.cls == GeometryClass::Cylinder) {
            g.thickness = 7.0;
            g.width = 70.0;
            g.cylinderCase = c.crackCase;
            g.cylinderSide = c.option;
        } else {
            // Deliberately different from the expected 300: the embedded crack must take its
            // length from the dimensions record and overwrite this width.
            g.thickness = 5.0;
            g.width = 5.0;
            fx.state.dimensions.thickness[GeometryClass::EmbeddedCrack] = 300.0;
        }
        // An index that cannot be mistaken for the -1 of a solution without a set; it must reach
        // just those solutions that take one.
        g.tOverRiIndex = 3;
        fx.state.crackLoading.coordinateMode = TableMode::Relative;
        Outputs out;
        out.compute(fx.ctx, 1.5);
        ASSERT_EQ(calls.size(), 1u) << exportName(c.expected);
        const Call &call = calls[0];
        EXPECT_EQ(call.solution, static_cast<int>(c.expected)) << exportName(c.expected);
        EXPECT_EQ(call.a, 1.5);
        EXPECT_EQ(call.aspect, 0.5);
        EXPECT_EQ(call.dim1, c.dim1) << exportName(c.expected);
        EXPECT_EQ(call.dim2, c.dim2) << exportName(c.expected);
        // Tables are 1-based for the library: it gets the address of element 1, and the count does
        // not include element 0.
        EXPECT_EQ(call.positions, &fx.state.crackLoading.x[1]);
        EXPECT_EQ(call.values, &fx.state.crackLoading.value[1]);
        EXPECT_EQ(call.count, 2);
        EXPECT_EQ(call.relative, TableMode::Relative);
        EXPECT_EQ(call.tRiSet, takesCoefficientSet(c.expected) ? 3 : -1) << exportName(c.expected);
        if (c.cls == GeometryClass::EmbeddedCrack) {
            EXPECT_EQ(g.width, 300.0); // the width follows the embedded crack's thickness
        }
    }
}

// Case and class numbers without a solution are not an error: all six outputs become 0 and neither
// the loading nor the residual stress call is made. The external full circumferential crack is one
// of them, although both of its codes are valid by themselves.
TEST(ComputeSif, UncoveredCasesGiveZeroWithoutACall)
{
    struct Case {
        std::int16_t cls, crackCase, side;
    };
    const Case cases[] = {
        {GeometryClass::Plate, 6, 0},
        {GeometryClass::Cylinder, CylinderCrackCase::Circumferential, CylinderSide::External},
        {GeometryClass::Cylinder, 5, CylinderSide::Internal},
        {0, 1, 0},
        {6, 1, 0},
    };
    for (const Case &c : cases) {
        Fixture fx;
        fx.state.geometry.componentClass = c.cls;
        // The same number goes into both case fields, since the class decides which of them is
        // read.
        fx.state.geometry.crackCase = c.crackCase;
        fx.state.geometry.cylinderCase = c.crackCase;
        fx.state.geometry.cylinderSide = c.side;
        fx.state.analysisOptions.residualStress = EffectOption::Account;
        Outputs out;
        out.compute(fx.ctx, 1.0);
        EXPECT_TRUE(calls.empty());
        // The outputs began at 99, so a zero here was written by ComputeSif.
        for (double v : {out.resKA, out.kA, out.resKC, out.kC, out.fA, out.fC})
            EXPECT_EQ(v, 0.0) << c.cls << " " << c.crackCase;
    }
}

// Welded joints and standard specimens yield K and F at the first point only. The second point
// stays 0, and so does the residual K even when residual stress is to be accounted for.
TEST(ComputeSif, ClosedFormsSetOnlyTheDeepestPoint)
{
    for (std::int16_t cls : {GeometryClass::WeldedJoint, GeometryClass::StandardSpecimen}) {
        Fixture fx; // its libraries cannot be loaded: nothing may be called
        fx.state.geometry.componentClass = cls;
        fx.state.geometry.thickness = 20.0;
        fx.state.geometry.width = 50.0;
        fx.state.sampled.kt = 1.0f;
        fx.state.analysisOptions.residualStress = EffectOption::Account;
        Outputs out;
        out.compute(fx.ctx, 2.0);
        EXPECT_GT(out.kA, 0.0);
        EXPECT_GT(out.fA, 0.0);
        for (double v : {out.resKA, out.resKC, out.kC, out.fC})
            EXPECT_EQ(v, 0.0) << cls;
    }
}

// A crack size must be positive, and a table must hold 2 to 151 points. Each case breaks one of
// these rules: the first four the size or the loading count, the last two the residual count.
TEST(ComputeSif, RefusesWhatTheLibraryCannotEvaluate)
{
    struct Case {
        double a;
        std::int16_t loadingCount, residualCount;
    };
    const Case cases[] = {{0.0, 2, 2}, {-1.0, 2, 2}, {1.0, 1, 2}, {1.0, 152, 2}, {1.0, 2, 0}, {1.0, 2, 1}};
    for (const Case &c : cases) {
        Fixture fx;
        fx.state.analysisOptions.residualStress = EffectOption::Account;
        fx.state.crackLoading.count = c.loadingCount;
        fx.state.residualStress.count = c.residualCount;
        Outputs out;
        EXPECT_THROW(out.compute(fx.ctx, c.a), platform::RuntimeError) << c.a << " " << c.loadingCount;
        // A bad residual count may be noticed after the loading has already been computed, so one
        // call is tolerated. A bad size or loading count must be caught before anything is called,
        // which the next check demands.
        EXPECT_TRUE(calls.size() <= 1u);
        if (c.residualCount >= 2) {
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST(ComputeSif, MissingLibraryIsAnErrorNamingTheFile)
{
    // Built without the Fixture, so no solution is substituted and the dispatcher has to load the
    // missing library.
    ProgramState state;
    EngineContext ctx(state, Libraries::fromPaths("/nonexistent/zemlosif.so", "/nonexistent/kalvet.so"));
    Outputs out;
    // Caught by hand rather than with EXPECT_THROW, because the error code and the file name in
    // the text are both checked.
    try {
        out.compute(ctx, 1.0);
        FAIL() << "no error";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.code(), platform::ErrorCode::LibraryNotFound);
        EXPECT_NE(std::string(e.what()).find("/nonexistent/zemlosif.so"), std::string::npos);
    }
}

// K-table: geometry factor F against a/W (W = 100 mm).
struct KTable {
    // Element 0 counts as the first point here, so the four points are passed with a count of 3,
    // the index of the last one.
    TableArray x{}, value{};
    KTable()
    {
        x = {0.0, 0.1, 0.2, 0.4};
        value = {1.0, 1.1, 1.2, 1.6};
    }
};

// Brackets are half-open, closed at the lower end. At a = 30 mm, a / W = 0.3 lies midway between
// 0.2 and 0.4, which gives F = 1.4. At 40 mm no bracket matches and the outputs keep their former
// values.
TEST(InterpolateKTable, InsideAtAndBeyondItsBounds)
{
    const KTable t;
    struct Case {
        double a;
        bool found;
        double f;
    };
    const Case cases[] = {
        {0.0, true, 1.0},   // element 0 opens the first bracket
        {5.0, true, 1.05},
        {10.0, true, 1.1},  // a point belongs to the bracket it starts
        {30.0, true, 1.4},
        {39.999, true, 1.2 + 19.999 * 0.4 / 20.0},
        {40.0, false, 0.0}, // at or beyond the last point: nothing written
        {55.0, false, 0.0},
        {-1.0, false, 0.0},
    };
    for (const Case &c : cases) {
        // kA and fA start at 0, so a 0 afterwards means nothing was written. The 7 in the second
        // point's outputs must survive in every case, because a K-table describes one point only.
        double kA = 0.0, fA = 0.0, kC = 7.0, fC = 7.0;
        InterpolateKTable(c.a, 9.0, 100.0, 9.0, kA, fA, kC, fC, t.x, t.value, 3, TableMode::Relative);
        // The interpolated factor passes through single precision, so the expectation is rounded
        // the same way and can be compared exactly.
        const double f = static_cast<float>(c.f);
        EXPECT_EQ(fA, c.found ? f : 0.0) << c.a;
        // Division by 1000 turns millimetres into metres. The ten-digit value of π must match the
        // engine's: with the full double value K would differ by far more than the 1e-15 allowed.
        EXPECT_NEAR(kA, c.found ? f * std::sqrt(3.141592654 * c.a / 1000.0) : 0.0, 1e-15) << c.a;
        EXPECT_EQ(kC, 7.0);
        EXPECT_EQ(fC, 7.0);
    }
    // Absolute positions are crack sizes in mm.
    double kA = 0.0, fA = 0.0, kC = 0.0, fC = 0.0;
    // 0.15 mm falls midway between 0.1 and 0.2 and gives 1.15. Read as a relative position it
    // would be a / W = 0.0015 and give 1.015, so the result shows which mode was applied.
    InterpolateKTable(0.15, 0.0, 100.0, 0.0, kA, fA, kC, fC, t.x, t.value, 3, TableMode::Absolute);
    EXPECT_EQ(fA, static_cast<float>(1.15));
}

TEST(ComputeSif, KTableEdgeCrackTakesItsFactorFromTheTable)
{
    Fixture fx;
    Geometry &g = fx.state.geometry;
    g.crackCase = CrackCase::Edge;
    g.width = 100.0;
    CrackLoading &cl = fx.state.crackLoading;
    cl.sifMethod = SifMethod::KTable;
    const KTable t;
    cl.x = t.x;
    cl.value = t.value;
    cl.count = 3;
    Outputs out;
    out.compute(fx.ctx, 30.0);
    // The table replaces the library for the crack loading, so no solution is called at all.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(out.fA, static_cast<float>(1.4));
    EXPECT_NEAR(out.kA, out.fA * std::sqrt(3.141592654 * 0.03), 1e-15);
    EXPECT_EQ(out.kC, 0.0);

    // With residual stress the edge-support solution gives the residual K and F.
    fx.state.analysisOptions.residualStress = EffectOption::Account;
    out = Outputs{};
    out.compute(fx.ctx, 30.0);
    // Only the residual stress goes through the library, hence one call and not two.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].solution, static_cast<int>(SifExport::EdgeCrack));
    // The expected K is built from 1.4 itself, because out.fA now holds the residual call's factor
    // of 30.
    EXPECT_NEAR(out.kA, static_cast<float>(1.4) * std::sqrt(3.141592654 * 0.03), 1e-15);
    EXPECT_EQ(out.resKA, 3.0);
    EXPECT_EQ(out.fA, 30.0);

    // The last point closes the table: a crack of exactly that size takes its factor.
    fx.state.analysisOptions.residualStress = EffectOption::Neglect;
    out = Outputs{};
    // InterpolateKTable leaves its outputs alone at this size, so ComputeSif has to treat the end
    // point separately: K = 1.6 · √(π · 0.04).
    out.compute(fx.ctx, 40.0);
    EXPECT_EQ(out.fA, static_cast<float>(1.6));
    EXPECT_NEAR(out.kA, out.fA * std::sqrt(3.141592654 * 0.04), 1e-15);
}

// A crack outside the K-table has no K: the computation stops with a message
// that names the table and its range, in either co-ordinate mode, instead of
// going on with K = 0.
TEST(ComputeSif, KTableRefusesACrackOutsideItsRange)
{
    struct Case {
        std::int16_t mode;
        double a;
        const char *range;
    };
    // 40.5 mm is just outside the range whose end, 40 mm, is still accepted. The absolute case
    // shows that the mode decides: 2 mm would be well inside if the table were read as a / W.
    const Case cases[] = {
        {TableMode::Relative, 45.0, "(a / W from 0 to 0.4, that is a from 0 to 40 mm at W = 100 mm)"},
        {TableMode::Relative, 40.5, "(a / W from 0 to 0.4, that is a from 0 to 40 mm at W = 100 mm)"},
        // The same numbers read as crack sizes in mm end at 0.4 mm.
        {TableMode::Absolute, 2.0, "(a from 0 to 0.4 mm)"},
    };
    for (const Case &c : cases) {
        Fixture fx;
        fx.state.geometry.crackCase = CrackCase::Edge;
        fx.state.geometry.width = 100.0;
        CrackLoading &cl = fx.state.crackLoading;
        cl.sifMethod = SifMethod::KTable;
        const KTable t;
        cl.x = t.x;
        cl.value = t.value;
        cl.count = 3;
        cl.coordinateMode = c.mode;
        cl.name = "Edge crack";
        Outputs out;
        try {
            out.compute(fx.ctx, c.a);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error at a = " << c.a;
        } catch (const platform::RuntimeError &e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("K-table \"Edge crack\""), std::string::npos) << text;
            EXPECT_NE(text.find(c.range), std::string::npos) << text;
        }
    }
}

// A crack-loading or residual-stress table gives stresses only up to its last
// point: a crack that reaches beyond it is refused with the table's name and
// range in millimetres (the library would carry the last stress on). A crack
// that ends at the last point is inside.
TEST(ComputeSif, CrackBeyondAStressTableIsRefused)
{
    struct Case {
        const char *what;
        std::int16_t crackCase, mode;
        double a;
        const char *message; // empty: computed
    };
    // The last position 0.8 ends at a different size for each crack: 8 mm on t = 10 mm, 80 mm on W
    // or t* = 100 mm, and 0.8 mm when read as absolute. Sizes of exactly 8 and 80 mm are computed.
    const Case cases[] = {
        {"crack-loading", CrackCase::Embedded, TableMode::Relative, 150.0,
         "lies beyond the crack-loading table \"Bending\" (x / t* from 0 to 0.8, that is x from 0 to 80 mm at t* = "
         "100 mm)."},
        {"crack-loading", CrackCase::SemiElliptical, TableMode::Relative, 9.0,
         "crack size a = 9 mm lies beyond the crack-loading table \"Bending\" (x / t from 0 to 0.8, that is x from 0 "
         "to 8 mm at t = 10 mm)."},
        {"crack-loading", CrackCase::SemiElliptical, TableMode::Relative, 8.0, ""},
        {"crack-loading", CrackCase::SemiElliptical, TableMode::Absolute, 0.9,
         "crack size a = 0.9 mm lies beyond the crack-loading table \"Bending\" (x from 0 to 0.8 mm)."},
        {"crack-loading", CrackCase::Central, TableMode::Relative, 90.0,
         "(x / W from 0 to 0.8, that is x from 0 to 80 mm at W = 100 mm)."},
        {"crack-loading", CrackCase::Central, TableMode::Relative, 80.0, ""},
        {"residual-stress", CrackCase::SemiElliptical, TableMode::Relative, 9.0,
         "crack size a = 9 mm lies beyond the residual-stress table \"Bending\" (x / t from 0 to 0.8"},
    };
    for (const Case &c : cases) {
        Fixture fx;
        fx.state.geometry.crackCase = c.crackCase;
        if (c.crackCase == CrackCase::Embedded)
            fx.state.geometry.componentClass = GeometryClass::EmbeddedCrack;
        fx.state.geometry.width = 100.0;
        // The two classes get different thicknesses, so the length quoted in the message shows
        // which one was used.
        fx.state.dimensions.thickness[GeometryClass::Plate] = 10.0;
        fx.state.dimensions.thickness[GeometryClass::EmbeddedCrack] = 100.0;
        const bool residual = std::string(c.what) == "residual-stress";
        // Both tables share the base StressTable, so one set of assignments can fill whichever is
        // under test. The casts give the conditional a common type to refer to.
        StressTable &table = residual ? static_cast<StressTable &>(fx.state.residualStress)
                                      : static_cast<StressTable &>(fx.state.crackLoading);
        if (residual)
            fx.state.analysisOptions.residualStress = EffectOption::Account;
        table.name = "Bending";
        table.count = 2;
        table.x[1] = 0.0;
        table.x[2] = 0.8;
        table.value[1] = 1.0;
        table.value[2] = -0.6;
        table.coordinateMode = c.mode;
        Outputs out;
        try {
            out.compute(fx.ctx, c.a);
            EXPECT_STREQ(c.message, "") << c.what << " at a = " << c.a << ": no error";
        } catch (const platform::RuntimeError &e) {
            const std::string text = e.what();
            // Needed besides the search below: an empty text is found in every string, so an
            // unexpected error in a case that should be computed would otherwise pass.
            EXPECT_NE(std::string(c.message), "") << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }

    // The embedded crack's plate is infinite: a relative table that reaches
    // t* carries on past it, as the distribution it scales does.
    Fixture fx;
    fx.state.geometry.componentClass = GeometryClass::EmbeddedCrack;
    fx.state.geometry.crackCase = CrackCase::Embedded;
    fx.state.dimensions.thickness[GeometryClass::EmbeddedCrack] = 100.0;
    fx.state.crackLoading.count = 2;
    // Ending at 1.0 instead of 0.8 makes the difference: the same 150 mm crack at t* = 100 mm was
    // refused in the first case above.
    fx.state.crackLoading.x[2] = 1.0;
    Outputs out;
    EXPECT_NO_THROW(out.compute(fx.ctx, 150.0));
}

} // namespace
} // namespace zemlo::engine
