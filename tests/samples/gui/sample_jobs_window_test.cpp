// A new user's first run: each sample job of data/ opened by File > Open and
// calculated by Run > Calculate, in a copy of data/ so that the run's work
// files stay out of the source tree.
#include "samples/sample_jobs.h"
#include "ui/real_desktop.h"
#include "ui/ui_fixture.h"

#include "platform/gui/controls.h"
#include "run/gui/run_frames.h"
#include "ui/form_main.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace zemlo;
namespace fs = std::filesystem;
using platform::gui::arrayName;
using platform::gui::controlText;

namespace {

class SampleJobWindow : public ::testing::Test {
protected:
    ui::testing::Program program{1280, 1024};
    ui::testing::ScratchFolder scratch;
    ui::FormMain *w = nullptr;
    int mcsPages = 0;

    void SetUp() override
    {
        ASSERT_TRUE(scratch.dir.isValid());
        for (const auto &entry : fs::directory_iterator(ZEMLO_DATA_DIR))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), scratch.path() / entry.path().filename());
        w = &program.forms->main();
        w->load();
        w->runFrames().seams.showMcsResults = [this] { ++mcsPages; };
        w->runFrames().setYieldInterval(std::chrono::milliseconds(0));
    }

    // `expected`: the one message the open may show.
    void open(const char *file, const std::string &expected = {})
    {
        program.desktop.openAnswers = {scratch.file(file)};
        w->action(arrayName("mnu_start", 0))->trigger();
        for (const auto &m : program.desktop.messages)
            if (m.text != expected)
                ADD_FAILURE() << "message on open: " << m.text;
        program.state.dataPaths.workFolder = scratch.path().string() + "/";
        EXPECT_EQ(fs::current_path(), scratch.path());
    }
    QString text(const char *name, int index = -1) const { return controlText(w->control(name, index)); }
    bool visible(const char *name) const { return w->control(name)->isVisibleTo(w); }
    void calculate()
    {
        ASSERT_TRUE(w->action("mnu_calculate")->isEnabled());
        w->action("mnu_calculate")->trigger();
    }
    void expectNoErrors() const
    {
        for (const auto &m : program.desktop.messages)
            EXPECT_NE(m.icon, platform::Icon::Error) << m.text;
    }
};

// The constant-amplitude jobs grow their crack to the final size.
TEST_F(SampleJobWindow, DeterministicJobsRunToTheirLife)
{
    for (const char *file : {"plate_surface_crack.prs", "cylinder_surface_crack.prs"}) {
        SCOPED_TRACE(file);
        program.desktop.messages.clear();
        open(file);
        calculate();
        expectNoErrors();
        EXPECT_EQ(program.state.uiState.idle, 1);
        ASSERT_TRUE(visible("Result"));
        const QString result = text("Result");
        EXPECT_TRUE(result.startsWith("Fatigue life:   ")) << result.toStdString();
        EXPECT_EQ(program.state.runResult.status, model::RunStatus::Finished);
        EXPECT_GT(program.state.runResult.life[model::LifeUnit::Cycles], 1.0e4);
    }
}

// The plate's life against the closed form of the Paris law with a constant
// geometry factor F, N = 2 / (C (F dS sqrt(pi))^3) (1/sqrt(a0) - 1/sqrt(af))
// (a in m): 2.04E+5 / F^3 cycles. The deepest point of a semi-elliptical
// crack of a/c = 0.5 to 0.8 has F between 0.7 and 0.9 (Newman and Raju,
// M1 / sqrt(Q)), so the life lies between 2.8E+5 and 5.95E+5 cycles.
TEST_F(SampleJobWindow, PlateLifeWithinTheClosedFormBounds)
{
    open("plate_surface_crack.prs");
    calculate();
    const double life = program.state.runResult.life[model::LifeUnit::Cycles];
    EXPECT_GT(life, 2.8e5);
    EXPECT_LT(life, 5.95e5);
}

