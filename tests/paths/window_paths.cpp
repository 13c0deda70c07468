// The window paths: every way a user opens a frame, a dialog, a view or a
// modal window, taken in the real program on a real X server (run by
// run_on_xvfb.sh at each screen size) with its own modal waits, message
// boxes and file dialogs, answered as a user answers them (see user.h).
// Each path starts a fresh program, opens its sample job through File >
// Open and the file dialog, takes its steps, checking that the window it
// opens is shown (and the one behind it blocked where the window is modal)
// and that its close or Cancel leads back to the window it came from; at its
// end nothing but form_main is left open and form_main takes clicks. A path
// that crashes the program ends the run naming the path.
//
// To add a path: append an entry to paths() below: the user's words for it
// ("Menu > Item > Button"), the sample job whose class, loading or
// probabilistic setting it needs, and its steps, written with the user's
// commands of user.h (command(), click(), act() with the answers to the
// modal windows it opens) and the checks of each step. The closing check is
// made for every path.
#include "support/test_user.h"
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include "commands/jobopen.h"
#include "platform/gui/help_window.h"
#include "platform/gui/painter_surface.h"
#include "support/help_link.h"
#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTextBrowser>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sstream>
#include <fstream>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zemlo::paths {

namespace {

// The sample jobs of data/.
constexpr const char *kPlate = "plate_surface_crack.prs";
constexpr const char *kCylinder = "cylinder_surface_crack.prs";
constexpr const char *kWelded = "welded_joint_spectrum.prs";
constexpr const char *kProbabilistic = "probabilistic_plate.prs";

// A path name made from parts, kept for the run.
const char *keep(const std::string &name)
{
    static std::deque<std::string> names;
    return names.emplace_back(name).c_str();
}

QWidget *control(Program &p, const char *name, int index = -1) { return p.main().control(name, index); }

// A frame of form_main opened by a menu command: shown, then closed with its
// button `close`, which leaves form_main usable.
void frame(Program &p, const char *name, const char *close)
{
    QWidget *f = control(p, name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_TRUE(f->isVisible()) << name << " is not shown";
    QWidget *button = control(p, close);
    ASSERT_NE(button, nullptr) << close;
    act([&] { click(button); });
    EXPECT_FALSE(f->isVisible()) << name << " stays open after " << close;
    EXPECT_TRUE(usable(&p.main()));
}

// The user's guide opened by Help > Contents: its window shows the contents
// page, a click on a link shows that page, and Close leaves the window the
// command came from usable.
void readTheGuide(QWidget *from)
{
    settle();
    platform::gui::HelpWindow *help = platform::gui::HelpWindow::current();
    ASSERT_NE(help, nullptr) << "no help window";
    ASSERT_TRUE(zemlo::testing::onScreen(help, "the help window"));
    QTextBrowser *page = help->browser();
    auto shown = [page] { return QFileInfo(page->source().toLocalFile()).fileName(); };
    EXPECT_EQ(shown(), "index.md");
    const QPoint link = zemlo::testing::helpLinkPoint(page, "first-run.md");
    ASSERT_GE(link.x(), 0) << "the contents page has no link to the first run";
    settle();
    click(page->viewport(), Qt::LeftButton, link);
    settle();
    EXPECT_EQ(shown(), "first-run.md");
    EXPECT_TRUE(page->toPlainText().contains("Your first run"));
    click(help->findChild<QPushButton *>("cmd_help_close"));
    settle();
    EXPECT_EQ(platform::gui::HelpWindow::current(), nullptr) << "the help window stays open";
    EXPECT_TRUE(usable(from));
}

// The answer to form_show shown modally over form_main: `inside` runs while
// it is shown, and `close` (a button of form_show) closes it.
Answer modalShow(Program &p, std::function<void(ui::FormShow &)> inside, std::function<QWidget *(ui::FormShow &)> close)
{
    return modalWindow("form_show", [&p, inside, close](QWidget *w) {
        auto &show = static_cast<ui::FormShow &>(*w);
        expectModalOver(&show, &p.main());
        if (inside)
            inside(show);
        click(close(show));
    });
}

// The geometry view of form_show: modal over form_main, its sketch and
// dimension boxes shown.
void expectGeometryView(ui::FormShow &show)
{
    EXPECT_TRUE(show.pic_geom->isVisible()) << "the geometry sketch is not shown";
    EXPECT_TRUE(show.cmd_ok->isVisible() && show.cmd_cancel->isVisible());
}


// A click on an option button (on its circle, where it takes clicks).
void choose(Program &p, const char *option)
{
    QWidget *b = control(p, option);
    ASSERT_NE(b, nullptr) << option;
    act([&] { click(b, Qt::LeftButton, QPoint(8, b->height() / 2)); });
    EXPECT_TRUE(b->property("checked").toBool()) << option << " is not chosen";
}

// Data Services of the Analysis menu's `item`, Browse chosen and OK.
void browseDatabase(Program &p, const char *item)
{
    command(&p.main(), {"mnu_main(1)"}, item);
    choose(p, "chk_Input_Dbase");
    act([&] { click(control(p, "cmd_data_do")); });
}

// The random-variable panel of form_show.
void expectPanel(ui::FormShow &show)
{
    EXPECT_TRUE(show.frm_rand->isVisible()) << "the random-variable panel is not shown";
    EXPECT_TRUE(show.cmd_ok->isVisible() && show.cmd_cancel->isVisible());
}

// A pop-up menu that a click has asked for: on a loaded machine (a window
// manager framing it) it shows a moment after the click's events are done.
void waitForPopup(const std::string &what)
{
    zemlo::testing::waitFor([] { return QApplication::activePopupWidget() != nullptr; }, what);
}

// A pop-up menu opened by a click on `on`: shown, then closed with Escape.
void popup(Program &p, QWidget *on, const char *menuName, Qt::MouseButton button = Qt::RightButton)
{
    ASSERT_NE(on, nullptr);
    act([&] { click(on, button); });
    waitForPopup("the pop-up menu " + std::string(menuName));
    QWidget *menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "no pop-up menu";
    EXPECT_EQ(menu->objectName().toStdString(), menuName);
    QTest::keyClick(menu, Qt::Key_Escape);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(usable(&p.main()));
}

// The a-K or SIF diagram that Draw shows modally: shown over form_main,
// closed by Back > to Main menu.
Answer modalDiagram(Program &p)
{
    return modalWindow("form_show", [&p](QWidget *w) {
        auto &show = static_cast<ui::FormShow &>(*w);
        expectModalOver(&show, &p.main());
        EXPECT_TRUE(show.pic_geom->isVisible()) << "no diagram";
        menu(&show, {"mnu_return"}, "mnu_back");
    });
}

// The a-N view of a run of the job: Write a-N to a file, Calculate, and
// the file opened by Result > Open File... (the window that the run may
// have shown first goes back to form_main).
// form_main takes the keyboard, as a click into it gives it on a desktop,
// within the test user's bound.
void takeKeyboard(Program &p)
{
    EXPECT_TRUE(zemlo::testing::activate(&p.main(), "form_main")) << "form_main takes no keyboard";
}

void openAnView(Program &p)
{
    command(&p.main(), {"mnu_main(3)", "mnu_aN_wrt"}, "mnu_aN_write(0)", {chooseFile(p.file("run.pro"))});
    command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
    ASSERT_TRUE(std::filesystem::exists(p.file("run.pro"))) << "the run wrote no a-N file";
    if (p.forms().showLoaded() && p.show().isVisible())
        command(&p.show(), {"mnu_return"}, "mnu_back");
    command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {chooseFile(p.file("run.pro"))});
    ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no a-N view";
    EXPECT_TRUE(p.show().pic_diag->isVisible() && p.show().pic_diag1->isVisible()) << "no a-N diagram";
    EXPECT_FALSE(p.main().isVisible()) << "form_main stays shown beside the a-N view";
}

// The view goes back to form_main with Back > to Main menu.
void back(Program &p)
{
    command(&p.show(), {"mnu_return"}, "mnu_back");
    EXPECT_FALSE(p.show().isVisible());
    EXPECT_TRUE(p.main().isVisible());
}

// The Monte Carlo page of a run of the probabilistic job.
void openMcsPage(Program &p)
{
    command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
    act([&] { click(control(p, "cmd_MCS_opt(0)")); }, {message("No of Simulations")});
    ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no Monte Carlo page";
    EXPECT_TRUE(p.show().pic_diag->isVisible());
}

// A command of a pop-up menu opened by a right click on `on`: `item`, or
// without one the first item offered that is not checked.
void popupCommand(QWidget *on, const char *item)
{
    act([&] { click(on, Qt::RightButton); });
    waitForPopup(std::string("the pop-up menu of ") + (item ? item : "a right click"));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no pop-up menu";
    QAction *a = nullptr;
    for (QAction *c : menu->actions())
        if (item ? c->objectName() == item : c->isVisible() && c->isEnabled() && !c->isChecked() && !c->isSeparator())
            a = item || !a ? c : a;
    ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << (item ? item : "an item") << " is not offered";
    act([&] { click(menu, Qt::LeftButton, menu->actionGeometry(a).center()); });
}

// Where the focus of form_main is, no GotFocus has asked (the act() of each
// step fails on an unexpected question) or disabled commands: the database
// material is kept and Run is enabled.
void expectQuietFocus(Program &p)
{
    settle();
    QWidget *f = p.main().focusWidget();
    const std::string at = f ? f->objectName().toStdString() : "(none)";
    EXPECT_NE(p.state().materialData.name, "???") << "the material was dropped (focus in " << at << ")";
    QAction *run = p.main().findChild<QAction *>("mnu_main(3)");
    EXPECT_TRUE(run && run->isEnabled()) << "Run is disabled (focus in " << at << ")";
}

// A window or view for the window manager's steps: `open` opens it and runs
// `inside` with it while it shows (for a modal one, within its modal wait);
// `close` is its own close (a button or Back); `after` takes the steps back
// to form_main alone (e.g. the Cancel of the frame that opened the view).
struct ManagedWindow {
    const char *words, *job;
    std::function<void(Program &, const std::function<void(QWidget *)> &)> open;
    std::function<void(Program &, QWidget *)> close;
    std::function<void(Program &)> after;
};

// How a path opens a window and runs `inside` while it shows.
using Opener = std::function<void(Program &, const std::function<void(QWidget *)> &)>;

// A modal window of form_main's command: `inside` runs in its modal wait.
Opener modalOpen(std::function<void(Program &)> before, std::function<QWidget *(Program &)> opener)
{
    return [before, opener](Program &p, const std::function<void(QWidget *)> &inside) {
        if (before)
            before(p);
        act([&] { click(opener(p)); }, {modalWindow("form_show", [&p, &inside](QWidget *w) {
                                            expectModalOver(w, &p.main());
                                            inside(w);
                                        })});
    };
}

// A view of the second window that `open` shows: `inside` runs with it.
Opener inSecondWindow(void (*open)(Program &))
{
    return [open](Program &p, const std::function<void(QWidget *)> &inside) {
        open(p);
        inside(&p.show());
    };
}

// Help > Contents...: `inside` runs with the help window once it is on the screen.
void openHelpWindow(Program &p, const std::function<void(QWidget *)> &inside)
{
    command(&p.main(), {"mnu_main(6)"}, "mnu_hlp_cont");
    settle();
    QWidget *help = platform::gui::HelpWindow::current();
    ASSERT_NE(help, nullptr) << "no help window";
    ASSERT_TRUE(zemlo::testing::onScreen(help, "the help window"));
    inside(help);
}

void openGeometryFrame(Program &p) { command(&p.main(), {"mnu_main(1)"}, "mnu_geometry"); }

// Analysis > Crack Loading > Non-linear, Open, and the short table of the
// test data chosen: the table editor shows it.
void openShortTable(Program &p)
{
    command(&p.main(), {"mnu_main(1)"}, "mnu_crack_load");
    choose(p, "chk_nonlin");
    choose(p, "chk_input");
    const std::string table = std::string(ZEMLO_DATA_DIR) + "/../tests/data/cracktables/short.clo";
    act([&] { click(control(p, "cmd_data_do")); }, {chooseFile(table)});
    ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no table editor";
}

// Define Problem > K-a Diagram > OK, then Run > Calculate: the SIF table
// list shows.
void calculateSifList(Program &p)
{
    command(&p.main(), {"mnu_main(1)"}, "mnu_target");
    choose(p, "chk_Ka_diagr");
    act([&] { click(control(p, "cmd_analysis_done")); });
    command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
    ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no SIF list";
}

// The geometry frame's Cancel, where the frame still shows.
void closeGeometryFrame(Program &p)
{
    if (control(p, "frm_geometry")->isVisible())
        frame(p, "frm_geometry", "cmd_geom_cancel");
}

void waitHidden(QWidget *w, const std::string &what)
{
    QDeadlineTimer deadline(zemlo::testing::kWaitMs);
    while (w->isVisible() && !deadline.hasExpired())
        settle(20);
    EXPECT_FALSE(w->isVisible()) << what << " leaves " << w->objectName().toStdString() << " shown";
}

// The part of the main window's client area that a view's rectangle takes:
// `left`, `top`, `width` and `height` as fractions of its width and height.
QRect partOfMain(Program &p, double left, double top, double width, double height)
{
    const int w = p.main().width(), h = p.main().height();
    return QRect(static_cast<int>(left * w), static_cast<int>(top * h), static_cast<int>(width * w),
                 static_cast<int>(height * h));
}

// What every view of a window checks once framed: the window and its
// controls on the screen (where a window manager frames it).
void expectWhole(QWidget *w)
{
    if (windowManagerRuns())
        expectWholeOnScreen(w);
}

// The views of the second window, the About box and the help window, each
// opened and checked at the size its view asks once the window manager has
// framed it: the views that cover the main window, the lists and diagrams
// over part of it, the modal views at their own size. Each is taken as it
// is and once more after the main window has been minimised and restored.
void sizedViewPaths(std::vector<Path> &list)
{
    struct SizedView {
        const char *words, *job;
        std::function<void(Program &)> take;
        bool needsWindowManager = false; // nothing to check without one
    };
    const auto overMain = [](Program &p, const char *view) {
        expectCoversMain(&p.show(), &p.main(), view);
        expectWhole(&p.show());
    };
    const std::vector<SizedView> views{
        {"Result > Open File... (a-N view) > Back > Result > Open File... (a-N view) > Back", kPlate,
         [overMain](Program &p) {
             openAnView(p);
             overMain(p, "the a-N view");
             back(p);
             command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {chooseFile(p.file("run.pro"))});
             ASSERT_TRUE(p.show().isVisible()) << "no a-N view";
             overMain(p, "the a-N view opened again after Back");
             back(p);
         }},
        {"a-N view > Numeric (a-N list) > Draw (a-N view) > Back", kPlate,
         [overMain](Program &p) {
             openAnView(p);
             command(&p.show(), {"mnu_prt1"}, "mnu_an_list", {modalWindow("form_show", [&p](QWidget *w) {
                         expectOutside(w, partOfMain(p, 0.2, 0.2, 0.6, 0.6), "the a-N list");
                         expectWhole(w);
                         click(p.show().cmd_draw);
                     })});
             overMain(p, "the a-N view after Draw");
             back(p);
         }},
        {"Run > Calculate > MCS Options > OK (Monte Carlo page) > Back", kProbabilistic,
         [overMain](Program &p) {
             openMcsPage(p);
             overMain(p, "the Monte Carlo page");
             back(p);
         }},
        {"Crack Loading... > Non-linear, Open > table (table editor) > Select", kPlate,
         [overMain](Program &p) {
             ASSERT_NO_FATAL_FAILURE(openShortTable(p));
             overMain(p, "the table editor");
             act([&] { click(p.show().cmd_CLO_OK); });
             EXPECT_FALSE(p.show().isVisible()) << "Select leaves the table editor open";
             if (control(p, "frm_data_serv")->isVisible())
                 frame(p, "frm_data_serv", "cmd_data_cancel");
         }},
        {"Define Problem > K-a Diagram > OK, Calculate (SIF list) > Draw (SIF diagram) > Back", kPlate,
         [](Program &p) {
             ASSERT_NO_FATAL_FAILURE(calculateSifList(p));
             expectOutside(&p.show(), partOfMain(p, 0.2, 0.2, 0.6, 0.6), "the SIF list");
             expectWhole(&p.show());
             act([&] { click(p.show().cmd_draw); }, {modalWindow("form_show", [&p](QWidget *w) {
                     expectOutside(w, partOfMain(p, 0.1, 0.1, 0.8, 0.8), "the SIF diagram");
                     expectWhole(w);
                     menu(w, {"mnu_return"}, "mnu_back");
                 })});
             EXPECT_FALSE(p.show().isVisible());
         }},
        {"Analysis > Geometry... > Show (geometry view) > Cancel", kPlate,
         [](Program &p) {
             command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
             act([&] { click(control(p, "cmd_geom_show")); }, {modalWindow("form_show", [&p](QWidget *w) {
                     expectStoredOutside(w, "the geometry view");
                     expectWhole(w);
                     click(p.show().cmd_cancel);
                 })});
             frame(p, "frm_geometry", "cmd_geom_cancel");
         }},
        {"Distribution tag (random-variable panel) > Cancel", kProbabilistic,
         [](Program &p) {
             act([&] { click(control(p, "dN_distr", 0)); }, {modalWindow("form_show", [&p](QWidget *w) {
                     expectStoredOutside(w, "the random-variable panel");
                     expectWhole(w);
                     click(p.show().cmd_cancel);
                 })});
         }},
        {"Help > About ZEMLO... > OK", kPlate,
         [](Program &p) {
             command(&p.main(), {"mnu_main(6)"}, "mnu_about");
             ASSERT_TRUE(p.forms().aboutLoaded());
             QWidget *about = &p.forms().about();
             expectStoredOutside(about, "the About box");
             expectWhole(about);
             act([&] { click(about->findChild<QWidget *>("cmd_about")); });
         }},
        {"Help > Contents... (help window) > Close", kPlate,
         [](Program &p) {
             command(&p.main(), {"mnu_main(6)"}, "mnu_hlp_cont");
             QWidget *help = platform::gui::HelpWindow::current();
             ASSERT_NE(help, nullptr) << "no help window";
             expectWhole(help);
             click(help->findChild<QPushButton *>("cmd_help_close"));
             settle();
         },
         true},
    };
    for (const SizedView &v : views) {
        list.push_back({keep(std::string(v.words) + ": the size its view asks"), v.job, v.take, false,
                        v.needsWindowManager});
        list.push_back({keep(std::string(v.words) +
                             ": the size its view asks after form_main is minimised and restored"),
                        v.job,
                        [v](Program &p) {
                            minimise(&p.main());
                            restore(&p.main());
                            v.take(p);
                        },
                        false, true});
    }
}

