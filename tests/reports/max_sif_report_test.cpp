/*
 * Runs the max SIF report end to end: each test points the program state at an a-N result file,
 * lets the reports code read it, and inspects the written report, the printer lines or the display
 * list. The fixture supplies a plate problem, a scratch folder and a scripted host that records
 * message boxes and beeps. Whole layouts are compared with golden files; error cases expect one
 * message and no new report. ReadMaxSifFile has to fill the contents object before the list and
 * line writers use it.
 */
#include "report_fixture.h"

#include "platform/host.h"
#include "platform/textfile.h"
#include "reports/max_sif_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace zemlo::reports {
namespace {

using namespace zemlo::model;
using test::golden;

const std::string kDate = "07-03-2026";
const std::string kV10 = std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro";
const std::string kV3 = std::string(ZEMLO_TEST_DATA_DIR) + "/reports/max_sif_v3.pro";

struct Fixture : ::testing::Test {
    platform::ScriptedHost host;
    // Declared after host because members are built in order and destroyed in reverse, so the
    // scope ends before the host it refers to.
    platform::HostScope scope{host};
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zemlo_maxsif_" + std::to_string(::getpid()));
    ProgramState s = test::plateProblem();

    Fixture() { std::filesystem::create_directories(dir); }
    ~Fixture() override
    {
        // One test takes write permission from the folder; without giving it back, remove_all
        // could not delete the entries and would throw from a destructor.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }

    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is handed back. Binary mode keeps the CR LF pairs as they are.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The -10 header of the short fixture followed by `n` records growing
    // from 0.5 mm by 0.05 mm.
    std::string manyRecords(int n)
    {
        std::string text = test::readBytes(kV10);
        // The cut falls just before the text of the first record, so the header stays byte for
        // byte.
        text = text.substr(0, text.find(" .5  0 \r\n"));
        for (int i = 0; i < n; ++i) {
            const double a = 0.5 + 0.05 * i;
            text += " " + std::to_string(a) + " " + std::to_string(i) + " " + std::to_string(2 * a) + " " +
                    std::to_string(10 + i) + " " + std::to_string(8 + i) + "\r\n";
        }
        return write("many.pro", text + " 0  0  1  1  1 \r\n");
    }

    std::string printedLines(const std::string &anFile)
    {
        s.resultsView.anFile = anFile;
        results::AnFileContents file;
        EXPECT_TRUE(ReadMaxSifFile(s, file));
        BuildMaxSifList(s, file); // the list display sets the size word
        platform::PrintWriter out;
        WriteMaxSifPrintLines(s, file, kDate, out);
        return out.bytes();
    }
};

TEST_F(Fixture, ReportFilesMatchTheGoldenFiles)
{
    for (const auto &[anFile, name] : {std::pair{kV10, "max_sif_v10.txt"}, std::pair{kV3, "max_sif_v3.txt"}}) {
        s.resultsView.anFile = anFile;
        s.resultsView.reportFile = (dir / "report.txt").string();
        ASSERT_TRUE(WriteMaxSifReport(s, kDate)) << anFile;
        const std::string actual = test::readBytes(s.resultsView.reportFile);
        // golden() gets the actual text too, because it writes that text first when the golden
        // files are being updated.
        EXPECT_EQ(actual, golden(name, actual));
        const std::string printed = printedLines(anFile);
        EXPECT_EQ(printed, golden(std::string("printed_") + name, printed));
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Fixture, OldFileShowsPaddedDefaultsAndZeroK)
{
    s.resultsView.anFile = kV3;
    results::AnFileContents file;
    ASSERT_TRUE(ReadMaxSifFile(s, file)) << (host.messages.empty() ? "" : host.messages[0].text);
    const MaxSifList list = BuildMaxSifList(s, file);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_NE(list.rows[0].find("0.000"), std::string::npos);
    // The last column ends the row with no padding behind it, so the last five characters are the
    // Kb value.
    EXPECT_EQ(list.rows[0].substr(list.rows[0].size() - 5), "0.000");
    platform::PrintWriter out;
    WriteMaxSifReportLines(s, file, kDate, out);
    const std::string text = out.bytes();
    EXPECT_NE(text.find("LOADING DATA:  ??? - "), std::string::npos);
    EXPECT_NE(text.find("CRACK GROWTH RATE (Paris)"), std::string::npos);
    EXPECT_EQ(text.find("Gamma"), std::string::npos);
}

TEST_F(Fixture, RefusedVersionGivesTheMessageAndNoReport)
{
    s.resultsView.anFile = std::string(ZEMLO_TEST_DATA_DIR) + "/results/old_v1_0.pro";
    s.resultsView.reportFile = (dir / "report.txt").string();
    EXPECT_FALSE(WriteMaxSifReport(s, kDate));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Sorry, can't read the data... ");
    EXPECT_EQ(host.messages[0].title, "  a-N Results");
    EXPECT_EQ(host.messages[0].icon, platform::Icon::Error);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_FALSE(std::filesystem::exists(s.resultsView.reportFile));

    platform::RecordingSurface printer(800, 1100);
    EXPECT_FALSE(PrintMaxSifReport(s, printer, kDate));
    EXPECT_TRUE(printer.ops.empty());
}

TEST_F(Fixture, TruncatedOrMissingFileGivesAMessageAndNoReport)
{
    std::string text = test::readBytes(kV10);
    // The first file ends before its option tags, the second does not exist; both failures must
    // name the path in the message.
    for (const std::string &path : {write("cut.pro", text.substr(0, text.find("R-R/C-C"))),
                                    (dir / "missing.pro").string()}) {
        // One host serves both rounds, so old messages would spoil the count of one.
        host.messages.clear();
        s.resultsView.anFile = path;
        s.resultsView.reportFile = (dir / "report.txt").string();
        EXPECT_FALSE(WriteMaxSifReport(s, kDate));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].text.find(path), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(s.resultsView.reportFile));
    }
}

TEST_F(Fixture, AtMost500RecordsAndDecimalPointsInColumn15)
{
    s.resultsView.anFile = manyRecords(501);
    results::AnFileContents file;
    ASSERT_TRUE(ReadMaxSifFile(s, file));
    const MaxSifList list = BuildMaxSifList(s, file);
    EXPECT_EQ(list.rows.size(), 500u);
    EXPECT_EQ(s.resultsView.rowCount, 500);
    EXPECT_TRUE(list.drawEnabled);
    EXPECT_TRUE(list.drawShown);

    const std::string printed = printedLines(s.resultsView.anFile);
    int rows = 0;
    std::size_t pos = printed.find("Ka[MPaVm]");
    // The inner search ends the heading line and the outer one the hyphen line; adding 2 steps
    // over each CR LF, which leaves pos on the first row.
    pos = printed.find("\r\n", printed.find("\r\n", pos) + 2) + 2; // past the hyphens
    while (rows < 500) {
        const std::size_t stop = printed.find("\r\n", pos);
        const std::string line = printed.substr(pos, stop - pos);
        ASSERT_GT(line.size(), 15u) << rows;
        // Index 14 is column 15: 0.5000 needs 13 spaces in front and 25.4500 needs 12.
        EXPECT_EQ(line[14], '.') << line;
        ++rows;
        pos = stop + 2;
    }
    // Sizes from 0.5 to 25.45 mm: both one and two integer digits appear.
    EXPECT_NE(printed.find("\r\n            25.4500"), std::string::npos);
}

TEST_F(Fixture, ListHeadingAndDrawButton)
{
    s.resultsView.anFile = kV10;
    results::AnFileContents file;
    ASSERT_TRUE(ReadMaxSifFile(s, file));
    const MaxSifList list = BuildMaxSifList(s, file);
    EXPECT_EQ(list.frameCaption, "Max SIF versus Crack Depth");
    EXPECT_EQ(list.heading, "         a [mm]       a/c         Ka [MPaVm]         Kb [MPaVm]");
    EXPECT_EQ(list.rows.size(), 4u);
    // Enabled and shown are separate: these 4 rows leave the button enabled but not shown, while
    // the 500-row list has both.
    EXPECT_TRUE(list.drawEnabled);
    EXPECT_FALSE(list.drawShown);
    EXPECT_EQ(s.uiState.showMode, ShowMode::AkResults);
    EXPECT_DOUBLE_EQ(s.crack.aspect, 1.25 / 2.5);

    // One crack size throughout: nothing to draw.
    std::string text = test::readBytes(kV10);
    text = text.substr(0, text.find(" .5  0 \r\n")) + " 1 0 2 5 4\r\n 1 1 2 6 5\r\n 0 0 1 1 1\r\n";
    s.resultsView.anFile = write("flat.pro", text);
    // The same contents object is read into again; sizes left over from the first file would make
    // the list drawable.
    ASSERT_TRUE(ReadMaxSifFile(s, file));
    EXPECT_FALSE(BuildMaxSifList(s, file).drawEnabled);
}

TEST_F(Fixture, UnwritableReportKeepsTheOldReport)
{
    s.resultsView.anFile = kV10;
    s.resultsView.reportFile = (dir / "report.txt").string();
    ASSERT_TRUE(WriteMaxSifReport(s, kDate));
    const std::string old = test::readBytes(s.resultsView.reportFile);
    // With a plain file as its parent, the path cannot be created even by root.
    if (::geteuid() == 0)
        s.resultsView.reportFile = (dir / "report.txt" / "r.txt").string(); // root writes any folder
    else
        std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Another source file, so a report that was overwritten would differ from the kept text.
    s.resultsView.anFile = kV3;
    EXPECT_FALSE(WriteMaxSifReport(s, kDate));
    ASSERT_EQ(host.messages.size(), 1u);
    // Read by its first path, since the root branch has changed reportFile.
    EXPECT_EQ(test::readBytes((dir / "report.txt").string()), old);
}

} // namespace
} // namespace zemlo::reports
