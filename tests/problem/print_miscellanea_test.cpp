// The printed Miscellanea box, recorded. Recorded text is 0.6 em a
// character: 9 pt = 7.2 px, 10 pt = 8 px a character at 96 px per inch.
#include "problem/print_miscellanea.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zemlo;
using namespace zemlo::problem;
using namespace zemlo::mainwindow;
using platform::DrawOp;
using platform::RecordingSurface;
using platform::SurfaceRole;
using model::AnalysisKind;
using model::AnalysisTarget;

namespace {

// Sizes are in pixels, and the page in twips follows from them: 3508 px x 4.8 = 16838.4 twips. The
// role has to be set before printing because it decides which layout is used.
RecordingSurface printer(double w, double h, double twipsPerPixel)
{
    RecordingSurface s(w, h, twipsPerPixel);
    s.setRole(SurfaceRole::Printer);
    return s;
}

// A panel filled as a refresh and a run leave it.
struct Printed : ::testing::Test {
    model::ProgramState s;
    MiscellaneaPanel p;
    bool ran = true; // a run has shown its result labels

    // Each text is different, so a printed line can be traced to the field it came from. The
    // captions set here must survive the refresh that print() makes later, which holds for the
    // tags and the result labels.
    Printed()
    {
        s.layoutScale = {1, 1, 1};
        s.nominal.initialCrack = 0.5;
        s.nominal.aspectRatio = 0.8;
        s.crack.finalDepth = 8;
        s.jobInfo.subject = "Bracket";
        s.loadingData.name = "Spectrum A";
        s.materialData.name = "Steel";
        s.materialData.lawName = "Paris";
        s.analysisOptions.loadingOptionTag = "R-R";
        s.analysisOptions.growthMethodTag = "/da";
        s.analysisOptions.meanStressTag = "MSE(+)";
        p.setCaption(p.Crack_distr[0], "{N10}");
        p.setCaption(p.Crack_distr[1], "{L5}");
        p.setCaption(p.Result, "Fatigue Life =   2.500E+5  [cyc]");
        p.setCaption(p.Crack_ac[1], "a/c =  0.71");
        p.setCaption(p.CrackACR[0], "Acceptable Crack Size:   a [mm] ");
        p.CrackACR[1].text = "<  3.5";
    }
    // Sets the four choices that shape the box, refreshes the panel, shows the result labels and
    // prints. The order matters: the refresh works from the new state, and the labels are shown
    // after it so that it cannot hide them again.
    std::vector<DrawOp> print(int target, int kind, int elliptical, int cls = model::GeometryClass::Plate)
    {
        s.analysisOptions.target = static_cast<model::int16>(target);
        s.analysisOptions.analysisKind = static_cast<model::int16>(kind);
        s.geometry.ellipticalCrack = static_cast<model::int16>(elliptical);
        s.geometry.componentClass = static_cast<model::int16>(cls);
        RefreshMiscellanea(s, p, PanelWindow{});
        if (ran)
            for (PanelControl *c : {&p.Result, &p.Crack_ac[1], &p.CrackACR[0], &p.CrackACR[1]})
                c->visible = true;
        // 1000 x 707 px at 15 twips: Wp = 15000, Hp = 10605; page image values.
        RecordingSurface out(1000, 707);
        out.setRole(SurfaceRole::PageImage);
        PrintMiscellanea(out, s, p);
        return out.ops;
    }
    // The body lines (texts after the two titles), as (x, y / h, text).
    struct Line { double x, yh; std::string text; bool bold; };
    // Turns the recorded operations into lines that can be compared without knowing the page size.
    // Heights become fractions of the box height, so a line at 0.4 is four tenths up from the
    // bottom edge.
    static std::vector<Line> body(const std::vector<DrawOp> &ops)
    {
        std::vector<Line> lines;
        int titles = 0;
        double h = 0;
        for (const auto &op : ops) {
            // The outline is recorded before the body text, so h is set by the time a line is
            // divided by it.
            if (op.kind == DrawOp::Kind::Box)
                h = op.y2;
            if (op.kind != DrawOp::Kind::Text)
                continue;
            // The title is drawn twice, before and after the gap in the outline, so the first two
            // texts are skipped.
            if (titles < 2) {
                ++titles;
                continue;
            }
            lines.push_back({op.x1, op.y1 / h, op.text, op.font.bold});
        }
        return lines;
    }
};

// The text has to match exactly, trailing spaces included. As bold defaults to false, a plain call
// also checks that the line is not bold.
bool has(const std::vector<Printed::Line> &lines, double x, double yh, const std::string &text, bool bold = false)
{
    return std::any_of(lines.begin(), lines.end(), [&](const Printed::Line &l) {
        return std::abs(l.x - x) < 1e-6 && std::abs(l.yh - yh) < 1e-9 && l.text == text && l.bold == bold;
    });
}

} // namespace

