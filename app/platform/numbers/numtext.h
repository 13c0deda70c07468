#pragma once
// Numbers as text, the way the program has always written and read them.
//
// - Print form: what a formatted print writes for a number, a leading blank
//   (or the minus sign), the digits and one trailing blank: " .5 ", "-3 ",
//   " 6.9E-12 ". A Single shows at most 7 significant digits, a Double 15;
//   a magnitude below 1 has no zero before the point; the exponent form
//   (at least two exponent digits, "1E+30", "1E-05") is taken when the
//   decimal exponent is below -4 or reaches the digit count.
// - Str form: the same without the trailing blank.
// - Plain form: the shortest text, no leading blank, a zero before the point
//   ("0.5", "-6", "1E+30", "6.9E-12"); used for list writes and for numbers
//   joined into texts.
// - formatNumber: the pattern formatter ("0", "#", ".", ",", "E+##", "E-0#",
//   other characters copied).
// - val: the leading number of a text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zemlo::platform {

std::string printForm(float value);
std::string printForm(double value);
std::string printForm(std::int16_t value);
std::string printForm(std::int32_t value);

std::string strForm(float value);
std::string strForm(double value);
std::string strForm(std::int16_t value);
std::string strForm(std::int32_t value);

std::string plainForm(float value);
std::string plainForm(double value);
std::string plainForm(std::int16_t value);
std::string plainForm(std::int32_t value);

// Formats a number by a pattern:
//   "0"  a digit always written; "#" a digit written only where significant
//   (no leading zeros before the first "0" of the integer part, no trailing
//   zeros after the last "0" of the fraction); "." the decimal point, written
//   even when no decimal follows; "," in the integer part groups thousands;
//   "E+" / "E-" (or "e+" / "e-") followed by digit places give the
//   scientific form: the mantissa has one integer digit, the exponent is
//   written with its sign ("E-" writes only a minus) and at least as many
//   digits as there are "0"s after the sign (at least one digit).
//   Any other character, blanks included, is copied where it stands; "\x"
//   copies x, and a text in double quotes is copied without its quotes.
//   Up to three sections separated by ';' format positive, negative (without
//   its minus sign) and zero values; an empty section falls back on the first.
// The value is rounded half away from zero at the last digit shown, after it
// has been taken to 15 significant digits (7 for the float overload, which
// formats a Single as the Single it is). A result that rounds to zero carries
// no minus sign.
std::string formatNumber(double value, std::string_view pattern);
std::string formatNumber(float value, std::string_view pattern);
std::string formatNumber(std::int32_t value, std::string_view pattern);

// The leading number of a text: leading blanks (and tabs and line ends) are
// skipped, then an optional sign, digits with at most one ".", and an
// optional exponent (E or D, optional sign, digits); reading stops at the
// first character that cannot continue the number, so "12.5 mm" gives 12.5.
// A text that does not begin with a number gives 0. A number beyond the
// range of a Double is an Overflow error, except a decimal within one step
// of its 15th significant digit above the largest Double (the largest Double
// as it is printed, 1.79769313486232E+308), which gives the largest Double.
double val(std::string_view text);

// The leading number of what a user typed into a box: val, except that a
// number beyond the range of a Double gives an infinity of its sign in place
// of the Overflow error, so that the box's range test refuses it with the
// box's own message.
double entryValue(std::string_view text);

// Parses a whole item as a number (the same syntax as val, blanks around the
// number allowed). Returns false when the item holds anything else; an empty
// item is 0. Overflow error beyond the range of a Double.
bool parseNumber(std::string_view item, double &value);

// The number an entry box holds when it is left, in stored units. While the
// box still shows `written`, the text the program last wrote into it, the box
// holds the stored value itself: a display rounds (a US unit, a short
// pattern), and passing through a box must not store its rounding. Otherwise
// (a typed change, or no written text known) the leading number of the text
// (val) through `fromShown`, the box's conversion to stored units; both may
// raise val's errors.
double boxNumber(std::string_view text, const std::optional<std::string> &written, double stored,
                 const std::function<double(double shown)> &fromShown);

// Today's date as ten characters, month-day-year: "03-07-2026".
std::string dateText();

} // namespace zemlo::platform
