/*
 * Runs the max SIF report, its printer form and its display list on a-N files and compares single
 * lines, down to the spaces between columns. Every test builds its own MaxSifFixture, points
 * resultsView.anFile at a file and calls the reports functions, either the one-call writers or the
 * read step followed by header, table or list. These leave values in the shared program state,
 * such as the row count and crack aspect, which the tests read back. Messages end up in the
 * scripted host.
 */
#include "reports/max_sif.h"

#include "materialdb/filetest_support.h"
#include "report_fixture.h"
#include "platform/files/host.h"
#include "results/textroutines.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace zemlo;
using zemlo::testing::ScratchFolder;
using zemlo::testing::readBytes;

namespace {

using zemlo::reports::test::c15;
using zemlo::reports::test::lineWith;
using zemlo::reports::test::linesOf;

std::string fixture(const std::string &name) { return std::string(ZEMLO_TEST_DATA_DIR) + "/results/" + name; }

// A plain struct rather than a gtest fixture class, so each test makes its own and gets a fresh
// folder, state and message record.
struct MaxSifFixture {
    ScratchFolder folder;
    model::ProgramState s;
    platform::ScriptedHost host;
    platform::HostScope scope{host};
    MaxSifFixture()
    {
        s.jobInfo.makerLabel = "Maker";
        s.crack.sizeWord = "Depth";
        s.resultsView.reportFile = folder.file("maxsif.txt");
    }
};

} // namespace

TEST(MaxSifReport, CurrentFileTwoPointReport)
{
    MaxSifFixture f;
    f.s.resultsView.anFile = fixture("short_v10.pro");
    ASSERT_TRUE(reports::WriteMaxSifReport(f.s, "12-14-2026"));
    const auto lines = linesOf(readBytes(f.s.resultsView.reportFile));
    // The date starts in column 45: 14 margin characters, 5 for Maker and 25 spaces.
    EXPECT_EQ(lines[0], c15 + "Maker" + std::string(25, ' ') + "12-14-2026");
    EXPECT_EQ(lines[6], c15 + "SUBJECT:   Plate test");
    // lineWith matches part of a line, so these checks fix the margin and wording but allow more
    // text behind.
    EXPECT_TRUE(lineWith(lines, c15 + "MATERIAL DATA:  Steel, St 52"));
    EXPECT_TRUE(lineWith(lines, c15 + "FRACTURE TOUGHNESS [MPaVm]" + std::string(4, ' ') + "Kc = 60.0"));
    EXPECT_TRUE(lineWith(lines, c15 + "CRACK GROWTH RATE (Custom)-da/dN [m/cyc]:"));
    // The "/"-joined lists show their first segment.
    EXPECT_TRUE(lineWith(lines, c15 + "CONSTANT" + std::string(22, ' ') + "C = 6.9E-12"));
    EXPECT_TRUE(lineWith(lines, c15 + "EXPONENT" + std::string(22, ' ') + "n =  3.0"));
    EXPECT_TRUE(lineWith(lines, c15 + "THRESHOLD SIF (range)" + std::string(7, ' ') + "Kth = 4.0"));
    EXPECT_FALSE(lineWith(lines, "Gamma"));
    EXPECT_TRUE(lineWith(lines, c15 + "LOADING DATA:  Spectrum A - (CONSTANT)"));
    EXPECT_TRUE(lineWith(lines, c15 + "THICKNESS:     t [mm] = 10.0"));
    EXPECT_TRUE(lineWith(lines, c15 + "CRACK SHAPE:   SEMI-ELLIPTICAL"));
    EXPECT_TRUE(lineWith(lines, c15 + "ANALYSIS OPTION:  R-R/C-C/MSE(+)"));
    EXPECT_TRUE(lineWith(lines, c15 + "   >>> Max SIF versus Crack Depth <<<"));
    const std::string *columns = lineWith(lines, "Ka[");
    ASSERT_TRUE(columns);
    // Ka[MPaVm] ends in column 44, and so does the 10.500 of the row checked below.
    EXPECT_EQ(*columns, std::string(18, ' ') + "a[mm]" + std::string(6, ' ') + "a/c" + std::string(3, ' ') +
                            "Ka[MPaVm]" + std::string(2, ' ') + "Kb[MPaVm]");
    // The four decimals pick the crack size; the a/c value 0.500 has three.
    const std::string *row = lineWith(lines, "0.5000");
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, std::string(18, ' ') + "0.5000" + std::string(4, ' ') + "0.500" + std::string(5, ' ') + "10.500" +
                        std::string(5, ' ') + "8.250");
    EXPECT_EQ(lines.back(), std::string(17, ' ') + std::string(40, '-'));
    // The shared values the report leaves.
    EXPECT_EQ(f.s.displayGeometry.componentClass, 1);
    EXPECT_EQ(f.s.displayGeometry.ellipticalCrack, 1);
    EXPECT_EQ(f.s.resultsView.aNVersion, -10.0f);
    EXPECT_DOUBLE_EQ(f.s.crack.aspect, 1.25 / 2.5);
    EXPECT_EQ(f.s.loadQuantity.reportWord, "STRESS");
}