TEST(MiscellaneaPage, PrinterBandsAndPageImage)
{
    // The page size in pixels, then the expected box width, height, left offset and bottom offset
    // in twips.
    struct Case { double wpx, hpx; double w, h, x0, y0; };
    // Sizes in pixels at 300 dpi (4.8 twips a pixel).
    const double A4w = 3508 * 4.8, A4h = 2480 * 4.8;       // r = 0.707
    const double LTw = 3300 * 4.8, LTh = 2550 * 4.8;       // r = 0.773
    const double LGw = 4200 * 4.8, LGh = 2550 * 4.8;       // r = 0.607
    // The ratio of height to width picks the layout. From 0.7 to 0.72 the box is 0.4 of the width
    // and 1/2.6 of the height. Above that, the width is Wp / 2.45 and the height 0.7 of it. Below,
    // the height is Hp / 2.6 and the width is the height over 0.7.
    const Case cases[] = {
        {3508, 2480, 0.4 * A4w, A4h / 2.6, 0.51 * A4w, 0.1 * A4h},
        {3300, 2550, LTw / 2.45, 0.7 * LTw / 2.45, 0.52 * LTw, 0.1 * LTh},
        {4200, 2550, LGh / 2.6 / 0.7, LGh / 2.6, 0.442 * LGw, 0.1 * LGh},
        // Ratios of exactly 0.72 and 0.7 lie in the middle band.
        {1000, 720, 4800 / 2.5, 720 * 4.8 / 2.6, 0.51 * 4800, 0.1 * 720 * 4.8},
        {1000, 700, 4800 / 2.5, 700 * 4.8 / 2.6, 0.51 * 4800, 0.1 * 700 * 4.8},
    };
    for (const auto &c : cases) {
        RecordingSurface s = printer(c.wpx, c.hpx, 4.8);
        const MiscellaneaPage pg = miscellaneaPage(s, 1.3f);
        EXPECT_NEAR(pg.w, c.w, 1e-6) << c.wpx << "x" << c.hpx;
        EXPECT_NEAR(pg.h, c.h, 1e-6) << c.wpx << "x" << c.hpx;
        EXPECT_NEAR(pg.x0, c.x0, 1e-6);
        EXPECT_NEAR(pg.y0, c.y0, 1e-6);
        // The font scale of 1.3 is passed in but does not apply on a printer. The page image below
        // does take it over.
        EXPECT_EQ(pg.f, 1);
    }
    // The page image of a 12000 x 9000 twip window and of a 19200 x 10800 one.
    RecordingSurface image(800, 600);
    // The page image uses the same factors whatever its shape: 800 x 600 has a ratio of 0.75 and
    // 1280 x 720 one of 0.5625, which would fall in different bands on a printer. At 15 twips a
    // pixel, 800 px are 12000 twips.
    image.setRole(SurfaceRole::PageImage);
    MiscellaneaPage pg = miscellaneaPage(image, 1.25f);
    EXPECT_NEAR(pg.w, 12000 / 2.04, 1e-9);
    EXPECT_NEAR(pg.h, 9000 / 2.09, 1e-9);
    EXPECT_NEAR(pg.x0, 0.5051 * 12000, 1e-9);
    EXPECT_NEAR(pg.y0, 0.005 * 9000, 1e-9);
    EXPECT_FLOAT_EQ(static_cast<float>(pg.f), 1.25f);
    RecordingSurface wide(1280, 720);
    wide.setRole(SurfaceRole::PageImage);
    pg = miscellaneaPage(wide, 1.0f);
    EXPECT_NEAR(pg.w, 19200 / 2.04, 1e-9);
    EXPECT_NEAR(pg.h, 10800 / 2.09, 1e-9);
    EXPECT_NEAR(pg.x0, 0.5051 * 19200, 1e-9);
    EXPECT_NEAR(pg.y0, 0.005 * 10800, 1e-9);
}