void windowManagerPaths(std::vector<Path> &list)
{
    auto showClick = [](Program &p) { return control(p, "cmd_geom_show"); };
    auto button = [](QPushButton *ui::FormShow::*b) {
        return [b](Program &p, QWidget *) { click(p.show().*b); };
    };
    auto backToMain = [](Program &p, QWidget *) { back(p); };
    const std::vector<ManagedWindow> windows{
        {"Analysis > Geometry... > Show (geometry view) > OK", kPlate, modalOpen(openGeometryFrame, showClick),
         button(&ui::FormShow::cmd_ok), closeGeometryFrame},
        {"Geometry pane: double click (geometry view) > Cancel", kPlate,
         [](Program &p, const std::function<void(QWidget *)> &inside) {
             act([&] { doubleClick(control(p, "pic_geom")); }, {modalWindow("form_show", [&p, &inside](QWidget *w) {
                     expectModalOver(w, &p.main());
                     inside(w);
                 })});
         },
         button(&ui::FormShow::cmd_cancel), nullptr},
        {"Distribution tag > random-variable panel > Cancel", kProbabilistic,
         modalOpen(nullptr, [](Program &p) { return control(p, "dN_distr", 0); }),
         button(&ui::FormShow::cmd_cancel), nullptr},
        {"a-N view > Numeric (a-N list) > Draw > Back", kPlate,
         [](Program &p, const std::function<void(QWidget *)> &inside) {
             openAnView(p);
             command(&p.show(), {"mnu_prt1"}, "mnu_an_list",
                     {modalWindow("form_show", [&inside](QWidget *w) { inside(w); })});
         },
         button(&ui::FormShow::cmd_draw),
         [](Program &p) {
             if (p.show().isVisible())
                 back(p);
         }},
        {"Result > Open File... (a-N view) > Back", kPlate,
         inSecondWindow(openAnView),
         backToMain, nullptr},
        {"Run > Calculate > MCS Options > OK (Monte Carlo page) > Back", kProbabilistic,
         inSecondWindow(openMcsPage),
         backToMain, nullptr},
        {"Help > Contents... (help window) > Close", kPlate,
         openHelpWindow,
         [](Program &, QWidget *w) { click(w->findChild<QPushButton *>("cmd_help_close")); }, nullptr},
        {"Help > About ZEMLO... > OK", kPlate,
         [](Program &p, const std::function<void(QWidget *)> &inside) {
             command(&p.main(), {"mnu_main(6)"}, "mnu_about");
             ASSERT_TRUE(p.forms().aboutLoaded());
             ASSERT_TRUE(zemlo::testing::onScreen(&p.forms().about(), "the About box"));
             inside(&p.forms().about());
         },
         [](Program &, QWidget *w) { act([&] { click(w->findChild<QWidget *>("cmd_about")); }); }, nullptr},
    };
    for (const ManagedWindow &m : windows) {
        // Minimise (the window manager hides it), restore, then its own close.
        list.push_back({keep(std::string(m.words) + ": minimise, restore, then its close"), m.job,
                        [m](Program &p) {
                            m.open(p, [&p, &m](QWidget *w) {
                                expectWholeOnScreen(w);
                                const bool modal = QApplication::activeModalWidget() == w;
                                minimise(w);
                                restore(w);
                                if (modal)
                                    expectModalOver(w, &p.main());
                                m.close(p, w);
                            });
                            if (m.after)
                                m.after(p);
                        },
                        false, true});
        for (bool byKey : {false, true})
            list.push_back({keep(std::string(m.words) + (byKey ? ": Alt+F4" : ": title-bar close")), m.job,
                            [m, byKey](Program &p) {
                                m.open(p, [byKey](QWidget *w) {
                                    QPointer<QWidget> window = w;
                                    byKey ? altF4(w) : closeByTitleBar(w);
                                    if (window)
                                        waitHidden(window, byKey ? "Alt+F4" : "the title-bar close");
                                });
                                if (m.after)
                                    m.after(p);
                            },
                            false, true});
    }
    // The main window: its frame and controls on the screen, then its own close.
    list.push_back({"form_main: frame and controls on the screen", kPlate,
                    [](Program &p) { expectWholeOnScreen(&p.main()); }, false, true});
    for (bool byKey : {false, true})
        list.push_back({byKey ? "form_main: Alt+F4" : "form_main: title-bar close", kPlate,
                        [byKey](Program &p) {
                            byKey ? altF4(&p.main()) : closeByTitleBar(&p.main());
                            QDeadlineTimer deadline(5000);
                            while (p.ended == 0 && !deadline.hasExpired())
                                settle(20);
                            EXPECT_EQ(p.ended, 1) << "the program did not end";
                        },
                        true, true});
}

