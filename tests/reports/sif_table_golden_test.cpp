// The SIF-against-crack table against golden files, byte for byte: the
// printed and filed sections and the list, one- and two-point layouts,
// residual stress neglected and accounted, SI and US units, a welded joint
// whose rows hold five numbers.
#include "report_fixture.h"

#include "platform/files/textfile.h"
#include "reports/sif_table.h"

#include <gtest/gtest.h>

#include <functional>

namespace zemlo::reports {
namespace {

using namespace zemlo::model;
using test::golden;

ProgramState kaProblem()
{
    ProgramState s = test::plateProblem();
    s.analysisOptions.target = AnalysisTarget::KaDiagram;
    s.crack.finalDepth = 1.5;
    s.layoutScale.font = 1.0f;
    return s;
}

// The third row has 117.75, a digit wider than the other K values, which shows whether the columns
// keep their places.
std::vector<engine::SifTableRow> fiveRows()
{
    return {{0.5f, 10.25f, 0.712f, 8.5f, 0.655f}, {1.0f, 14.5f, 0.731f, 12.75f, 0.69f}, {1.5f, 117.75f, 1.75f, 16.0f, 0.701f}};
}

std::string printed(ProgramState &s, const std::vector<engine::SifTableRow> &rows)
{
    platform::PrintWriter out;
    PrintSifTable(s, rows, out);
    return out.bytes();
}

// Same rows and state as printed(), but through the summary file routine, so the golden file shows
// whether the two layouts differ.
std::string filed(ProgramState &s, const std::vector<engine::SifTableRow> &rows)
{
    platform::PrintWriter out;
    AppendSifTableToSummary(s, rows, out);
    return out.bytes();
}

// One case: name is the golden file and, cut at the dot, the test name; change edits the state
// made by kaProblem; fiveNumbers false clears the values at C.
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
    std::vector<engine::SifTableRow> rows = fiveRows();
    if (!c.fiveNumbers)
        for (auto &r : rows)
            r.kC = r.fC = 0.0f; // three-number rows carry nothing at C
    std::string actual = "[printer]\r\n" + printed(s, rows) + "[file]\r\n" + filed(s, rows) + "[list]\r\n";
    // Taken from the geometry after c.change has run, and used for the caption line below.
    s.crack.sizeWord = SifSizeWord(s.geometry);
    const SifList list = SifListRows(s, rows);
    actual += "SIF versus Crack " + s.crack.sizeWord + "\r\n" + list.heading + "\r\n";
    for (const auto &r : list.rows)
        actual += r + "\r\n";
    // All three sections share one golden file, so a change in one of them makes the whole case
    // fail.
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
                        // Factors and labels are separate fields from the system, so they are set
                        // with it: 1.5 mm becomes 0.059 in and a K of 10.25 becomes 9.328.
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
        // gtest accepts only letters, digits and underscores in these names, so the part from the
        // dot on goes: sif_two_point_neglect.txt gives sif_two_point_neglect.
        std::string n = info.param.name;
        return n.substr(0, n.find('.'));
    });

} // namespace
} // namespace zemlo::reports
