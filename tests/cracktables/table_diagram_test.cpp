// The table editor's diagram: the range and zero line, the axes of the
// handbook examples, the automatic switch to absolute values, the all-zero
// check, the bars' heads, the printed page by paper and the co-ordinate
// conversion asked from a click or from inside a redraw.
#include "cracktables/table_diagram.h"

#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zemlo::cracktables {
namespace {

using platform::DrawOp;
using platform::SurfaceRole;
// Colours are integers with red in the lowest byte.
constexpr int kRed = 0x0000FF;

// An editor view without a window. Controls and surfaces are recorders that the tests read back,
// the set chosen stands for the options of the main window, and showSelected keeps the last index
// given for an option group.
class FakeEditorView : public TableEditorView {
public:
    platform::RecordingControlView c;
    platform::RecordingSurface pic{600, 420};
    platform::RecordingSurface strip{170, 22};
    std::set<std::string> chosen{"chk_nonlin"};
    std::map<std::string, int> selected;
    int shows = 0;

    platform::ControlView &controls() override { return c; }
    platform::DrawSurface &diagram() override { return pic; }
    platform::DrawSurface &headingStrip() override { return strip; }
    void matchMainWindow() override {}
    void showWindow() override { ++shows; }
    bool mainChosen(const std::string &option) override { return chosen.count(option) > 0; }
    void enableMainSave() override {}
    void showSelected(const std::string &name, int index) override { selected[name] = index; }
};

// State, view and scripted host of one editor, with both options relative and unit layout scales.
// A test fills the table, draws and then reads the recorded operations, the controls or the host's
// messages.
struct DiagramEditor {
    model::ProgramState s;
    FakeEditorView view;
    platform::ScriptedHost host;
    platform::HostScope scope{host};

    DiagramEditor()
    {
        s.layoutScale = {1.0f, 1.0f, 1.0f};
        s.tableEditor.tab = 1;
        s.tableEditor.coordinateMode = model::TableMode::Relative;
        s.tableEditor.valueMode = model::TableMode::Relative;
        view.c.at("frm_diag").text = "Crack Loading";
    }
    // Copies the points into the 1-based arrays of the state, so x[0] becomes row 1. The vector v
    // must be at least as long as x, since x alone sets the count. Nothing is drawn.
    void table(const std::vector<double> &x, const std::vector<double> &v)
    {
        auto &t = s.tableEditor;
        t.count = static_cast<model::int16>(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            t.x[i + 1] = x[i];
            t.value[i + 1] = v[i];
        }
    }
    // Records one drawing and returns its operations. The recorder is a local vector, so it is
    // detached before the return; otherwise the surface would keep a pointer to it.
    std::vector<DrawOp> draw(platform::DrawSurface &surface)
    {
        std::vector<DrawOp> ops;
        surface.setRecorder(&ops);
        DrawDistributionTable(s, surface, view);
        surface.setRecorder(nullptr);
        return ops;
    }
    std::vector<DrawOp> draw() { return draw(view.pic); }
};

// Value-axis labels (left of the frame, inside its height) and co-ordinate
// labels (under the frame) of a screen drawing, in drawing order.
std::vector<std::string> valueLabels(const std::vector<DrawOp> &ops)
{
    std::vector<std::string> out;
    // The frame stands at x = 50 and reaches from 55 to 55 + 220 = 275, and a label lies 5 units
    // above its mark. The highest is thus at 280, just inside the limit of 281.
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text && op.x1 < 45 && op.y1 < 281)
            out.push_back(op.text);
    return out;
}
std::vector<std::string> coordinateLabels(const std::vector<DrawOp> &ops, double bottom)
{
    // The labels lie 5 units under the frame, so a bottom of 55 selects the texts at y = 50. The
    // first may start a little left of the frame's edge at 50, hence the limit of 44.
    std::vector<std::string> out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text && std::fabs(op.y1 - (bottom - 5)) < 1e-6 && op.x1 >= 44)
            out.push_back(op.text);
    return out;
}

