#include "engine/sif.h"

#include "engine/closedform.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace zemlo::engine {

using namespace zemlo::model;
using platform::ErrorCode;
using platform::RuntimeError;

namespace {

constexpr double Pi = 3.141592654;

// The solution, its two dimensions and whether its deepest point is the
// program's surface point (the in-plane corner crack).
struct Solution {
    SifExport solution;
    double dim1;
    double dim2;
    bool swapped = false;
    // What relative table positions are a fraction of (dim2 when swapped,
    // else dim1), as the table's heading names it.
    const char *dimensionName = "t";
    // The embedded crack lies in an infinite plate: t* only scales its
    // distribution, and a relative table that reaches t* stands for the
    // whole plate.
    bool infinitePlate = false;
};

[[noreturn, gnu::cold, gnu::noinline]] void refuseTableSize(const StressTable &table, const char *what)
{
    std::ostringstream text;
    text << "Cannot compute the stress intensity factor: the " << what << " table has " << table.count
         << " points (2 to " << TablePointCapacity - 1 << " are needed).";
    throw RuntimeError(ErrorCode::InvalidArgument, text.str());
}

[[noreturn, gnu::cold, gnu::noinline]] void refuseCrackSizeValue(double a)
{
    std::ostringstream text;
    text << "Cannot compute the stress intensity factor: the crack size must be above 0 (a = " << a << " mm).";
    throw RuntimeError(ErrorCode::InvalidArgument, text.str());
}

// A K-table gives F only between its first and its last crack size: a crack
// outside them has no K, and going on with K = 0 would give a life that
// means nothing.
[[noreturn, gnu::cold, gnu::noinline]] void refuseOutsideKTable(const CrackLoading &table, double a, double width)
{
    const bool relative = table.coordinateMode == TableMode::Relative;
    const double e = relative ? width : 1.0;
    const auto last = static_cast<std::size_t>(std::clamp<int>(table.count, 0, TablePointCapacity - 1));
    const double from = table.x[0], to = table.x[last];
    std::ostringstream text;
    text << "Cannot compute the stress intensity factor: the crack size a = " << a
         << " mm lies outside the K-table \"" << table.name << "\"";
    if (relative)
        text << " (a / W from " << from << " to " << to << ", that is a from " << e * from << " to " << e * to
             << " mm at W = " << width << " mm).";
    else
        text << " (a from " << from << " to " << to << " mm).";
    throw RuntimeError(ErrorCode::InvalidArgument, text.str());
}

// The last point of a K-table closes its range: a crack of exactly that size
// (the end of an a-K table, say) takes the last factor. Any other crack that
// the search found no interval for is refused.
void kTableEnd(const CrackLoading &table, double a, double width, double &kA, double &fA)
{
    if (table.count >= 1 && table.count < TablePointCapacity) {
        const auto last = static_cast<std::size_t>(table.count);
        const double end = (table.coordinateMode == TableMode::Relative ? width : 1.0) * table.x[last];
        if (a > 0.0 && std::fabs(a - end) <= 1e-9 * end) {
            fA = platform::roundSingle(table.value[last]);
            kA = fA * platform::squareRoot(Pi * a / 1000.0);
            return;
        }
    }
    refuseOutsideKTable(table, a, width);
}

// The library carries a stress table's last stress on past its last point,
// a stress nobody gave: a crack beyond the table has no K from it, and going
// on would give a life that means nothing (K of the wrong size or sign).
[[noreturn, gnu::cold, gnu::noinline]] void refuseBeyondTable(const StressTable &table, const char *what, double a,
                                                               double dimension, const char *dimensionName)
{
    const bool relative = table.coordinateMode == TableMode::Relative;
    const auto last = static_cast<std::size_t>(table.count);
    const double from = table.x[1], to = table.x[last];
    std::ostringstream text;
    text << "Cannot compute the stress intensity factor: the crack size a = " << a << " mm lies beyond the " << what
         << " table \"" << table.name << "\"";
    if (relative)
        text << " (x / " << dimensionName << " from " << from << " to " << to << ", that is x from "
             << dimension * from << " to " << dimension * to << " mm at " << dimensionName << " = " << dimension
             << " mm).";
    else
        text << " (x from " << from << " to " << to << " mm).";
    throw RuntimeError(ErrorCode::InvalidArgument, text.str());
}

// The checks themselves stay inline: they run at every growth step.
inline void refuseTable(const StressTable &table, const char *what)
{
    if (table.count < 2 || table.count >= TablePointCapacity)
        refuseTableSize(table, what);
}

// A crack up to the last point of the table is inside it (the last point
// itself included, within rounding).
inline void refuseCrackBeyond(const StressTable &table, const char *what, double a, const Solution &sol)
{
    const bool relative = table.coordinateMode == TableMode::Relative;
    const double last = table.x[static_cast<std::size_t>(table.count)];
    if (sol.infinitePlate && relative && last >= 1.0)
        return;
    const double dimension = sol.swapped ? sol.dim2 : sol.dim1;
    const double end = (relative ? dimension : 1.0) * last;
    if (!(a <= end + 1e-9 * std::fabs(end)))
        refuseBeyondTable(table, what, a, dimension, sol.dimensionName);
}

inline void refuseCrackSize(double a)
{
    if (!(a > 0.0))
        refuseCrackSizeValue(a);
}

// One library call on a table; the outputs are given as the program's A and C.
void callLibrary(EngineContext &ctx, const Solution &sol, double a, const StressTable &table, double &kA, double &fA,
                 double &kC, double &fC)
{
    double &k1 = sol.swapped ? kC : kA;
    double &f1 = sol.swapped ? fC : fA;
    double &k2 = sol.swapped ? kA : kC;
    double &f2 = sol.swapped ? fA : fC;
    const double aspect = ctx.state.crack.aspect;
    if (takesCoefficientSet(sol.solution)) {
        ctx.libraries.sifSet(sol.solution)(a, aspect, sol.dim1, sol.dim2, &k1, &f1, &k2, &f2, &table.x[1],
                                           &table.value[1], table.count, table.coordinateMode,
                                           ctx.state.geometry.tOverRiIndex);
    } else {
        ctx.libraries.sif(sol.solution)(a, aspect, sol.dim1, sol.dim2, &k1, &f1, &k2, &f2, &table.x[1],
                                        &table.value[1], table.count, table.coordinateMode);
    }
}

SifExport edgeCrackSolution(std::int16_t edgeSupport)
{
    switch (edgeSupport) {
    case EdgeSupport::FreeEdges:
        return SifExport::EdgeCrack;
    case EdgeSupport::FrontConstrained:
        return SifExport::CenThrgh;
    default:
        return SifExport::DblEdgeCrack;
    }
}

} // namespace

