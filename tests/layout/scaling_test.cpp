/*
 * Runs the scaling members against an in-memory window and compares the numbers left in it. The
 * window is filled from the members' own scale tables, a test changes the few values it cares
 * about, the members run in their listed order, and the stored values are read back. Most stored
 * values start at 1000 or 10, so a result shows directly which factor was applied and how often.
 * One test applies a small table of its own, and another calls a single member directly to see how
 * it stops.
 */
#include "layout/scaling.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace zemlo::layout;
using zemlo::model::LayoutScale;

namespace {

// The font size is held twice because a control is scaled by one of two routes: font through the
// Font property, fontObject through the font object. A test can thus tell which one was written.
struct Values {
    float v[8] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}; // Left Top Width Height X1 Y1 X2 Y2
    float font = 10.0f;
    double fontObject = 10.0;
};

// A window of named controls with plain stored values.
class FakeWindow : public ScalingTarget {
public:
    std::map<std::pair<std::string, int>, Values> controls;
    // Looking a control up here also creates it with the default values, which is how tests add
    // controls. Index -1 stands for a control that is not part of an array.
    Values &operator()(const std::string &n, int i = -1) { return controls[{n, i}]; }
    bool has(const std::string &n, int i) const override { return controls.count({n, i}) != 0; }
    float get(const std::string &n, int i, Prop p) const override
    {
        // at() throws std::out_of_range for an unknown control, so scaling code that skips the
        // has() check fails the test instead of quietly creating an entry.
        const Values &c = controls.at({n, i});
        // The cast relies on Prop listing its eight places in the order of v; Font is kept outside
        // the array.
        return p == Prop::Font ? c.font : c.v[static_cast<int>(p)];
    }
    void set(const std::string &n, int i, Prop p, float value) override
    {
        Values &c = controls.at({n, i});
        (p == Prop::Font ? c.font : c.v[static_cast<int>(p)]) = value;
    }
    double fontObjectSize(const std::string &n, int i) const override { return controls.at({n, i}).fontObject; }
    void setFontObjectSize(const std::string &n, int i, double s) override { controls.at({n, i}).fontObject = s; }
};

// Positions in Values::v, in the same order as Prop.
constexpr int L = 0, T = 1, W = 2, H = 3, X1 = 4, Y1 = 5, X2 = 6, Y2 = 7;

// Every control that any member names, at its index range.
FakeWindow everyControl()
{
    FakeWindow w;
    for (const ScalingMember &m : scalingMembers())
        for (const ScaleStep &s : scaleTableOf(m.name))
            for (int i = s.first; i <= s.last; ++i)
                for (const ScaleControl &c : s.controls)
                    w(c.name, i);
    return w;
}

void runAll(const LayoutScale &s, ScalingTarget &t)
{
    // The members share one window, so a later member sees what earlier ones wrote, and a control
    // scaled by two members would show both products.
    for (const ScalingMember &m : scalingMembers())
        m.run(s, t);
}

} // namespace

TEST(ScalingRule, HeightModesAt08And12)
{
    struct Case {
        const char *name;
        int index;
        // Three patterns occur: 240 and 300 is a height that shrinks but never grows, 240 and 360
        // follows y both ways, and 300 and 300 is left alone.
        float at08, at12; // a design height of 300
    };
    const Case cases[] = {
        {"No_simult", -1, 240, 300},  {"txt_wrt", -1, 240, 300},   {"CLOt", 1, 240, 300},
        {"SSrng", 0, 240, 300},       {"SHscalt", 0, 240, 300},    {"Subjt", -1, 240, 300},
        {"dNKct", -1, 240, 300},      {"dN_CGlaw", 1, 240, 300},   {"Text5", 3, 240, 360},
        {"refer_txt", -1, 240, 360},  {"Label22", 4, 240, 360},    {"Subj", -1, 240, 360},
        {"Graphics", 3, 240, 360},    {"cmd_CRbreak", -1, 240, 360}, {"Cyc_par", 2, 240, 360},
        {"Dir1", -1, 240, 360},       {"chk_StartNo", 2, 300, 300}, {"No_simul", -1, 300, 300},
        {"dN_distr", 7, 300, 300},    {"Load", -1, 300, 300},      {"Crack_distr", 1, 300, 300},
        {"dNCt", -1, 300, 300},       {"load_distr", 2, 300, 300}, {"Drive1", -1, 300, 300},
        {"frm_analysis", -1, 300, 300},
    };
    for (float y : {0.8f, 1.2f}) {
        // A fresh window for each factor, or the second run would scale heights already scaled by
        // the first.
        FakeWindow w = everyControl();
        for (const Case &c : cases)
            w(c.name, c.index).v[H] = 300;
        runAll({1.1f, y, 1.05f}, w);
        for (const Case &c : cases)
            EXPECT_FLOAT_EQ(w(c.name, c.index).v[H], y < 1 ? c.at08 : c.at12) << c.name << " at y " << y;
    }
}

