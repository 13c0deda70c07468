// The window paths of files and jobs: File > Open of each sample job and of
// jobs whose options the frames never offer, a job saved and opened again to
// the same life, Define Problem's OK on a job, Run > Calculate and the a-N
// file it writes, File > Save, the Result menu's files, printing and set-up,
// a named pipe chosen as a file, and File > Exit.
#include "paths/steps.h"

#include "commands/jobopen.h"
#include "platform/gui/controls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace zemlo::paths {

namespace {

// A law chosen on the material pane (of typed values): a click on its law
// label, then on the law's item of the menu.
void chooseLawOnPane(Program &p, const char *item)
{
    act([&] { click(control(p, "dN", 6), Qt::LeftButton); });
    waitForPopup("the law menu");
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no law menu";
    QAction *law = menu->findChild<QAction *>(item);
    ASSERT_NE(law, nullptr) << item;
    act([&] { click(menu, Qt::LeftButton, menu->actionGeometry(law).center()); });
}

} // namespace

void jobOpenPaths(std::vector<Path> &list)
{
    // File > Open of each sample job (every path opens one; these check the
    // panes that the job shows).
    for (const char *job : {kPlate, kCylinder, kWelded, kProbabilistic})
        list.push_back({"File > Open", job, [](Program &p) {
                            for (const char *pane : {"frm_Geom", "frm_DBox"})
                                EXPECT_TRUE(control(p, pane)->isVisible()) << pane;
                        }});

    // Every box shown on form_main after File > Open of each sample job (the
    // pane boxes fitted to their numbers, the spectrum's block cycles among
    // them) shows its whole text without scrolling it: the names excepted,
    // which may be longer than their boxes (and scroll).
    for (const char *job : {kPlate, kCylinder, kWelded, kProbabilistic})
        list.push_back({"File > Open: every box shows its text whole", job, [](Program &p) {
                            settle();
                            for (QLineEdit *e : p.main().findChildren<QLineEdit *>()) {
                                const QString name = e->objectName();
                                if (!e->isVisible() || e->text().isEmpty() || name == "Subjt" || name == "Loadt" ||
                                    name == "Materialt")
                                    continue;
                                EXPECT_LE(platform::gui::textFittingWidth(e), e->width())
                                    << name.toStdString() << " shows \"" << e->text().toStdString() << "\" cut in "
                                    << e->width() << " pixels";
                            }
                        }});

    // File > Open of a job that pairs crack increments with "Rev. - Rev." on
    // a spectrum, which the Analysis Options frame never offers (an older
    // welded sample did): the open says which option it changed, and the
    // job shows the pairing it opened with.
    list.push_back({"File > Open of a job pairing options the frame never offers", kWelded, [](Program &p) {
                        model::ProgramState job = p.state();
                        job.analysisOptions.loadingOption = model::LoadingOption::ReversalToReversal;
                        job.analysisOptions.loadingOptionTag = "R-R";
                        ASSERT_TRUE(commands::saveJobFile(job, p.file("old_pairing.prs")));
                        openJob(p, "old_pairing.prs", {message("the job is opened with \"Equiv. Stress\"")});
                        EXPECT_EQ(p.state().analysisOptions.loadingOption, model::LoadingOption::EquivalentStress);
                        EXPECT_EQ(p.main().miscellanea.AnalOpt.text, "Analysis Option:      Paris/EQ.S/da/MSE(-)");
                    }});

    // File > Open of a job that pairs the Walker law with the mean stress
    // neglected, which the frame never offers: the open says so and the job
    // runs with the mean stress accounted for.
    list.push_back({"File > Open of a job pairing Walker with the mean stress neglected", kPlate, [](Program &p) {
                        model::ProgramState job = p.state();
                        job.analysisOptions.law = model::GrowthLaw::Walker;
                        job.analysisOptions.meanStress = model::EffectOption::Neglect;
                        job.analysisOptions.meanStressTag = "MSE(-)";
                        ASSERT_TRUE(commands::saveJobFile(job, p.file("walker_neglect.prs")));
                        openJob(p, "walker_neglect.prs", {message("the job is opened with \"Account\"")});
                        EXPECT_EQ(p.state().analysisOptions.meanStress, model::EffectOption::Account);
                        EXPECT_EQ(p.state().analysisOptions.meanStressTag, "MSE(+)");
                    }});

    // A welded joint chosen in the frame, then the Walker law on the material
    // pane, under a loading of ratio 0.25 (the plate job's, raised): the job
    // runs with the mean stress accounted for, and after File > Save and
    // File > Open (no message) it runs to the same life.
    list.push_back({"Geometry > Welded joint > OK, law > Walker, Calculate, File > Save, File > Open, Calculate",
                    kPlate, [](Program &p) {
                        model::ProgramState job = p.state();
                        job.loadingData.meanOrMinStress = 50.0f;
                        ASSERT_TRUE(commands::saveJobFile(job, p.file("ratio.prs")));
                        openJob(p, "ratio.prs");
                        command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                        choose(p, "chk_der1(1)");
                        act([&] { click(control(p, "cmd_geom_done")); });
                        if (control(p, "frm_analysis")->isVisible())
                            act([&] { click(control(p, "cmd_analysis_done")); });
                        act([&] { click(control(p, "dN", 6), Qt::LeftButton); });
                        waitForPopup("the law menu");
                        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                        ASSERT_NE(menu, nullptr) << "no law menu";
                        QAction *walker = menu->findChild<QAction *>("pop_res1(2)");
                        ASSERT_NE(walker, nullptr);
                        act([&] { click(menu, Qt::LeftButton, menu->actionGeometry(walker).center()); });
                        ASSERT_EQ(p.state().analysisOptions.law, model::GrowthLaw::Walker);
                        EXPECT_EQ(p.state().analysisOptions.meanStress, model::EffectOption::Account);
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        const double before = p.state().runResult.life[model::LifeUnit::Cycles];
                        EXPECT_GT(before, 0.0);
                        command(&p.main(), {"mnu_main(0)"}, "mnu_start(1)", {chooseFile(p.file("walker_weld.prs"))});
                        openJob(p, "walker_weld.prs");
                        EXPECT_EQ(p.state().analysisOptions.meanStress, model::EffectOption::Account);
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        EXPECT_EQ(p.state().runResult.life[model::LifeUnit::Cycles], before);
                    }});

    // The welded sample's law changed in Define Problem to one other than its
    // steel's (a Paris set of the material database): saved, and opened in a
    // program started afresh, the job asks nothing and comes back with its
    // law, the material pane as it was (the R box grey or editable alike) and
    // its life.
    for (const auto &[law, name] : {std::pair{model::GrowthLaw::Walker, "Walker"},
                                    std::pair{model::GrowthLaw::TwoParam, "Two-param"}})
        list.push_back({keep(std::string("Define Problem > ") + name +
                             " > OK, Calculate, File > Save, a new program: File > Open, Calculate"),
                        kWelded, [law = law](Program &p) {
                            command(&p.main(), {"mnu_main(1)"}, "mnu_target");
                            choose(p, keep("chk_law(" + std::to_string(law) + ")"));
                            act([&] { click(control(p, "cmd_analysis_done")); });
                            ASSERT_EQ(p.state().analysisOptions.law, law);
                            command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                            const double before = p.state().runResult.lifeBlocks;
                            EXPECT_GT(before, 0.0);
                            const model::AnalysisOptions options = p.state().analysisOptions;
                            const bool rEditable = control(p, "dNrt")->isEnabled();
                            const std::string shown = p.main().miscellanea.AnalOpt.text;
                            command(&p.main(), {"mnu_main(0)"}, "mnu_start(1)", {chooseFile(p.file("saved.prs"))});
                            p.main().hide();
                            {
                                Program again;
                                std::filesystem::copy_file(p.file("saved.prs"), again.file("saved.prs"));
                                openJob(again, "saved.prs");
                                const model::AnalysisOptions &opened = again.state().analysisOptions;
                                EXPECT_EQ(opened.law, law);
                                EXPECT_EQ(opened.meanStress, options.meanStress);
                                EXPECT_EQ(again.main().miscellanea.AnalOpt.text, shown);
                                EXPECT_EQ(control(again, "dNrt")->isEnabled(), rEditable) << "the R box";
                                command(&again.main(), {"mnu_main(3)"}, "mnu_calculate");
                                EXPECT_EQ(again.state().runResult.lifeBlocks, before);
                            }
                            p.main().show();
                            EXPECT_TRUE(zemlo::testing::onScreen(&p.main(), "form_main"));
                        }});

    // The order of choice: a welded joint with the Paris law runs with the
    // mean stress neglected, also after Walker was chosen in between, on the
    // material pane (the plate job made a welded joint) and in Define Problem
    // (the welded sample): the same options and the same life.
    list.push_back({"Geometry > Welded joint > OK, Calculate, law > Walker, law > Paris, Calculate: the same life",
                    kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                        choose(p, "chk_der1(1)");
                        act([&] { click(control(p, "cmd_geom_done")); });
                        if (control(p, "frm_analysis")->isVisible())
                            act([&] { click(control(p, "cmd_analysis_done")); });
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        const double before = p.state().runResult.life[model::LifeUnit::Cycles];
                        const std::string shown = p.main().miscellanea.AnalOpt.text;
                        ASSERT_EQ(p.state().analysisOptions.meanStress, model::EffectOption::Neglect);
                        chooseLawOnPane(p, "pop_res1(2)");
                        EXPECT_EQ(p.state().analysisOptions.meanStress, model::EffectOption::Account);
                        chooseLawOnPane(p, "pop_res1(0)");
                        EXPECT_EQ(p.state().analysisOptions.meanStress, model::EffectOption::Neglect);
                        EXPECT_EQ(p.main().miscellanea.AnalOpt.text, shown);
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        EXPECT_EQ(p.state().runResult.life[model::LifeUnit::Cycles], before);
                    }});
    list.push_back({"Calculate, Define Problem > Walker > OK, Define Problem > Paris > OK, Calculate: the same life",
                    kWelded, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        const double before = p.state().runResult.lifeBlocks;
                        const std::string shown = p.main().miscellanea.AnalOpt.text;
                        for (const char *law : {"chk_law(2)", "chk_law(0)"}) {
                            command(&p.main(), {"mnu_main(1)"}, "mnu_target");
                            choose(p, law);
                            act([&] { click(control(p, "cmd_analysis_done")); });
                        }
                        EXPECT_EQ(p.state().analysisOptions.meanStress, model::EffectOption::Neglect);
                        EXPECT_EQ(p.main().miscellanea.AnalOpt.text, shown);
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        EXPECT_EQ(p.state().runResult.lifeBlocks, before);
                    }});

    // Define Problem > OK without a change on the spectrum job: the frame
    // shows "Equiv. Stress" and "da Increment", and the options, the summary
    // line and the life stay as they were.
    list.push_back({"Run > Calculate, Define Problem > OK, Run > Calculate: the same life", kWelded, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        const double before = p.state().runResult.lifeBlocks;
                        const std::string shown = p.main().miscellanea.AnalOpt.text;
                        command(&p.main(), {"mnu_main(1)"}, "mnu_target");
                        ASSERT_TRUE(control(p, "frm_analysis")->isVisible());
                        for (const char *option : {"chk_equ_stress", "chk_da_incr", "chk_spectrum"})
                            EXPECT_TRUE(qobject_cast<QAbstractButton *>(control(p, option))->isChecked()) << option;
                        if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"); dir && *dir)
                            zemlo::testing::savedScreen("define_problem_after_open");
                        act([&] { click(control(p, "cmd_analysis_done")); });
                        EXPECT_EQ(p.main().miscellanea.AnalOpt.text, shown);
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        EXPECT_EQ(p.state().runResult.lifeBlocks, before);
                    }});
}

