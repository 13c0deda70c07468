/*
 * Checks the wording, order and columns of the summary for the analysis targets, load kinds,
 * geometries and unit systems. Most tests start from plateUnderSpectrum, change a few fields and
 * let the summary helper run BuildSummary into a PrintWriter, then look for whole lines or line
 * starts. BuildSummary also writes to the state it is given (load word, display factor, life), so
 * some tests read the state after the call, and settings such as units last until they are set
 * back. The final tests cover the file writer's messages when it fails and the drawing operations
 * sent to a printer surface.
 */
#include "reports/summary.h"

#include "materialdb/filetest_support.h"
#include "report_fixture.h"
#include "montecarlo/tags.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "units/units.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zemlo;
using zemlo::testing::ScratchFolder;
using zemlo::testing::readBytes;
using reports::SummaryMedium;

namespace {

using zemlo::reports::test::c15;
using zemlo::reports::test::linesOf;

// A deterministic crack growth run of a semi-elliptical surface crack in a
// plate under a spectrum, in SI units.
model::ProgramState plateUnderSpectrum()
{
    model::ProgramState s;
    s.jobInfo.makerLabel = "Maker";
    s.jobInfo.subject = "Test plate";
    s.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
    s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    s.analysisOptions.loadingOptionTag = "R-R";
    s.analysisOptions.growthMethodTag = "/C-C";
    s.analysisOptions.meanStressTag = "MSE(+)";
    s.materialData.name = "Steel";
    s.materialData.stressRatio = 0.1f;
    s.nominal.kc = 80;
    s.nominal.c = 6.9e-12;
    s.nominal.n = 3;
    // Nominal values hold the input and s.crack the result: the initial crack prints with a/c =
    // 0.5 from aspectRatio, the final one with a/c = 0.8 from crack.aspect.
    s.nominal.kth = 4;
    s.nominal.initialCrack = 0.5;
    s.nominal.aspectRatio = 0.5;
    s.loadingData.name = "Spec A";
    // The batch is the index into the loadingDatabase arrays, which is why element 1 is filled
    // here and in the tests below.
    s.loadingData.batch = 1;
    s.loadingData.maxStress = 50;
    s.loadingData.minStress = -50;
    s.loadingDatabase.spectrumVolume[1] = 1000;
    s.loadingDatabase.levelCount[1] = 8;
    s.crack.depth = 8.0;
    s.crack.aspect = 0.8;
    // Element 1 holds cycles, 2 blocks and 3 hours. The hours stay zero because the batch has no
    // record time yet.
    s.runResult.life = {0.0f, 123456.0f, 246.9f, 0.0f};
    // At least one decimal and at most five, so 8 prints as 8.0 and 0.5 as 0.5.
    s.units.lengthFormat = "####0.0####";
    return s;
}


// The state goes in by reference so that a test can see what BuildSummary stores in it. No table
// callback is passed, so a K-a summary built here ends without its table.
std::vector<std::string> summary(model::ProgramState &s, SummaryMedium medium = SummaryMedium::File,
                                 const std::string &fit = "Distrib:  No Fit")
{
    platform::PrintWriter w;
    reports::BuildSummary(s, w, medium, {"12-14-2026", fit});
    return linesOf(w.text());
}

// Compares whole lines, trailing blanks included; "n = 1000 " and "n = 1000" are different lines.
bool has(const std::vector<std::string> &lines, const std::string &line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool hasStart(const std::vector<std::string> &lines, const std::string &start)
{
    // Searching backwards from position 0 can only match at the start of the line, so text further
    // along does not count.
    for (const auto &l : lines)
        if (l.rfind(start, 0) == 0)
            return true;
    return false;
}

} // namespace

// The whole summary of the plate, written out by hand from the line model.
TEST(Summary, PlateUnderSpectrumLineByLine)
{
    // c15 is the 14 blanks in front of column 15. Lines with their own blanks, such as the program
    // name after 20, start in another column.
    model::ProgramState s = plateUnderSpectrum();
    const std::vector<std::string> expected = {
        c15 + "Maker" + std::string(25, ' ') + "12-14-2026",
        "",
        c15 + std::string(40, '-'),
        std::string(20, ' ') + "PROGRAM  >>> Z E M L O <<< ",
        c15 + std::string(40, '-'),
        "",
        c15 + "SUBJECT:   Test plate",
        "",
        c15 + "MATERIAL DATA:  Steel",
        c15 + std::string(14, '-'),
        c15 + "Fracture Toughness [MPa,m]   Kc = 80.0 ",
        c15 + "CRACK GROWTH RATE (Paris)-da/dN [m/cyc]:",
        c15 + "Constant" + std::string(22, ' ') + "C = 6.9E-12",
        c15 + "Exponent" + std::string(22, ' ') + "n = 3.0",
        c15 + "Threshold SIF (range)" + std::string(7, ' ') + "Kth = 4.0",
        c15 + "Stress Ratio" + std::string(18, ' ') + "R = 0.1",
        "",
        c15 + "LOADING DATA:  Spec A - (SPECTRUM)",
        c15 + std::string(13, '-'),
        c15 + "No. of CYCLES" + std::string(15, ' ') + "  N = 1000",
        c15 + "No. of LEVELS" + std::string(15, ' ') + " NS = 8",
        c15 + "Max STRESS [MPa]" + std::string(10, ' ') + " Smax = 50.0",
        c15 + "Min STRESS [MPa]" + std::string(10, ' ') + " Smin = -50.0",
        "",
        c15 + "CRACK LOADING: Linear",
        std::string(29, ' ') + "S1/Sref = 1.0",
        std::string(29, ' ') + "S2/Sref = 1.0",
        "",
        c15 + "SPECIMEN & CRACK DATA:",
        c15 + std::string(22, '-'),
        c15 + "GEOMETRY:      PLATE",
        c15 + "THICKNESS:     t [mm] = 10.0",
        c15 + "CRACK SHAPE:   SEMI-ELLIPTICAL",
        c15 + "               (a/c = 0.5) ",
        "",
        c15 + "INITIAL CRACK DEPTH  ai [mm] = 0.5 ",
        c15 + "FINAL CRACK DEPTH    af [mm] = 8.0",
        c15 + "               (a/c = 0.8)",
        "",
        c15 + "FATIGUE LIFE:",
        c15 + std::string(13, '-'),
        c15 + "ANALYSIS OPTION:  Paris/R-R/C-C/MSE(+)",
        "",
        c15 + "No. of CYCLES:   N = 1.23456E+5",
        c15 + "No. of BLOCKS:  BL = 2.46900E+2",
    };
    EXPECT_EQ(summary(s), expected);
    // The word is derived from the load quantity's name during the call and stays in the state.
    EXPECT_EQ(s.loadQuantity.reportWord, "STRESS");

    // With the batch's record time the hours line follows.
    s.loadingDatabase.recordTime[1] = 30;
    // In a deterministic run the stored hours are printed as they are; the record time only
    // decides whether the line appears.
    s.runResult.life[3] = 123.45f;
    const auto withHours = summary(s);
    // Exactly one line more, so the record time must not disturb any other block.
    ASSERT_EQ(withHours.size(), expected.size() + 1);
    EXPECT_EQ(withHours.back(), c15 + "No. of HOURS:    T = 1.23450E+2");
}

TEST(Summary, ConstantLoadingAndStrain)
{
    model::ProgramState s = plateUnderSpectrum();
    s.analysisOptions.loadingKind = model::LoadingKind::Constant;
    auto lines = summary(s);
    EXPECT_TRUE(has(lines, c15 + "LOADING DATA:  Spec A - (CONSTANT)"));
    // The two blanks after CYCLES tell the spectrum's cycle count from the life line "No. of
    // CYCLES:", which constant loading keeps.
    EXPECT_FALSE(hasStart(lines, c15 + "No. of CYCLES  "));
    EXPECT_FALSE(hasStart(lines, c15 + "No. of BLOCKS"));
    EXPECT_TRUE(hasStart(lines, c15 + "No. of CYCLES:   N = "));

    // Strain: micro-strain, factor 1 with a history, 1e6 / E without.
    s.loadQuantity.name = "Strain ";
    // Kept as a stress in the state; the display factor makes it micro-strain when it is printed.
    s.loadingData.maxStress = 0.001f;
    s.loadingDatabase.historyPointCount[1] = 0;
    // A writer of its own instead of the summary helper, because the micro sign is checked as a
    // raw byte.
    platform::PrintWriter w;
    reports::BuildSummary(s, w, SummaryMedium::File, {"12-14-2026", ""});
    EXPECT_NE(w.bytes().find("Max STRAIN [\xB5str]"), std::string::npos); // byte 181
    // The modulus is the state's default of 210000, so the factor is about 4.76.
    EXPECT_FLOAT_EQ(s.loadQuantity.displayFactor, 1e6f / 210000.0f);
    EXPECT_NE(w.bytes().find("E = 210000"), std::string::npos); // the modulus line of strain loading
    s.loadingDatabase.historyPointCount[1] = 500;
    // Called only for the factor it stores; the lines are not needed.
    summary(s);
    EXPECT_FLOAT_EQ(s.loadQuantity.displayFactor, 1.0f);
}

TEST(Summary, KaDiagramTarget)
{
    model::ProgramState s = plateUnderSpectrum();
    s.analysisOptions.target = model::AnalysisTarget::KaDiagram;
    // Set by the callback below, which stands in for the table section and writes nothing, so the
    // checks see only the lines of the summary itself.
    bool appended = false;
    platform::PrintWriter w;
    reports::BuildSummary(s, w, SummaryMedium::File, {"12-14-2026", ""},
                          [&](model::ProgramState &, platform::PrintWriter &, SummaryMedium) { appended = true; });
    const auto lines = linesOf(w.text());
    EXPECT_TRUE(appended);
    EXPECT_FALSE(hasStart(lines, c15 + "MATERIAL DATA"));
    // The heading's empty line, then the loading line with Sref.
    ASSERT_GT(lines.size(), 11u);
    // The heading ends with an empty line at index 7. Here a second one follows at index 8, where
    // other targets begin the material block, and the loading line moves to index 9.
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], c15 + "LOADING DATA:  Sref = 50.0 MPa");
    EXPECT_EQ(lines[10], c15 + std::string(13, '-'));
    EXPECT_FALSE(hasStart(lines, c15 + "Max "));
    EXPECT_FALSE(hasStart(lines, c15 + "FATIGUE LIFE"));
    // An absolute crack loading: the hyphens from column 43 on the same line.
    s.crackLoading.valueMode = model::TableMode::Absolute;
    const auto absolute = summary(s);
    EXPECT_EQ(absolute[9], c15 + "LOADING DATA:  " + std::string(13, ' ') + std::string(13, '-'));
    // 14 blanks, 15 characters of "LOADING DATA:  " and 13 more blanks come to 42, so the first
    // hyphen has index 42, which is column 43.
    EXPECT_EQ(absolute[9].find('-'), 42u);

    // The embedded crack's K-a load is the crack loading's reference stress,
    // as the a-K file and the diagram name it; only a specimen's is a force.
    s.crackLoading.valueMode = model::TableMode::Relative;
    // Geometry changes carry over, so the specimen check further down still has the embedded crack
    // case set here.
    s.geometry.componentClass = model::GeometryClass::EmbeddedCrack;
    s.geometry.crackCase = model::CrackCase::Embedded;
    EXPECT_TRUE(has(summary(s), c15 + "LOADING DATA:  Sref = 50.0 MPa"));
    s.geometry.componentClass = model::GeometryClass::StandardSpecimen;
    EXPECT_TRUE(has(summary(s), c15 + "LOADING DATA:  F = 50.0 kN"));
}

