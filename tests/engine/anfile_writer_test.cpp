/*
 * Checks the crack growth result file from three sides: the bytes the writer produces, the records
 * and header fields the reader gets back from them, and what stands on disk when a run ends well,
 * fails, hits the record limit or is discarded. Most cases drive the writer by hand through a
 * small driver, in the order the growth loop uses: open, complete the start record, write loop
 * records, write the end, close. The driver's state is shared with the writer through the engine
 * context, so each step is set in the state before the call that writes it. The last case runs the
 * real growth loop with a writer attached.
 */
#include "engine/anfile_writer.h"

#include "engine/block_methods.h"
#include "growth_fixture.h"

#include "platform/numbers/errors.h"
#include "platform/files/textfile.h"
#include "results/anfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace zemlo;
using engine::AnFileWriter;
using engine::EngineContext;
using engine::testing::RecordingHost;
using model::ProgramState;
namespace fs = std::filesystem;

// Binary mode keeps the carriage returns, which the byte comparisons depend on. A file that cannot
// be opened gives an empty string, just as an empty file does, so test for existence first where
// the difference matters.
std::string fileBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A directory of its own for one test, removed with all it holds at the end of the scope. Declare
// it before a Driver that writes into it, so that the driver is destroyed first.
class TempDir {
public:
    TempDir()
    {
        // The process id keeps test programs running at the same time apart, the counter keeps
        // directories within one process apart.
        path_ = fs::temp_directory_path() / ("zemlo_anw_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    fs::path operator/(const std::string &name) const { return path_ / name; }
    // Counts the direct entries only, which is enough to reveal a temporary file left beside the
    // target.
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
    // This tag brings its own leading slash, the next one does not; the header reads back as
    // "R-R/C-C/MSE(+)", so the second slash is not part of the state's tags.
    s.analysisOptions.growthMethodTag = "/C-C";
    s.analysisOptions.meanStressTag = "MSE(+)";
    s.daDnSegments.count = 2;
    // The segment arrays count from 1: index 0 is a filler, and with a count of 2 the entries 1
    // and 2 are in use.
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
    // Depth 0.5 over aspect 0.5 gives the half-length 1.0 that the start record is expected to
    // hold.
    s.crack.initialAspect = 0.5;
    // Two counts per load cycle: the cycle counter holds reversals, so 2000 in a step means 1000
    // cycles in the file.
    s.growthLoop.countsPerCycle = 2;
    return s;
}

// Puts one step into the state as the writer will find it. The plain and the true crack sizes get
// the same values, so a test that needs them to differ must overwrite the true ones after this
// call. The half-length must not be zero, as the aspect is depth over half-length: 0.75 / 1.5 =
// 0.5.
void setStep(ProgramState &s, std::int32_t reversals, double depth, double halfLength, double kA, double kC)
{
    s.growthLoop.cycles = reversals;
    s.crack.depth = s.crack.trueDepth = depth;
    s.crack.halfLength = s.crack.trueHalfLength = halfLength;
    s.crack.aspect = s.crack.trueAspect = depth / halfLength;
    s.growthStep.kMaxTotalA = kA;
    s.growthStep.kMaxTotalC = kC;
}

// A writer driven as the growth loop drives it, over the fixture's short
// history: the start record completed at the first step, two loop records
// (at 1000 and 2100 load cycles, counted as reversals) and the end.
struct Driver {
    // The context is built on the member s, not on the argument, so s has to stay declared before
    // ctx: members are initialised in the order of their declaration. With inMemory true the text
    // is read from w.bytes(), with false it goes to the path in the run settings.
    explicit Driver(ProgramState state, bool inMemory = true) : s(std::move(state)), ctx(s), w(inMemory) {}
    ProgramState s;
    EngineContext ctx;
    RecordingHost host;
    AnFileWriter w;

    void start() { w.open(ctx); }
    // The stress intensities of the start are not known when the file is opened, so they are added
    // here. A run may skip this call: the first loop record or the end record then completes the
    // start record with its own values.
    void firstStep(double kA, double kC) { w.completeStartRecord(ctx, kA, kC); }
    void record(std::int32_t reversals, double depth, double halfLength, double kA, double kC)
    {
        setStep(s, reversals, depth, halfLength, kA, kC);
        w.writeRecord(ctx, host);
    }
    void end(std::int32_t reversals, double depth, double halfLength, double kA, double kC)
    {
        setStep(s, reversals, depth, halfLength, kA, kC);
        // The end record has to come before close: a close without it counts as a broken-off run
        // and leaves the target path as it was. The false says that the finished file is to be
        // kept.
        w.writeEnd(ctx);
        w.close(ctx, false);
    }
    void shortRun()
    {
        start();
        firstStep(10.5, 8.25);
        record(2000, 0.75, 1.5, 12.5, 10.0);
        record(4200, 1.0, 1.6, 15.25, 11.5);
        // An odd number of reversals, so the last record must keep a half cycle: 4501 / 2 =
        // 2250.5.
        end(4501, 1.25, 2.5, 20.0, 15.0);
    }
};

TEST(AnFileWriter, ShortRunMatchesHandWrittenFileByteForByte)
{
    TempDir dir;
    ProgramState state = fixtureState();
    state.runSettings.anOutputPath = (dir / "run.pro").string();
    Driver d(state, false);
    d.start();
    EXPECT_TRUE(d.w.isOpen());
    EXPECT_FALSE(fs::exists(dir / "run.pro")) << "the file is put in place only at the end of the run";
    d.firstStep(10.5, 8.25);
    d.record(2000, 0.75, 1.5, 12.5, 10.0);
    d.record(4200, 1.0, 1.6, 15.25, 11.5);
    d.end(4501, 1.25, 2.5, 20.0, 15.0);
    EXPECT_FALSE(d.w.isOpen());
    ASSERT_TRUE(fs::exists(dir / "run.pro"));
    // Comparing raw bytes also pins what a reader would forgive: the spacing, the form of the
    // numbers and the line ends.
    EXPECT_EQ(fileBytes(dir / "run.pro"), fileBytes(fs::path(ZEMLO_TEST_DATA_DIR) / "results/short_v10.pro"));
    EXPECT_EQ(dir.entries(), 1u) << "no temporary left beside it";
    EXPECT_EQ(d.s.growthRun.recordCount, 3);
}

TEST(AnFileWriter, ReaderGetsBackWhatTheWriterWrote)
{
    Driver d(fixtureState());
    d.shortRun();
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnText(d.w.bytes(), 500, f));
    EXPECT_EQ(f.header.title, "Plate test");
    EXPECT_EQ(f.header.materialName, "Steel, St 52"); // whole, in spite of its comma
    EXPECT_FLOAT_EQ(f.header.kc, 60.0f);              // and the fields after it in place
    EXPECT_EQ(f.header.growthLaw, model::GrowthLaw::Custom);
    EXPECT_EQ(f.header.segmentCount, 2);
    EXPECT_FLOAT_EQ(f.header.c[2], 1.2e-11f);
    // The start record, two loop records and the end record. It is an ASSERT because the lines
    // below index into the list.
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
    // The letter picks the list: c and n are the constants of the growth law, k the ktr values and
    // g the gammas. Numbers are joined by a slash, each with a place for its sign and no zero
    // before the decimal point. Custom and TwoParam give one value for each segment in the count,
    // Paris and Walker the first alone.
    const Case cases[] = {
        {model::GrowthLaw::Paris, 3, 'c', " 6.9E-12"}, // more segments defined, one written
        {model::GrowthLaw::Walker, 3, 'g', " .5"},
        {model::GrowthLaw::Custom, 3, 'c', " 6.9E-12/ 4.07E-12/ 2.96E-12"},
        {model::GrowthLaw::TwoParam, 3, 'n', " 3/ 3.2/ 3.3"},
        {model::GrowthLaw::TwoParam, 2, 'k', " 4/ 14"},
        {model::GrowthLaw::Custom, 1, 'g', " .5"},
    };
    for (const Case &c : cases) {
        // The constants come from the default state; a case sets only the law and the count.
        ProgramState s;
        s.analysisOptions.law = c.law;
        s.daDnSegments.count = c.count;
        EXPECT_EQ(engine::constantListText(s, c.which), c.text) << "law " << c.law << " list " << c.which;
    }
    ProgramState s;
    s.analysisOptions.law = model::GrowthLaw::TwoParam;
    s.daDnSegments.count = 2;
    // A minus takes the place of the leading blank, so the second value follows the slash
    // directly: "/-.25" and not "/ -.25".
    s.daDnSegments.gamma[2] = -0.25f;
    EXPECT_EQ(engine::constantListText(s, 'g'), " .5/-.25");
}

TEST(AnFileWriter, TextItemsAreBareUnlessListInputWouldMisreadThem)
{
    // A comma is what calls for quotes; blanks and brackets alone do not. A double quote inside
    // the text becomes a single one, quoted or not, since it would otherwise open or close an
    // item. Carriage return and line feed become one blank each, so "\r\n" leaves two.
    const std::pair<const char *, const char *> cases[] = {
        {"Steel St 52", "Steel St 52"},
        {" (C)", " (C)"},
        {"Steel, St 52", "\"Steel, St 52\""},
        {"\"quoted\"", "'quoted'"},
        {"Pipe 12\" OD, run 2", "\"Pipe 12' OD, run 2\""},
        {"two\nlines\r\nthree", "two lines  three"},
    };
    for (const auto &[text, written] : cases) {
        platform::PrintWriter out;
        platform::printTextItem(out, text);
        EXPECT_EQ(out.text(), written) << text;
    }
}

// Texts holding a double quote, a quote beside a comma and a line feed: the
// file reads back whole, the texts with ' for ", every later field in place.
TEST(AnFileWriter, TextsWithQuotesAndLineFeedsReadBackWhole)
{
    ProgramState s = fixtureState();
    s.jobInfo.subject = "Pipe 12\" OD, run 2\nsecond try";
    s.loadingData.name = "Spectrum \"B\", high";
    s.materialData.name = "St 52 \"normalised\"\nL-T";
    // The hardest short case: a name that is nothing but a double quote must come back as a single
    // quote and not swallow the fields after it.
    s.crackLoading.name = "\"";
    s.residualStress.name = "Weld \"toe\"";
    Driver d(s);
    d.shortRun();
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnText(d.w.bytes(), 500, f));
    EXPECT_EQ(f.header.title, "Pipe 12' OD, run 2 second try");
    EXPECT_EQ(f.header.version, -10.0f);
    EXPECT_EQ(f.header.writeFrequency, 1000);
    EXPECT_EQ(f.header.loadingName, "Spectrum 'B', high");
    EXPECT_EQ(f.header.cylinderCase, 1);
    EXPECT_EQ(f.header.component, 1);
    EXPECT_EQ(f.header.materialName, "St 52 'normalised' L-T");
    EXPECT_FLOAT_EQ(f.header.kc, 60.0f);
    EXPECT_EQ(f.header.growthLaw, model::GrowthLaw::Custom);
    EXPECT_FLOAT_EQ(f.header.c[2], 1.2e-11f);
    EXPECT_EQ(f.header.sMax, 50.0f);
    EXPECT_EQ(f.header.crackLoadingName, "'");
    EXPECT_EQ(f.header.residualName, "Weld 'toe'");
    EXPECT_EQ(f.header.optionTags, "R-R/C-C/MSE(+)");
    ASSERT_EQ(f.records.size(), 4u);
    EXPECT_DOUBLE_EQ(f.records[3].a, 1.25);
    EXPECT_DOUBLE_EQ(f.records[3].c, 2.5);
    EXPECT_FLOAT_EQ(f.records[3].kC, 15.0f);
}

