// The window paths of the keys a user presses in the frames of the main
// window, typed through the X server at full speed: an Alt+letter that names
// nothing types nothing; each button of a frame answers its Alt+letter at the
// first press, also where a title of the menu bar has the same letter; a
// refused entry stops the OK that checked it and leaves the menus usable; a
// frame with a view over it offers no Run when the view ends; the About box
// answers Enter and Esc; a message box the window manager is asked to
// minimise stays up.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zemlo::paths {

namespace {

QLineEdit *lineBox(Program &p, const char *name, int index = -1)
{
    return qobject_cast<QLineEdit *>(control(p, name, index));
}

bool runMenuEnabled(Program &p)
{
    QAction *run = p.main().findChild<QAction *>("mnu_main(3)");
    return run && run->isEnabled();
}

// The frame's button `button` answers the Alt+letter of its caption at the
// first press, typed through the X server, `done` telling that it acted.
void firstPressClicks(Program &p, const char *frameName, const char *button, const std::function<bool()> &done,
                      std::vector<Answer> answers = {})
{
    QWidget *f = control(p, frameName);
    ASSERT_TRUE(f && f->isVisible()) << frameName << " is not shown";
    expectFrameLettersAnswer(f, frameName);
    auto *b = qobject_cast<QAbstractButton *>(control(p, button));
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << button << " is not offered";
    const QChar letter = acceleratorOf(b->text());
    ASSERT_FALSE(letter.isNull()) << button << " has no letter";
    const std::string keys = "alt+" + QString(letter.toLower()).toStdString();
    ASSERT_TRUE(zemlo::testing::activate(&p.main(), "form_main"));
    act([&] { typeOnKeyboard(keys.c_str()); }, std::move(answers));
    zemlo::testing::waitFor(done, std::string("the first ") + keys + " clicking " + button);
    EXPECT_TRUE(done()) << "the first " << keys << " did not click " << button << " \""
                        << b->text().toStdString() << "\"";
    if (QWidget *menu = QApplication::activePopupWidget()) {
        ADD_FAILURE() << keys << " opened the menu " << menu->objectName().toStdString();
        QTest::keyClick(menu, Qt::Key_Escape);
        settle();
    }
}

} // namespace

