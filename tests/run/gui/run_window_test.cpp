// A calculation run from the main window on a scripted desktop, with the
// real libraries: Run > Calculate with its progress display, Pause,
// Continue and Break, and a Monte Carlo run through the MCS Options frame.
#include "ui/ui_fixture.h"

#include "commands/jobopen.h"
#include "mainwindow/miscellanea.h"
#include "montecarlo/mcs_support.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "run/gui/run_frames.h"
#include "ui/form_main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

using namespace zemlo;
using namespace zemlo::platform::gui;
using zemlo::ui::FormMain;
using zemlo::ui::testing::PumpingDesktop;
namespace fs = std::filesystem;

namespace {

// A semi-elliptical surface crack in a wide plate (zemlosif), Paris law,
// constant loading entered by keyboard, grown by crack increments.
model::ProgramState surfaceCrackJob(model::ProgramState s, bool probabilistic, const std::string &workFolder)
{
    auto &g = s.geometry;
    g.componentClass = model::GeometryClass::Plate;
    g.crackCase = model::CrackCase::SemiElliptical;
    g.ellipticalCrack = 1;
    g.width = 400.0;
    g.thickness = 20.0;
    s.dimensions.thickness[model::GeometryClass::Plate] = 20.0;
    auto &o = s.analysisOptions;
    o.target = model::AnalysisTarget::CrackGrowth;
    o.loadingKind = model::LoadingKind::Constant;
    o.growthMethod = model::GrowthMethod::CrackIncrement;
    o.meanStress = model::EffectOption::Neglect;
    o.residualStress = model::EffectOption::Neglect;
    o.analysisKind = probabilistic ? model::AnalysisKind::Probabilistic : model::AnalysisKind::Deterministic;
    o.law = model::GrowthLaw::Paris;
    auto &l = s.loadingData;
    l.blockVolume = 1000;
    l.constantRange = 200.0f;
    l.stressDefinition = model::StressDefinition::RangeAndMinimum;
    l.stressRange = 200.0f;
    l.meanOrMinStress = 0.0f;
    l.maxStress = 200.0f;
    l.minStress = 0.0f;
    s.nominal.c = 1e-11;
    s.nominal.n = 3.0f;
    s.nominal.kc = 2000.0f;
    s.nominal.kth = 0.0f;
    s.nominal.stressScale = 1.0f;
    s.nominal.initialCrack = 1.0;
    s.nominal.aspectRatio = 0.5;
    s.nominal.finalCrack = 10.0;
    s.crack.initialDepth = 1.0;
    s.crack.finalDepth = 10.0;
    s.crack.initialAspect = 0.5;
    s.crack.maxSize = 16.0;
    s.crack.minSize = 0.002;
    s.crack.minAspect = 0.05;
    s.crack.maxAspect = 2.0;
    s.mcsOptions.sampleSize = 100;
    s.mcsOptions.randomStart = 0;
    s.mcsOptions.fastSimulation = 0;
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.neglectKc = 1;
    s.dataPaths.workFolder = workFolder;
    if (probabilistic) {
        montecarlo::testing::setLogNormal(s, 1, 0.1f); // C log-normal, 10 %
    }
    return s;
}

class RunWindow : public ::testing::Test {
protected:
    PumpingDesktop desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    std::unique_ptr<ui::Forms> forms;
    QTemporaryDir dir;
    fs::path startFolder = fs::current_path();
    FormMain *w = nullptr;
    int mcsPages = 0;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        desktop.screenWidth = 1280 * 15.0;
        desktop.screenHeight = 1024 * 15.0;
        forms = std::make_unique<ui::Forms>(state);
        forms->endProgram = [] {};
        w = &forms->main();
        w->load();
        w->runFrames().seams.showMcsResults = [this] { ++mcsPages; };
        w->runFrames().setYieldInterval(std::chrono::milliseconds(0));
    }
    void TearDown() override
    {
        desktop.onPump = {};
        fs::current_path(startFolder);
    }

    std::string folder() const { return dir.path().toStdString() + "/"; }

