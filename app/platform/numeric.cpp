/*
 * Turns doubles into narrower numbers and does checked arithmetic, throwing a RuntimeError where a
 * result would be infinite, undefined or out of range. The integer conversions round first and
 * test the range afterwards, while the arithmetic functions test their arguments, their result or
 * both. No state is kept between calls.
 */
#include "platform/numeric.h"

#include "platform/errors.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace zemlo::platform {

namespace {

double roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which the program never
    // changes from round-to-nearest-even.
    return std::nearbyint(value);
}

} // namespace

std::int16_t toInt16(double value)
{
    if (!std::isfinite(value))
        throw RuntimeError(ErrorCode::Overflow);
    const double r = roundHalfEven(value);
    // The range is tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768
    // and overflows, and -32768.5 rounds to the even -32768 and passes.
    if (r < -32768.0 || r > 32767.0)
        throw RuntimeError(ErrorCode::Overflow);
    return static_cast<std::int16_t>(r);
}

std::int32_t toInt32(double value)
{
    if (!std::isfinite(value))
        throw RuntimeError(ErrorCode::Overflow);
    const double r = roundHalfEven(value);
    if (r < -2147483648.0 || r > 2147483647.0)
        throw RuntimeError(ErrorCode::Overflow);
    return static_cast<std::int32_t>(r);
}

double intPart(double value) { return std::floor(value); }

double fixPart(double value) { return std::trunc(value); }

float toSingle(double value)
{
    if (!std::isfinite(value))
        throw RuntimeError(ErrorCode::Overflow);
    const float f = static_cast<float>(value);
    // A finite double beyond the float range, such as 1e39, turns up here as infinity.
    if (!std::isfinite(f))
        throw RuntimeError(ErrorCode::Overflow);
    return f;
}

double divide(double a, double b)
{
    if (b == 0.0)
        throw RuntimeError(ErrorCode::DivisionByZero);
    const double q = a / b;
    if (!std::isfinite(q))
        throw RuntimeError(ErrorCode::Overflow);
    return q;
}

double power(double base, double exponent)
{
    // A whole exponent is allowed, so -2 to the power 3 gives -8.
    if (base < 0.0 && exponent != std::trunc(exponent))
        throw RuntimeError(ErrorCode::InvalidArgument);
    if (base == 0.0 && exponent < 0.0)
        throw RuntimeError(ErrorCode::DivisionByZero);
    const double r = std::pow(base, exponent);
    if (!std::isfinite(r))
        throw RuntimeError(ErrorCode::Overflow);
    return r;
}

double squareRoot(double value)
{
    // NaN needs its own test, as NaN < 0.0 is false.
    if (value < 0.0 || std::isnan(value))
        throw RuntimeError(ErrorCode::InvalidArgument);
    return std::sqrt(value);
}

double naturalLog(double value)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(value > 0.0))
        throw RuntimeError(ErrorCode::InvalidArgument);
    return std::log(value);
}

double exponential(double value)
{
    const double r = std::exp(value);
    if (!std::isfinite(r))
        throw RuntimeError(ErrorCode::Overflow);
    return r;
}

} // namespace zemlo::platform