TEST(TableRange, ExtremesAndZeroLine)
{
    struct Case {
        const char *what;
        std::vector<double> v;
        float max, min, zeroOffset, range;
    };
    // The range includes zero, and zeroOffset is the height of the zero line within 220 units. For
    // -1 and 3 the range is 4 and the offset 220 * 1 / 4 = 55. With negative values alone the
    // maximum becomes 0 and the zero line lies at the top, at 220. For 1 to 3 the minimum stays 1,
    // though the range is counted from 0.
    const Case cases[] = {
        {"all positive", {1, 3, 2}, 3, 1, 0, 3},
        {"minimum 0", {0, 2}, 2, 0, 0, 2},
        {"all negative", {-1, -3}, 0, -3, 220, 3},
        {"mixed", {-1, 3}, 3, -1, 55, 4},
        {"all zero", {0, 0, 0}, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        DiagramEditor e;
        e.table(std::vector<double>(c.v.size(), 0.5), c.v);
        const TableRange r = GetDistributionTableRange(e.s);
        EXPECT_FLOAT_EQ(r.max, c.max) << c.what;
        EXPECT_FLOAT_EQ(r.min, c.min) << c.what;
        EXPECT_FLOAT_EQ(r.zeroOffset, c.zeroOffset) << c.what;
        EXPECT_FLOAT_EQ(r.range, c.range) << c.what;
    }
}

TEST(TableDiagram, ValueAxisOfTheHandbookExamples)
{
    {
        DiagramEditor e;
        e.table({0, 0.5, 1}, {0, 1.25, 0.5});
        const auto ops = e.draw();
        // The minor marks are drawn first, from 0.1 to 1.2, and then the major ones at 0.0 and
        // 1.0, so 1.0 appears twice and the order of the list matters.
        EXPECT_EQ(valueLabels(ops), (std::vector<std::string>{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                                                              "0.9", "1.0", "1.1", "1.2", "0.0", "1.0"}));
        // Minor tick i sits at 55 + i * 220 / 1.25 / 10; the label 5 units higher.
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Text && op.text == "1.2") {
                // One tenth takes 220 / 1.25 / 10 = 17.6 units, which puts the label 1.2 at 55 +
                // 211.2 + 5 = 271.2.
                EXPECT_NEAR(op.y1, 55 + 12 * 17.6 + 5, 1e-3);
            }
    }
    {
        DiagramEditor e;
        e.table({0, 0.5, 1}, {0, 3.7, 1});
        EXPECT_EQ(valueLabels(e.draw()), (std::vector<std::string>{"0.0", "1.0", "2.0", "3.0"}));
    }
}

// Value labels of one width stand in one column: 0.1 (and -0.1, and 0.01)
// no further left than the other labels of its family.
TEST(TableDiagram, ValueLabelsOfOneWidthStartInOneColumn)
{
    struct Case {
        const char *what;
        std::vector<double> v;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"minor labels of 0 to 1.25", {0, 1.25, 0.5}, {"0.1", "0.2", "0.5", "0.9"}},
        {"major labels of the decade 0.1", {0, 0.35, 0.1}, {"0.1", "0.2", "0.3"}},
        {"negative minor labels", {0, -1.25, -0.5}, {"-0.1", "-0.2", "-0.5", "-0.9"}},
        {"minor labels of the decade 0.1", {0, 0.125, 0.05}, {"0.01", "0.02", "0.05", "0.09"}},
    };
    for (const Case &c : cases) {
        DiagramEditor e;
        e.table({0, 0.5, 1}, c.v);
        const auto ops = e.draw();
        // Keeps the place where a text is first drawn, so a label repeated by the major row does
        // not replace that of the minor row.
        std::map<std::string, double> x;
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Text && op.x1 < 45 && !x.count(op.text))
                x[op.text] = op.x1;
        for (const std::string &label : c.labels) {
            // Without this check the lookup below would insert a missing label at 0 and compare
            // that.
            ASSERT_TRUE(x.count(label)) << c.what << ": no label " << label;
            EXPECT_DOUBLE_EQ(x[label], x[c.labels.back()]) << c.what << ": " << label;
        }
    }
}

