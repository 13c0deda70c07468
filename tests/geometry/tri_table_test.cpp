/*
 * Looks up the list of t/Ri texts for a side, a case and an index, and compares its entries,
 * chosen position and value with a table. Arguments out of range must give no list, and the number
 * in an entry's text is read on its own.
 */
#include "geometry/tri_table.h"

#include <gtest/gtest.h>

using namespace zemlo::geometry;

namespace {
const std::vector<std::string> axial{"t/Ri = 0.1", "t/Ri = 0.25", "t/Ri = 0.5", "t/Ri = 1.0"};
const std::vector<std::string> circumferential{"t/Ri = 0.1", "t/Ri = 0.2", "t/Ri = 0.4", "t/Ri = 0.6"};
const std::vector<std::string> single{"t/Ri = 1.0"};
} // namespace

TEST(TOverRiList, EntriesChoiceAndValueBySideCaseAndIndex)
{
    struct Case {
        short side, kase, index;
        const std::vector<std::string> *entries;
        short selected;
        float value;
    };
    // The side changes the list only in case 4: side 1 gets the single entry, side 2 the
    // circumferential list.
    const Case cases[] = {
        {1, 1, 1, &axial, 1, 0.25f},           {1, 1, 0, &axial, 0, 0.1f},
        {1, 2, 3, &single, 0, 1.0f},           {1, 3, 2, &circumferential, 2, 0.4f},
        {1, 4, 2, &single, 0, 1.0f},           {2, 1, 3, &axial, 3, 1.0f},
        {2, 2, 1, &single, 0, 1.0f},           {2, 3, 3, &circumferential, 3, 0.6f},
        {2, 4, 1, &circumferential, 1, 0.2f},  {1, 2, 7, &single, 0, 1.0f}, // the index is not used
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " case " << c.kase << " index " << c.index);
        auto list = tOverRiList(c.side, c.kase, c.index);
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->entries, *c.entries);
        EXPECT_EQ(list->selected, c.selected);
        EXPECT_EQ(list->value, c.value);
    }
}

TEST(TOverRiList, NothingForASideCaseOrUsedIndexOutOfRange)
{
    // {1, 1, 4} is one past the last of four entries; the last three rows fail on the index alone.
    const short bad[][3] = {{0, 1, 0}, {3, 1, 0}, {1, 0, 0}, {2, 5, 0}, {1, 1, 4}, {2, 3, -1}, {2, 4, 4}};
    for (const auto &b : bad)
        EXPECT_FALSE(tOverRiList(b[0], b[1], b[2]).has_value()) << b[0] << " " << b[1] << " " << b[2];
}

TEST(TOverRiList, AnEntrysValueIsTheNumberInItsLastFourCharacters)
{
    // "t/Ri = 0.1" ends in " 0.1", so the four characters can include a space.
    EXPECT_EQ(tOverRiOfEntry("t/Ri = 0.1"), 0.1f);
    EXPECT_EQ(tOverRiOfEntry("t/Ri = 0.25"), 0.25f);
    EXPECT_EQ(tOverRiOfEntry(""), 0.0f);
}
