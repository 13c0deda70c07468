/*
 * Checks how the SIF table is laid out in three outputs, the printer, the summary file and the
 * list, with rows passed in directly rather than read from a file. The tests start from kaProblem,
 * change the state, and then let printed or filed collect a writer's bytes or BuildSifList return
 * its rows; lines and columnOf turn the text into positions to compare. The calls also write to
 * the state (crack depth, size word, row count), so the helpers take it by reference and tests
 * read it afterwards. The golden cases at the end compare the three outputs joined into one text.
 */
#include "report_fixture.h"

#include "platform/textfile.h"
#include "reports/sif_table_report.h"

#include <gtest/gtest.h>

namespace zemlo::reports {
namespace {

using namespace zemlo::model;
using test::golden;

ProgramState kaProblem()
{
    ProgramState s = test::plateProblem();
    s.analysisOptions.target = AnalysisTarget::KaDiagram;
    // Equals the last crack size in fiveRows; the final crack also decides the lead blanks of the
    // list rows.
    s.crack.finalDepth = 1.5;
    s.layoutScale.font = 1.0f;
    return s;
}

SifRows fiveRows()
{
    // The third Ka has three digits before the point and the other two have two, so the rows
    // differ in width.
    return {{{0.5, 10.25f, 0.712f, 8.5f, 0.655f},
             {1.0, 14.5f, 0.731f, 12.75f, 0.69f},
             {1.5, 117.75f, 1.75f, 16.0f, 0.701f}},
            true};
}

// The lines of a writer's bytes.
std::vector<std::string> lines(const std::string &bytes)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t stop = bytes.find("\r\n", pos);
        // Without a closing CR LF, stop is npos and the count exceeds what is left, which substr
        // cuts at the end of the text. A closing CR LF adds no empty entry, so two terminated
        // lines give two strings.
        out.push_back(bytes.substr(pos, stop - pos));
        pos = stop == std::string::npos ? bytes.size() : stop + 2;
    }
    return out;
}

std::string printed(ProgramState &s, const SifRows &rows)
{
    platform::PrintWriter out;
    PrintSifTable(s, rows, out);
    return out.bytes();
}

std::string filed(ProgramState &s, const SifRows &rows)
{
    platform::PrintWriter out;
    AppendSifTableToSummary(s, rows, out);
    return out.bytes();
}

// Column (from 1) where `what` starts on the line.
int columnOf(const std::string &line, const std::string &what)
{
    const auto p = line.find(what);
    return p == std::string::npos ? -1 : static_cast<int>(p) + 1;
}

TEST(SifTablePrinter, TwoPointHeadingTabsByResidualStress)
{
    struct Case {
        int16 residual;
        // Columns count from 1, and -1 means that the label must be absent, as Fa and Fb are when
        // residual stress is accounted.
        int a, ka, fa, kb, fb;
    };
    for (const Case c : {Case{EffectOption::Neglect, 15, 23, 34, 39, 50}, Case{EffectOption::Account, 17, 28, -1, 43, -1}}) {
        ProgramState s = kaProblem();
        s.analysisOptions.residualStress = c.residual;
        const auto l = lines(printed(s, fiveRows()));
        // The printer has its heading on the sixth line, one lower than the file, where the next
        // test reads l[4].
        const std::string &head = l[5];
        EXPECT_EQ(columnOf(head, "a[mm]"), c.a);
        EXPECT_EQ(columnOf(head, "Ka[MPaVm]"), c.ka);
        EXPECT_EQ(columnOf(head, "Fa"), c.fa);
        EXPECT_EQ(columnOf(head, "Kb[MPaVm]"), c.kb);
        EXPECT_EQ(columnOf(head, "Fb"), c.fb);
    }
}