    // The problem is saved as a job and opened by File > Open; the Run menu
    // is then enabled as Check/Change Input Data enables it.
    void openJob(bool probabilistic, const std::function<void(model::ProgramState &)> &change = {})
    {
        model::ProgramState job = surfaceCrackJob(state, probabilistic, folder());
        if (change)
            change(job);
        const std::string path = folder() + "plate.prs";
        ASSERT_TRUE(commands::saveJobFile(job, path));
        desktop.openAnswers = {path};
        w->action(arrayName("mnu_start", 0))->trigger();
        ASSERT_TRUE(desktop.messages.empty()) << desktop.messages[0].text;
        state.dataPaths.workFolder = folder();
        w->windowModel.enable("mnu_main(3)");
        w->windowModel.enable("mnu_calculate");
        // The panes as Check/Change Input Data shows them.
        for (const char *pane : {"frm_dN", "frm_Geom", "frm_DBox"})
            w->control(pane)->show();
        // Level 1 of a loading entered earlier, with a count beyond single precision.
        state.loadingData.levelCycles[1] = 16777217;
        state.loadingData.levelValues[1] = 75.0f;
    }
    QString text(const char *name, int index = -1) const { return controlText(w->control(name, index)); }
    bool visible(const char *name, int index = -1) const { return w->control(name, index)->isVisibleTo(w); }
    void click(const char *name, int index = -1) { events(w->control(name, index)).fireClick(); }
    void calculate() { w->action("mnu_calculate")->trigger(); }
    // Presses a button at the given pump of a run.
    void pressAt(int pump, const char *name, int index = -1)
    {
        const int at = desktop.eventPumps + pump;
        desktop.onPump = [this, at, name, index](int n) {
            if (n == at)
                click(name, index);
        };
    }
    bool progressShown() const
    {
        return visible("pic_CRshow", 0) && visible("pic_CRshow", 1) && visible("CRshow");
    }
    void expectEndedAndLevelBack()
    {
        EXPECT_EQ(state.uiState.idle, 1);
        EXPECT_TRUE(w->runFrames().session().control().idle());
        EXPECT_FALSE(progressShown());
        EXPECT_FALSE(visible("cmd_CRpause"));
        EXPECT_FALSE(visible("cmd_CRbreak"));
        EXPECT_TRUE(visible("Result"));
        EXPECT_EQ(state.loadingData.levelCycles[1], 16777217);
        EXPECT_EQ(state.loadingData.levelValues[1], 75.0f);
        EXPECT_EQ(state.analysisOptions.loadingKind, model::LoadingKind::Constant);
    }
};

// Cycle by cycle: a run long enough to pump events many times, where the
// buttons are pressed (crack increments reach the final crack in a few
// dozen steps).
void cycleByCycle(model::ProgramState &job) { job.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle; }

