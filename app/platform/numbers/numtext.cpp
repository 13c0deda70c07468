/*
 * Converts numbers to text and text to numbers through exact decimal digits. For writing,
 * toDecimal turns the magnitude into a digit string with an exponent; generalForm lays it out for
 * the print, str and plain forms, while formatWith picks a pattern section, parses it and has
 * formatMagnitude round and place the digits. For reading, scanNumber cuts the number out of the
 * text and toValue converts it, raising Overflow where the result is too large. The sign travels
 * apart from the digits in both directions. No state is kept between calls.
 */
#include "platform/numbers/numtext.h"

#include "platform/numbers/errors.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ctime>
#include <vector>

namespace zemlo::platform {

namespace {

// A magnitude as decimal digits: digits[0] stands at 10^exp. An empty digit
// string is zero.
struct Decimal {
    std::string digits;
    int exp = 0;
};

bool isZero(const Decimal &d)
{
    // An empty string holds no other digit either, so both the zero of toDecimal and a value whose
    // digits were all rounded away count as zero.
    return d.digits.find_first_not_of('0') == std::string::npos;
}

// |value| to `sig` significant digits (correctly rounded).
Decimal toDecimal(double value, int sig)
{
    Decimal d;
    const double mag = std::fabs(value);
    if (mag == 0.0)
        return d;
    char buf[64];
    // Scientific form puts one digit before the point, so sig - 1 decimals make sig digits in all:
    // 1234.5 with sig 7 is written as 1.234500e+03 and becomes the digits "1234500" with exp 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, sig - 1);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    int exponent = 0;
    // from_chars does not accept a leading plus, so it is stepped over; a minus is left for
    // from_chars to read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    d.exp = exponent;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the digits
// dropped; a carry out of the first digit raises the exponent.
void roundDigits(Decimal &d, int keep)
{
    // The first digit then lies at least two places below the last one shown and cannot round up
    // to it: 0.004 with one decimal has exp -3, keep is -1, and the result is zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const auto k = static_cast<std::size_t>(keep);
    if (k >= d.digits.size()) {
        d.digits.append(k - d.digits.size(), '0');
        return;
    }
    // The first dropped digit alone decides, which rounds halves away from zero because d holds a
    // magnitude. With keep 0 the leading digit itself is the one dropped: 0.06 with one decimal
    // has exp -2, its 6 rounds up, and the carry below makes it "1" at exp -1, that is 0.1.
    const bool up = d.digits[k] >= '5';
    d.digits.resize(k);
    if (!up)
        return;
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
        d.digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
    } else {
        // All kept digits were nines and are now zeros. The string grows to keep + 1 digits, so
        // 9.96 kept to two digits becomes "100" at exp 1; a caller that needs a fixed length must
        // cut it.
        d.digits.insert(d.digits.begin(), '1');
        ++d.exp;
    }
}

std::string nonFinite(double value)
{
    if (std::isnan(value))
        return "-1.#IND";
    return value < 0 ? "-1.#INF" : "1.#INF";
}

// The general form with `sig` significant digits; the sign is a minus or
// nothing.
std::string generalForm(double value, int sig, bool leadingZero)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Negative zero also compares equal to 0 and so loses its sign here.
    if (value == 0.0)
        return "0";
    Decimal d = toDecimal(value, sig);
    // Trailing zeros carry no value because exp fixes the place of the first digit; at least one
    // digit stays, as the code below reads digits[0].
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    std::string s = value < 0 ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    // The test uses the exponent after rounding: 999999999999999.6 at 15 digits rounds up to exp
    // 15 and is written 1E+15, not as sixteen plain digits.
    if (d.exp < -4 || d.exp >= sig) {
        s += d.digits[0];
        if (n > 1) {
            s += '.';
            s.append(d.digits, 1);
        }
        s += 'E';
        s += d.exp < 0 ? '-' : '+';
        const int a = std::abs(d.exp);
        if (a < 10)
            s += '0';
        s += std::to_string(a);
    } else if (d.exp >= 0) {
        const int intDigits = d.exp + 1;
        // Zeros stripped above are put back when they stand before the point: 1200 has the digits
        // "12" and exp 3, so two zeros are appended. 12.5 has "125" and exp 1, so the point goes
        // in after two digits.
        if (n <= intDigits) {
            s += d.digits;
            s.append(static_cast<std::size_t>(intDigits - n), '0');
        } else {
            s.append(d.digits, 0, static_cast<std::size_t>(intDigits));
            s += '.';
            s.append(d.digits, static_cast<std::size_t>(intDigits));
        }
    } else {
        if (leadingZero)
            s += '0';
        s += '.';
        // The first digit at 10^-1 needs no zero after the point and each lower place needs one
        // more: 0.05 has exp -2 and gets one zero.
        s.append(static_cast<std::size_t>(-d.exp - 1), '0');
        s += d.digits;
    }
    return s;
}

std::string withSignBlank(const std::string &general, double value)
{
    // The general form already carries the minus, so a negative value gets nothing added in place
    // of the blank.
    return (value < 0 ? "" : " ") + general;
}

// ---- pattern formatting ----

struct NumberPart {
    std::string intPattern;   // placeholders of the integer part, commas removed
    bool thousands = false;
    bool point = false;
    std::string fracPattern;  // placeholders after the point
    bool scientific = false;
    char expLetter = 'E';
    char expSign = '+';
    int expMinDigits = 1;
};

// One of the ';' separated parts of a pattern, with escapes and quotes already resolved in prefix
// and suffix. When hasNumber is false the whole text is in prefix and number keeps its defaults.
struct Section {
    std::string prefix;
    bool hasNumber = false;
    NumberPart number;
    std::string suffix;
};

bool isPlaceholder(char c) { return c == '0' || c == '#'; }

// Reads a literal character (with "\x" and "text" forms) at i into out;
// returns the index after it.
std::size_t readLiteral(std::string_view p, std::size_t i, std::string &out)
{
    // A backslash that ends the pattern has nothing to escape and is copied as itself by the last
    // lines.
    if (p[i] == '\\' && i + 1 < p.size()) {
        out += p[i + 1];
        return i + 2;
    }
    if (p[i] == '"') {
        const std::size_t close = p.find('"', i + 1);
        // A quote that is never closed takes the rest of the pattern as its text. A backslash
        // between quotes is an ordinary character.
        const std::size_t end = close == std::string_view::npos ? p.size() : close;
        out.append(p.substr(i + 1, end - i - 1));
        return close == std::string_view::npos ? p.size() : close + 1;
    }
    out += p[i];
    return i + 1;
}

Section parseSection(std::string_view p)
{
    Section s;
    std::size_t i = 0;
    // The number begins at the first placeholder or point outside quotes and escapes. Once it has
    // ended, later placeholders are plain text: "0 mm #" gives the suffix " mm #".
    while (i < p.size() && !isPlaceholder(p[i]) && p[i] != '.')
        i = readLiteral(p, i, s.prefix);
    if (i < p.size()) {
        s.hasNumber = true;
        NumberPart &n = s.number;
        std::size_t firstComma = std::string::npos; // placeholders before it
        for (; i < p.size(); ++i) {
            const char c = p[i];
            if (isPlaceholder(c)) {
                (n.point ? n.fracPattern : n.intPattern) += c;
            } else if (c == ',' && !n.point) {
                // A comma groups thousands when a placeholder follows it in
                // the integer part.
                n.thousands = true;
                if (firstComma == std::string::npos)
                    firstComma = n.intPattern.size();
            } else if (c == '.' && !n.point) {
                n.point = true;
            } else if ((c == 'E' || c == 'e') && i + 2 < p.size() && (p[i + 1] == '+' || p[i + 1] == '-')
                       && isPlaceholder(p[i + 2])) {
                // The E counts as an exponent only with a sign and a placeholder right after it;
                // otherwise it ends the number and is copied as part of the suffix.
                n.scientific = true;
                n.expLetter = c;
                n.expSign = p[i + 1];
                // Moves from the E past the sign to the first exponent placeholder, which the
                // condition above has shown to exist.
                i += 2;
                int zeros = 0;
                while (i < p.size() && isPlaceholder(p[i])) {
                    if (p[i] == '0')
                        ++zeros;
                    ++i;
                }
                n.expMinDigits = zeros > 0 ? zeros : 1;
                break;
            } else {
                break;
            }
        }
        // A scientific mantissa has one integer digit, so there is nothing for
        // a comma to group: without a point the comma stands for the decimal
        // point, and the placeholders after it give the decimals ("0,00#E+##"
        // writes 1.25E-3 as "1.25E-3").
        if (n.scientific && !n.point && firstComma != std::string::npos && firstComma > 0 &&
            firstComma < n.intPattern.size()) {
            // For "0,00#E+##" the placeholders were collected as "000#" with firstComma 1, so the
            // integer part becomes "0" and the fraction "00#": two decimals at least, three at
            // most.
            n.fracPattern = n.intPattern.substr(firstComma);
            n.intPattern.resize(firstComma);
            n.point = true;
            n.thousands = false;
        }
        while (i < p.size())
            i = readLiteral(p, i, s.suffix);
    }
    return s;
}

// Cuts the pattern at semicolons outside quotes and escapes, by the same quoting rules as
// readLiteral. At least one section comes back, possibly empty, which formatWith relies on. The
// views point into the pattern, so it must outlive them.
std::vector<std::string_view> splitSections(std::string_view pattern)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '\\' && !quoted)
            ++i;
        else if (c == ';' && !quoted) {
            out.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(pattern.substr(start));
    return out;
}