// An old file: no K values, no loading name, the Paris law; on the printer
// the decimal points of the crack sizes stand in column 15.
TEST(MaxSifReport, OldFileOnThePrinter)
{
    MaxSifFixture f;
    f.s.resultsView.anFile = fixture("old_v2.pro");
    platform::PrintWriter lines;
    results::AnFileContents file;
    ASSERT_TRUE(reports::ReadMaxSifFile(f.s, file));
    // These two calls give the lines as text, where columns can be counted; the recorded printer
    // page further down checks the font and position.
    reports::MaxSifHeaderBlock(f.s, file.header, "12-14-2026", lines, false);
    reports::PrintMaxSifTable(f.s, file, lines);
    const auto l = linesOf(lines.text());
    EXPECT_TRUE(lineWith(l, "LOADING DATA:  ??? - "));
    EXPECT_TRUE(lineWith(l, "(Paris)"));
    EXPECT_FALSE(lineWith(l, "Gamma"));
    const std::string *row = lineWith(l, "0.4000");
    ASSERT_TRUE(row);
    // find counts from 0, so 14 is column 15; 0.4000 and 1.2000 both have one integer digit.
    EXPECT_EQ(row->find('.'), 14u);
    EXPECT_NE(row->find("0.000"), std::string::npos);
    const std::string *row2 = lineWith(l, "1.2000");
    ASSERT_TRUE(row2);
    EXPECT_EQ(row2->find('.'), 14u);

    platform::RecordingSurface printer(1240, 1754, 1440.0 / 150);
    printer.setRole(platform::SurfaceRole::Printer);
    // Takes only the state and reads the file again itself, leaving the view mode and the row
    // count of the two-record file.
    ASSERT_TRUE(reports::PrintMaxSifResults(f.s, printer, "12-14-2026"));
    EXPECT_EQ(printer.ops.front().font.name, "Courier");
    EXPECT_EQ(printer.ops.front().font.size, 11);
    EXPECT_EQ(printer.ops.front().y1, 30);
    EXPECT_EQ(f.s.uiState.showMode, model::ShowMode::AkResults);
    EXPECT_EQ(f.s.resultsView.rowCount, 2);
}

TEST(MaxSifReport, RefusedVersionAndRecordLimit)
{
    MaxSifFixture f;
    f.s.resultsView.anFile = fixture("old_v1_0.pro");
    EXPECT_FALSE(reports::WriteMaxSifReport(f.s, "12-14-2026"));
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text, "Sorry, can't read the data... ");
    EXPECT_EQ(f.host.messages[0].title, "  a-N Results");
    EXPECT_EQ(f.host.messages[0].icon, platform::Icon::Error);
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_FALSE(std::filesystem::exists(f.s.resultsView.reportFile));

    // 501 records: the first 500 are listed.
    std::string text = readBytes(fixture("short_v10.pro"));
    // Keep the header: up to the line after the option tags.
    const std::size_t tags = text.find("MSE(+)");
    // The inner search finds the end of the tag line, the outer one the end of the line after it;
    // the final +1 keeps that line's newline.
    text = text.substr(0, text.find('\n', text.find('\n', tags) + 1) + 1);
    // Sizes run from 0.01 to 5.01, and the 501st record is the one that must be dropped. These
    // lines end in a bare LF, which the reader has to accept.
    for (int i = 1; i <= 501; ++i)
        text += " " + std::to_string(0.01 * i) + " " + std::to_string(i) + " 1 5 4\n";
    text += " 0  0  1  1  1\n";
    const std::string big = f.folder.file("big.pro");
    std::ofstream(big, std::ios::binary) << text;
    f.s.resultsView.anFile = big;
    results::AnFileContents file;
    ASSERT_TRUE(reports::ReadMaxSifFile(f.s, file));
    const auto list = reports::MaxSifListRows(f.s, file);
    EXPECT_EQ(list.rows.size(), 500u);
    EXPECT_EQ(f.s.resultsView.rowCount, 500);

    // A missing file: a message, no report.
    f.s.resultsView.anFile = f.folder.file("none.pro");
    EXPECT_FALSE(reports::WriteMaxSifReport(f.s, "12-14-2026"));
    // The count includes the refused version above: 1 + 1 = 2, so the successful read between them
    // added none.
    EXPECT_EQ(f.host.messages.size(), 2u);
}

TEST(MaxSifReport, ListHeadingAndRows)
{
    MaxSifFixture f;
    f.s.resultsView.anFile = fixture("short_v10.pro");
    results::AnFileContents file;
    ASSERT_TRUE(reports::ReadMaxSifFile(f.s, file));
    const auto list = reports::MaxSifListRows(f.s, file);
    EXPECT_EQ(f.s.crack.sizeWord, "Depth");
    // Columns for one fixed-pitch font: each number under its title, the
    // integer parts of a column ending in one place.
    EXPECT_EQ(list.heading, "  a [mm]    a/c      Ka [MPaVm]    Kb [MPaVm]");
    ASSERT_EQ(list.rows.size(), 4u);
    // Decimal points line up: 8.250 has nine spaces before it and 15.000 eight, so both Kb points
    // stand in column 38.
    EXPECT_EQ(list.rows[0], "  0.5000    0.500    10.500         8.250");
    EXPECT_EQ(list.rows[3], "  1.2500    0.500    20.000        15.000");
}