TEST_F(RunWindow, DeterministicRunPauseContinueAndBreak)
{
    openJob(false, cycleByCycle);

    // Uninterrupted.
    int rowsSeen = 0;
    desktop.onPump = [&](int) {
        if (progressShown() && visible("cmd_CRpause") && visible("cmd_CRbreak"))
            ++rowsSeen;
    };
    const int pumps0 = desktop.eventPumps;
    calculate();
    // The buttons below are pressed at the twentieth pump of a run: the run
    // pumps more often than that.
    ASSERT_GT(desktop.eventPumps - pumps0, 40);
    desktop.onPump = {};
    EXPECT_GT(rowsSeen, 0);
    expectEndedAndLevelBack();
    const QString result = text("Result");
    const QString finalBox = text("Crack_aT", 1);
    EXPECT_TRUE(result.startsWith("Fatigue life:   ")) << result.toStdString();
    EXPECT_TRUE(result.endsWith(" [cyc] ")) << result.toStdString();
    // The final box keeps the final crack entered, which a save writes; the
    // run's life to it is on the result line.
    EXPECT_EQ(finalBox.toStdString(), mainwindow::finalBoxText(state));
    EXPECT_EQ(state.runResult.status, model::RunStatus::Finished);
    EXPECT_TRUE(text("CRshow").contains("BLK"));
    const double life = state.runResult.life[model::LifeUnit::Cycles];
    EXPECT_GT(life, 1000.0);

    // Paused: the commands wait and beep; the names still edit.
    pressAt(20, "cmd_CRpause");
    calculate();
    ASSERT_EQ(text("cmd_CRpause"), "&Continue");
    EXPECT_EQ(state.uiState.idle, 0);
    EXPECT_TRUE(progressShown());
    EXPECT_TRUE(visible("cmd_CRbreak"));
    EXPECT_FALSE(visible("Result"));
    EXPECT_EQ(state.loadingData.levelCycles[1], 1000); // the run's one level
    const int beeps = desktop.beeps;
    const bool optionsShown = visible("frm_analysis");
    w->action("mnu_target")->trigger(); // Define Problem
    EXPECT_EQ(visible("frm_analysis"), optionsShown);
    calculate();
    w->action(arrayName("mnu_aN_write", 0))->trigger();
    w->action(arrayName("mnu_aN_write", 1))->trigger();
    w->action("mnu_aN_op")->trigger();
    w->action(arrayName("mnu_MCSres_LO", 0))->trigger();
    w->action(arrayName("mnu_MCSres_LO", 1))->trigger();
    EXPECT_EQ(desktop.beeps, beeps + 7);
    EXPECT_TRUE(desktop.saveRequests.empty());
    EXPECT_TRUE(desktop.openRequests.size() == 1u); // the job's open alone
    EXPECT_FALSE(w->action(arrayName("mnu_aN_write", 0))->isChecked());
    auto *subject = qobject_cast<QLineEdit *>(w->control("Subjt"));
    EXPECT_TRUE(subject->isEnabled() && !subject->isReadOnly());
    EXPECT_EQ(text("cmd_CRpause"), "&Continue");

    // Continue ends with the line of the uninterrupted run.
    click("cmd_CRpause");
    expectEndedAndLevelBack();
    EXPECT_EQ(text("Result"), result);
    EXPECT_EQ(text("Crack_aT", 1), finalBox);
    EXPECT_EQ(text("cmd_CRpause"), "&Pause");

    // Pause, then Break: the run ends through its end processing, early.
    pressAt(20, "cmd_CRpause");
    calculate();
    ASSERT_EQ(text("cmd_CRpause"), "&Continue");
    click("cmd_CRbreak");
    expectEndedAndLevelBack();
    EXPECT_LT(state.runResult.life[model::LifeUnit::Cycles], life);
    EXPECT_TRUE(text("Result").startsWith("Fatigue life:   "));

    // Break alone.
    pressAt(20, "cmd_CRbreak");
    calculate();
    expectEndedAndLevelBack();
    EXPECT_LT(state.runResult.life[model::LifeUnit::Cycles], life);
}

// A job whose loading block is too large to write out (a block volume of
// 2e7 cycles, grown cycle by cycle) is refused by Run > Calculate with a
// message naming the volume and the method; nothing is sized, the program
// goes on and a run by crack increments still works.
TEST_F(RunWindow, ABlockTooLargeToWriteOutIsRefused)
{
    openJob(false, [](model::ProgramState &job) {
        job.loadingData.blockVolume = 20'000'000;
        job.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
    });
    ASSERT_EQ(state.loadingData.blockVolume, 20'000'000);
    ASSERT_EQ(state.analysisOptions.growthMethod, model::GrowthMethod::CycleByCycle);
    calculate();
    ASSERT_EQ(desktop.messages.size(), 1u);
    const std::string said = desktop.messages[0].text;
    EXPECT_NE(said.find("20000000 cycles"), std::string::npos) << said;
    EXPECT_NE(said.find("\"Cyc. by Cyc.\""), std::string::npos) << said;
    EXPECT_NE(said.find("\"da Increment\""), std::string::npos) << said;
    EXPECT_EQ(state.uiState.idle, 1);
    EXPECT_TRUE(w->runFrames().session().control().idle());
    EXPECT_LT(state.loadSequence.points.size(), 1'000'000u);
    EXPECT_EQ(state.loadingData.levelCycles[1], 16777217);
    EXPECT_EQ(state.analysisOptions.loadingKind, model::LoadingKind::Constant);

    // By crack increments the same block runs.
    state.analysisOptions.growthMethod = model::GrowthMethod::CrackIncrement;
    calculate();
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(state.runResult.status, model::RunStatus::Finished);
    EXPECT_TRUE(text("Result").startsWith("Fatigue life:   ")) << text("Result").toStdString();
}

