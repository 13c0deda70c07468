#include "reports/sif_table.h"
#include "platform/drawing/surface.h"
#include "reports/summary.h"

#include "materialdb/filetest_support.h"
#include "report_fixture.h"
#include "platform/files/host.h"
#include "results/textroutines.h"
#include "units/units.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace zemlo;
using zemlo::testing::ScratchFolder;

namespace {

using zemlo::reports::test::lineWith;
using zemlo::reports::test::linesOf;

// The heading as the writer lays it out (a crack-loading name with a comma
// is quoted) and the rows given.
void writeKvera(const std::string &folder, const std::vector<std::string> &rows)
{
    std::ofstream out(folder + "kvera.res", std::ios::binary);
    out << "\"Job, one\"\r\nPLATE\r\nSEMI-ELLIPTICAL CRACK \r\n\"CRACK LOADING: Tab, B\"\r\nSTRESS [MPa] = 50 \r\n";
    for (const auto &r : rows)
        out << r << "\r\n";
}

struct SifTableFixture {
    ScratchFolder folder;
    model::ProgramState s;
    platform::ScriptedHost host;
    platform::HostScope scope{host};
    SifTableFixture()
    {
        s.dataPaths.workFolder = folder.file("");
        s.crack.finalDepth = 8.0;
        s.crack.sizeWord = "Depth";
    }
};

std::vector<std::string> linesOf(const platform::PrintWriter &w) { return linesOf(w.text()); }

} // namespace

TEST(SifTableFile, ReadsEveryRowByTheWritersRule)
{
    SifTableFixture f;
    // ai 1, af 2.25, da 0.5: the writer writes four rows, the last at 2.25.
    writeKvera(f.folder.file(""), {" 1  10  1.1  8  0.9 ", " 1.5  11  1.2  9  1 ", " 2  12  1.3  10  1.1 ",
                                 " 2.25  13  1.4  11  1.2 "});
    f.s.resultsView.rowCount = 3;
    std::vector<engine::SifTableRow> rows;
    ASSERT_TRUE(reports::ReadSifTable(f.s, rows));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(f.s.resultsView.rowCount, 3);
    EXPECT_EQ(f.s.crack.depth, 2.25);
    EXPECT_FLOAT_EQ(rows[1].kC, 9.0f);

    // A plate with crack case 1 and the flag 0 still has five-number rows.
    f.s.geometry.ellipticalCrack = 0;
    ASSERT_TRUE(reports::ReadSifTable(f.s, rows));
    EXPECT_FLOAT_EQ(rows[3].fC, 1.2f);
    // An edge crack: three numbers a row, so these rows are refused.
    f.s.geometry.crackCase = model::CrackCase::Edge;
    f.s.crack.depth = 5;
    EXPECT_FALSE(reports::ReadSifTable(f.s, rows));
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_NE(f.host.messages[0].text.find("kvera.res"), std::string::npos);
    EXPECT_EQ(f.host.messages[0].title, "  a-K Results");
    EXPECT_EQ(f.s.crack.depth, 5); // nothing changed
}

TEST(SifTableFile, DamagedFiles)
{
    SifTableFixture f;
    std::vector<engine::SifTableRow> rows;
    EXPECT_FALSE(reports::ReadSifTable(f.s, rows)); // missing
    writeKvera(f.folder.file(""), {" 1  10  1.1  8  0.9 ", " 1.5  11  1.2 "}); // short row
    EXPECT_FALSE(reports::ReadSifTable(f.s, rows));
    writeKvera(f.folder.file(""), {" 1  10  1.1  8  x "}); // malformed
    EXPECT_FALSE(reports::ReadSifTable(f.s, rows));
    std::ofstream(f.folder.file("") + "kvera.res") << "\"Title\"\r\nPLATE\r\n"; // cut in its heading
    EXPECT_FALSE(reports::ReadSifTable(f.s, rows));
    EXPECT_EQ(f.host.messages.size(), 4u);
}