// Formats |value| by a number part; `zero` tells whether it rounded to zero.
std::string formatMagnitude(double value, int sig, const NumberPart &n, bool &zero)
{
    const int maxFrac = static_cast<int>(n.fracPattern.size());
    const std::size_t lastZero = n.fracPattern.rfind('0');
    // Placeholders up to the last "0" of the fraction are obligatory, even a "#" among them:
    // "0#0#" writes three to four decimals. In the integer part the count runs from the first "0"
    // to the end, so "#0##" writes at least three digits.
    const int minFrac = lastZero == std::string::npos ? 0 : static_cast<int>(lastZero) + 1;
    const std::size_t firstZero = n.intPattern.find('0');
    const int minInt = firstZero == std::string::npos ? 0 : static_cast<int>(n.intPattern.size() - firstZero);

    Decimal d = toDecimal(value, sig);
    std::string out;
    if (n.scientific) {
        if (isZero(d)) {
            // toDecimal leaves zero without digits, but the mantissa code below reads digits[0]
            // and what follows it.
            d.digits.assign(static_cast<std::size_t>(1 + maxFrac), '0');
            d.exp = 0;
        } else {
            roundDigits(d, 1 + maxFrac);
            // Rounding may have carried into an extra digit. With one decimal, 9.96 becomes "100"
            // at exp 1 and is cut to "10", so the mantissa is 1.0 and the exponent 1.
            d.digits.resize(static_cast<std::size_t>(1 + maxFrac), '0');
        }
        zero = isZero(d);
        std::string frac = d.digits.substr(1);
        while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0')
            frac.pop_back();
        // A zero mantissa digit is left out when the pattern has no "0" in its integer part,
        // unless nothing else would stand before the exponent letter: "#E+0" writes zero as 0E+0.
        if (d.digits[0] != '0' || minInt > 0 || (frac.empty() && !n.point))
            out += d.digits[0];
        if (n.point)
            out += '.' + frac;
        out += n.expLetter;
        if (d.exp < 0)
            out += '-';
        else if (n.expSign == '+')
            out += '+';
        std::string e = std::to_string(std::abs(d.exp));
        if (static_cast<int>(e.size()) < n.expMinDigits)
            e.insert(0, static_cast<std::size_t>(n.expMinDigits) - e.size(), '0');
        out += e;
        return out;
    }

    // The digits to keep are the exp + 1 integer digits plus the decimals: 12.345 with two
    // decimals has exp 1, keeps four digits and becomes "1235", that is 12.35. The exponent is
    // negative below 1, which lowers the count accordingly.
    if (!isZero(d))
        roundDigits(d, d.exp + 1 + maxFrac);
    // Taken again after rounding, so that formatWith can drop the minus of a value such as -0.04
    // shown with one decimal.
    zero = isZero(d);
    // Gives the digit at 10^place. Places outside the stored digits read as '0', which covers the
    // zeros between the point and the first digit of a small value.
    const auto digitAt = [&](int place) -> char {
        const int idx = d.exp - place;
        if (idx < 0 || idx >= static_cast<int>(d.digits.size()))
            return '0';
        return d.digits[static_cast<std::size_t>(idx)];
    };
    std::string integer;
    // d.exp is read after rounding, so a carry adds its integer digit: 9.96 with one decimal is
    // now "100" at exp 1 and gives "10" here and "0" as the fraction.
    if (!zero)
        for (int place = std::max(d.exp, 0); place >= 0; --place)
            integer += digitAt(place);
    const std::size_t nz = integer.find_first_not_of('0');
    // A value below 1 loses its lone zero here and gets it back only from a "0" in the pattern:
    // 0.5 is .5 under "#.0" and 0.5 under "0.0".
    integer = nz == std::string::npos ? std::string() : integer.substr(nz);
    if (static_cast<int>(integer.size()) < minInt)
        integer.insert(0, static_cast<std::size_t>(minInt) - integer.size(), '0');
    if (n.thousands && integer.size() > 3) {
        std::string grouped;
        const std::size_t len = integer.size();
        for (std::size_t k = 0; k < len; ++k) {
            // Groups are counted from the right: with seven digits the commas fall before k = 1
            // and k = 4, as in 1,234,567. Padding came first, so the filled-in zeros are grouped
            // too and "0,000" writes 5 as 0,005.
            if (k > 0 && (len - k) % 3 == 0)
                grouped += ',';
            grouped += integer[k];
        }
        integer = grouped;
    }
    std::string frac;
    if (!zero)
        for (int place = -1; place >= -maxFrac; --place)
            frac += digitAt(place);
    else
        frac.assign(static_cast<std::size_t>(maxFrac), '0');
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0')
        frac.pop_back();
    out = integer;
    if (n.point)
        out += '.' + frac;
    return out;
}

