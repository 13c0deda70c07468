#pragma once
// Number conversions with the semantics the program's numbers were defined
// with: counts round halves to even, a value stored as Single is rounded to
// single precision, and a value out of range is an Overflow error.
#include <cstdint>

namespace zemlo::platform {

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
float toSingle(double value);
// Rounds a double through single precision and back (a comparison "after
// rounding to single precision").
inline double roundSingle(double value) { return static_cast<double>(toSingle(value)); }

// Checked arithmetic where the program relied on a trappable error.
// a / b; DivisionByZero when b is 0 (also 0 / 0), Overflow when the quotient
// is not finite.
double divide(double a, double b);
// base ^ exponent; InvalidArgument for a negative base with a fractional
// exponent and for 0 to a negative power (DivisionByZero), Overflow when the
// result is not finite.
double power(double base, double exponent);
// Square root; InvalidArgument for a negative argument.
double squareRoot(double value);
// Natural logarithm; InvalidArgument for an argument that is not positive.
double naturalLog(double value);
// Exponential; Overflow when the result is not finite.
double exponential(double value);

} // namespace zemlo::platform
