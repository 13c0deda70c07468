// The sample jobs of data/ are exactly what the job writer makes of the
// problems of sample_jobs.h, and they open again to the same problems.
#include "samples/sample_jobs.h"

#include "platform/host.h"
#include "platform/textfile.h"
#include "shell/jobopen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <filesystem>

using namespace zemlo;
namespace fs = std::filesystem;

namespace {

const fs::path dataDir{ZEMLO_DATA_DIR};

TEST(SampleJobs, WrittenAgainByteForByte)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    const fs::path scratch = fs::temp_directory_path() / ("zemlo_samples_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    for (const auto &job : samples::sampleJobs()) {
        SCOPED_TRACE(job.file);
        const std::string written = (scratch / job.file).string();
        ASSERT_TRUE(shell::saveJobFile(job.build(), written));
        ASSERT_TRUE(fs::exists(dataDir / job.file)) << "run tools/write_samples.sh";
        EXPECT_EQ(platform::readFileText(written), platform::readFileText((dataDir / job.file).string()));
        // No path of the writing machine: every folder is the job's own.
        EXPECT_EQ(platform::readFileText(written).find(scratch.string()), std::string::npos);
    }
    fs::remove_all(scratch);
    EXPECT_TRUE(desktop.messages.empty());
}

// Opened beside the sample databases, each job is the problem it was built
// from, the database records included.
TEST(SampleJobs, OpenToTheirProblems)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    const fs::path start = fs::current_path();
    fs::current_path(dataDir);
    for (const auto &job : samples::sampleJobs()) {
        SCOPED_TRACE(job.file);
        const model::ProgramState built = job.build();
        model::ProgramState opened = samples::startupProblem();
        ASSERT_TRUE(shell::openJobFile(opened, job.file));
        EXPECT_EQ(opened.jobInfo.subject, built.jobInfo.subject);
        EXPECT_EQ(opened.geometry.componentClass, built.geometry.componentClass);
        EXPECT_EQ(opened.analysisOptions.analysisKind, built.analysisOptions.analysisKind);
        EXPECT_DOUBLE_EQ(opened.nominal.initialCrack, built.nominal.initialCrack);
        EXPECT_EQ(opened.materialData.source, built.materialData.source);
        EXPECT_EQ(opened.loadingData.source, built.loadingData.source);
    }
    fs::current_path(start);
    EXPECT_TRUE(desktop.messages.empty()) << desktop.messages[0].text;
}

// Line 8 of each job holds the three option tags that the commit of its
// options builds (mean stress, loading option, growth method), so that the
// opened job shows them as a committed one does.
TEST(SampleJobs, CarryAllThreeOptionTags)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    struct Case { const char *file, *loadingOption; };
    for (const Case &c : {Case{"plate_surface_crack.prs", "R-R"}, Case{"cylinder_surface_crack.prs", "R-R"},
                          Case{"probabilistic_plate.prs", "R-R"}, Case{"welded_joint_spectrum.prs", "R-R"}}) {
        SCOPED_TRACE(c.file);
        const std::string text = platform::readFileText((dataDir / c.file).string());
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        ASSERT_GE(lines.size(), 8u);
        EXPECT_EQ(lines[7], std::string("MSE(-)\r") + c.loadingOption + "\r/da");
    }
}

// The welded joint takes its material and its spectrum from the databases of
// its folder: three loading batches, record 1 the 8-level block spectrum.
TEST(SampleJobs, SpectrumJobReadsItsDatabases)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    const fs::path start = fs::current_path();
    fs::current_path(dataDir);
    model::ProgramState s = samples::startupProblem();
    ASSERT_TRUE(shell::openJobFile(s, "welded_joint_spectrum.prs"));
    fs::current_path(start);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(s.materialData.source, model::DataSource::Database);
    EXPECT_EQ(s.materialDbState.batchCount, 2);
    EXPECT_EQ(s.loadingData.source, model::DataSource::Database);
    EXPECT_EQ(s.loadingDbState.batchCount, 3);
    EXPECT_EQ(s.loadingDbState.batch, 1);
    EXPECT_EQ(s.analysisOptions.loadingKind, model::LoadingKind::Spectrum);
}

// tools/write_samples.sh: writes the sample jobs into data/.
TEST(SampleJobs, Write)
{
    if (!std::getenv("ZEMLO_WRITE_SAMPLES"))
        GTEST_SKIP() << "set ZEMLO_WRITE_SAMPLES to write data/*.prs";
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    for (const auto &job : samples::sampleJobs())
        ASSERT_TRUE(shell::saveJobFile(job.build(), (dataDir / job.file).string())) << job.file;
}

} // namespace
