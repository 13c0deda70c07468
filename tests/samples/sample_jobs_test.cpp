// The sample jobs of data/ are exactly what the job writer makes of the
// problems of sample_jobs.h, and they open again to the same problems.
#include "samples/sample_jobs.h"

#include "commands/jobopen.h"
#include "engine/analysis_pass.h"
#include "engine/growth_fixture.h"
#include "loading/batch_selection.h"
#include "loading/stress_entry.h"
#include "model/offered_options.h"
#include "mainwindow/main_window_model.h"
#include "platform/drawing/control_view.h"
#include "platform/files/host.h"
#include "platform/files/textfile.h"
#include "problem/problem_definition.h"
#include "run/run_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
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
        ASSERT_TRUE(commands::saveJobFile(job.build(), written));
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
        ASSERT_TRUE(commands::openJobFile(opened, job.file));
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

// Each sample holds values its own boxes accept: the block volume of a
// constant-amplitude job, tabbed through on its pane, is taken as it is.
TEST(SampleJobs, BlockVolumeIsOneItsBoxTakes)
{
    for (const auto &job : samples::sampleJobs()) {
        SCOPED_TRACE(job.file);
        model::ProgramState s = job.build();
        if (s.analysisOptions.loadingKind != model::LoadingKind::Constant)
            continue;
        platform::ScriptedHost desktop;
        platform::HostScope scope{desktop};
        platform::RecordingControlView view;
        view.at("Pic_Spectr").visible = view.at("frm_Spectr").visible = true;
        const model::int32 volume = s.loadingData.blockVolume;
        view.at("SSNt").text = std::to_string(volume);
        EXPECT_EQ(loading::blockVolumeLostFocus(s, view), loading::EntryLeave::Accepted);
        EXPECT_EQ(s.loadingData.blockVolume, volume);
        EXPECT_TRUE(desktop.messages.empty()) << desktop.messages[0].text;
    }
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
                          Case{"probabilistic_plate.prs", "R-R"}, Case{"welded_joint_spectrum.prs", "EQ.S"}}) {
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
    ASSERT_TRUE(commands::openJobFile(s, "welded_joint_spectrum.prs"));
    fs::current_path(start);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(s.materialData.source, model::DataSource::Database);
    EXPECT_EQ(s.materialDbState.batchCount, 2);
    EXPECT_EQ(s.loadingData.source, model::DataSource::Database);
    EXPECT_EQ(s.loadingDbState.batchCount, 3);
    EXPECT_EQ(s.loadingDbState.batch, 1);
    EXPECT_EQ(s.analysisOptions.loadingKind, model::LoadingKind::Spectrum);
}

// A sample job opened beside its databases, with its options changed by
// `change` as the Analysis Options frame's OK would commit them, and run by
// Run > Calculate; returns the state after the run.
std::unique_ptr<model::ProgramState> runJob(const char *job, const std::function<void(model::ProgramState &)> &change)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    const fs::path start = fs::current_path();
    fs::current_path(dataDir);
    auto s = std::make_unique<model::ProgramState>(samples::startupProblem());
    // The open selects the loading batch as the window's open does.
    platform::RecordingControlView window;
    commands::JobOpenView open = commands::defaultJobOpenView();
    open.selectLoading = [&window](model::ProgramState &st) { loading::SelectLoadingBatch(st, window, {}); };
    EXPECT_TRUE(commands::openJobFile(*s, job, open));
    fs::current_path(start);
    change(*s);
    samples::commitAnalysisOptions(*s);
    run::RunCommandView commands;
    run::SavedLevel saved;
    s->uiState.idle = 1;
    const run::CalculateReport report = run::PrepareCalculate(*s, commands, saved);
    EXPECT_EQ(report.stop, run::CalculateReport::Stop::None);
    engine::EngineContext ctx(*s);
    engine::testing::RecordingHost host;
    engine::PassView view;
    engine::AnalysisPass pass(ctx, host, view);
    montecarlo::EnginePass enginePass(pass);
    montecarlo::RunControl control;
    montecarlo::RunView runView;
    montecarlo::RunCalculation(*s, control, enginePass, runView);
    for (const auto &m : host.messages)
        ADD_FAILURE() << "message of the run: " << m.text;
    for (const auto &m : desktop.messages)
        ADD_FAILURE() << "message: " << m.text;
    EXPECT_EQ(s->runResult.status, model::RunStatus::Finished);
    EXPECT_GE(s->crack.depth, s->crack.finalDepth);
    return s;
}

// The welded joint's life in blocks, its options changed by `change`.
double weldedJointLife(const std::function<void(model::ProgramState &)> &change)
{
    return runJob("welded_joint_spectrum.prs", change)->runResult.lifeBlocks;
}

// The plate's semi-elliptical surface crack takes no finite-width
// correction: its K is the same in a plate of any width, and so is the
// life, down to a plate narrower than the final crack is long.
TEST(SampleJobs, SurfaceCrackLifeDoesNotDependOnThePlateWidth)
{
    const auto wide = runJob("plate_surface_crack.prs", [](model::ProgramState &) {});
    ASSERT_EQ(wide->geometry.width, 200.0);
    EXPECT_NEAR(wide->runResult.life[model::LifeUnit::Cycles], 4.141e5, 0.001e5);
    for (const double halfWidth : {100.0, 50.0, 25.0, 10.0}) {
        const auto narrow =
            runJob("plate_surface_crack.prs", [halfWidth](model::ProgramState &s) { s.geometry.width = halfWidth; });
        EXPECT_EQ(narrow->runResult.lifeBlocks, wide->runResult.lifeBlocks) << "W = " << halfWidth;
        EXPECT_EQ(narrow->crack.halfLength, wide->crack.halfLength) << "W = " << halfWidth;
    }
}