TEST(Summary, ProbabilisticCrackGrowth)
{
    model::ProgramState s = plateUnderSpectrum();
    s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    // Element 1 belongs to C and element 9 to the scaling factor k, as the braces in the lines
    // below show.
    s.randomVars.type[1] = model::code(model::DistributionType::LogNormal);
    s.randomVars.cov[1] = 0.1f;
    s.randomVars.type[9] = model::code(model::DistributionType::Weibull);
    s.randomVars.cov[9] = 0.2f;
    auto &r = s.mcsResults;
    r.sampleCount = 1000;
    r.finiteCount = 990;
    r.reliability = 0.999;
    // A life in blocks, from which the summary derives the cycles and hours.
    r.referenceLife = 200;
    s.growthLoop.cyclesPerBlock = 500;
    s.loadingDatabase.recordTime[1] = 30;
    const auto lines = summary(s, SummaryMedium::File, "Fit:  Log-norm");
    EXPECT_TRUE(has(lines, c15 + "Constant" + std::string(22, ' ') + "C = 6.9E-12 {L10}"));
    // The exponent was given no distribution, so its braces hold an en dash instead of a letter
    // and a percentage.
    EXPECT_TRUE(has(lines, c15 + "Exponent" + std::string(22, ' ') + "n = 3.0 {" + montecarlo::kEnDash + "}"));
    EXPECT_TRUE(has(lines, c15 + "Scaling factor" + std::string(14, ' ') + "  k = 1.0 {W20}"));
    EXPECT_TRUE(has(lines, c15 + "Sampling:    n = 1000 "));
    EXPECT_TRUE(has(lines, c15 + "Failures:    F = 990 "));
    // 1000 samples less 990 finite ones.
    EXPECT_TRUE(has(lines, c15 + "Suspensions: S = 10 "));
    EXPECT_TRUE(has(lines, c15 + "Fit:  Log-norm"));
    // 1 - 0.999, always in exponent form.
    EXPECT_TRUE(has(lines, c15 + "Failure Probability:  Pf = 1.00E-3"));
    // The reference life in cycles, blocks and hours.
    EXPECT_EQ(s.runResult.life[1], 100000.0f);
    // These replace the life stored by plateUnderSpectrum: 200 blocks x 500 cycles = 100000
    // cycles, and 200 x 30 / 60 = 100 hours, the record time being in minutes.
    EXPECT_EQ(s.runResult.life[2], 200.0f);
    EXPECT_EQ(s.runResult.life[3], 100.0f);
    EXPECT_TRUE(has(lines, c15 + "No. of CYCLES:   N = 1.00000E+5"));
    EXPECT_TRUE(has(lines, c15 + "No. of HOURS:    T = 1.00000E+2"));
    // Growth to a final crack leaves this line out in a probabilistic run; under the final-life
    // criterion below it comes back with the reference value.
    EXPECT_FALSE(hasStart(lines, c15 + "FINAL CRACK"));

    // A dependent C: one value from the C-n correlation and "{C}".
    s.randomVars.type[1] = model::code(model::DistributionType::Dependent);
    s.cnCorrelation = {-6.63f, -1.19f};
    // log10 C = -6.63 - 1.19 x 3 = -10.2, so C = 6.31E-11. The nominal 6.9E-12 plays no part.
    EXPECT_TRUE(hasStart(summary(s), c15 + "Constant" + std::string(22, ' ') + "C = 6.31E-11 {C}"));

    // The final-life criterion: the reference value is a crack size.
    s.runSettings.endCriterion = model::EndCriterion::FinalLife;
    // Sevens in each place show two things: the 6.5 below comes from referenceLife, and the life
    // is not recalculated as it is for a growth life.
    s.runResult.life = {0, 7, 7, 7};
    r.referenceLife = 6.5f;
    const auto finalLife = summary(s);
    EXPECT_TRUE(has(finalLife, c15 + "FINAL CRACK DEPTH    af [mm] = 6.5"));
    EXPECT_FALSE(hasStart(finalLife, c15 + "No. of CYCLES:"));
    EXPECT_EQ(s.runResult.life[1], 7.0f); // left alone
}