TEST(AnFileWriter, AnEmptyNameAfterANumberDoesNotShiftTheNextLine)
{
    ProgramState s = fixtureState();
    // Only names that follow a number on their line are emptied here. The fields checked below
    // come later in the header, so a name that took the next line's text would show up in them.
    s.loadingData.name.clear();
    s.residualStress.name.clear();
    Driver d(s);
    d.shortRun();
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnText(d.w.bytes(), 500, f));
    EXPECT_EQ(f.header.loadingName, "");
    EXPECT_EQ(f.header.residualName, "");
    EXPECT_EQ(f.header.cylinderCase, 1);
    EXPECT_EQ(f.header.optionTags, "R-R/C-C/MSE(+)");
    EXPECT_EQ(f.records.size(), 4u);
}

TEST(AnFileWriter, ABlankNameAfterANumberDoesNotShiftLaterFields)
{
    // List input skips the blanks and takes the line end for the number
    // before them, as with an empty name.
    ProgramState s = fixtureState();
    s.loadingData.name = "   ";
    // The marker is looked up by the weld type of the state; at() throws if that index lies
    // outside the table, so a change of the fixture fails here and not silently.
    s.weldGeometry.scfSource.at(static_cast<std::size_t>(s.geometry.weldType)) = "  ";
    s.crackLoading.name = " ";
    s.residualStress.name = "\t ";
    Driver d(s);
    d.shortRun();
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnText(d.w.bytes(), 500, f));
    // Blank names come back empty, not as the blanks that were set: their width is not kept.
    EXPECT_EQ(f.header.loadingName, "");
    EXPECT_EQ(f.header.scfMarker, "");
    EXPECT_EQ(f.header.crackLoadingName, "");
    EXPECT_EQ(f.header.residualName, "");
    EXPECT_EQ(f.header.cylinderCase, 1);
    EXPECT_EQ(f.header.component, 1);
    EXPECT_EQ(f.header.kc, 60.0f);
    EXPECT_EQ(f.header.sMax, 50.0f);
    EXPECT_EQ(f.header.residualMode, 1.0f);
    EXPECT_EQ(f.header.optionTags, "R-R/C-C/MSE(+)");
    EXPECT_EQ(f.records.size(), 4u);
}

