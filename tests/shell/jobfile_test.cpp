/*
 * Checks the job file writer and reader against each other and against stored files of older
 * layouts. A typical test builds a state with sampleJob, turns it into text, then either inspects
 * the lines or reads the text over a second state and looks at what changed. That second state has
 * to hold other values, because this is what tells an item that was read from one that was
 * skipped. Some tests edit the text first, to imitate another layout or a damaged file. They find
 * the place by the exact text of a line and so depend on sampleJob's values.
 */
#include "shell/jobfile.h"

#include "job_support.h"
#include "platform/numbers/errors.h"
#include "platform/files/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zemlo;
using namespace zemlo::shell;
using namespace zemlo::shell::test;
using model::ProgramState;

namespace {

// The folder comes from the macro ZEMLO_TEST_DATA_DIR, which the build has to define. The stored
// job files lie in its shell subfolder.
std::string fixture(const std::string &name) { return std::string(ZEMLO_TEST_DATA_DIR) + "/shell/" + name; }

// The state is taken by value, so the caller's own stays as it was and can serve several reads;
// the result is the copy with the file's items laid over it. A read error passes through as an
// exception, and version may be null when the caller does not need it.
ProgramState readText(const std::string &text, ProgramState into, float *version = nullptr)
{
    JobFileReader reader(text);
    const float v = readJob(reader, into);
    if (version)
        *version = v;
    return into;
}

// Splits at CR LF alone, so a lone CR, which parts the items of one line, stays inside the line.
// For example "a\rb\r\nc\r\n" gives the two lines "a\rb" and "c", with no empty line after the
// last CR LF. A rest without a closing CR LF still becomes a line.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", start)) {
        out.push_back(text.substr(start, p - start));
        start = p + 2;
    }
    if (start < text.size())
        out.push_back(text.substr(start));
    return out;
}

// Finds the first line equal to the whole text given, blanks and lone CRs included. When there is
// none the result is ls.size(), which a caller has to rule out before using it as an index.
std::size_t indexOf(const std::vector<std::string> &ls, const std::string &line)
{
    for (std::size_t i = 0; i < ls.size(); ++i)
        if (ls[i] == line)
            return i;
    return ls.size();
}

} // namespace

// Every component class, deterministic and probabilistic: the job reads back
// into a different state as the same records, and writing it again gives
// the same bytes.
TEST(JobFile, RoundTripOfEveryComponentClass)
{
    for (std::int16_t cls = 1; cls <= 5; ++cls)
        for (bool probabilistic : {false, true}) {
            SCOPED_TRACE("class " + std::to_string(cls) + (probabilistic ? " probabilistic" : " deterministic"));
            const ProgramState a = sampleJob(cls, probabilistic);
            const std::string text = writeToText(a);
            float version = 0;
            const ProgramState b = readText(text, otherState(), &version);
            EXPECT_EQ(version, -4.0f);
            expectSameJob(a, b);
            // The bytes can agree in spite of the rounding because a value read from its printed
            // digits prints as those digits again.
            EXPECT_EQ(writeToText(b), text);
        }
}

TEST(JobFile, PerClassEntriesOfOtherClassesKeepTheirValues)
{
    // Class 3 has weld type 2 in the sample, so class entry 1 and weld entry 4, set below, lie
    // outside what its file carries.
    const ProgramState a = sampleJob(3, false);
    ProgramState before = otherState();
    before.dimensions.width[1] = 77.0;
    before.weldGeometry.scfSource[4] = " (X)";
    before.geometryNames.componentUpper[1] = "KEEP";
    const ProgramState b = readText(writeToText(a), before);
    EXPECT_EQ(b.dimensions.width[1], 77.0);
    EXPECT_EQ(b.weldGeometry.scfSource[4], " (X)");
    EXPECT_EQ(b.geometryNames.componentUpper[1], "KEEP");
    // 250 + 3 from sampleJob: the entry of the file's own class was replaced while its neighbours
    // were kept.
    EXPECT_EQ(b.dimensions.width[3], 253.0);
}

