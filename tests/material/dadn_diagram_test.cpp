/*
 * Runs drawDaDnDiagram against a recording picture and a view of named controls, then checks what
 * it left behind: the drawing operations, the captions, the enabled and visible flags, the
 * positions and the values written back to the program state. Parameterised suites repeat this for
 * each growth law, each analysis target and several page shapes. The paper tests that compare
 * printed captions first draw on the screen, because the paper prints the texts the screen call
 * has put into the view. Paper is a second recording surface with its role set to Printer or
 * PageImage, and its layout is also checked directly through daDnPaperLayout.
 */
#include "material/dadn_diagram.h"
#include "material_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::material;
using namespace zemlo::material::testing;
using platform::DrawOp;
using Kind = platform::DrawOp::Kind;

namespace {

// The screen diagram box of the fixture: form 12000 x 8400 twips, so the
// pane is 6000 x 4200 and the picture 0.96 x 6000 by 0.92 x 4200.
constexpr float W = 5760.0f, H = 3864.0f;
// In numbers: x0 = 576, xR = 5068.8, yB = 579.6 and yT = 3477.6. Values of y grow upwards, so yB
// is the lower edge and a label is moved down by subtracting from its y.
constexpr float x0 = 0.1f * W, xR = 0.88f * W, yB = 0.15f * H, yT = 0.9f * H;

// A point in twips of the picture box, compared with the line ends the recorder keeps.
struct Corner { float x, y; };
// The corner points worked from the box: A = (x0 + xR) / 5 = 1128.96,
// B = (yB + yT) / 4 = 1014.3, Xe = 0.65 (x0 + xR) = 3669.12,
// Ye = 0.7 (yB + yT) = 2840.04.
const Corner P1{1128.96f, 1014.3f}, P2{1439.424f, 1541.736f}, P3{2399.04f, 1850.0832f},
    P4{3262.6944f, 2312.604f}, E1{3669.12f, 2955.96f}, E2{3669.12f, 3303.72f};

// One growth law with everything the diagram should show for it. The count and the segment shown
// are separate, because the marker and the boxes follow the segment shown: the Custom case has 4
// segments and shows 3, so a mix-up of the two would be seen.
struct LawCase {
    const char *name;
    int law;
    int count, shown;
    std::vector<Corner> curve; // the red line's ends after the threshold
    // The corner where the shown segment begins: P1 for segment 1, P2 for segment 2, P3 for
    // segment 3.
    float markerX;
    const char *marker, *dn1, *dn3, *dn7;
    // The last flag says that the call copies segment 1 into the nominal values, which is expected
    // for the two-parameter and custom laws.
    bool rEnabled, kthEnabled, gammaVisible, segmentsVisible, nominalCopied;
    float lift; // of the units label and the E row
};

class DaDnLaws : public ::testing::TestWithParam<LawCase> {};

TEST_P(DaDnLaws, CurveCaptionsAndBoxesFollowTheLaw)
{
    const LawCase &c = GetParam();
    MaterialFixture f;
    auto &seg = f.state.daDnSegments;
    f.state.analysisOptions.law = static_cast<model::int16>(c.law);
    f.state.materialData.lawName = c.name;
    seg.count = static_cast<model::int16>(c.count);
    seg.shown = static_cast<model::int16>(c.shown);
    // Segments are numbered from 1, so element 0 of each array is a filler. Every segment has its
    // own C, n and Ktr, which makes a value taken from the wrong segment visible.
    seg.c = {0, 1e-11, 2e-11, 3e-11, 4e-11};
    seg.n = {0, 3.1f, 3.2f, 3.3f, 3.4f};
    seg.ktr = {0, 5, 10, 20, 30};
    seg.gamma = {0, 0.6f, 0.4f, 0, 0};
    // Differs from the 0.6 of segment 1, so the checks below can tell the gamma held before the
    // call from the one copied out of the segment.
    f.state.materialData.gamma = 0.45f;
    f.state.nominal = {};
    f.state.nominal.kc = 80;
    // Taken after the seeding and before the call, as the reference for the laws that must leave
    // the nominal values alone.
    const auto nominalBefore = f.state.nominal;

    drawDaDnDiagram(f.state, f.picture, f.view);

    // The red curve: the threshold, then the corners of the law, then the steep end.
    const auto red = opsOf(f.picture.ops, Kind::Line, kRed);
    // One line for the threshold plus one per corner: 3 for Paris, 6 for Custom with its five
    // corners. A wrong count must stop the test here, since the loop below indexes by the expected
    // corners.
    ASSERT_EQ(red.size(), c.curve.size() + 1);
    // The threshold is a vertical line at P1.x, rising from the lower edge to the first corner.
    EXPECT_FLOAT_EQ(red[0].x1, P1.x);
    EXPECT_FLOAT_EQ(red[0].y1, yB);
    EXPECT_FLOAT_EQ(red[0].x2, P1.x);
    EXPECT_FLOAT_EQ(red[0].y2, P1.y);
    EXPECT_EQ(red[0].drawWidth, 3);
    // Entry 0 is the threshold, hence the offset of 1. The end of each line is compared, not its
    // start.
    for (size_t i = 0; i < c.curve.size(); ++i) {
        EXPECT_NEAR(red[i + 1].x2, c.curve[i].x, 0.01) << i;
        EXPECT_NEAR(red[i + 1].y2, c.curve[i].y, 0.01) << i;
        EXPECT_EQ(red[i + 1].drawWidth, 2);
    }

    // The marker under the segment shown.
    const DrawOp *marker = textOp(f.picture.ops, c.marker);
    ASSERT_NE(marker, nullptr);
    // A capital D in the Symbol font prints as a Greek delta. Other labels may hold one too, so
    // the position decides: at the marker's x and 30 twips below the box.
    bool deltaUnderIt = false;
    for (const auto &op : f.picture.ops)
        deltaUnderIt |= op.kind == Kind::Text && op.text == "D" && op.font.name == "Symbol" &&
                        std::abs(op.x1 - c.markerX) < 0.01 && std::abs(op.y1 - (yB - 30)) < 0.01;
    EXPECT_TRUE(deltaUnderIt);

    EXPECT_EQ(f.view.text("dN", 1), c.dn1);
    EXPECT_EQ(f.view.text("dN", 3), c.dn3);
    EXPECT_EQ(f.view.text("dN", 7), c.dn7);
    EXPECT_EQ(f.view.enabled("dNrt"), c.rEnabled);
    EXPECT_EQ(f.view.enabled("dNktht"), c.kthEnabled);
    EXPECT_EQ(f.view.visible("dnGamt"), c.gammaVisible);
    EXPECT_EQ(f.view.visible("dN", 7), c.gammaVisible);
    EXPECT_EQ(f.view.visible("dN_CGlaw", 0), c.segmentsVisible);
    EXPECT_EQ(f.view.visible("dN_CGlaw", 1), c.segmentsVisible);
    // The gamma box shows the gamma held before the call, also when segment 1 is copied after.
    EXPECT_EQ(f.view.text("dnGamt"), "0.45");

    // The Ktr of segment 1 is the threshold of the whole curve, so its 5 arrives as the nominal
    // Kth.
    if (c.nominalCopied) {
        EXPECT_FLOAT_EQ(f.state.nominal.n, 3.1f);
        EXPECT_DOUBLE_EQ(f.state.nominal.c, 1e-11);
        EXPECT_FLOAT_EQ(f.state.nominal.kth, 5.0f);
        EXPECT_FLOAT_EQ(f.state.materialData.gamma, 0.6f);
    } else {
        EXPECT_EQ(f.state.nominal.n, nominalBefore.n);
        EXPECT_EQ(f.state.nominal.c, nominalBefore.c);
        EXPECT_EQ(f.state.nominal.kth, nominalBefore.kth);
        EXPECT_FLOAT_EQ(f.state.materialData.gamma, 0.45f);
    }

    // The units label and the E row move down by 250 for Walker and the two-parameter law.
    const DrawOp *units = textOp(f.picture.ops, "[m/cyc,MPaVm]");
    ASSERT_NE(units, nullptr);
    // With yB = 579.6 the label stands at 1579.6, or at 1329.6 with the lift of 250; the E row
    // stands at 1279.6 or 1029.6.
    EXPECT_FLOAT_EQ(units->x1, xR - 1300);
    EXPECT_FLOAT_EQ(units->y1, yB + 1000 - c.lift);
    EXPECT_FLOAT_EQ(f.view.top("dnEt"), yB + 700 - c.lift);
    EXPECT_FLOAT_EQ(f.view.top("dN", 5), yB + 700 - c.lift);
}

// The lambda at the end names the cases. GoogleTest accepts letters, digits and underscores in
// such a name, so the hyphen of "2-Param" has to go.
INSTANTIATE_TEST_SUITE_P(
    Laws, DaDnLaws,
    ::testing::Values(
        LawCase{"Paris", model::GrowthLaw::Paris, 1, 1, {E1, E2}, P1.x, "Kth", "n = ", "Kth=", "Ga= ", true, true,
                false, false, false, 0},
        LawCase{"Forman", model::GrowthLaw::Forman, 1, 1, {E1, E2}, P1.x, "Kth", "n = ", "Kth=", "Ga= ", false, true,
                false, false, false, 0},
        LawCase{"Walker", model::GrowthLaw::Walker, 1, 1, {E1, E2}, P1.x, "Kth", "n = ", "Kth=", "Ga= ", false, true,
                true, false, false, 250},
        LawCase{"2-Param", model::GrowthLaw::TwoParam, 2, 2, {P2, E1, E2}, P2.x, "Ktr", "Ga= ", "Ktr=", "p = ",
                false, false, true, true, true, 250},
        LawCase{"Custom", model::GrowthLaw::Custom, 4, 3, {P2, P3, P4, E1, E2}, P3.x, "Ktr", "n = ", "Ktr=", "Ga= ",
                true, false, false, true, true, 0}),
    [](const auto &info) { return std::string(info.param.name == std::string("2-Param") ? "TwoParam" : info.param.name); });

// Nothing is set before the call, so these are the fixture's own starting values in the number
// pattern of each box.
TEST(DaDnDiagram, StartupDefaultsFillTheBoxesInTheirPatterns)
{
    MaterialFixture f;
    drawDaDnDiagram(f.state, f.picture, f.view);
    EXPECT_EQ(f.view.text("dNCt"), "6.9E-12");
    EXPECT_EQ(f.view.text("dNnt"), "3.0");
    EXPECT_EQ(f.view.text("dNrt"), "0.0");
    EXPECT_EQ(f.view.text("dNktht"), "4.0");
    EXPECT_EQ(f.view.text("dNKct"), "80.0");
    EXPECT_EQ(f.view.text("dnGamt"), "0.5");
    EXPECT_EQ(f.view.text("dnEt"), "210000");
    EXPECT_EQ(f.view.text("dN", 5), "E = 210000  MPa");
    EXPECT_EQ(f.view.text("dN", 6), "( Paris ) ");
    // The E box stands right of "E = " and is 110 twips wide per character.
    f.view.at("dN", 5).text = "E = ";
    // The call places the box by the width of the short caption and afterwards leaves the full "E
    // = 210000  MPa" there. The short text is put back above so that the view measures the width
    // that was used.
    EXPECT_FLOAT_EQ(f.view.left("dnEt"), xR - 1300 + f.view.width("dN", 5));
    // "210000" has six characters: 6 x 110 = 660.
    EXPECT_FLOAT_EQ(f.view.width("dnEt"), 660);
    // The pane takes the upper left quarter of the form.
    const auto &frame = f.view.at("frm_dN");
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 10);
    EXPECT_EQ(frame.width, 6000);
    EXPECT_EQ(frame.height, 4200);
    EXPECT_FLOAT_EQ(f.view.at("Pic_dN").width, W);
    EXPECT_FLOAT_EQ(f.view.at("Pic_dN").height, H);
    EXPECT_FLOAT_EQ(f.view.at("Pic_dN").top, 0.07f * 4200);
}