TEST(SifTableFile, TwoPointAccountHeadingIsSpc3AndTabs32_40_47_56)
{
    ProgramState s = kaProblem();
    s.analysisOptions.residualStress = EffectOption::Account;
    const auto l = lines(filed(s, fiveRows()));
    const std::string &head = l[4];
    EXPECT_EQ(columnOf(head, "a[mm]"), 18);
    EXPECT_EQ(columnOf(head, "Ka["), 32);
    EXPECT_EQ(columnOf(head, "Kb["), 47);
    // The empty Fa and Fb labels take no tab: one heading line.
    EXPECT_EQ(head.size(), 55u);
    // 14 blanks and 41 hyphens make 55 characters, so the rule ends under the heading's last
    // character: Kb[MPaVm] takes nine columns, 47 to 55.
    EXPECT_EQ(l[5], std::string(14, ' ') + std::string(41, '-'));
}

TEST(SifTable, ListsLeaveDepthAndRowCountAtTheLastRow)
{
    // ai 1, af 2.25, da 0.5 writes four rows; every one is shown and the
    // final crack is the last.
    SifRows rows{{{1.0, 10.0f, 1.1f}, {1.5, 11.0f, 1.1f}, {2.0, 12.0f, 1.1f}, {2.25, 12.5f, 1.1f}}, false};
    ProgramState s = kaProblem();
    s.geometry.crackCase = CrackCase::Edge;
    s.geometry.ellipticalCrack = 0;
    s.crack.finalDepth = 2.25;
    s.resultsView.rowCount = 3; // rounded (2.25 - 1) / 0.5 by the writer
    const SifList list = BuildSifList(s, rows);
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_NE(list.rows.back().find("2.2500"), std::string::npos);
    // rowCount holds the steps, one less than the rows: four rows give 3, and the six rows further
    // down give 5.
    EXPECT_EQ(s.resultsView.rowCount, 3);
    EXPECT_DOUBLE_EQ(s.crack.depth, 2.25);
    EXPECT_FALSE(list.drawShown);
    EXPECT_EQ(s.crack.sizeWord, "Length");
    EXPECT_EQ(list.frameCaption, "SIF versus Crack Length");

    // Draw is offered from 5 steps (6 rows) on.
    rows.rows.push_back({2.4, 12.8f, 1.2f});
    EXPECT_FALSE(BuildSifList(s, rows).drawShown);
    // 2.5 lies beyond finalDepth 2.25, so the depths checked below have to follow the last row and
    // not the final crack.
    rows.rows.push_back({2.5, 13.0f, 1.2f});
    EXPECT_TRUE(BuildSifList(s, rows).drawShown);
    EXPECT_EQ(s.resultsView.rowCount, 5);
    // Zeroed before each call, so that the 2.5 has to come from that call and is not left over
    // from BuildSifList.
    s.crack.depth = 0.0;
    printed(s, rows);
    EXPECT_DOUBLE_EQ(s.crack.depth, 2.5);
    s.crack.depth = 0.0;
    filed(s, rows);
    EXPECT_DOUBLE_EQ(s.crack.depth, 2.5);
}

TEST(SifTableList, HeadingAndRowsSiAndUs)
{
    ProgramState s = kaProblem();
    SifList si = BuildSifList(s, fiveRows());
    EXPECT_EQ(si.heading, "  a [mm]    Ka [MPaVm]    Fa        Kb [MPaVm]     Fb");
    // Lead " " and one blank for af' = 1.5, filler 9 - 1 - 1 = 7 blanks.
    EXPECT_EQ(si.rows[0].substr(0, 10), "    0.5000");

    // Only the system and the labels change. The factors keep the fixture's values, so the 0.5 is
    // not converted and just gains a fifth decimal.
    ProgramState us = kaProblem();
    us.units.system = UnitSystem::US;
    us.units.lengthLabel = "in";
    us.units.rateLengthLabel = "in";
    us.units.stressLabel = "ksi";
    const SifList u = BuildSifList(us, fiveRows());
    EXPECT_EQ(u.heading, "  a [in]      Ka [ksiVin]      Fa          Kb [ksiVin]       Fb");
    EXPECT_NE(u.rows[0].find("0.50000"), std::string::npos);
    // The US filler is one blank shorter than the SI one.
    const auto kPos = [](const std::string &row) { return row.find("10.25"); };
    // "0.50000" is one character longer than "0.5000", which the shorter filler makes up for, so
    // Ka starts at the same distance from a in both systems.
    EXPECT_EQ(kPos(u.rows[0]) - u.rows[0].find("0.50000"), kPos(si.rows[0]) - si.rows[0].find("0.5000"));
}

