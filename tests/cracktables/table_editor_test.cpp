// The table editor: opening from Data Services, the phases and their
// captions, the grid's entry checks, the count and name boxes, and the
// commands Insert, Delete, New, Close, Cancel, Exit and Select.
#include "cracktables/table_editor.h"

#include "cracktables/tablefile.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zemlo::cracktables {
namespace {

using model::TableChangeState;
using model::TableEditorPhase;
using model::TableMode;

// Takes the place of the real editor window: the editor code calls the overrides, and each test
// reads the fields afterwards to see what was shown. Some fields also feed the editor, since
// scrollValue, scrollMaximum and folderShown hand back whatever the field holds, so a test can set
// them beforehand.
class FakeWindow : public TableEditorWindow {
public:
    platform::RecordingControlView c;
    platform::RecordingSurface pic{600, 420};
    platform::RecordingSurface strip{170, 22};
    mainwindow::MainWindowModel main;
    // Holds the last index shown for each name. Reading a name that was never shown with [] gives
    // 0 and no error.
    std::map<std::string, int> selected;
    int scroll = 0, scrollMax = 0;
    // The main window starts shown and the editor hidden, as before Data Services runs, so a later
    // mainShown of false proves that hideMainWindow was called.
    bool gridReadOnly = false, editorShown = false, mainShown = true;
    std::string folder = "/tables/";
    // Names of the refresh calls in the order they came. The Select test compares the whole list,
    // so an extra call or another order fails there.
    std::vector<std::string> calls;

    platform::ControlView &controls() override { return c; }
    platform::DrawSurface &diagram() override { return pic; }
    platform::DrawSurface &headingStrip() override { return strip; }
    void matchMainWindow() override {}
    void showWindow() override {}
    void showSelected(const std::string &name, int index) override { selected[name] = index; }
    int scrollValue() override { return scroll; }
    int scrollMaximum() override { return scrollMax; }
    void setScroll(int value, int maximum) override { scroll = value, scrollMax = maximum; }
    void setGridReadOnly(bool readOnly) override { gridReadOnly = readOnly; }
    void showEditor() override { editorShown = true; }
    void hideEditor() override { editorShown = false; }
    void showMainWindow() override { mainShown = true; }
    void hideMainWindow() override { mainShown = false; }
    // Checks the option named and clears the other two, so the three act as one choice. A name
    // outside the list clears all three.
    void chooseAction(const std::string &option) override
    {
        for (const char *o : {"chk_input", "chk_edit", "chk_save"})
            main.setChecked(o, option == o);
    }
    std::string folderShown() override { return folder; }
    void showFolder(const std::string &f) override { folder = f; }
    mainwindow::MainWindowModel &mainWindow() override { return main; }
    void drawCrackLoading() override { calls.push_back("drawCrackLoading"); }
    void refreshMiscellanea() override { calls.push_back("refreshMiscellanea"); }
    void updateLoadingPresent() override { calls.push_back("updateLoadingPresent"); }
    void updateNextButtons() override { calls.push_back("updateNextButtons"); }
};

// A complete editor for one test: program state, window, scripted host and a folder for files.
// Tests set the host's answers first, then call the editor's functions with s and w, and last
// compare both. Several may live in one test, each with its own state.
struct Editor {
    model::ProgramState s;
    FakeWindow w;
    platform::ScriptedHost host;
    // Must stay declared after host: members are built in order and destroyed in reverse, so the
    // scope never refers to a host that is not yet built or already gone.
    platform::HostScope scope{host};
    std::filesystem::path dir;

