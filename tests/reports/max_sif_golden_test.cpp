// The maximum-SIF report against golden files, byte for byte: a current
// (-10, two-point) file and an old (-3) one without K values.
#include "report_fixture.h"

#include "platform/files/host.h"
#include "platform/files/textfile.h"
#include "reports/max_sif.h"

#include <gtest/gtest.h>

namespace zemlo::reports {
namespace {

using test::golden;

TEST(MaxSifGolden, ReportAndPrintout)
{
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    const testing::ScratchFolder dir;
    const std::string kDate = "07-03-2026";
    const std::pair<std::string, std::string> cases[] = {
        {std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro", "max_sif_v10.txt"},
        {std::string(ZEMLO_TEST_DATA_DIR) + "/reports/max_sif_v3.pro", "max_sif_v3.txt"},
    };
    for (const auto &[anFile, name] : cases) {
        model::ProgramState s = test::plateProblem();
        s.resultsView.anFile = anFile;
        s.resultsView.reportFile = dir.file("report.txt");
        ASSERT_TRUE(WriteMaxSifReport(s, kDate)) << anFile;
        const std::string filed = testing::readBytes(s.resultsView.reportFile);
        EXPECT_EQ(filed, golden(name, filed));

        results::AnFileContents file;
        ASSERT_TRUE(ReadMaxSifFile(s, file));
        MaxSifListRows(s, file); // the list sets the size word the printout uses
        platform::PrintWriter lines;
        MaxSifHeaderBlock(s, file.header, kDate, lines, false);
        PrintMaxSifTable(s, file, lines);
        EXPECT_EQ(lines.bytes(), golden("printed_" + name, lines.bytes()));
    }
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
} // namespace zemlo::reports
