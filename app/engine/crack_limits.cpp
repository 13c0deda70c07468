/*
 * Works in two stages: the geometry first gives the bounds, then the entered crack values are
 * fitted to them, so the order matters. The largest size is a share of the thickness or width,
 * except for an embedded crack, whose bounds are fixed numbers. Through cracks in a plate and
 * standard specimens set sizes only, and the aspect limits already in the state stay in force for
 * them.
 */
#include "engine/crack_limits.h"

namespace zemlo::engine {

void SetCrackLimits(model::ProgramState &state)
{
    using model::CornerPlane;
    using model::CrackCase;
    using model::GeometryClass;

    const auto &g = state.geometry;
    auto &crack = state.crack;
    const double t = g.thickness;
    const double w = g.width;

    // Smallest size of the surface and through cracks: 1.25 ppm of the
    // largest, but not below 0.1 micron.
    auto ruleA = [](double maxSize) {
        const double minSize = 1.25 * maxSize / 1000000.0;
        // The floor decides for sizes below 80: a largest size of 8 gives 0.00001, which is raised
        // to 0.0001.
        return minSize < 0.0001 ? 0.0001 : minSize;
    };
    auto setSizes = [&](double maxSize) {
        crack.maxSize = maxSize;
        crack.minSize = ruleA(maxSize);
    };
    auto setAspects = [&](double maxAspect, double minAspect) {
        crack.maxAspect = maxAspect;
        crack.minAspect = minAspect;
    };

    switch (g.componentClass) {
    case GeometryClass::WeldedJoint:
        // With t = 20 and s = 6 a cruciform joint gets 0.8 * (10 + 6) = 12.8, the other welds 16.
        if (g.weldType == model::WeldType::Cruciform)
            setSizes(0.8 * (t / 2.0 + state.weldGeometry.s));
        else
            setSizes(0.8 * t);
        setAspects(1.0, 0.0);
        break;
    case GeometryClass::Cylinder:
        setSizes(0.8 * t);
        setAspects(1.0, 0.0);
        break;
    case GeometryClass::StandardSpecimen:
        crack.maxSize = 0.8 * w;
        crack.minSize = 0.2 * w;
        break;
    case GeometryClass::EmbeddedCrack:
        crack.maxSize = 100000.0;
        crack.minSize = 0.01;
        setAspects(1.0, 0.1);
        break;
    default: // Plate, and any class out of range
        if (g.crackCase == CrackCase::SemiElliptical) {
            setSizes(0.8 * t);
            setAspects(2.0, 0.0);
        } else if (g.crackCase == CrackCase::Corner) {
            setSizes(0.8 * t);
            setAspects(g.cornerPlane == CornerPlane::OutOfPlane ? 1.0 : 2.0, 0.2);
        } else {
            setSizes(0.8 * w);
        }
        break;
    }

    auto &nominal = state.nominal;
    if (nominal.initialCrack < crack.minSize)
        nominal.initialCrack = crack.minSize;
    // A final crack that is too small also goes to the largest size, not the smallest: with limits
    // 0.0001 and 8, a final depth of 0 becomes 8.
    if (crack.finalDepth > crack.maxSize || crack.finalDepth < crack.minSize) {
        crack.finalDepth = crack.maxSize;
        nominal.finalCrack = crack.maxSize;
    }
    if (nominal.aspectRatio > crack.maxAspect)
        nominal.aspectRatio = crack.maxAspect;
    if (nominal.aspectRatio < crack.minAspect)
        nominal.aspectRatio = crack.minAspect;
}

} // namespace zemlo::engine