TEST_F(RunWindow, ClosingTheWindowBreaksTheRunFirst)
{
    openJob(false, cycleByCycle);
    int ended = 0;
    forms->endProgram = [&] { ++ended; };
    w->show();
    // Closed while the run goes: it ends through its end processing first.
    const int start = desktop.eventPumps;
    bool closedDuringRun = false;
    desktop.onPump = [&](int n) {
        if (n == start + 20) {
            w->close();
            closedDuringRun = state.uiState.idle == 0;
        }
    };
    calculate();
    EXPECT_TRUE(closedDuringRun);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(state.uiState.idle, 1);
    EXPECT_TRUE(state.runState.breakRequested);
    EXPECT_EQ(state.loadingData.levelCycles[1], 16777217);

    // Closed while paused (File > Exit).
    w->show();
    pressAt(20, "cmd_CRpause");
    calculate();
    ASSERT_EQ(state.uiState.idle, 0);
    w->action(arrayName("mnu_start", 2))->trigger();
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(state.uiState.idle, 1);
    EXPECT_EQ(state.loadingData.levelCycles[1], 16777217);
}

TEST_F(RunWindow, MonteCarloRunThroughTheOptionsFrame)
{
    openJob(true);
    calculate();
    ASSERT_TRUE(visible("Frm_MCS_opt"));
    EXPECT_EQ(text("cmd_MCS_opt", 1), "&Cancel");
    EXPECT_EQ(state.uiState.idle, 1);
    // The four switches show the values the run will use.
    EXPECT_FALSE(qobject_cast<QCheckBox *>(w->control("chk_StartNo", 0))->isChecked());
    EXPECT_TRUE(qobject_cast<QCheckBox *>(w->control("chk_StartNo", 1))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox *>(w->control("chk_StartNo", 2))->isChecked());
    EXPECT_EQ(state.mcsOptions.fastTag, "/SSA");

    // The smallest sample the frame accepts.
    auto *size = qobject_cast<QLineEdit *>(w->control("No_simult"));
    size->selectAll();
    size->insert("99.5");
    EXPECT_TRUE(w->runFrames().session().sampleSizeLostFocus(size->text().toStdString()));
    ASSERT_EQ(state.mcsOptions.sampleSize, 100);

    click("cmd_MCS_opt", 0);
    for (const auto &m : desktop.messages)
        EXPECT_NE(m.icon, platform::Icon::Error) << m.text;
    EXPECT_EQ(text("cmd_MCS_opt", 1), "&Brake");
    EXPECT_FALSE(visible("Frm_MCS_opt"));
    EXPECT_EQ(state.uiState.idle, 1);
    EXPECT_EQ(mcsPages, 1);
    EXPECT_TRUE(w->action(arrayName("mnu_MCSres_LO", 0))->isEnabled());
    EXPECT_EQ(text("No_simult"), "100");
    EXPECT_EQ(state.loadingData.levelCycles[1], 16777217);
    // The results file: header, 100 values, the nominal value.
    std::ifstream file(folder() + "zp4pl.res");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    ASSERT_GT(lines.size(), 101u);
    const double nominal = std::stod(lines.back());
    EXPECT_NEAR(nominal, state.mcsResults.nominalResult, 1e-3 * nominal);
    EXPECT_EQ(state.mcsResults.sampleCount, 100);
    EXPECT_TRUE(text("Result").startsWith("Reference Life:   To = ")) << text("Result").toStdString();

    // "&Brake" stops another run; "Show &Last" goes.
    calculate();
    ASSERT_EQ(text("cmd_MCS_opt", 1), "&Cancel");
    // During the run a switch refuses its click and "&Brake" stops the run.
    const int at = desktop.eventPumps;
    int beepsInRun = -1;
    desktop.onPump = [&](int n) {
        if (n == at + 30) {
            const int before = desktop.beeps;
            qobject_cast<QCheckBox *>(w->control("chk_StartNo", 2))->click();
            beepsInRun = desktop.beeps - before;
        }
        if (n == at + 40)
            click("cmd_MCS_opt", 1);
    };
    click("cmd_MCS_opt", 0);
    EXPECT_EQ(beepsInRun, 1);
    EXPECT_FALSE(qobject_cast<QCheckBox *>(w->control("chk_StartNo", 2))->isChecked());
    EXPECT_EQ(state.mcsOptions.fastSimulation, 0);
    EXPECT_EQ(state.uiState.idle, 1);
    EXPECT_LT(state.mcsResults.sampleCount, 100);
    EXPECT_FALSE(w->action(arrayName("mnu_MCSres_LO", 0))->isEnabled());
    EXPECT_EQ(mcsPages, 1);
    EXPECT_FALSE(visible("Frm_MCS_opt"));
    EXPECT_EQ(state.loadingData.levelCycles[1], 16777217);
}