TEST(Summary, CrackSizeTargets)
{
    model::ProgramState s = plateUnderSpectrum();
    s.analysisOptions.target = model::AnalysisTarget::CriticalCrack;
    s.runResult.limitRelation = "=";
    s.runResult.limitSize = 12.5;
    s.runResult.limitMarker = " (BF)";
    auto lines = summary(s);
    // The result is the last line but one, with a closing rule of 15 hyphens after it. The marker
    // supplies the blank before its bracket.
    EXPECT_EQ(lines[lines.size() - 2], c15 + "CRITICAL CRACK:   a [mm] = 12.5 (BF)");
    EXPECT_EQ(lines.back(), c15 + std::string(15, '-'));

    // Probabilistic: the fracture probability in its own pattern, and the
    // reference crack size itself.
    s.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    s.mcsResults.reliability = 0.99;
    s.mcsResults.referenceLife = 12.25f;
    // A life that must not turn up as the crack size, which comes from referenceLife.
    s.runResult.life[1] = 999;
    lines = summary(s);
    EXPECT_TRUE(has(lines, c15 + "Fracture Probability:  Pf = 1.00E-2"));
    // Three significant digits, as the results page shows them, not one.
    for (const auto &[reliability, shown] : {std::pair{0.99875, "1.25E-3"}, std::pair{0.9651, "3.49E-2"}}) {
        // The complements are 1 - 0.99875 = 0.00125 and 1 - 0.9651 = 0.0349; rounded to one digit
        // they would lose the part checked here.
        s.mcsResults.reliability = reliability;
        EXPECT_TRUE(has(summary(s), c15 + "Fracture Probability:  Pf = " + shown)) << shown;
    }
    // Back to 0.99, because the tolerable crack check at the end expects 1.00E-2 again. The next
    // check still uses the lines built before the loop.
    s.mcsResults.reliability = 0.99;
    EXPECT_TRUE(has(lines, c15 + "CRITICAL CRACK:       af = 12.25 mm"));
    // The printer gives the same 12.25 in exponent form and puts the unit right behind it, while
    // the file has a plain number and a blank.
    EXPECT_TRUE(has(summary(s, SummaryMedium::Printer), c15 + "CRITICAL CRACK:       af = 1.22500E+1mm"));
    s.analysisOptions.target = model::AnalysisTarget::TolerableCrack;
    lines = summary(s);
    EXPECT_TRUE(has(lines, c15 + "ALLOWABLE CRACK:"));
    // The same reference value now counts as the initial crack, since a tolerable crack is the
    // size a run may start from.
    EXPECT_TRUE(has(lines, c15 + "INITIAL CRACK:        ai = 12.25 mm"));
    EXPECT_TRUE(has(lines, c15 + "Failure Probability:  Pf = 1.00E-2"));
}

