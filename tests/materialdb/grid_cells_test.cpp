// The name, Kc and R cells of the Material Database grid and its batch jump
// box, without the window.
#include "browser_fixture.h"

#include "materialdb/grid_cells.h"

namespace zemlo::test {
namespace {

class GridCells : public BrowserFixture {
protected:
    GridCells()
    {
        edit();
        addSet(1, 1, {.name = "A", .kc = 100, .r = -0.5f});
        addSet(1, 2, {.name = "B"});
        show(1);
        s.materialDbState.set = -1;
        mark(0);
    }
    // The user clicks the cell, types and leaves it.
    bool enter(int row, int column, const std::string &text)
    {
        b.clickCell(s, row, column);
        b.grid().setCell(row, column, text);
        if (row == 0) {
            materialdb::LeaveNameCell(b, s, column);
            return true;
        }
        return materialdb::LeaveSetValueCell(b, s, row, column);
    }
};

TEST_F(GridCells, KcAndRRefusals)
{
    struct Case {
        int row;
        const char *typed;
        const char *message, *title;
    };
    const Case cases[] = {
        {1, "0", "Sorry, Data Incorrect! (Kc <= 0)", "Fracture Toughness (Kc)"},
        {1, "", "Sorry, Data Incorrect! (Kc <= 0)", "Fracture Toughness (Kc)"},
        {1, "abc", "Sorry, Data Incorrect! (Kc <= 0)", "Fracture Toughness (Kc)"},
        {1, "1E+300", "Sorry, Data Incorrect! (Kc <= 0)", "Fracture Toughness (Kc)"},
        {3, "1", "Sorry, Data Incorrect! (R > 1)", "Stress Ratio (R)"},
        {3, "-1.5", "Sorry, Data Incorrect! (R < -1)", "Stress Ratio (R)"},
        {3, "-1E+300", "Sorry, Data Incorrect! (R < -1)", "Stress Ratio (R)"},
    };
    for (const Case &c : cases) {
        host.messages.clear();
        s.materialDbState.setCheck = 0;
        s.materialDbState.changed = 0;
        EXPECT_FALSE(enter(c.row, 0, c.typed)) << c.typed;
        ASSERT_EQ(host.messages.size(), 1u) << c.typed;
        EXPECT_EQ(host.messages[0].text, c.message) << c.typed;
        EXPECT_EQ(host.messages[0].title, c.title) << c.typed;
        EXPECT_EQ(host.messages[0].icon, platform::Icon::Error);
        EXPECT_EQ(s.materialDbState.setCheck, -1);
        EXPECT_EQ(s.materialDbState.changed, 1);
        EXPECT_EQ(w.focus(), materialdb::cellName(c.row, 0));
        // The previous value in its print form; the field keeps it.
        EXPECT_EQ(cell(c.row, 0), c.row == 1 ? " 100" : "-.5") << c.typed;
    }
    EXPECT_EQ(s.materialDatabase.kc[1][1], 100.0f);
    EXPECT_EQ(s.materialDatabase.stressRatio[1][1], -0.5f);
    EXPECT_EQ(host.beeps, 7);
}

TEST_F(GridCells, AcceptedEntries)
{
    s.materialDbState.changed = 0;
    EXPECT_TRUE(enter(3, 0, "-1"));
    EXPECT_EQ(s.materialDatabase.stressRatio[1][1], -1.0f);
    EXPECT_EQ(cell(3, 0), "-1.0");
    EXPECT_EQ(s.materialDbState.changed, 1);
    EXPECT_TRUE(enter(3, 0, "0.123"));
    EXPECT_EQ(cell(3, 0), "0.123");
    EXPECT_TRUE(enter(3, 0, ""));
    EXPECT_EQ(s.materialDatabase.stressRatio[1][1], 0.0f);
    EXPECT_EQ(cell(3, 0), "0.0");
    // An unaltered Kc sets no flag in SI units.
    s.materialDbState.changed = 0;
    EXPECT_TRUE(enter(1, 0, "100.0"));
    EXPECT_EQ(s.materialDbState.changed, 0);
    // Kc stores into any column; an untouched free cell does nothing.
    EXPECT_TRUE(enter(1, 1, "80"));
    EXPECT_EQ(s.materialDatabase.kc[1][2], 80.0f);
    b.grid().setCell(1, 3, "");
    EXPECT_TRUE(materialdb::LeaveSetValueCell(b, s, 1, 3));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(GridCells, KcInUsUnits)
{
    units::setUnitSystem(s.units, model::UnitSystem::US);
    show(1);
    EXPECT_TRUE(enter(1, 0, "91.01"));
    EXPECT_FLOAT_EQ(s.materialDatabase.kc[1][1], 100.0f);
    EXPECT_EQ(cell(1, 0), "91.01");
}

TEST_F(GridCells, BrowseModeAndTheCyclicViewStoreNothing)
{
    b.switchView(s);
    EXPECT_TRUE(enter(1, 0, "5"));
    EXPECT_EQ(s.materialDatabase.kc[1][1], 100.0f);
    b.switchView(s);
    browse();
    EXPECT_TRUE(enter(1, 0, "0"));
    EXPECT_EQ(s.materialDatabase.kc[1][1], 100.0f);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(GridCells, NameCell)
{
    s.materialDbState.changed = 0;
    enter(0, 0, "   ");
    EXPECT_EQ(s.materialDatabase.setName[1][1], "Set 1");
    EXPECT_EQ(cell(0, 0), "Set 1");
    EXPECT_EQ(s.materialDbState.changed, 1);
    // A pasted line break is kept as a blank; a comma stays.
    enter(0, 0, "Steel,\r\nrolled");
    EXPECT_EQ(s.materialDatabase.setName[1][1], "Steel, rolled");
    // Right of the marked column nothing is stored.
    b.clickCell(s, 0, 4); // beyond the batch: the mark stays on column 0
    b.grid().setCell(0, 4, "C");
    materialdb::LeaveNameCell(b, s, 4);
    EXPECT_EQ(s.materialDbState.set, 0);
    EXPECT_EQ(s.materialDatabase.setName[1][5], "");
    // A new set named in the first free column shows Paris.
    mark(2);
    enter(0, 2, "New");
    EXPECT_EQ(s.materialDatabase.setName[1][3], "New");
    EXPECT_EQ(cell(7, 2), "Paris");
    EXPECT_EQ(cell(6, 2), "----");
    EXPECT_FALSE(cellEnabled(6, 2));
}

TEST_F(GridCells, ArrowRingsByLaw)
{
    using model::GrowthLaw;
    struct Case {
        int law, row, key;
        const char *target;
    };
    const Case cases[] = {
        {GrowthLaw::Paris, 0, 38, "Text9(0)"},   {GrowthLaw::Paris, 0, 40, "Text3(0)"},
        {GrowthLaw::Paris, 1, 38, "Text2(0)"},   {GrowthLaw::Paris, 2, 40, "Text5(0)"},
        {GrowthLaw::Forman, 2, 40, "Text6(0)"},  {GrowthLaw::Custom, 2, 40, "Text6(0)"},
        {GrowthLaw::Paris, 3, 38, "Text4(0)"},   {GrowthLaw::Paris, 3, 40, "Text6(0)"},
        {GrowthLaw::Paris, 4, 38, "Text5(0)"},   {GrowthLaw::Walker, 4, 38, "Text4(0)"},
        {GrowthLaw::Walker, 5, 40, "Text8(0)"},  {GrowthLaw::Paris, 5, 40, "Text9(0)"},
        {GrowthLaw::Walker, 6, 38, "Text7(0)"},  {GrowthLaw::Walker, 6, 40, "Text9(0)"},
        {GrowthLaw::Walker, 7, 38, "Text8(0)"},  {GrowthLaw::TwoParam, 7, 38, "Text8(0)"},
        {GrowthLaw::Custom, 7, 38, "Text8(0)"},  {GrowthLaw::Forman, 7, 38, "Text7(0)"},
        {GrowthLaw::Paris, 7, 40, "Text2(0)"},
    };
    for (const Case &c : cases) {
        s.materialDatabase.law[1][1] = static_cast<float>(c.law);
        w.setFocus("none");
        int key = c.key;
        materialdb::KeyDownCell(b, s, c.row, 0, key);
        EXPECT_EQ(w.focus(), c.target) << c.law << " " << c.row << " " << c.key;
        EXPECT_EQ(key, 0);
    }
    // Never onto a disabled cell; other keys are the box's.
    b.grid().setCellEnabled(2, 0, false);
    w.setFocus("Text3(0)");
    int down = 40;
    materialdb::KeyDownCell(b, s, 1, 0, down);
    EXPECT_EQ(w.focus(), "Text3(0)");
    int letter = 65;
    materialdb::KeyDownCell(b, s, 1, 0, letter);
    EXPECT_EQ(letter, 65);
    int descriptionDown = 40;
    materialdb::KeyDownDescriptionBox(b, descriptionDown);
    EXPECT_EQ(w.focus(), "Text2(0)");
}

TEST_F(GridCells, ClickFocusByRow)
{
    // Column 0 marked in a batch of two sets: a click beyond the batch keeps
    // the mark and brings the focus back to the marked column.
    w.setFocus("none");
    materialdb::ClickCell(b, s, 0, 5);
    EXPECT_EQ(s.materialDbState.set, 0);
    EXPECT_EQ(w.focus(), "Text2(0)");
    EXPECT_EQ(s.materialDbState.focusText, "");
    w.setFocus("none");
    materialdb::ClickCell(b, s, 3, 5); // R: no move
    EXPECT_EQ(w.focus(), "none");
    materialdb::ClickCell(b, s, 6, 1); // gamma/p of a Paris set within the batch
    EXPECT_EQ(w.focus(), "Text8(1)");
    EXPECT_EQ(s.materialDbState.focusText, "----");
    // No column marked: nothing to fall back on.
    s.materialDbState.set = -1;
    w.setFocus("none");
    materialdb::ClickCell(b, s, 6, 5);
    EXPECT_EQ(w.focus(), "none");
}

// The law menu as the grid opens it.
struct RecordedMenu : material::LawMenu {
    std::vector<std::string> captions = std::vector<std::string>(5);
    int ticked = -1, popups = 0;
    void setItem(int index, const std::string &caption, bool, bool checked) override
    {
        captions[index] = caption;
        if (checked)
            ticked = index;
    }
    void setItemVisible(int, bool) override {}
    void popup() override { ++popups; }
};

TEST_F(GridCells, LawMenuOpensForTheMarkedColumn)
{
    RecordedMenu menu;
    s.materialDatabase.law[1][2] = model::GrowthLaw::Walker;
    EXPECT_FALSE(materialdb::LawCellMouseDown(b, s, 1, 2, menu)); // right button
    EXPECT_TRUE(materialdb::LawCellMouseDown(b, s, 1, 1, menu));
    EXPECT_EQ(menu.popups, 1);
    EXPECT_EQ(menu.captions, (std::vector<std::string>{"Paris", "Forman", "Walker", "2-Param", "Custom"}));
    EXPECT_EQ(menu.ticked, model::GrowthLaw::Walker);
    EXPECT_EQ(s.popupContext.lawMenuColumn, 1.0f);
    EXPECT_EQ(s.popupContext.lawMenuPurpose, model::LawMenuPurpose::DatabaseSetLaw);
    // The check refuses the move: the menu serves the column still marked.
    b.seams().checks.checkBatch = [](model::ProgramState &st, model::int16) { st.materialDbState.setCheck = 7; };
    EXPECT_TRUE(materialdb::LawCellMouseDown(b, s, 0, 1, menu));
    EXPECT_EQ(s.materialDbState.set, 1);
    EXPECT_EQ(s.popupContext.lawMenuColumn, 1.0f);
    // None marked: no menu; Browse mode: none either.
    s.materialDbState.set = -1;
    EXPECT_FALSE(materialdb::LawCellMouseDown(b, s, 4, 1, menu));
    browse();
    EXPECT_FALSE(materialdb::LawCellMouseDown(b, s, 0, 1, menu));
    EXPECT_EQ(menu.popups, 2);
}

class JumpBox : public BrowserFixture {
protected:
    void batches(int count)
    {
        for (int batch = 1; batch <= count; ++batch)
            addSet(batch, 1, {.name = "B" + std::to_string(batch)});
        show(1);
    }
    int jump(const std::string &text)
    {
        b.clickBatchLabel(s, 3);
        w.setCaption("txt_Fatigue_Db", text);
        materialdb::LeaveBatchJumpBox(b, s);
        return s.materialDbState.batch;
    }
};

TEST_F(JumpBox, BrowseMode)
{
    browse();
    batches(4);
    for (const char *refused : {"0", "-2", "abc", "5", "100000"}) {
        EXPECT_EQ(jump(refused), 1) << refused;
        EXPECT_EQ(w.caption("txt_Fatigue_Db"), "1");
    }
    EXPECT_EQ(host.beeps, 5);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(jump("2.5"), 2);
    EXPECT_EQ(cell(0, 0), "B2");
    EXPECT_EQ(jump("3.5"), 4);
    EXPECT_FALSE(w.visible("txt_Fatigue_Db"));
}

TEST_F(JumpBox, EditMode)
{
    edit();
    batches(5);
    EXPECT_EQ(jump("7"), 1);
    EXPECT_EQ(jump("6"), 6);
    EXPECT_EQ(s.materialDbState.batchCount, 6);
    EXPECT_EQ(cell(0, 0), "");
    // An empty batch holds no complete set: it cannot be left by a jump.
    EXPECT_EQ(jump("2"), 6);
    // After a refused cell the batch stays once.
    show(1);
    s.materialDbState.setCheck = -1;
    b.seams().checks.checkBatch = [](model::ProgramState &st, model::int16) {
        st.materialDbState.setCheck = st.materialDbState.setCheck < 0 ? 7 : 0;
    };
    EXPECT_EQ(jump("3"), 1);
    EXPECT_EQ(jump("3"), 3);
}

TEST_F(JumpBox, TwentyBatches)
{
    edit();
    batches(20);
    EXPECT_EQ(jump("21"), 1);
    EXPECT_EQ(jump("20"), 20);
}

} // namespace
} // namespace zemlo::test
