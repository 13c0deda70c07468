#include "engine/anfile_writer.h"

#include "platform/errors.h"
#include "platform/textfile.h"
#include "results/anfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace zemlo;
using engine::AnFileWriter;
using model::ProgramState;
namespace fs = std::filesystem;

std::string fileBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TempDir {
public:
    TempDir()
    {
        path_ = fs::temp_directory_path() / ("zemlo_anw_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    fs::path operator/(const std::string &name) const { return path_ / name; }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(path_), {})); }

private:
    fs::path path_;
    static inline int counter_ = 0;
};

// The problem of the hand-written fixture short_v10.pro: a semi-elliptical
// crack in a plate, a custom law of two segments, a material name with a
// comma.
ProgramState fixtureState()
{
    ProgramState s;
    s.jobInfo.subject = "Plate test";
    s.runSettings.writeFrequency = 1000;
    s.runSettings.writeAn = 1;
    s.loadingData.name = "Spectrum A";
    s.loadingData.levelCount = 1;
    s.materialData.stressRatio = 0.1f;
    s.materialData.name = "Steel, St 52";
    s.analysisOptions.loadingKind = model::LoadingKind::Constant;
    s.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
    s.analysisOptions.law = model::GrowthLaw::Custom;
    s.analysisOptions.loadingOptionTag = "R-R";
    s.analysisOptions.growthMethodTag = "/C-C";
    s.analysisOptions.meanStressTag = "MSE(+)";
    s.daDnSegments.count = 2;
    s.daDnSegments.c = {0.0, 6.9e-12, 1.2e-11, 0.0, 0.0};
    s.daDnSegments.n = {0.0f, 3.0f, 3.2f, 0.0f, 0.0f};
    s.daDnSegments.ktr = {0.0f, 4.0f, 14.0f, 0.0f, 0.0f};
    s.daDnSegments.gamma = {0.0f, 0.5f, 0.4f, 0.0f, 0.0f};
    s.nominal.kc = 60.0f;
    s.nominal.initialCrack = 0.5;
    s.nominal.aspectRatio = 0.5;
    s.crackLoading.sifMethod = model::SifMethod::WeightFunction;
    s.growthRun.residualScale = 1.0f;
    s.crack.initialDepth = 0.5;
    s.crack.finalDepth = 8.0;
    s.crack.initialAspect = 0.5;
    s.growthLoop.countsPerCycle = 2;
    return s;
}

void setStep(ProgramState &s, std::int32_t reversals, double depth, double halfLength, double kA, double kC)
{
    s.growthLoop.cycles = reversals;
    s.crack.depth = s.crack.trueDepth = depth;
    s.crack.halfLength = s.crack.trueHalfLength = halfLength;
    s.crack.aspect = s.crack.trueAspect = depth / halfLength;
    s.growthStep.kMaxTotalA = kA;
    s.growthStep.kMaxTotalC = kC;
}

// Runs the fixture's short history through a writer.
void writeShortRun(ProgramState &s, AnFileWriter &w)
{
    setStep(s, 1000, 0.6, 1.2, 10.5, 8.25); // first step: completes the start record, 500 cycles: not due
    EXPECT_EQ(w.recordStep(s), AnFileWriter::StepOutcome::NotDue);
    setStep(s, 2000, 0.75, 1.5, 12.5, 10.0); // 1000 cycles
    EXPECT_EQ(w.recordStep(s), AnFileWriter::StepOutcome::Written);
    setStep(s, 2500, 0.8, 1.5, 13.0, 10.0); // 250 cycles after the last record
    EXPECT_EQ(w.recordStep(s), AnFileWriter::StepOutcome::NotDue);
    setStep(s, 4200, 1.0, 1.6, 15.25, 11.5); // 1100 cycles after it
    EXPECT_EQ(w.recordStep(s), AnFileWriter::StepOutcome::Written);
    setStep(s, 4501, 1.25, 2.5, 20.0, 15.0); // end of the run at 2250.5 cycles
    w.finish(s);
}

TEST(AnFileWriter, ShortRunMatchesHandWrittenFileByteForByte)
{
    TempDir dir;
    ProgramState s = fixtureState();
    s.runSettings.anOutputPath = (dir / "run.pro").string();
    AnFileWriter w;
    w.open(s, true);
    EXPECT_TRUE(w.isOpen());
    EXPECT_FALSE(fs::exists(dir / "run.pro")) << "the file is put in place only at the end of the run";
    writeShortRun(s, w);
    EXPECT_FALSE(w.isOpen());
    ASSERT_TRUE(fs::exists(dir / "run.pro"));
    EXPECT_EQ(fileBytes(dir / "run.pro"), fileBytes(fs::path(ZEMLO_TEST_DATA_DIR) / "results/short_v10.pro"));
    EXPECT_EQ(dir.entries(), 1u) << "no temporary left beside it";
    EXPECT_EQ(s.growthRun.recordCount, 3);
    EXPECT_FLOAT_EQ(s.growthRun.lastWrittenCycles, 2100.0f);
}

TEST(AnFileWriter, ReaderGetsBackWhatTheWriterWrote)
{
    ProgramState s = fixtureState();
    AnFileWriter w;
    w.openInMemory(s, true);
    writeShortRun(s, w);
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnText(w.bytes(), 500, f));
    EXPECT_EQ(f.header.title, "Plate test");
    EXPECT_EQ(f.header.materialName, "Steel, St 52"); // whole, in spite of its comma
    EXPECT_FLOAT_EQ(f.header.kc, 60.0f);              // and the fields after it in place
    EXPECT_EQ(f.header.growthLaw, model::GrowthLaw::Custom);
    EXPECT_EQ(f.header.segmentCount, 2);
    EXPECT_FLOAT_EQ(f.header.c[2], 1.2e-11f);
    ASSERT_EQ(f.records.size(), 4u);
    EXPECT_DOUBLE_EQ(f.records[0].a, 0.5);
    EXPECT_DOUBLE_EQ(f.records[0].c, 1.0);
    EXPECT_FLOAT_EQ(f.records[0].kA, 10.5f);
    EXPECT_DOUBLE_EQ(f.records[3].cycles, 2250.5);
    EXPECT_DOUBLE_EQ(f.records[3].c, 2.5);
}

TEST(AnFileWriter, ConstantListsHoldOneValuePerSegmentOnlyForTheSegmentedLaws)
{
    struct Case {
        std::int16_t law;
        std::int16_t count;
        char which;
        const char *text;
    };
    const Case cases[] = {
        {model::GrowthLaw::Paris, 3, 'c', " 6.9E-12"}, // more segments defined, one written
        {model::GrowthLaw::Walker, 3, 'g', " .5"},
        {model::GrowthLaw::Custom, 3, 'c', " 6.9E-12/ 4.07E-12/ 2.96E-12"},
        {model::GrowthLaw::TwoParam, 3, 'n', " 3/ 3.2/ 3.3"},
        {model::GrowthLaw::TwoParam, 2, 'k', " 4/ 14"},
        {model::GrowthLaw::Custom, 1, 'g', " .5"},
    };
    for (const Case &c : cases) {
        ProgramState s;
        s.analysisOptions.law = c.law;
        s.daDnSegments.count = c.count;
        EXPECT_EQ(engine::constantListText(s, c.which), c.text) << "law " << c.law << " list " << c.which;
    }
    ProgramState s;
    s.analysisOptions.law = model::GrowthLaw::TwoParam;
    s.daDnSegments.count = 2;
    s.daDnSegments.gamma[2] = -0.25f;
    EXPECT_EQ(engine::constantListText(s, 'g'), " .5/-.25");
}

TEST(AnFileWriter, TextItemsAreBareUnlessListInputWouldMisreadThem)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Steel St 52", "Steel St 52"},
        {" (C)", " (C)"},
        {"Steel, St 52", "\"Steel, St 52\""},
        {"", "\"\""},
        {"\"quoted\"", "\"'quoted'\""},
    };
    for (const auto &[text, written] : cases) {
        platform::PrintWriter out;
        engine::printTextItem(out, text);
        EXPECT_EQ(out.text(), written) << text;
    }
}

