#pragma once
// Calls of the cylinder crack solutions through the library loaded at run
// time, and the checks their tests share.
#include "libs/zemlosif/sif_call.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace zemlosif_test {

// The wall thickness of the cylinder cases, mm.
inline constexpr double kT = 10.0;

inline SifSetFunction setSolution(const std::string &name)
{
    static const zemlo::platform::SharedLibrary library("zemlosif");
    return library.function<SifSetFunction>(name);
}

// A semi-elliptical cylinder crack with the coefficient set `tRiSet`.
inline Points callSet(const std::string &name, double a, double aspect, double t, const Distribution &d,
                      std::int16_t tRiSet, Points entry = {})
{
    setSolution(name)(a, aspect, t, 0.0, &entry.kA, &entry.fA, &entry.kC, &entry.fC, d.positions.data(),
                      d.stresses.data(), static_cast<std::int16_t>(d.positions.size()), d.relative, tRiSet);
    return entry;
}

// sigma0 (1 - x/a) and sigma0 x/a with sigma0 = 1, for a crack of depth a in a
// wall of thickness t (positions in mm, continued linearly to the far wall).
inline Distribution falling(double a, double t) { return {{0.0, a, t}, {1.0, 0.0, 1.0 - t / a}, 0}; }
inline Distribution rising(double a, double t) { return {{0.0, a, t}, {0.0, 1.0, t / a}, 0}; }
// sigma0 x/t with sigma0 = 1.
inline Distribution risingThroughWall() { return {{0.0, 1.0}, {0.0, 1.0}, 1}; }

// True when `value` rounds to `printed` at `decimals` decimals.
inline ::testing::AssertionResult printsAs(double value, double printed, int decimals)
{
    const double halfUnit = 0.5 * std::pow(10.0, -decimals);
    if (std::fabs(value - printed) <= halfUnit * (1.0 + 1e-9))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " does not print as " << printed << " at " << decimals
                                         << " decimals";
}

inline double shapeFactor(double alpha) { return 1.0 + 1.464 * std::pow(alpha, 1.65); }

} // namespace zemlosif_test
