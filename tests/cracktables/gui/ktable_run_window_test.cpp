// The sample K-table of an edge crack, end to end on the windows: opened in
// the table editor from Data Services (it opens as a / W), selected, and run;
// the life agrees with the same run on the table set up as a / W by hand and
// with the life integrated by hand from the table. A final crack beyond the
// table's end stops the run with a message that names the table.
#include "../../samples/sample_jobs.h"
#include "../../ui/ui_fixture.h"

#include "commands/gui/data_services_frame.h"
#include "commands/jobopen.h"
#include "platform/gui/controls.h"
#include "run/gui/run_frames.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace zemlo;
using zemlo::ui::testing::PumpingDesktop;
using zemlo::ui::testing::ScratchFolder;

namespace {

// The co-ordinates (a / W) and geometry factors F of data/edge_crack.sif.
const double kX[] = {0.0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6};
const double kF[] = {1.12, 1.1323, 1.1837, 1.2648, 1.3707, 1.501, 1.6599, 1.8563, 2.1035, 2.4194, 2.8264, 3.3515,
                     4.0264};

// An edge crack in a plate 100 mm wide grown from 2 to `finalCrack` mm by a
// constant stress range of 100 MPa (R = 0) under the Paris law C = 1e-11,
// n = 3 (m per cycle, MPa m^0.5), no threshold, no fracture; the edge crack
// solved by K-table.
model::ProgramState edgeCrackJob(const std::string &workFolder, double finalCrack)
{
    model::ProgramState s = samples::startupProblem();
    samples::neglectMeanAndResidualStress(s);
    samples::ferritePearliteSteel(s);
    s.nominal.c = s.daDnSegments.c[1] = 1e-11;
    s.nominal.kth = s.daDnSegments.ktr[1] = 0.0f;
    s.nominal.kc = 2000.0f;
    samples::constantLoading(s, 100.0f, 0.0f, 1000);
    s.analysisOptions.growthMethod = model::GrowthMethod::CrackIncrement;
    auto &g = s.geometry;
    g.componentClass = model::GeometryClass::Plate;
    g.crackCase = model::CrackCase::Edge;
    g.edgeSupport = model::EdgeSupport::FreeEdges;
    s.dimensions.width[model::GeometryClass::Plate] = g.width = 100.0;
    s.dimensions.thickness[model::GeometryClass::Plate] = g.thickness = 10.0;
    s.crackLoading.sifMethod = model::SifMethod::KTable;
    samples::crackSizes(s, 2.0, 0.0, finalCrack, 95.0);
    samples::showCommittedGeometry(s);
    s.dataPaths.workFolder = workFolder;
    return s;
}

// The life of the same problem integrated by hand (Simpson, 20000 intervals)
// with F interpolated linearly in the table.
double lifeByHand(double a0, double a1)
{
    auto f = [](double r) {
        for (int i = 1; i < 13; ++i)
            if (r < kX[i])
                return kF[i - 1] + (r - kX[i - 1]) * (kF[i] - kF[i - 1]) / (kX[i] - kX[i - 1]);
        return kF[12];
    };
    const int n = 20000;
    const double h = (a1 - a0) / n;
    double sum = 0;
    for (int k = 0; k <= n; ++k) {
        const double a = a0 + k * h;
        const double dK = 100.0 * f(a / 100.0) * std::sqrt(3.141592654 * a / 1000.0);
        sum += (k == 0 || k == n ? 1 : (k % 2 ? 4 : 2)) / (1e-11 * dK * dK * dK);
    }
    return sum * h / 3 / 1000; // a in mm, da/dN in m
}

class KTableRun : public ::testing::Test {
protected:
    PumpingDesktop desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    std::unique_ptr<ui::Forms> forms;
    ScratchFolder scratch;
    ui::FormMain *w = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(scratch.dir.isValid());
        desktop.screenWidth = 1280 * 15.0;
        desktop.screenHeight = 1024 * 15.0;
        forms = std::make_unique<ui::Forms>(state);
        forms->endProgram = [] {};
        w = &forms->main();
        w->load();
        w->runFrames().setYieldInterval(std::chrono::milliseconds(0));
    }
    std::string folder() const { return scratch.path().string() + "/"; }