TEST(TableDiagram, CoordinateAxisEndsAtAWholeNumberOfDecades)
{
    {
        DiagramEditor e;
        e.s.tableEditor.coordinateMode = model::TableMode::Absolute;
        e.table({0, 20, 37}, {1, 2, 1});
        const auto ops = e.draw();
        // The last co-ordinate 37 is rounded up to 40, and the frame's 370 units over 40 mm give
        // 9.25 units per mm.
        EXPECT_FLOAT_EQ(e.s.diagramScale.scaleX, 9.25f);
        EXPECT_EQ(coordinateLabels(ops, 55), (std::vector<std::string>{"0.0", "10.0", "20.0", "30.0", "40.0"}));
        // Minor ticks every 2 mm: 21 of them, 2 units long.
        int minor = 0;
        // Counts the vertical strokes from the frame's lower edge to 2 units below it; 0 to 40 in
        // steps of 2 gives 40 / 2 + 1 = 21.
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Line && op.y1 == 55 && op.y2 == 53 && op.x1 == op.x2)
                ++minor;
        EXPECT_EQ(minor, 21);
    }
    {
        DiagramEditor e;
        e.table({0, 0.4, 1}, {1, 2, 1});
        const auto ops = e.draw();
        // A relative axis that ends at 1 has all 370 units for that 1. The tenths are labelled
        // first, from 0.0, and then the whole numbers 0.0 and 1.0.
        EXPECT_FLOAT_EQ(e.s.diagramScale.scaleX, 370.0f);
        EXPECT_EQ(coordinateLabels(ops, 55), (std::vector<std::string>{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6",
                                                                      "0.7", "0.8", "0.9", "1.0", "0.0", "1.0"}));
    }
    {
        DiagramEditor e;
        e.table({0, 0.4, 0.9}, {1, 2, 1});
        const auto ops = e.draw();
        // The axis ends at 0.9 itself and is not stretched to 1.0, so the scale is 370 / 0.9 =
        // 411.1 and the row of whole numbers is absent.
        EXPECT_NEAR(e.s.diagramScale.scaleX, 370 / 0.9, 1e-3);
        EXPECT_EQ(coordinateLabels(ops, 55), (std::vector<std::string>{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6",
                                                                      "0.7", "0.8", "0.9"}));
    }
}

TEST(TableDiagram, LastCoordinateOfZeroDrawsTheUnitAxis)
{
    DiagramEditor e;
    // The scale is 370 divided by the length of the axis. With a last co-ordinate of 0 that length
    // is taken as 1, which keeps the scale at 370 and the recorded positions finite.
    e.table({0, 0, 0}, {1, 2, 3});
    const auto ops = e.draw();
    EXPECT_FLOAT_EQ(e.s.diagramScale.scaleX, 370.0f);
    EXPECT_EQ(coordinateLabels(ops, 55).back(), "1.0");
    for (const DrawOp &op : ops)
        ASSERT_TRUE(std::isfinite(op.x1) && std::isfinite(op.x2) && std::isfinite(op.y1) && std::isfinite(op.y2));
}

TEST(TableDiagram, ValuesBeyondSinglePrecisionDrawWithoutTicks)
{
    DiagramEditor e;
    e.s.tableEditor.valueMode = model::TableMode::Absolute;
    // 1e300 is far above the largest float, about 3.4e38. The mode is absolute beforehand, so the
    // switch for large relative values plays no part here.
    e.table({0, 1e300}, {1e300, -1e300});
    const auto ops = e.draw();
    EXPECT_FALSE(ops.empty());
    EXPECT_TRUE(valueLabels(ops).empty());
}