TEST(AnFileWriter, ThroughCracksAndWeldedJointsWriteNoHalfLength)
{
    for (std::int16_t component : {model::GeometryClass::WeldedJoint, model::GeometryClass::Plate}) {
        ProgramState s = fixtureState();
        s.geometry.componentClass = component;
        s.geometry.crackCase = model::CrackCase::Edge; // a welded joint's crack case does not matter
        // The welded joint gets the elliptical flag set on purpose: even so it must write no
        // half-length. The plate gets it cleared, as fits its edge crack.
        s.geometry.ellipticalCrack = component == model::GeometryClass::WeldedJoint ? 1 : 0;
        s.analysisOptions.law = model::GrowthLaw::Paris;
        Driver d(s);
        d.shortRun();
        const std::string bytes = d.w.bytes();
        // The 2000 reversals of the loop record are 1000 cycles, written as 1. The stress
        // intensities follow at once, with no half-length between, in the start record as well as
        // in the loop record.
        EXPECT_NE(bytes.find("\r\n .5  0 \r\n 10.5  8.25 \r\n .75  1  12.5  10 \r\n"), std::string::npos) << bytes;
        results::AnFileContents f;
        ASSERT_TRUE(results::readAnText(bytes, 500, f));
        ASSERT_EQ(f.records.size(), 4u);
        EXPECT_DOUBLE_EQ(f.records[3].a, 1.25);
        EXPECT_FLOAT_EQ(f.records[3].kA, 20.0f);
    }
}