    void openJob(double finalCrack)
    {
        const std::string path = folder() + "edge.prs";
        ASSERT_TRUE(commands::saveJobFile(edgeCrackJob(folder(), finalCrack), path));
        desktop.openAnswers = {path};
        w->action(platform::gui::arrayName("mnu_start", 0))->trigger();
        ASSERT_TRUE(desktop.messages.empty()) << desktop.messages[0].text;
        state.dataPaths.workFolder = folder();
    }
    // The sample K-table opened from Data Services and selected.
    void openAndSelectTheSample()
    {
        w->action("mnu_crack_load")->trigger();
        ASSERT_EQ(controlText("frm_data_serv"), "K-Table");
        qobject_cast<QRadioButton *>(w->control("chk_nonlin"))->click();
        qobject_cast<QRadioButton *>(w->control("chk_input"))->click();
        desktop.openAnswers = {std::string(ZEMLO_DATA_DIR) + "/edge_crack.sif"};
        w->dataServices().services().clickOk();
        QApplication::processEvents();
        ui::FormShow &show = forms->show();
        ASSERT_TRUE(show.isVisible());
        EXPECT_EQ(state.tableEditor.count, 13);
        EXPECT_TRUE(show.chk_Coor[1]->isChecked());
        EXPECT_EQ(state.tableEditor.xHeading, "a / W ");
        ASSERT_EQ(show.cmd_CLO_OK->text(), "&Select");
        QTest::mouseClick(show.cmd_CLO_OK, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(show.isVisible());
        EXPECT_EQ(state.crackLoading.count, 13);
        EXPECT_EQ(state.crackLoading.kind, model::CrackLoadingKind::Table);
    }
    // The table put into the accepted crack loading by hand, as a / W.
    void setTableByHand()
    {
        auto &c = state.crackLoading;
        for (int i = 0; i < 13; ++i) {
            c.x[static_cast<std::size_t>(i + 1)] = kX[i];
            c.value[static_cast<std::size_t>(i + 1)] = kF[i];
        }
        c.count = 13;
        c.coordinateMode = c.valueMode = model::TableMode::Relative;
        c.kind = model::CrackLoadingKind::Table;
        c.name = "Edge crack F(a/W) Tada";
    }
    double calculate()
    {
        w->windowModel.enable("mnu_main(3)");
        w->windowModel.enable("mnu_calculate");
        for (const char *pane : {"frm_dN", "frm_Geom", "frm_DBox"})
            w->control(pane)->show();
        w->action("mnu_calculate")->trigger();
        return state.runResult.life[model::LifeUnit::Cycles];
    }
    QString controlText(const char *name) const
    {
        QWidget *c = w->control(name);
        if (auto *g = qobject_cast<QGroupBox *>(c))
            return g->title();
        return platform::gui::controlText(c);
    }
};

TEST_F(KTableRun, OpenedSampleGivesTheLifeOfTheTableAsAOverW)
{
    openJob(30.0);
    setTableByHand();
    const double byHandMode = calculate();
    ASSERT_TRUE(desktop.messages.empty()) << desktop.messages[0].text;
    ASSERT_EQ(state.runResult.status, model::RunStatus::Finished);
    const double integrated = lifeByHand(2.0, 30.0); // 370 776 cycles
    EXPECT_NEAR(byHandMode, integrated, 0.01 * integrated);

    openAndSelectTheSample();
    EXPECT_EQ(state.crackLoading.coordinateMode, model::TableMode::Relative);
    const double opened = calculate();
    ASSERT_TRUE(desktop.messages.empty()) << desktop.messages[0].text;
    EXPECT_EQ(state.runResult.status, model::RunStatus::Finished);
    EXPECT_NEAR(opened, byHandMode, 0.01 * byHandMode);
}

TEST_F(KTableRun, ACrackBeyondTheTableStopsTheRunWithAMessage)
{
    openJob(70.0); // the table ends at a / W = 0.6, 60 mm
    openAndSelectTheSample();
    calculate();
    ASSERT_EQ(desktop.messages.size(), 1u);
    const std::string text = desktop.messages[0].text;
    EXPECT_NE(text.find("K-table \"Edge crack F(a/W) Tada\""), std::string::npos) << text;
    EXPECT_NE(text.find("a / W from 0 to 0.6, that is a from 0 to 60 mm at W = 100 mm"), std::string::npos) << text;
    EXPECT_NE(state.runResult.status, model::RunStatus::Finished);
    EXPECT_EQ(state.uiState.idle, 1);
}

} // namespace