TEST(TableDiagram, LargeRelativeValuesTurnAbsolute)
{
    {
        DiagramEditor e;
        e.s.units.stressFactor = 1 / 6.895f;
        e.s.loadQuantity.labelBracketed = "[ksi]";
        // 25 is too large for a relative value, so the drawing itself changes the mode, the
        // heading and the factor. The second grid row then shows 25 / 6.895 = 3.6258.
        e.table({0, 1}, {1, 25});
        e.draw();
        EXPECT_EQ(e.s.tableEditor.valueMode, model::TableMode::Absolute);
        EXPECT_EQ(e.s.tableEditor.valueHeading, "S [ksi]  ");
        EXPECT_FLOAT_EQ(e.s.tableEditor.valueFactor, 1 / 6.895f);
        EXPECT_EQ(e.view.c.at("txt_CLOs", 1).text, "3.6258");
    }
    {
        DiagramEditor e;
        // For a K-table the switch gives another heading and a factor of 1, so the values are not
        // converted to a stress unit.
        e.s.crackLoading.sifMethod = model::SifMethod::KTable;
        e.table({0, 1}, {1, 25});
        e.draw();
        EXPECT_EQ(e.s.tableEditor.valueMode, model::TableMode::Absolute);
        EXPECT_EQ(e.s.tableEditor.valueHeading, "K / Sref ");
        EXPECT_FLOAT_EQ(e.s.tableEditor.valueFactor, 1.0f);
    }
    {
        DiagramEditor e;
        // 20 is still accepted as a relative value, where 25 above was not.
        e.table({0, 1}, {1, 20});
        e.draw();
        EXPECT_EQ(e.s.tableEditor.valueMode, model::TableMode::Relative);
        EXPECT_EQ(e.s.tableEditor.valueHeading, "S / Sref ");
    }
}

TEST(TableDiagram, AllZeroValuesAreRefusedOnEveryDrawing)
{
    struct Case {
        const char *what;
        const char *choice;
        model::int16 method;
        model::int16 model::TableEditor::*state;
    };
    const Case cases[] = {
        {"crack loading", "chk_nonlin", model::SifMethod::WeightFunction, &model::TableEditor::crackLoadingState},
        {"K-table", "chk_nonlin", model::SifMethod::KTable, &model::TableEditor::kTableState},
        {"residual stress", "chk_resid", model::SifMethod::WeightFunction, &model::TableEditor::residualState},
    };
    for (const Case &c : cases) {
        DiagramEditor e;
        // The main window's choice and the method together decide which of the three states is
        // marked.
        e.view.chosen = {c.choice};
        e.s.crackLoading.sifMethod = c.method;
        e.table({0, 0.5, 1}, {0, 0, 0});
        e.view.c.at("frm_diag").text = "Crack Loading";
        e.draw();
        platform::RecordingSurface printer(1100, 850);
        printer.setRole(SurfaceRole::Printer);
        e.draw(printer);
        ASSERT_EQ(e.host.messages.size(), 2u) << c.what;
        EXPECT_EQ(e.host.messages[0].text, "Sorry, Data Incorrect!\rAll data points are equal to 0!");
        EXPECT_EQ(e.host.messages[0].icon, platform::Icon::Error);
        EXPECT_EQ(e.s.tableEditor.*c.state, model::TableChangeState::Invalid) << c.what;
        EXPECT_FALSE(e.view.c.at("cmd_CLO_OK").enabled) << c.what;
        // A range of 0 cannot divide the 220 units, so the scale is that of a range of 1.
        EXPECT_FLOAT_EQ(e.s.diagramScale.scaleY, 220.0f);
    }
    DiagramEditor e;
    e.table({0, 1}, {0, 0});
    e.draw();
    // An invalid crack loading leaves the state of the K-table alone. The next drawing, with one
    // value other than 0, enables OK again.
    EXPECT_EQ(e.s.tableEditor.kTableState, model::TableChangeState::Unchanged);
    e.table({0, 1}, {0, 1});
    e.draw();
    EXPECT_TRUE(e.view.c.at("cmd_CLO_OK").enabled);
}

TEST(TableDiagram, OnlyBarsLongerThanFiveUnitsGetAHead)
{
    DiagramEditor e;
    // Range 220: one unit per value; bars of 5 and 5.5 units.
    e.table({0, 0.5, 1}, {5, 5.5, 220});
    const auto ops = e.draw();
    const double zero = 55;
    // Looks for one red stroke of the head, from the tip 2 units to the left and 3 down, which
    // fits bars that point upwards.
    auto hasHead = [&](double x, double y) {
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Line && op.colour == kRed && std::fabs(op.x1 - x) < 1e-6 &&
                std::fabs(op.y1 - y) < 1e-6 && std::fabs(op.x2 - (x - 2)) < 1e-6 && std::fabs(op.y2 - (y - 3)) < 1e-6)
                return true;
        return false;
    };
    // A bar stands at 50 + 370 * co-ordinate. Exactly 5 units gives no head, 5.5 does.
    EXPECT_FALSE(hasHead(50, zero + 5));
    EXPECT_TRUE(hasHead(50 + 185, zero + 5.5));
    EXPECT_TRUE(hasHead(50 + 370, zero + 220));
}

