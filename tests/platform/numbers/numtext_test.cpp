#include "platform/numbers/errors.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"
#include "support/error_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace zemlo::platform;

namespace {

using zemlo::platform::testing::errorNumberOf;

} // namespace

// What a formatted print writes for a number: a leading blank or minus, no
// zero before the point, 7 significant digits for a Single and 15 for a
// Double, the exponent form for tiny and huge magnitudes, one trailing blank.
TEST(PrintForm, SinglesDoublesAndIntegers)
{
    struct SingleCase { float in; const char *out; };
    for (const SingleCase c : {
             SingleCase{0.5f, " .5 "},
             {-0.5f, "-.5 "},
             {0.1f, " .1 "},          // 7 digits hide the binary tail of a Single
             {1.1f, " 1.1 "},
             {6.9e-12f, " 6.9E-12 "},
             {1e30f, " 1E+30 "},      // the no-failure marker
             {3.14159265f, " 3.141593 "},
             {1234567.0f, " 1234567 "},
             {12345678.0f, " 1.234568E+07 "},
             {-6.0f, "-6 "},
             {0.0f, " 0 "},
             {-0.0f, " 0 "},
             {0.0001f, " .0001 "},
             {0.00001f, " 1E-05 "},
             {210000.0f, " 210000 "},
         }) {
        EXPECT_EQ(printForm(c.in), c.out) << c.in;
    }
    struct DoubleCase { double in; const char *out; };
    for (const DoubleCase c : {
             DoubleCase{6.9e-12, " 6.9E-12 "},
             {0.1, " .1 "},
             {2.0 / 3.0, " .666666666666667 "},
             {3.141592654, " 3.141592654 "},
             {123456789012345.0, " 123456789012345 "},
             {1e15, " 1E+15 "},
             {-1.25e-100, "-1.25E-100 "},
             {static_cast<double>(1.1f), " 1.10000002384186 "}, // a Single widened keeps its tail
             {1e30, " 1E+30 "},
         }) {
        EXPECT_EQ(printForm(c.in), c.out) << c.in;
    }
    EXPECT_EQ(printForm(std::int16_t{-3}), "-3 ");
    EXPECT_EQ(printForm(std::int16_t{0}), " 0 ");
    EXPECT_EQ(printForm(std::int32_t{100000}), " 100000 ");
    EXPECT_EQ(printForm(std::int32_t{-2147483647 - 1}), "-2147483648 ");
}

TEST(PrintForm, StrAndPlainForms)
{
    EXPECT_EQ(strForm(0.5f), " .5");
    EXPECT_EQ(strForm(-2.5), "-2.5");
    EXPECT_EQ(strForm(std::int16_t{4}), " 4");
    // The C list of a results file: "6.9E-12/ 1.2E-11" joins Str forms.
    EXPECT_EQ(strForm(6.9e-12) + "/" + strForm(1.2e-11), " 6.9E-12/ 1.2E-11");
    // Plain (shortest) forms: "6.9E-12/1E-10", "3", "-6", "0.1", "1E+30".
    EXPECT_EQ(plainForm(6.9e-12) + "/" + plainForm(1e-10), "6.9E-12/1E-10");
    EXPECT_EQ(plainForm(3.0f), "3");
    EXPECT_EQ(plainForm(std::int16_t{-6}), "-6");
    EXPECT_EQ(plainForm(0.1), "0.1");
    EXPECT_EQ(plainForm(-0.5f), "-0.5");
    EXPECT_EQ(plainForm(1e30f), "1E+30");
    EXPECT_EQ(plainForm(0.9101f * 10.0f), "9.101");
    EXPECT_EQ(plainForm(1000.0f / 25.4f), "39.37008");
}

