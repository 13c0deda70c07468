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

// ----- a job opens as it was saved, asking nothing

namespace {

// What the material pane shows: each box's text and whether the user can
// type into it, the law's name and the third constant's row.
std::string materialPaneText(ui::FormMain &w)
{
    std::ostringstream o;
    o << ui::testing::textOf(w, "dN", 6).toStdString();
    for (const char *box : {"dNCt", "dNnt", "dNrt", "dNKct", "dNktht", "dnGamt"}) {
        QWidget *c = w.control(box);
        o << " " << box << "=" << ui::testing::textOf(w, box).toStdString() << (c->isEnabled() ? "" : "(grey)")
          << (c->isVisibleTo(&w) ? "" : "(hidden)");
    }
    return o.str();
}

// The material the run takes: the law's constants, segment by segment.
std::string materialText(const model::ProgramState &s)
{
    std::ostringstream o;
    o.precision(7); // as a job file holds them
    const auto &m = s.materialData;
    const auto &seg = s.daDnSegments;
    o << m.lawName << " source" << m.source << " set" << m.dbBatch << "/" << m.dbSet << " R" << m.stressRatio
      << " gamma" << m.gamma << " C" << s.nominal.c << " n" << s.nominal.n << " Kth" << s.nominal.kth << " Kc"
      << s.nominal.kc << " segments" << seg.count;
    for (int k = 1; k <= seg.count; ++k)
        o << " [" << seg.c[k] << " " << seg.n[k] << " " << seg.ktr[k] << " " << seg.gamma[k] << "]";
    return o.str();
}

// A job file with some of its lines (1-based numbers; the items of a line
// apart by carriage returns) replaced, written as `to`.
std::string withLines(const ui::testing::ScratchFolder &scratch, const char *from, const char *to,
                      const std::vector<std::pair<int, std::string>> &lines)
{
    std::ifstream in(scratch.file(from), std::ios::binary);
    std::vector<std::string> text;
    for (std::string line; std::getline(in, line);)
        text.push_back(line);
    for (const auto &[number, line] : lines) {
        if (number < 1 || number > static_cast<int>(text.size()))
            return {};
        const bool cr = !text[number - 1].empty() && text[number - 1].back() == '\r';
        text[number - 1] = line + (cr ? "\r" : "");
    }
    std::ofstream out(scratch.file(to), std::ios::binary);
    for (const auto &line : text)
        out << line << "\n";
    return to;
}

// The lines of a job's material that name a set of the material
// database: the welded sample's (the BS 7910 steel, a Paris set) or the
// 2024-T3 aluminium (the Walker set of batch 2, with the mean stress
// accounted for, as the law runs). The open takes the set's constants from
// the database. `welded`: the job is the welded sample (its options line
// differs from the plate's).
std::vector<std::pair<int, std::string>> databaseSet(bool walker, bool welded)
{
    if (!walker)
        return {{10, "Steel in air - BS 7910 simplified law"},
                {11, " 1  1  3 "},
                {12, " 0  1.65E-11  3  2  100  0  .5 \rParis"},
                {15, " 1.65E-11  3  2 "}};
    return {{4, welded ? " 1  1  1  3  2  3  1  0  2  0 " : " 1  1  1  1  3  3  1  0  2  0 "},
            {8, welded ? "MSE(+)\rEQ.S\r/da" : "MSE(+)\rR-R\r/da"},
            {10, "2024-T3 sheet (Walker)"},
            {11, " 1  2  0 "},
            {12, " 0  1.42E-11  3.59  2  34  2  .68 \rWalker"},
            {15, " 1.42E-11  3.59  2 "},
            {16, " .68 "}};
}

struct SavedJob {
    const char *name;
    bool specimen;     // the plate job made a standard specimen, else the welded sample
    bool walkerSet;    // the material the aluminium's Walker set, else the sample's steel
    int law;           // chosen in Define Problem: not the set's own
};

std::vector<SavedJob> savedJobCases()
{
    using model::GrowthLaw;
    return {
        {"welded_sample_Paris_set_to_Forman", false, false, GrowthLaw::Forman},
        {"welded_sample_Paris_set_to_Walker", false, false, GrowthLaw::Walker},
        {"welded_sample_Paris_set_to_two_param", false, false, GrowthLaw::TwoParam},
        {"welded_sample_Paris_set_to_Custom", false, false, GrowthLaw::Custom},
        {"welded_sample_Walker_set_to_Paris", false, true, GrowthLaw::Paris},
        {"standard_specimen_Walker_set_to_Paris", true, true, GrowthLaw::Paris},
        {"standard_specimen_Walker_set_to_Forman", true, true, GrowthLaw::Forman},
        {"standard_specimen_Paris_set_to_Walker", true, false, GrowthLaw::Walker},
        {"standard_specimen_Paris_set_to_two_param", true, false, GrowthLaw::TwoParam},
        {"standard_specimen_Paris_set_to_Custom", true, false, GrowthLaw::Custom},
    };
}

void PrintTo(const SavedJob &c, std::ostream *os) { *os << c.name; }

class JobOpensAsSaved : public OneProblemOneLife, public ::testing::WithParamInterface<SavedJob> {};

} // namespace

