// The summary against golden files, byte for byte: a fixed date, a plate
// with a surface crack and variations of it for each block and target.
#include "report_fixture.h"

#include "platform/files/textfile.h"
#include "reports/sif_table.h"
#include "reports/summary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace zemlo::reports {
namespace {

using namespace zemlo::model;
using test::golden;
using test::plateProblem;
using SummaryKind = SummaryMedium;

// Rows of "kvera.res" as the writer writes them.
struct SifRow {
    double a;
    // kC and fC stay zero in three-number rows, where summaryText does not write them.
    float kA, fA, kC = 0.0f, fC = 0.0f;
};
// The flag decides whether summaryText writes three or five numbers a row. It has to fit the
// geometry in the state, because the reader refuses five-number rows for a plate edge crack;
// ka_absolute therefore pairs Edge with threeNumberRows.
struct SifRows {
    std::vector<SifRow> rows;
    bool fiveNumbers = false;
};

// A fixed date keeps the bytes the same from one run to the next.
const std::string kDate = "07-03-2026";

SifRows twoPointRows()
{
    return {{{0.5, 10.25f, 0.712f, 8.5f, 0.655f},
             {1.0, 14.5f, 0.731f, 12.75f, 0.69f},
             {1.5, 17.75f, 0.75f, 16.0f, 0.701f}},
            true};
}

SifRows threeNumberRows()
{
    // The last step is 0.25 after a step of 1, and the table ends at 2.25, the final depth that
    // ka_absolute sets.
    return {{{1.0, 12.5f, 1.122f}, {2.0, 18.25f, 1.15f}, {2.25, 19.5f, 1.163f}}, false};
}

// The summary's lines as the file (or the printer) gets them; the K-a
// target's table comes from "kvera.res" written from `rows`.
std::string summaryText(ProgramState s, SummaryKind kind, const SifRows &rows)
{
    // One folder serves every case in the process. Each call truncates and rewrites "kvera.res",
    // so a case never sees the rows of the one before it.
    static const testing::ScratchFolder scratch;
    const std::string folder = scratch.file("");
    s.dataPaths.workFolder = folder;
    {
        // The inner block closes the stream, so the rows are on disk before BuildSummary reads
        // them. Binary mode keeps CR LF as written on any platform.
        std::ofstream out(folder + "kvera.res", std::ios::binary);
        // These five heading lines are the same for every case, even when the state describes an
        // edge crack or another component.
        out << "\"Job\"\r\nPLATE\r\nSEMI-ELLIPTICAL CRACK \r\n\"CRACK LOADING: Linear\"\r\nSTRESS [MPa] = 50 \r\n";
        for (const SifRow &r : rows.rows) {
            // Numbers are separated by two blanks, with one blank at each end of the row: " 0.5
            // 10.25  0.712  8.5  0.655 ".
            out << " " << r.a << "  " << r.kA << "  " << r.fA;
            if (rows.fiveNumbers)
                out << "  " << r.kC << "  " << r.fC;
            out << " \r\n";
        }
    }
    SummaryValues values;
    values.date = kDate;
    platform::PrintWriter out;
    BuildSummary(s, out, kind, values, SifTableSection);
    // Raw bytes, not decoded text: in a strain summary the micro sign is the single byte 181.
    return out.bytes();
}

// Leaves the target and the end criterion alone, so a case sets those itself. Anything it does
// set, such as type[1], must be overridden after this call.
void probabilistic(ProgramState &s)
{
    s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    s.randomVars.type[1] = 2;  // log-normal C
    // A fraction that the summary shows as a percentage behind the distribution's letter;
    // summary_test has a log-normal 0.1 as {L10}.
    s.randomVars.cov[1] = 0.3f;
    s.randomVars.type[3] = 1;  // normal Kc
    s.randomVars.cov[3] = 0.1f;
    s.randomVars.type[7] = 3;  // Weibull initial crack
    s.randomVars.cov[7] = 0.25f;
    s.mcsResults.sampleCount = 1000;
    // The remaining 1000 - 987 = 13 samples count as suspensions.
    s.mcsResults.finiteCount = 987;
    // Shown as its complement, 1 - 0.99875 = 1.25E-3.
    s.mcsResults.reliability = 0.99875;
    // What this value means depends on the case. For a growth life it is in blocks, so 2.5 blocks
    // of 40000 cycles give 100000 cycles; for the crack size targets and the final-life criterion
    // it is a crack size.
    s.mcsResults.referenceLife = 2.5f;
    s.growthLoop.cyclesPerBlock = 40000;
}

// rows stays empty except for the K-a targets, whose table is read back from the file.
struct GoldenCase {
    const char *name;
    SummaryKind kind;
    std::function<void(ProgramState &)> change;
    SifRows rows{};
};

class SummaryGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SummaryGolden, MatchesTheFileByteForByte)
{
    const GoldenCase &c = GetParam();
    // Each case changes a fresh state, so the order of the cases does not matter.
    ProgramState s = plateProblem();
    c.change(s);
    const std::string actual = summaryText(s, c.kind, c.rows);
    EXPECT_EQ(actual, golden(c.name, actual)) << c.name;
}