TEST(TableDiagram, PrinterBandsTakeTheirColumns)
{
    struct Case {
        const char *what;
        double width, height;
        double bwOfW, tableLeftOfBw, twOfW;
    };
    // Page box width and table box width as fractions of the page width.
    const double wide = 0.76 * 0.607 / 0.71 / 1.226;
    // The height over the width picks the band: Letter at 0.773, A4 at 0.707, 0.72 and 0.7 share
    // one set of columns, while Legal at 0.607 has a narrower page box.
    const Case cases[] = {
        {"landscape Letter", 1100, 850, 0.62, 1.016, 0.18},
        {"landscape A4", 1169, 827, 0.62, 1.016, 0.18},
        {"ratio 0.72", 1000, 720, 0.62, 1.016, 0.18},
        {"ratio 0.7", 1000, 700, 0.62, 1.016, 0.18},
        {"landscape Legal", 1400, 850, wide, 1.016, 0.29 * wide},
    };
    for (const Case &c : cases) {
        DiagramEditor e;
        e.table({0, 0.5, 1}, {1, 2, 1});
        platform::RecordingSurface printer(c.width, c.height);
        printer.setRole(SurfaceRole::Printer);
        const auto ops = e.draw(printer);
        std::vector<DrawOp> boxes;
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Box)
                boxes.push_back(op);
        ASSERT_GE(boxes.size(), 3u) << c.what;
        // The surface is sized in pixels, but the boxes are recorded in units of 1/15 pixel.
        const double W = c.width * 15;
        EXPECT_NEAR(boxes[0].x2 / W, c.bwOfW, 2e-3) << c.what;
        EXPECT_NEAR(boxes[1].x1 / boxes[0].x2, c.tableLeftOfBw, 1e-4) << c.what;
        EXPECT_NEAR((boxes[1].x2 - boxes[1].x1) / W, c.twOfW, 2e-3) << c.what;
        EXPECT_FLOAT_EQ(e.s.diagramScale.originX, 50.0f);
    }
    // The middle band's page box is 0.76 of the height high; the upper band's 0.71 x 1.226 of its width.
    DiagramEditor e;
    e.table({0, 1}, {1, 2});
    platform::RecordingSurface middle(1000, 710);
    middle.setRole(SurfaceRole::Printer);
    // The page box is drawn first, so the first operation holds its size: 0.76 * 710 * 15 = 8094.
    EXPECT_NEAR(e.draw(middle)[0].y2, 0.76 * 710 * 15, 1);
    platform::RecordingSurface image(1000, 600);
    image.setRole(SurfaceRole::PageImage);
    const auto ops = e.draw(image);
    EXPECT_NEAR(ops[0].x2, 0.76 * 1000 * 15, 1);
    EXPECT_FLOAT_EQ(e.s.diagramScale.originX, 30.0f);
}

// Row numbers and dash lines of the printed table.
struct PrintedTable {
    std::vector<int> rows;
    std::vector<std::size_t> dashes;
};
// Finds the column by its heading No and then reads the texts that start at exactly that x. A text
// of dashes alone gives its length, one beginning with N is skipped as a heading, and the rest
// must be row numbers, since stoi throws on other text.
PrintedTable printedTable(const std::vector<DrawOp> &ops)
{
    PrintedTable t;
    double column = -1;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text && op.text == "No")
            column = op.x1;
    for (const DrawOp &op : ops) {
        if (op.kind != DrawOp::Kind::Text || op.x1 != column)
            continue;
        if (!op.text.empty() && op.text.find_first_not_of('-') == std::string::npos)
            t.dashes.push_back(op.text.size());
        else if (op.text.rfind("N", 0) != 0)
            t.rows.push_back(std::stoi(op.text));
    }
    return t;
}