TEST(AnFileWriter, AnEmptyNameAfterANumberDoesNotShiftTheNextLine)
{
    ProgramState s = fixtureState();
    s.loadingData.name.clear();
    s.residualStress.name.clear();
    AnFileWriter w;
    w.openInMemory(s, true);
    writeShortRun(s, w);
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnText(w.bytes(), 500, f));
    EXPECT_EQ(f.header.loadingName, "");
    EXPECT_EQ(f.header.residualName, "");
    EXPECT_EQ(f.header.cylinderCase, 1);
    EXPECT_EQ(f.header.optionTags, "R-R/C-C/MSE(+)");
    EXPECT_EQ(f.records.size(), 4u);
}

TEST(AnFileWriter, ThroughCracksAndWeldedJointsWriteNoHalfLength)
{
    ProgramState s = fixtureState();
    s.geometry.componentClass = model::GeometryClass::WeldedJoint;
    s.geometry.ellipticalCrack = 0;
    s.analysisOptions.law = model::GrowthLaw::Paris;
    AnFileWriter w;
    w.openInMemory(s, false);
    writeShortRun(s, w);
    const std::string bytes = w.bytes();
    EXPECT_NE(bytes.find("\r\n .5  0 \r\n 10.5  8.25 \r\n .75  1  12.5  10 \r\n"), std::string::npos) << bytes;
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnText(bytes, 500, f));
    ASSERT_EQ(f.records.size(), 4u);
    EXPECT_DOUBLE_EQ(f.records[3].a, 1.25);
    EXPECT_FLOAT_EQ(f.records[3].kA, 20.0f);
}