TEST(ScalingRule, SingleProductsOnBothFontRoutes)
{
    // The inputs and factors are chosen so that the products are exact in binary, such as 8.25 x
    // 1.25 = 10.3125, which allows EXPECT_EQ. The left of 1822.5 also shows that places are not
    // rounded to whole twips.
    FakeWindow w = everyControl();
    w("No_simult").font = 8.25f;             // font-size property
    w("Text2", 0).fontObject = 8.25;         // font object
    w("frm_geometry").font = 8.25f;          // frame caption
    w("Label1").fontObject = 8.25004;        // kept to four decimals
    w("chk_StartNo", 0).v[L] = 1215;
    w("Graphics", 2).v[L] = 1215;
    runAll({1.5f, 0.9f, 1.25f}, w);
    EXPECT_EQ(w("No_simult").font, 10.3125f);
    EXPECT_EQ(w("Text2", 0).fontObject, 10.3125);
    EXPECT_EQ(w("frm_geometry").font, 10.3125f);
    // The plain product 8.25004 x 1.25 would be 10.31255.
    EXPECT_EQ(w("Label1").fontObject, 10.3125);
    EXPECT_EQ(w("chk_StartNo", 0).v[L], 1822.5f);
    EXPECT_EQ(w("Graphics", 2).v[L], 1822.5f);
    // Single-precision product of the stored value: 1000 x 0.9f.
    EXPECT_EQ(w("Graphics", 2).v[T], 1000.0f * 0.9f);
}

// A size set to a fixed value times F (the second window's sketch labels
// and tab strip) ignores the size the control had, on both routes.
TEST(ScalingRule, FontSetToAFixedSizeTimesTheFactor)
{
    FakeWindow w;
    w("lab_geom", 0).font = 12;
    w("txt_geom", 0).fontObject = 7.5;
    // The closing 9 of each entry is the fixed size: 9 x 1.25 = 11.25, where the stored sizes
    // would have given 15 and 9.375.
    const ScaleTable table{{0, 0,
                            {{"lab_geom", {Prop::Font}, FontRoute::Property, HeightMode::Always, -1, 9},
                             {"txt_geom", {Prop::Font}, FontRoute::Object, HeightMode::Always, -1, 9}}}};
    applyScaling(table, {1.5f, 0.9f, 1.25f}, w);
    EXPECT_EQ(w("lab_geom", 0).font, 11.25f);
    EXPECT_EQ(w("txt_geom", 0).fontObject, 11.25);
}

TEST(ScalingRule, EveryPropertyIsScaledAtMostOnceInARun)
{
    FakeWindow w = everyControl();
    // With all factors at 2, one scaling gives 2000 or 20, while a second would give 4000 or 40
    // and fail the checks below.
    runAll({2.0f, 2.0f, 2.0f}, w);
    for (auto &[key, c] : w.controls) {
        if (key.first == "Line3")
            continue; // placed from the grid boxes
        for (float v : c.v)
            EXPECT_TRUE(v == 1000 || v == 2000) << key.first << "(" << key.second << ") " << v;
        EXPECT_TRUE(c.font == 10 || c.font == 20) << key.first;
        EXPECT_TRUE(c.fontObject == 10 || c.fontObject == 20) << key.first;
    }
}

TEST(ScalingRule, GridLinesFollowTheScaledBoxes)
{
    FakeWindow w = everyControl();
    const char *rows[] = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};
    for (int k = 0; k < 8; ++k) {
        // The row tops run from 600 to 2700 in steps of 300. Eight rows need nine lines: one at
        // each top and a last one near the foot of row 7.
        w(rows[k], 0).v[T] = 600.0f + 300.0f * k;
        w(rows[k], 0).v[H] = 285;
    }
    for (int j = 0; j <= 8; ++j) {
        w("Line3", j).v[X1] = 100;
        w("Line3", j).v[X2] = 5000;
        w("Line3", j).v[Y1] = 7777; // design places are not used
        w("Line3", j).v[Y2] = 9999;
    }
    w("Line1").v[X1] = 10;
    runAll({1.5f, 0.8f, 1.0f}, w);
    // 600 x 0.8: the line takes the top its box has after scaling, so the boxes must be scaled
    // before the lines are placed.
    EXPECT_EQ(w("Line3", 0).v[Y1], 480.0f);
    EXPECT_EQ(w("Line3", 0).v[Y2], 480.0f);
    EXPECT_EQ(w("Line3", 7).v[Y1], 2700.0f * 0.8f);
    // 15 twips above the foot of the last row: 2700 x 0.8 + 285 x 0.8 - 15.
    EXPECT_FLOAT_EQ(w("Line3", 8).v[Y1], 2373.0f);
    EXPECT_EQ(w("Line3", 8).v[Y2], w("Line3", 8).v[Y1]);
    for (int j = 0; j <= 8; ++j) {
        EXPECT_EQ(w("Line3", j).v[X1], 150.0f);
        EXPECT_EQ(w("Line3", j).v[X2], 7500.0f);
    }
    // Line1 is scaled like an ordinary control, its ends multiplied by x and y.
    EXPECT_EQ(w("Line1").v[X1], 15.0f);
    EXPECT_EQ(w("Line1").v[Y2], 800.0f);
}

