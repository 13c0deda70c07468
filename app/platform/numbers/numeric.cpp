/*
 * Rounds doubles to 16- and 32-bit integers and takes integer parts, roots, logarithms and
 * exponentials. The two integer conversions and the last three functions test their argument or
 * result and throw a RuntimeError carrying the matching ErrorCode. The raise functions in detail
 * do the throwing for the inline checks of the header.
 */
#include "platform/numbers/numeric.h"

#include "platform/numbers/errors.h"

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

namespace detail {
void raiseOverflow() { throw RuntimeError(ErrorCode::Overflow); }
void raiseDivisionByZero() { throw RuntimeError(ErrorCode::DivisionByZero); }
void raiseInvalidArgument() { throw RuntimeError(ErrorCode::InvalidArgument); }
} // namespace detail

std::int16_t toInt16(double value)
{
    if (!std::isfinite(value))
        throw RuntimeError(ErrorCode::Overflow);
    const double r = roundHalfEven(value);
    // The range is tested after rounding, since casting a double that does not fit is undefined:
    // 32767.4 becomes 32767 and passes, 32767.5 goes to the even 32768 and overflows.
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




double squareRoot(double value)
{
    if (value < 0.0 || std::isnan(value))
        throw RuntimeError(ErrorCode::InvalidArgument);
    return std::sqrt(value);
}

double naturalLog(double value)
{
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(value > 0.0))
        throw RuntimeError(ErrorCode::InvalidArgument);
    return std::log(value);
}

double exponential(double value)
{
    const double r = std::exp(value);
    // A very negative argument underflows to 0, which is finite and is returned.
    if (!std::isfinite(r))
        throw RuntimeError(ErrorCode::Overflow);
    return r;
}

} // namespace zemlo::platform