// The pieces' worked examples of patterns, then the rules they rest on.
TEST(FormatNumber, PatternTable)
{
    struct Case { double in; const char *pattern; const char *out; };
    for (const Case c : {
             // worked examples
             Case{100000.0, "0.0##E+##", "1.0E+5"},
             {1.0 - 0.999999, "0.00#E+##", "1.00E-6"},
             {12.5, "#0.0##", "12.5"},
             {0.5, "#0.0##", "0.5"},
             {3.603, "#0.0#", "3.6"},
             {2.459, "#0.0#", "2.46"},
             {1234.0, "0.000E+##", "1.234E+3"},
             {567800.0, "0.000E+##", "5.678E+5"},
             {1234500.0, "#0.0###E+##", "1.2345E+6"},
             {1e29, "#0.0###E+##", "1.0E+29"},
             {9.99e-6, "0.0##E+#0", "9.99E-6"},
             {0.1234, "0.0##", "0.123"},
             // placeholders
             {1234.5678, "###0.0###", "1234.5678"},
             {0.5, "####.0#", ".5"},
             {5.0, "####", "5"},
             {0.0, "####", ""},
             {7.0, "######0", "7"},
             {0.5, "0.##0", "0.500"},        // '#' before the last '0' still shows
             {1.5, "###0.#000", "1.5000"},
             {2.25, "###0.#0", "2.25"},
             {1.0 / 3.0, "0.0#######", "0.33333333"},
             {250.0, "###0.0# ", "250.0 "},  // trailing blank kept
             {-12.345, "##0.0##", "-12.345"},
             {1e20, "#0.0#", "100000000000000000000.0"},
             {1234567.0, "#,##0", "1,234,567"},
             {5.0, "0.", "5."},
             {1.25, "0.0 mm", "1.3 mm"},
             {1.25, "\"a=\"0.00", "a=1.25"},
             // rounding: half away from zero, on 15 significant digits
             {0.25, "0.0", "0.3"},
             {-0.25, "0.0", "-0.3"},
             {2.5, "0", "3"},
             {2.675, "0.00", "2.68"},
             {0.995, "0.00", "1.00"},
             {99.96, "#0.0", "100.0"},
             {-0.04, "0.0", "0.0"},          // no minus on a zero
             // exponents
             {7.0, "0.0E+##", "7.0E+0"},
             {0.073, "0.0E+##", "7.3E-2"},
             {12345.0, "0.0E+00", "1.2E+04"},
             {12345.0, "0.0E-##", "1.2E4"},
             {0.012345, "0.0E-##", "1.2E-2"},
             {1e-100, "0.0##E+#0", "1.0E-100"},
             {9.9996, "0.0##E+##", "1.0E+1"}, // carry into the exponent
             {0.0, "0.0##E+##", "0.0E+0"},
             {-4.5e7, "0.00#E+##", "-4.50E+7"},
             // A one-digit mantissa has nothing to group: the comma is the
             // decimal point, and "0,00#" gives three significant digits.
             {1.25e-3, "0,00#E+##", "1.25E-3"},
             {3.49e-2, "0,00#E+##", "3.49E-2"},
             {1.2345e-3, "0,00#E+##", "1.235E-3"},
             {0.001, "0,00#E+##", "1.00E-3"},
             {0.0, "0,00#E+##", "0.00E+0"},
             // sections
             {-1.25, "0.0;(0.0)", "(1.3)"},
             {0.0, "0.0;(0.0);\"zero\"", "zero"},
             {-2.0, "0.0;;\"zero\"", "-2.0"},
         }) {
        EXPECT_EQ(formatNumber(c.in, c.pattern), c.out) << c.in << " " << c.pattern;
    }
    EXPECT_EQ(formatNumber(std::int32_t{42}, "####0.0#"), "42.0");
    EXPECT_EQ(formatNumber(1.5, ""), "1.5");
}

// A Single is formatted as the Single it is (7 digits), not as its binary
// value widened to a Double.
TEST(FormatNumber, SinglesRoundOnTheirOwnDigits)
{
    EXPECT_EQ(formatNumber(0.35f, "0.0"), "0.4");
    EXPECT_EQ(formatNumber(static_cast<double>(0.35f), "0.0"), "0.3");
    EXPECT_EQ(formatNumber(1.1f, "0.000000000"), "1.100000000");
    EXPECT_EQ(formatNumber(6.9e-12f, "0.0##E+#0"), "6.9E-12");
}

