// The cylinder sketch and the t/Ri list it keeps.
#include "sketch_fixture.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace zemlo;
using namespace zemlo::geometry;
using namespace zemlo::geometry::testing;
using model::CylinderCrackCase;
using model::CylinderSide;
using model::DrawTarget;
using platform::DrawOp;
using platform::SurfaceRole;

namespace {

// Case 1 on either side uses this list. The index into it runs from 0 to 3, so index 1 stands for
// "t/Ri = 0.25".
const std::vector<std::string> axial{"t/Ri = 0.1", "t/Ri = 0.25", "t/Ri = 0.5", "t/Ri = 1.0"};
// Case 3 on either side uses this list, and so does case 4 outside; case 4 inside has the single
// ratio 1.0.
const std::vector<std::string> circumferential{"t/Ri = 0.1", "t/Ri = 0.2", "t/Ri = 0.4", "t/Ri = 0.6"};

// A cylinder whose stored ratio, radius and list differ from what a valid draw writes, so a test
// can tell a value that was rewritten from one that was left alone.
struct CylinderSketch : Sketch {
    CylinderSketch(model::int16 side, model::int16 kase, model::int16 index = 0)
    {
        setCylinder(side, kase);
        st.geometry.tOverRiIndex = index;
        st.geometry.tOverRi = 0.3f; // in no list
        st.dimensions.thickness[3] = 10;
        // Slot 3 holds the cylinder's Ri. With t = 10 the listed ratios give radii such as 100, 40
        // or 10 but never 77, so a 77 after drawing means that Ri was not derived.
        st.dimensions.width[3] = 77;
        // The first entry has no blanks around its equals sign, so it cannot be mistaken for the
        // new "t/Ri = 0.1".
        view.list = {"t/Ri=0.1", "b", "c", "d"}; // what an earlier sketch left
    }
};

// The segments of the crack front, after the point that starts it.
std::vector<DrawOp> frontAfter(const std::vector<DrawOp> &ops, double x, double y)
{
    // Holds copies, so the result stays usable after the sketch is drawn again and its surface
    // replaced. It is empty when no point lies at the given place; the callers assert the size
    // before they index it.
    std::vector<DrawOp> out;
    bool on = false;
    for (const DrawOp &op : ops) {
        if (op.kind == DrawOp::Kind::Point && near(op.x1, x) && near(op.y1, y)) {
            on = true;
            continue;
        }
        // The first operation that is not a line ends the front. A change of colour or style does
        // not, which lets one call return the whole two-coloured ring.
        if (on && op.kind != DrawOp::Kind::Line)
            break;
        if (on)
            out.push_back(op);
    }
    return out;
}

} // namespace