TEST(JobFile, ItemFormsOnTheLine)
{
    ProgramState s = sampleJob(3, false); // strain loading
    s.dataPaths.residualStressFolder = "";
    // Takes the place of the sample's 1.1e-11, so the segment line looked for below begins with
    // 6.9E-12.
    s.daDnSegments.c[1] = 6.9e-12;
    const std::string text = writeToText(s);
    const auto ls = lines(text);
    ASSERT_GE(ls.size(), 6u);
    // A printed number has a place for its sign in front, a minus or a blank, and a blank behind
    // it. Two positive numbers side by side are thus two blanks apart.
    EXPECT_EQ(ls[0], "-4 ");
    EXPECT_EQ(ls[1], "Analysis options");
    // Three texts and two numbers on one line. 0.21 loses its leading zero, 1 / 6.895 = 0.14503263
    // is rounded to seven digits, and the blank before the third CR belongs to the text "Strain ".
    EXPECT_EQ(ls[5], "[MPa]\rMPa\rStrain \r .21  .1450326 ");
    // An empty text between two others: two CRs in a row.
    EXPECT_EQ(ls[6], "/data/loading, old\r/data/material\r\r /tables ");
    // Segment 1 takes two lines, its C, n and Ktr and then its γ. The CR LF on both sides of the
    // search text makes it match whole lines.
    EXPECT_NE(text.find("\r\n 6.9E-12  2.5  3.5 \r\n .45 \r\n"), std::string::npos);
    // Text next to a number: the lone CR.
    EXPECT_NE(text.find(" 2.35 \r (A)\r\n"), std::string::npos);
}

TEST(JobFile, ACarriageReturnInsideATextIsWrittenAsABlank)
{
    ProgramState s = sampleJob(1, false);
    // Written as it is, the CR would end the item after "two" and push "lines" and what follows
    // one field further. The material name checked below shows that later items are still in step.
    s.jobInfo.subject = "two\rlines";
    const ProgramState b = readText(writeToText(s), otherState());
    EXPECT_EQ(b.jobInfo.subject, "two lines");
    EXPECT_EQ(b.materialData.name, s.materialData.name);
}

// A text that starts with a line feed, after a lone CR on its line: the
// reader would take the LF for the end of a CR LF and lose it at every save.
// It goes out as a blank, and the saved job reads back to itself.
TEST(JobFile, ALineFeedStartingATextIsWrittenAsABlank)
{
    ProgramState s = sampleJob(1, false);
    // Of the two LFs only the first comes right after the CR that ends the item before. That one
    // becomes a blank, and the second stays in the text.
    s.tableEditor.valueHeading = "\n\nS / Sref";
    s.loadQuantity.label = "\nMPa";
    const std::string once = writeToText(s);
    const ProgramState b = readText(once, otherState());
    EXPECT_EQ(b.tableEditor.valueHeading, " \nS / Sref");
    EXPECT_EQ(b.loadQuantity.label, " MPa");
    EXPECT_EQ(writeToText(b), once);
}

// A custom law with four segments: C, n, Ktr for each, γ for 1 and 2 only,
// and layout -4 appends γ of 3 and 4 after the geometry.
TEST(JobFile, SegmentLinesAndTheLastLine)
{
    const ProgramState s = sampleJob(1, false);
    const auto ls = lines(writeToText(s));
    const std::size_t count = indexOf(ls, " 4  2 ");
    const std::size_t loading = indexOf(ls, "Loading data");
    // Fails as well when the count line is not found, since its index is then the number of lines.
    ASSERT_LT(count, loading);
    // Segments 1 and 2 take two lines each, their values and then their γ, and segments 3 and 4
    // one line each: 2 + 2 + 1 + 1 = 6. Segment 2 thus starts at count + 3 and segment 3 at count
    // + 5.
    EXPECT_EQ(loading - count - 1, 6u);
    EXPECT_EQ(ls[count + 3], " 2.2E-12  3.1  12 ");
    EXPECT_EQ(ls[count + 5], " 3.3E-13  3.7  25 ");
    EXPECT_EQ(ls.back(), " .65  .75 ");
    // The crack loading's sifMethod 1, then support 2 for both geometry and displayGeometry, then
    // the name of that support.
    EXPECT_EQ(ls[ls.size() - 2], " 1  2  2 \r- BACK EDGE CONSTRAINED");
}