// Over every class, crack case and flag (a job file can hold a flag that
// does not fit its case): the reader returns exactly the records the writer
// wrote, with c where the writer wrote it.
TEST(AnFileWriter, ReaderTakesTheHalfLengthWhereTheWriterWroteIt)
{
    for (std::int16_t component = 1; component <= 5; ++component)
        for (std::int16_t crackCase = 1; crackCase <= 5; ++crackCase)
            for (std::int16_t flag : {0, 1}) {
                SCOPED_TRACE("class " + std::to_string(component) + " case " + std::to_string(crackCase) +
                             " flag " + std::to_string(flag));
                ProgramState s = fixtureState();
                s.geometry.componentClass = component;
                s.geometry.crackCase = crackCase;
                s.geometry.ellipticalCrack = flag;
                Driver d(s);
                d.shortRun();
                // The model's own rule is the measure for both sides. The test proves that writer
                // and reader agree with it and with each other, not that the rule itself is right.
                const bool withC = model::TwoDimensionalCrack(component, crackCase, flag);
                const std::string bytes = d.w.bytes();
                // The loop record of 2000 reversals: a, N, then c only where it belongs.
                EXPECT_NE(bytes.find(withC ? "\r\n .75  1  1.5  12.5  10 \r\n" : "\r\n .75  1  12.5  10 \r\n"),
                          std::string::npos)
                    << bytes;
                results::AnFileContents f;
                ASSERT_TRUE(results::readAnText(bytes, 500, f));
                // The reader has to decide from the header alone whether a record has four or five
                // numbers; a wrong choice would take kA for c and shift all that follows.
                EXPECT_EQ(f.header.recordsCarryC(), withC);
                const struct {
                    double a, cycles, c;
                    float kA, kC;
                } expected[] = {{0.5, 0.0, 1.0, 10.5f, 8.25f},
                                {0.75, 1000.0, 1.5, 12.5f, 10.0f},
                                {1.0, 2100.0, 1.6, 15.25f, 11.5f},
                                {1.25, 2250.5, 2.5, 20.0f, 15.0f}};
                ASSERT_EQ(f.records.size(), 4u);
                for (std::size_t i = 0; i < 4; ++i) {
                    const auto &r = f.records[i];
                    EXPECT_DOUBLE_EQ(r.a, expected[i].a) << i;
                    EXPECT_DOUBLE_EQ(r.cycles, expected[i].cycles) << i;
                    EXPECT_DOUBLE_EQ(r.c, withC ? expected[i].c : 0.0) << i;
                    EXPECT_FLOAT_EQ(r.kA, expected[i].kA) << i;
                    EXPECT_FLOAT_EQ(r.kC, expected[i].kC) << i;
                }
            }
}

