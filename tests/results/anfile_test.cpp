/*
 * Checks how a results file becomes an AnFileContents, that is a header plus a list of records,
 * and what happens when it can't. Most cases read a small fixture through readAnFile with a record
 * limit; texts too odd for a fixture go through readAnText. The outcomes differ: a refused version
 * returns false, while a missing, truncated or unholdable file throws a RuntimeError. The last two
 * tests run the list printout and the maximum-SIF report on such files against a scripted host,
 * where the error must turn into a message and a false return.
 */
#include "results/anfile.h"
#include "results/an_text.h"

#include "model/state.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/drawing/surface.h"
#include "reports/max_sif.h"
#include "results/an_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace zemlo;
using results::AnFileContents;

using zemlo::results::testing::fixture;

TEST(AnFileReader, ReadsTheCurrentVersionFieldByField)
{
    AnFileContents f;
    ASSERT_TRUE(results::readAnFile(fixture("short_v10.pro"), 500, f));
    const results::AnFileHeader &h = f.header;
    EXPECT_EQ(h.title, "Plate test");
    EXPECT_FLOAT_EQ(h.version, -10.0f);
    EXPECT_EQ(h.writeFrequency, 1000);
    EXPECT_TRUE(h.hasCornerVariant);
    EXPECT_EQ(h.cornerVariant, 1);
    EXPECT_DOUBLE_EQ(h.thickness, 10.0);
    EXPECT_DOUBLE_EQ(h.width, 100.0);
    EXPECT_EQ(h.specimenType, 1);
    EXPECT_EQ(h.loadingName, "Spectrum A");
    EXPECT_EQ(h.cylinderCase, 1);
    EXPECT_EQ(h.twoDimensional, 1);
    EXPECT_FLOAT_EQ(h.kt, 1.0f);
    EXPECT_EQ(h.scfMarker, "(C)");
    EXPECT_EQ(h.component, 1);
    EXPECT_EQ(h.weldType, 2);
    EXPECT_EQ(h.plateCase, 1);
    EXPECT_FLOAT_EQ(h.stressRatio, 0.1f);
    EXPECT_FLOAT_EQ(h.loadingKind, 3.0f);
    EXPECT_EQ(h.constantOne, 1);
    EXPECT_EQ(h.integrationMode, 1);
    EXPECT_EQ(h.materialName, "Steel, St 52");
    EXPECT_FLOAT_EQ(h.kc, 60.0f);
    EXPECT_EQ(h.growthLaw, 4);
    // The segment arrays count from 1: kth[2], n[2] and third[2] below are the second segment,
    // c[1] the first. The records further down count from 0.
    EXPECT_EQ(h.segmentCount, 2);
    EXPECT_FLOAT_EQ(h.kth[2], 14.0f);
    EXPECT_FLOAT_EQ(h.c[1], 6.9e-12f);
    EXPECT_FLOAT_EQ(h.n[2], 3.2f);
    EXPECT_FLOAT_EQ(h.third[2], 0.4f);
    EXPECT_FLOAT_EQ(h.sMax, 50.0f);
    EXPECT_FLOAT_EQ(h.sMin, -50.0f);
    EXPECT_EQ(h.pointCount, 1);
    EXPECT_EQ(h.crackLoadingName, "Linear");
    EXPECT_EQ(h.residualName, "???");
    EXPECT_EQ(h.optionTags, "R-R/C-C/MSE(+)");
    EXPECT_EQ(h.crackLoadingKind, 0);
    EXPECT_EQ(h.throughVariant, 0);
    // An ASSERT, because the lines below index the records and must not run on a shorter list.
    ASSERT_EQ(f.records.size(), 4u);
    EXPECT_FALSE(f.moreRecords);
    EXPECT_DOUBLE_EQ(f.records[1].a, 0.75);
    // The file holds cycles divided by the write frequency, and the reader multiplies them back:
    // with a frequency of 1000 a field of 2.1 gives 2100.
    EXPECT_DOUBLE_EQ(f.records[2].cycles, 2100.0);
    EXPECT_DOUBLE_EQ(f.records[2].c, 1.6);
    EXPECT_FLOAT_EQ(f.records[2].kC, 11.5f);
}

