#include "engine/inverse_solvers.h"

#include "engine/growthconstants.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <algorithm>

namespace zemlo::engine {

using platform::divide;
using platform::power;
using platform::roundSingle;
using platform::toSingle;

namespace {
constexpr double Shrink = 1.0 - 0.005;

// The next trial value; false once single precision can shrink it no further
// (a target that no positive range reaches).
bool shrink(float &x)
{
    const float next = toSingle(x * Shrink);
    if (next == x)
        return false;
    x = next;
    return true;
}
} // namespace

float SolveFormanRange(const model::ProgramState &state, double r, double d, float cycles, float k)
{
    if (d == 0.0)
        return 0.0f;
    const model::RunMaterial &m = state.runMaterial;
    const double c = m.effectiveC;
    const double kc = m.kc;
    const double dm = d / 1000.0;
    float x = toSingle(divide(power(divide(divide((1.0 - r) * kc * dm, cycles), c), divide(1.0, m.n)), k));
    for (;;) {
        const double xk = static_cast<double>(x) * k;
        const double f = roundSingle((1.0 - r) * dm * kc - dm * xk - cycles * c * power(xk, m.n));
        if (f >= 0.0 || !shrink(x))
            return x;
    }
}

float SolveTwoParamRange(const model::ProgramState &state, double r, double d, float cycles, float k, float kRes,
                         float g, double c, float n)
{
    if (d == 0.0)
        return 0.0f;
    // The cycle's Kmax from its range: range / (1 - R). A cycle with R of 1
    // or above has no positive range under a positive Kmax.
    if (r == 1.0)
        throw platform::RuntimeError(platform::ErrorCode::DivisionByZero);
    if (!(r < 1.0))
        throw platform::RuntimeError(platform::ErrorCode::InvalidArgument);
    const double g1 = state.daDnSegments.gamma[1];
    // Below R = 0 (or for a negative g1 above it) the Kmax that goes with a
    // range lowers the driving value, so the range sought lies above the
    // Paris-type start: start where the driving value without residual K
    // meets the target, and shrink from there.
    const double startScale = r == 0.0 ? 1.0 : std::max(1.0, power(1.0 - r, g1));
    float nStart = n;
    for (;;) {
        float x = toSingle(divide(power(divide(divide(d / 1000.0, cycles), c), divide(1.0, n)), k));
        const float target = toSingle(static_cast<double>(x) * k);
        if (startScale != 1.0)
            x = toSingle(x * startScale);
        auto kMaxOf = [&](double xk) { return xk / (1.0 - r); };
        if (roundSingle(kMaxOf(static_cast<double>(x) * k) + kRes) <= 0.0)
            kRes = 0.0f;
        float driving = 0.0f;
        for (;;) {
            const double xk = static_cast<double>(x) * k;
            driving = toSingle(power(xk, 1.0 - g1) * power(kMaxOf(xk) + kRes, g1));
            if (target - driving >= 0.0 || !shrink(x))
                break;
        }
        // The growth step takes the segment that holds the range; at R = 0
        // (and no residual K) that is the driving value.
        GetDaDnSegmentConstants(state, r == 0.0 ? driving : toSingle(static_cast<double>(x) * k), c, n, g);
        if (nStart > n) {
            nStart = n;
            continue;
        }
        return x;
    }
}

void DrawKcProgressBar(EngineHost &host, const model::ProgramState &state, double &kA, double &kC)
{
    const float v = toSingle(kA >= kC ? kA : kC);
    const double w = host.kcBarWidth();
    host.kcBarClear();
    const double x = divide(v, state.runMaterial.kc) * w;
    if (x > 0.0)
        host.kcBarFill(x);
}

} // namespace zemlo::engine
