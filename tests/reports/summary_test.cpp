#include "report_fixture.h"

#include "platform/host.h"
#include "platform/textfile.h"
#include "reports/summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace zemlo::reports {
namespace {

using namespace zemlo::model;
using test::golden;
using test::plateProblem;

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
    return {{{1.0, 12.5f, 1.122f}, {2.0, 18.25f, 1.15f}, {2.25, 19.5f, 1.163f}}, false};
}

SummaryInputs inputs(SifRows rows = {})
{
    SummaryInputs in;
    in.date = kDate;
    in.fitCaption = kNoFitCaption;
    in.readSifRows = [rows](const ProgramState &) { return rows; };
    return in;
}

std::string summaryText(ProgramState s, SummaryKind kind, const SummaryInputs &in)
{
    platform::PrintWriter out;
    WriteSummaryLines(s, kind, in, out);
    return out.bytes();
}

void probabilistic(ProgramState &s)
{
    s.analysisOptions.analysisKind = AnalysisKind::Probabilistic;
    s.randomVars.type[1] = 2;  // log-normal C
    s.randomVars.cov[1] = 0.3f;
    s.randomVars.type[3] = 1;  // normal Kc
    s.randomVars.cov[3] = 0.1f;
    s.randomVars.type[7] = 3;  // Weibull initial crack
    s.randomVars.cov[7] = 0.25f;
    s.mcsResults.sampleCount = 1000;
    s.mcsResults.finiteCount = 987;
    s.mcsResults.reliability = 0.99875;
    s.mcsResults.referenceLife = 2.5f;
    s.growthLoop.cyclesPerBlock = 40000;
}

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
    ProgramState s = plateProblem();
    c.change(s);
    const std::string actual = summaryText(s, c.kind, inputs(c.rows));
    EXPECT_EQ(actual, golden(c.name, actual)) << c.name;
}

const auto P = SummaryKind::Printer;
const auto F = SummaryKind::File;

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
                       s.loadingDatabase.historyPointCount[3] = 1200;
                       s.loadingData.maxStress = 2000.0f;
                       s.loadingData.minStress = -500.0f;
                   }},
        GoldenCase{"strain_spectrum.txt", F,
                   [](ProgramState &s) {
                       s.loadQuantity.name = "Strain ";
                       s.materialData.youngsModulus = 200000.0f;
                   }},
        GoldenCase{"tolerable_deterministic.txt", F,
                   [](ProgramState &s) {
                       s.analysisOptions.target = AnalysisTarget::TolerableCrack;
                       s.runResult.limitRelation = "=";
                       s.runResult.limitSize = 3.125;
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
                       s.runSettings.endCriterion = EndCriterion::FinalLife;
                   }},
        GoldenCase{"dependent_c.txt", P,
                   [](ProgramState &s) {
                       probabilistic(s);
                       s.randomVars.type[1] = -1;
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
                       s.dimensions.thickness[3] = 25.4;
                       s.dimensions.width[3] = 254.0;
                   }},
        GoldenCase{"embedded.txt", F,
                   [](ProgramState &s) {
                       s.geometry.componentClass = GeometryClass::EmbeddedCrack;
                       s.geometry.crackCase = CrackCase::Embedded;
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
                       s.geometry.edgeSupport = EdgeSupport::FreeEdges;
                   }},
        GoldenCase{"two_parameter.txt", F,
                   [](ProgramState &s) {
                       s.analysisOptions.jxModel = 1;
                       s.analysisOptions.growthMethodTag = "/C-C/JX";
                       s.materialData.lawName = "2-Param";
                       s.analysisOptions.law = GrowthLaw::TwoParam;
                       s.daDnSegments.count = 2;
                   }}),
    [](const ::testing::TestParamInfo<GoldenCase> &info) {
        std::string n = info.param.name;
        return n.substr(0, n.find('.'));
    });

TEST(Summary, StartsWithTheMakerLabelAndTheDateAtColumn45)
{
    const std::string text = summaryText(plateProblem(), SummaryKind::File, inputs());
    const std::string first = text.substr(0, text.find("\r\n"));
    EXPECT_EQ(first, std::string(14, ' ') + "ZEMLO 2.1" + std::string(21, ' ') + kDate);
}