// The welded sample (its steel a set of the material database) and a
// standard specimen of that steel, with each law chosen in Define Problem:
// saved, and opened in a new program, the job asks nothing and comes back
// with its law, its constants, the material pane as it was (the R box
// editable or grey alike), its options and its life.
TEST_P(JobOpensAsSaved, EveryLawComesBackWithItsConstantsBoxesOptionsAndLife)
{
    const SavedJob c = GetParam();
    const std::string start = c.specimen ? withLines(scratch, plateWithRatio(scratch, "15").c_str(), "start.prs",
                                                     databaseSet(c.walkerSet, false))
                                         : withLines(scratch, "welded_joint_spectrum.prs", "start.prs",
                                                     databaseSet(c.walkerSet, true));
    ASSERT_FALSE(start.empty()) << "the sample jobs' lines have changed";
    double before = 0.0;
    std::string options, material, pane;
    {
        Session a(scratch);
        a.open(start);
        ASSERT_TRUE(a.messages().empty()) << a.messages().front();
        ASSERT_EQ(a.state().materialData.source, model::DataSource::Database);
        ASSERT_NE(a.state().analysisOptions.law, c.law);
        if (c.specimen)
            a.chooseComponent(3);
        a.w.action("mnu_target")->trigger();
        settleActive(a.w);
        clickOption(a.w, arrayName("chk_law", c.law).toStdString().c_str());
        a.press("cmd_analysis_done");
        ASSERT_EQ(a.state().analysisOptions.law, c.law);
        pane = materialPaneText(a.w); // as the user sees it, saved before or after a run
        before = a.calculate();
        EXPECT_EQ(materialPaneText(a.w), pane) << "the run changed the material pane";
        options = optionsText(a.state().analysisOptions);
        material = materialText(a.state());
        a.save("saved.prs");
        EXPECT_TRUE(a.messages().empty()) << a.messages().front();
    }
    ASSERT_GT(before, 0.0);
    Session b(scratch);
    b.open("saved.prs");
    EXPECT_TRUE(b.messages().empty()) << b.messages().front();
    EXPECT_EQ(optionsText(b.state().analysisOptions), options);
    EXPECT_EQ(materialText(b.state()), material);
    EXPECT_EQ(materialPaneText(b.w), pane);
    EXPECT_EQ(b.calculate(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryLaw, JobOpensAsSaved, ::testing::ValuesIn(savedJobCases()),
                         [](const ::testing::TestParamInfo<SavedJob> &info) { return std::string(info.param.name); });

// ----- one problem, one set of options, whatever the order of choice

namespace {

// One choice of a user: the law on the material pane's label, the law in
// Define Problem, or the component in the geometry frame.
struct Choice {
    enum Kind { PaneLaw, DefineProblemLaw, Component } kind;
    int value;
};

struct ChoiceOrder {
    const char *name;
    const char *job; // "welded" (the welded sample under 300 MPa from -100) or "plate" (ratio 0.25)
    std::vector<Choice> reference; // the plain order
    std::vector<Choice> order;     // the same problem reached another way
    int meanStress;                // the mean-stress option both run with
};

std::vector<ChoiceOrder> choiceOrderCases()
{
    using C = Choice;
    const int neglect = model::EffectOption::Neglect;
    const int paris = model::GrowthLaw::Paris, custom = model::GrowthLaw::Custom, walker = model::GrowthLaw::Walker,
              forman = model::GrowthLaw::Forman, two = model::GrowthLaw::TwoParam;
    return {
        {"welded_Walker_then_Paris", "welded", {{C::PaneLaw, paris}}, {{C::PaneLaw, walker}, {C::PaneLaw, paris}}, neglect},
        {"welded_Walker_then_Custom", "welded", {{C::PaneLaw, custom}}, {{C::PaneLaw, walker}, {C::PaneLaw, custom}},
         neglect},
        {"welded_two_param_then_Paris_in_Define_Problem", "welded", {{C::PaneLaw, paris}},
         {{C::PaneLaw, two}, {C::DefineProblemLaw, paris}}, neglect},
        {"welded_Forman_in_Define_Problem_then_Custom", "welded", {{C::PaneLaw, custom}},
         {{C::DefineProblemLaw, forman}, {C::PaneLaw, custom}}, neglect},
        {"plate_Walker_then_welded_then_Paris", "plate", {{C::Component, 1}, {C::PaneLaw, paris}},
         {{C::PaneLaw, walker}, {C::Component, 1}, {C::PaneLaw, paris}}, neglect},
        {"plate_Walker_then_specimen_then_Custom", "specimen", {{C::Component, 3}, {C::PaneLaw, custom}},
         {{C::PaneLaw, walker}, {C::Component, 3}, {C::PaneLaw, custom}}, neglect},
        {"plate_Walker_then_specimen_then_Paris_in_Define_Problem", "specimen",
         {{C::Component, 3}, {C::DefineProblemLaw, paris}},
         {{C::DefineProblemLaw, walker}, {C::Component, 3}, {C::DefineProblemLaw, paris}}, neglect},
    };
}

void PrintTo(const ChoiceOrder &c, std::ostream *os) { *os << c.name; }

class OneProblemOneSetOfOptions : public OneProblemOneLife, public ::testing::WithParamInterface<ChoiceOrder> {
protected:
    // The job each order starts from.
    std::string startJob(const std::string &job)
    {
        if (job == "plate")
            return plateWithRatio(scratch, "150");
        if (job == "specimen")
            return plateWithRatio(scratch, "15");
        // The welded sample under a constant loading of 300 MPa from -100
        // MPa (the minimum below zero, where the mean-stress option counts),
        // by crack increments.
        return withLines(scratch, "welded_joint_spectrum.prs", "welded_constant.prs",
                         {{4, " 1  1  1  1  3  3  1  0  1  0 "},
                          {8, "MSE(-)\rR-R\r/da"},
                          {19, " 2  0 "},
                          {20, " 300  300 -100  300  300  1 "}});
    }
    // The options and the life of the problem reached by `choices`.
    std::pair<std::string, double> run(const std::string &start, const std::vector<Choice> &choices)
    {
        Session s(scratch);
        s.open(start);
        EXPECT_TRUE(s.messages().empty()) << s.messages().front();
        s.program.desktop.messages.clear();
        for (const Choice &c : choices) {
            switch (c.kind) {
            case Choice::PaneLaw:
                s.chooseLaw(c.value);
                break;
            case Choice::DefineProblemLaw:
                s.w.action("mnu_target")->trigger();
                settleActive(s.w);
                clickOption(s.w, arrayName("chk_law", c.value).toStdString().c_str());
                s.press("cmd_analysis_done");
                break;
            case Choice::Component:
                s.chooseComponent(c.value);
                break;
            }
        }
        const double life = s.calculate();
        return {optionsText(s.state().analysisOptions), life};
    }
};

} // namespace

// The same problem (component, law, loading) reached in two orders of
// choice runs with the same options and to the same life: a law that takes
// the stress ratio runs with the mean stress accounted for, Paris and Custom
// on a welded joint or a standard specimen with it neglected, whichever was
// chosen first.
TEST_P(OneProblemOneSetOfOptions, EveryOrderOfChoiceGivesTheSameOptionsAndLife)
{
    const ChoiceOrder c = GetParam();
    const std::string start = startJob(c.job);
    ASSERT_FALSE(start.empty()) << "the sample jobs' lines have changed";
    const auto [referenceOptions, referenceLife] = run(start, c.reference);
    const auto [options, life] = run(start, c.order);
    EXPECT_NE(referenceOptions.find(c.meanStress == model::EffectOption::Account ? " m2 " : " m1 "), std::string::npos)
        << referenceOptions;
    EXPECT_EQ(options, referenceOptions);
    EXPECT_GT(referenceLife, 0.0);
    EXPECT_EQ(life, referenceLife);
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, OneProblemOneSetOfOptions, ::testing::ValuesIn(choiceOrderCases()),
                         [](const ::testing::TestParamInfo<ChoiceOrder> &info) { return std::string(info.param.name); });