TEST(AnFileWriter, EmbeddedCrackRecordsTheTrueDepthAndInfiniteLengthAsOneE8)
{
    ProgramState s = fixtureState();
    s.geometry.componentClass = model::GeometryClass::EmbeddedCrack;
    s.nominal.aspectRatio = 0.0; // c0 = 1e8
    AnFileWriter w;
    w.openInMemory(s, true);
    setStep(s, 2000, 0.7, 0.7, 5.0, 4.0);
    s.crack.trueDepth = 0.8;
    s.crack.trueAspect = 0.5;
    EXPECT_EQ(w.recordStep(s), AnFileWriter::StepOutcome::Written);
    EXPECT_NE(w.bytes().find("\r\n .5  0 \r\n 100000000  5  4 \r\n .8  1  1.6  5  4 \r\n"), std::string::npos)
        << w.bytes();
}

TEST(AnFileWriter, WriteFrequencyAboveTheLifeGivesStartLastAndEndRecordsOnly)
{
    ProgramState s = fixtureState();
    s.runSettings.writeFrequency = 100000;
    AnFileWriter w;
    w.openInMemory(s, true);
    for (std::int32_t reversals : {1000, 2000, 4200}) {
        setStep(s, reversals, 0.75, 1.5, 12.5, 10.0);
        EXPECT_EQ(w.recordStep(s), AnFileWriter::StepOutcome::NotDue);
    }
    setStep(s, 4501, 1.25, 2.5, 20.0, 15.0);
    w.finish(s);
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnText(w.bytes(), 500, f));
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_DOUBLE_EQ(f.records[1].cycles, 2250.5);
}

TEST(AnFileWriter, RunEndingAtItsFirstStepStillCompletesTheStartRecord)
{
    ProgramState s = fixtureState();
    AnFileWriter w;
    w.openInMemory(s, true);
    setStep(s, 2, 1.5, 2.0, 70.0, 50.0); // broke at the first step
    w.finish(s);
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnText(w.bytes(), 500, f));
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_FLOAT_EQ(f.records[0].kA, 70.0f);
    EXPECT_DOUBLE_EQ(f.records[1].a, 1.5);
    EXPECT_DOUBLE_EQ(f.records[1].c, 2.0);
}