// Where the list has four entries, the index picks both the entry and the ratio. A one-entry case
// takes entry 0 and ratio 1.0 whatever the index: index 3 selects entry 3 for the external axial
// crack but entry 0 for the internal double axial one, and both give Ri = 10.
TEST(CylinderSketch, TheListTOverRiAndRiFollowTheCase)
{
    struct Case {
        const char *name;
        model::int16 side, kase, index;
        const std::vector<std::string> *entries; // null: the one entry "t/Ri = 1.0"
        int selected;
        float tOverRi;
    };
    const Case cases[] = {
        {"internal axial", 1, 1, 1, &axial, 1, 0.25f},
        {"internal double axial", 1, 2, 3, nullptr, 0, 1.0f},
        {"internal circumferential semi-elliptical", 1, 3, 2, &circumferential, 2, 0.4f},
        {"internal circumferential", 1, 4, 2, nullptr, 0, 1.0f},
        {"external axial", 2, 1, 3, &axial, 3, 1.0f},
        {"external axial through", 2, 2, 1, nullptr, 0, 1.0f},
        {"external circumferential semi-elliptical", 2, 3, 0, &circumferential, 0, 0.1f},
        {"external circumferential", 2, 4, 1, &circumferential, 1, 0.2f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (model::int16 target : {DrawTarget::MainWindow, DrawTarget::GeometryView}) {
            CylinderSketch k(c.side, c.kase, c.index);
            k.draw(target);
            const std::vector<std::string> one{"t/Ri = 1.0"};
            EXPECT_EQ(k.view.list, c.entries ? *c.entries : one);
            EXPECT_EQ(k.view.selections, std::vector<int>{c.selected});
            EXPECT_EQ(k.st.geometry.tOverRi, c.tOverRi);
            EXPECT_EQ(k.st.geometry.tOverRiIndex, c.index); // never written
            // The float ratio is widened before dividing, because 0.4f lies slightly above 0.4 and
            // Ri then comes out just under 25, too far from 25 for this comparison.
            EXPECT_DOUBLE_EQ(k.st.dimensions.width[3], 10 / static_cast<double>(c.tOverRi));
            EXPECT_TRUE(k.view.shown(ViewControl::List));
            EXPECT_EQ(k.view.labelText(0), " Ri = ");
            EXPECT_EQ(k.view.labelText(1), " t  = ");
            EXPECT_EQ(k.view.boxText(1), "10.0");
        }
    }
}

// Lengths are stored in millimetres and converted only for display: 10 / 0.25 stores 40, which is
// shown as 40.0, or as 40 / 25.4 = 1.574803 with the inch settings.
TEST(CylinderSketch, RiFromTenMillimetresAtAQuarterInBothUnitSystems)
{
    CylinderSketch si(CylinderSide::Internal, CylinderCrackCase::AxialSemiElliptical, 1);
    const auto &ops = si.draw(DrawTarget::GeometryView);
    EXPECT_EQ(si.view.list[1], "t/Ri = 0.25");
    EXPECT_EQ(si.st.geometry.tOverRi, 0.25f);
    EXPECT_EQ(si.st.dimensions.width[3], 40);
    EXPECT_EQ(si.view.boxText(0), "40.0");
    EXPECT_EQ(findText(ops, " Ri = 40.0"), nullptr); // the screen view shows it in its box

    CylinderSketch us(CylinderSide::Internal, CylinderCrackCase::AxialSemiElliptical, 1);
    us.st.units.lengthFactor = 1.0f / 25.4f;
    us.st.units.lengthFormat = "###0.0#####";
    us.st.units.lengthLabel = "in";
    const auto &pane = us.draw(DrawTarget::MainWindow);
    EXPECT_EQ(us.view.boxText(0), "1.574803"); // 40 / 25.4
    EXPECT_EQ(us.view.boxText(1), "0.393701");
    EXPECT_NE(findText(pane, " Ri = 1.574803"), nullptr);
    EXPECT_NE(findText(pane, " t  =  0.393701"), nullptr);
}

// The two sides differ here. An external case still selects its list entry and stores the ratio
// (index 2 gives 0.5 for case 1, 0.4 for cases 3 and 4, and case 2 has 1.0), while an internal
// case leaves list, selection and ratio as they were.
TEST(CylinderSketch, AResultDiagramShowsTheRingAndTheCrackOnly)
{
    for (model::int16 side : {CylinderSide::Internal, CylinderSide::External}) {
        for (model::int16 kase = 1; kase <= 4; ++kase) {
            SCOPED_TRACE(::testing::Message() << "side " << side << " case " << kase);
            CylinderSketch k(side, kase, 2);
            const auto &ops = k.draw(DrawTarget::ResultDiagram);
            EXPECT_TRUE(texts(ops).empty());
            // In the geometry view a dimension arrowhead starts at y = 135, so a line starting at
            // that height here would mean that dimensions were drawn.
            for (const DrawOp &op : ops)
                EXPECT_FALSE(op.kind == DrawOp::Kind::Line && (near(op.y1, 105) || near(op.y1, 135)));
            const auto rings = ofKind(ops, DrawOp::Kind::Circle);
            ASSERT_EQ(rings.size(), 2u);
            EXPECT_EQ(rings[1].fillColour, 0xFFFFFF);
            bool crack = false;
            for (const DrawOp &op : ops)
                crack = crack || (op.kind == DrawOp::Kind::Line && op.colour == red);
            EXPECT_TRUE(crack);
            if (side == CylinderSide::External) {
                EXPECT_EQ(k.view.selections.size(), 1u);
                EXPECT_NE(k.st.geometry.tOverRi, 0.3f);
            } else {
                EXPECT_TRUE(k.view.selections.empty());
                EXPECT_EQ(k.view.list[0], "t/Ri=0.1");
                EXPECT_EQ(k.st.geometry.tOverRi, 0.3f);
            }
            // Ri is only derived outside result diagrams.
            EXPECT_EQ(k.st.dimensions.width[3], 77);
            EXPECT_TRUE(k.view.text.empty());
        }
    }
}

TEST(CylinderSketch, TitleNoteAndLabelsOfTheGeometryView)
{
    CylinderSketch k(CylinderSide::Internal, CylinderCrackCase::AxialSemiElliptical);
    const auto &ops = k.draw(DrawTarget::GeometryView);
    const DrawOp *title = findText(ops, ">> CYLINDER  -  INTERNAL AXIAL SEMI-ELL. CRACK <<");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->x1, 68.8, 1e-12);
    EXPECT_DOUBLE_EQ(title->y1, 190);
    EXPECT_TRUE(title->font.bold);
    EXPECT_DOUBLE_EQ(findText(ops, "2Ri")->y1, 110);
    EXPECT_DOUBLE_EQ(findText(ops, "a")->x1, 7.5 + 167 + 2);
    EXPECT_DOUBLE_EQ(findText(ops, "a")->y1, 140);

    struct Note {
        model::int16 kase;
        const char *first;
    };
    for (const Note n : {Note{1, "1.Required hoop stress distrib."}, Note{2, "1.Required hoop stress distrib."},
                         Note{3, "1.Required axial stress distrib."}, Note{4, "1.Required hoop stress distrib."}}) {
        CylinderSketch c(CylinderSide::Internal, n.kase);
        const auto &drawn = c.draw(DrawTarget::GeometryView);
        const DrawOp *header = findText(drawn, "Note! ");
        ASSERT_NE(header, nullptr);
        EXPECT_DOUBLE_EQ(header->x1, 240);
        EXPECT_DOUBLE_EQ(header->y1, 130);
        EXPECT_EQ(header->colour, 0xC000C0);
        const DrawOp *line = findText(drawn, n.first);
        ASSERT_NE(line, nullptr);
        EXPECT_DOUBLE_EQ(line->x1, 240);
        EXPECT_NE(findText(drawn, "at crack origin."), nullptr);
        // The header's colour must not stay set on the surface, or later drawing that relies on
        // the current colour would take it over.
        EXPECT_EQ(c.surface->foreColour, 0);
    }

    // The pane: no title and no note; the labels one unit higher.
    CylinderSketch pane(CylinderSide::External, CylinderCrackCase::DoubleAxial);
    const auto &drawn = pane.draw(DrawTarget::MainWindow);
    EXPECT_EQ(findText(drawn, "Note! "), nullptr);
    EXPECT_DOUBLE_EQ(findText(drawn, "2Ri")->y1, 111);
    EXPECT_DOUBLE_EQ(findText(drawn, "a")->x1, 86);
}