// Run > Calculate works: the Run menu is enabled and a run gives its result
// (the probabilistic job through MCS Options to the Monte Carlo page).
void expectCalculateWorks(Program &p, const char *job, const std::string &after)
{
    settle();
    QAction *run = p.main().findChild<QAction *>("mnu_main(3)");
    ASSERT_TRUE(run && run->isEnabled()) << "Run is disabled after " << after;
    if (std::strcmp(job, kProbabilistic) == 0) {
        openMcsPage(p);
        back(p);
        return;
    }
    command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
    EXPECT_TRUE(control(p, "Result")->isVisible()) << "no result line after " << after;
    if (p.forms().showLoaded() && p.show().isVisible())
        back(p);
}

// The table editor of Analysis > Crack Loading > Non-linear, Edit (on the
// accepted crack loading): form_show shown, form_main hidden.
void openTableEditor(Program &p)
{
    command(&p.main(), {"mnu_main(1)"}, "mnu_crack_load");
    choose(p, "chk_nonlin");
    choose(p, "chk_edit");
    act([&] { click(control(p, "cmd_data_do")); });
    ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no table editor";
    EXPECT_TRUE(p.show().frm_diag2->isVisible());
}

// Typed into `box` as a user types: a click, Ctrl+A, the keys.
void typeInto(QWidget *box, const std::string &text)
{
    act([&] { click(box); });
    key(box, Qt::Key_A, Qt::ControlModifier);
    for (char c : text)
        key(box, c == '.' ? Qt::Key_Period : static_cast<Qt::Key>(std::toupper(static_cast<unsigned char>(c))));
    settle();
}