TEST(JobFile, LayoutFourIsLayoutThreeWithOneMoreLine)
{
    const ProgramState s = sampleJob(1, false);
    std::string text = writeToText(s);
    // What a reader of -3 sees: the version -3 and no line after line 45.
    text.replace(0, 2, "-3");
    // The last " .65" in the text begins the γ line of segments 3 and 4, and the cut runs from
    // there to the end.
    text.erase(text.rfind(" .65"));
    const ProgramState b = readText(text, otherState());
    // Everything but γ 3 and 4, which keep what they were.
    ProgramState expected = s;
    // These are the values otherState held before the read. The sample's own are 0.65 and 0.75.
    expected.daDnSegments.gamma[3] = 0.33f;
    expected.daDnSegments.gamma[4] = 0.44f;
    expectSameJob(expected, b);
}

TEST(JobFile, TablePointsFollowKindAndResidualOption)
{
    ProgramState s = sampleJob(1, false);
    s.crackLoading.kind = 2;
    // The largest count the reader takes; a table of 152 points is refused in
    // MalformedFilesAreRefused.
    s.crackLoading.count = 151;
    for (int i = 1; i <= 151; ++i) {
        s.crackLoading.x[i] = i / 151.0;
        s.crackLoading.value[i] = 1.0 - i / 300.0;
    }
    s.analysisOptions.residualStress = 2;
    auto ls = lines(writeToText(s));
    // The residual stress table's name, count and two modes. Between this line and the next title
    // stand the points, one to a line: 151 of the crack loading and 3 of the residual stress.
    std::size_t head = indexOf(ls, "weld toe\r 3  0  0 ");
    ASSERT_LT(head, ls.size());
    EXPECT_EQ(indexOf(ls, "Random data") - head - 1, 151u + 3u);
    ProgramState b = readText(writeToText(s), otherState());
    EXPECT_EQ(b.crackLoading.count, 151);
    // 1 - 151 / 300 = 0.49666... is rounded to 15 digits in the file, so the expected value goes
    // through printed. The 55.5 below has a short exact form and needs no such step.
    EXPECT_EQ(b.crackLoading.value[151], printed(s.crackLoading.value[151]));
    EXPECT_EQ(b.residualStress.value[3], 55.5);

    // A linear crack loading writes no point, whatever the count holds.
    s.crackLoading.kind = 1;
    s.crackLoading.count = 40;
    s.analysisOptions.residualStress = 1;
    ls = lines(writeToText(s));
    head = indexOf(ls, "weld toe\r 3  0  0 ");
    EXPECT_EQ(indexOf(ls, "Random data"), head + 1);
    b = readText(writeToText(s), otherState());
    EXPECT_EQ(b.crackLoading.count, 40);
    // No point was read, so the third entry still has the 0 of the state read into, although the
    // count of 40 did come from the file.
    EXPECT_EQ(b.crackLoading.x[3], 0.0);
}

TEST(JobFile, VersionDetection)
{
    struct Case {
        const char *item;
        float version;
        bool title;
    };
    // A first item equal to the section title means a file without a version item, taken as
    // version 0. The match minds capitals: "Analysis Options" is not the title and yields 0 in the
    // way "abc" does, as a text that does not start with a number.
    const Case cases[] = {
        {"Analysis options", 0.0f, true},   {"Analysis Options", 0.0f, false}, {"-3 ", -3.0f, false},
        {"-7", -7.0f, false},               {"2", 2.0f, false},                {"abc", 0.0f, false},
    };
    for (const Case &c : cases) {
        const JobHeader h = detectJobVersion(c.item);
        EXPECT_EQ(h.version, c.version) << c.item;
        EXPECT_EQ(h.firstItemIsTitle, c.title) << c.item;
    }
}