// Checks the drawing in both coordinate systems. In box units y runs upward from the bottom edge,
// so the top is at h and the title starts above it, while in device pixels y runs downward.
TEST_F(Printed, BoxOnALandscapeA4PageAndTheTitlesGap)
{
    RefreshMiscellanea(s, p, PanelWindow{});
    RecordingSurface page = printer(3508, 2480, 4.8);
    PrintMiscellanea(page, s, p);
    // 2480 / 3508 is 0.707, the middle band, hence 0.4 of the width and 1/2.6 of the height.
    const double Wp = 3508 * 4.8, Hp = 2480 * 4.8, w = 0.4 * Wp, h = Hp / 2.6;
    const auto &ops = page.ops;
    ASSERT_GE(ops.size(), 4u);
    // Title, outline, white gap, title again.
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::Text);
    EXPECT_EQ(ops[0].text, "Miscellanea");
    EXPECT_TRUE(ops[0].font.bold && ops[0].font.italic);
    EXPECT_EQ(ops[0].font.name, "Arial");
    EXPECT_EQ(ops[0].font.size, 10);
    EXPECT_NEAR(ops[0].x1, 0.1 * w - 300, 1e-9);
    EXPECT_NEAR(ops[0].y1, h + 100, 1e-9);
    const DrawOp &box = ops[1];
    EXPECT_EQ(box.kind, DrawOp::Kind::Box);
    EXPECT_EQ(box.colour, 0);
    EXPECT_FALSE(box.filledWithLineColour);
    EXPECT_NEAR(box.x2, w, 1e-9);
    EXPECT_NEAR(box.y2, h, 1e-9);
    // On the page: left edge at 0.51 Wp, bottom 0.1 Hp above the bottom edge.
    EXPECT_NEAR(box.dx1, 0.51 * 3508, 1e-6);
    EXPECT_NEAR(box.dy1, 0.9 * 2480, 1e-6);
    EXPECT_NEAR(box.dx2 - box.dx1, 0.4 * 3508, 1e-6);
    // The bottom edge has the larger device y, so the height is dy1 - dy2.
    EXPECT_NEAR(box.dy1 - box.dy2, 2480 / 2.6, 1e-6);
    // "Miscellanea" is 11 characters of 8 px = 88 px = 422.4 twips wide.
    const DrawOp &gap = ops[2];
    EXPECT_EQ(gap.kind, DrawOp::Kind::Line);
    EXPECT_EQ(gap.colour, 0xFFFFFF);
    // The white line erases the top edge behind the title with 50 twips to spare on each side: it
    // starts at 350 where the title starts at 300, and ends 50 past the text width.
    EXPECT_NEAR(gap.x1, 0.1 * w - 350, 1e-9);
    EXPECT_NEAR(gap.x2, 0.1 * w - 300 + 422.4 + 50, 1e-6);
    EXPECT_NEAR(gap.y1, h, 1e-9);
    EXPECT_NEAR(gap.y2, h, 1e-9);
    // The title is 10 pt, about 200 twips high, and starts 100 above the edge, so the white line
    // runs through it. Drawing it again afterwards restores the letters.
    EXPECT_EQ(ops[3].text, "Miscellanea");
    EXPECT_EQ(ops[3].x1, ops[0].x1);
    // The body font.
    EXPECT_EQ(ops[4].font.name, "Microsoft Sans Serif");
    EXPECT_EQ(ops[4].font.size, 9);
    EXPECT_FALSE(ops[4].font.bold || ops[4].font.italic);
}

TEST_F(Printed, LetterPageBoxAndCommonLines)
{
    RefreshMiscellanea(s, p, PanelWindow{});
    RecordingSurface page = printer(3300, 2550, 4.8);
    PrintMiscellanea(page, s, p);
    // 2550 / 3300 is 0.773, above 0.72, so the height follows from the width instead of from the
    // page.
    const double Wp = 3300 * 4.8, w = Wp / 2.45;
    const DrawOp &box = page.ops[1];
    EXPECT_NEAR(box.x2, w, 1e-9);
    EXPECT_NEAR(box.y2, 0.7 * w, 1e-9);
    EXPECT_NEAR(box.dx1, 0.52 * 3300, 1e-6);
    const auto lines = body(page.ops);
    const double left = w / 15;
    EXPECT_TRUE(has(lines, left, 0.9, "Subject:           "));
    EXPECT_TRUE(has(lines, left, 0.8, "Loading:           "));
    EXPECT_TRUE(has(lines, left, 0.7, "Material:         "));
    EXPECT_TRUE(has(lines, left, 0.6, "Crack Loading:       Linear (1.0,1.0)"));
    // The values start right of their headings, inside the box.
    for (const char *value : {"Bracket", "Spectrum A", "Steel"}) {
        auto it = std::find_if(lines.begin(), lines.end(), [&](const auto &l) { return l.text == value; });
        // Stops the test when a value is missing, because the lines below would otherwise read
        // past the end.
        ASSERT_NE(it, lines.end()) << value;
        // A value is printed straight after its heading, so the line before it is the one to
        // measure against.
        const auto &heading = *(it - 1);
        // 7.2 px a character at 4.8 twips a pixel is 34.56 twips, times the length of the heading
        // with its trailing spaces. The small allowance is for rounding.
        EXPECT_GE(it->x, heading.x + heading.text.size() * 7.2 * 4.8 - 1e-6) << value;
        EXPECT_LT(it->x, w);
        EXPECT_EQ(it->yh, heading.yh);
    }
}