TEST(Summary, StrainUnitIsTheMicroSignByte181)
{
    ProgramState s = plateProblem();
    s.loadQuantity.name = "Strain ";
    platform::PrintWriter out;
    WriteSummaryLines(s, SummaryKind::File, inputs(), out);
    EXPECT_NE(out.bytes().find("Max STRAIN [\xB5str]"), std::string::npos);
    // No history in the batch: micro-strain from stress through 1e6 / E.
    EXPECT_FLOAT_EQ(s.loadQuantity.displayFactor, 1e6f / 210000.0f);
    EXPECT_EQ(s.loadQuantity.reportWord, "STRAIN");
    s.loadingDatabase.historyPointCount[3] = 10;
    platform::PrintWriter again;
    WriteSummaryLines(s, SummaryKind::File, inputs(), again);
    EXPECT_FLOAT_EQ(s.loadQuantity.displayFactor, 1.0f);
}

TEST(Summary, InPlaneCornerCrackShowsTheSameFinalCrackEveryCopy)
{
    ProgramState s = plateProblem();
    s.geometry.crackCase = CrackCase::Corner;
    s.geometry.cornerPlane = CornerPlane::InPlane;
    s.crack.depth = 4.0;
    s.crack.aspect = 0.5;
    std::string texts[2];
    for (auto &t : texts) {
        platform::PrintWriter out;
        WriteSummaryLines(s, SummaryKind::Printer, inputs(), out);
        t = out.bytes();
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_NE(texts[0].find("DEPTH    af [mm] = 2.0 (ST)"), std::string::npos);
    EXPECT_DOUBLE_EQ(s.crack.depth, 4.0);
}

TEST(Summary, ProbabilisticLifeIsConvertedOnlyForALife)
{
    ProgramState s = plateProblem();
    probabilistic(s);
    platform::PrintWriter out;
    WriteSummaryLines(s, SummaryKind::File, inputs(), out);
    EXPECT_FLOAT_EQ(s.runResult.life[1], 100000.0f);
    EXPECT_FLOAT_EQ(s.runResult.life[2], 2.5f);
    EXPECT_FLOAT_EQ(s.runResult.life[3], 3.75f);

    // A tolerable crack's reference value is a crack size: printed as such,
    // RunResult.life left alone.
    ProgramState t = plateProblem();
    probabilistic(t);
    t.analysisOptions.target = AnalysisTarget::TolerableCrack;
    const auto before = t.runResult.life;
    platform::PrintWriter out2;
    WriteSummaryLines(t, SummaryKind::File, inputs(), out2);
    EXPECT_EQ(t.runResult.life, before);
    EXPECT_NE(out2.bytes().find("INITIAL CRACK:        ai = 2.5 mm"), std::string::npos);
}

TEST(Summary, ScfLineOnlyForAWeldedJoint)
{
    // A plate committed after a cover-plate joint keeps the weld type.
    ProgramState s = plateProblem();
    s.geometry.weldType = WeldType::CoverPlate;
    s.displayGeometry.componentClass = GeometryClass::WeldedJoint;
    s.displayGeometry.weldType = WeldType::CoverPlate;
    for (SummaryKind kind : {SummaryKind::Printer, SummaryKind::File})
        EXPECT_EQ(summaryText(s, kind, inputs()).find("SCF:"), std::string::npos);
    s.geometry.componentClass = GeometryClass::WeldedJoint;
    s.weldGeometry.scf[3] = 2.25f;
    EXPECT_NE(summaryText(s, SummaryKind::File, inputs()).find("SCF:  (C)Kt =  2.25 "), std::string::npos);
}

TEST(Summary, DisplayedGeometryOfAnotherFileDoesNotSteerTheFile)
{
    ProgramState s = plateProblem();
    s.displayGeometry.componentClass = GeometryClass::EmbeddedCrack;
    const std::string text = summaryText(s, SummaryKind::File, inputs());
    EXPECT_EQ(text.find("W & t = inf"), std::string::npos);
    EXPECT_NE(text.find("THICKNESS:     t [mm] = 12.5"), std::string::npos);
    EXPECT_NE(text.find("CRACK SHAPE:   SEMI-ELLIPTICAL"), std::string::npos);
}

struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("zemlo_reports_" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir()
    {
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(path);
    }
};

TEST(SummaryFile, WritingTwiceLeavesOnlyTheSecondSummary)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    TempDir dir;
    const std::string path = (dir.path / "sum.txt").string();
    ProgramState s = plateProblem();
    s.jobInfo.subject = "first";
    ASSERT_TRUE(WriteSummaryFile(s, path, inputs()));
    s.jobInfo.subject = "second";
    ASSERT_TRUE(WriteSummaryFile(s, path, inputs()));
    const std::string text = test::readBytes(path);
    EXPECT_EQ(text, summaryText(s, SummaryKind::File, inputs()));
    EXPECT_TRUE(host.messages.empty());
}