TEST(Summary, Geometries)
{
    model::ProgramState s = plateUnderSpectrum();
    // A US cylinder.
    s.geometry.componentClass = model::GeometryClass::Cylinder;
    s.geometry.cylinderSide = 1;
    s.geometry.cylinderCase = 1;
    // Sets the labels and the factors together: the 10 mm wall becomes 10 / 25.4 = 0.39 in, and US
    // numbers follow the equals sign without a blank.
    units::setUnitSystem(s.units, model::UnitSystem::US);
    auto lines = summary(s);
    EXPECT_TRUE(has(lines, c15 + "DIMENSIONS:    t [in] =0.39"));
    EXPECT_TRUE(has(lines, c15 + "               Ri[in] =3.94"));
    EXPECT_TRUE(has(lines, c15 + "CRACK SHAPE:   INTERNAL AXIAL SEMI-ELL."));
    // The unit system stays in the state, so SI has to be restored before the checks that follow.
    units::setUnitSystem(s.units, model::UnitSystem::SI);
    EXPECT_TRUE(has(summary(s), c15 + "DIMENSIONS:    t [mm] = 10.0"));

    // The embedded crack: dimensions, t*, no SCF and no crack shape.
    s.geometry.componentClass = model::GeometryClass::EmbeddedCrack;
    lines = summary(s);
    EXPECT_TRUE(has(lines, c15 + "DIMENSIONS:    W & t = inf"));
    EXPECT_TRUE(has(lines, c15 + "THICKNESS:     t* [mm] = 100.0"));
    // On the printer this line keeps two trailing blanks that the file does not have.
    EXPECT_TRUE(has(summary(s, SummaryMedium::Printer), c15 + "THICKNESS:     t* [mm] = 100.0  "));
    EXPECT_TRUE(has(lines, c15 + "(t*) scales crack loading"));
    EXPECT_FALSE(hasStart(lines, c15 + "CRACK SHAPE"));

    // A cruciform joint: the weld name and its case joined without a blank.
    s.geometry.componentClass = model::GeometryClass::WeldedJoint;
    s.geometry.weldType = model::WeldType::Cruciform;
    EXPECT_TRUE(has(summary(s), c15 + "CRACK CASE:    CRUCIFORM JOINTJOINT - LACK OF PENETRATION"));
    // A stiffener shows its SCF; a plate committed after it does not.
    s.geometry.weldType = model::WeldType::Stiffener;
    EXPECT_TRUE(has(summary(s), c15 + "SCF:  (C)Kt =  1.0 "));
    s.geometry.componentClass = model::GeometryClass::Plate;
    // The summary must follow the committed geometry; a weld that is only in displayGeometry may
    // not bring the SCF line back.
    s.displayGeometry.componentClass = model::GeometryClass::WeldedJoint;
    EXPECT_FALSE(hasStart(summary(s), c15 + "SCF:"));

    // Plate edge cracks: constrained edges on their own line in the file, free edges an empty line.
    s.geometry.crackCase = model::CrackCase::Edge;
    // Crack case and flag are set together, as an edge crack has no a/c ratio to show.
    s.geometry.ellipticalCrack = 0;
    s.geometry.cornerPlane = 1;
    s.geometry.edgeSupport = model::EdgeSupport::FrontConstrained;
    lines = summary(s);
    auto it = std::find(lines.begin(), lines.end(), c15 + "CRACK SHAPE:   EDGE");
    ASSERT_NE(it, lines.end());
    // Without the 14 leading blanks, because in the file the note starts a line of its own at
    // column 1.
    EXPECT_EQ(*(it + 1), "- FRONT EDGE CONSTRAINED");
    EXPECT_TRUE(has(lines, c15 + "WIDTH:         W [mm] = 100.0"));
    s.geometry.edgeSupport = model::EdgeSupport::FreeEdges;
    lines = summary(s);
    // Assigning to lines has invalidated the earlier iterator, so the line is looked up again.
    it = std::find(lines.begin(), lines.end(), c15 + "CRACK SHAPE:   EDGE");
    ASSERT_NE(it, lines.end());
    EXPECT_EQ(*(it + 1), "");
    EXPECT_FALSE(has(summary(s, SummaryMedium::Printer), "- FRONT EDGE CONSTRAINED"));

    // An in-plane corner crack prints the same final crack twice.
    s.geometry.crackCase = model::CrackCase::Corner;
    s.geometry.cornerPlane = model::CornerPlane::InPlane;
    // Two calls on the same state show that the corner crack's conversion is not stored: 8.0 x 0.8
    // = 6.4 would otherwise shrink to 5.12 the second time.
    const auto first = summary(s), second = summary(s);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(has(first, c15 + "FINAL CRACK DEPTH    af [mm] = 6.4"));
}