TEST(DaDnDiagram, SegmentIndicatorIsPlacedByTheMeasuredWidths)
{
    MaterialFixture f;
    f.state.analysisOptions.law = model::GrowthLaw::Custom;
    f.state.materialData.lawName = "Custom";
    drawDaDnDiagram(f.state, f.picture, f.view);
    const float lawWidth = f.view.width("dN", 6); // "( Custom ) " by the recorder's rule
    // The caption has 11 characters, its closing blank included: 11 x 0.6 x 11 x 15 = 1089 twips.
    EXPECT_FLOAT_EQ(lawWidth, 11 * 0.6f * 11.0f * 15.0f);
    // The two labels form a chain: the first starts where the law caption ends, the second where
    // the first ends. A change to either text therefore moves what follows it.
    EXPECT_FLOAT_EQ(f.view.left("dN_CGlaw", 0), xR - 1300 + lawWidth);
    EXPECT_FLOAT_EQ(f.view.left("dN_CGlaw", 1), f.view.left("dN_CGlaw", 0) + f.view.width("dN_CGlaw", 0));
    EXPECT_FLOAT_EQ(f.view.top("dN_CGlaw", 1), yB + 2600);
}

// The factor converts C between unit systems and depends on the exponent n, so it has to be worked
// out anew by each draw for the segment shown.
TEST(DaDnDiagram, GrowthConstantFactorFollowsTheSegmentShown)
{
    MaterialFixture f;
    drawDaDnDiagram(f.state, f.picture, f.view);
    EXPECT_EQ(f.state.units.growthConstantFactor, 1.0f); // exactly 1 in SI

    // US units: 1000 / 25.4 × 0.9101^-3 = 52.23 by hand for n = 3.
    f.state.units = {};
    f.state.units.system = model::UnitSystem::US;
    f.state.units.lengthFactor = static_cast<float>(1 / 25.4);
    f.state.units.sifFactor = 0.9101f;
    f.state.units.rateLengthLabel = "in";
    f.state.units.stressLabel = "ksi";
    f.state.units.stressFactor = static_cast<float>(1 / 6.895);
    // The custom law makes the n of the shown segment count, here segment 1 with n = 3.
    f.state.analysisOptions.law = model::GrowthLaw::Custom;
    drawDaDnDiagram(f.state, f.picture, f.view);
    EXPECT_NEAR(f.state.units.growthConstantFactor, 52.23, 0.005);
    EXPECT_EQ(f.view.text("dNCt"), "3.604E-10"); // 6.9E-12 × 52.227
    f.state.daDnSegments.shown = 2;              // n = 3.2
    drawDaDnDiagram(f.state, f.picture, f.view);
    // The larger exponent gives about 53.22 instead of 52.23, so a factor left over from the
    // previous draw would fail.
    EXPECT_NEAR(f.state.units.growthConstantFactor, 39.37008 * std::pow(0.9101, -3.2), 0.001);
    EXPECT_NE(textOp(f.picture.ops, "[in/cyc,ksiVin]"), nullptr);
}

