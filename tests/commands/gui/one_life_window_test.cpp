// One problem, one life: a job runs after File > Save and File > Open, in a
// program started afresh, exactly as it ran before the save, whatever the
// order in which its growth law and its component were chosen; and the OK of
// Define Problem left alone changes no option and no life.
#include "ui/ui_fixture.h"

#include "platform/gui/controls.h"
#include "run/gui/run_frames.h"
#include "ui/form_main.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace zemlo;
namespace fs = std::filesystem;
using platform::gui::arrayName;
using ui::testing::clickOption;
using ui::testing::settleActive;

namespace {

// The options that decide a run, with their tags.
std::string optionsText(const model::AnalysisOptions &a)
{
    std::ostringstream o;
    o << "t" << a.target << " lo" << a.loadingOption << " gm" << a.growthMethod << " lk" << a.loadingKind << " r"
      << a.residualStress << " m" << a.meanStress << " law" << a.law << " jx" << a.jxModel << " "
      << a.meanStressTag << a.loadingOptionTag << a.growthMethodTag;
    return o.str();
}

// One program, as a user starts it.
struct Session {
    ui::testing::Program program{1280, 1024};
    ui::FormMain &w = program.forms->main();
    const ui::testing::ScratchFolder &scratch;

    explicit Session(const ui::testing::ScratchFolder &folder) : scratch(folder)
    {
        w.load();
        w.show();
        settleActive(w);
        w.runFrames().setYieldInterval(std::chrono::milliseconds(0));
    }
    model::ProgramState &state() { return program.state; }
    void open(const std::string &file)
    {
        program.desktop.openAnswers = {scratch.file(file.c_str())};
        w.action(arrayName("mnu_start", 0))->trigger();
        settleActive(w);
        state().dataPaths.workFolder = scratch.path().string() + "/";
    }
    void save(const std::string &file)
    {
        program.desktop.saveAnswers = {scratch.file(file.c_str())};
        w.action(arrayName("mnu_start", 1))->trigger();
        settleActive(w);
    }
    // The law chosen on the material pane's law label.
    void chooseLaw(int law)
    {
        QWidget *label = w.control("dN", 6);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, label->height() / 2));
        w.findChild<QAction *>(arrayName("pop_res1", law))->trigger();
        w.findChild<QMenu *>("pop_res")->hide();
        settleActive(w);
    }
    void press(const char *button)
    {
        auto *b = qobject_cast<QPushButton *>(w.control(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        settleActive(w);
    }
    // The component chosen in the geometry frame and committed; a new class
    // opens Define Problem, whose OK is pressed as it stands.
    void chooseComponent(int classIndex)
    {
        w.action("mnu_geometry")->trigger();
        settleActive(w);
        clickOption(w, arrayName("chk_der1", classIndex).toStdString().c_str());
        press("cmd_geom_done");
        if (w.control("frm_analysis")->isVisibleTo(&w))
            press("cmd_analysis_done");
    }
    void defineProblemOk()
    {
        w.action("mnu_target")->trigger();
        settleActive(w);
        ASSERT_TRUE(w.control("frm_analysis")->isVisibleTo(&w));
        press("cmd_analysis_done");
    }
    // Run > Calculate: the life in cycles (0 when the run did not finish).
    double calculate()
    {
        QAction *run = w.action("mnu_calculate");
        if (!run->isEnabled()) {
            ADD_FAILURE() << "Run > Calculate is disabled";
            return 0.0;
        }
        run->trigger();
        settleActive(w);
        const double life = state().runResult.life[model::LifeUnit::Cycles];
        if (state().runResult.status != model::RunStatus::Finished || !(life > 0.0)) {
            std::string told;
            for (const auto &m : messages())
                told += "\n" + m;
            ADD_FAILURE() << "the run did not finish with a life: " << life << " status " << state().runResult.status
                          << " blocks " << state().runResult.lifeBlocks << " a0 " << state().crack.initialDepth
                          << " af " << state().crack.finalDepth << " W " << state().geometry.width << " result "
                          << ui::testing::textOf(w, "Result").toStdString() << told;
            return 0.0;
        }
        return life;
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto &m : program.desktop.messages)
            texts.push_back(m.text);
        return texts;
    }
};

class OneProblemOneLife : public ::testing::Test {
protected:
    ui::testing::ScratchFolder scratch;

    void SetUp() override
    {
        ASSERT_TRUE(scratch.dir.isValid());
        for (const auto &entry : fs::directory_iterator(ZEMLO_DATA_DIR))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), scratch.path() / entry.path().filename());
        ASSERT_TRUE(scratch.enter());
    }
};

// The plate sample with its constant loading of range `range` raised to a
// ratio of 0.25 (so that the mean stress changes the Forman and Walker
// lives): MPa on a welded joint, kN on a standard specimen.
std::string plateWithRatio(const ui::testing::ScratchFolder &scratch, const std::string &range)
{
    std::ifstream in(scratch.file("plate_surface_crack.prs"));
    std::stringstream text;
    text << in.rdbuf();
    std::string job = text.str();
    const std::string loading = " 150  150  0  150  150  1 ";
    const auto at = job.find(loading);
    if (at == std::string::npos)
        return {};
    const std::string minimum = std::to_string(std::stoi(range) / 3);
    job.replace(at, loading.size(), " " + range + "  " + range + "  " + minimum + "  " + range + "  " + range + "  1 ");
    const std::string name = "ratio" + range + ".prs";
    std::ofstream(scratch.file(name.c_str()), std::ios::binary) << job;
    return name;
}

} // namespace