// `a`, with a picture of the whole screen taken first when
// ZEMLO_SCREENSHOT_DIR is set (to look at the window and its question).
Answer pictured(Answer a, const std::string &what)
{
    const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return a;
    auto answer = a.answer;
    a.answer = [answer, what](QWidget *w) {
        zemlo::testing::savedScreen(what);
        answer(w);
    };
    return a;
}

// In the editor: three points and a name typed, not yet ended by Close.
void editThreePoints(Program &p, const std::string &name)
{
    typeInto(p.show().txt_points, "3");
    typeInto(p.show().txt_Name, name);
}

// The close box, Alt+F4 and Back of each window and view end it as its own
// Cancel or Back does: what its opening disabled comes back, and Run >
// Calculate works after it. Edits that no button has accepted are kept or
// dropped only as the user answers.
void closeEndsAsCancelPaths(std::vector<Path> &list)
{
    struct Closed {
        const char *words, *job;
        Opener open;
        std::function<void(Program &)> after;
    };
    auto closeDataServices = [](Program &p) {
        if (control(p, "frm_data_serv")->isVisible())
            frame(p, "frm_data_serv", "cmd_data_cancel");
    };
    const std::vector<Closed> windows{
        {"Distribution tag > random-variable panel", kProbabilistic,
         modalOpen(nullptr, [](Program &p) { return control(p, "dN_distr", 0); }), nullptr},
        {"Distribution tag of the load > random-variable panel", kProbabilistic,
         modalOpen(nullptr, [](Program &p) { return control(p, "load_distr", 1); }), nullptr},
        {"Analysis > Geometry... > Show (geometry view)", kPlate,
         modalOpen(openGeometryFrame, [](Program &p) { return control(p, "cmd_geom_show"); }), closeGeometryFrame},
        {"Geometry pane: double click (geometry view)", kPlate,
         [](Program &p, const std::function<void(QWidget *)> &inside) {
             act([&] { doubleClick(control(p, "pic_geom")); }, {modalWindow("form_show", [&inside](QWidget *w) {
                     inside(w);
                 })});
         },
         nullptr},
        {"Analysis > Geometry... > Welded joint > Show > Kt tag (panel)", kProbabilistic,
         [](Program &p, const std::function<void(QWidget *)> &inside) {
             command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
             choose(p, "chk_der1(1)");
             act([&] { click(control(p, "cmd_geom_show")); }, {modalWindow("form_show", [&inside](QWidget *w) {
                     auto &s = static_cast<ui::FormShow &>(*w);
                     ASSERT_TRUE(s.geom_distr->isVisible()) << "no Kt tag";
                     click(s.geom_distr);
                     settle();
                     expectPanel(s);
                     inside(w);
                 })});
         },
         closeGeometryFrame},
        {"Analysis > Crack Loading... > Non-linear, Edit > OK (table editor)", kPlate,
         inSecondWindow(openTableEditor),
         closeDataServices},
        {"Result > Open File... (a-N view)", kPlate,
         inSecondWindow(openAnView),
         nullptr},
        {"Run > Calculate > MCS Options > OK (Monte Carlo page)", kProbabilistic,
         inSecondWindow(openMcsPage),
         nullptr},
        {"Help > Contents... (help window)", kPlate,
         openHelpWindow,
         nullptr},
        {"Help > About ZEMLO...", kPlate,
         [](Program &p, const std::function<void(QWidget *)> &inside) {
             command(&p.main(), {"mnu_main(6)"}, "mnu_about");
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.forms().about()));
             // The box is placed after it shows: the user aims once it stands.
             settle(200);
             inside(&p.forms().about());
         },
         nullptr},
    };
    for (const Closed &c : windows)
        for (bool byKey : {false, true}) {
            const std::string how = byKey ? "Alt+F4" : "title-bar close";
            list.push_back({keep(std::string(c.words) + ": " + how + ", then Run > Calculate"), c.job,
                            [c, byKey, how](Program &p) {
                                c.open(p, [byKey, how](QWidget *w) {
                                    QPointer<QWidget> window = w;
                                    byKey ? altF4(w) : closeByTitleBar(w);
                                    if (window)
                                        waitHidden(window, how);
                                });
                                if (c.after)
                                    c.after(p);
                                EXPECT_TRUE(p.main().isVisible()) << "form_main is not back";
                                expectCalculateWorks(p, c.job, how);
                            },
                            false, true});
        }

    // Table edits not ended by Close: Back, the title-bar close and Alt+F4 ask.
    struct Leave {
        const char *words;
        const char *answer;
        std::function<void(Program &, const std::vector<Answer> &)> leave;
        bool byWindowManager = true;
    };
    const std::vector<Leave> leaves{
        {"Back > Yes keeps them", "Yes",
         [](Program &p, const std::vector<Answer> &a) { command(&p.show(), {"mnu_return"}, "mnu_back", a); }},
        {"title-bar close > No drops them", "No",
         [](Program &p, const std::vector<Answer> &a) { act([&] { closeByTitleBar(&p.show()); }, a); }},
        {"Alt+F4 > Cancel stays in the editor", "Cancel",
         [](Program &p, const std::vector<Answer> &a) { act([&] { altF4(&p.show()); }, a); }},
    };
    for (const Leave &l : leaves)
        list.push_back({keep(std::string("Table editor: three points typed and named, ") + l.words), kPlate,
                        [l, closeDataServices](Program &p) {
                            const model::CrackLoading before = p.state().crackLoading;
                            openTableEditor(p);
                            editThreePoints(p, "bend3");
                            l.leave(p, {pictured(message("Keep the changes to the current Crack Loading?", l.answer),
                                                 "the question")});
                            settle();
                            const model::CrackLoading &now = p.state().crackLoading;
                            if (std::string(l.answer) == "Cancel") {
                                ASSERT_TRUE(p.show().isVisible() && p.show().frm_diag2->isVisible())
                                    << "Cancel left the editor";
                                EXPECT_EQ(p.show().txt_Name->text(), "bend3") << "the edits are gone";
                                EXPECT_EQ(p.state().tableEditor.count, 3);
                                command(&p.show(), {"mnu_return"}, "mnu_back",
                                        {message("Keep the changes", "No")});
                            }
                            EXPECT_FALSE(p.show().isVisible()) << "the editor stays open";
                            if (std::string(l.answer) == "Yes") {
                                EXPECT_EQ(now.count, 3) << "the typed points were dropped";
                                EXPECT_EQ(now.name, "bend3") << "the typed name was dropped";
                            } else {
                                EXPECT_EQ(now.count, before.count) << "edits kept without a Yes";
                                EXPECT_EQ(now.name, before.name) << "edits kept without a Yes";
                            }
                            closeDataServices(p);
                            expectCalculateWorks(p, kPlate, l.words);
                        },
                        false, l.byWindowManager});

    // The random-variable panel holds its changes until OK: the close asks.
    for (bool keepIt : {true, false})
        list.push_back({keep(std::string("Random-variable panel: another distribution chosen, title-bar close > ") +
                             (keepIt ? "Yes keeps it" : "No drops it")),
                        kProbabilistic, [keepIt](Program &p) {
                            const model::int16 before = p.state().randomVars.type[1];
                            model::int16 chosen = before;
                            act([&] { click(control(p, "dN_distr", 0)); },
                                {modalWindow("form_show", [&](QWidget *w) {
                                    auto &s = static_cast<ui::FormShow &>(*w);
                                    expectPanel(s);
                                    const int option = s.chk_distr[2]->isChecked() ? 3 : 2;
                                    QRadioButton *b = s.chk_distr[static_cast<std::size_t>(option)];
                                    click(b, Qt::LeftButton, QPoint(8, b->height() / 2));
                                    settle();
                                    chosen = static_cast<model::int16>(option - 1);
                                    // The question is answered by the answer after this one.
                                    closeByTitleBar(w);
                                    waitHidden(w, "the title-bar close");
                                }),
                                 message("Keep the changes to the distribution", keepIt ? "Yes" : "No")});
                            EXPECT_EQ(p.state().randomVars.type[1], keepIt ? chosen : before);
                            expectCalculateWorks(p, kProbabilistic, "the panel's close");
                        },
                        false, true});

    // Seen once: with the welded job's database material, the About box
    // minimised, the File menu opened and closed, About restored and closed
    // by Alt+F4, Result > Open File asked "abandon the data batch?".
    list.push_back({"About minimised, File menu opened and closed, About restored, Alt+F4, Result > Open File... "
                    "(the focus asks nothing)",
                    kWelded, [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_about");
                        QPointer<QWidget> about = &p.forms().about();
                        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
                        minimise(about);
                        act([&] { click(p.main().menuBar(), Qt::LeftButton,
                                        p.main().menuBar()->actionGeometry(
                                            p.main().findChild<QMenu *>("mnu_main(0)")->menuAction()).center()); });
                        settle(100);
                        if (QWidget *menu = QApplication::activePopupWidget())
                            QTest::keyClick(menu, Qt::Key_Escape);
                        settle(100);
                        restore(about);
                        act([&] { altF4(about); });
                        if (about)
                            waitHidden(about, "Alt+F4");
                        expectQuietFocus(p);
                        command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {cancelFileDialog()});
                        expectQuietFocus(p);
                        expectCalculateWorks(p, kWelded, "About's Alt+F4");
                    },
                    false, true});
}