std::string formatWith(double value, int sig, std::string_view pattern)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (pattern.empty())
        return generalForm(value, sig, true);
    const std::vector<std::string_view> sections = splitSections(pattern);
    std::string_view chosen = sections[0];
    bool signShown = true;
    // The section is chosen by the value before rounding. Under "0.0;(0.0)" the value -0.04 still
    // takes the second section and gives (0.0), while a small positive value that rounds to zero
    // stays with the first.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        chosen = sections[1];
        signShown = false;
    } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
        chosen = sections[2];
    }
    const Section s = parseSection(chosen);
    // A section without placeholders writes just its text; a negative value that fell back on the
    // first section still gets its minus.
    if (!s.hasNumber)
        return (value < 0 && signShown ? "-" : "") + s.prefix + s.suffix;
    bool zero = false;
    const std::string body = formatMagnitude(value, sig, s.number, zero);
    const bool minus = value < 0 && signShown && !zero;
    return (minus ? "-" : "") + s.prefix + body + s.suffix;
}

// Scans a number at text[i]: sign, digits with one point, exponent. Fills
// `clean` with a from_chars-ready text and `magnitude` with the decimal
// exponent of its first significant digit (for overflow tests). Returns the
// index after the number, or i when no digit was found.
std::size_t scanNumber(std::string_view t, std::size_t i, std::string &clean, bool &negative, long &magnitude)
{
    const std::size_t start = i;
    negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    std::string mantissa;
    int intDigits = 0;
    int leadingFracZeros = 0;
    bool seenSignificant = false;
    bool point = false;
    int digits = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            mantissa += c;
            // Leading zeros are not counted in intDigits, so "0012.5" has two integer digits, and
            // zeros after the point count only until the first significant digit.
            if (c != '0')
                seenSignificant = true;
            if (!point && seenSignificant)
                ++intDigits;
            if (point && !seenSignificant)
                ++leadingFracZeros;
        } else if (c == '.' && !point) {
            point = true;
            mantissa += '.';
        } else {
            break;
        }
    }
    // A lone sign or point is not a number; returning the start tells the caller that nothing was
    // read.
    if (digits == 0)
        return start;
    long exponent = 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            expNegative = t[j] == '-';
            ++j;
        }
        // The exponent letter is consumed only when a digit follows, directly or after a sign. In
        // "2em" the number ends before the e and is 2.
        if (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            long e = 0;
            while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
                // Stops growing at six digits so that e cannot overflow, yet the remaining digits
                // are still consumed as part of the number. Such an exponent is far beyond a
                // double either way.
                if (e < 100000)
                    e = e * 10 + (t[j] - '0');
                ++j;
            }
            exponent = expNegative ? -e : e;
            i = j;
        }
    }
    clean = mantissa;
    if (clean.front() == '.')
        clean.insert(clean.begin(), '0');
    clean += 'e' + std::to_string(exponent);
    // A zero has no first significant digit; the very low magnitude keeps it on the underflow side
    // of the test in toValue, whatever its exponent.
    if (!seenSignificant)
        magnitude = -100000;
    else
        magnitude = exponent + (intDigits > 0 ? intDigits - 1 : -leadingFracZeros - 1);
    return i;
}