TEST_F(Printed, ProbabilisticCrackGrowthWithAnEllipticalCrack)
{
    const auto lines = body(print(AnalysisTarget::CrackGrowth, AnalysisKind::Probabilistic, 1));
    // The left margin is a fifteenth of the box width, and on the page image the box is 15000 /
    // 2.04 twips wide.
    const double left = 15000 / 2.04 / 15;
    // Law, loading option, growth method and mean stress tag are joined in that order. The growth
    // method tag brings its own slash, so none is added in front of it.
    EXPECT_TRUE(has(lines, left, 0.5, "Analysis Option:      Paris/R-R/da/MSE(+)"));
    EXPECT_TRUE(has(lines, left, 0.4, "Initial Crack:     ai  [mm] =  0.5  {N10}"));
    EXPECT_TRUE(has(lines, left, 0.3, "Final Crack:      af  [mm] =  8.0"));
    // The aspect ratios form a second column, 3800 twips right of the margin and on the same
    // heights as the crack sizes.
    EXPECT_TRUE(has(lines, left + 3800, 0.4, "a/c =  0.8  {L5}"));
    EXPECT_TRUE(has(lines, left + 3800, 0.3, "a/c =  0.71"));
    EXPECT_TRUE(has(lines, left, 0.15, "Fatigue Life =   2.500E+5  [cyc]", true));
    // Three headings with their values make 6, the crack loading 7, the analysis option 8, the two
    // crack sizes and two aspect ratios 12, and the result 13.
    EXPECT_EQ(lines.size(), 13u);
}

TEST_F(Printed, DeterministicCrackGrowthOfAWeldedJointHasNoTagsAndNoFinalAspectRatio)
{
    // The font scale also stretches the second column on a page image: 3800 x 1.25 = 4750 twips.
    s.layoutScale.font = 1.25f;
    const auto lines = body(print(AnalysisTarget::CrackGrowth, AnalysisKind::Deterministic, 1,
                                  model::GeometryClass::WeldedJoint));
    const double left = 15000 / 2.04 / 15;
    EXPECT_TRUE(has(lines, left, 0.4, "Initial Crack:     ai  [mm] =  0.5  "));
    // The fixture stores 0.8, but a welded joint prints 1.0. The deterministic analysis drops the
    // tag, while the two spaces before it remain.
    EXPECT_TRUE(has(lines, left + 3800 * 1.25, 0.4, "a/c =  1.0  "));
    // The label was made visible by print(), so it is the component class that keeps it off the
    // page.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const auto &l) { return l.text == "a/c =  0.71"; }));
}

TEST_F(Printed, TolerableAndCriticalCrack)
{
    const double left = 15000 / 2.04 / 15;
    auto lines = body(print(AnalysisTarget::TolerableCrack, AnalysisKind::Probabilistic, 1));
    EXPECT_TRUE(has(lines, left, 0.5, "Analysis Option:      MSE(+)"));
    // The aspect-ratio heading, then the initial crack text and its tag.
    EXPECT_TRUE(has(lines, left, 0.4, "Crack Aspect Ratio:     0.5  {N10}"));
    // The second column starts at 3500 here, not at the 3800 of crack growth, and at 2500 for the
    // critical crack below.
    EXPECT_TRUE(has(lines, left + 3500, 0.4, "a/c =  0.8  {L5}"));
    // One line made of two panel fields: the caption of CrackACR[0], which ends in a space, and
    // the text of CrackACR[1].
    EXPECT_TRUE(has(lines, left, 0.3, "Acceptable Crack Size:   a [mm] <  3.5", true));

    lines = body(print(AnalysisTarget::CriticalCrack, AnalysisKind::Deterministic, 1));
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const auto &l) { return l.text.rfind("Analysis Option:", 0) == 0; }));
    EXPECT_TRUE(has(lines, left, 0.4, "Crack Aspect Ratio:   "));
    EXPECT_TRUE(has(lines, left + 2500, 0.4, "a/c =  0.8  "));

    lines = body(print(AnalysisTarget::CriticalCrack, AnalysisKind::Deterministic, 0));
    EXPECT_TRUE(has(lines, left, 0.4, "Crack Aspect Ratio:     "));
    // Without an elliptical crack the a/c line drops out and the heading stands alone. Two lines
    // remain beyond the seven common ones.
    EXPECT_EQ(lines.size(), 9u);
}