std::vector<Path> paths()
{
    std::vector<Path> list;
    // File > Open of each sample job (every path opens one; these check the
    // panes that the job shows).
    for (const char *job : {kPlate, kCylinder, kWelded, kProbabilistic})
        list.push_back({"File > Open", job, [](Program &p) {
                            for (const char *pane : {"frm_Geom", "frm_DBox"})
                                EXPECT_TRUE(control(p, pane)->isVisible()) << pane;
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

    // The geometry frame and the geometry view it opens.
    for (const char *job : {kPlate, kWelded, kCylinder})
        list.push_back({"Analysis > Geometry... > Show > Cancel", job, [](Program &p) {
                            command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                            QWidget *f = control(p, "frm_geometry");
                            EXPECT_TRUE(f->isVisible());
                            act([&] { click(control(p, "cmd_geom_show")); },
                                {modalShow(p, expectGeometryView, [](ui::FormShow &s) { return s.cmd_cancel; })});
                            EXPECT_TRUE(p.forms().showLoaded() ? !p.show().isVisible() : true);
                            EXPECT_TRUE(f->isVisible()) << "the geometry frame is gone after the view";
                            frame(p, "frm_geometry", "cmd_geom_cancel");
                        }});
    list.push_back({"Analysis > Geometry... > Show > OK", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                        act([&] { click(control(p, "cmd_geom_show")); },
                            {modalShow(p, expectGeometryView, [](ui::FormShow &s) { return s.cmd_ok; })});
                        EXPECT_FALSE(control(p, "frm_geometry")->isVisible()) << "the view's OK closes the frame";
                    }});
    list.push_back({"Geometry pane: double click > Cancel", kPlate, [](Program &p) {
                        act([&] { doubleClick(control(p, "pic_geom")); },
                            {modalShow(p, expectGeometryView, [](ui::FormShow &s) { return s.cmd_cancel; })});
                    }});

    // The frames of the Analysis and Settings menus, closed with Cancel.
    struct MenuFrame {
        const char *words, *menu, *item, *frame, *close, *job;
    };
    for (const MenuFrame &m : std::vector<MenuFrame>{
             {"Analysis > Define Problem... > Cancel", "mnu_main(1)", "mnu_target", "frm_analysis",
              "cmd_analysis_cancel", kPlate},
             {"Analysis > Define Problem... > Cancel", "mnu_main(1)", "mnu_target", "frm_analysis",
              "cmd_analysis_cancel", kProbabilistic},
             {"Analysis > Material Data... > Data Services > Cancel", "mnu_main(1)", "mnu_fatigue", "frm_data_serv",
              "cmd_data_cancel", kPlate},
             {"Analysis > Loading Data... > Data Services > Cancel", "mnu_main(1)", "mnu_loading", "frm_data_serv",
              "cmd_data_cancel", kWelded},
             {"Analysis > Crack Loading... > Data Services > Cancel", "mnu_main(1)", "mnu_crack_load",
              "frm_data_serv", "cmd_data_cancel", kCylinder},
             {"Settings > Colors... > Cancel", "mnu_main(2)", "mnu_settings", "frm_settings", "cmd_settings_cancel",
              kPlate},
         })
        list.push_back({m.words, m.job, [m](Program &p) {
                            command(&p.main(), {m.menu}, m.item);
                            frame(p, m.frame, m.close);
                        }});

    // Run > Calculate of each job; the probabilistic one through MCS Options.
    for (const char *job : {kPlate, kCylinder, kWelded})
        list.push_back({"Run > Calculate", job, [](Program &p) {
                            command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                            EXPECT_TRUE(control(p, "Result")->isVisible()) << "no result line";
                        }});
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
    // Data Services: each kind, its OK into the database frames and the
    // table editor.
    // Browse and OK open the database frames; their Cancel goes back to Data
    // Services, their Select chooses the set shown.
    struct Database {
        const char *words, *item, *frame, *close;
        bool backToServices;
    };
    for (const Database &d : std::vector<Database>{
             {"Analysis > Loading Data... > Browse, OK > loading database > Cancel", "mnu_loading", "frm_Load_Dbase",
              "Cmd_Load_Db_Cancel", true},
             {"Analysis > Loading Data... > Browse, OK > loading database > Select", "mnu_loading", "frm_Load_Dbase",
              "Cmd_Load_Db_OK", false},
             {"Analysis > Material Data... > Browse, OK > material database > Cancel", "mnu_fatigue",
              "frm_Fatigue_Dbase", "cmd_Fatigue_Db_Cancel", true},
             {"Analysis > Material Data... > Browse, OK > material database > Select", "mnu_fatigue",
              "frm_Fatigue_Dbase", "cmd_fatigue_Db_OK", false},
         })
        list.push_back({d.words, kWelded, [d](Program &p) {
                            browseDatabase(p, d.item);
                            frame(p, d.frame, d.close);
                            if (d.backToServices || control(p, "frm_data_serv")->isVisible())
                                frame(p, "frm_data_serv", "cmd_data_cancel");
                        }});
    list.push_back({"Analysis > Loading Data... > Browse, OK > Show > Cancel", kWelded, [](Program &p) {
                        browseDatabase(p, "mnu_loading");
                        act([&] { click(control(p, "Cmd_Load_Db_Show")); });
                        bool preview = false;
                        for (const char *f : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"})
                            preview = preview || control(p, f)->isVisible();
                        EXPECT_TRUE(preview) << "no preview shown";
                        frame(p, "frm_Load_Dbase", "Cmd_Load_Db_Cancel");
                        for (const char *f : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"})
                            EXPECT_FALSE(control(p, f)->isVisible()) << f;
                        frame(p, "frm_data_serv", "cmd_data_cancel");
                    }});
    list.push_back({"Analysis > Crack Loading... > Non-linear, Edit > OK > table editor > Cancel > Back", kPlate,
                    [](Program &p) {
                        ASSERT_NO_FATAL_FAILURE(openTableEditor(p));
                        act([&] { click(p.show().cmd_CLO_canc); });
                        EXPECT_TRUE(p.show().frm_diag2->isVisible()) << "Cancel of the edit leaves the editor";
                        command(&p.show(), {"mnu_return"}, "mnu_back");
                        EXPECT_FALSE(p.show().isVisible()) << "the table editor stays open after Back";
                        if (control(p, "frm_data_serv")->isVisible())
                            frame(p, "frm_data_serv", "cmd_data_cancel");
                    }});
    // A crack-loading table in x/t ending at 0.8, saved by Data Services and
    // opened again: the editor shows it in x/t, and Select takes it so.
    list.push_back({"Analysis > Crack Loading... > Non-linear, Save > file; Non-linear, Open > file > table editor > "
                    "Select",
                    kPlate, [](Program &p) {
                        model::CrackLoading &cl = p.state().crackLoading;
                        cl.name = "Bending";
                        cl.kind = model::CrackLoadingKind::Table;
                        cl.count = 2;
                        cl.x[1] = 0.0;
                        cl.x[2] = 0.8;
                        cl.value[1] = 1.0;
                        cl.value[2] = -0.6;
                        cl.coordinateMode = cl.valueMode = model::TableMode::Relative;
                        const std::string file = p.file("bending.clo");
                        command(&p.main(), {"mnu_main(1)"}, "mnu_crack_load");
                        choose(p, "chk_nonlin");
                        choose(p, "chk_save");
                        act([&] { click(control(p, "cmd_data_do")); }, {chooseFile(file)});
                        ASSERT_TRUE(std::filesystem::exists(file)) << "no table saved";
                        if (!control(p, "frm_data_serv")->isVisible())
                            command(&p.main(), {"mnu_main(1)"}, "mnu_crack_load");
                        choose(p, "chk_nonlin");
                        choose(p, "chk_input");
                        cl.coordinateMode = cl.valueMode = model::TableMode::Absolute; // to see them come back
                        act([&] { click(control(p, "cmd_data_do")); }, {chooseFile(file)});
                        ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no table editor";
                        EXPECT_TRUE(p.show().chk_Coor[1]->isChecked()) << "the co-ordinates are not x/t";
                        act([&] { click(p.show().cmd_CLO_OK); }); // "&Select"
                        EXPECT_FALSE(p.show().isVisible()) << "the table editor stays open after Select";
                        EXPECT_EQ(cl.coordinateMode, model::TableMode::Relative);
                        EXPECT_EQ(cl.valueMode, model::TableMode::Relative);
                        EXPECT_DOUBLE_EQ(cl.x[2], 0.8);
                        if (control(p, "frm_data_serv")->isVisible())
                            frame(p, "frm_data_serv", "cmd_data_cancel");
                    }});

    // The pop-up menus of the panes.
    list.push_back({"Miscellanea: right click on the final crack > Display menu > Escape", kWelded, [](Program &p) {
                        popup(p, control(p, "Crack_a(1)"), "pop_disp");
                    }});
    list.push_back({"Loading pane: right click > Display menu > Escape", kWelded, [](Program &p) {
                        QWidget *pane = nullptr;
                        for (const char *pic : {"Pic_Spectr", "Pic_Hist", "Pic_Distr", "pic_CLO"})
                            if (control(p, pic)->isVisible())
                                pane = control(p, pic);
                        ASSERT_NE(pane, nullptr) << "no loading pane shown";
                        popup(p, pane, "pop_disp");
                    }});
    list.push_back({"Material pane: click on the law > Law menu > Escape", kPlate, [](Program &p) {
                        popup(p, control(p, "dN", 6), "pop_res", Qt::LeftButton);
                    }});

    // Settings.
    for (auto [words, item] : std::vector<std::pair<const char *, const char *>>{
             {"Settings > Units > US", "mnu_units(1)"}, {"Settings > Units > SI", "mnu_units(0)"}})
        list.push_back({words, kPlate, [item](Program &p) { command(&p.main(), {"mnu_main(2)", "mnu_UN"}, item); }});
    for (auto [words, item] : std::vector<std::pair<const char *, const char *>>{
             {"Settings > Tip Text > Hide", "mnu_tool(1)"}, {"Settings > Tip Text > Show", "mnu_tool(0)"}})
        list.push_back({words, kPlate, [item](Program &p) { command(&p.main(), {"mnu_main(2)", "mnu_tip"}, item); }});
    list.push_back({"Settings > Save Settings", kPlate,
                    [](Program &p) { command(&p.main(), {"mnu_main(2)"}, "mnu_save_settings"); }});

    // File > Save and Exit.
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

    // Help.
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
    list.push_back({"Help > Contents... > a link > Close", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_hlp_cont");
                        readTheGuide(&p.main());
                    }});
    list.push_back({"Help > About ZEMLO... > OK", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_about");
                        ASSERT_TRUE(p.forms().aboutLoaded());
                        // OK closes the box, which may go with it.
                        QPointer<QWidget> about = &p.forms().about();
                        EXPECT_TRUE(about->isVisible());
                        act([&] { click(about->findChild<QWidget *>("cmd_about")); });
                        EXPECT_TRUE(about.isNull() || !about->isVisible());
                    }});

    // The geometry view of the classes that no sample job has, chosen in the frame.
    for (int cls : {3, 4})
        list.push_back({cls == 3 ? "Analysis > Geometry... > Standard > Show > Cancel"
                                 : "Analysis > Geometry... > Embeded > Show > Cancel",
                        kPlate,
                        [cls](Program &p) {
                            command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                            choose(p, keep("chk_der1(" + std::to_string(cls) + ")"));
                            act([&] { click(control(p, "cmd_geom_show")); },
                                {modalShow(p, expectGeometryView, [](ui::FormShow &s) { return s.cmd_cancel; })});
                            frame(p, "frm_geometry", "cmd_geom_cancel");
                        }});

    // The tag of Kt stands in the view of a probabilistic welded joint: the
    // probabilistic plate is shown as one (chosen in the frame, not committed).
    list.push_back({"Analysis > Geometry... > Welded joint > Show > Kt tag > panel > Cancel > view > Cancel",
                    kProbabilistic, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                        choose(p, "chk_der1(1)");
                        act([&] { click(control(p, "cmd_geom_show")); },
                            {modalWindow("form_show", [&p](QWidget *w) {
                                auto &s = static_cast<ui::FormShow &>(*w);
                                expectGeometryView(s);
                                if (s.geom_distr->isVisible()) {
                                    click(s.geom_distr);
                                    settle();
                                    expectPanel(s);
                                    expectModalOver(&s, &p.main());
                                    click(s.cmd_cancel);
                                    settle();
                                    expectGeometryView(s);
                                    expectModalOver(&s, &p.main());
                                } else {
                                    ADD_FAILURE() << "no Kt tag";
                                }
                                click(s.cmd_cancel);
                            })});
                        // The panel, once opened, has closed the geometry frame behind the view.
                        EXPECT_FALSE(control(p, "frm_geometry")->isVisible());
                    }});

    // The OK buttons of the frames.
    list.push_back({"Analysis > Geometry... > OK", kCylinder, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                        frame(p, "frm_geometry", "cmd_geom_done");
                    }});
    list.push_back({"Settings > Colors... > OK", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(2)"}, "mnu_settings");
                        frame(p, "frm_settings", "cmd_settings_done");
                    }});
    list.push_back({"Settings > Colors... > colour label > colour dialog > Cancel > Cancel", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(2)"}, "mnu_settings");
                        act([&] { click(control(p, "Graphics", 1)); }, {cancelDialog("the colour dialog")});
                        EXPECT_TRUE(control(p, "frm_settings")->isVisible()) << "the colour dialog closed the frame";
                        frame(p, "frm_settings", "cmd_settings_cancel");
                    }});
    list.push_back({"Run > Write a-N > set Frequency... > OK", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(3)", "mnu_aN_wrt"}, "mnu_aN_write(1)");
                        frame(p, "frm_wrt_freq", "cmd_wrt(0)");
                    }});
    // With the job's input complete, Next only commits and closes the frame.
    list.push_back({"Analysis > Define Problem... > Next", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_target");
                        frame(p, "frm_analysis", "cmd_analysis_next");
                    }});

    // The result views of form_show: the a-N diagram and list, the a-K
    // diagram and list by the pop-up, and their commands.
    // Numeric shows the list modally; its Draw goes back to the diagram.
    list.push_back({"a-N view > Numeric > Draw > Back", kPlate, [](Program &p) {
                        openAnView(p);
                        command(&p.show(), {"mnu_prt1"}, "mnu_an_list", {modalWindow("form_show", [&p](QWidget *) {
                                    expectModalOver(&p.show(), &p.main());
                                    EXPECT_TRUE(p.show().List1->isVisible()) << "no a-N list";
                                    click(p.show().cmd_draw);
                                })});
                        EXPECT_TRUE(p.show().isVisible() && p.show().pic_diag->isVisible())
                            << "Draw shows no a-N diagram";
                        back(p);
                    }});
    list.push_back({"a-N view > right click > Display a-K > right click > Display a-N > Display a-K > Numeric > Draw > a-K diagram > Back", kPlate, [](Program &p) {
                        openAnView(p);
                        popupCommand(p.show().pic_diag, "pop_aNK(1)");
                        EXPECT_TRUE(p.show().pic_geom->isVisible()) << "no a-K diagram";
                        popupCommand(p.show().pic_geom, "pop_aNK(0)");
                        EXPECT_TRUE(p.show().pic_diag->isVisible()) << "Display a-N shows no a-N diagram";
                        popupCommand(p.show().pic_diag, "pop_aNK(1)");
                        command(&p.show(), {"mnu_prt1"}, "mnu_an_list");
                        EXPECT_TRUE(p.show().List1->isVisible()) << "no a-K list";
                        act([&] { click(p.show().cmd_draw); }, {modalDiagram(p)});
                        EXPECT_FALSE(p.show().isVisible());
                    }});
    list.push_back({"a-N view > Results > Open File... > a-N view > Back", kCylinder, [](Program &p) {
                        openAnView(p);
                        command(&p.show(), {"mnu_prt1"}, "mnu_an_show", {chooseFile(p.file("run.pro"))});
                        EXPECT_TRUE(p.show().isVisible() && p.show().pic_diag->isVisible());
                        back(p);
                    }});
    list.push_back({"a-N view > Results > Print Screen > to File... > Back", kPlate, [](Program &p) {
                        openAnView(p);
                        command(&p.show(), {"mnu_prt1", "mnu_prt"}, "mnu_snap", {chooseFile(p.file("view.bmp"))});
                        EXPECT_TRUE(std::filesystem::exists(p.file("view.bmp")));
                        EXPECT_TRUE(p.show().isVisible());
                        back(p);
                    }});
    list.push_back({"a-N view > Results > Print Setup... > Cancel > Back", kPlate, [](Program &p) {
                        openAnView(p);
                        command(&p.show(), {"mnu_prt1"}, "mnu_prtopt", {cancelDialog("the printer dialog")});
                        if (p.show().isVisible())
                            back(p);
                    }});
    // In US units a table chosen in Data Services leaves the material as it was.
    list.push_back({"Settings > Units > US, Run > Calculate, Crack Loading... > Non-linear, Open > table > Select, Run > Calculate", kPlate,
                    [](Program &p) {
                        command(&p.main(), {"mnu_main(2)", "mnu_UN"}, "mnu_units(1)");
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        const double life = p.state().runResult.life[model::LifeUnit::Cycles];
                        if (p.forms().showLoaded() && p.show().isVisible())
                            command(&p.show(), {"mnu_return"}, "mnu_back");
                        ASSERT_NO_FATAL_FAILURE(openShortTable(p));
                        act([&] { click(p.show().cmd_CLO_OK); });
                        EXPECT_FALSE(p.show().isVisible()) << "Select leaves the table editor open";
                        if (control(p, "frm_data_serv")->isVisible())
                            frame(p, "frm_data_serv", "cmd_data_cancel");
                        auto *c = qobject_cast<QLineEdit *>(control(p, "dNCt"));
                        ASSERT_NE(c, nullptr);
                        EXPECT_EQ(c->text().toStdString(), "3.604E-10");
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        EXPECT_EQ(p.state().nominal.c, 6.9e-12) << "the run read the C box as typed";
                        EXPECT_GT(p.state().runResult.life[model::LifeUnit::Cycles], 0.5 * life);
                        if (p.forms().showLoaded() && p.show().isVisible())
                            command(&p.show(), {"mnu_return"}, "mnu_back");
                    }});
    // After a result view the unit switch still rewrites the panes in the new units.
    list.push_back({"a-N view > Back > Settings > Units > US", kPlate, [](Program &p) {
                        openAnView(p);
                        back(p);
                        command(&p.main(), {"mnu_main(2)", "mnu_UN"}, "mnu_units(1)");
                        auto *c = qobject_cast<QLineEdit *>(control(p, "dNCt"));
                        ASSERT_NE(c, nullptr);
                        // 6.9E-12 m/cycle at n = 3 in in/cycle.
                        EXPECT_EQ(c->text().toStdString(), "3.604E-10") << "the C box stays in SI units";
                        EXPECT_TRUE(p.main().control("Crack_a", 0)->property("text").toString().contains("[in]"))
                            << "the crack size caption stays in SI units";
                        EXPECT_EQ(p.state().nominal.c, 6.9e-12);
                    }});
    list.push_back({"a-N view > Help > Contents... > a link > Close > Back", kPlate, [](Program &p) {
                        openAnView(p);
                        command(&p.show(), {"mnu_help"}, "mnu_hlp_cont");
                        readTheGuide(&p.show());
                        back(p);
                    }});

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

    // The K-a target: the SIF table list after the run, the SIF diagram by Draw.
    list.push_back({"Define Problem > K-a Diagram > OK, Calculate > SIF list > Draw > SIF diagram > Back", kPlate,
                    [](Program &p) {
                        ASSERT_NO_FATAL_FAILURE(calculateSifList(p));
                        EXPECT_TRUE(p.show().List1->isVisible());
                        act([&] { click(p.show().cmd_draw); }, {modalDiagram(p)});
                        EXPECT_FALSE(p.show().isVisible());
                    }});

    // A K-a step accepted for one initial crack, then a smaller initial crack
    // typed and left with Shift+Tab: Calculate tests the step again, refuses
    // it with the step box's message and gives that box the focus; no a-K
    // table is written.
    list.push_back({"Define Problem > K-a Diagram > OK, ai 11.9, step 0.00001, ai 0.5 > Shift+Tab, Calculate", kPlate,
                    [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_target");
                        choose(p, "chk_Ka_diagr");
                        act([&] { click(control(p, "cmd_analysis_done")); });
                        auto typeInto = [&](const char *name, int index, const char *text, Qt::Key leave,
                                            Qt::KeyboardModifiers mods) {
                            QWidget *box = control(p, name, index);
                            ASSERT_NE(box, nullptr) << name;
                            takeKeyboard(p);
                            act([&] { click(box); });
                            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                            QTest::keyClicks(box, text);
                            act([&] { key(box, leave, mods); });
                        };
                        typeInto("Crack_aT", 0, "11.9", Qt::Key_Tab, Qt::NoModifier);
                        typeInto("CrackStT", -1, "0.00001", Qt::Key_Tab, Qt::NoModifier);
                        ASSERT_FLOAT_EQ(p.state().crack.step, 1e-5f) << "the step was not accepted";
                        typeInto("Crack_aT", 0, "0.5", Qt::Key_Backtab, Qt::ShiftModifier);
                        ASSERT_EQ(p.state().nominal.initialCrack, 0.5f);
                        const std::filesystem::path table =
                            std::filesystem::path(p.state().dataPaths.workFolder) / "kvera.res";
                        std::filesystem::remove(table);
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate", {message("Sorry, Data Incorrect!")});
                        takeKeyboard(p);
                        settle();
                        EXPECT_EQ(p.main().focusWidget(), control(p, "CrackStT")) << "the step box has not the focus";
                        EXPECT_FALSE(std::filesystem::exists(table)) << "an a-K table was written";
                        EXPECT_FALSE(p.forms().showLoaded() && p.show().isVisible()) << "a SIF list shows";
                        EXPECT_FLOAT_EQ(p.state().crack.step, 1e-5f) << "the step entered was changed";
                        // The user mends the step; the run then writes its table.
                        // Left by a click on the panel: a Tab would take the focus on to the
                        // C box, whose focus holds the Run menu until it is left.
                        QWidget *step = control(p, "CrackStT");
                        act([&] { click(step); });
                        QTest::keyClick(step, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClicks(step, "0.1");
                        act([&] { click(control(p, "pic_DBox")); });
                        EXPECT_FLOAT_EQ(p.state().crack.step, 0.1f) << "the mended step was not taken";
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        EXPECT_TRUE(std::filesystem::exists(table)) << "no a-K table";
                        EXPECT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no SIF list";
                        if (p.forms().showLoaded() && p.show().isVisible())
                            back(p);
                    }});

    // In US units a published pair (C, n) typed C first: the C box keeps the
    // number typed, which stands for C at the new n.
    list.push_back({"Settings > Units > US, C box 3.0E-10, n box 3.2", kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(2)", "mnu_UN"}, "mnu_units(1)");
                        auto *c = qobject_cast<QLineEdit *>(control(p, "dNCt"));
                        auto *n = qobject_cast<QLineEdit *>(control(p, "dNnt"));
                        ASSERT_NE(c, nullptr);
                        ASSERT_NE(n, nullptr);
                        for (auto [box, text] : {std::pair{c, "3.0E-10"}, std::pair{n, "3.2"}}) {
                            takeKeyboard(p);
                            act([&] { click(box); });
                            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                            QTest::keyClicks(box, text);
                            act([&] { key(box, Qt::Key_Tab); });
                        }
                        EXPECT_EQ(c->text().toStdString(), "3.0E-10");
                        EXPECT_EQ(p.state().nominal.n, 3.2f);
                        // 3.0E-10 / (39.370 x 0.9101^-3.2) m/cycle.
                        EXPECT_NEAR(p.state().nominal.c, 5.6369e-12, 0.0001e-12);
                    }});

    // Focus after a frame or the second window closes: it never lands in a
    // box whose GotFocus asks (the database material's "abandon the data
    // batch" question) or disables Run.
    list.push_back({"Material Database > Select > Run > Calculate (the focus asks nothing)", kWelded,
                    [](Program &p) {
                        browseDatabase(p, "mnu_fatigue");
                        frame(p, "frm_Fatigue_Dbase", "cmd_fatigue_Db_OK");
                        if (control(p, "frm_data_serv")->isVisible())
                            frame(p, "frm_data_serv", "cmd_data_cancel");
                        expectQuietFocus(p);
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        EXPECT_TRUE(control(p, "Result")->isVisible()) << "no result line";
                    }});
    list.push_back({"Loading Data > Cancel > Run > Calculate (the focus asks nothing)", kWelded, [](Program &p) {
                        command(&p.main(), {"mnu_main(1)"}, "mnu_loading");
                        frame(p, "frm_data_serv", "cmd_data_cancel");
                        expectQuietFocus(p);
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        EXPECT_TRUE(control(p, "Result")->isVisible()) << "no result line";
                    }});
    list.push_back({"a-N view > Back > Result > Open File... > Cancel (the focus asks nothing)", kWelded,
                    [](Program &p) {
                        // The welded job's run fills the a-N file before its end.
                        command(&p.main(), {"mnu_main(3)", "mnu_aN_wrt"}, "mnu_aN_write(0)",
                                {chooseFile(p.file("run.pro"))});
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate",
                                {message("Can't write more results to file")});
                        if (p.forms().showLoaded() && p.show().isVisible())
                            back(p);
                        command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {chooseFile(p.file("run.pro"))});
                        ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no a-N view";
                        back(p);
                        expectQuietFocus(p);
                        command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {cancelFileDialog()});
                        expectQuietFocus(p);
                    }});

    // The first Alt+letter after a frame's Cancel, after Shift+Tab out of a
    // box and after the geometry view's OK opens its menu (a box's LostFocus
    // taking the menu bar's focus for a leave swallowed it).
    struct FirstPress {
        const char *words, *job;
        std::function<void(Program &)> before;
    };
    for (const FirstPress &f : std::vector<FirstPress>{
             {"Analysis > Geometry... > Cancel > Alt+A", kPlate,
              [](Program &p) {
                  command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                  frame(p, "frm_geometry", "cmd_geom_cancel");
              }},
             {"C box > Shift+Tab > Alt+A", kPlate,
              [](Program &p) {
                  act([&] { click(control(p, "dNCt")); });
                  act([&] { key(control(p, "dNCt"), Qt::Key_Backtab, Qt::ShiftModifier); });
              }},
             {"Analysis > Geometry... > Show > OK > Alt+A", kPlate,
              [](Program &p) {
                  command(&p.main(), {"mnu_main(1)"}, "mnu_geometry");
                  act([&] { click(control(p, "cmd_geom_show")); },
                      {modalShow(p, expectGeometryView, [](ui::FormShow &s) { return s.cmd_ok; })});
              }},
         })
        list.push_back({f.words, f.job,
                        [f](Program &p) {
                            f.before(p);
                            settle(200);
                            pressKeys(&p.main(), "alt+a");
                            zemlo::testing::waitFor([] { return QApplication::activePopupWidget() != nullptr; },
                                                    "the menu of the first Alt+A");
                            QWidget *menu = QApplication::activePopupWidget();
                            ASSERT_NE(menu, nullptr) << "the first Alt+A opened no menu";
                            EXPECT_EQ(menu->objectName().toStdString(), "mnu_main(1)");
                            QTest::keyClick(menu, Qt::Key_Escape);
                            settle();
                            if (QWidget *still = QApplication::activePopupWidget())
                                QTest::keyClick(still, Qt::Key_Escape);
                        },
                        false, true});

    // The size of each view as its view asks it, also under a window manager.
    sizedViewPaths(list);

    // The steps that only a window manager offers, on each window and view.
    windowManagerPaths(list);
    closeEndsAsCancelPaths(list);

    // File > Exit: the question of the unsaved job, then the end.
    list.push_back({"File > Exit", kPlate,
                    [](Program &p) {
                        command(&p.main(), {"mnu_main(0)"}, "mnu_start(2)");
                        EXPECT_EQ(p.ended, 1) << "the program did not end";
                        EXPECT_FALSE(p.main().isVisible());
                    },
                    true});
    return list;
}

