// The window paths of the probabilistic job: Run > Calculate through MCS
// Options, the random-variable panel of each distribution tag, and the
// Monte Carlo page with its commands and the results files it saves.
#include "paths/steps.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zemlo::paths {

namespace {

// A box clicked into and its text replaced by typing, left with no Tab and
// no click: the entry is still being edited. (The click asks nothing: it
// may be made inside the modal wait of the box's window.)
void typeWithoutLeaving(QLineEdit *box, const std::string &text)
{
    // An ASSERT that fails returns from this helper alone: the path that called it goes on, with
    // the failure recorded, and meets it again in its own checks.
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(zemlo::testing::activate(box, "the window of " + box->objectName().toStdString()));
    click(box);
    settle();
    // Ctrl+A selects the old text so that the first character typed replaces it. Nothing deletes
    // it otherwise: an empty `text` would leave the box as it was, with its text selected.
    key(box, Qt::Key_A, Qt::ControlModifier);
    // The characters are sent to the window, not to the box, so they land in whichever widget has
    // the focus, as a user's would. That is why the box is clicked first and its focus checked at
    // the end.
    for (char c : text)
        QTest::keyClick(box->window()->windowHandle(), c);
    settle();
    // The callers need the entry still open for editing. Had the box lost the focus, it would have
    // been left already, and the way out under test would have nothing to take.
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString() << " lost the focus while typed into";
}

// Whether a box shows the colours of an entry being edited (magenta text).
bool inEditingColours(const QLineEdit *box)
{
    const QColor text = box->palette().color(QPalette::Text);
    // Full magenta (255, 0, 255) passes, and so does a darker (192, 0, 192). Black also has no
    // green and equal red and blue, so the lower limit of 192 is what keeps normal black text from
    // counting as magenta.
    return text.green() == 0 && text.red() == text.blue() && text.red() >= 192;
}

// A tag drawn whole: as wide as its caption at least.
void expectWholeTag(QLabel *tag, const std::string &caption)
{
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->text().toStdString(), caption);
    // The contents rectangle leaves out the label's frame and margins, so this compares the room
    // for the text with the text itself. Only the width is compared, not the height.
    EXPECT_GE(tag->contentsRect().width(), tag->fontMetrics().horizontalAdvance(tag->text()))
        << "the tag " << caption << " is drawn cut";
}

} // namespace

