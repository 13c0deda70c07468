/*
 * Pins how doubles are narrowed to integers and Singles and how checked arithmetic fails: a result
 * that cannot be given arrives as a thrown RuntimeError, not as a wrapped value, NaN or infinity.
 */
#include "platform/numbers/errors.h"
#include "platform/numbers/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zemlo::platform;

TEST(Conversions, CountsRoundHalvesToEven)
{
    struct Case { double in; int out; };
    for (const Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {62.5, 62}, {-0.5, 0},
                         {3.5, 4}, {2.4999, 2}, {-3.5, -4}}) {
        EXPECT_EQ(toInt16(c.in), c.out) << c.in;
        EXPECT_EQ(toInt32(c.in), c.out) << c.in;
    }
}

TEST(Conversions, OutOfRangeIsOverflow)
{
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_EQ(toInt16(-32768.5), -32768); // half to even stays in range
    // 32767.5 is a tie whose even neighbour, 32768, is past the 16-bit maximum. NaN compares false
    // with both limits, so a plain "below or above" range test would miss it.
    for (double v : {32767.5, -32769.0, 1e10, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        try {
            toInt16(v);
            ADD_FAILURE() << v;
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
    EXPECT_EQ(toInt32(2147483647.4), 2147483647);
    EXPECT_THROW(toInt32(2147483647.5), RuntimeError);
    EXPECT_THROW(toInt32(-2147483649.0), RuntimeError);
    EXPECT_THROW(toSingle(1e39), RuntimeError);
    EXPECT_EQ(toSingle(0.1), 0.1f);
}

TEST(Conversions, IntAndFix)
{
    // Only a negative fraction tells the two apart: intPart goes down, fixPart towards zero.
    EXPECT_EQ(intPart(-2.5), -3.0);
    EXPECT_EQ(fixPart(-2.5), -2.0);
    EXPECT_EQ(intPart(2.7), 2.0);
}

TEST(CheckedArithmetic, RaisesTheProgramsErrors)
{
    try {
        divide(1.0, 0.0);
        FAIL();
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), 11);
    }
    EXPECT_THROW(divide(0.0, 0.0), RuntimeError);
    // A negative base has a real power here only for a whole exponent, as in the next line.
    EXPECT_THROW(power(-8.0, 1.0 / 3.0), RuntimeError);
    EXPECT_DOUBLE_EQ(power(-2.0, 3.0), -8.0);
    EXPECT_THROW(squareRoot(-1.0), RuntimeError);
    EXPECT_THROW(naturalLog(0.0), RuntimeError);
    EXPECT_THROW(exponential(1000.0), RuntimeError);
}