TEST(CylinderSketch, TwoColouredFrontsAndTheRingFactor)
{
    // On the printer the full circumferential crack's ring is 40 / (1.8 x 1.1) high.
    CylinderSketch printed(CylinderSide::Internal, CylinderCrackCase::Circumferential);
    const auto &ops = printed.draw(DrawTarget::MainWindow, SurfaceRole::Printer);
    const auto ring = frontAfter(ops, 180, 145);
    ASSERT_EQ(ring.size(), 97u);
    double top = 0;
    for (const DrawOp &op : ring)
        top = std::max(top, op.y2 - 145);
    EXPECT_NEAR(top, 20.2, 0.01);
    EXPECT_DOUBLE_EQ(top, 40 / (1.8 * static_cast<double>(1.1f)));
    // Even segments are red and odd ones grey, so the 97 segments begin and end in red.
    for (std::size_t i = 0; i < ring.size(); ++i)
        EXPECT_EQ(ring[i].colour, i % 2 == 0 ? red : lightGrey);
    // Closed at 2 pi, to the precision of the program's pi.
    EXPECT_NEAR(ring.back().x2, 180, 1e-6);
    EXPECT_NEAR(ring.back().y2, 145, 1e-6);

    // On the screen the ring factor follows the layout: 0.9 x 0.95 x 1.25
    // in the pane when the window is taller than wide in its factors.
    CylinderSketch screen(CylinderSide::Internal, CylinderCrackCase::Circumferential);
    screen.st.layoutScale = {1.1f, 1.25f, 1.0f};
    const auto screenRing = frontAfter(screen.draw(DrawTarget::MainWindow), 180, 145);
    ASSERT_EQ(screenRing.size(), 97u);
    // Segment 24 ends a quarter turn on, at the top, just as segment 96 ends the full turn. The
    // factor is 1.06875, so the ring rises 40 / 1.92375, about 20.79, above y = 145. The product
    // is formed in float first to match to the last digits.
    EXPECT_DOUBLE_EQ(screenRing[24].y2, 145 + 40 / (1.8 * static_cast<double>(0.9f * 0.95f * 1.25f)));

    // The internal half ellipse: 21 segments from a black point, closed in red.
    CylinderSketch half(CylinderSide::Internal, CylinderCrackCase::CircumferentialSemiElliptical);
    const auto &halfOps = half.draw(DrawTarget::GeometryView);
    const auto front = frontAfter(halfOps, 168, 139);
    // The 22nd line is the closing one. It ends at y = 151, as far above 145 as the start at 139
    // lies below it; the first segment ends at 145 - 5.56 = 139.44.
    ASSERT_EQ(front.size(), 22u);
    EXPECT_NEAR(front[0].x2, 170, 1e-6);
    EXPECT_NEAR(front[0].y2, 145 - 10 / 1.8, 1e-9);
    EXPECT_EQ(front[20].colour, red);
    EXPECT_EQ(front[21].colour, red);
    EXPECT_DOUBLE_EQ(front[21].x2, 168);
    EXPECT_DOUBLE_EQ(front[21].y2, 151);
    // Its depth dimension uses arrowheads of size 1.0.
    EXPECT_NE(findLine(halfOps, 180, 135, 177, 134.5), nullptr);

    // The external half ellipse is dotted and ends at a point at the tip.
    CylinderSketch outer(CylinderSide::External, CylinderCrackCase::Circumferential, 0);
    const auto &outerOps = outer.draw(DrawTarget::MainWindow);
    const auto outerFront = frontAfter(outerOps, 80, 139);
    ASSERT_EQ(outerFront.size(), 21u);
    EXPECT_EQ(outerFront[0].drawStyle, platform::DrawStyle::Dot);
    // 15 x 0.75 / 1.8 is 6.25, so the first segment ends at y = 138.75. The tip at x = 95 lies the
    // same 15 units beyond the start at x = 80.
    EXPECT_NEAR(outerFront[0].y2, 145 - 15 * 0.75 / 1.8, 1e-9);
    EXPECT_NE(findShape(outerOps, DrawOp::Kind::Point, 95, 145, 0, 0), nullptr);
}

