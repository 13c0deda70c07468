// The window paths of the probabilistic job: Run > Calculate through MCS
// Options, the random-variable panel of each distribution tag, and the
// Monte Carlo page with its commands and the results files it saves.
#include "paths/steps.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zemlo::paths {

void mcsOptionPaths(std::vector<Path> &list)
{
    // Run > Calculate of the probabilistic job, through MCS Options.
    list.push_back({"Run > Calculate > MCS Options > Cancel", kProbabilistic, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        frame(p, "Frm_MCS_opt", "cmd_MCS_opt(1)");
                    }});
    list.push_back({"Run > Calculate > MCS Options > OK > Monte Carlo page > Back", kProbabilistic, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        EXPECT_TRUE(control(p, "Frm_MCS_opt")->isVisible());
                        act([&] { click(control(p, "cmd_MCS_opt(0)")); }, {message("No of Simulations")});
                        ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no Monte Carlo page";
                        EXPECT_TRUE(p.show().pic_diag->isVisible());
                        command(&p.show(), {"mnu_return"}, "mnu_back");
                    }});
}

void randomVariablePaths(std::vector<Path> &list)
{
    // The random-variable panel from each distribution tag of the
    // probabilistic job, closed with Cancel and with OK.
    for (auto [tag, index] : std::vector<std::pair<const char *, int>>{
             {"dN_distr", 0}, {"dN_distr", 1}, {"dN_distr", 2}, {"dN_distr", 3}, {"load_distr", 1},
             {"Crack_distr", 0}, {"Crack_distr", 1}})
        for (bool ok : {false, true}) {
            std::string name = std::string("Distribution tag ") + tag + "(" + std::to_string(index) + ") > panel > " +
                               (ok ? "OK" : "Cancel");
            list.push_back({keep(name.c_str()), kProbabilistic, [tag, index, ok](Program &p) {
                                QWidget *t = control(p, tag, index);
                                ASSERT_NE(t, nullptr);
                                ASSERT_TRUE(t->isVisible()) << "the tag is not shown";
                                act([&] { click(t); }, {modalShow(p, expectPanel, [ok](ui::FormShow &s) {
                                                            return ok ? s.cmd_ok : s.cmd_cancel;
                                                        })});
                            }});
        }
    list.push_back({"Random-variable panel > Draw > Cancel", kProbabilistic, [](Program &p) {
                        act([&] { click(control(p, "dN_distr", 0)); },
                            {modalShow(p,
                                       [](ui::FormShow &s) {
                                           expectPanel(s);
                                           click(s.cmd_draw);
                                           EXPECT_TRUE(s.frm_rand->isVisible());
                                       },
                                       [](ui::FormShow &s) { return s.cmd_cancel; })});
                    }});
}