    Editor()
    {
        s.layoutScale = {1.0f, 1.0f, 1.0f};
        w.c.at("frm_diag").text = "Crack Loading";
        choose("chk_nonlin", "chk_edit");
        // The object's address goes into the folder name, so two editors alive at once in a test
        // never share files. An address may be used again later, but the destructor has removed
        // the folder by then.
        dir = std::filesystem::temp_directory_path() /
              ("zemlo_editor_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
    }
    ~Editor() { std::filesystem::remove_all(dir); }
    void choose(const char *table, const char *action)
    {
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        for (const char *o : {"chk_linear", "chk_nonlin", "chk_resid"})
            w.main.setChecked(o, std::string(o) == table);
        w.chooseAction(action);
    }
    std::string file(const std::string &name, const std::string &text)
    {
        const std::string path = (dir / name).string();
        // Binary mode keeps the \r and \r\n of the test texts byte for byte. The temporary stream
        // is closed at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A table accepted as the crack loading, then opened for editing.
    void edit(const std::vector<double> &x, const std::vector<double> &v, int mode = TableMode::Relative)
    {
        // The points go into the accepted crack loading, not into the editor's working table. The
        // service called below has to bring them over, so each test that uses this helper runs the
        // real way in.
        model::CrackLoading &c = s.crackLoading;
        c.count = static_cast<model::int16>(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            // The tables count from 1: the vector's element 0 becomes point 1, and slot 0 stays
            // unused.
            c.x[i + 1] = x[i];
            c.value[i + 1] = v[i];
        }
        // One mode serves both columns. A test that needs different modes for co-ordinates and
        // values has to set them itself.
        c.coordinateMode = c.valueMode = static_cast<model::int16>(mode);
        s.tableEditor.editCurrent = true;
        // Keeps a residual stress choice made earlier; any other choice becomes the non-linear
        // table.
        choose(w.main.checked("chk_resid") ? "chk_resid" : "chk_nonlin", "chk_edit");
        ServeDistributionTables(s, w);
    }
    // Index -1 means a control that stands alone; the grid's boxes have indexes from 0 to 9.
    std::string text(const char *name, int index = -1) { return w.c.at(name, index).text; }
    // Types into a grid box and leaves it.
    bool enter(GridColumn column, int box, const std::string &typed)
    {
        // Follows the order of a real entry: focus, typing, leaving. The check runs on leaving,
        // and its result tells whether the entry was accepted. The box counts from 0 within the
        // rows shown, so box 1 is row 2 while the table is not scrolled.
        GridGotFocus(s, w, column, box);
        w.c.at(column == GridColumn::Coordinate ? "txt_CLOx" : "txt_CLOs", box).text = typed;
        return GridLostFocus(s, w, column, box);
    }
    void count(const std::string &typed)
    {
        // The same order as for a grid box: the new count takes effect when the box loses the
        // focus, so a question about deleting points must have its answer scripted before this
        // call.
        CountGotFocus(s, w);
        w.c.at("txt_points").text = typed;
        CountLostFocus(s, w);
    }
};

// Gives n evenly spaced co-ordinates from 0 to 1. For n = 12 the step is 1/11, and for n = 20 the
// second point is 1/19. n must be at least 2, because n = 1 would divide 0 by 0.
std::vector<double> ramp(int n)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i / (n - 1.0));
    return v;
}

// The four buttons change their meaning with the phase, while their handlers keep one name.
// ClickEditorDelete therefore means Edit while browsing, and ClickEditorOk means Select or New.
TEST(TableEditorPhase, CaptionsOfEveryPhase)
{
    struct Row {
        model::int16 phase;
        const char *insert, *del, *ok, *canc;
    };
    const Row rows[] = {
        {TableEditorPhase::Browse, "O&pen", "&Edit", "&Select", "&Cancel"},
        {TableEditorPhase::BrowseAfterEdit, "O&pen", "&Edit", "&Select", "E&xit"},
        {TableEditorPhase::Edit, "&Insert", "&Delete", "&New", "&Close"},
    };
    for (const Row &r : rows) {
        // A new editor for each row, so a caption left over from the phase before cannot satisfy
        // the check.
        Editor e;
        SetEditorPhase(e.s, e.w, r.phase);
        EXPECT_EQ(e.s.tableEditor.phase, r.phase);
        EXPECT_EQ(e.text("cmd_CLO_Insert"), r.insert);
        EXPECT_EQ(e.text("cmd_CLO_del"), r.del);
        EXPECT_EQ(e.text("cmd_CLO_OK"), r.ok);
        EXPECT_EQ(e.text("cmd_CLO_canc"), r.canc);
    }
}

// Opens one file per case and checks the modes taken from its numbers. A last co-ordinate of
// exactly 1 gives relative co-ordinates, while 1.00001 gives absolute ones; a value of 25 gives
// absolute values. These files state no modes of their own.
TEST(TableService, OpenChoosesTheModesFromTheFile)
{
    struct Case {
        const char *what;
        std::string content;
        float lengthFactor;
        model::int16 coordinateMode, valueMode;
        // Whether the second value option, chk_Strs(1), is expected to be enabled. It is off just
        // for the file with the value 25.
        bool relativeValues;
        bool kTable = false;
    };
    // Used twice, as a K-table and as a stress table. The numbers are the same, yet the K-table
    // must come out relative and the stress table absolute, so the kind of table takes part in the
    // choice.
    const std::string toSixTenths = "NEW\rEdge\r 3 \r\n0.0  1.12\r\n0.3  1.66\r\n0.6  3.0\r\n";
    const Case cases[] = {
        {"last co-ordinate exactly 1", "NEW\rA\r 3 \r\n0.0  1.0\r\n0.5  2.0\r\n1.0  1.5\r\n", 1, TableMode::Relative,
         TableMode::Relative, true},
        {"last co-ordinate slightly off", "NEW\rA\r 2 \r\n0.0  1.0\r\n1.00001  2.0\r\n", 1, TableMode::Absolute,
         TableMode::Relative, true},
        {"a value of 25", "NEW\rA\r 2 \r\n0.0  25.0\r\n1.0  2.0\r\n", 1, TableMode::Relative, TableMode::Absolute,
         false},
        {"relative file in US units", "NEW\rA\r 2 \r\n0.0  1.0\r\n1.0  2.0\r\n", 1 / 25.4f, TableMode::Relative,
         TableMode::Relative, true},
        // A K-table is indexed by a / W, which ends below 1, or by crack sizes in mm.
        {"K-table of a / W up to 0.6", toSixTenths, 1, TableMode::Relative, TableMode::Relative, true, true},
        {"K-table ending exactly at 1", "NEW\rA\r 2 \r\n0.0  1.0\r\n1.0  2.0\r\n", 1, TableMode::Relative,
         TableMode::Relative, true, true},
        {"K-table of crack sizes up to 12.5 mm", "NEW\rA\r 2 \r\n0.0  1.0\r\n12.5  2.0\r\n", 1,
         TableMode::Absolute, TableMode::Relative, true, true},
        {"stress table up to 0.6", toSixTenths, 1, TableMode::Absolute, TableMode::Relative, true},
    };
    for (const Case &c : cases) {
        Editor e;
        // Set before the service runs. With 1/25.4, the step from mm to inches, a last co-ordinate
        // of 1.0 must still count as relative, so the test for 1 has to look at the number as the
        // file gives it.
        e.s.units.lengthFactor = c.lengthFactor;
        e.s.tableEditor.coordFactor = c.lengthFactor;
        // A K-table has no table option of its own: it is the non-linear choice together with this
        // method.
        if (c.kTable)
            e.s.crackLoading.sifMethod = model::SifMethod::KTable;
        e.choose("chk_nonlin", "chk_input");
        e.host.openAnswers = {e.file("t.clo", c.content)};
        ServeDistributionTables(e.s, e.w);
        const auto &t = e.s.tableEditor;
        // The mode is checked twice, as the option shown in the window and as the state, since one
        // could be updated without the other.
        EXPECT_EQ(e.w.selected["chk_Coor"], c.coordinateMode) << c.what;
        EXPECT_EQ(t.coordinateMode, c.coordinateMode) << c.what;
        EXPECT_EQ(t.valueMode, c.valueMode) << c.what;
        EXPECT_EQ(e.w.c.at("chk_Strs", 1).enabled, c.relativeValues) << c.what;
        EXPECT_EQ(t.phase, TableEditorPhase::Browse) << c.what;
        EXPECT_TRUE(e.w.gridReadOnly);
        EXPECT_FALSE(e.w.mainShown);
        EXPECT_EQ(e.s.uiState.showMode, model::ShowMode::TableEditor);
        // The folder is kept with its closing slash, which path::string() does not add.
        EXPECT_EQ(e.s.dataPaths.tableFolder, e.dir.string() + "/");
        // at(0) throws when no dialog was asked for, so a skipped dialog fails the test here.
        EXPECT_EQ(e.host.openRequests.at(0).filter,
                  c.kTable ? "ZEMLO K-Table (*.sif)|*.sif" : "ZEMLO Crack Loading (*.clo)|*.clo");
        // Browsing starts on the Cancel button, so no grid box has the focus.
        EXPECT_EQ(e.w.c.focus, "cmd_CLO_canc");
    }
}

// Three ways in which Open does not end with a file's table on screen: the linear choice needs no
// file, a file can fail, and the dialog can be cancelled.
TEST(TableService, OpenWithLinearOrAFailingFile)
{
    Editor e;
    e.choose("chk_linear", "chk_input");
    // Starts from absolute so that the checks below prove a reset and not just a default.
    e.s.tableEditor.coordinateMode = e.s.tableEditor.valueMode = TableMode::Absolute;
    ServeDistributionTables(e.s, e.w);
    EXPECT_TRUE(e.host.openRequests.empty());
    EXPECT_EQ(e.s.tableEditor.coordinateMode, TableMode::Relative);
    EXPECT_EQ(e.s.tableEditor.valueMode, TableMode::Relative);

    Editor f;
    f.choose("chk_resid", "chk_input");
    // The very first row has a negative co-ordinate, so no point can be used and the editor stays
    // closed. In AOnePointTableCannotBeSelected the bad row comes second, and the file opens with
    // one point.
    f.host.openAnswers = {f.file("bad.clo", "NEW\rA\r 3 \r\n-1.0  1.0\r\n")};
    ServeDistributionTables(f.s, f.w);
    EXPECT_EQ(f.host.openRequests.at(0).filter, "ZEMLO Residual Stress (*.clo)|*.clo");
    EXPECT_EQ(f.host.messages.size(), 1u);
    EXPECT_TRUE(f.w.mainShown);
    EXPECT_FALSE(f.w.editorShown);

    // A cancelled dialog points the folder lists at the last table folder.
    Editor g;
    // No open answer is scripted, which the host treats as a cancelled dialog.
    g.choose("chk_nonlin", "chk_input");
    g.s.dataPaths.lastTableFolder = "/last/";
    ServeDistributionTables(g.s, g.w);
    EXPECT_EQ(g.w.folder, "/last/");
}

TEST(TableService, EditAnEmptyResidualTableAndABrowsedTable)
{
    Editor e;
    e.choose("chk_resid", "chk_edit");
    e.s.tableEditor.editCurrent = true;
    ServeDistributionTables(e.s, e.w);
    // Editing an empty table first gives it two points, the least the editor allows, ending at the
    // relative co-ordinate 1. They appear in the accepted table as well as in the working one.
    EXPECT_EQ(e.s.residualStress.count, 2);
    EXPECT_DOUBLE_EQ(e.s.residualStress.x[2], 1.0);
    EXPECT_EQ(e.s.tableEditor.count, 2);
    EXPECT_DOUBLE_EQ(e.s.tableEditor.value[1], 1.0);
    EXPECT_EQ(e.s.tableEditor.phase, TableEditorPhase::Edit);
    EXPECT_FALSE(e.w.gridReadOnly);
    // Insert stays off although the phase is Edit, because no grid box has had the focus yet.
    EXPECT_FALSE(e.w.c.at("cmd_CLO_Insert").enabled);

    // Browsed, then "&Edit": the file's points with the accepted table's modes.
    Editor b;
    // Differs on purpose from what the file suggests: it ends at exactly 1, which alone would give
    // relative. Finding absolute after Edit proves that the mode came from the accepted table.
    b.s.crackLoading.coordinateMode = TableMode::Absolute;
    b.choose("chk_nonlin", "chk_input");
    b.host.openAnswers = {b.file("t.clo", "NEW\rA\r 3 \r\n0.0  1.0\r\n0.5  2.0\r\n1.0  1.5\r\n")};
    ServeDistributionTables(b.s, b.w);
    // Stops here if the phase is wrong, because the same click would delete a row in the Edit
    // phase.
    ASSERT_EQ(b.s.tableEditor.phase, TableEditorPhase::Browse);
    ClickEditorDelete(b.s, b.w); // "&Edit"
    EXPECT_EQ(b.s.tableEditor.phase, TableEditorPhase::Edit);
    EXPECT_EQ(b.s.tableEditor.count, 3);
    EXPECT_DOUBLE_EQ(b.s.tableEditor.value[2], 2.0);
    EXPECT_EQ(b.s.tableEditor.coordinateMode, TableMode::Absolute);
    EXPECT_TRUE(b.w.main.checked("chk_edit"));
}

TEST(TableGrid, ScrolledToTheBottomAndTheDownKey)
{
    Editor e;
    e.edit(ramp(12), std::vector<double>(12, 1.0));
    // Twelve rows in ten boxes leave a largest scroll of 2, so the request for 5 ends at 2. The
    // first row is the scroll value plus 1, here 3, and box 9 shows row 12.
    ScrollTable(e.s, e.w, 5);
    EXPECT_EQ(e.w.scroll, 2);
    EXPECT_EQ(e.s.tableEditor.firstRow, 3);
    EXPECT_EQ(e.text("lbl_CLOn", 0), "3");
    EXPECT_EQ(e.text("lbl_CLOn", 9), "12");
    GridGotFocus(e.s, e.w, GridColumn::Value, 9);
    e.w.c.at("txt_CLOs", 9).text = "1.5";
    // Cleared so that the focus checks further down cannot be met by a name recorded earlier.
    e.w.c.focus.clear();
    // Key 40 is Down and 38 is Up. On the last row there is nowhere to move, yet the key must
    // still store the typed 1.5, and the table must not scroll past its end.
    GridKeyDown(e.s, e.w, GridColumn::Value, 9, 40);
    EXPECT_DOUBLE_EQ(e.s.tableEditor.value[12], 1.5);
    EXPECT_EQ(e.s.tableEditor.firstRow, 3);
    EXPECT_EQ(e.s.tableEditor.currentRow, 12);
    // In the middle the key moves the focus.
    GridKeyDown(e.s, e.w, GridColumn::Value, 4, 40);
    EXPECT_EQ(e.w.c.focus, "txt_CLOs(5)");
    GridKeyDown(e.s, e.w, GridColumn::Coordinate, 4, 38);
    EXPECT_EQ(e.w.c.focus, "txt_CLOx(3)");
    // Up in the top box scrolls one row.
    GridKeyDown(e.s, e.w, GridColumn::Coordinate, 0, 38);
    // From first row 3 the key brings row 2 into view, because the row above the top box exists
    // but is out of sight.
    EXPECT_EQ(e.s.tableEditor.firstRow, 2);
}

// The limits belong to relative values and are inclusive: 50 passes and 50.5 does not, or 100 and
// 100.5 for a K-table. An absolute 500 passes. Text that is no number is not refused here, unlike
// in the co-ordinate column.
TEST(TableGrid, ValueLimits)
{
    struct Case {
        const char *what;
        model::int16 method, mode;
        const char *typed;
        bool accepted;
        const char *message;
    };
    const Case cases[] = {
        {"relative 50", model::SifMethod::WeightFunction, TableMode::Relative, "50", true, ""},
        {"relative 50.5", model::SifMethod::WeightFunction, TableMode::Relative, "50.5", false,
         "Sorry, Data incorrect\rRelative stress values must not exceed 50."},
        {"K-table 100", model::SifMethod::KTable, TableMode::Relative, "100", true, ""},
        {"K-table 100.5", model::SifMethod::KTable, TableMode::Relative, "100.5", false,
         "Sorry, Data incorrect\rRelative K values must not exceed 100."},
        {"absolute 500", model::SifMethod::WeightFunction, TableMode::Absolute, "500", true, ""},
        {"not a number", model::SifMethod::WeightFunction, TableMode::Relative, "abc", true, ""},
        {"beyond single precision", model::SifMethod::WeightFunction, TableMode::Absolute, "1e40", true, ""},
    };
    for (const Case &c : cases) {
        Editor e;
        // Has to be set before the table is opened, so that the editor works on a K-table from the
        // start.
        e.s.crackLoading.sifMethod = c.method;
        e.edit({0, 0.5, 1}, {1, 2, 3}, c.mode);
        EXPECT_EQ(e.enter(GridColumn::Value, 1, c.typed), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_TRUE(e.host.messages.empty()) << c.what;
            // For the numbers within range the typed value itself is expected. 1e40 is accepted
            // without a message but stored as 0, as it lies beyond the largest single precision
            // number, about 3.4e38; the bound 1e30 merely separates it from the other cases.
            const double typed = platform::val(c.typed);
            EXPECT_DOUBLE_EQ(e.s.tableEditor.value[2], std::fabs(typed) < 1e30 ? typed : 0.0) << c.what;
        } else {
            // Ends the test before messages[0] is read from an empty list.
            ASSERT_EQ(e.host.messages.size(), 1u) << c.what;
            EXPECT_EQ(e.host.messages[0].text, c.message);
            EXPECT_EQ(e.host.messages[0].icon, platform::Icon::Error);
            EXPECT_EQ(e.host.beeps, 0);
            // A refused entry leaves no trace: the box shows the old 2.0 again, the stored value
            // is still 2, and the focus returns to the box for another try.
            EXPECT_EQ(e.text("txt_CLOs", 1), "2.0");
            EXPECT_EQ(e.w.c.focus, "txt_CLOs(1)");
            EXPECT_DOUBLE_EQ(e.s.tableEditor.value[2], 2.0);
        }
    }
}

// A co-ordinate must lie between its neighbours, and a relative one must not exceed 1. The first
// row may not go below 0, and the last one is refused at 0.0009. Each case types one entry into a
// fresh table.
TEST(TableGrid, CoordinateChecks)
{
    struct Case {
        const char *what;
        int firstRow, box;
        const char *typed;
        bool accepted;
        // The second line of the message. nullptr means that the message has just its first line,
        // as for an empty box or text that is no number; accepted cases do not read it.
        const char *reason;
    };
    const char *order = kOrderText;
    // Five relative points 0, 0.2, 0.4, 0.6, 1.0.
    const Case cases[] = {
        {"last at 1", 1, 4, "1", true, ""},
        {"last at 1.01", 1, 4, "1.01", false, "Relative coordinate values must not exceed 1."},
        {"row 3 above row 4", 1, 2, "0.7", false, order},
        {"row 3 between its neighbours", 1, 2, "0.5", true, ""},
        {"row 1 below 0", 1, 0, "-0.1", false, order},
        {"last below 0.001", 1, 4, "0.0009", false, order},
        {"scrolled top box below the row above", 3, 0, "0.1", false, order},
        {"empty box", 1, 2, "", false, nullptr},
        {"not a number", 1, 2, "0.5x", false, nullptr},
    };
    for (const Case &c : cases) {
        Editor e;
        e.edit({0, 0.2, 0.4, 0.6, 1.0}, {1, 1, 1, 1, 1});
        if (c.firstRow > 1) {
            // Five points fit into the ten boxes, so the scroll range is widened by hand. A scroll
            // of 2 then puts row 3 (0.4) in the top box, and 0.1 must be refused because of row 2
            // (0.2), which is out of view: the check has to use the table and not the boxes shown.
            e.w.scrollMax = 10;
            ScrollTable(e.s, e.w, c.firstRow - 1);
        }
        const int row = c.firstRow + c.box;
        // Read before the entry, as the refused cases compare both the stored number and the box
        // with it.
        const double before = e.s.tableEditor.x[static_cast<std::size_t>(row)];
        EXPECT_EQ(e.enter(GridColumn::Coordinate, c.box, c.typed), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_TRUE(e.host.messages.empty()) << c.what;
            continue;
        }
        // A failed ASSERT leaves the whole test, so the cases after it do not run; a failed EXPECT
        // lets them go on.
        ASSERT_EQ(e.host.messages.size(), 1u) << c.what;
        const std::string expected = c.reason ? "Sorry, Data Incorrect!\r" + std::string(c.reason)
                                              : "Sorry, Data Incorrect!";
        EXPECT_EQ(e.host.messages[0].text, expected) << c.what;
        EXPECT_EQ(e.host.messages[0].title, "Crack Loading");
        EXPECT_DOUBLE_EQ(e.s.tableEditor.x[static_cast<std::size_t>(row)], before) << c.what;
        // The format keeps at least one decimal, so a restored 1 reads "1.0" and 0.4 reads "0.4".
        EXPECT_EQ(e.text("txt_CLOx", c.box), platform::formatNumber(before, "###0.0######")) << c.what;
        EXPECT_EQ(e.w.c.focus, "txt_CLOx(" + std::to_string(c.box) + ")") << c.what;
    }
}

// Entering a box marks the table as changed, even when nothing is typed. The drawing operations
// show how much is repainted: moving the focus recolours a bar, and leaving without a change must
// not clear the diagram.
TEST(TableGrid, FocusMarksChangedAndALeaveWithoutChangeDoesNotRedraw)
{
    Editor e;
    e.edit({0, 0.5, 1}, {1, 2, 3});
    // Drops what opening the table drew, so that operation 0 below belongs to the focus change.
    e.w.pic.ops.clear();
    GridGotFocus(e.s, e.w, GridColumn::Value, 1);
    EXPECT_EQ(e.s.tableEditor.crackLoadingState, TableChangeState::Changed);
    EXPECT_TRUE(e.w.c.at("cmd_CLO_Insert").enabled);
    EXPECT_TRUE(e.w.c.at("cmd_CLO_del").enabled);
    EXPECT_EQ(e.w.c.at("txt_CLOs", 1).foreColour, 0x000FFF);
    ASSERT_FALSE(e.w.pic.ops.empty());
    EXPECT_EQ(e.w.pic.ops[0].colour, 0xFF0000); // the focused row's bar
    e.w.pic.ops.clear();
    EXPECT_TRUE(GridLostFocus(e.s, e.w, GridColumn::Value, 1));
    for (const auto &op : e.w.pic.ops) {
        // A Clear would mean that the whole diagram was drawn again.
        EXPECT_NE(op.kind, platform::DrawOp::Kind::Clear);
        EXPECT_EQ(op.colour, 0x0000FF); // the bar again in red
    }
    // Insert and Delete act only right after a grid box.
    LeaveGrid(e.s, e.w);
    EXPECT_FALSE(e.w.c.at("cmd_CLO_Insert").enabled);
    // The focus goes back into the grid before each further way of leaving it. That turns Insert
    // and Delete on again; otherwise the next check would see a button that was already off.
    GridGotFocus(e.s, e.w, GridColumn::Coordinate, 0);
    ClickTableTab(e.s, e.w, 2);
    EXPECT_FALSE(e.w.c.at("cmd_CLO_del").enabled);
    GridGotFocus(e.s, e.w, GridColumn::Coordinate, 0);
    NameGotFocus(e.s, e.w);
    EXPECT_FALSE(e.w.c.at("cmd_CLO_Insert").enabled);
}

TEST(TableGrid, CountBox)
{
    {
        Editor e;
        e.edit({0, 0.25, 0.5, 0.75, 1.0}, {1, 2, 3, 4, 5});
        // Growing from 5 to 8 asks nothing: the new rows 6 to 8 repeat the last point, co-ordinate
        // 1.0 and value 5.0, which keeps the co-ordinates in order.
        e.count("8");
        EXPECT_EQ(e.s.tableEditor.count, 8);
        for (int i = 6; i <= 8; ++i) {
            EXPECT_DOUBLE_EQ(e.s.tableEditor.x[static_cast<std::size_t>(i)], 1.0);
            EXPECT_DOUBLE_EQ(e.s.tableEditor.value[static_cast<std::size_t>(i)], 5.0);
        }
        // Shrinking asks first, so the answer is set before the count is typed. From 8 to 5 the
        // question names 3 points.
        e.host.answers = {platform::AnswerYes};
        e.count("5");
        EXPECT_EQ(e.s.tableEditor.count, 5);
        ASSERT_EQ(e.host.messages.size(), 1u);
        EXPECT_EQ(e.host.messages[0].text, "Delete the last 3 data points?");
        EXPECT_EQ(e.host.messages[0].title, "Number of Data Points");
        // Box 4 is row 5, the last row that is left.
        EXPECT_EQ(e.w.c.focus, "txt_CLOx(4)");
        // From 5 to 2 the question again names 3 points, but No keeps all five.
        e.host.answers = {platform::AnswerNo};
        e.count("2");
        EXPECT_EQ(e.s.tableEditor.count, 5);
        EXPECT_EQ(e.host.messages.back().text, "Delete the last 3 data points?");
        // Counts below 2 or above 150 are refused with a message, and the box goes back to the
        // count in force, 5.
        e.count("1");
        EXPECT_EQ(e.host.messages.back().text, "Min. No of data points is 2.");
        EXPECT_EQ(e.text("txt_points"), "5");
        e.count("200");
        EXPECT_EQ(e.host.messages.back().text, "Max. number of data points is 150.");
        EXPECT_EQ(e.text("txt_points"), "5");
        EXPECT_EQ(e.s.tableEditor.count, 5);
        // 6.5 becomes 6, and the table grows from 5 by one point.
        e.count("6.5"); // half to the even neighbour
        EXPECT_EQ(e.s.tableEditor.count, 6);
    }
    {
        Editor e;
        e.edit({0, 1}, {1, 1});
        NameGotFocus(e.s, e.w);
        // An empty name is replaced by a default on leaving the box.
        e.w.c.at("txt_Name").text = "";
        NameLostFocus(e.s, e.w);
        EXPECT_EQ(e.text("txt_Name"), "Linear");
        // A name must stay on one line: \r and \n each become a blank, which gives the two blanks
        // between the words.
        e.w.c.at("txt_Name").text = "Two\r\nlines";
        NameLostFocus(e.s, e.w);
        EXPECT_EQ(e.s.tableEditor.name, "Two  lines");
        // A renamed table is a changed one (its file and the exit's warning).
        EXPECT_EQ(e.s.tableEditor.crackLoadingState, TableChangeState::Changed);
    }
}

TEST(TableCommands, InsertAndDelete)
{
    {
        Editor e;
        e.edit({0.2, 0.6, 1.0}, {3, 2, 1});
        // Insert puts a point before the focused row. Before row 1 there is no neighbour, so the
        // new co-ordinate is halfway between 0 and 0.2, and the value 3 is copied from the old
        // first row.
        GridGotFocus(e.s, e.w, GridColumn::Coordinate, 0);
        ClickEditorInsert(e.s, e.w);
        EXPECT_EQ(e.s.tableEditor.count, 4);
        EXPECT_DOUBLE_EQ(e.s.tableEditor.x[1], 0.1);
        EXPECT_DOUBLE_EQ(e.s.tableEditor.value[1], 3);
        EXPECT_DOUBLE_EQ(e.s.tableEditor.x[2], 0.2);
        // Box 2 is now row 3 with 0.6 and the value 2. The new point is the middle of rows 2 and
        // 3: (0.2 + 0.6) / 2 = 0.4 and (3 + 2) / 2 = 2.5.
        GridGotFocus(e.s, e.w, GridColumn::Coordinate, 2);
        ClickEditorInsert(e.s, e.w);
        EXPECT_DOUBLE_EQ(e.s.tableEditor.x[3], 0.4);
        EXPECT_DOUBLE_EQ(e.s.tableEditor.value[3], 2.5);
        EXPECT_EQ(e.w.c.focus, "txt_CLOx(2)");
        EXPECT_EQ(e.text("txt_points"), "5");
    }
    {
        Editor e;
        // Insert stops at 51 points, although the count box takes up to 150. Fifty points allow
        // one more insertion, and the next is refused.
        e.edit(ramp(50), std::vector<double>(50, 1.0));
        GridGotFocus(e.s, e.w, GridColumn::Value, 3);
        ClickEditorInsert(e.s, e.w);
        EXPECT_EQ(e.s.tableEditor.count, 51);
        EXPECT_FALSE(e.w.c.at("cmd_CLO_Insert").enabled);
        // Called although the button is off: the handler checks the limit itself and does not rely
        // on the button.
        ClickEditorInsert(e.s, e.w);
        EXPECT_EQ(e.s.tableEditor.count, 51);
        ASSERT_EQ(e.host.messages.size(), 1u);
        EXPECT_EQ(e.host.messages[0].text, "Sorry, Can't edit more than 51 Data Points...");
    }
    {
        Editor e;
        e.edit({0, 0.5, 1}, {1, 2, 3});
        // Deletes row 2, so the old third value, 3, moves up into its place. Two points are the
        // minimum, and a further delete is refused by the button and by the handler.
        GridGotFocus(e.s, e.w, GridColumn::Value, 1);
        ClickEditorDelete(e.s, e.w);
        EXPECT_EQ(e.s.tableEditor.count, 2);
        EXPECT_DOUBLE_EQ(e.s.tableEditor.value[2], 3);
        EXPECT_FALSE(e.w.c.at("cmd_CLO_del").enabled);
        ClickEditorDelete(e.s, e.w);
        EXPECT_EQ(e.s.tableEditor.count, 2);
        EXPECT_EQ(e.host.messages.back().text, "Sorry, can't delete more data points...");
    }
    {
        // The last of 20 points, scrolled to the bottom: the focus stays on a shown row.
        Editor e;
        e.edit(ramp(20), std::vector<double>(20, 1.0));
        // A scroll of 10 shows rows 11 to 20, so box 9 is row 20. With 19 rows left the first row
        // must drop to 10, and the same box 9 then holds row 19.
        ScrollTable(e.s, e.w, 10);
        GridGotFocus(e.s, e.w, GridColumn::Coordinate, 9);
        ClickEditorDelete(e.s, e.w);
        EXPECT_EQ(e.s.tableEditor.count, 19);
        EXPECT_EQ(e.s.tableEditor.firstRow, 10);
        EXPECT_EQ(e.w.c.focus, "txt_CLOx(9)");
        EXPECT_EQ(e.s.tableEditor.currentRow, 19);
    }
    {
        // Row 2 had the focus, then the rows 6 to 15 were scrolled into view:
        // Insert and Delete do not act on a row the user cannot see.
        Editor e;
        e.edit(ramp(20), std::vector<double>(20, 1.0));
        GridGotFocus(e.s, e.w, GridColumn::Value, 1);
        ScrollTable(e.s, e.w, 5);
        ClickEditorInsert(e.s, e.w);
        EXPECT_EQ(e.s.tableEditor.count, 20);
        // The step of ramp(20) is 1/19, so row 2 still holding it proves that nothing was inserted
        // in front of it.
        EXPECT_DOUBLE_EQ(e.s.tableEditor.x[2], 1 / 19.0);
        ClickEditorDelete(e.s, e.w);
        EXPECT_EQ(e.s.tableEditor.count, 20);
        EXPECT_DOUBLE_EQ(e.s.tableEditor.x[2], 1 / 19.0);
    }
}

// Close ends the editing but accepts nothing: the edits wait in the working table. Exit then drops
// them and Select copies them into the accepted table, so both start here from the same edit of 2
// to 2.5.
TEST(TableCommands, CloseThenExitOrSelect)
{
    {
        Editor e;
        e.edit({0, 0.5, 1}, {1, 2, 3});
        e.enter(GridColumn::Value, 1, "2.5");
        ClickEditorCancel(e.s, e.w); // "&Close"
        EXPECT_EQ(e.s.tableEditor.phase, TableEditorPhase::BrowseAfterEdit);
        EXPECT_EQ(e.text("cmd_CLO_canc"), "E&xit");
        EXPECT_TRUE(e.w.main.checked("chk_save"));
        EXPECT_TRUE(e.w.gridReadOnly);
        ClickEditorCancel(e.s, e.w); // "E&xit"
        // The accepted table was never touched by the edit, so Exit has nothing to restore in it.
        EXPECT_DOUBLE_EQ(e.s.crackLoading.value[2], 2.0);
        EXPECT_EQ(e.s.tableEditor.crackLoadingState, TableChangeState::Unchanged);
        EXPECT_TRUE(e.w.mainShown);
        EXPECT_FALSE(e.w.editorShown);
        EXPECT_FALSE(e.w.main.visible("frm_data_serv"));
    }
    {
        Editor e;
        e.edit({0, 0.5, 1}, {1, 2, 3});
        e.enter(GridColumn::Value, 1, "2.5");
        ClickEditorCancel(e.s, e.w); // "&Close"
        ClickEditorOk(e.s, e.w);     // "&Select"
        EXPECT_DOUBLE_EQ(e.s.crackLoading.value[2], 2.5);
        EXPECT_EQ(e.s.crackLoading.kind, model::CrackLoadingKind::Table);
        EXPECT_EQ(e.s.tableEditor.display, model::CrackLoadingDisplay::Table);
        EXPECT_TRUE(e.w.main.checked("chk_save"));
        EXPECT_EQ(e.w.calls, (std::vector<std::string>{"drawCrackLoading", "refreshMiscellanea", "updateNextButtons"}));
        EXPECT_EQ(e.w.main.defaultButton(), "cmd_data_cancel");
    }
}

// Back, the close box and Alt+F4 of the editor: edits not ended by Close
// are kept (Close, then Select) or dropped only as the user answers.
TEST(TableLeave, EditsAreKeptOrDroppedAsTheUserAnswers)
{
    struct Case {
        int answer;
        bool left, accepted;
    };
    for (const Case c : {Case{platform::AnswerYes, true, true}, Case{platform::AnswerNo, true, false},
                         Case{platform::AnswerCancel, false, false}}) {
        // Adds the answer to each failure message, as the three cases run through the same lines.
        SCOPED_TRACE(c.answer);
        Editor e;
        // Set before the table is opened, so that the No and Cancel cases can show the old name
        // surviving.
        e.s.crackLoading.name = "Linear";
        e.edit({0, 1}, {1, 1});
        // Two kinds of edits, a count raised from 2 to 3 and a new name; both must be kept or
        // dropped together.
        e.count("3");
        NameGotFocus(e.s, e.w);
        e.w.c.at("txt_Name").text = "bend3";
        NameLostFocus(e.s, e.w);
        e.host.answers = {c.answer};
        EXPECT_EQ(LeaveTableEditor(e.s, e.w), c.left);
        ASSERT_EQ(e.host.messages.size(), 1u);
        EXPECT_EQ(e.host.messages[0].text, "Keep the changes to the current Crack Loading?");
        EXPECT_EQ(e.host.messages[0].title, "Crack Loading");
        EXPECT_EQ(e.host.messages[0].buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(e.s.crackLoading.count, c.accepted ? 3 : 2);
        EXPECT_EQ(e.s.crackLoading.name, c.accepted ? "bend3" : "Linear");
        EXPECT_EQ(e.w.editorShown, !c.left);
        if (c.left) {
            EXPECT_TRUE(e.w.mainShown);
        } else {
            // Cancel: still editing the typed table.
            EXPECT_EQ(e.s.tableEditor.phase, TableEditorPhase::Edit);
            EXPECT_EQ(e.s.tableEditor.count, 3);
            EXPECT_EQ(e.s.tableEditor.crackLoadingState, TableChangeState::Changed);
        }
        // No ends as Exit does: the mark of a changed table is cleared, so the same edits are not
        // asked about again, and the Data Services frame is closed.
        if (c.answer == platform::AnswerNo) {
            EXPECT_EQ(e.s.tableEditor.crackLoadingState, TableChangeState::Unchanged);
            EXPECT_FALSE(e.w.main.visible("frm_data_serv"));
        }
    }
}

TEST(TableLeave, WithoutEditsTheEditorIsLeftUnaskedAsExitLeavesIt)
{
    Editor e;
    // Shown first, since the last check would otherwise pass without anything having hidden it.
    e.w.main.show("frm_data_serv");
    e.edit({0, 1}, {1, 1});
    // No grid box had the focus, which would have marked the table as changed and brought up the
    // question.
    EXPECT_TRUE(LeaveTableEditor(e.s, e.w));
    EXPECT_TRUE(e.host.messages.empty());
    EXPECT_FALSE(e.w.editorShown);
    EXPECT_TRUE(e.w.mainShown);
    EXPECT_FALSE(e.w.main.visible("frm_data_serv"));
}

TEST(TableLeave, ARenamedTableIsAChangedTable)
{
    Editor e;
    e.s.crackLoading.name = "Linear";
    e.edit({0, 1}, {1, 1});
    NameGotFocus(e.s, e.w);
    // Leaving the name box with the same name must not count as a change, or every visit to the
    // box would lead to the question on leaving.
    e.w.c.at("txt_Name").text = "Linear";
    NameLostFocus(e.s, e.w);
    EXPECT_EQ(e.s.tableEditor.crackLoadingState, TableChangeState::Unchanged);
    e.w.c.at("txt_Name").text = "Bending";
    NameLostFocus(e.s, e.w);
    EXPECT_EQ(e.s.tableEditor.crackLoadingState, TableChangeState::Changed);

    // So is a table whose count the count box changed.
    Editor n;
    n.edit({0, 1}, {1, 1});
    // The same rule for the count box: typing the 2 that is already in force changes nothing,
    // while 3 does.
    n.count("2");
    EXPECT_EQ(n.s.tableEditor.crackLoadingState, TableChangeState::Unchanged);
    n.count("3");
    EXPECT_EQ(n.s.tableEditor.crackLoadingState, TableChangeState::Changed);
}

TEST(TableLeave, AnInvalidTableKeptStaysInTheEditor)
{
    Editor e;
    e.edit({0, 1}, {1, 1});
    // Both values become 0. Each single entry is allowed, but the table as a whole cannot be
    // selected.
    e.enter(GridColumn::Value, 0, "0");
    e.enter(GridColumn::Value, 1, "0");
    ASSERT_FALSE(e.w.c.enabled("cmd_CLO_OK", -1)) << "an all-zero table can be selected";
    e.host.answers = {platform::AnswerYes};
    // Yes means Close and then Select. Close succeeds, so the phase is BrowseAfterEdit, but Select
    // is refused, so the editor stays open and the accepted value is still 1.
    EXPECT_FALSE(LeaveTableEditor(e.s, e.w));
    EXPECT_EQ(e.s.tableEditor.phase, TableEditorPhase::BrowseAfterEdit);
    EXPECT_TRUE(e.w.editorShown);
    EXPECT_DOUBLE_EQ(e.s.crackLoading.value[1], 1.0);
}

// Selecting a residual stress table also switches the analysis to take account of it and marks it
// as given, which selecting a crack loading is not checked for here. The table is the two-point
// one made for an empty residual stress.
TEST(TableCommands, ResidualSelectAccountsTheResidualStress)
{
    Editor e;
    e.choose("chk_resid", "chk_edit");
    e.s.tableEditor.editCurrent = true;
    ServeDistributionTables(e.s, e.w);
    ClickEditorCancel(e.s, e.w); // "&Close"
    ClickEditorOk(e.s, e.w);     // "&Select"
    EXPECT_EQ(e.s.analysisOptions.residualStress, model::EffectOption::Account);
    EXPECT_TRUE(e.s.inputState.residualGiven);
    EXPECT_EQ(e.s.tableEditor.display, model::CrackLoadingDisplay::Residual);
    EXPECT_EQ(e.w.main.pointer("pic_CLO"), mainwindow::MousePointer::Crosshair);
    EXPECT_EQ(e.w.calls.front(), "updateLoadingPresent");
}

TEST(TableCommands, NewWithEditsAndYesWritesTheTableShown)
{
    Editor e;
    e.edit({0, 0.5, 1}, {1, 2, 3});
    e.enter(GridColumn::Value, 1, "2.75");
    // Written straight into the state, past the name box, so the file must take its name from the
    // working table.
    e.s.tableEditor.name = "Edited";
    const std::string path = (e.dir / "edited.clo").string();
    e.host.answers = {platform::AnswerYes};
    e.host.saveAnswers = {path};
    // With edits pending, New asks first. After Yes it just saves and clears the mark; the table
    // on screen stays, and a new one needs a second click.
    ClickEditorOk(e.s, e.w); // "&New"
    ASSERT_EQ(e.host.messages.size(), 1u);
    EXPECT_EQ(e.host.messages[0].text, "Save the current Crack Loading to file?");
    EXPECT_EQ(e.host.saveRequests.at(0).filter, "ZEMLO Crack Loading (*.clo)|*.clo");
    // The edits stay on screen, and the file holds them.
    EXPECT_DOUBLE_EQ(e.s.tableEditor.value[2], 2.75);
    EXPECT_EQ(e.s.tableEditor.crackLoadingState, TableChangeState::Unchanged);
    // Reads the file into a separate state, so the numbers checked can come from nowhere but the
    // file.
    model::ProgramState fresh;
    ReadDistributionTable(fresh, path, "");
    ASSERT_EQ(fresh.tableEditor.count, 3);
    EXPECT_EQ(fresh.tableEditor.name, "Edited");
    EXPECT_DOUBLE_EQ(fresh.tableEditor.value[2], 2.75);
    // A second New makes the new table.
    ClickEditorOk(e.s, e.w);
    // Nothing is marked as changed any more, so this click asks nothing and starts a table of two
    // points.
    EXPECT_EQ(e.s.tableEditor.count, 2);
    EXPECT_EQ(e.s.tableEditor.name, "???");
    EXPECT_EQ(e.s.tableEditor.phase, TableEditorPhase::Edit);
}

// A K-table has its own mark of change beside that of the crack loading. An edit must set the one
// and leave the other, and the question must name the K-table.
TEST(TableCommands, KTableEditsAreOfferedAsAKTable)
{
    Editor e;
    e.s.crackLoading.sifMethod = model::SifMethod::KTable;
    e.edit({0, 0.5}, {1.1, 1.4});
    e.enter(GridColumn::Value, 1, "1.5");
    EXPECT_EQ(e.s.tableEditor.kTableState, TableChangeState::Changed);
    EXPECT_EQ(e.s.tableEditor.crackLoadingState, TableChangeState::Unchanged);
    // Cancel gives up New itself, so the edited table is still there for the Close below.
    e.host.answers = {platform::AnswerCancel};
    ClickEditorOk(e.s, e.w); // "&New"
    ASSERT_EQ(e.host.messages.size(), 1u);
    EXPECT_EQ(e.host.messages[0].text, "Save the current K-Table to file?");
    EXPECT_EQ(e.host.messages[0].title, "K-Table");
    // Close, then Cancel of the browse phase drops the K-table's mark.
    ClickEditorCancel(e.s, e.w);
    ClickEditorCancel(e.s, e.w);
    EXPECT_EQ(e.s.tableEditor.kTableState, TableChangeState::Unchanged);
}

TEST(TableCommands, AOnePointTableCannotBeSelected)
{
    Editor e;
    e.choose("chk_nonlin", "chk_input");
    // The file announces 3 points, but its second co-ordinate lies below the first. Reading keeps
    // the one point before it, and the table opens for browsing.
    e.host.openAnswers = {e.file("one.clo", "NEW\rA\r 3 \r\n0.0  1.0\r\n-0.5  2.0\r\n")};
    ServeDistributionTables(e.s, e.w);
    ASSERT_EQ(e.s.tableEditor.count, 1);
    EXPECT_FALSE(e.w.c.at("cmd_CLO_OK").enabled);
    // A copy, not a reference, so it still holds the old count if Select should change the table.
    const model::CrackLoading before = e.s.crackLoading;
    // Called although the button is off, to show that the handler refuses too.
    ClickEditorOk(e.s, e.w);
    EXPECT_EQ(e.s.crackLoading.count, before.count);
    EXPECT_TRUE(e.w.editorShown);
}

} // namespace
} // namespace zemlo::cracktables