TEST(AnFileWriter, EmbeddedCrackRecordsTheTrueDepthAndInfiniteLengthAsOneE8)
{
    ProgramState s = fixtureState();
    s.geometry.componentClass = model::GeometryClass::EmbeddedCrack;
    // The crack's own initial aspect stays 0.5, which would give a half-length of 1. The 100000000
    // expected below therefore shows that the start record takes the nominal aspect.
    s.nominal.aspectRatio = 0.0; // c0 = 1e8
    Driver d(s);
    d.start();
    setStep(d.s, 2000, 0.7, 0.7, 5.0, 4.0);
    // From here the true size differs from the plain one. The half-length written is true depth
    // over true aspect, 0.8 / 0.5 = 1.6, and neither the plain nor the true half-length of 0.7 set
    // above.
    d.s.crack.trueDepth = 0.8;
    d.s.crack.trueAspect = 0.5;
    d.w.writeRecord(d.ctx, d.host);
    EXPECT_NE(d.w.bytes().find("\r\n .5  0 \r\n 100000000  5  4 \r\n .8  1  1.6  5  4 \r\n"), std::string::npos)
        << d.w.bytes();
}

TEST(AnFileWriter, RunEndingAtItsFirstStepStillCompletesTheStartRecord)
{
    Driver d(fixtureState());
    d.start();
    // No first step was reported, so the start record takes the 70 and 50 of the end record, and
    // the file holds just these two.
    d.end(2, 1.5, 2.0, 70.0, 50.0); // broke at the first step
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnText(d.w.bytes(), 500, f));
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_FLOAT_EQ(f.records[0].kA, 70.0f);
    EXPECT_DOUBLE_EQ(f.records[1].a, 1.5);
    EXPECT_DOUBLE_EQ(f.records[1].c, 2.0);
}

TEST(AnFileWriter, RecordLimitEndsTheFileAndTheRunGoesOnWithoutIt)
{
    TempDir dir;
    ProgramState state = fixtureState();
    state.runSettings.anOutputPath = (dir / "long.pro").string();
    state.runSettings.writeFrequency = 1;
    Driver d(state, false);
    d.start();
    int written = 0;
    // The bound of 300 only keeps the test finite: the loop is meant to stop because the writer
    // closes itself. Two reversals a step make one cycle a step, so the number of the record is
    // also its cycle count.
    for (int step = 1; step <= 300 && d.w.isOpen(); ++step) {
        d.record(2 * step, 0.5 + 0.001 * step, 1.0 + 0.001 * step, 10.0, 8.0);
        ++written;
    }
    EXPECT_EQ(written, 200); // the 200th loop record reaches the limit
    EXPECT_EQ(d.s.runSettings.writeAn, 0);
    EXPECT_EQ(d.host.writeAnUnchecks, 1);
    ASSERT_EQ(d.host.messages.size(), 1u);
    EXPECT_EQ(d.host.messages[0].text, "Can't write more results to file.\n   Set the new write frequency...");
    EXPECT_EQ(d.host.messages[0].title, "Crack Growth Results");
    EXPECT_EQ(d.host.messages[0].icon, platform::Icon::Warning);
    ASSERT_TRUE(fs::exists(dir / "long.pro"));
    d.w.writeEnd(d.ctx); // nothing more
    // The file was finished when the limit was reached, so even a close that asks for removal must
    // leave it there; it is read back below.
    d.w.close(d.ctx, true);
    results::AnFileContents f;
    ASSERT_TRUE(results::readAnFile((dir / "long.pro").string(), 500, f));
    EXPECT_EQ(f.records.size(), 201u); // the start record and 200 loop records
    EXPECT_DOUBLE_EQ(f.records.back().cycles, 200.0);
    // The last loop record's stress intensities and the closing line must be the very end of the
    // file, which shows that the calls after the limit added nothing.
    EXPECT_TRUE(fileBytes(dir / "long.pro").ends_with("  10  8 \r\n 0  0  1  1  1 \r\n"));
}