TEST(Summary, TwoParameterModelLines)
{
    model::ProgramState s = plateUnderSpectrum();
    // The flag brings in the cyclic strength, hardening and Poisson lines, whose values here are
    // the state's defaults.
    s.analysisOptions.jxModel = 1;
    s.analysisOptions.law = model::GrowthLaw::TwoParam;
    s.daDnSegments.count = 2;
    auto lines = summary(s);
    EXPECT_TRUE(has(lines, c15 + "Cyclic Strength Coeff. [MPa]  K'= 1000.0 "));
    EXPECT_TRUE(has(lines, c15 + "Cyclic Strain Hardening Exp., n'=  0.2"));
    EXPECT_TRUE(has(lines, c15 + "Poisson's Ratio               v =   0.3"));
    // The first exponent is the nominal n and the second belongs to the second segment; the pair
    // appears because the segment count is 2.
    EXPECT_TRUE(has(lines, c15 + "Exponent" + std::string(22, ' ') + "n = 3.0/3.2"));
    EXPECT_TRUE(has(lines, c15 + "Material's Constant" + std::string(11, ' ') + "p = 0.5"));
    lines = summary(s, SummaryMedium::Printer);
    // The printer sets the same values with different blanks, so each medium needs its own
    // expected text.
    EXPECT_TRUE(has(lines, c15 + "Cyclic Strength Coeff. [MPa]  K' = 1000.0 "));
    EXPECT_TRUE(has(lines, c15 + "Poisson's Ratio" + std::string(15, ' ') + " v = 0.3"));
}