// True when a decimal just above the largest finite double lies within one
// step of its 15th significant digit: the largest double printed with 15
// digits (1.79769313486232E+308) is such a decimal and must read back.
bool printedLargestDouble(const std::string &clean, long magnitude)
{
    if (magnitude != std::numeric_limits<double>::max_exponent10)
        return false;
    // A tenth of the number fits a double; compare it with a tenth of the
    // largest double plus a tenth of one 15-digit step (1E+294).
    const std::size_t e = clean.rfind('e');
    long exponent = 0;
    std::from_chars(clean.data() + e + 1, clean.data() + clean.size(), exponent);
    // Lowering the exponent by one divides by ten without touching the digits.
    // 1.79769313486232E+307 is below the limit of about 1.797693134862326E+307 and is accepted; a
    // last digit of 3 instead of 2 is above it.
    const std::string tenth = clean.substr(0, e + 1) + std::to_string(exponent - 1);
    double v = 0.0;
    const auto res = std::from_chars(tenth.data(), tenth.data() + tenth.size(), v);
    return res.ec == std::errc() && v <= std::numeric_limits<double>::max() / 10.0 + 1e293;
}

double toValue(const std::string &clean, bool negative, long magnitude)
{
    double v = 0.0;
    const auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same code and leaves v unchanged, so
        // the decimal magnitude tells them apart: a large one is an overflow, a small one becomes
        // 0.
        if (magnitude > 0) {
            if (!printedLargestDouble(clean, magnitude))
                throw RuntimeError(ErrorCode::Overflow);
            v = std::numeric_limits<double>::max();
        } else {
            v = 0.0;
        }
    }
    // Keeps "-0" and negative underflows from returning a negative zero.
    if (v == 0.0)
        return 0.0;
    return negative ? -v : v;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