// A welded joint and a standard specimen with each law that takes the stress
// ratio, the law chosen before and after the component: the mean stress
// stays accounted for, the job saved and opened in a new program shows no
// message, runs the same life, and an OK of Define Problem keeps it.
namespace {

struct LawAndComponent {
    int component; // the class button's index
    const char *componentName;
    const char *range; // 150 MPa; 15 kN on the 10 mm thick specimen, whose K at a/W 0.2 is near 20 MPa sqrt(m)
    int law;
    bool lawFirst;
};

std::vector<LawAndComponent> lawAndComponentCases()
{
    std::vector<LawAndComponent> cases;
    for (const auto &[index, name, range] :
         {std::tuple{1, "welded_joint", "150"}, std::tuple{3, "standard_specimen", "15"}})
        for (const int law : {model::GrowthLaw::Forman, model::GrowthLaw::Walker, model::GrowthLaw::TwoParam})
            for (const bool lawFirst : {true, false})
                cases.push_back({index, name, range, law, lawFirst});
    return cases;
}

class OneProblemOneLifeOrders : public OneProblemOneLife, public ::testing::WithParamInterface<LawAndComponent> {};

} // namespace

TEST_P(OneProblemOneLifeOrders, LawAndComponentInEitherOrderRunTheSameLifeAfterSaveAndOpen)
{
    const LawAndComponent c = GetParam();
    const std::string start = plateWithRatio(scratch, c.range);
    ASSERT_FALSE(start.empty()) << "the plate sample's constant loading line has changed";
    double before = 0.0;
    std::string optionsBefore;
    {
        Session a(scratch);
        a.open(start);
        if (c.lawFirst) {
            a.chooseLaw(c.law);
            a.chooseComponent(c.component);
        } else {
            a.chooseComponent(c.component);
            a.chooseLaw(c.law);
        }
        EXPECT_EQ(a.state().analysisOptions.meanStress, model::EffectOption::Account);
        EXPECT_EQ(a.state().analysisOptions.meanStressTag, "MSE(+)");
        before = a.calculate();
        optionsBefore = optionsText(a.state().analysisOptions);
        a.save("saved.prs");
        EXPECT_TRUE(a.messages().empty()) << a.messages().front();
    }
    ASSERT_GT(before, 0.0);
    Session b(scratch);
    b.open("saved.prs");
    EXPECT_TRUE(b.messages().empty()) << b.messages().front();
    EXPECT_EQ(optionsText(b.state().analysisOptions), optionsBefore);
    EXPECT_EQ(b.calculate(), before);
    b.defineProblemOk();
    EXPECT_EQ(optionsText(b.state().analysisOptions), optionsBefore);
    EXPECT_EQ(b.calculate(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, OneProblemOneLifeOrders, ::testing::ValuesIn(lawAndComponentCases()),
                         [](const ::testing::TestParamInfo<LawAndComponent> &info) {
                             const auto &c = info.param;
                             return std::string(c.componentName) + "_law" + std::to_string(c.law) +
                                    (c.lawFirst ? "_law_first" : "_component_first");
                         });

// Each sample job opened in a new program: Define Problem shows its options,
// and its OK without a change keeps every option, tag and the life.
TEST_F(OneProblemOneLife, DefineProblemOkOnEverySampleJobKeepsItsOptionsAndLife)
{
    for (const char *file : {"plate_surface_crack.prs", "cylinder_surface_crack.prs", "probabilistic_plate.prs",
                             "welded_joint_spectrum.prs"}) {
        SCOPED_TRACE(file);
        Session s(scratch);
        s.open(file);
        EXPECT_TRUE(s.messages().empty()) << s.messages().front();
        const std::string opened = optionsText(s.state().analysisOptions);
        const std::string shown = s.w.miscellanea.AnalOpt.text;
        const bool deterministic = s.state().analysisOptions.analysisKind == model::AnalysisKind::Deterministic;
        const double before = deterministic ? s.calculate() : 0.0;
        s.defineProblemOk();
        EXPECT_EQ(optionsText(s.state().analysisOptions), opened);
        EXPECT_EQ(s.w.miscellanea.AnalOpt.text, shown);
        if (deterministic) {
            EXPECT_EQ(s.calculate(), before);
        }
    }
}

// A welded joint with the Paris law, whose mean stress the user then chose
// to account for in Define Problem: the open keeps that choice (the
// component's rule applies when the component is chosen, not again at each
// open), and the life with it.
TEST_F(OneProblemOneLife, AMeanStressChosenForAWeldedJointIsKeptByTheOpen)
{
    const std::string start = plateWithRatio(scratch, "150");
    ASSERT_FALSE(start.empty());
    double before = 0.0;
    {
        Session a(scratch);
        a.open(start);
        a.chooseComponent(1);
        ASSERT_EQ(a.state().analysisOptions.meanStress, model::EffectOption::Neglect);
        a.w.action("mnu_target")->trigger();
        settleActive(a.w);
        clickOption(a.w, "chk_account");
        a.press("cmd_analysis_done");
        ASSERT_EQ(a.state().analysisOptions.meanStress, model::EffectOption::Account);
        before = a.calculate();
        a.save("saved.prs");
    }
    Session b(scratch);
    b.open("saved.prs");
    EXPECT_TRUE(b.messages().empty()) << b.messages().front();
    EXPECT_EQ(b.state().analysisOptions.meanStress, model::EffectOption::Account);
    EXPECT_EQ(b.state().analysisOptions.meanStressTag, "MSE(+)");
    EXPECT_EQ(b.calculate(), before);
}