namespace zemlo::cracktables {
namespace {

// Every table in every pair of modes, saved by Data Services' Save and opened
// again by its Open, comes back in the modes it was saved in, with its points:
// also where the numbers alone would suggest other modes (relative
// co-ordinates ending at 0.8, absolute ones ending at exactly 1, absolute
// stresses within -20 to 20, a K-table of crack sizes below 1 mm). Select then
// makes it the accepted table in those modes.
TEST(TableService, SavedTablesReopenInTheModesTheyWereSavedIn)
{
    struct Kind {
        const char *option;
        // Needed because the K-table shares its option with the crack loading.
        bool kTable;
    };
    for (const Kind kind : {Kind{"chk_nonlin", false}, Kind{"chk_resid", false}, Kind{"chk_nonlin", true}}) {
        for (const model::int16 coordinate : {TableMode::Relative, TableMode::Absolute}) {
            for (const model::int16 value : {TableMode::Relative, TableMode::Absolute}) {
                const std::string what = std::string(kind.kTable ? "K-table" : kind.option) + ", x " +
                                         (coordinate == TableMode::Relative ? "relative" : "absolute") + ", value " +
                                         (value == TableMode::Relative ? "relative" : "absolute");
                // The saved table: the accepted one of its kind.
                Editor saver;
                if (kind.kTable)
                    saver.s.crackLoading.sifMethod = model::SifMethod::KTable;
                // Refers to the accepted table inside saver, so it can be filled here and still be
                // compared after the reopening. The casts give both branches the common base type,
                // which the conditional needs to yield a reference.
                model::StressTable &saved = std::string(kind.option) == "chk_resid"
                                                ? static_cast<model::StressTable &>(saver.s.residualStress)
                                                : static_cast<model::StressTable &>(saver.s.crackLoading);
                // Chosen against the rule for files without modes: a stress table ending at 0.8
                // would be taken for absolute, and one ending at exactly 1 for relative. The right
                // modes can thus come back only if the file carries them.
                const double ends = coordinate == TableMode::Relative ? 0.8 : 1.0;
                saved.name = "Round trip";
                saved.count = 3;
                saved.x[1] = 0.0;
                saved.x[2] = ends / 2;
                saved.x[3] = ends;
                // All three values lie within -20 to 20, so without a stored mode they would open
                // as relative; the absolute cases depend on the mode being saved.
                saved.value[1] = 1.5;
                saved.value[2] = -0.5;
                saved.value[3] = 2.0;
                saved.coordinateMode = coordinate;
                saved.valueMode = value;
                const std::string path = (saver.dir / (kind.kTable ? "t.sif" : "t.clo")).string();
                saver.choose(kind.option, "chk_save");
                saver.host.saveAnswers = {path};
                ServeDistributionTables(saver.s, saver.w);
                // Without the file the opening below would tell nothing, so the test stops here.
                ASSERT_TRUE(std::filesystem::exists(path)) << what;

                // Opened in a fresh program and selected.
                Editor opener;
                if (kind.kTable)
                    opener.s.crackLoading.sifMethod = model::SifMethod::KTable;
                opener.choose(kind.option, "chk_input");
                opener.host.openAnswers = {path};
                ServeDistributionTables(opener.s, opener.w);
                const model::TableEditor &t = opener.s.tableEditor;
                EXPECT_EQ(t.coordinateMode, coordinate) << what;
                EXPECT_EQ(t.valueMode, value) << what;
                EXPECT_EQ(opener.w.selected["chk_Coor"], coordinate) << what;
                EXPECT_EQ(opener.w.selected["chk_Strs"], value) << what;
                // Catches a file that opens with a warning although its numbers are right.
                EXPECT_TRUE(opener.host.messages.empty()) << what;
                // The modes have to survive a second step, the copy from the working table into
                // the accepted one.
                ClickEditorOk(opener.s, opener.w); // "&Select"
                const model::StressTable &accepted =
                    std::string(kind.option) == "chk_resid"
                        ? static_cast<const model::StressTable &>(opener.s.residualStress)
                        : static_cast<const model::StressTable &>(opener.s.crackLoading);
                EXPECT_EQ(accepted.coordinateMode, coordinate) << what;
                EXPECT_EQ(accepted.valueMode, value) << what;
                // The points are compared only when all three are there.
                ASSERT_EQ(accepted.count, 3) << what;
                for (int i = 1; i <= 3; ++i) {
                    EXPECT_DOUBLE_EQ(accepted.x[static_cast<std::size_t>(i)], saved.x[static_cast<std::size_t>(i)])
                        << what << ", point " << i;
                    EXPECT_DOUBLE_EQ(accepted.value[static_cast<std::size_t>(i)],
                                     saved.value[static_cast<std::size_t>(i)])
                        << what << ", point " << i;
                }
            }
        }
    }
}

// The working table that New offers to save keeps its modes too, and a file
// without modes (an older one) still opens as its numbers suggest.
TEST(TableService, TheEditorsOwnSaveKeepsTheModesAndOldFilesReadAsBefore)
{
    Editor e;
    e.edit({0, 0.4, 0.8}, {10, 12, 8}, TableMode::Absolute);
    // The entry marks the table as changed; without it, New would start a new table and save
    // nothing.
    e.enter(GridColumn::Value, 1, "11");
    const std::string path = (e.dir / "edited.clo").string();
    e.host.answers = {platform::AnswerYes};
    e.host.saveAnswers = {path};
    ClickEditorOk(e.s, e.w); // "&New"
    ASSERT_TRUE(std::filesystem::exists(path));

    Editor opener;
    opener.choose("chk_nonlin", "chk_input");
    opener.host.openAnswers = {path};
    ServeDistributionTables(opener.s, opener.w);
    EXPECT_EQ(opener.s.tableEditor.coordinateMode, TableMode::Absolute);
    EXPECT_EQ(opener.s.tableEditor.valueMode, TableMode::Absolute);
    EXPECT_DOUBLE_EQ(opener.s.tableEditor.value[2], 11.0);

    // The same numbers without modes: relative values (all within -20 to 20),
    // absolute co-ordinates (the last is not 1).
    Editor old;
    old.choose("chk_nonlin", "chk_input");
    // Holds the points of the file saved above, but no modes. The values 10, 11 and 8 now open as
    // relative where the saved file gave absolute, so the difference comes from the stored modes
    // alone.
    old.host.openAnswers = {old.file("old.clo", "NEW\rOld\r 3 \r\n0.0  10.0\r\n0.4  11.0\r\n0.8  8.0\r\n")};
    ServeDistributionTables(old.s, old.w);
    EXPECT_EQ(old.s.tableEditor.coordinateMode, TableMode::Absolute);
    EXPECT_EQ(old.s.tableEditor.valueMode, TableMode::Relative);
    EXPECT_EQ(old.s.tableEditor.name, "Old");
}

} // namespace
} // namespace zemlo::cracktables
