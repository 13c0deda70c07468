#include "results/textroutines.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace zemlo::results;

namespace {

struct SplitCase {
    const char *text;
    std::vector<float> expected; // values 1..count
};

TEST(SplitSlashList, WorkedExamples)
{
    const SplitCase cases[] = {
        {"3.5/4.1", {3.5f, 4.1f}},
        {"2.5", {2.5f}},
        {"", {0.0f}},
        {"1.2/", {1.2f, 0.0f}},
        {" 6.9E-12/ 4.07E-12/2.96E-12", {6.9e-12f, 4.07e-12f, 2.96e-12f}},
        {"-3/x/12 mm", {-3.0f, 0.0f, 12.0f}},
    };
    for (const auto &c : cases) {
        std::array<float, 5> values{-1, -1, -1, -1, -1};
        std::int16_t count = -7;
        SplitSlashList(c.text, count, values);
        ASSERT_EQ(count, static_cast<int>(c.expected.size())) << c.text;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(values[i + 1], c.expected[i]) << c.text << " item " << i + 1;
        EXPECT_EQ(values[0], -1.0f) << "element 0 is not a list element";
    }
}

TEST(SplitSlashList, LongListStopsAtTheEndOfTheArray)
{
    // The callers' arrays run 0..4: a list of six items keeps four.
    std::array<float, 6> guarded{0, 0, 0, 0, 0, 99};
    std::int16_t count = 0;
    SplitSlashList("1/2/3/4/5/6", count, std::span<float>(guarded.data(), 5));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(guarded[4], 4.0f);
    EXPECT_EQ(guarded[5], 99.0f) << "nothing written past the array";
}

TEST(IntWidthDiff, WorkedExamples)
{
    struct Case {
        float value;
        std::int16_t width;
        int expected;
    };
    const Case cases[] = {
        {5.7f, 0, -2},      // " 5"
        {123.4f, 0, -4},    // " 123"
        {0.3f, 4, 2},       // " 0"
        {-0.5f, 0, -2},     // "-1": Int rounds down
        {-12.0f, 10, 7},    // "-12"
        {12345678.0f, 0, -13}, // " 1.234568E+07": a Single this large prints in E form
    };
    for (const auto &c : cases)
        EXPECT_EQ(IntWidthDiff(c.value, c.width), c.expected) << c.value;
}

TEST(PadText, WorkedExamples)
{
    struct Case {
        float value;
        int padBlanks;
        int expectedBlanks;
    };
    const Case cases[] = {
        {3.2f, 5, 10}, {12.3f, 5, 8}, {123.0f, 5, 6}, {12.3f, 6, 10}, {1234.5f, 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PadText(c.value, std::string(c.padBlanks, ' ')), std::string(c.expectedBlanks, ' '))
            << c.value << " pad " << c.padBlanks;
    // A pad of other characters is repeated, not replaced by blanks.
    EXPECT_EQ(PadText(7.0f, "ab"), "abab"); // d = 2 + 2 - 2 = 2
}

// Columns for a fixed-pitch font: a title over each column, the numbers'
// integer parts ending in one place, E forms and negative numbers alike.
TEST(LayOutColumns, NumbersStandUnderTheirTitles)
{
    const ColumnList list = LayOutColumns({"a [mm]", "N [cyc]", "K"},
                                          {{"0.5", "1.235E+4", "-2.25"}, {"125.25", "1.1E+10", "10"}});
    // a: 3 + 3 places (6, as its title); N: 1 + 7 (8); K: 2 + 3 (5).
    EXPECT_EQ(list.heading, "  a [mm]    N [cyc]     K");
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0], "    0.5     1.235E+4    -2.25");
    EXPECT_EQ(list.rows[1], "  125.25    1.1E+10     10");
    // Rows without numbers: the heading alone.
    EXPECT_EQ(LayOutColumns({"a", "b"}, {}).heading, "  a    b");
}

} // namespace