void runPaths(std::vector<Path> &list)
{
    // Run > Calculate of each job but the probabilistic one (it runs through
    // MCS Options: see monte_carlo_paths.cpp).
    for (const char *job : {kPlate, kCylinder, kWelded})
        list.push_back({"Run > Calculate", job, [](Program &p) {
                            command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                            EXPECT_TRUE(control(p, "Result")->isVisible()) << "no result line";
                        }});
}

void writeAnPaths(std::vector<Path> &list)
{
    // Run > Write a-N: the file, the frequency frame.
    list.push_back({"Run > Write a-N > to File... > Cancel", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)", "mnu_aN_wrt"}, "mnu_aN_write(0)", {cancelFileDialog()});
                    }});
    list.push_back({"Run > Write a-N > set Frequency... > Cancel", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)", "mnu_aN_wrt"}, "mnu_aN_write(1)");
                        frame(p, "frm_wrt_freq", "cmd_wrt(1)");
                    }});
    list.push_back({"Run > Write a-N > to File..., Calculate, Result > Open File... > a-N view > Back", kPlate,
                    [](Program &p) {
                        command(&p.main(), {"mnu_main(3)", "mnu_aN_wrt"}, "mnu_aN_write(0)",
                                {chooseFile(p.file("plate.pro"))});
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        p.show();
                        if (p.show().isVisible())
                            command(&p.show(), {"mnu_return"}, "mnu_back");
                        command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {chooseFile(p.file("plate.pro"))});
                        ASSERT_TRUE(p.show().isVisible()) << "no a-N view";
                        EXPECT_TRUE(p.show().pic_diag->isVisible());
                        command(&p.show(), {"mnu_return"}, "mnu_back");
                    }});
}