TEST(SummaryFile, UnwritableFolderGivesAMessageAndKeepsTheOldFile)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    TempDir dir;
    ProgramState s = plateProblem();
    // A folder that cannot be written: read-only, or (for root, who writes
    // anywhere) a plain file standing where the folder should be.
    std::string path = (dir.path / "sum.txt").string();
    ASSERT_TRUE(WriteSummaryFile(s, path, inputs()));
    const std::string old = test::readBytes(path);
    if (::geteuid() == 0)
        path = (dir.path / "sum.txt" / "sum.txt").string();
    else
        std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    s.jobInfo.subject = "changed";
    EXPECT_FALSE(WriteSummaryFile(s, path, inputs()));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(path), std::string::npos);
    EXPECT_EQ(test::readBytes((dir.path / "sum.txt").string()), old);
}

TEST(SummaryFile, MissingSifTableGivesAMessageAndNoFile)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    TempDir dir;
    const std::string path = (dir.path / "sum.txt").string();
    ProgramState s = plateProblem();
    s.analysisOptions.target = AnalysisTarget::KaDiagram;
    SummaryInputs in = inputs();
    in.readSifRows = [](const ProgramState &) -> SifRows {
        throw platform::RuntimeError(platform::ErrorCode::FileNotFound, "File not found\r/work/kvera.res");
    };
    EXPECT_FALSE(WriteSummaryFile(s, path, in));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find("kvera.res"), std::string::npos);

    platform::RecordingSurface printer(800, 1100);
    EXPECT_FALSE(PrintSummary(s, printer, in));
    EXPECT_TRUE(printer.ops.empty());
}

TEST(PrintSummary, CourierTenFromTheStartHeightOneDocument)
{
    struct Case {
        int16 target;
        double startMm;
    };
    for (const Case c : {Case{AnalysisTarget::CrackGrowth, 30.0}, Case{AnalysisTarget::CriticalCrack, 20.0}}) {
        ProgramState s = plateProblem();
        s.analysisOptions.target = c.target;
        platform::RecordingSurface printer(2480, 3508, 1440.0 / 300.0); // A4 at 300 dpi
        printer.setRole(platform::SurfaceRole::Printer);
        ASSERT_TRUE(PrintSummary(s, printer, inputs()));
        std::vector<platform::DrawOp> texts;
        int ends = 0;
        for (const auto &op : printer.ops) {
            if (op.kind == platform::DrawOp::Kind::Text)
                texts.push_back(op);
            ends += op.kind == platform::DrawOp::Kind::EndDoc;
        }
        EXPECT_EQ(ends, 1);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].font.name, "Courier");
        EXPECT_DOUBLE_EQ(texts[0].font.size, 10.0);
        EXPECT_NEAR(texts[0].y1, c.startMm, 1e-9);
        EXPECT_NEAR(texts[0].x1, 0.0, 1e-9);
        // One text per line of the file variant's printer twin.
        EXPECT_EQ(texts[0].text, std::string(14, ' ') + "ZEMLO 2.1" + std::string(21, ' ') + kDate);
        EXPECT_GT(texts[1].y1, texts[0].y1);
    }
}

} // namespace
} // namespace zemlo::reports