TEST(AnFileWriter, RemovedFileTakesAnOlderFileOfItsNameWithIt)
{
    TempDir dir;
    const fs::path target = dir / "small.pro";
    { std::ofstream(target) << "an older file"; }
    ProgramState state = fixtureState();
    state.runSettings.anOutputPath = target.string();
    Driver d(state, false);
    d.start();
    setStep(d.s, 100, 0.55, 1.1, 5.0, 4.0);
    d.w.writeEnd(d.ctx);
    // The true asks for removal, although an end record was written. The older file goes too, as
    // otherwise its contents could be taken for the result of this run.
    d.w.close(d.ctx, true);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(dir.entries(), 0u);
}

TEST(AnFileWriter, FailedRunLeavesNoHalfFileAndTheOlderFileUntouched)
{
    TempDir dir;
    const fs::path target = dir / "run.pro";
    { std::ofstream(target) << "an older file"; }
    {
        // The driver lives in an inner scope, so the checks after it see the directory once the
        // writer has been destroyed as well.
        ProgramState state = fixtureState();
        state.runSettings.anOutputPath = target.string();
        Driver d(state, false);
        d.start();
        d.record(2000, 0.75, 1.5, 12.5, 10.0);
        d.w.close(d.ctx, false); // a run-time error ended the run: no end record
    }
    EXPECT_EQ(fileBytes(target), "an older file");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(AnFileWriter, FileThatCannotBeCreatedIsAnErrorAndWritesNothing)
{
    TempDir dir;
    ProgramState state = fixtureState();
    state.runSettings.anOutputPath = (dir / "no such folder" / "run.pro").string();
    Driver d(state, false);
    // The path is tried when the file is opened, so the run stops before it grows the crack and
    // not after. The missing folder is not created either.
    EXPECT_THROW(d.start(), platform::RuntimeError);
    EXPECT_FALSE(d.w.isOpen());
    EXPECT_EQ(dir.entries(), 0u);
}

// The file of a whole run of the growth loop: records by the write
// frequency, the last record at the final crack, and the small-growth rule.
TEST(AnFileWriter, FileOfAGrowthRun)
{
    struct Case {
        std::int32_t writeFrequency;
        double finalDepth;
        std::size_t records; // 0: the file is removed
    };
    const Case cases[] = {
        {10000, 10.0, 8},      // 69100 cycles: start, 6 by the frequency, last
        {1000000, 10.0, 2},    // frequency above the life: start and last only
        {10000, 1.05, 0},      // grew 0.05 mm: removed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.finalDepth);
        TempDir dir;
        // The edge crack has the constant geometry factor 1.12, which lets the first stress
        // intensity be checked by hand.
        ProgramState s = engine::testing::edgeCrackState(1.12);
        s.runSettings.writeAn = 1;
        s.runSettings.writeFrequency = c.writeFrequency;
        s.runSettings.anOutputPath = (dir / "run.pro").string();
        s.crack.finalDepth = c.finalDepth;
        s.nominal.initialCrack = 1.0;
        EngineContext ctx(s);
        RecordingHost host;
        AnFileWriter writer;
        engine::GrowCrackAllMethods loop(ctx, host, &writer, engine::testing::servicesWithLimit(0.0));
        loop.run();
        ASSERT_EQ(loop.outcome(), engine::GrowCrack::Outcome::Ended);
        // A removed file leaves nothing to read, not even a temporary, so the case ends here.
        if (c.records == 0) {
            EXPECT_EQ(dir.entries(), 0u);
            continue;
        }
        results::AnFileContents f;
        ASSERT_TRUE(results::readAnFile((dir / "run.pro").string(), 500, f));
        ASSERT_EQ(f.records.size(), c.records);
        EXPECT_DOUBLE_EQ(f.records.front().a, 1.0);
        // K = 1.12 x 200 x sqrt(pi a) with a in metres: the 1 mm crack is 0.001, which gives about
        // 12.56.
        EXPECT_NEAR(f.records.front().kA, 1.12 * 200.0 * std::sqrt(3.141592654 * 0.001), 0.01);
        // The crack ends at or a little beyond the final size, since growth comes in whole steps;
        // hence no test for equality.
        EXPECT_GE(f.records.back().a, 10.0);
        EXPECT_DOUBLE_EQ(f.records.back().cycles, s.growthLoop.cycles);
        // Leaves out the start and the last record, which do not fall on the write frequency:
        // records 1 to 6 stand at 10000 to 60000 cycles. With two records the loop has nothing to
        // check.
        for (std::size_t i = 1; i + 1 < f.records.size(); ++i)
            EXPECT_DOUBLE_EQ(f.records[i].cycles, static_cast<double>(i * c.writeFrequency));
    }
}

} // namespace
