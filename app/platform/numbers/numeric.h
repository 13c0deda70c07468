#pragma once
// Number conversions with the semantics the program's numbers were defined
// with: counts round halves to even, a value stored as Single is rounded to
// single precision, and a value out of range is an Overflow error.
#include <cmath>
#include <cstdint>
#include <limits>

namespace zemlo::platform {

namespace detail {
// Raises the Overflow, DivisionByZero or InvalidArgument error (kept out of
// line so that the checks below stay cheap on the hot paths of the engine).
[[noreturn]] void raiseOverflow();
[[noreturn]] void raiseDivisionByZero();
[[noreturn]] void raiseInvalidArgument();
} // namespace detail

// Nearest integer, halves to even; Overflow outside the 16-bit range.
std::int16_t toInt16(double value);
// Nearest integer, halves to even; Overflow outside the 32-bit range.
std::int32_t toInt32(double value);
// Largest integer not above the value (Int): Int(-2.5) = -3.
double intPart(double value);
// Integer part by truncation towards zero (Fix): Fix(-2.5) = -2.
double fixPart(double value);
// The value stored as a Single: rounded to nearest; Overflow when the
// finite value exceeds the Single range. Infinity and NaN are Overflow too.
inline float toSingle(double value)
{
    const float f = static_cast<float>(value);
    if (!std::isfinite(f))
        detail::raiseOverflow(); // also for an infinite or NaN value
    return f;
}
// True when the value is finite and its magnitude is at most the largest
// single (the test of a value to be held as a single, without the error).
inline bool fitsSingle(double value)
{
    return std::isfinite(value) && std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}
// Rounds a double through single precision and back (a comparison "after
// rounding to single precision").
inline double roundSingle(double value) { return static_cast<double>(toSingle(value)); }

// Checked arithmetic where the program relied on a trappable error.
// a / b; DivisionByZero when b is 0 (also 0 / 0), Overflow when the quotient
// is not finite.
inline double divide(double a, double b)
{
    if (b == 0.0)
        detail::raiseDivisionByZero();
    const double q = b == 1.0 ? a : a / b; // a / 1 is a itself: no division
    if (!std::isfinite(q))
        detail::raiseOverflow();
    return q;
}
// base ^ exponent; InvalidArgument for a negative base with a fractional
// exponent and for 0 to a negative power (DivisionByZero), Overflow when the
// result is not finite.
inline double power(double base, double exponent)
{
    if (base < 0.0 && exponent != std::trunc(exponent))
        detail::raiseInvalidArgument();
    if (base == 0.0 && exponent < 0.0)
        detail::raiseDivisionByZero();
    const double r = std::pow(base, exponent);
    if (!std::isfinite(r))
        detail::raiseOverflow();
    return r;
}
// base ^ exponent as power() gives it, but a whole exponent from 1 to 64 is
// taken as a product of factors (square and multiply): within a unit or two
// in the last place of pow, the same on every processor and a fraction of
// its cost. Every other exponent goes to power().
inline double productPower(double base, double exponent)
{
    if (!(exponent >= 1.0 && exponent <= 64.0) || exponent != std::trunc(exponent))
        return power(base, exponent);
    auto n = static_cast<unsigned>(exponent);
    double result = 1.0;
    double factor = base;
    for (;;) {
        if (n & 1u)
            result *= factor;
        n >>= 1u;
        if (n == 0)
            break;
        factor *= factor;
    }
    if (!std::isfinite(result))
        detail::raiseOverflow();
    return result;
}
// Square root; InvalidArgument for a negative argument.
double squareRoot(double value);
// Natural logarithm; InvalidArgument for an argument that is not positive.
double naturalLog(double value);
// Exponential; Overflow when the result is not finite.
double exponential(double value);

} // namespace zemlo::platform