TEST_F(Printed, KaDiagramPrintsFourCrackLinesAndNothingBold)
{
    // 0.375 is exact in binary, so its printed text does not depend on rounding.
    s.crack.step = 0.375f;
    const double left = 15000 / 2.04 / 15;
    auto lines = body(print(AnalysisTarget::KaDiagram, AnalysisKind::Probabilistic, 1));
    EXPECT_TRUE(has(lines, left, 0.4, "Initial Crack:     ai  [mm] =  0.5"));
    EXPECT_TRUE(has(lines, left + 3500, 0.4, "a/c =  0.8"));
    EXPECT_TRUE(has(lines, left, 0.3, "Final Crack:      af  [mm] =  8.0"));
    EXPECT_TRUE(has(lines, left, 0.2, "Step:                da  [mm] =  0.375"));
    // The seven common lines plus initial crack, aspect ratio, final crack and step. Without the
    // elliptical crack below, the aspect ratio goes and 10 remain.
    EXPECT_EQ(lines.size(), 11u);
    // print() has made the result labels visible, so this shows that the Ka diagram leaves them
    // out by itself and not because they were hidden.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const auto &l) { return l.bold; }));
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const auto &l) { return l.text.find("Analysis Option") != std::string::npos ||
                                                        l.text.find("Fatigue") != std::string::npos; }));
    lines = body(print(AnalysisTarget::KaDiagram, AnalysisKind::Deterministic, 0));
    EXPECT_EQ(lines.size(), 10u);
}

// Before any run the result labels hold their design captions ("Fatigue
// Life =   1.2345E+6  cyc", "a  =  0.2345"): none of them reaches the paper.
TEST(PrintedBeforeARun, NoResultLinesAreInvented)
{
    // Built without the Printed fixture, whose constructor replaces the design captions that this
    // test looks for.
    model::ProgramState s;
    MiscellaneaPanel p;
    for (int target : {AnalysisTarget::CrackGrowth, AnalysisTarget::TolerableCrack, AnalysisTarget::CriticalCrack}) {
        // Adds the target to a failure message, since the checks in the loop read the same for all
        // three.
        SCOPED_TRACE(target);
        s.analysisOptions.target = static_cast<model::int16>(target);
        s.geometry.ellipticalCrack = 1;
        RefreshMiscellanea(s, p, PanelWindow{});
        RecordingSurface out(1000, 707);
        out.setRole(SurfaceRole::PageImage);
        PrintMiscellanea(out, s, p);
        for (const auto &op : out.ops) {
            EXPECT_EQ(op.text.find("1.2345E+6"), std::string::npos) << op.text;
            EXPECT_EQ(op.text.find("0.2345"), std::string::npos) << op.text;
            // Bold together with Fatigue marks the result line of crack growth, so this catches it
            // even if its number were different.
            EXPECT_FALSE(op.font.bold && op.text.find("Fatigue") != std::string::npos) << op.text;
        }
    }
    // A run shows its result: the same page then prints it.
    s.analysisOptions.target = AnalysisTarget::CrackGrowth;
    // The loop left the critical crack as the target, so the panel is refreshed for crack growth
    // first. The caption and visibility come after it, in the order a run would set them on a
    // refreshed panel.
    RefreshMiscellanea(s, p, PanelWindow{});
    p.setCaption(p.Result, "Fatigue Life =   4.100E+5  [cyc]");
    p.Result.visible = true;
    RecordingSurface out(1000, 707);
    out.setRole(SurfaceRole::PageImage);
    PrintMiscellanea(out, s, p);
    // The counterpart of the loop: it proves that the line was missing because the label was
    // hidden, and not because the page lacks it.
    EXPECT_TRUE(std::any_of(out.ops.begin(), out.ops.end(),
                            [](const DrawOp &op) { return op.text == "Fatigue Life =   4.100E+5  [cyc]" && op.font.bold; }));
}