// Printer headings of the two-point layout: tabs 23, 34, 39, 50 with
// residual stress neglected, 28, 37, 43, 53 with it accounted.
TEST(SifTablePrinter, TwoPointHeadingTabs)
{
    SifTableFixture f;
    std::vector<engine::SifTableRow> rows{{1.0, 10, 1.1f, 8, 0.9f}};
    for (bool account : {false, true}) {
        f.s.analysisOptions.residualStress = account ? model::EffectOption::Account : model::EffectOption::Neglect;
        platform::PrintWriter w;
        reports::PrintSifTable(f.s, rows, w);
        const auto lines = linesOf(w);
        const std::string *head = lineWith(lines, "Ka[");
        ASSERT_TRUE(head);
        EXPECT_EQ(head->find("a[mm]"), account ? 16u : 14u);
        EXPECT_EQ(head->find("Ka[MPaVm]"), account ? 27u : 22u);
        EXPECT_EQ(head->find("Kb[MPaVm]"), account ? 42u : 38u);
        if (!account) {
            EXPECT_EQ(head->find("Fa"), 33u);
            EXPECT_EQ(head->find("Fb"), 49u);
        } else {
            EXPECT_EQ(head->find('F'), std::string::npos);
        }
        EXPECT_TRUE(lineWith(lines, "  >>> SIF versus Crack Depth <<<"));
        // The hyphen line from column 14.
        EXPECT_EQ(lines.back(), std::string(13, ' ') + std::string(41, '-'));
    }
}

// A one-point table in the file, row by row as the line model places it.
TEST(SifTableFile, OnePointRowsInTheSummaryFile)
{
    SifTableFixture f;
    f.s.geometry.componentClass = model::GeometryClass::Plate;
    f.s.geometry.crackCase = model::CrackCase::Edge;
    f.s.geometry.ellipticalCrack = 0;
    std::vector<engine::SifTableRow> rows{{1.5, 12.345f, 1.1234f}, {8.0, 5.5f, 2.0f}};
    platform::PrintWriter w;
    reports::AppendSifTableToSummary(f.s, rows, w);
    const auto lines = linesOf(w);
    const std::string c15(14, ' ');
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], c15 + "  >>> SIF versus Crack Depth <<<");
    EXPECT_EQ(lines[3], c15 + std::string(41, '-'));
    EXPECT_EQ(lines[4], c15 + "  a [mm]" + std::string(8, ' ') + "K [MPaVm]" + std::string(9, ' ') + "F");
    EXPECT_EQ(lines[6], c15 + "1.5000" + std::string(10, ' ') + "12.35" + std::string(8, ' ') + "1.1234");
    EXPECT_EQ(lines[7], c15 + "8.0000" + std::string(11, ' ') + "5.50" + std::string(8, ' ') + "2.0000");
    EXPECT_EQ(lines.back(), c15 + std::string(41, '-'));

    // Two-point with residual stress accounted: Spc(3), tabs 32, 40, 47, 56.
    f.s.geometry.crackCase = model::CrackCase::SemiElliptical;
    f.s.geometry.ellipticalCrack = 1;
    f.s.analysisOptions.residualStress = model::EffectOption::Account;
    std::vector<engine::SifTableRow> five{{1.5, 12.345f, 1.1f, 10, 0.9f}};
    platform::PrintWriter w2;
    reports::AppendSifTableToSummary(f.s, five, w2);
    const auto l2 = linesOf(w2);
    // "Ka[MPaVm]" reaches past column 40, so Tab(40) goes on to the next line.
    EXPECT_EQ(l2[4], c15 + "   a[mm]" + std::string(9, ' ') + "Ka[MPaVm]");
    EXPECT_EQ(l2[5], std::string(46, ' ') + "Kb[MPaVm]");
}

// A welded joint with the two-point flag: five numbers a row, a, K and F at
// A shown under the one-point heading.
TEST(SifTablePrinter, WeldedJointWithFiveNumberRows)
{
    SifTableFixture f;
    f.s.geometry.componentClass = model::GeometryClass::WeldedJoint;
    f.s.geometry.ellipticalCrack = 1;
    std::vector<engine::SifTableRow> rows{{1.5, 12.345f, 1.1234f, 99, 9.9f}, {2.0, 13, 1.2f, 98, 9.8f}};
    platform::PrintWriter w;
    reports::PrintSifTable(f.s, rows, w);
    const auto lines = linesOf(w);
    EXPECT_TRUE(lineWith(lines, "K [MPaVm]"));
    EXPECT_FALSE(lineWith(lines, "99"));
    const std::string *row = lineWith(lines, "1.5000");
    ASSERT_TRUE(row);
    EXPECT_NE(row->find("12.35"), std::string::npos);
    EXPECT_NE(row->find("1.1234"), std::string::npos);
    EXPECT_TRUE(lineWith(lines, "2.0000")); // each row on its own line
    EXPECT_NE(lineWith(lines, "2.0000"), row);
}