std::string printForm(float value) { return strForm(value) + ' '; }
std::string printForm(double value) { return strForm(value) + ' '; }
std::string printForm(std::int16_t value) { return strForm(value) + ' '; }
std::string printForm(std::int32_t value) { return strForm(value) + ' '; }

// A Single is widened to double but cut to 7 digits, so the extra digits of the binary value do
// not show: 0.1 as a Single prints as .1.
std::string strForm(float value) { return withSignBlank(generalForm(value, 7, false), value); }
std::string strForm(double value) { return withSignBlank(generalForm(value, 15, false), value); }
std::string strForm(std::int16_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }
std::string strForm(std::int32_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

std::string plainForm(float value) { return generalForm(value, 7, true); }
std::string plainForm(double value) { return generalForm(value, 15, true); }
std::string plainForm(std::int16_t value) { return std::to_string(value); }
std::string plainForm(std::int32_t value) { return std::to_string(value); }

std::string formatNumber(double value, std::string_view pattern) { return formatWith(value, 15, pattern); }
std::string formatNumber(float value, std::string_view pattern) { return formatWith(value, 7, pattern); }
std::string formatNumber(std::int32_t value, std::string_view pattern)
{
    // A 32-bit integer is exact in a double and has at most ten digits, so 15 significant digits
    // lose nothing.
    return formatWith(static_cast<double>(value), 15, pattern);
}

double boxNumber(std::string_view text, const std::optional<std::string> &written, double stored,
                 const std::function<double(double shown)> &fromShown)
{
    // The texts must match exactly. With 25.4567 stored and "25.46" written, an untouched box
    // returns 25.4567, while typing "25.460" goes through val and the conversion.
    if (written && text == *written)
        return stored;
    const double shown = val(text);
    // An empty fromShown means that the shown number is already in stored units.
    return fromShown ? fromShown(shown) : shown;
}

double val(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (isBlank(text[i]) || text[i] == '\n' || text[i] == '\r'))
        ++i;
    std::string clean;
    bool negative = false;
    long magnitude = 0;
    const std::size_t end = scanNumber(text, i, clean, negative, magnitude);
    if (end == i)
        return 0.0;
    return toValue(clean, negative, magnitude);
}

double entryValue(std::string_view text)
{
    try {
        return val(text);
    } catch (const RuntimeError &) {
        // The overflow left no value to take the sign from, so it is read from the text again,
        // skipping the same characters as val: "-1E999" gives minus infinity.
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        const bool negative = first != std::string_view::npos && text[first] == '-';
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
}

bool parseNumber(std::string_view item, double &value)
{
    std::size_t i = 0;
    while (i < item.size() && isBlank(item[i]))
        ++i;
    if (i == item.size()) {
        value = 0.0;
        return true;
    }
    std::string clean;
    bool negative = false;
    long magnitude = 0;
    std::size_t end = scanNumber(item, i, clean, negative, magnitude);
    // On a false return value keeps what the caller had in it.
    if (end == i)
        return false;
    while (end < item.size() && isBlank(item[end]))
        ++end;
    if (end != item.size())
        return false;
    // Converted only after the rest of the item proved blank, so "1E999x" returns false instead of
    // raising Overflow.
    value = toValue(clean, negative, magnitude);
    return true;
}

std::string dateText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, which returns a shared one.
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%m-%d-%Y", &local);
    return buf;
}

} // namespace zemlo::platform