TEST(AnFileWriter, RecordLimitEndsTheFileAndTheRunGoesOnWithoutIt)
{
    TempDir dir;
    ProgramState s = fixtureState();
    s.runSettings.anOutputPath = (dir / "long.pro").string();
    s.runSettings.writeFrequency = 1;
    AnFileWriter w;
    w.open(s, true);
    int written = 0;
    AnFileWriter::StepOutcome outcome{};
    for (int step = 1; step <= 300; ++step) {
        setStep(s, 2 * step, 0.5 + 0.001 * step, 1.0 + 0.001 * step, 10.0, 8.0);
        outcome = w.recordStep(s);
        if (outcome != AnFileWriter::StepOutcome::Written)
            break;
        ++written;
    }
    EXPECT_EQ(outcome, AnFileWriter::StepOutcome::LimitReached);
    EXPECT_EQ(written, 199); // the 200th loop record reaches the limit
    EXPECT_EQ(s.runSettings.writeAn, 0);
    EXPECT_FALSE(w.isOpen());
    ASSERT_TRUE(fs::exists(dir / "long.pro"));
    EXPECT_EQ(w.recordStep(s), AnFileWriter::StepOutcome::NotWriting);
    w.finish(s); // nothing more
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnFile((dir / "long.pro").string(), 500, f));
    EXPECT_EQ(f.records.size(), 201u); // the start record and 200 loop records
    EXPECT_DOUBLE_EQ(f.records.back().cycles, 200.0);
    EXPECT_TRUE(fileBytes(dir / "long.pro").ends_with("  10  8 \r\n 0  0  1  1  1 \r\n"));
}

TEST(AnFileWriter, DeleteRuleRemovesTheFileOfARunThatHardlyGrew)
{
    struct Case {
        double depth, halfLength;
        bool kept;
    };
    // Initial crack 0.5 mm at a/c 0.5.
    const Case cases[] = {
        {0.55, 1.1, false},  // 0.05 mm deeper, same shape
        {0.599, 1.198, false},
        {0.61, 1.22, true},  // 0.11 mm deeper
        {0.55, 0.75, true},  // a/c 0.733: the shape changed
    };
    for (const Case &c : cases) {
        TempDir dir;
        const fs::path target = dir / "small.pro";
        { std::ofstream(target) << "an older file"; }
        ProgramState s = fixtureState();
        s.runSettings.anOutputPath = target.string();
        AnFileWriter w;
        w.open(s, true);
        setStep(s, 100, c.depth, c.halfLength, 5.0, 4.0);
        w.finish(s);
        EXPECT_EQ(fs::exists(target), c.kept) << c.depth << " " << c.halfLength;
        EXPECT_EQ(dir.entries(), c.kept ? 1u : 0u);
    }
}

TEST(AnFileWriter, FailedRunLeavesNoHalfFileAndTheOlderFileUntouched)
{
    TempDir dir;
    const fs::path target = dir / "run.pro";
    { std::ofstream(target) << "an older file"; }
    {
        ProgramState s = fixtureState();
        s.runSettings.anOutputPath = target.string();
        AnFileWriter w;
        w.open(s, true);
        setStep(s, 2000, 0.75, 1.5, 12.5, 10.0);
        w.recordStep(s);
        // a run-time error ends the run here: the writer goes without finish()
    }
    EXPECT_EQ(fileBytes(target), "an older file");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(AnFileWriter, FileThatCannotBeCreatedIsAnErrorAndWritesNothing)
{
    TempDir dir;
    ProgramState s = fixtureState();
    s.runSettings.anOutputPath = (dir / "no such folder" / "run.pro").string();
    AnFileWriter w;
    EXPECT_THROW(w.open(s, true), platform::RuntimeError);
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.recordStep(s), AnFileWriter::StepOutcome::NotWriting);
    EXPECT_EQ(dir.entries(), 0u);
}

} // namespace