void frameKeyPaths(std::vector<Path> &list)
{
    // An Alt+letter that names nothing types nothing: the subject stays
    // "abc", the initial crack 3.
    list.push_back({"Subject: abc, Alt+Q, Alt+O, Tab; initial crack: 3, Alt+Q, Tab: nothing typed by an Alt", kPlate,
                    [](Program &p) {
                        QLineEdit *subject = lineBox(p, "Subjt");
                        typeThroughX(subject, "a b c alt+q alt+o");
                        EXPECT_EQ(subject->text().toStdString(), "abc");
                        act([&] { typeOnKeyboard("Tab"); });
                        EXPECT_EQ(p.state().jobInfo.subject, "abc");
                        QLineEdit *initial = lineBox(p, "Crack_aT", 0);
                        typeThroughX(initial, "3 alt+q");
                        EXPECT_EQ(initial->text().toStdString(), "3");
                        act([&] { typeOnKeyboard("Tab"); });
                        EXPECT_DOUBLE_EQ(p.state().nominal.initialCrack, 3.0);
                    }});

    // A refused sample size runs nothing and leaves every command usable:
    // "50" (its Alt+O naming nothing), Alt+K, the message, the frame stays
    // with the stored size; then 150 and Alt+K runs 150 samples.
    list.push_back({"MCS Options: sample size 50, Alt+O, Alt+K: refused, no run; 150, Alt+K: the run of 150",
                    kProbabilistic, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        QWidget *frame = control(p, "Frm_MCS_opt");
                        ASSERT_TRUE(frame && frame->isVisible()) << "no MCS Options";
                        const int stored = p.state().mcsOptions.sampleSize;
                        QLineEdit *size = lineBox(p, "No_simult");
                        typeThroughX(size, "5 0 alt+o");
                        EXPECT_EQ(size->text().toStdString(), "50");
                        act([&] { typeOnKeyboard("alt+k"); }, {message("(No<100)")});
                        settle();
                        EXPECT_TRUE(frame->isVisible()) << "a refused sample size ran";
                        EXPECT_FALSE(p.forms().showLoaded() && p.show().isVisible()) << "a Monte Carlo page shows";
                        EXPECT_EQ(p.state().mcsOptions.sampleSize, stored);
                        EXPECT_EQ(size->text().toStdString(), std::to_string(stored));
                        typeThroughX(size, "1 5 0");
                        act([&] { typeOnKeyboard("alt+k"); }, {message("No of Simulations")});
                        zemlo::testing::waitFor([&p] { return p.forms().showLoaded() && p.show().isVisible(); },
                                                "the Monte Carlo page of the run");
                        ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no Monte Carlo page";
                        EXPECT_EQ(p.state().mcsOptions.sampleSize, 150);
                        EXPECT_EQ(p.state().mcsResults.sampleCount, 150);
                        back(p);
                        EXPECT_TRUE(runMenuEnabled(p)) << "Run stays grey after the run";
                    }});

    // Each button that shares its letter with a title of the menu bar
    // answers the first press while its frame is up.
    list.push_back({"Define Problem > Alt+R (Run, beside the Run menu): runs at the first press", kPlate,
                    [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_target");
                        auto *run = qobject_cast<QAbstractButton *>(control(p, "cmd_analysis_next"));
                        ASSERT_TRUE(run && run->text() == "&Run") << "Define Problem offers no Run";
                        QWidget *result = control(p, "Result");
                        firstPressClicks(p, "frm_analysis", "cmd_analysis_next", [&p, result] {
                            return !control(p, "frm_analysis")->isVisible() && result->isVisible();
                        });
                    }});
    list.push_back({"Data Services (material) > Alt+R (Run, beside the Run menu): runs at the first press", kPlate,
                    [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_fatigue");
                        auto *run = qobject_cast<QAbstractButton *>(control(p, "cmd_data_next"));
                        ASSERT_TRUE(run && run->text() == "&Run") << "Data Services offers no Run";
                        QWidget *result = control(p, "Result");
                        firstPressClicks(p, "frm_data_serv", "cmd_data_next", [&p, result] {
                            return !control(p, "frm_data_serv")->isVisible() && result->isVisible();
                        });
                    }});
    list.push_back({"Loading Database > Alt+H (Show, beside the Help menu), Alt+H (Hide), Alt+S (Select, beside "
                    "Settings and Screen): each at the first press",
                    kWelded, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_loading");
                        choose(p, "chk_Input_Dbase");
                        act([&] { click(control(p, "cmd_data_do")); });
                        QWidget *preview = control(p, "frm_SpectrSH");
                        firstPressClicks(p, "frm_Load_Dbase", "Cmd_Load_Db_Show", [preview] { return preview->isVisible(); });
                        // Previous and Next stay in sight beside the previews.
                        for (const char *b : {"Cmd_Load_Db_Prev", "Cmd_Load_Db_Next"}) {
                            QWidget *button = control(p, b);
                            const QRect at(button->mapTo(&p.main(), QPoint(0, 0)), button->size());
                            for (const char *f : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"}) {
                                QWidget *frame = control(p, f);
                                const QRect covers(frame->mapTo(&p.main(), QPoint(0, 0)), frame->size());
                                EXPECT_FALSE(frame->isVisible() && covers.intersects(at)) << f << " covers " << b;
                            }
                        }
                        if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"); dir && *dir)
                            zemlo::testing::savedScreen("loading database previews");
                        firstPressClicks(p, "frm_Load_Dbase", "Cmd_Load_Db_Show", [preview] { return !preview->isVisible(); });
                        firstPressClicks(p, "frm_Load_Dbase", "Cmd_Load_Db_OK",
                                         [&p] { return !control(p, "frm_Load_Dbase")->isVisible(); });
                    }});
    list.push_back({"Material Database > Alt+Y (Cyclic), Alt+A (da/dN, beside the Analysis menu), Alt+S (Select, "
                    "beside Settings and Screen): each at the first press",
                    kWelded, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_fatigue");
                        choose(p, "chk_Input_Dbase");
                        act([&] { click(control(p, "cmd_data_do")); });
                        auto *more = qobject_cast<QAbstractButton *>(control(p, "cmd_Fatigue_Db_More"));
                        ASSERT_NE(more, nullptr);
                        firstPressClicks(p, "frm_Fatigue_Dbase", "cmd_Fatigue_Db_More",
                                         [more] { return more->text() == "d&a/dN"; });
                        firstPressClicks(p, "frm_Fatigue_Dbase", "cmd_Fatigue_Db_More",
                                         [more] { return more->text() == "C&yclic"; });
                        firstPressClicks(p, "frm_Fatigue_Dbase", "cmd_fatigue_Db_OK",
                                         [&p] { return !control(p, "frm_Fatigue_Dbase")->isVisible(); });
                    }});
    // The geometry view over the Geometry frame: Alt+S (Show, beside
    // Settings and Screen) opens it at the first press; its Cancel brings
    // the frame back without Run, so that no Run > Calculate opens MCS
    // Options over the frame.
    list.push_back({"Analysis > Geometry... > Alt+S (Show) > geometry view > Cancel: the frame without Run > Cancel",
                    kProbabilistic, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                        EXPECT_FALSE(runMenuEnabled(p)) << "the Geometry frame offers Run";
                        bool viewShown = false;
                        firstPressClicks(p, "frm_geometry", "cmd_geom_show", [&viewShown] { return viewShown; },
                                         {modalShow(p,
                                                    [&viewShown](ui::FormShow &s) {
                                                        expectGeometryView(s);
                                                        viewShown = true;
                                                    },
                                                    [](ui::FormShow &s) { return s.cmd_cancel; })});
                        settle();
                        EXPECT_TRUE(control(p, "frm_geometry")->isVisible());
                        EXPECT_FALSE(runMenuEnabled(p)) << "the Geometry frame comes back with Run";
                        frame(p, "frm_geometry", "cmd_geom_cancel");
                        EXPECT_TRUE(runMenuEnabled(p)) << "Run is not back once the frame is closed";
                    }});

    // A name box visited (clicked into, left by Tab) shows the start of the
    // next job's text, as a box never visited does.
    for (const char *next : {kWelded, kPlate})
        list.push_back({keep(std::string("Subject clicked into at its end, Tab; File > Open... of ") + next +
                             ": the subject shown from its start"),
                        kPlate, [next](Program &p) {
                            QLineEdit *subject = lineBox(p, "Subjt");
                            ASSERT_TRUE(zemlo::testing::activate(subject, "form_main"));
                            act([&] { click(subject, Qt::LeftButton, QPoint(subject->width() - 4, subject->height() / 2)); });
                            act([&] { typeOnKeyboard("End Tab"); });
                            openJob(p, next);
                            settle();
                            ASSERT_EQ(subject->text().toStdString(), p.state().jobInfo.subject);
                            ASSERT_GT(subject->fontMetrics().horizontalAdvance(subject->text()), subject->width())
                                << "the subject fits its box: nothing to scroll";
                            subject->repaint();
                            EXPECT_EQ(subject->cursorPosition(), 0);
                            // Scrolled to its tail, the box would hold its cursor far left of its frame.
                            EXPECT_GT(subject->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), -10)
                                << "the box shows the subject's tail";
                        }});

    // The About box answers Enter and Esc as its OK.
    for (const char *keys : {"Return", "Escape"})
        list.push_back({keep(std::string("Help > About ZEMLO... > ") + keys + ": closed"), kPlate, [keys](Program &p) {
                            command(&p.main(), {"mnu_main(6)"}, "mnu_about");
                            ASSERT_TRUE(p.forms().aboutLoaded());
                            QWidget *about = &p.forms().about();
                            ASSERT_TRUE(zemlo::testing::activate(about, "the About box"));
                            act([&] { typeOnKeyboard(keys); });
                            zemlo::testing::waitFor([&p] { return !p.forms().aboutLoaded(); },
                                                    std::string("the About box closing on ") + keys);
                            EXPECT_FALSE(p.forms().aboutLoaded()) << "the About box ignores " << keys;
                        }});

    // A message box asked to minimise (as a task bar asks) stays up, with
    // the main window behind it; its OK then leaves the program usable.
    list.push_back({"Run > Calculate > MCS Options > OK > MCS Simulation Results asked to minimise: stays up > OK",
                    kProbabilistic,
                    [](Program &p) {
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        Answer stays = message("No of Simulations");
                        auto ok = stays.answer;
                        stays.answer = [ok, &p](QWidget *box) {
                            askMinimise(box);
                            EXPECT_TRUE(box->isVisible() && !box->isMinimized()) << "the message box stays minimised";
                            EXPECT_FALSE(p.main().isMinimized()) << "the main window went with the message box";
                            ok(box);
                        };
                        act([&] { click(control(p, "cmd_MCS_opt(0)")); }, {stays});
                        ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no Monte Carlo page";
                        back(p);
                    },
                    false, true});
}

} // namespace zemlo::paths