// What the program's death or a hang names.
char currentPath[256];

void died(int signal)
{
    const char *what = signal == SIGALRM ? "\nhung in the path: " : "\ndied in the path: ";
    (void)!write(2, what, std::strlen(what));
    (void)!write(2, currentPath, std::strlen(currentPath));
    (void)!write(2, "\n", 1);
    std::signal(signal, SIG_DFL);
    if (signal == SIGALRM)
        _exit(1);
    raise(signal);
}

class WindowPaths : public ::testing::TestWithParam<Path> {};

TEST_P(WindowPaths, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paths, WindowPaths, ::testing::ValuesIn(paths()), testName);

} // namespace

void PrintTo(const Path &path, std::ostream *os) { *os << path.name << " (" << path.job << ")"; }

void takePath(const Path &path)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    if (path.needsWindowManager && !windowManagerRuns())
        GTEST_SKIP() << "needs a window manager";
    std::signal(SIGSEGV, died);
    std::signal(SIGABRT, died);
    std::signal(SIGALRM, died);
    std::snprintf(currentPath, sizeof currentPath, "%s (%s)", path.name, path.job);
    alarm(120);
    struct Disarm {
        ~Disarm() { alarm(0); }
    } disarm;
    Program p;
    openJob(p, path.job);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the job did not open";
    path.take(p);
    if (path.endsProgram) {
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "left open after the end: " << w->objectName().toStdString();
    } else {
        expectNothingLeftOpen(p.forms());
    }
}

std::string testName(const ::testing::TestParamInfo<Path> &info)
{
    std::string name = std::to_string(info.index) + "_";
    bool gap = false;
    for (const char *c = info.param.name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            if (gap && name.back() != '_')
                name += '_';
            name += *c;
            gap = false;
        } else {
            gap = true;
        }
    }
    name += '_';
    for (const char *c = info.param.job; *c && *c != '.'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

} // namespace zemlo::paths

namespace zemlo::paths::steps {

void openAnView(Program &p) { paths::openAnView(p); }
void back(Program &p) { paths::back(p); }
void openMcsPage(Program &p) { paths::openMcsPage(p); }
void openTableEditor(Program &p) { paths::openTableEditor(p); }
void takeKeyboard(Program &p) { paths::takeKeyboard(p); }

} // namespace zemlo::paths::steps