// Valid values are side 1 to 2, case 1 to 4 and index 0 to 3, and each row puts just one of them
// one step outside its range. The two circles of the ring are still drawn.
TEST(CylinderSketch, ASideCaseOrIndexOutOfRangeDrawsNoCrackAndChangesNothing)
{
    struct Case {
        model::int16 side, kase, index;
    };
    for (const Case c : {Case{0, 1, 0}, Case{3, 2, 0}, Case{1, 0, 0}, Case{2, 5, 0}, Case{1, 1, 4}, Case{2, 3, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.side << " " << c.kase << " " << c.index);
        CylinderSketch k(c.side, c.kase, c.index);
        const auto &ops = k.draw(DrawTarget::GeometryView);
        EXPECT_EQ(ofKind(ops, DrawOp::Kind::Circle).size(), 2u);
        for (const DrawOp &op : ops)
            EXPECT_NE(op.colour, red);
        // The fixture's marker values must survive together, which shows that a rejected case does
        // not leave list, ratio and radius half updated.
        EXPECT_TRUE(k.view.selections.empty());
        EXPECT_EQ(k.view.list[0], "t/Ri=0.1");
        EXPECT_EQ(k.st.geometry.tOverRi, 0.3f);
        EXPECT_EQ(k.st.dimensions.width[3], 77);
    }
}