bool InterpolateKTable(double a, double /*aspect*/, double dim1, double /*dim2*/, double &kA, double &fA,
                       double & /*kC*/, double & /*fC*/, const TableArray &positions, const TableArray &values,
                       std::int16_t pointCount, std::int16_t relative)
{
    const double e = relative == 1 ? dim1 : 1.0;
    const int last = pointCount < TablePointCapacity ? pointCount : TablePointCapacity - 1;
    for (int i = 1; i <= last; ++i) {
        if (e * positions[i - 1] <= a && a < e * positions[i]) {
            const double f = platform::roundSingle(values[i - 1] + (a - e * positions[i - 1]) *
                                                                       (values[i] - values[i - 1]) /
                                                                       (positions[i] - positions[i - 1]) / e);
            fA = f;
            kA = f * platform::squareRoot(Pi * a / 1000.0);
            return true;
        }
    }
    return false;
}

void ComputeSif(EngineContext &ctx, double a, double &residualKA, double &kA, double &residualKC, double &kC,
                double &fA, double &fC)
{
    residualKA = 0.0;
    kA = 0.0;
    residualKC = 0.0;
    kC = 0.0;
    fA = 0.0;
    fC = 0.0;

    ProgramState &s = ctx.state;
    Geometry &g = s.geometry;
    const Dimensions &dims = s.dimensions;
    const bool residual = s.analysisOptions.residualStress != EffectOption::Neglect;

    Solution sol{};
    bool kTable = false;
    switch (g.componentClass) {
    case GeometryClass::Plate: {
        const double t = dims.thickness[GeometryClass::Plate];
        switch (g.crackCase) {
        case CrackCase::SemiElliptical:
            sol = {SifExport::SemEllPlate, t, g.width};
            break;
        case CrackCase::Edge:
            sol = {edgeCrackSolution(g.edgeSupport), g.width, g.width, false, "W"};
            kTable = s.crackLoading.sifMethod == SifMethod::KTable;
            break;
        case CrackCase::Central:
            sol = {SifExport::CenThrgh, g.width, g.width, false, "W"};
            break;
        case CrackCase::DoubleEdge:
            sol = {SifExport::DblEdgeCrack, g.width, g.width, false, "W"};
            break;
        case CrackCase::Corner:
            if (g.cornerPlane == CornerPlane::OutOfPlane)
                sol = {SifExport::CornCrackOutPlane, t, g.width};
            else
                sol = {SifExport::CornCrackInPlane, t, g.width, true, "W"};
            break;
        default:
            return;
        }
        break;
    }
    case GeometryClass::WeldedJoint:
        WeldedJointSif(s, a, kA, fA);
        return;
    case GeometryClass::Cylinder: {
        const bool internal = g.cylinderSide == CylinderSide::Internal;
        SifExport solution;
        switch (g.cylinderCase) {
        case CylinderCrackCase::AxialSemiElliptical:
            solution = internal ? SifExport::IntAxSem : SifExport::ExtAxSem;
            break;
        case CylinderCrackCase::DoubleAxial:
            solution = internal ? SifExport::DblIntAxial : SifExport::ExtAxial;
            break;
        case CylinderCrackCase::CircumferentialSemiElliptical:
            solution = internal ? SifExport::IntCircSem : SifExport::ExtCircSem;
            break;
        case CylinderCrackCase::Circumferential:
            if (!internal)
                return;
            solution = SifExport::IntCircumf;
            break;
        default:
            return;
        }
        sol = {solution, g.thickness, g.width};
        break;
    }
    case GeometryClass::StandardSpecimen:
        SpecimenSif(s, a, kA, fA);
        return;
    case GeometryClass::EmbeddedCrack:
        g.width = dims.thickness[GeometryClass::EmbeddedCrack];
        sol = {SifExport::Embeded, dims.thickness[GeometryClass::EmbeddedCrack], g.width, false, "t*", true};
        break;
    default:
        return;
    }

    // Input that the library cannot evaluate is refused before the call.
    if (kTable) {
        const CrackLoading &table = s.crackLoading;
        if (!InterpolateKTable(a, s.crack.aspect, sol.dim1, sol.dim2, kA, fA, kC, fC, table.x, table.value,
                               table.count, table.coordinateMode))
            kTableEnd(table, a, sol.dim1, kA, fA);
    } else {
        refuseCrackSize(a);
        refuseTable(s.crackLoading, "crack-loading");
        refuseCrackBeyond(s.crackLoading, "crack-loading", a, sol);
        callLibrary(ctx, sol, a, s.crackLoading, kA, fA, kC, fC);
    }
    if (residual) {
        refuseCrackSize(a);
        refuseTable(s.residualStress, "residual-stress");
        refuseCrackBeyond(s.residualStress, "residual-stress", a, sol);
        callLibrary(ctx, sol, a, s.residualStress, residualKA, fA, residualKC, fC);
    }
}

} // namespace zemlo::engine