// Each path is only added to `list` here. Its lambda runs later, when the path is taken, with the
// Program given to it then.
void mcsOptionPaths(std::vector<Path> &list)
{
    // Run > Calculate of the probabilistic job, through MCS Options.
    list.push_back({"Run > Calculate > MCS Options > Cancel", kProbabilistic, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        frame(p, "Frm_MCS_opt", "cmd_MCS_opt(1)");
                    }});
    list.push_back({"Run > Calculate > MCS Options > OK > Monte Carlo page > Back", kProbabilistic, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        // The options are controls of form_main, not a window of their own, so
                        // they are looked up through control() and OK is clicked directly, without
                        // an answer for a modal window.
                        EXPECT_TRUE(control(p, "Frm_MCS_opt")->isVisible());
                        // The message about the number of simulations comes up as a result of this
                        // click, so its answer is handed over together with the click and not
                        // after it.
                        act([&] { click(control(p, "cmd_MCS_opt(0)")); }, {message("No of Simulations")});
                        // The order matters: showLoaded() is asked first, so that show() is not
                        // reached when the form was never loaded. The ASSERT then ends the path
                        // before the lines below use the page.
                        ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no Monte Carlo page";
                        EXPECT_TRUE(p.show().pic_diag->isVisible());
                        // The sample job's fast simulation grows its short lives in full.
                        EXPECT_EQ(p.state().mcsResults.grownInFull, p.state().mcsOptions.sampleSize - 1);
                        // A picture is saved only when the variable is set and not empty; the path
                        // checks the same things either way.
                        if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"); dir && *dir)
                            zemlo::testing::savedScreen("monte_carlo_page");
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
            // Seven tags, each with Cancel and then OK, make 14 paths, the first named
            // "Distribution tag dN_distr(0) > panel > Cancel".
            std::string name = std::string("Distribution tag ") + tag + "(" + std::to_string(index) + ") > panel > " +
                               (ok ? "OK" : "Cancel");
            // `name` is gone at the end of this turn of the loop while the path runs much later,
            // so its text goes through keep(). For the same reason the lambda captures by value;
            // `tag` points to a string literal, which lives as long as the program.
            list.push_back({keep(name.c_str()), kProbabilistic, [tag, index, ok](Program &p) {
                                QWidget *t = control(p, tag, index);
                                ASSERT_NE(t, nullptr);
                                ASSERT_TRUE(t->isVisible()) << "the tag is not shown";
                                // The panel is modal, so what to do in it goes along with the
                                // click that opens it: expectPanel checks it, then the button
                                // returned here, OK or Cancel, closes it.
                                act([&] { click(t); }, {modalShow(p, expectPanel, [ok](ui::FormShow &s) {
                                                            return ok ? s.cmd_ok : s.cmd_cancel;
                                                        })});
                            }});
        }
    // Every way out of the panel takes the entry being edited as leaving its
    // box does: Alt+O takes a valid one; a refused one gives its message and
    // the panel stays.
    list.push_back({"Tag of C > panel > C.O.V. 0.3 typed over 0.2, Alt+O without leaving the box: taken, tag {L30} whole",
                    kProbabilistic, [](Program &p) {
                        auto *tag = qobject_cast<QLabel *>(control(p, "dN_distr", 0));
                        ASSERT_NE(tag, nullptr);
                        // The path depends on this starting value. If the job already had 30 %,
                        // the checks at the end would pass even with the typed C.O.V. dropped.
                        ASSERT_EQ(tag->text().toStdString(), "{L20}") << "the job's C is no longer lognormal 20 %";
                        // modalWindow is used here and not modalShow, because the panel has to be
                        // closed by the Alt+O of this lambda and not by a button picked for it.
                        act([&] { click(tag); }, {modalWindow("form_show", [&p](QWidget *w) {
                                 auto &s = static_cast<ui::FormShow &>(*w);
                                 expectModalOver(&s, &p.main());
                                 expectPanel(s);
                                 typeWithoutLeaving(s.txt_distr[0], "0.3");
                                 QTest::keyClick(s.windowHandle(), Qt::Key_O, Qt::AltModifier);
                                 // If Alt+O does not close the panel in time, Cancel does, so that
                                 // the modal wait can end and the path goes on to its checks.
                                 if (!zemlo::testing::waitFor([&s] { return !s.isVisible(); }, "the panel closing on Alt+O"))
                                     click(s.cmd_cancel);
                             })});
                        // Tag 0 of dN_distr goes with element 1 of the random variables, here and
                        // for xMin below. The tolerance allows for the value being a float: 0.3
                        // has no exact binary form.
                        EXPECT_NEAR(p.state().randomVars.cov[1], 0.3f, 1e-6f) << "the C.O.V. typed was dropped";
                        // The caption gives the C.O.V. in per cent: 0.2 was {L20}, so 0.3 has to
                        // read {L30}.
                        expectWholeTag(tag, "{L30}");
                        if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"); dir && *dir)
                            zemlo::testing::savedScreen("tag");
                    }});
    list.push_back({"Tag of C > panel > Xmin typed abc, Alt+O: refused with its message, the panel stays > Cancel",
                    kProbabilistic, [](Program &p) {
                        // Taken before the panel opens, to show at the end that neither the
                        // refused "abc" nor the retyped text changed the stored value.
                        const float xMin = p.state().randomVars.xMin[1];
                        act([&] { click(control(p, "dN_distr", 0)); },
                            {modalShow(p, [](ui::FormShow &s) {
                                 expectPanel(s);
                                 // The text has to be kept before typing replaces it: it is what
                                 // the box is put right with further down.
                                 const QString shown = s.txt_distr[1]->text();
                                 typeWithoutLeaving(s.txt_distr[1], "abc");
                                 // The message is answered by the path's next answer.
                                 QTest::keyClick(s.windowHandle(), Qt::Key_O, Qt::AltModifier);
                                 // Gives the message time to come up and be answered, so that the
                                 // checks below see the panel as the refusal left it.
                                 settle();
                                 // Both are checked because frm_rand is a part of the form: the
                                 // form could stay open with the panel in it hidden.
                                 EXPECT_TRUE(s.isVisible() && s.frm_rand->isVisible()) << "the panel went past a refused Xmin";
                                 EXPECT_EQ(s.focusWidget(), s.txt_distr[1]) << "the refused box does not keep the focus";
                                 // Put right, the panel is left with Cancel.
                                 key(s.txt_distr[1], Qt::Key_A, Qt::ControlModifier);
                                 // Cancel takes the entry being edited too, so "abc" left in the
                                 // box would bring the message up again, and the one answer for it
                                 // is already used. The old text typed back makes the entry valid.
                                 for (QChar c : shown)
                                     QTest::keyClick(s.windowHandle(), c.toLatin1());
                                 settle();
                             }, [](ui::FormShow &s) { return s.cmd_cancel; }),
                             message("Xmin out of range")});
                        EXPECT_EQ(p.state().randomVars.xMin[1], xMin);
                    }});

    list.push_back({"Random-variable panel > Draw > Cancel", kProbabilistic, [](Program &p) {
                        act([&] { click(control(p, "dN_distr", 0)); },
                            {modalShow(p,
                                       [](ui::FormShow &s) {
                                           expectPanel(s);
                                           click(s.cmd_draw);
                                           // Draw must leave the panel open, since Cancel is still
                                           // to be clicked in it.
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
                        // Without the file the open dialog further down would have nothing to
                        // choose, so the path ends here instead.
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
                            // activePopupWidget() gives one pop-up at a time, the topmost. Only
                            // after Escape has closed pop_rand would a diagram menu opened by the
                            // same click show up here.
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
                        // The check above does not end the path, so a menu that did open is closed
                        // here; left open, it would take the input meant for Back.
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
                            // Read and written in binary, so that the line ends stay as they were
                            // saved and the damaged value is the only change. The inner block
                            // closes the file before it is written again.
                            std::ifstream in(p.file("damaged.ppr"), std::ios::binary);
                            std::ostringstream all;
                            all << in.rdbuf();
                            text = all.str();
                        }
                        // The 25th line is the sorted sample's second value.
                        std::size_t at = 0;
                        for (int line = 1; line < 25; ++line)
                            at = text.find('\n', at) + 1;
                        // The replacement stops before the first \r or \n, so the line keeps its
                        // end and the values after it stay on their own lines.
                        text.replace(at, text.find_first_of("\r\n", at) - at, " nan ");
                        // The unnamed stream is destroyed at the end of this statement, which
                        // flushes and closes the file before the program opens it.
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
                        // Item 0 shows the results still held from the run, with no file dialog to
                        // answer; item 1, used above, opens a file.
                        command(&p.main(), {"mnu_main(4)", "mnu_MCSres"}, "mnu_MCSres_LO(0)");
                        EXPECT_TRUE(p.show().isVisible() && p.show().pic_diag->isVisible()) << "no Monte Carlo page";
                        back(p);
                    }});
    // Every way out of the page takes the entry being edited: Back and the
    // title-bar close take a Pf typed without a Tab, and the page shows it
    // again in its normal colours.
    for (bool byTitleBar : {false, true})
        list.push_back({byTitleBar ? "Monte Carlo page > Pf 0.05 typed without Tab > title-bar close: taken, Show Last shows it"
                                   : "Monte Carlo page > Pf 0.05 typed without Tab > Back: taken, Show Last shows it",
                        kProbabilistic,
                        [byTitleBar](Program &p) {
                            openMcsPage(p);
                            QLineEdit *pf = p.show().Res_probT[0];
                            // Were 0.05 there from the start, the checks below could not tell an
                            // entry that was taken from one that was dropped.
                            ASSERT_NE(pf->text().trimmed().toDouble(), 0.05) << "the page shows Pf 0.05 already";
                            typeWithoutLeaving(pf, "0.05");
                            if (byTitleBar) {
                                QPointer<QWidget> page = &p.show();
                                act([&] { closeByTitleBar(page); });
                                // The close goes through the window system and takes effect in its
                                // own time, so it is waited for. The QPointer turns null if the
                                // form is deleted, which counts as closed as well.
                                zemlo::testing::waitFor([&page] { return !page || !page->isVisible(); },
                                                        "the page closing by its title bar");
                            } else {
                                back(p);
                            }
                            ASSERT_TRUE(p.main().isVisible());
                            // The state holds the reliability, the complement of Pf: a Pf of 0.05
                            // taken from the box is a reliability of 0.95.
                            EXPECT_NEAR(1.0 - p.state().mcsResults.reliability, 0.05, 1e-6) << "the Pf typed was dropped";
                            command(&p.main(), {"mnu_main(4)", "mnu_MCSres"}, "mnu_MCSres_LO(0)");
                            ASSERT_TRUE(p.show().isVisible()) << "no Monte Carlo page";
                            // The box is fetched again because the form may have been made anew
                            // since the page closed; the earlier pointer must not be relied on.
                            pf = p.show().Res_probT[0];
                            EXPECT_NEAR(pf->text().trimmed().toDouble(), 0.05, 1e-9);
                            EXPECT_FALSE(inEditingColours(pf)) << "Pf is shown in the editing colours";
                            back(p);
                        },
                        false, byTitleBar});

    list.push_back({"Monte Carlo page > Results > Print Summary > to File... > Back", kProbabilistic, [](Program &p) {
                        openMcsPage(p);
                        command(&p.show(), {"mnu_prt1", "mnu_prt_res"}, "mnu_prt_file",
                                {chooseFile(p.file("mcs.txt"))});
                        // Only the presence of the file is checked, not what the summary says.
                        EXPECT_TRUE(std::filesystem::exists(p.file("mcs.txt")));
                        back(p);
                    }});
}

} // namespace zemlo::paths