void saveAndResultMenuPaths(std::vector<Path> &list)
{
    // File > Save.
    list.push_back({"File > Save... > file", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(0)"}, "mnu_start(1)", {chooseFile(p.file("saved.prs"))});
                        EXPECT_TRUE(std::filesystem::exists(p.file("saved.prs")));
                    }});
    list.push_back({"File > Save... > Cancel", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(0)"}, "mnu_start(1)", {cancelFileDialog()});
                    }});

    // The Result menu of form_main: files, printing to files, set-up.
    list.push_back({"Result > Print Screen > to File... > bitmap", kWelded, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        command(&p.main(), {"mnu_main(4)", "mnu_form"}, "mnu_snap(1)", {chooseFile(p.file("screen.bmp"))});
                        EXPECT_TRUE(std::filesystem::exists(p.file("screen.bmp")));
                    }});
    list.push_back({"Result > Print Summary > to File... > text", kCylinder, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        command(&p.main(), {"mnu_main(4)", "mnu_prnsum"}, "mnu_pdoc(1)", {chooseFile(p.file("summary.txt"))});
                        EXPECT_TRUE(std::filesystem::exists(p.file("summary.txt")));
                    }});
    list.push_back({"Result > Print Setup... > Cancel", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(4)"}, "mnu_prnopt", {cancelDialog("the printer dialog")});
                    }});
    list.push_back({"Result > Open File... > Cancel", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {cancelFileDialog()});
                    }});
    list.push_back({"Result > Monte Carlo Results > Open File... > Cancel", kProbabilistic, [](Program &p) {
                        command(&p.main(), {"mnu_main(4)", "mnu_MCSres"}, "mnu_MCSres_LO(1)", {cancelFileDialog()});
                    }});

    // A named pipe chosen as a file is refused at once with a message that
    // names it; the program goes on.
    list.push_back({"File > Open... of a named pipe > message", kPlate, [](Program &p) {
                        const std::string pipe = p.file("pipe.prs");
                        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
                        command(&p.main(), {"mnu_main(0)"}, "mnu_start(0)",
                                {chooseFile(pipe), message("Not a file that can be read (a named pipe)")});
                        EXPECT_TRUE(control(p, "frm_Geom")->isVisible()) << "the open job's panes are gone";
                    }});
    list.push_back({"Result > Open File... of a named pipe > message", kPlate, [](Program &p) {
                        const std::string pipe = p.file("pipe.pro");
                        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
                        command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op",
                                {chooseFile(pipe), message("Not a file that can be read (a named pipe)")});
                        EXPECT_FALSE(p.forms().showLoaded() && p.show().isVisible()) << "a view was shown";
                    }});

    // A job's subject or material name longer than its box takes typed
    // (the plate's subject has 62 characters, its material 22; the boxes
    // take 20 and 18) shows whole in its box and is saved whole unless the
    // user edits it; an edit keeps the rest whole, and typing past the limit
    // adds nothing.
    struct NameEdit {
        const char *words;
        const char *box;
        std::vector<Qt::Key> keys; // after a click into the box and End
        std::string saved;         // the line the saved job holds
    };
    const std::string subject = "Plate with a semi-elliptical surface crack, constant amplitude";
    const std::string material = "Ferrite-pearlite steel";
    for (const NameEdit &e : std::vector<NameEdit>{
             {"a BackSpace", "Subjt", {Qt::Key_Backspace}, subject.substr(0, subject.size() - 1)},
             {"a letter typed at its end", "Subjt", {Qt::Key_X}, subject},
             {"Home, a Delete", "Subjt", {Qt::Key_Home, Qt::Key_Delete}, subject.substr(1)},
             {"a BackSpace", "Materialt", {Qt::Key_Backspace}, material.substr(0, material.size() - 1)},
             {"a letter typed at its end", "Materialt", {Qt::Key_X}, material},
         }) {
        list.push_back({keep(std::string("The long name in ") + e.box + ": click, End, " + e.words +
                             ", Tab, File > Save > the saved job holds it whole"),
                        kPlate, [e, subject, material](Program &p) {
                            auto *box = qobject_cast<QLineEdit *>(control(p, e.box));
                            ASSERT_NE(box, nullptr) << e.box;
                            EXPECT_EQ(box->text().toStdString(), e.box == std::string("Subjt") ? subject : material)
                                << e.box << " shows the job's name cut";
                            EXPECT_EQ(box->cursorPosition(), 0) << e.box << " shows the end of the name, not its start";
                            ASSERT_TRUE(zemlo::testing::activate(box, "form_main"));
                            act([&] { click(box); });
                            key(box, Qt::Key_End);
                            for (Qt::Key k : e.keys)
                                key(box, k);
                            act([&] { key(box, Qt::Key_Tab); });
                            settle();
                            EXPECT_EQ(box->text().toStdString(), e.saved) << e.box << " after " << e.words;
                            command(&p.main(), {"mnu_main(0)"}, "mnu_start(1)", {chooseFile(p.file("named.prs"))});
                            std::ifstream in(p.file("named.prs"));
                            ASSERT_TRUE(in) << "nothing saved";
                            bool found = false;
                            for (std::string line; std::getline(in, line);) {
                                while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                                    line.pop_back();
                                found = found || line == e.saved;
                            }
                            EXPECT_TRUE(found) << "the saved job has no line \"" << e.saved << "\" (" << e.box
                                               << " after " << e.words << ")";
                        }});
    }
}

void exitPaths(std::vector<Path> &list)
{
    // File > Exit: the question of the unsaved job, then the end.
    list.push_back({"File > Exit", kPlate,
                    [](Program &p) {
                        command(&p.main(), {"mnu_main(0)"}, "mnu_start(2)");
                        EXPECT_EQ(p.ended, 1) << "the program did not end";
                        EXPECT_FALSE(p.main().isVisible());
                    },
                    true});
}

} // namespace zemlo::paths