// The second call starts from the view and state the first one left. Equal recordings show that a
// redraw doesn't build on captions or positions changed by the draw before.
TEST(DaDnDiagram, TwoScreenCallsRecordAlike)
{
    MaterialFixture f;
    drawDaDnDiagram(f.state, f.picture, f.view);
    const auto first = f.picture.ops;
    f.picture.ops.clear();
    drawDaDnDiagram(f.state, f.picture, f.view);
    EXPECT_EQ(first, f.picture.ops);
    // Must hold before front() is called, which is undefined on an empty vector.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().kind, Kind::Clear);
}

// Which distribution tags a probabilistic analysis shows on the screen and
// prints on paper: the same ones.
struct TagCase {
    int target;
    // The expected flags are indexed by the tag number, in the same order as the box texts in the
    // test.
    std::vector<bool> shown; // tags 0..3 (C, n, Kc, Kth)
};

class DaDnTags : public ::testing::TestWithParam<TagCase> {};

// The screen call comes first, since it settles which tags are visible and the paper call reads
// that from the same view.
TEST_P(DaDnTags, PaperLegendPrintsTheTagsTheScreenShows)
{
    const TagCase &c = GetParam();
    MaterialFixture f;
    f.state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    f.state.analysisOptions.target = static_cast<model::int16>(c.target);
    drawDaDnDiagram(f.state, f.picture, f.view);
    platform::RecordingSurface page(1000, 1410);
    page.setRole(platform::SurfaceRole::Printer);
    drawDaDnDiagram(f.state, page, f.view);
    const char *boxes[4] = {"6.9E-12", "3.0", "80.0", "4.0"};
    for (int tag = 0; tag < 4; ++tag) {
        EXPECT_EQ(f.view.visible("dN_distr", tag), c.shown[tag]) << tag;
        // A row prints the box text, two blanks and then the tag if it is shown: "80.0  T2" with
        // the Kc tag, "80.0  " without it. The blanks stay in both cases.
        const std::string printed = std::string(boxes[tag]) + "  " + (c.shown[tag] ? "T" + std::to_string(tag) : "");
        EXPECT_NE(textOp(page.ops, printed), nullptr) << printed;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, DaDnTags,
                         ::testing::Values(TagCase{model::AnalysisTarget::CrackGrowth, {true, true, true, true}},
                                           TagCase{model::AnalysisTarget::TolerableCrack, {false, false, false, true}},
                                           TagCase{model::AnalysisTarget::CriticalCrack, {false, false, true, false}},
                                           TagCase{model::AnalysisTarget::KaDiagram, {false, false, false, false}}));

TEST(DaDnDiagram, DeterministicAnalysisShowsAndPrintsNoTag)
{
    MaterialFixture f;
    drawDaDnDiagram(f.state, f.picture, f.view);
    platform::RecordingSurface page(1000, 1410);
    page.setRole(platform::SurfaceRole::Printer);
    drawDaDnDiagram(f.state, page, f.view);
    for (int tag = 0; tag < 4; ++tag)
        EXPECT_FALSE(f.view.visible("dN_distr", tag));
    EXPECT_NE(textOp(page.ops, "80.0  "), nullptr);
}

// The page layouts by the page ratio (height / width in single precision).
struct PageCase {
    // The page size is in device units of 10 twips, so a height of 1410 is 14100 twips.
    int width, height;
    float w, h, left, lift; // in twips, from the layout table
};

class DaDnPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(DaDnPages, PrinterLayoutFollowsThePageBand)
{
    const PageCase &c = GetParam();
    MaterialFixture f;
    drawDaDnDiagram(f.state, f.picture, f.view); // the screen sets the captions the paper prints
    platform::RecordingSurface page(c.width, c.height, 10);
    page.setRole(platform::SurfaceRole::Printer);
    const platform::DiagramLayout l = daDnPaperLayout(page, f.state.layoutScale);
    EXPECT_NEAR(l.width, c.w, 0.01);
    EXPECT_NEAR(l.height, c.h, 0.01);
    EXPECT_NEAR(l.left, c.left, 0.01);
    EXPECT_NEAR(l.lift, c.lift, 0.01);
    // The unit of 2 scales the line widths: the threshold is 3 wide on the screen and 6 on the
    // printer.
    EXPECT_EQ(l.font, 1.0f);
    EXPECT_EQ(l.unit, 2.0f);

    drawDaDnDiagram(f.state, page, f.view);
    // No clear of the page; the frame round the box; the caption printed
    // twice over a white line; a curve twice as thick as on the screen.
    EXPECT_TRUE(opsOf(page.ops, Kind::Clear).empty());
    const auto boxes = opsOf(page.ops, Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // The origin is in page units measured from the top, while the lift is in twips from the
    // bottom: for the first case 1410 - 6838.5 / 10 = 726.15.
    EXPECT_NEAR(boxes[0].dx1, c.left / 10, 0.01);
    EXPECT_NEAR(boxes[0].dy1, c.height - c.lift / 10, 0.01);
    EXPECT_NEAR(boxes[0].x2, c.w, 0.01);
    EXPECT_NEAR(boxes[0].y2, c.h, 0.01);
    int titles = 0;
    for (const auto &op : page.ops)
        titles += op.kind == Kind::Text && op.text == "Material:  Fatigue  Data" && op.font.bold && op.font.italic;
    EXPECT_EQ(titles, 2);
    EXPECT_EQ(opsOf(page.ops, Kind::Line, 0xFFFFFF).size(), 1u);
    EXPECT_EQ(opsOf(page.ops, Kind::Line, kRed)[0].drawWidth, 6);
    // The legend: heading, the rows' captions and texts, the E row as its caption alone.
    const float xr = 0.88f * c.w, yb = 0.15f * c.h;
    const DrawOp *heading = textOp(page.ops, "( Paris ) ");
    ASSERT_NE(heading, nullptr);
    EXPECT_NEAR(heading->y1, yb + 2700, 0.01);
    const DrawOp *eRow = textOp(page.ops, "E = 210000  MPa");
    ASSERT_NE(eRow, nullptr);
    EXPECT_NEAR(eRow->x1, xr - 1200, 0.01);
    EXPECT_NEAR(eRow->y1, yb + 700, 0.01);
    // The search compares whole texts, so the number inside "E = 210000  MPa" doesn't count as a
    // match.
    EXPECT_EQ(textOp(page.ops, "210000"), nullptr);
}

// A ratio of exactly 0.7 belongs to the middle band and keeps the width of 4000; the rule used for
// 0.6 would give 7000 / 2.6 / 0.7 = 3846.15. That last rule takes the height first and derives the
// width from it.
INSTANTIATE_TEST_SUITE_P(
    Ratios, DaDnPages,
    ::testing::Values(PageCase{1000, 1410, 10000 / 2.45f, 0.7f * 10000 / 2.45f, 1000, 0.485f * 14100}, // 1.41
                      PageCase{1000, 720, 4000, 7200 / 2.6f, 1000, 3600},                             // 0.72
                      PageCase{1000, 707, 4000, 7070 / 2.6f, 1000, 3535},                             // 0.707
                      PageCase{1000, 700, 4000, 7000 / 2.6f, 1000, 3500},                             // 0.7
                      PageCase{1000, 600, 6000 / 2.6f / 0.7f, 6000 / 2.6f, 1000, 3000}));             // 0.6

TEST(DaDnDiagram, PageImageTakesItsFixedLayoutAndTheFontFactor)
{
    MaterialFixture f;
    f.state.layoutScale.font = 1.25f;
    platform::RecordingSurface image(800, 600);
    image.setRole(platform::SurfaceRole::PageImage);
    const platform::DiagramLayout l = daDnPaperLayout(image, f.state.layoutScale);
    // The surface of 800 x 600 counts 15 twips a pixel here, which gives 12000 x 9000 twips; the
    // lift is half that height.
    EXPECT_FLOAT_EQ(l.width, 12000 / 2.04f);
    EXPECT_FLOAT_EQ(l.height, 9000 / 2.09f);
    EXPECT_FLOAT_EQ(l.left, 12);
    EXPECT_FLOAT_EQ(l.lift, 4500);
    EXPECT_EQ(l.font, 1.25f);
    drawDaDnDiagram(f.state, image, f.view);
    EXPECT_TRUE(opsOf(image.ops, Kind::Clear).empty());
    // Lines keep their screen width on a page image, unlike the doubled ones of the printer.
    EXPECT_EQ(opsOf(image.ops, Kind::Line, kRed)[0].drawWidth, 3);
}

} // namespace