TEST(SummaryFile, WritesWholeAndKeepsTheOldOneOnFailure)
{
    ScratchFolder dir;
    platform::ScriptedHost host;
    // While the scope lives, messages go to the scripted host, where they can be counted. It is
    // declared after the host and so is destroyed before it.
    platform::HostScope scope(host);
    model::ProgramState s = plateUnderSpectrum();
    const std::string path = dir.file("summary.txt");
    ASSERT_TRUE(reports::WriteSummaryFile(s, path, {"12-14-2026", ""}));
    // Another date tells the second summary from the first, so text left over from an append or a
    // partial overwrite would show.
    ASSERT_TRUE(reports::WriteSummaryFile(s, path, {"12-15-2026", ""}));
    const std::string text = readBytes(path);
    EXPECT_EQ(text.rfind(c15 + "Maker", 0), 0u);
    EXPECT_EQ(text.find("12-14-2026"), std::string::npos); // only the second summary
    EXPECT_TRUE(host.messages.empty());

    // A folder under the name: the message names it once, then the reason.
    const std::string folder = dir.file("a folder.txt");
    // A folder under the target name makes the write fail for any user, unlike the permission
    // check below.
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(reports::WriteSummaryFile(s, folder, {"12-14-2026", ""}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Can't write the summary to " + folder + ":\rPath/File access error");
    // Emptied so that the next failure can be counted as exactly one message.
    host.messages.clear();

    // A read-only folder: a message, no file, nothing replaced.
    if (::geteuid() != 0) {
        // Root ignores permission bits, so this part is skipped for it. The execute bit stays on
        // because exists() needs it to look up a name in the folder.
        std::filesystem::permissions(dir.folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        // An expectation and not an assertion: a failure here must not return before the
        // permissions are restored.
        EXPECT_FALSE(reports::WriteSummaryFile(s, dir.file("new.txt"), {"12-14-2026", ""}));
        EXPECT_EQ(host.messages.size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(dir.file("new.txt")));
        std::filesystem::permissions(dir.folder(), std::filesystem::perms::owner_all); // for the clean-up
    }
}

// On the printer: "Courier" 10, 30 mm down for crack growth, 20 mm otherwise, one line per statement.
TEST(SummaryPrinter, CourierFromTheStartHeight)
{
    model::ProgramState s = plateUnderSpectrum();
    platform::RecordingSurface printer(1240, 1754, 1440.0 / 150); // A4 at 150 dpi
    printer.setRole(platform::SurfaceRole::Printer);
    reports::PrintSummary(s, printer, {"12-14-2026", ""});
    // An assertion, because front() on an empty list would be undefined.
    ASSERT_FALSE(printer.ops.empty());
    const auto &first = printer.ops.front();
    EXPECT_EQ(first.kind, platform::DrawOp::Kind::Text);
    EXPECT_EQ(first.font.name, "Courier");
    EXPECT_EQ(first.font.size, 10);
    // Positions are in millimetres, and this state's target is crack growth, so the text starts at
    // 30.
    EXPECT_NEAR(first.y1, 30, 1e-9);
    EXPECT_EQ(first.x1, 0);
    EXPECT_EQ(first.text, c15 + "Maker" + std::string(25, ' ') + "12-14-2026");
    int texts = 0;
    for (const auto &op : printer.ops)
        texts += op.kind == platform::DrawOp::Kind::Text;
    // One text operation for each line, empty ones included, compared with the printer's version
    // of the summary since the file's can differ.
    EXPECT_EQ(texts, static_cast<int>(summary(s, SummaryMedium::Printer).size()));
    s.analysisOptions.target = model::AnalysisTarget::CriticalCrack;
    // Emptied so that front() is the first line of the second summary and not still that of the
    // first.
    printer.ops.clear();
    reports::PrintSummary(s, printer, {"12-14-2026", ""});
    EXPECT_NEAR(printer.ops.front().y1, 20, 1e-9);
    for (const auto &op : printer.ops)
        EXPECT_NE(op.kind, platform::DrawOp::Kind::EndDoc); // the caller ends the job
}