// The Monte Carlo job goes through the MCS Options frame to its results file.
TEST_F(SampleJobWindow, ProbabilisticJobWritesItsResultsFile)
{
    open("probabilistic_plate.prs");
    calculate();
    ASSERT_TRUE(visible("Frm_MCS_opt"));
    w->control("cmd_MCS_opt", 0)->setFocus();
    platform::gui::events(w->control("cmd_MCS_opt", 0)).fireClick();
    expectNoErrors();
    EXPECT_EQ(mcsPages, 1);
    EXPECT_EQ(program.state.mcsResults.sampleCount, 100);
    std::ifstream results(scratch.file("zp4pl.res"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(results, line);)
        lines.push_back(line);
    EXPECT_GT(lines.size(), 101u);
    EXPECT_TRUE(text("Result").startsWith("Reference Life:   To = ")) << text("Result").toStdString();
}

// The spectrum job restores its loading batch by the database's Select: the
// levels, the stresses and the spectrum pane come back, and Run > Calculate
// runs the job to its result line.
TEST_F(SampleJobWindow, SpectrumJobOpensWithItsBatchAndRunsToItsLife)
{
    open("welded_joint_spectrum.prs");
    const model::ProgramState &s = program.state;
    EXPECT_EQ(s.loadingData.source, model::DataSource::Database);
    EXPECT_EQ(s.loadingDbState.batchCount, 3);
    EXPECT_EQ(s.loadingData.batch, 1);
    EXPECT_EQ(s.loadingData.levelCount, 8);
    EXPECT_EQ(s.loadingData.levelCycles[8], 6838);
    EXPECT_EQ(s.loadingData.referenceRange, 200.0f);
    EXPECT_TRUE(s.inputState.loadingReady);
    EXPECT_EQ(s.materialData.source, model::DataSource::Database);
    // Set 4 of batch 1 of the sample database (the steel of the hand bound below).
    EXPECT_EQ(s.materialData.name, "Steel in air - BS 7910 simplified law");
    EXPECT_DOUBLE_EQ(s.nominal.c, 1.65e-11);
    EXPECT_EQ(s.geometry.componentClass, model::GeometryClass::WeldedJoint);
    // The pane sketches the butt weld with its own dimensions.
    EXPECT_EQ(s.displayGeometry.componentClass, model::GeometryClass::WeldedJoint);
    EXPECT_EQ(s.displayGeometry.weldType, model::WeldType::ButtWeld);
    EXPECT_TRUE(visible("frm_Spectr"));
    EXPECT_FALSE(visible("frm_Load_Dbase"));

    calculate();
    expectNoErrors();
    EXPECT_EQ(program.state.uiState.idle, 1);
    ASSERT_TRUE(visible("Result"));
    EXPECT_TRUE(text("Result").startsWith("Fatigue life:   ")) << text("Result").toStdString();
    EXPECT_EQ(program.state.runResult.status, model::RunStatus::Finished);
    // By hand, Paris law with a constant geometry factor F over the block
    // (the levels from 0 to 200, 175, ..., 25 MPa: sum of n s^3 = 1.142E+9
    // MPa^3 per block, C = 1.65E-11, a from 0.5 to 12.5 mm):
    // N = 2 (1/sqrt(a0) - 1/sqrt(af)) / (C pi^1.5 F^3 sum) = 682 / F^3 blocks.
    // The weld-toe edge crack's F falls from 2.75 at the toe (the edge
    // crack's 0.99 times the toe's magnification 2.77) to 1.1 at 12.5 mm
    // (1.65 times 0.67): 32 to 520 blocks. Every cycle taken as the largest
    // would give some 70 times fewer.
    EXPECT_GT(program.state.runResult.lifeBlocks, 32.0f);
    EXPECT_LT(program.state.runResult.lifeBlocks, 520.0f);
    if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR")) {
        ASSERT_TRUE(w->grab().toImage().save(QDir(dir).filePath("spectrum_job_result.png")));
    }
}

} // namespace

namespace {

// Each sample job opened by File > Open in Qt's own dialog, as a new user
// opens it: the Miscellanea panel shows the job's whole analysis option, law,
// loading option, growth method and mean stress, before any Define Problem.
TEST(SampleJobsOpened, ShowTheirWholeAnalysisOption)
{
    struct Case { const char *file, *option; };
    for (const Case &c : {Case{"plate_surface_crack.prs", "Paris/R-R/da/MSE(-)"},
                          Case{"cylinder_surface_crack.prs", "Paris/R-R/da/MSE(-)"},
                          Case{"probabilistic_plate.prs", "Paris/R-R/da/MSE(-)"},
                          Case{"welded_joint_spectrum.prs", "Paris/EQ.S/da/MSE(-)"}}) {
        SCOPED_TRACE(c.file);
        ui::testing::RealDesktopProgram program;
        ui::testing::ScratchFolder scratch;
        ASSERT_TRUE(scratch.dir.isValid());
        for (const auto &entry : fs::directory_iterator(ZEMLO_DATA_DIR))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), scratch.path() / entry.path().filename());
        ASSERT_TRUE(scratch.enter());
        program.user.typeFileName(c.file, c.file);
        program.main.action(arrayName("mnu_start", 0))->trigger();
        ASSERT_TRUE(program.user.done());
        EXPECT_TRUE(program.user.messages.empty()) << program.user.messages.front();
        EXPECT_EQ(program.main.miscellanea.AnalOpt.text, std::string("Analysis Option:      ") + c.option);
        EXPECT_TRUE(program.main.miscellanea.AnalOpt.visible);
    }
}

} // namespace