void monteCarloPagePaths(std::vector<Path> &list)
{
    // The Monte Carlo page and its commands.
    list.push_back({"Monte Carlo page > right click > each display > Back", kProbabilistic, [](Program &p) {
                        openMcsPage(p);
                        for (const char *item : {"pop_aNK(1)", "pop_aNK(0)"}) {
                            popupCommand(p.show().pic_diag, item);
                            EXPECT_TRUE(p.show().isVisible() && p.show().pic_diag->isVisible()) << item;
                        }
                        back(p);
                    }});
    list.push_back({"Monte Carlo page > Save to File... > Result > Monte Carlo Results > Open File... > Back",
                    kProbabilistic, [](Program &p) {
                        openMcsPage(p);
                        command(&p.show(), {"mnu_prt1"}, "mnu_an_list", {chooseFile(p.file("mcs.ppr"))});
                        ASSERT_TRUE(std::filesystem::exists(p.file("mcs.ppr")));
                        back(p);
                        command(&p.main(), {"mnu_main(4)", "mnu_MCSres"}, "mnu_MCSres_LO(1)",
                                {chooseFile(p.file("mcs.ppr"))});
                        EXPECT_TRUE(p.show().isVisible() && p.show().pic_diag->isVisible()) << "no Monte Carlo page";
                        back(p);
                    }});
    // The fit label of the page opens pop_rand (not the diagram's pop-up
    // beneath it); each item redraws the page. The unit label offers no
    // menu for constant amplitude, the probabilistic job's loading.
    list.push_back({"Monte Carlo page > right click on the fit label > a fit > Back", kProbabilistic,
                    [](Program &p) {
                        openMcsPage(p);
                        {
                            QWidget *fit = p.show().Res_prob[1];
                            ASSERT_TRUE(fit->isVisible()) << "no fit label";
                            act([&] { click(fit, Qt::RightButton); });
                            waitForPopup("the pop-up menu of the fit label");
                            QWidget *menu = QApplication::activePopupWidget();
                            ASSERT_NE(menu, nullptr) << "no pop-up menu";
                            EXPECT_EQ(menu->objectName().toStdString(), "pop_rand");
                            QTest::keyClick(menu, Qt::Key_Escape);
                            settle();
                            ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "a second pop-up stays open";
                            popupCommand(fit, nullptr);
                            EXPECT_TRUE(p.show().isVisible() && p.show().pic_diag->isVisible());
                        }
                        back(p);
                    }});
    list.push_back({"Monte Carlo page > right click on the unit label (constant amplitude: no menu) > Back",
                    kProbabilistic, [](Program &p) {
                        openMcsPage(p);
                        act([&] { click(p.show().Res_prob[0], Qt::RightButton); });
                        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a pop-up opened";
                        if (QWidget *menu = QApplication::activePopupWidget())
                            QTest::keyClick(menu, Qt::Key_Escape);
                        back(p);
                    }});
    // A saved results file with a value that cannot be read: the open names
    // it and shows the page of the values it read.
    list.push_back({"Monte Carlo page > Save to File... > a value damaged > Result > Monte Carlo Results > Open "
                    "File... > message > Back",
                    kProbabilistic, [](Program &p) {
                        openMcsPage(p);
                        command(&p.show(), {"mnu_prt1"}, "mnu_an_list", {chooseFile(p.file("damaged.ppr"))});
                        back(p);
                        std::string text;
                        {
                            std::ifstream in(p.file("damaged.ppr"), std::ios::binary);
                            std::ostringstream all;
                            all << in.rdbuf();
                            text = all.str();
                        }
                        // The 25th line is the sorted sample's second value.
                        std::size_t at = 0;
                        for (int line = 1; line < 25; ++line)
                            at = text.find('\n', at) + 1;
                        text.replace(at, text.find_first_of("\r\n", at) - at, " nan ");
                        std::ofstream(p.file("damaged.ppr"), std::ios::binary) << text;
                        command(&p.main(), {"mnu_main(4)", "mnu_MCSres"}, "mnu_MCSres_LO(1)",
                                {chooseFile(p.file("damaged.ppr")),
                                 pictured(message("holds a value that cannot be read"), "damaged_results_message")});
                        EXPECT_TRUE(p.show().isVisible() && p.show().pic_diag->isVisible()) << "no Monte Carlo page";
                        back(p);
                    }});
    list.push_back({"Monte Carlo page > Back > Result > Monte Carlo Results > Show Last > Back", kProbabilistic,
                    [](Program &p) {
                        openMcsPage(p);
                        back(p);
                        command(&p.main(), {"mnu_main(4)", "mnu_MCSres"}, "mnu_MCSres_LO(0)");
                        EXPECT_TRUE(p.show().isVisible() && p.show().pic_diag->isVisible()) << "no Monte Carlo page";
                        back(p);
                    }});
    list.push_back({"Monte Carlo page > Results > Print Summary > to File... > Back", kProbabilistic, [](Program &p) {
                        openMcsPage(p);
                        command(&p.show(), {"mnu_prt1", "mnu_prt_res"}, "mnu_prt_file",
                                {chooseFile(p.file("mcs.txt"))});
                        EXPECT_TRUE(std::filesystem::exists(p.file("mcs.txt")));
                        back(p);
                    }});
}

} // namespace zemlo::paths
