/*
 * Computes K from the stress tables at the crack tip's relative position, and hands the residual K
 * calculation to a library function. For the table route, referenceLength chooses the length that
 * makes the tip position relative, valueAtTip interpolates the table there, and ComputeTableSif
 * scales the result and adds the residual-stress share. It reads the program state without
 * changing it; k carries the result out and, on one path, a K in.
 */
#include "engine/tablesif.h"

#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

namespace zemlo::engine {

using namespace zemlo::model;
using platform::divide;
using platform::squareRoot;
using platform::toSingle;

namespace {

constexpr double Pi = 3.141592654;

template <typename Array> auto at(const Array &array, int index)
{
    // A component class without an entry raises an error here instead of reading outside the
    // array.
    if (index < 0 || index >= static_cast<int>(array.size()))
        throw platform::RuntimeError(platform::ErrorCode::SubscriptOutOfRange,
                                     "Component class " + std::to_string(index) + " has no dimensions.");
    return array[static_cast<std::size_t>(index)];
}

// Reference length of the current geometry, or the given one.
float referenceLength(const ProgramState &s, float b)
{
    const Geometry &g = s.geometry;
    const int cls = g.componentClass;
    switch (cls) {
    case GeometryClass::Plate:
        switch (g.crackCase) {
        case CrackCase::SemiElliptical:
            return toSingle(at(s.dimensions.thickness, cls));
        case CrackCase::Edge:
        case CrackCase::Central:
        case CrackCase::DoubleEdge:
            return toSingle(at(s.dimensions.width, cls));
        case CrackCase::Corner:
            return toSingle(g.cornerPlane == CornerPlane::OutOfPlane ? at(s.dimensions.thickness, cls)
                                                                     : at(s.dimensions.width, cls));
        default:
            return b;
        }
    case GeometryClass::WeldedJoint:
        // Depends on the order of the WeldType constants: types before Cruciform use the plate
        // thickness, Cruciform and later ones the weld's own s.
        return g.weldType < WeldType::Cruciform ? toSingle(at(s.dimensions.thickness, cls)) : s.weldGeometry.s;
    case GeometryClass::Cylinder:
        return toSingle(at(s.dimensions.thickness, cls));
    default:
        return toSingle(at(s.dimensions.width, cls));
    }
}

// Table value at relative tip position r, positions scaled by scale. Position 0
// (with element 0 of the values) opens the first interval; beyond the last
// point the last value holds.
float valueAtTip(const StressTable &table, float scale, float r)
{
    const int count = table.count < TablePointCapacity ? table.count : TablePointCapacity - 1;
    float previous = 0.0f;
    for (int h = 1; h <= count; ++h) {
        const float xr = toSingle(divide(table.x[h], scale));
        // Strictly greater, so previous <= r < xr for r at or above 0, and the divisor stays
        // positive even where points share a position. With positions 5 and 10, values 100 and 60,
        // scale 20 and r 0.4, the interval is 0.25 to 0.5 and the result 60 + 0.1 * 40 / 0.25 =
        // 76.
        if (xr > r) {
            const double v = table.value[h], vPrevious = table.value[h - 1];
            return toSingle(v - (static_cast<double>(xr) - r) * (v - vPrevious) / (static_cast<double>(xr) - previous));
        }
        previous = xr;
    }
    return toSingle(table.value[count < 0 ? 0 : count]);
}

} // namespace

void ComputeTableSif(const ProgramState &state, float a, float b, float s, float sRes, double &k)
{
    // The given b survives just for a plate whose crack case has no reference length.
    b = referenceLength(state, b);
    const float r = toSingle(divide(a, b));
    const double block = state.materialData.blockSize;

    const CrackLoading &loading = state.crackLoading;
    // Absolute positions are divided by the same length as a, relative ones are fractions already.
    const float gC = loading.coordinateMode == TableMode::Absolute ? b : 1.0f;
    const double t = valueAtTip(loading, gC, r);
    if (loading.sifMethod == SifMethod::WeightFunction)
        k = t * 1.5 * s * squareRoot(Pi * block / 1000.0);
    else
        k = divide(1.5 * k, t) * squareRoot(divide(block, state.crack.depth));

    if (state.analysisOptions.residualStress != EffectOption::Neglect) {
        const ResidualStress &residual = state.residualStress;
        const float gR = residual.coordinateMode == TableMode::Absolute ? b : 1.0f;
        const double tR = valueAtTip(residual, gR, r);
        // Added to the loading's K, since stress intensity factors of the same mode superpose.
        k = k + sRes * 1.5 * tR * squareRoot(Pi * block / 1000.0);
    }
}

void ComputeResidualSif(EngineContext &ctx, model::KalvetHandle handle, double a, double kMax, double kMin, double prevKMax,
                        double prevKMin, double youngsModulus, double poissonRatio, double cyclicCoefficient,
                        double cyclicExponent, double cyclicYieldStress, double r, double &k)
{
    // Both lengths go from mm to m; the other arguments pass unchanged, and the incoming k is
    // overwritten unread.
    k = ctx.libraries.residualSif()(handle, a / 1000.0, kMax, kMin, prevKMax, prevKMin, youngsModulus, poissonRatio,
                                    cyclicCoefficient, cyclicExponent, cyclicYieldStress, r / 1000.0);
}

} // namespace zemlo::engine