TEST(TableDiagram, PrintedRowsAroundTheFirstRow)
{
    struct Case {
        int count, firstRow;
        float font;
        int first, last;
        std::size_t dashTop, dashEnd;
    };
    // The table of 45 rows is printed 31 rows at a time. From row 3 that is 3 to 33; from row 20
    // it would run past the end, so the start moves back to 45 - 30 = 15. The shorter tables are
    // printed whole, from row 1 even when the first row is 5. The smaller font scale of 0.8 also
    // shortens the dash lines.
    const Case cases[] = {
        {45, 3, 1.0f, 3, 33, 38, 35},
        {45, 20, 1.0f, 15, 45, 38, 35},
        {21, 1, 0.8f, 1, 21, 31, 28},
        {12, 5, 1.2f, 1, 12, 38, 35},
    };
    for (const Case &c : cases) {
        DiagramEditor e;
        std::vector<double> x, v;
        for (int i = 0; i < c.count; ++i) {
            x.push_back(i / (c.count - 1.0));
            // Values of 1, 2 and 3 in turn avoid both the all-zero check and the switch to
            // absolute values.
            v.push_back(1 + i % 3);
        }
        e.table(x, v);
        e.s.tableEditor.firstRow = static_cast<model::int16>(c.firstRow);
        e.s.layoutScale.font = c.font;
        platform::RecordingSurface printer(1100, 850);
        printer.setRole(SurfaceRole::Printer);
        const PrintedTable t = printedTable(e.draw(printer));
        ASSERT_FALSE(t.rows.empty());
        EXPECT_EQ(t.rows.front(), c.first) << c.count << " from " << c.firstRow;
        EXPECT_EQ(t.rows.back(), c.last) << c.count << " from " << c.firstRow;
        EXPECT_EQ(static_cast<int>(t.rows.size()), c.last - c.first + 1);
        EXPECT_EQ(t.dashes, (std::vector<std::size_t>{c.dashTop, c.dashEnd}));
    }
}

TEST(TableDiagram, ScreenGridShowsTheRowsFromTheFirstRow)
{
    DiagramEditor e;
    std::vector<double> x, v;
    for (int i = 0; i < 45; ++i) {
        // Row 41 thus holds 40 * 0.5 = 20.0, and row 45 the value 44.
        x.push_back(i * 0.5);
        v.push_back(i);
    }
    e.table(x, v);
    e.s.tableEditor.coordinateMode = model::TableMode::Absolute;
    e.s.tableEditor.valueMode = model::TableMode::Absolute;
    e.s.tableEditor.firstRow = 41;
    e.draw();
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(e.view.c.at("lbl_CLOn", k).text, std::to_string(41 + k));
        EXPECT_TRUE(e.view.c.at("txt_CLOx", k).enabled);
    }
    EXPECT_EQ(e.view.c.at("txt_CLOx", 0).text, "20.0");
    EXPECT_EQ(e.view.c.at("txt_CLOs", 4).text, "44.0");
    for (int k = 5; k <= 9; ++k) {
        EXPECT_FALSE(e.view.c.at("txt_CLOs", k).enabled);
        EXPECT_EQ(e.view.c.at("txt_CLOs", k).backColour, 0xC0C0C0);
        EXPECT_EQ(e.view.c.at("txt_CLOs", k).text, "");
    }
}