TEST(ScalingRule, ControlsPlacedElsewhereKeepTheirPlace)
{
    FakeWindow w = everyControl();
    // The lookup creates the element, so the checks below would notice a loop that started at 0
    // instead of 1.
    w("Graphics", 0); // the colour labels have no element 0
    runAll({1.5f, 1.2f, 1.1f}, w);
    // Left set by the frame placement, or by the pane that shows them.
    for (auto [n, i] : std::initializer_list<std::pair<const char *, int>>{
             {"cmd_analysis_cancel", -1}, {"cmd_analysis_done", -1}, {"cmd_analysis_next", -1},
             {"cmd_data_cancel", -1}, {"cmd_data_do", -1}, {"cmd_data_next", -1}, {"select_option", 1},
             {"select_option", 2}, {"select_geometry", -1}, {"refer_txt", -1}, {"Subj", -1}, {"Crack_aT", 1},
             {"load_distr", 3}, {"dNKct", -1}, {"Cyc_par", 0}})
        EXPECT_EQ(w(n, i).v[L], 1000.0f) << n << "(" << i << ")";
    EXPECT_EQ(w("select_option", 0).v[L], 1500.0f);
    // Only the left is exempt; the width of the same button still follows x.
    EXPECT_EQ(w("cmd_analysis_next").v[W], 1500.0f);
    EXPECT_EQ(w("SHscalt", 0).v[L], 1500.0f); // once, though its loop runs four passes
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(w("Graphics", i).v[L], 1500.0f);
    EXPECT_EQ(w("Graphics", 0).v[L], 1000.0f);
    EXPECT_EQ(w("Graphics", 0).fontObject, 10.0);
    // Frames change their caption font only.
    for (float v : w("frm_corner", 1).v)
        EXPECT_EQ(v, 1000.0f);
    EXPECT_FLOAT_EQ(w("frm_corner", 1).font, 11.0f);
}

TEST(ScalingRule, DriveListKeepsItsHeightAndDnGamtMatchesKc)
{
    FakeWindow w = everyControl();
    w("dNKct").v[W] = 900;
    w("dnGamt").v[W] = 400;
    runAll({0.7f, 0.8f, 0.75f}, w);
    EXPECT_EQ(w("Drive1").v[H], 1000.0f);
    EXPECT_EQ(w("Drive1").v[W], 700.0f);
    EXPECT_EQ(w("Dir1").v[H], 800.0f);
    EXPECT_EQ(w("dNKct").v[W], 900.0f * 0.7f);
    // Both end at 900 x 0.7 = 630. Scaled from its own width, dnGamt would have come to 280.
    EXPECT_EQ(w("dnGamt").v[W], w("dNKct").v[W]);
}

TEST(ScalingRule, AMissingControlIsPassedOver)
{
    // Only two controls exist, so nearly every table entry names a missing one. Line3(0) can still
    // be placed because the box it follows, Text2(0), is there: 1000 x 2 = 2000.
    FakeWindow w;
    w("Text2", 0).v[W] = 300;
    w("Line3", 0);
    runAll({2.0f, 2.0f, 2.0f}, w);
    EXPECT_EQ(w("Text2", 0).v[W], 600.0f);
    EXPECT_EQ(w("Line3", 0).v[Y1], 2000.0f);
}

TEST(ScalingRule, AnOverflowingProductEndsTheMemberAtThatControl)
{
    FakeWindow w = everyControl();
    // Twice 3.0e38 is beyond the largest float, about 3.4e38.
    w("chk_StartNo", 1).v[W] = 3.0e38f;
    EXPECT_THROW(ScaleTextBoxes({2.0f, 2.0f, 2.0f}, w), std::overflow_error);
    // Nothing is rolled back: element 0, handled before the throw, keeps its scaled width, and
    // element 2 is not reached.
    EXPECT_EQ(w("chk_StartNo", 0).v[W], 2000.0f);
    EXPECT_EQ(w("chk_StartNo", 2).v[W], 1000.0f);
}