// Each older version lacks the fields added after it; the fixtures are
// small hand-written files of those layouts.
TEST(AnFileReader, ReadsEveryOlderVersionWithItsDefaults)
{
    struct Case {
        const char *file;
        float version;
        std::int32_t writeFrequency;
        bool cornerVariant;
        double thickness;
        const char *loadingName;
        std::int16_t law;
        std::int16_t segments;
        float kth2; // second threshold (0 when one segment)
        float third1;
        std::int16_t crackLoadingKind;
        std::size_t records;
        double lastCycles;
        double lastC;
        float lastKA;
    };
    const Case cases[] = {
        {"old_v1_1.pro", -1.1f, 1000, false, 0.0, "???", 0, 1, 0.0f, 0.0f, 0, 2, 3500.0, 2.0, 0.0f},
        {"old_v2.pro", -2.0f, 1000, false, 0.0, "???", 0, 1, 0.0f, 0.0f, 0, 2, 3500.0, 2.0, 0.0f},
        {"old_v4.pro", -4.0f, 500, true, 0.0, "???", 0, 1, 0.0f, 0.0f, 0, 2, 2000.0, 0.0, 20.0f},
        {"old_v7.pro", -7.0f, 100, true, 10.0, "Hist B", 2, 1, 0.0f, 0.6f, 0, 2, 150.0, 0.0, 6.0f},
        {"old_v8.pro", -8.0f, 1000, true, 10.0, "Spec C", 3, 2, 12.0f, 0.3f, 0, 1, 0.0, 1.0, 9.0f},
        {"old_v9.pro", -9.0f, 2000, true, 10.0, "L9", 0, 1, 0.0f, 0.5f, 1, 1, 0.0, 0.0, 4.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        AnFileContents f;
        ASSERT_TRUE(results::readAnFile(fixture(c.file), 500, f));
        const auto &h = f.header;
        EXPECT_FLOAT_EQ(h.version, c.version);
        EXPECT_EQ(h.writeFrequency, c.writeFrequency);
        EXPECT_EQ(h.hasCornerVariant, c.cornerVariant);
        EXPECT_DOUBLE_EQ(h.thickness, c.thickness);
        EXPECT_EQ(h.loadingName, c.loadingName);
        EXPECT_EQ(h.growthLaw, c.law);
        EXPECT_EQ(h.segmentCount, c.segments);
        EXPECT_FLOAT_EQ(h.kth[2], c.kth2);
        EXPECT_FLOAT_EQ(h.third[1], c.third1);
        // Written only from version -9 on, so the last case alone can differ from the default 0.
        EXPECT_EQ(h.crackLoadingKind, c.crackLoadingKind);
        // Only version -10 files have this field, so it is the default in all six cases.
        EXPECT_EQ(h.throughVariant, 0);
        // back() on an empty list is undefined, so a wrong count has to end the test here.
        ASSERT_EQ(f.records.size(), c.records);
        EXPECT_DOUBLE_EQ(f.records.back().cycles, c.lastCycles);
        EXPECT_DOUBLE_EQ(f.records.back().c, c.lastC);
        EXPECT_FLOAT_EQ(f.records.back().kA, c.lastKA);
    }
}

TEST(AnFileReader, FieldsOfTheOlderLayoutsLandWhereTheyBelong)
{
    // One object takes all four files in turn, so a read must replace what the one before left.
    // The answer of recordsCarryC() going false, true, false relies on that.
    AnFileContents f;
    ASSERT_TRUE(results::readAnFile(fixture("old_v2.pro"), 500, f));
    EXPECT_EQ(f.header.scfMarker, "(C)");
    EXPECT_FLOAT_EQ(f.header.kth[1], 5.0f);
    EXPECT_EQ(f.header.materialName, "Old steel");
    EXPECT_FLOAT_EQ(f.header.c[1], 7e-12f);
    EXPECT_FLOAT_EQ(f.header.kc, 55.0f);
    EXPECT_FALSE(f.header.hasThirdConstant);
    EXPECT_FLOAT_EQ(f.header.sMin, -20.0f);
    EXPECT_DOUBLE_EQ(f.header.crackLoadingLast, 0.5);
    EXPECT_EQ(f.header.crackLoadingName, "Table A");
    EXPECT_FLOAT_EQ(f.header.residualSref, 80.0f);
    EXPECT_EQ(f.header.optionTags, "RNF/BLK/MSE(-)");

    // A welded joint carries no c, whatever its flag says.
    ASSERT_TRUE(results::readAnFile(fixture("old_v4.pro"), 500, f));
    EXPECT_FALSE(f.header.recordsCarryC());
    EXPECT_EQ(f.header.cornerVariant, 2);
    EXPECT_EQ(f.header.scfMarker, "(A)");
    EXPECT_EQ(f.header.pointCount, 2500);

    // A corner crack of a plate carries c even with the flag 0; a plate edge
    // crack does not.
    ASSERT_TRUE(results::readAnFile(fixture("old_v8.pro"), 500, f));
    EXPECT_EQ(f.header.twoDimensional, 0);
    EXPECT_TRUE(f.header.recordsCarryC());
    EXPECT_FLOAT_EQ(f.header.c[2], 2e-12f);
    EXPECT_FLOAT_EQ(f.header.n[2], 3.5f);
    ASSERT_TRUE(results::readAnFile(fixture("old_v7.pro"), 500, f));
    EXPECT_FALSE(f.header.recordsCarryC());
    EXPECT_EQ(f.header.specimenType, 2);
    EXPECT_DOUBLE_EQ(f.header.width, 200.0);

    // Paris with "/"-joined texts takes the leading value of each.
    ASSERT_TRUE(results::readAnFile(fixture("old_v9.pro"), 500, f));
    EXPECT_FLOAT_EQ(f.header.kth[1], 4.0f);
    EXPECT_FLOAT_EQ(f.header.c[1], 6.9e-12f);
    EXPECT_FLOAT_EQ(f.header.n[1], 3.0f);
}

TEST(AnFileReader, RefusesVersionsAboveMinusOnePointOne)
{
    AnFileContents f;
    // Versions count downwards, so -1.0 lies above the limit of -1.1. Refusal is a plain false,
    // not an exception, and the title and version read so far stay in the header.
    EXPECT_FALSE(results::readAnFile(fixture("old_v1_0.pro"), 500, f));
    EXPECT_EQ(f.header.title, "Too old");
    EXPECT_FLOAT_EQ(f.header.version, -1.0f);
    EXPECT_TRUE(f.records.empty());
    EXPECT_EQ(results::AnRefusedMessage, "Sorry, can't read the data... ");

    // The boundary itself is accepted. Here the reader is opened directly, and accepted() gives
    // the verdict without reading through readAnFile.
    results::AnFileReader r = results::AnFileReader::openFile(fixture("old_v1_1.pro"));
    EXPECT_TRUE(r.accepted());
}

TEST(AnFileReader, StopsAtTheRecordLimitAndSaysThereIsMore)
{
    AnFileContents f;
    // The fixture has four records, so a limit of 3 leaves one unread.
    ASSERT_TRUE(results::readAnFile(fixture("short_v10.pro"), 3, f));
    EXPECT_EQ(f.records.size(), 3u);
    EXPECT_TRUE(f.moreRecords);
    // With the limit equal to the count, what follows the fourth record is the end record, which
    // must not count as one more. The same f is reused, so the flag set by the read above has to
    // be cleared.
    ASSERT_TRUE(results::readAnFile(fixture("short_v10.pro"), 4, f));
    EXPECT_FALSE(f.moreRecords);
}

TEST(AnFileReader, BrokenFilesAreErrors)
{
    // A list closes with a record at a = 0. Without it a complete file can't be told from one cut
    // short, so the second text, in the -2 layout with a single record, must throw instead of
    // yielding that record.
    AnFileContents f;
    EXPECT_THROW(results::readAnFile(fixture("no_such_file.pro"), 500, f), platform::RuntimeError);
    // Cut short inside the records: no end record.
    EXPECT_THROW(results::readAnText("\"t\"\r\n-2  1  0  1 x\r\n 1  1  2  2  1  5\r 0  3  1  1 \r\n"
                                     "m\r 1E-11\r 3\r 50 \r\n 10  0  1  1 \r\n 1  1  1 L\r\n 1  1 r\r\nR-R\r\n 1  0 \r\n",
                                     500, f),
                 platform::RuntimeError);
}

// Values that the views hold in single precision or as a 32-bit count are
// refused by the reader with the record and the value named; the views that
// share it (the list, its printout, the maximum-SIF report) give the message
// naming the file and go on.
TEST(AnFileReader, ValuesTheViewsCannotHoldAreErrorsNamingTheRecord)
{
    using results::testing::AnSpec;
    // The text in named must appear both in the reader's error and in the message of each view.
    // Records are numbered from 1 there.
    struct Case {
        std::vector<std::string> records;
        double thickness;
        const char *named;
    };
    // Single precision ends near 3.4E+38, so 1E+39 is already too large though a double holds it.
    // In the second case 1E+308 times 1000 would overflow even a double, and the error names the
    // field, not the product. In the aspect ratio case .5 / 1E-300 gives 5E+299. The stream writes
    // the thickness as 1e+308, while the message is expected to spell it 1E+308.
    const Case cases[] = {
        {{".5 0 1 0 0", "1E+308 5 1.25 0 0"}, 10, "Record 2: the crack size 1E+308"},
        {{".5 1E+308 1 0 0"}, 10, "Record 1: the cycles field 1E+308"},
        // 3,000,000 x the write frequency of 1000: beyond 2147483647 cycles.
        {{".5 0 1 0 0", "1 3000000 1.25 0 0"}, 10, "Record 2: the number of cycles"},
        {{".5 0 1E+39 0 0"}, 10, "Record 1: the half-length c 1E+39"},
        {{".5 0 1E-300 0 0"}, 10, "Record 1: the aspect ratio a/c"},
        {{".5 0 1 0 0"}, 1e308, "The header: the thickness 1E+308"},
    };
    const auto dir = std::filesystem::temp_directory_path() / ("anfile_values_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Case &c : cases) {
        AnSpec spec;
        spec.records = c.records;
        spec.thickness = c.thickness;
        const std::string text = results::testing::anText(spec);
        AnFileContents f;
        // Caught by hand instead of with EXPECT_THROW because the code and the text are checked
        // too. ADD_FAILURE doesn't leave the test, so the views below still run.
        try {
            results::readAnText(text, 500, f);
            ADD_FAILURE() << c.named << ": read without an error";
        } catch (const platform::RuntimeError &e) {
            EXPECT_EQ(e.code(), platform::ErrorCode::BadFileFormat);
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }

        // A new host for each case, so the message count below starts from zero. The scope is
        // declared after the host and so ends before it.
        platform::ScriptedHost desktop;
        platform::HostScope scope{desktop};
        model::ProgramState state;
        state.runSettings.maxResultRecords = 500;
        state.resultsView.anFile = (dir / "values.pro").string();
        // The temporary stream is closed at the end of this statement, before the views open the
        // file. Binary mode keeps the bare carriage returns that end the da/dN texts.
        std::ofstream(state.resultsView.anFile, std::ios::binary) << text;
        platform::RecordingSurface printer{800, 1100};
        EXPECT_FALSE(results::PrintCrackGrowthList(state, printer, "15-12-2026", true)) << c.named;
        EXPECT_FALSE(reports::PrintMaxSifResults(state, printer, "15-12-2026")) << c.named;
        // One message from each of the two views. Both calls return normally, so the second runs
        // although the first failed.
        ASSERT_EQ(desktop.messages.size(), 2u) << c.named;
        for (const auto &m : desktop.messages) {
            EXPECT_NE(m.text.find(state.resultsView.anFile), std::string::npos) << m.text;
            EXPECT_NE(m.text.find(c.named), std::string::npos) << m.text;
        }
    }
    std::filesystem::remove_all(dir);
}

// A results file that cannot be read is named once in the message, the
// reason alone beside it.
TEST(AnFileReader, AMissingFileIsNamedOnce)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    state.runSettings.maxResultRecords = 500;
    // The folder is created but the file never is, so the file alone is missing.
    const auto dir = std::filesystem::temp_directory_path() / ("anfile_missing_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    state.resultsView.anFile = (dir / "missing.pro").string();
    platform::RecordingSurface printer{800, 1100};
    EXPECT_FALSE(results::PrintCrackGrowthList(state, printer, "15-12-2026", true));
    EXPECT_FALSE(reports::PrintMaxSifResults(state, printer, "15-12-2026"));
    ASSERT_EQ(desktop.messages.size(), 2u);
    for (const auto &m : desktop.messages) {
        const std::string &path = state.resultsView.anFile;
        const std::size_t first = m.text.find(path);
        // Must stop here when the path is absent: npos + 1 wraps to 0, and the search below would
        // then find nothing and pass.
        ASSERT_NE(first, std::string::npos) << m.text;
        // Searching from one past the first hit finds a second mention, which would mean that the
        // reason repeats the path.
        EXPECT_EQ(m.text.find(path, first + 1), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("File not found"), std::string::npos) << m.text;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