TEST(SifTableList, HeadingAndRows)
{
    SifTableFixture f;
    f.s.geometry.componentClass = model::GeometryClass::Plate;
    f.s.geometry.crackCase = model::CrackCase::Edge;
    f.s.geometry.ellipticalCrack = 0;
    f.s.layoutScale.font = 1;
    std::vector<engine::SifTableRow> rows{{1.5, 12.345f, 1.1234f}};
    auto list = reports::SifListRows(f.s, rows);
    // Columns for one fixed-pitch font: each number under its title.
    EXPECT_EQ(list.heading, "  a [mm]    K [MPaVm]    F");
    EXPECT_EQ(list.rows[0], "  1.5000    12.35        1.1234");
    // US units: the same columns in inches and ksi.
    units::setUnitSystem(f.s.units, model::UnitSystem::US);
    auto us = reports::SifListRows(f.s, rows);
    const std::size_t at = us.rows[0].find("0.05906");
    ASSERT_NE(at, std::string::npos) << us.rows[0];
    EXPECT_EQ(at, us.heading.find("a [in]")) << us.heading;
    EXPECT_EQ(us.rows[0].find_first_not_of(' ', at + 7), us.heading.find("K [")) << us.heading << "\n" << us.rows[0];
    // Crack sizes of one and of three digits: their points in one column.
    units::setUnitSystem(f.s.units, model::UnitSystem::SI);
    rows.push_back({150, 40.5f, 2.5f});
    auto big = reports::SifListRows(f.s, rows);
    ASSERT_EQ(big.rows.size(), 2u);
    EXPECT_EQ(big.rows[0].find('.'), big.rows[1].find('.'));
    EXPECT_EQ(big.rows[1].find_first_not_of(' '), big.heading.find("a [mm]"));
    EXPECT_EQ(reports::SifSizeWord(f.s.geometry), "Length");
    f.s.geometry.componentClass = model::GeometryClass::Cylinder;
    EXPECT_EQ(reports::SifSizeWord(f.s.geometry), "Depth");
}

// The summary of the K-a target ends with the table read from the file.
TEST(SifTableFile, SummarySection)
{
    SifTableFixture f;
    f.s.analysisOptions.target = model::AnalysisTarget::KaDiagram;
    writeKvera(f.folder.file(""), {" 1  10  1.1  8  0.9 ", " 2  12  1.3  10  1.1 "});
    platform::PrintWriter w;
    reports::BuildSummary(f.s, w, reports::SummaryMedium::File, {"12-14-2026", ""}, reports::SifTableSection);
    const auto lines = linesOf(w);
    EXPECT_TRUE(lineWith(lines, ">>> SIF versus Crack Depth <<<"));
    EXPECT_TRUE(lineWith(lines, "2.0000"));
    EXPECT_EQ(lines.back(), std::string(14, ' ') + std::string(41, '-'));
    EXPECT_EQ(f.s.resultsView.rowCount, 1);
}

// A K-a summary whose table cannot be read is abandoned: one message, no new
// file, an older summary left as it was, and nothing sent to the printer.
TEST(SifTableFile, SummaryWithoutItsTableWritesNothing)
{
    SifTableFixture f;
    f.s.analysisOptions.target = model::AnalysisTarget::KaDiagram;
    const std::string fresh = f.folder.file("") + "fresh.txt";
    const std::string old = f.folder.file("") + "old.txt";
    std::ofstream(old) << "the summary of yesterday";
    EXPECT_FALSE(reports::WriteSummaryFile(f.s, fresh, {"12-14-2026", ""}, reports::SifTableSection));
    EXPECT_FALSE(reports::WriteSummaryFile(f.s, old, {"12-14-2026", ""}, reports::SifTableSection));
    EXPECT_FALSE(std::filesystem::exists(fresh));
    std::ifstream in(old);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "the summary of yesterday");
    ASSERT_EQ(f.host.messages.size(), 2u);
    EXPECT_NE(f.host.messages[0].text.find("kvera.res"), std::string::npos);

    platform::RecordingSurface printer(1240, 1754, 1440.0 / 150);
    reports::PrintSummary(f.s, printer, {"12-14-2026", ""}, reports::SifTableSection);
    EXPECT_TRUE(printer.ops.empty());
    EXPECT_EQ(f.host.messages.size(), 3u);
}