// The hand-written file of layout -3: a plate edge crack with strain loading,
// a three-point crack-loading table and accounted residual stress.
TEST(JobFile, ReadsLayoutThreeFixture)
{
    float version = 0;
    ProgramState before = otherState();
    // Emptied here so that the name expected below can have come from the file alone.
    before.geometryNames.edgeSupportUpper[1] = "";
    const ProgramState s = readText(platform::readFileText(fixture("job_v3.prs")), before, &version);
    EXPECT_EQ(version, -3.0f);
    EXPECT_EQ(s.jobInfo.subject, "Plate, edge crack, R=0.1");
    EXPECT_EQ(s.analysisOptions.loadingOption, 2);
    EXPECT_EQ(s.analysisOptions.residualStress, 2);
    EXPECT_EQ(s.analysisOptions.jxModel, 1);
    EXPECT_EQ(s.loadQuantity.name, "Strain ");
    EXPECT_EQ(s.dataPaths.folder[2], "C:\\ZEMLO\\MAT");
    EXPECT_EQ(s.dataPaths.residualStressFolder, "");
    EXPECT_EQ(s.dataPaths.crackLoadingFolder, "C:\\ZEMLO, tables");
    EXPECT_EQ(s.analysisOptions.growthMethodTag, "/C-C/JX");
    EXPECT_EQ(s.materialData.name, "2024-T3, L-T");
    EXPECT_EQ(s.nominal.c, 6.9e-12);
    EXPECT_EQ(s.nominal.kth, 4.0f);
    EXPECT_EQ(s.nominal.kc, 60.0f);
    EXPECT_EQ(s.materialData.lawName, "Paris");
    EXPECT_EQ(s.materialData.cyclicCoefficientNominal, 1500.0);
    EXPECT_EQ(s.materialData.blockSize, 0.004);
    EXPECT_EQ(s.daDnSegments.count, 2);
    EXPECT_EQ(s.daDnSegments.c[2], 4.07e-12);
    EXPECT_EQ(s.daDnSegments.gamma[2], 0.4f);
    EXPECT_EQ(s.loadingData.description, "DMSE(+): Su=600, Sy=400, Kf=1.5");
    EXPECT_EQ(s.loadingData.blockVolume, 500);
    EXPECT_EQ(s.tableEditor.relativeXHeading, "x / t    ");
    EXPECT_EQ(s.tableEditor.relativeXCaption, " (x/t)");
    EXPECT_EQ(s.crackLoading.kind, 2);
    EXPECT_EQ(s.crackLoading.count, 3);
    EXPECT_EQ(s.crackLoading.value[3], -0.5);
    EXPECT_EQ(s.residualStress.count, 2);
    EXPECT_EQ(s.residualStress.value[1], -200.0);
    EXPECT_EQ(s.residualStress.x[2], 2.5);
    EXPECT_EQ(s.mcsOptions.fastTag, "/SSA");
    EXPECT_EQ(s.randomVars.type[9], 2);
    // The field is a Single, so the literal needs its f: 0.15 as a Double is a different number
    // and would not compare equal.
    EXPECT_EQ(s.randomVars.cov[9], 0.15f);
    EXPECT_EQ(s.randomVars.a[3], 12.5f);
    EXPECT_EQ(s.mcsResults.upperCut, 1e30f);
    EXPECT_EQ(s.cnCorrelation.b, -0.3f);
    EXPECT_EQ(s.geometry.crackCase, 2);
    EXPECT_EQ(s.geometry.ellipticalCrack, 0);
    EXPECT_EQ(s.weldGeometry.scfSource[2], " (C)");
    EXPECT_EQ(s.geometryNames.cylinderSideUpper[1], "INTERNAL ");
    EXPECT_EQ(s.crackLoading.sifMethod, 1);
    EXPECT_EQ(s.geometry.edgeSupport, 1);
    EXPECT_EQ(s.geometryNames.edgeSupportUpper[1], "- FRONT EDGE CONSTRAINED");
    EXPECT_EQ(s.geometryNames.edgeSupportUpper[0], "");
    // γ 3 and 4 are not in layout -3.
    EXPECT_EQ(s.daDnSegments.gamma[3], 0.33f);
}

