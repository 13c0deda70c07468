/*
 * Computes Kt of three weld types from logarithmic fits in the joint's dimensions, and refreshes
 * the weld part of the program state from it. UpdateWeldScf first stores the Mk pair, then asks
 * CalculateWeldScf for a value only if the type's Kt is marked as calculated. usableScf decides
 * whether that value replaces the stored one.
 */
#include "geometry/weld_scf.h"

#include "engine/closedform.h"
#include "platform/numbers/numeric.h"

#include <cmath>

namespace zemlo::geometry {

using model::WeldType;

namespace {

// The program's constant for the decimal logarithm: exactly 2.3.
constexpr double kLog10Divisor = 2.3;

} // namespace

std::optional<float> CalculateWeldScf(const model::ProgramState &s, model::int16 weldType)
{
    const double t = s.dimensions.thickness[model::GeometryClass::WeldedJoint];
    const double w = s.dimensions.width[model::GeometryClass::WeldedJoint];
    const auto &wg = s.weldGeometry;
    bool valid = t > 0.0;
    // A bad ratio clears the captured flag and yields 0, so the sum can run to its end; the test
    // after the switch then discards it.
    const auto lg = [&valid](double ratio) {
        if (!(ratio > 0.0) || !std::isfinite(ratio)) {
            valid = false;
            return 0.0;
        }
        return std::log(ratio) / kLog10Divisor;
    };
    double kt;
    switch (weldType) {
    case WeldType::CoverPlate:
        // With s/t = 0.5 and tc/t = 1 the logarithms are about -0.301 and 0, so Kt is about 5.798
        // + 1.067 = 6.86.
        kt = 5.798 - 3.539 * lg(static_cast<double>(wg.coverS) / t) + 1.981 * lg(static_cast<double>(wg.tc) / t);
        break;
    case WeldType::Stiffener:
        kt = 3.963 + 1.621 * lg(static_cast<double>(wg.s) / t);
        break;
    case WeldType::Gusset:
        kt = 0.6801 + 0.1384 * lg(static_cast<double>(wg.h) / t) +
             0.537 * lg(static_cast<double>(s.dimensions.gussetLength) / t) -
             1.115 * lg(static_cast<double>(s.dimensions.gussetRadius) / t) + 0.2848 * wg.tg / w;
        // Only the gusset divides by W, so a missing width does not invalidate the other types.
        // The quotient formed above is dropped when this fails.
        valid = valid && w > 0.0;
        break;
    default:
        return std::nullopt;
    }
    if (!valid)
        return std::nullopt;
    return platform::toSingle(kt);
}

bool usableScf(std::optional<float> kt) { return kt && std::isfinite(*kt) && *kt > 0.0f; }

void UpdateWeldScf(model::ProgramState &s, model::int16 weldType)
{
    if (weldType != WeldType::CoverPlate && weldType != WeldType::Stiffener && weldType != WeldType::Gusset)
        return;
    const engine::WeldToeCoefficients pair = engine::WeldToeCoefficientsFor(weldType, s.weldGeometry.theta);
    // Stored ahead of the source test, because an entered Kt still needs the Mk pair for the
    // current theta.
    s.weldToeMk.exponent = pair.exponent;
    s.weldToeMk.divisor = pair.divisor;
    if (s.weldGeometry.scfSource[weldType] != kScfCalculated)
        return;
    const std::optional<float> kt = CalculateWeldScf(s, weldType);
    if (usableScf(kt))
        s.weldGeometry.scf[weldType] = *kt;
}

} // namespace zemlo::geometry
