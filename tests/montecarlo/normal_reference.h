#pragma once
// The standard normal distribution to double precision, as the reference the
// program's single-precision fits are checked against.
#include <cmath>

namespace zemlo::montecarlo::testing {

inline double normalCdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// The exact quantile by bisection on the distribution function.
inline double exactQuantile(double p)
{
    double lo = -40.0;
    double hi = 40.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (normalCdf(mid) < p ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace zemlo::montecarlo::testing
