// The dimension boxes of the geometry view: limits, what is stored and shown,
// the cylinder's Ri and t, and the weld factor, on a recording surface.
#include "geometry/dimension_boxes.h"
#include "geometry/weld_scf.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace zemlo::geometry {
namespace {

using model::GeometryClass;
using model::WeldType;

// A desktop, program state, drawing surface and view without a real window. The callbacks set in
// the constructor capture this, so a Boxes must stay where it was built: a copy's callbacks would
// still write to the original's maps.
struct Boxes {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState s;
    platform::RecordingSurface pic{400, 300};
    std::map<int, std::string> text;
    std::map<int, bool> editing;
    std::vector<int> focus;
    // Starts as true, so a test that finds false knows that enableCancel was called with it.
    bool cancel = true;
    // The highest box number that the view reports as shown; a test lowers it to see where the
    // arrow keys stop.
    int maxShown = 6;
    DimensionBoxView view;
    // Declared after s and view because members are built in this order and boxes is given both.
    // The view's callbacks are still empty at that point and are filled in by the constructor
    // body.
    DimensionBoxes boxes{s, view};

    Boxes(model::int16 cls, model::int16 weld = WeldType::ButtWeld)
    {
        s.displayGeometry.componentClass = cls;
        s.displayGeometry.weldType = weld;
        pic.scale(0, 140, 360, 0);
        // Indexing the map creates a missing entry, so a box that no test has filled reads as an
        // empty text.
        view.text = [this](int b) { return text[b]; };
        view.setText = [this](int b, const std::string &t) { text[b] = t; };
        view.setEditing = [this](int b, bool on) { editing[b] = on; };
        view.focus = [this](int b) { focus.push_back(b); };
        view.shown = [this](int b) { return b <= maxShown; };
        view.enableCancel = [this](bool on) { cancel = on; };
        view.picture = [this] { return &pic; };
    }
    // Types into a box and leaves it.
    bool enter(int box, const std::string &typed)
    {
        // gotFocus has to come first, while the box still holds its former text, just as a user
        // enters a box before typing. The result is that of lostFocus: true if the entry was
        // taken, false if it was refused.
        boxes.gotFocus(box);
        text[box] = typed;
        return boxes.lostFocus(box);
    }
    // Searches from the newest drawing operation backwards, so boxes drawn after the text don't
    // matter. Gives an empty string if no text was drawn.
    std::string lastNote() const
    {
        for (auto it = pic.ops.rbegin(); it != pic.ops.rend(); ++it)
            if (it->kind == platform::DrawOp::Kind::Text)
                return it->text;
        return "";
    }
    model::ProgramState before;
};

TEST(DimensionBoxes, LimitsOfEachBox)
{
    struct Case {
        model::int16 cls, weld;
        int box;
        const char *typed;
        bool accepted;
    };
    // Limits that depend on other sizes follow from the starting values W = 100, t = 10 and tc =
    // 10. For the cover plate, box 2 therefore starts at 0.1 t = 1, and box 3 ends at 2 t = 20.
    // The factor in box 6 may be 1 but must stay below 20.
    const Case cases[] = {
        {GeometryClass::Plate, 0, 0, "0.025", true},
        {GeometryClass::Plate, 0, 0, "0.0249", false},
        {GeometryClass::Plate, 0, 1, "0.025", true},
        {GeometryClass::Plate, 0, 1, "0.02", false},
        {GeometryClass::Plate, 0, 1, "1e6", true}, // no upper limit, no check against W
        {GeometryClass::Plate, 0, 0, "abc", false}, // reads as 0
        {GeometryClass::WeldedJoint, WeldType::ButtWeld, 2, "90", false},
        {GeometryClass::WeldedJoint, WeldType::ButtWeld, 2, "89.9", true},
        {GeometryClass::WeldedJoint, WeldType::ButtWeld, 2, "0.025", true},
        {GeometryClass::WeldedJoint, WeldType::CoverPlate, 2, "1", true},   // 0.1 t
        {GeometryClass::WeldedJoint, WeldType::CoverPlate, 2, "0.99", false},
        {GeometryClass::WeldedJoint, WeldType::CoverPlate, 2, "10.01", false},
        {GeometryClass::WeldedJoint, WeldType::CoverPlate, 3, "20", true},   // 2 t
        {GeometryClass::WeldedJoint, WeldType::CoverPlate, 3, "20.1", false},
        {GeometryClass::WeldedJoint, WeldType::CoverPlate, 3, "0.99", false}, // 0.1 tc
        {GeometryClass::WeldedJoint, WeldType::Cruciform, 2, "10", true},
        {GeometryClass::WeldedJoint, WeldType::Cruciform, 2, "11", false},
        {GeometryClass::WeldedJoint, WeldType::Gusset, 2, "100", true},      // W
        {GeometryClass::WeldedJoint, WeldType::Gusset, 2, "9.9", false},     // 0.1 W
        {GeometryClass::WeldedJoint, WeldType::Gusset, 3, "9.9", false},     // at least t
        {GeometryClass::WeldedJoint, WeldType::CoverPlate, 6, "20", false},
        {GeometryClass::WeldedJoint, WeldType::CoverPlate, 6, "1", true},
        {GeometryClass::WeldedJoint, WeldType::CoverPlate, 6, "19.99", true},
        {GeometryClass::WeldedJoint, WeldType::CoverPlate, 6, "0.5", false},
    };
    for (const Case &c : cases) {
        // A new fixture for each case, so that an accepted value can't shift the limits of the
        // next one.
        Boxes b(c.cls, c.weld);
        const model::ProgramState before = b.s;
        const bool ok = b.enter(c.box, c.typed);
        const std::string at = std::to_string(c.weld) + " box " + std::to_string(c.box) + " " + c.typed;
        EXPECT_EQ(ok, c.accepted) << at;
        if (c.accepted) {
            EXPECT_TRUE(b.desktop.messages.empty()) << at;
            EXPECT_FALSE(b.editing[c.box]) << at;
            continue;
        }
        // An assertion that ends the test, because the lines below read messages[0], which doesn't
        // exist if no message was shown.
        ASSERT_EQ(b.desktop.messages.size(), 1u) << at;
        EXPECT_EQ(b.desktop.messages[0].text, "Sorry, Data Incorrect!");
        EXPECT_EQ(b.desktop.messages[0].title, "Crack geometry");
        EXPECT_EQ(b.desktop.messages[0].icon, platform::Icon::Error);
        EXPECT_EQ(b.desktop.beeps, 1);
        EXPECT_EQ(b.focus, std::vector<int>{c.box}) << at;
        EXPECT_EQ(b.text[c.box], c.typed) << at;     // the refused text stays
        EXPECT_TRUE(b.editing[c.box]) << at;         // in the editing colours
        // Width, thickness and factor are compared for all classes and weld types at once, so a
        // value stored under the wrong index is noticed too.
        EXPECT_EQ(b.s.dimensions.width, before.dimensions.width) << at;
        EXPECT_EQ(b.s.dimensions.thickness, before.dimensions.thickness) << at;
        EXPECT_EQ(b.s.weldGeometry.scf, before.weldGeometry.scf) << at;
        EXPECT_EQ(b.s.weldGeometry.tc, before.weldGeometry.tc) << at;
        EXPECT_EQ(b.s.weldGeometry.theta, before.weldGeometry.theta) << at;
    }
}

TEST(DimensionBoxes, LengthsConvertedTheAngleNot)
{
    Boxes b(GeometryClass::WeldedJoint, WeldType::ButtWeld);
    // Shown lengths are stored lengths times this factor, so reading a box divides by it: 2 / (1 /
    // 25.4) = 50.8. The angle below goes in as 45 without this step.
    b.s.units.lengthFactor = 1.0f / 25.4f; // inches
    b.s.units.lengthFormat = "0.0##";
    ASSERT_TRUE(b.enter(0, "2"));
    EXPECT_NEAR(b.s.dimensions.width[GeometryClass::WeldedJoint], 50.8, 1e-4);
    EXPECT_EQ(b.text[0], "2.0");
    ASSERT_TRUE(b.enter(2, "45"));
    EXPECT_EQ(b.s.weldGeometry.theta, 45.0f);
    EXPECT_EQ(b.text[2], "45.0");
}

TEST(DimensionBoxes, CylinderKeepsTOverRi)
{
    Boxes b(GeometryClass::Cylinder);
    // The ratio is fixed and the box just left decides the other size: t = 20 gives Ri = 20 / 0.1
    // = 200, then Ri = 50 gives t = 50 * 0.1 = 5.
    b.s.geometry.tOverRi = 0.1f;
    ASSERT_TRUE(b.enter(1, "20"));
    EXPECT_NEAR(b.s.dimensions.width[GeometryClass::Cylinder], 200.0, 1e-3);
    EXPECT_EQ(b.text[0], "200.0");
    ASSERT_TRUE(b.enter(0, "50"));
    EXPECT_NEAR(b.s.dimensions.thickness[GeometryClass::Cylinder], 5.0, 1e-5);
    EXPECT_EQ(b.text[1], "5.0");
}

TEST(DimensionBoxes, EmbeddedBoxZeroIsNeverRead)
{
    Boxes b(GeometryClass::EmbeddedCrack);
    // Set beforehand so that the check below would reveal a call that enables Cancel again.
    b.cancel = false;
    // A text without a number would read as 0 and be refused, yet this returns true: box 0 is left
    // before any reading or storing. The focus call gets -1, which is no box number, and the
    // editing colours from gotFocus remain.
    EXPECT_TRUE(b.enter(0, "infinite"));
    EXPECT_EQ(b.focus, std::vector<int>{-1});
    EXPECT_TRUE(b.editing[0]);
    EXPECT_FALSE(b.cancel);
    EXPECT_EQ(b.s.dimensions.width[GeometryClass::EmbeddedCrack], 1.0e6);
    EXPECT_EQ(b.s.geometryEdit.dimensionChanged, 0);
}

TEST(DimensionBoxes, GussetChecksHThenR)
{
    Boxes b(GeometryClass::WeldedJoint, WeldType::Gusset);
    // Leaving box 5 also reads h from box 4, so h is filled in directly. The refusal of h still
    // returns the focus to box 5, the one being left.
    b.text[4] = "5"; // below tg = 10
    EXPECT_FALSE(b.enter(5, "1"));
    EXPECT_EQ(b.focus, std::vector<int>{5});
    EXPECT_EQ(b.s.dimensions.gussetRadius, 1.0f);
    b.text[4] = "40";
    EXPECT_FALSE(b.enter(5, "41")); // r against the h just stored
    // h passed its own check and was stored before r was refused, and the refusal of r doesn't
    // take it back. r may equal h, so 40 is accepted next.
    EXPECT_EQ(b.s.weldGeometry.h, 40.0f);
    EXPECT_TRUE(b.enter(5, "40"));
    EXPECT_EQ(b.s.dimensions.gussetRadius, 40.0f);
}

TEST(DimensionBoxes, EnteredAndCalculatedFactor)
{
    Boxes b(GeometryClass::WeldedJoint, WeldType::CoverPlate);
    // Gives the state a calculated factor to compare with; at t = 10 the formula below yields
    // about 6.584.
    UpdateWeldScf(b.s, WeldType::CoverPlate);
    const float calculated = b.s.weldGeometry.scf[WeldType::CoverPlate];
    // Within 0.005: nothing changes.
    b.text[6] = platform::formatNumber(calculated + 0.004f, "0.000");
    // Rounding to three decimals adds at most 0.0005 to the 0.004, so the typed value stays within
    // 0.005. The stored factor must remain exactly the calculated one, not its rounded text.
    EXPECT_TRUE(b.enter(6, b.text[6]));
    EXPECT_EQ(b.s.weldGeometry.scfSource[WeldType::CoverPlate], " (C)");
    EXPECT_EQ(b.s.weldGeometry.scf[WeldType::CoverPlate], calculated);

    // Far from the calculated factor, so it is stored as entered, its source changes from (C) to
    // (A) and the note on the picture is drawn anew.
    ASSERT_TRUE(b.enter(6, "2.5"));
    EXPECT_EQ(b.s.weldGeometry.scf[WeldType::CoverPlate], 2.5f);
    EXPECT_EQ(b.s.weldGeometry.scfSource[WeldType::CoverPlate], " (A)");
    EXPECT_EQ(b.text[6], "2.5");
    EXPECT_EQ(b.lastNote(), "SCF:  Arbitrary");
    const auto fill = std::find_if(b.pic.ops.begin(), b.pic.ops.end(),
                                   [](const platform::DrawOp &o) { return o.kind == platform::DrawOp::Kind::Box; });
    ASSERT_NE(fill, b.pic.ops.end());
    EXPECT_EQ(fill->x1, 240);
    EXPECT_EQ(fill->y1, 126);
    EXPECT_EQ(fill->x2, 300);
    EXPECT_EQ(fill->y2, 120);
    EXPECT_TRUE(fill->filledWithLineColour);
    EXPECT_EQ(b.pic.ops.back().font.name, "Microsoft Sans Serif");

    // Leaving t unchanged keeps the entered factor.
    b.text[1] = "10.0";
    // "10.0" and "10" differ as text but not as numbers, so this is no change and nothing is
    // recalculated.
    EXPECT_TRUE(b.enter(1, "10"));
    EXPECT_EQ(b.s.weldGeometry.scf[WeldType::CoverPlate], 2.5f);
    // A changed t recalculates it: tc = 10, s = 6, t = 12 by hand
    // 5.798 - 3.539 ln 0.5 / 2.3 + 1.981 ln(10/12) / 2.3 = 6.707508.
    EXPECT_TRUE(b.enter(1, "12"));
    EXPECT_NEAR(b.s.weldGeometry.scf[WeldType::CoverPlate], 6.707508, 2e-5);
    EXPECT_EQ(b.s.weldGeometry.scfSource[WeldType::CoverPlate], " (C)");
    EXPECT_EQ(b.text[6], "6.71");
    EXPECT_EQ(b.lastNote(), "SCF:  Calculated");
}

TEST(DimensionBoxes, StiffenerRaisedToOneAndAFactorNotPositiveRefused)
{
    Boxes b(GeometryClass::WeldedJoint, WeldType::Stiffener);
    // s = 6, t = 1000: 3.963 + 1.621 ln 0.006 / 2.3 = 0.357 by hand, raised to 1.
    ASSERT_TRUE(b.enter(1, "1000"));
    EXPECT_EQ(b.s.weldGeometry.scf[WeldType::Stiffener], 1.0f);
    // t = 1e6: the formula turns negative, the entry is refused.
    EXPECT_FALSE(b.enter(1, "1000000"));
    EXPECT_EQ(b.s.dimensions.thickness[GeometryClass::WeldedJoint], 1000.0);

    // The gusset of W = 100, t = 10, tg = 10, l = 10, h = 100: r = 100 gives -0.27.
    Boxes g(GeometryClass::WeldedJoint, WeldType::Gusset);
    g.s.dimensions.gussetLength = 10;
    // A recognisable value, so the last check shows whether the refused entry overwrote the
    // factor.
    g.s.weldGeometry.scf[WeldType::Gusset] = 2.0f;
    // With h = 100, r = 100 just meets the limit r <= h, so the refusal comes from the negative
    // factor alone.
    g.text[4] = "100";
    EXPECT_FALSE(g.enter(5, "100"));
    EXPECT_EQ(g.s.dimensions.gussetRadius, 1.0f);
    EXPECT_EQ(g.s.weldGeometry.scf[WeldType::Gusset], 2.0f);
}

TEST(DimensionBoxes, CancelAvailabilityAndArrowKeys)
{
    Boxes b(GeometryClass::Plate);
    b.text[0] = "100.0";
    // Entering a box disables Cancel at once; leaving it unchanged enables it again only while
    // dimensionChanged is still 0.
    b.boxes.gotFocus(0);
    EXPECT_FALSE(b.cancel);
    EXPECT_TRUE(b.boxes.lostFocus(0)); // unchanged
    EXPECT_TRUE(b.cancel);
    EXPECT_TRUE(b.enter(1, "12"));
    EXPECT_FALSE(b.cancel);
    EXPECT_EQ(b.s.geometryEdit.dimensionChanged, 1);
    EXPECT_TRUE(b.enter(0, "100"));
    EXPECT_FALSE(b.cancel); // stays disabled after one change
    // A refused entry counts as a change too.
    Boxes r(GeometryClass::Plate);
    EXPECT_FALSE(r.enter(0, "0"));
    EXPECT_EQ(r.s.geometryEdit.dimensionChanged, 1);

    b.maxShown = 1;
    b.boxes.keyDown(1, kKeyDown); // the last shown box keeps the focus
    b.boxes.keyDown(6, kKeyUp);   // so does the Kt box
    b.boxes.keyDown(0, kKeyUp);
    // The focus list has grown since b was built, so this also shows that none of the accepted
    // entries above moved the focus.
    EXPECT_TRUE(b.focus.empty());
    b.boxes.keyDown(0, kKeyDown);
    // Moving up from 3 reaches box 2 although maxShown is 1: the test for shown boxes limits only
    // the way down. The next call passes a key that is neither arrow and adds nothing to the list.
    b.boxes.keyDown(3, kKeyUp);
    b.boxes.keyDown(3, 65);
    EXPECT_EQ(b.focus, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace zemlo::geometry