TEST(TableDiagram, RelativeCoordinatesAskBeforeTheConversion)
{
    for (int answer : {platform::AnswerOK, platform::AnswerCancel}) {
        for (bool fromRedraw : {false, true}) {
            DiagramEditor e;
            // Relative co-ordinates are parts of the last one: 5 / 12.5 = 0.4 and 12.5 / 12.5 = 1.
            e.table({0, 5, 12.5}, {1, 2, 3});
            e.host.answers = {answer};
            // Two ways to the same question: a redraw that finds the relative mode set on page 2,
            // and a direct call after a drawing in absolute mode.
            if (fromRedraw) {
                // The co-ordinate page selects its option while the editor is drawn.
                e.s.tableEditor.tab = 2;
                e.s.tableEditor.coordinateMode = model::TableMode::Relative;
                e.draw();
            } else {
                e.s.tableEditor.coordinateMode = model::TableMode::Absolute;
                e.draw();
                SelectCoordinateMode(e.s, e.view, model::TableMode::Relative);
            }
            // One change asks one question; the drawings that go with it must not ask again.
            ASSERT_EQ(e.host.messages.size(), 1u);
            EXPECT_EQ(e.host.messages[0].text,
                      "The absolute co-ordinate will be \rirreversibly converted to the relative one...");
            EXPECT_EQ(e.host.messages[0].buttons, platform::Buttons::OKCancel);
            // The conversion cannot be undone, so Cancel is the default button.
            EXPECT_EQ(e.host.messages[0].defaultButton, platform::DefaultButton::Second);
            const auto &t = e.s.tableEditor;
            if (answer == platform::AnswerOK) {
                EXPECT_EQ(t.coordinateMode, model::TableMode::Relative);
                EXPECT_DOUBLE_EQ(t.x[2], 0.4);
                EXPECT_DOUBLE_EQ(t.x[3], 1.0);
                EXPECT_EQ(t.xHeading, t.relativeXHeading);
            } else {
                // A refusal brings back the absolute mode, even where the redraw found the
                // relative one already set. It leaves the co-ordinates as they were and selects
                // option 0, the absolute one.
                EXPECT_EQ(t.coordinateMode, model::TableMode::Absolute);
                EXPECT_DOUBLE_EQ(t.x[3], 12.5);
                EXPECT_EQ(t.xHeading, "x [mm] ");
                EXPECT_EQ(e.view.selected["chk_Coor"], 0);
            }
        }
    }
}

TEST(TableDiagram, ValueOptionSetsFactorAndHeading)
{
    DiagramEditor e;
    // A choice by option takes its factor from the load quantity, whereas the switch made by a
    // drawing takes the stress factor of the units.
    e.s.loadQuantity.displayFactor = 1 / 9.81f;
    e.s.loadQuantity.labelBracketed = "[T]";
    e.s.tableEditor.phase = model::TableEditorPhase::Edit;
    e.table({0, 1}, {1, 2});
    e.draw();
    SelectValueMode(e.s, e.view, model::TableMode::Absolute);
    EXPECT_EQ(e.s.tableEditor.valueHeading, "S [T]  ");
    EXPECT_FLOAT_EQ(e.s.tableEditor.valueFactor, 1 / 9.81f);
    EXPECT_FALSE(e.view.c.at("cmd_CLO_Insert").enabled);
    EXPECT_FALSE(e.view.c.at("cmd_CLO_del").enabled);
    // A relative K-table has a heading of its own in place of S / Sref.
    e.s.crackLoading.sifMethod = model::SifMethod::KTable;
    SelectValueMode(e.s, e.view, model::TableMode::Relative);
    EXPECT_EQ(e.s.tableEditor.valueHeading, "F(a / W)  ");
}

TEST(TableDiagram, TabPagesShowTheirControls)
{
    DiagramEditor e;
    e.table({0, 1}, {1, 2});
    struct Case {
        model::int16 page;
        bool name, coor, strs;
    };
    for (const Case &c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, false, true}}) {
        // One editor goes through the three pages in turn, so a call must also hide the controls
        // of the page before.
        ShowTableEditorPage(e.s, e.view, c.page);
        EXPECT_EQ(e.view.c.at("txt_Name").visible, c.name) << c.page;
        EXPECT_EQ(e.view.c.at("txt_label", 1).visible, c.name) << c.page;
        EXPECT_EQ(e.view.c.at("chk_Coor", 0).visible, c.coor) << c.page;
        EXPECT_EQ(e.view.c.at("chk_Strs", 1).visible, c.strs) << c.page;
    }
    EXPECT_EQ(e.view.selected["chk_Strs"], model::TableMode::Relative);
}

// The value axis keeps to the marks the surface can show: the table of
// values up to 1.25 has the minor row 0 .. 20 (21 marks, every 0.1) and the
// major row 0 .. 2. A surface 15 pixels high shows the major labels 0.0 and
// 1.0 (2.0 lies above the frame) and none of the minor ones.
TEST(TableDiagram, TickRowsKeepToTheMarksTheSurfaceShows)
{
    DiagramEditor e;
    e.table({0, 0.5, 1}, {0, 1.25, 0.5});
    platform::RecordingSurface low{600, 15};
    EXPECT_EQ(valueLabels(e.draw(low)), (std::vector<std::string>{"0.0", "1.0"}));
}

} // namespace
} // namespace zemlo::cracktables