// The welded joint's life by hand: the program's own weld under constant
// amplitude of the largest range S lasts N cycles (cycle by cycle); with a life of this
// Paris law (n = 3) proportional to the range cubed, the spectrum lasts
// N S^3 / sum(n s^3) blocks, the sum over the eight levels of batch 1 of
// zemdt.dat (ranges 200, 175, ..., 25 of a reference 200, scaled to S,
// with 2, 7, 22, 68, 216, 684, 2162 and 6838 cycles): about 216 blocks.
// Crack increments of the equivalent stress (the job as saved), cycle by
// cycle and block repetition all come within 1 % of it: every level passes
// the threshold from the initial crack on.
TEST(SampleJobs, WeldedJointLifeByHandAndByEveryMethod)
{
    const double S = 200.0;
    const int cycles[] = {2, 7, 22, 68, 216, 684, 2162, 6838};
    double sum = 0.0;
    for (int k = 0; k < 8; ++k)
        sum += cycles[k] * std::pow(S * (200.0 - 25.0 * k) / 200.0, 3.0);
    const double constant = weldedJointLife([](model::ProgramState &s) {
        auto &l = s.loadingData;
        s.analysisOptions.loadingKind = model::LoadingKind::Constant;
        s.analysisOptions.loadingOption = model::LoadingOption::ReversalToReversal;
        s.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
        l.source = model::DataSource::Keyboard;
        l.constantRange = 200.0f;
        l.meanOrMinStress = 0.0f;
        l.stressDefinition = model::StressDefinition::RangeAndMinimum;
        l.blockVolume = 1;
        l.maxStress = l.meanOrMinStress + l.constantRange;
        l.minStress = l.meanOrMinStress;
    });
    const double hand = constant * S * S * S / sum;
    struct Method { std::int16_t option, method; };
    for (const Method m : {Method{model::LoadingOption::EquivalentStress, model::GrowthMethod::CrackIncrement},
                           Method{model::LoadingOption::ReversalToReversal, model::GrowthMethod::CycleByCycle},
                           Method{model::LoadingOption::ReversalToReversal, model::GrowthMethod::BlockRepetition},
                           // As the job once paired them: the increments take the equivalent cycle all the same.
                           Method{model::LoadingOption::ReversalToReversal, model::GrowthMethod::CrackIncrement}}) {
        SCOPED_TRACE(m.method);
        const double life = weldedJointLife([&](model::ProgramState &s) {
            s.analysisOptions.loadingOption = m.option;
            s.analysisOptions.growthMethod = m.method;
        });
        EXPECT_NEAR(life, hand, 0.01 * hand);
    }
}

// The cylinder's surface crack under constant amplitude to the final crack:
// block repetition's whole-block steps, each growing the crack by up to 1 %,
// come within 0.5 % of cycle by cycle (a step at the rate of its start alone
// gave 0.9 % more); crack increments within 0.2 %. The surface point starts
// below the threshold (6 MPa sqrt(m)) and reaches it once the deepest point
// has grown some 0.08 mm: the increments that left its growth out over the
// whole increment in which it starts came out 0.74 % long.
TEST(SampleJobs, CylinderLifeByEveryMethodAsCycleByCycle)
{
    auto lifeBy = [](std::int16_t method) {
        return runJob("cylinder_surface_crack.prs", [method](model::ProgramState &s) {
                   s.analysisOptions.growthMethod = method;
                   if (method == model::GrowthMethod::CrackIncrement)
                       s.analysisOptions.loadingOption = model::LoadingOption::ReversalToReversal;
               })
            ->runResult.life[model::LifeUnit::Cycles];
    };
    const double cycleByCycle = lifeBy(model::GrowthMethod::CycleByCycle);
    ASSERT_GT(cycleByCycle, 1e5);
    struct Row { std::int16_t method; double tolerance; };
    for (const Row row : {Row{model::GrowthMethod::BlockRepetition, 0.005}, Row{model::GrowthMethod::CrackIncrement, 0.002}}) {
        SCOPED_TRACE(row.method);
        const double ratio = lifeBy(row.method) / cycleByCycle;
        RecordProperty(std::string(model::GrowthMethodCaption(row.method)), std::to_string(ratio));
        EXPECT_NEAR(ratio, 1.0, row.tolerance);
    }
}

// tools/write_samples.sh: writes the sample jobs into data/.
TEST(SampleJobs, Write)
{
    if (!std::getenv("ZEMLO_WRITE_SAMPLES"))
        GTEST_SKIP() << "set ZEMLO_WRITE_SAMPLES to write data/*.prs";
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    for (const auto &job : samples::sampleJobs())
        ASSERT_TRUE(commands::saveJobFile(job.build(), (dataDir / job.file).string())) << job.file;
}

} // namespace