// The older layouts lack items; their fields keep what they held.
TEST(JobFile, OlderLayoutsKeepWhatTheyLack)
{
    // The values set here differ from what the stored files hold (1, 1500, 2, 1 and 1 for the
    // support), so a kept field can be told from one that was read.
    ProgramState before = otherState();
    before.analysisOptions.jxModel = 0;
    before.materialData.cyclicCoefficientNominal = 999.0;
    before.randomVars.type[9] = 4;
    before.crackLoading.sifMethod = 0;
    before.geometry.edgeSupport = 2;
    before.displayGeometry.edgeSupport = 2;

    struct Case {
        const char *file;
        float version;
        bool jx, cyclic, ninth, sifMethod, edge;
    };
    // The flags say which items a layout has. Layout -1 adds jxModel, the cyclic coefficient and
    // the ninth variable, -2 adds sifMethod, and -3 adds the edge support.
    const Case cases[] = {
        {"job_v0.prs", 0.0f, false, false, false, false, false},
        {"job_v1.prs", -1.0f, true, true, true, false, false},
        {"job_v2.prs", -2.0f, true, true, true, true, false},
        {"job_v3.prs", -3.0f, true, true, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Matches none of the cases, so a version left unset would fail the comparison.
        float version = 99;
        const ProgramState s = readText(platform::readFileText(fixture(c.file)), before, &version);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(s.jobInfo.subject, "Plate, edge crack, R=0.1");
        EXPECT_EQ(s.analysisOptions.jxModel, c.jx ? 1 : 0);
        EXPECT_EQ(s.materialData.cyclicCoefficientNominal, c.cyclic ? 1500.0 : 999.0);
        EXPECT_EQ(s.randomVars.type[9], c.ninth ? 2 : 4);
        // The eighth variable is in all four layouts and must be 5 whether or not a ninth follows
        // it.
        EXPECT_EQ(s.randomVars.type[8], 5);
        EXPECT_EQ(s.crackLoading.sifMethod, c.sifMethod ? 1 : 0);
        EXPECT_EQ(s.geometry.edgeSupport, c.edge ? 1 : 2);
        EXPECT_EQ(s.displayGeometry.edgeSupport, c.edge ? 1 : 2);
        // The items after the missing ones stay in step.
        EXPECT_EQ(s.geometryNames.specimenUpper[1], "COMPACT TENSION");
        EXPECT_EQ(s.mcsOptions.sampleSize, 1000);
    }
}

TEST(JobFile, VersionBelowFourReadsAsLayoutThreeOrFour)
{
    // -7 on a file of layout -3: read like -3.
    std::string text = platform::readFileText(fixture("job_v3.prs"));
    // Overwrites the "-3" at the start and leaves the rest of the text alone.
    text.replace(0, 2, "-7");
    float version = 0;
    ProgramState s = readText(text, otherState(), &version);
    EXPECT_EQ(version, -7.0f);
    EXPECT_EQ(s.geometry.edgeSupport, 1);
    EXPECT_EQ(s.daDnSegments.gamma[3], 0.33f);
    // -7 with the line of layout -4: read like -4.
    s = readText(text + " .25  .125 \r\n", otherState());
    // For -7 the γ line is taken when present and done without when absent. Layout -4 is stricter:
    // a file lacking that line is refused, as "truncated before the last line" in the next test
    // shows.
    EXPECT_EQ(s.daDnSegments.gamma[3], 0.25f);
    EXPECT_EQ(s.daDnSegments.gamma[4], 0.125f);
}

// Files that break the layout are refused with a RuntimeError: the caller
// reads into a copy and keeps its problem.
TEST(JobFile, MalformedFilesAreRefused)
{
    const std::string good = writeToText(sampleJob(2, true));
    const auto ls = lines(good);
    // Puts another line at the index and joins the lines with CR LF again. at throws for an index
    // past the end, so a marker that indexOf did not find stops the test instead of passing an
    // unchanged text.
    auto withLine = [&](std::size_t index, const std::string &line) {
        auto copy = ls;
        copy.at(index) = line;
        std::string t;
        for (const auto &l : copy)
            t += l + "\r\n";
        return t;
    };
    // The whole line has to match. The table editor's line also begins with " 4  2 " but has
    // further numbers, so it is not mistaken for this one.
    const std::size_t segCount = indexOf(ls, " 4  2 ");
    const std::size_t loadSource = indexOf(ls, "Flight spectrum, wing") + 1;
    const std::size_t geometry = indexOf(ls, "Geometry");
    // The nine variables stand on the lines random + 3 to random + 11. The line at random + 12
    // begins with the analysis kind and the number of simulations.
    const std::size_t random = indexOf(ls, "Random data");
    ASSERT_LT(geometry, ls.size());
    // The editor's first row and page, display and kind, and the two reference stresses.
    const std::size_t tableView = indexOf(ls, "Crack loading") + 3;
    // The offset above is a fixed count of lines. This makes sure it lands on the line with first
    // row 4 and page 2 before cases overwrite that line.
    ASSERT_EQ(ls.at(tableView).substr(0, 6), " 4  2 ");

    struct Case {
        const char *what;
        std::string text;
        platform::ErrorCode code;
    };
    // The code shows which check stopped the reader. Five segments is a readable number outside 1
    // to 4, hence BadFileFormat, while 1E+9 already fails as an integer, hence Overflow. "junk"
    // counts as version 0, like "abc" in VersionDetection, and the file ends before the title that
    // should follow.
    const Case cases[] = {
        {"empty file", "", platform::ErrorCode::InputPastEndOfFile},
        {"truncated in the material", good.substr(0, good.find("Loading data") - 40),
         platform::ErrorCode::InputPastEndOfFile},
        {"truncated before the last line", good.substr(0, good.rfind(" .65")), platform::ErrorCode::InputPastEndOfFile},
        {"five segments", withLine(segCount, " 5  2 "), platform::ErrorCode::BadFileFormat},
        {"no segment", withLine(segCount, " 0  1 "), platform::ErrorCode::BadFileFormat},
        {"huge count", withLine(segCount, " 1E+9  2 "), platform::ErrorCode::Overflow},
        {"loading record 21", withLine(loadSource, " 2  21 "), platform::ErrorCode::BadFileFormat},
        {"negative loading source", withLine(loadSource, "-1  2 "), platform::ErrorCode::BadFileFormat},
        {"table of 152 points", withLine(indexOf(ls, "bending, 5 points\r 2  0  1 "), "bending\r 152  0  1 "),
         platform::ErrorCode::BadFileFormat},
        {"negative component class", withLine(geometry + 1, " 4  4 -1  2  1  1  1  1 "),
         platform::ErrorCode::BadFileFormat},
        {"weld type 0", withLine(geometry + 1, " 0  4  2  2  1  1  1  1 "), platform::ErrorCode::BadFileFormat},
        {"distribution type 6", withLine(random + 3, " 6  .05  .1  2.5  .3333333 -.3 "),
         platform::ErrorCode::BadFileFormat},
        {"negative number of simulations", withLine(random + 12, " 2 -5  1  3  .999  1E+30  1.15 "),
         platform::ErrorCode::BadFileFormat},
        {"first table row 0", withLine(tableView, " 0  2  2  2  100  50 "), platform::ErrorCode::BadFileFormat},
        {"first table row 143", withLine(tableView, " 143  2  2  2  100  50 "), platform::ErrorCode::BadFileFormat},
        {"first table row 32767", withLine(tableView, " 32767  2  2  2  100  50 "),
         platform::ErrorCode::BadFileFormat},
        {"table editor page 4", withLine(tableView, " 4  4  2  2  100  50 "), platform::ErrorCode::BadFileFormat},
        {"text where a number stands", withLine(segCount, " four  2 "), platform::ErrorCode::TypeMismatch},
        {"text for the version", "junk\r\n", platform::ErrorCode::InputPastEndOfFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state for each case, because a read that fails midway may leave some fields
        // already changed.
        ProgramState s = otherState();
        JobFileReader reader(c.text);
        try {
            readJob(reader, s);
            // Reached when readJob returns normally. Without it a damaged file that was accepted
            // would pass unnoticed.
            ADD_FAILURE() << "read without error";
        } catch (const platform::RuntimeError &e) {
            EXPECT_EQ(e.code(), c.code) << e.what();
        }
    }
}

// The table editor's first row and page are indexes: the largest first row
// whose ten grid rows end at the arrays' last element is read.
TEST(JobFile, TheEditorsFirstRowReadsUpToItsLastGridRow)
{
    ProgramState job = sampleJob(2, true);
    // Ten rows from 142 end at 142 + 9 = 151, the last index in use; from 143 the tenth would be
    // 152. The sample's table has just two points, so the limit does not depend on the count.
    job.tableEditor.firstRow = 142;
    job.tableEditor.tab = 3;
    const ProgramState read = readText(writeToText(job), otherState());
    EXPECT_EQ(read.tableEditor.firstRow, 142);
    EXPECT_EQ(read.tableEditor.tab, 3);
}