// The progress table of a new run shows nothing of the run before it, not
// even for the moment before its first row (a question asked at the start).
TEST_F(RunWindow, ANewRunsProgressTableStartsEmpty)
{
    openJob(false, cycleByCycle);
    calculate();
    expectEndedAndLevelBack();
    auto *table = static_cast<PictureBox *>(w->control("pic_CRshow", 0));
    const auto blank = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    };
    ASSERT_FALSE(blank(table->imageSurface().image())) << "the run printed no row";
    w->runFrames().passView().showProgressPanel(true);
    EXPECT_TRUE(blank(table->imageSurface().image())) << "the last row of the run before shows";
    w->runFrames().passView().hideProgressPanel();
}

TEST_F(RunWindow, WriteFrequencyFrame)
{
    state.runSettings.writeFrequency = 1000;
    w->action(arrayName("mnu_aN_write", 1))->trigger();
    ASSERT_TRUE(visible("frm_wrt_freq"));
    EXPECT_EQ(text("txt_wrt"), "1000");
    EXPECT_TRUE(qobject_cast<QPushButton *>(w->control("cmd_wrt", 1))->isDefault());
    qobject_cast<QLineEdit *>(w->control("txt_wrt"))->selectAll();
    qobject_cast<QLineEdit *>(w->control("txt_wrt"))->insert("51.5");
    click("cmd_wrt", 0);
    EXPECT_EQ(state.runSettings.writeFrequency, 52);
    EXPECT_FALSE(visible("frm_wrt_freq"));
}

} // namespace

namespace {

// The main window paused mid-run and the MCS Options frame, as PNG files in
// ZEMLO_SCREENSHOT_DIR when it is set (tools/screenshot.sh).
TEST_F(RunWindow, ScreenshotsOfAPausedRunAndTheOptionsFrame)
{
    QTemporaryDir temporary;
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir out(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    ASSERT_TRUE(out.exists() || QDir().mkpath(out.path()));
    w->show();
    openJob(false);
    state.analysisOptions.growthMethod = model::GrowthMethod::CycleByCycle;
    state.nominal.kc = 100.0f;
    pressAt(20, "cmd_CRpause");
    calculate();
    ASSERT_EQ(text("cmd_CRpause"), "&Continue");
    QApplication::processEvents();
    const QImage paused = w->grab().toImage();
    ASSERT_TRUE(paused.save(out.filePath("form_main_paused.png")));
    // The bar holds black: some K/Kc has been drawn.
    auto *bar = static_cast<PictureBox *>(w->control("pic_CRshow", 1));
    EXPECT_EQ(bar->imageSurface().image().pixelColor(1, 1), QColor(0, 0, 0));
    click("cmd_CRbreak");

    state.analysisOptions.analysisKind = model::AnalysisKind::Probabilistic;
    calculate();
    ASSERT_TRUE(visible("Frm_MCS_opt"));
    QApplication::processEvents();
    ASSERT_TRUE(w->grab().toImage().save(out.filePath("form_main_mcs_options.png")));
    ASSERT_TRUE(w->control("Frm_MCS_opt")->grab().toImage().save(out.filePath("frm_mcs_opt.png")));
    click("cmd_MCS_opt", 1);
}

} // namespace