TEST(SifTableList, FinalCrackOf100HasNoLeadBlank)
{
    ProgramState s = kaProblem();
    s.geometry.crackCase = CrackCase::Edge;
    s.geometry.ellipticalCrack = 0;
    s.crack.finalDepth = 100.0;
    const SifRows rows{{{100.0, 50.0f, 1.5f}}, false};
    const SifList list = BuildSifList(s, rows);
    // L = three blanks (d = 3, no lead blank), then four blanks: PadText
    // gives 2 * (7 + 2 - 4) = 10 characters before "100.0000".
    EXPECT_EQ(list.rows[0].substr(0, 18), std::string(10, ' ') + "100.0000");
}

// change edits a fresh kaProblem. fiveNumbers is set apart from the geometry, so a case can pair a
// crack shape with either kind of row.
struct TableGolden {
    const char *name;
    std::function<void(ProgramState &)> change;
    bool fiveNumbers;
};

class SifTableGolden : public ::testing::TestWithParam<TableGolden> {};

TEST_P(SifTableGolden, PrinterFileAndList)
{
    const TableGolden &c = GetParam();
    ProgramState s = kaProblem();
    c.change(s);
    SifRows rows = fiveRows();
    // Only the flag changes; with false the rows still carry their Kb and Fb values.
    rows.fiveNumbers = c.fiveNumbers;
    std::string actual = "[printer]\r\n" + printed(s, rows) + "[file]\r\n" + filed(s, rows) + "[list]\r\n";
    const SifList list = BuildSifList(s, rows);
    actual += list.frameCaption + "\r\n" + list.heading + "\r\n";
    for (const auto &r : list.rows)
        actual += r + "\r\n";
    EXPECT_EQ(actual, golden(c.name, actual));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SifTableGolden,
    ::testing::Values(
        TableGolden{"sif_two_point_neglect.txt", [](ProgramState &) {}, true},
        TableGolden{"sif_two_point_account.txt",
                    [](ProgramState &s) { s.analysisOptions.residualStress = EffectOption::Account; }, true},
        TableGolden{"sif_one_point_neglect.txt",
                    [](ProgramState &s) {
                        s.geometry.crackCase = CrackCase::Edge;
                        s.geometry.ellipticalCrack = 0;
                    },
                    false},
        TableGolden{"sif_one_point_account_us.txt",
                    [](ProgramState &s) {
                        s.geometry.crackCase = CrackCase::Edge;
                        s.geometry.ellipticalCrack = 0;
                        s.analysisOptions.residualStress = EffectOption::Account;
                        s.units.system = UnitSystem::US;
                        // Here the factors are set along with the labels, so the numbers convert
                        // too: 1.5 mm / 25.4 = 0.05906 in.
                        s.units.lengthFactor = 1.0f / 25.4f;
                        s.units.sifFactor = 0.910048f;
                        s.units.lengthLabel = "in";
                        s.units.rateLengthLabel = "in";
                        s.units.stressLabel = "ksi";
                    },
                    false},
        TableGolden{"sif_welded_five_numbers.txt",
                    [](ProgramState &s) {
                        s.geometry.componentClass = GeometryClass::WeldedJoint;
                        s.geometry.weldType = WeldType::Stiffener;
                    },
                    true},
        // A plate edge crack with the flag 0 whose writer wrote five numbers.
        TableGolden{"sif_plate_flag0_five_numbers.txt",
                    [](ProgramState &s) { s.geometry.ellipticalCrack = 0; }, true}),
    [](const ::testing::TestParamInfo<TableGolden> &info) {
        std::string n = info.param.name;
        // GoogleTest does not accept a dot in a parameter name, so the extension is cut off.
        return n.substr(0, n.find('.'));
    });

} // namespace
} // namespace zemlo::reports