TEST(Val, LeadingNumberOfAText)
{
    struct Case { const char *in; double out; };
    for (const Case c : {
             Case{"12.5 mm", 12.5},
             {"  -3", -3.0},
             {"-3 ", -3.0},
             {"abc", 0.0},
             {"", 0.0},
             {".5", 0.5},
             {"-.5e1x", -5.0},
             {"1E+30", 1e30},
             {"6.9E-12", 6.9e-12},
             {"1e", 1.0},
             {"1e+", 1.0},
             {"12abc", 12.0},
             {"1.2.3", 1.2},
             {"+7", 7.0},
             {"2D3", 2000.0},
             {"-", 0.0},
             {".", 0.0},
             {"1 5", 1.0},
             {"1E-400", 0.0},
             {"0.000000000000000000000000000001E+30", 1.0},
         }) {
        EXPECT_EQ(val(c.in), c.out) << c.in;
    }
    EXPECT_EQ(errorNumberOf([] { val("1E400"); }), 6);
    EXPECT_EQ(errorNumberOf([] { val("-99999999999999999999e300"); }), 6);
}

TEST(Val, WholeItemParse)
{
    double v = -1;
    EXPECT_TRUE(parseNumber(" 1.5E+3 ", v));
    EXPECT_EQ(v, 1500.0);
    EXPECT_TRUE(parseNumber("", v));
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(parseNumber("12abc", v));
    EXPECT_FALSE(parseNumber("abc", v));
    EXPECT_FALSE(parseNumber("1 2", v));
}

// The largest double printed with its 15 digits lies above it; it reads
// back as the largest double, in both signs and in both readers, while a
// decimal more than one 15-digit step above it stays an Overflow.
TEST(Val, LargestDoubleAsPrintedReadsBack)
{
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(printForm(largest), " 1.79769313486232E+308 ");
    EXPECT_EQ(printForm(-largest), "-1.79769313486232E+308 ");
    for (const char *text : {"1.79769313486232E+308", "1.7976931348623157E+308", "17.9769313486232E+307",
                             "1.7976931348623165e308"})
        EXPECT_EQ(val(text), largest) << text;
    EXPECT_EQ(val("-1.79769313486232E+308"), -largest);
    double v = 0.0;
    EXPECT_TRUE(parseNumber(plainForm(-largest), v));
    EXPECT_EQ(v, -largest);
    for (const char *text : {"1.79769313486233E+308", "1.8E+308", "1E+309", "-1E+309", "9.99E+308"})
        EXPECT_EQ(errorNumberOf([&] { val(text); }), 6) << text;

    ListReader list(plainForm(largest) + "," + plainForm(-largest) + ",1E+309\r\n");
    EXPECT_EQ(list.inputNumber(), largest);
    EXPECT_EQ(list.inputNumber(), -largest);
    EXPECT_EQ(errorNumberOf([&] { list.inputNumber(); }), 6);
    JobItemReader job(printForm(largest) + printForm(-largest) + "\r 1E+309 \r\n");
    EXPECT_EQ(job.readNumber(), largest);
    EXPECT_EQ(job.readNumber(), -largest);
    EXPECT_EQ(errorNumberOf([&] { job.readNumber(); }), 6);
}

TEST(DateText, TenCharactersMonthDayYear)
{
    const std::string d = dateText();
    ASSERT_EQ(d.size(), 10u);
    EXPECT_EQ(d[2], '-');
    EXPECT_EQ(d[5], '-');
    const int month = std::stoi(d.substr(0, 2));
    const int day = std::stoi(d.substr(3, 2));
    EXPECT_TRUE(month >= 1 && month <= 12) << d;
    EXPECT_TRUE(day >= 1 && day <= 31) << d;
    EXPECT_GE(std::stoi(d.substr(6)), 2000);
}