// The medium changes the text and not just where it goes, for instance in the blanks around "K'
// =", so a golden file holds for one medium only.
const auto P = SummaryMedium::Printer;
const auto F = SummaryMedium::File;

INSTANTIATE_TEST_SUITE_P(
    Reports, SummaryGolden,
    ::testing::Values(
        GoldenCase{"plate_spectrum_hours.txt", F, [](ProgramState &) {}},
        GoldenCase{"plate_spectrum_no_hours.txt", F, [](ProgramState &s) { s.loadingDatabase.recordTime[3] = 0.0f; }},
        GoldenCase{"plate_constant.txt", P,
                   [](ProgramState &s) { s.analysisOptions.loadingKind = LoadingKind::Constant; }},
        GoldenCase{"ka_stress.txt", F,
                   [](ProgramState &s) { s.analysisOptions.target = AnalysisTarget::KaDiagram; }, twoPointRows()},
        GoldenCase{"ka_absolute.txt", P,
                   [](ProgramState &s) {
                       s.analysisOptions.target = AnalysisTarget::KaDiagram;
                       s.crackLoading.valueMode = TableMode::Absolute;
                       s.geometry.crackCase = CrackCase::Edge;
                       s.geometry.ellipticalCrack = 0;
                       s.crack.finalDepth = 2.25;
                   },
                   threeNumberRows()},
        GoldenCase{"strain_history.txt", F,
                   [](ProgramState &s) {
                       s.loadQuantity.name = "Strain ";
                       s.analysisOptions.loadingKind = LoadingKind::History;
                       // summary_test uses the loading batch as the index into these arrays, so
                       // the 3 has to agree with the batch that plateProblem sets.
                       s.loadingDatabase.historyPointCount[3] = 1200;
                       // With history points present the strain factor is 1, so the limits print
                       // as given.
                       s.loadingData.maxStress = 2000.0f;
                       s.loadingData.minStress = -500.0f;
                   }},
        GoldenCase{"strain_spectrum.txt", F,
                   [](ProgramState &s) {
                       s.loadQuantity.name = "Strain ";
                       // Without history points stress turns into micro-strain by 1e6 / E, here
                       // 1e6 / 200000 = 5.
                       s.materialData.youngsModulus = 200000.0f;
                   }},
        GoldenCase{"tolerable_deterministic.txt", F,
                   [](ProgramState &s) {
                       s.analysisOptions.target = AnalysisTarget::TolerableCrack;
                       s.runResult.limitRelation = "=";
                       s.runResult.limitSize = 3.125;
                       // The marker brings its own leading blank, because it is joined directly to
                       // the number.
                       s.runResult.limitMarker = " (BF)";
                   }},
        GoldenCase{"critical_deterministic.txt", P,
                   [](ProgramState &s) {
                       s.analysisOptions.target = AnalysisTarget::CriticalCrack;
                       s.runResult.limitRelation = ">";
                       s.runResult.limitSize = 12.5;
                   }},
        GoldenCase{"tolerable_probabilistic.txt", F,
                   [](ProgramState &s) {
                       probabilistic(s);
                       s.analysisOptions.target = AnalysisTarget::TolerableCrack;
                   }},
        GoldenCase{"critical_probabilistic.txt", F,
                   [](ProgramState &s) {
                       probabilistic(s);
                       s.analysisOptions.target = AnalysisTarget::CriticalCrack;
                   }},
        GoldenCase{"growth_probabilistic.txt", F, probabilistic},
        GoldenCase{"growth_final_life.txt", F,
                   [](ProgramState &s) {
                       probabilistic(s);
                       // With this criterion the reference value 2.5 is reported as the final
                       // crack size instead of a life.
                       s.runSettings.endCriterion = EndCriterion::FinalLife;
                   }},
        GoldenCase{"dependent_c.txt", P,
                   [](ProgramState &s) {
                       probabilistic(s);
                       // Replaces the log-normal type that probabilistic has just set, so it must
                       // come after that call.
                       s.randomVars.type[1] = -1;
                       // Intercept and slope of log10 C over n: for n = 3 this gives -8.5 - 3.6 =
                       // -12.1, or C = 7.94E-13.
                       s.cnCorrelation = {-8.5f, -1.2f};
                   }},
        GoldenCase{"cylinder_us.txt", P,
                   [](ProgramState &s) {
                       s.units.system = UnitSystem::US;
                       s.units.lengthFactor = 1.0f / 25.4f;
                       s.units.stressFactor = 0.145038f;
                       s.units.sifFactor = 0.910048f;
                       s.units.lengthLabel = "in";
                       s.units.rateLengthLabel = "in";
                       s.units.stressLabel = "ksi";
                       s.units.stressLabelBracketed = "[ksi]";
                       s.geometry.componentClass = GeometryClass::Cylinder;
                       s.geometry.cylinderSide = CylinderSide::External;
                       s.geometry.cylinderCase = CylinderCrackCase::AxialSemiElliptical;
                       // Dimensions are stored in mm in either unit system; with the factor above,
                       // 25.4 and 254 become 1 and 10 in.
                       s.dimensions.thickness[3] = 25.4;
                       s.dimensions.width[3] = 254.0;
                   }},
        GoldenCase{"embedded.txt", F,
                   [](ProgramState &s) {
                       s.geometry.componentClass = GeometryClass::EmbeddedCrack;
                       s.geometry.crackCase = CrackCase::Embedded;
                       // The element goes with the component class: 3 is set for the cylinder, 5
                       // here and 2 for the welded joint.
                       s.dimensions.thickness[5] = 40.0;
                   }},
        GoldenCase{"cruciform.txt", P,
                   [](ProgramState &s) {
                       s.geometry.componentClass = GeometryClass::WeldedJoint;
                       s.geometry.weldType = WeldType::Cruciform;
                       s.geometry.crackCase = CrackCase::Edge;
                       s.geometry.ellipticalCrack = 0;
                       s.dimensions.thickness[2] = 16.0;
                   }},
        GoldenCase{"edge_constrained.txt", F,
                   [](ProgramState &s) {
                       s.geometry.crackCase = CrackCase::Edge;
                       s.geometry.ellipticalCrack = 0;
                       s.geometry.cornerPlane = 1;
                       s.geometry.edgeSupport = EdgeSupport::BackConstrained;
                   }},
        GoldenCase{"edge_free.txt", F,
                   [](ProgramState &s) {
                       s.geometry.crackCase = CrackCase::Edge;
                       s.geometry.ellipticalCrack = 0;
                       s.geometry.cornerPlane = 1;
                       // With free edges the file has an empty line where a constrained edge would
                       // have its note.
                       s.geometry.edgeSupport = EdgeSupport::FreeEdges;
                   }},
        GoldenCase{"two_parameter.txt", F,
                   [](ProgramState &s) {
                       s.analysisOptions.jxModel = 1;
                       s.analysisOptions.growthMethodTag = "/C-C/JX";
                       s.materialData.lawName = "2-Param";
                       s.analysisOptions.law = GrowthLaw::TwoParam;
                       // Two segments make the summary show a pair of exponents, such as 3.0/3.2.
                       s.daDnSegments.count = 2;
                   }}),
    [](const ::testing::TestParamInfo<GoldenCase> &info) {
        std::string n = info.param.name;
        return n.substr(0, n.find('.'));
    });

} // namespace
} // namespace zemlo::reports
