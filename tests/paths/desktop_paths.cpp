// The window paths of the program on a desktop: the help window and the
// About box, the first Alt+letter after a frame, a box or a view, the size
// each view asks (also under a window manager), and the steps that only a
// window manager offers on each window and view (minimise and restore, the
// title-bar close, Alt+F4), which end a window as its own Cancel or Back does.
#include "paths/steps.h"

#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace zemlo::paths {

namespace {

// A window or view for the window manager's steps: `open` opens it and runs
// `inside` with it while it shows (for a modal one, within its modal wait);
// `close` is its own close (a button or Back); `after` takes the steps back
// to form_main alone (e.g. the Cancel of the frame that opened the view).
struct ManagedWindow {
    const char *words, *job;
    std::function<void(Program &, const std::function<void(QWidget *)> &)> open;
    std::function<void(Program &, QWidget *)> close;
    std::function<void(Program &)> after;
    bool minimisable = false; // the window has a minimise (the help window); the others have none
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
        zemlo::testing::pause(20);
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
             calculateSifList(p, [&p](ui::FormShow &list) {
                 expectOutside(&list, partOfMain(p, 0.2, 0.2, 0.6, 0.6), "the SIF list");
                 expectWhole(&list);
                 act([&] { click(list.cmd_draw); }, {modalWindow("form_show", [&p](QWidget *w) {
                         expectOutside(w, partOfMain(p, 0.1, 0.1, 0.8, 0.8), "the SIF diagram");
                         expectWhole(w);
                         menu(w, {"mnu_return"}, "mnu_back");
                     })});
             });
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
        // The SIF list of a K-a run is modal, as the other numeric lists.
        {"Define Problem > K-a Diagram > OK, Calculate (SIF list) > Back", kPlate,
         [](Program &p, const std::function<void(QWidget *)> &inside) {
             calculateSifList(p, [&inside](ui::FormShow &list) { inside(&list); });
         },
         [](Program &, QWidget *w) { menu(w, {"mnu_return"}, "mnu_back"); }, nullptr},
        {"Run > Calculate > MCS Options > OK (Monte Carlo page) > Back", kProbabilistic,
         inSecondWindow(openMcsPage),
         backToMain, nullptr},
        {"Help > Contents... (help window) > Close", kPlate,
         openHelpWindow,
         [](Program &, QWidget *w) { click(w->findChild<QPushButton *>("cmd_help_close")); }, nullptr, true},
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
        // A window without a minimise (a window manager may offer one all
        // the same, openbox does, and a task bar may ask it): a minimise
        // leaves the window on the screen, where the user can go on, and
        // form_main as it was; then its own close.
        if (!m.minimisable)
            list.push_back({keep(std::string(m.words) + ": a minimise leaves it shown, then its close"),
                            m.job,
                            [m](Program &p) {
                                m.open(p, [&p, &m](QWidget *w) {
                                    expectWholeOnScreen(w);
                                    const bool modal = QApplication::activeModalWidget() == w;
                                    const bool mainShown = p.main().isVisible();
                                    askMinimise(w);
                                    if (modal)
                                        expectModalOver(w, &p.main());
                                    EXPECT_EQ(p.main().isVisible(), mainShown)
                                        << "form_main " << (mainShown ? "hidden" : "shown") << " by a minimise asked";
                                    EXPECT_FALSE(mainShown && (p.main().windowState() & Qt::WindowMinimized))
                                        << "form_main stays minimised after a minimise asked of " << m.words;
                                    m.close(p, w);
                                });
                                if (m.after)
                                    m.after(p);
                            },
                            false, true});
        else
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
                                zemlo::testing::pause(20);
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

// Typed into `box` as a user types: a click, Ctrl+A, the keys.
void typeInto(QWidget *box, const std::string &text)
{
    act([&] { click(box); });
    key(box, Qt::Key_A, Qt::ControlModifier);
    for (char c : text)
        key(box, c == '.' ? Qt::Key_Period : static_cast<Qt::Key>(std::toupper(static_cast<unsigned char>(c))));
    settle();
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
             settle();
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
    // by Alt+F4, Result > Open File asked "abandon the data batch?". (The
    // box now comes back from a minimise at once.)
    list.push_back({"About minimised, File menu opened and closed, About restored, Alt+F4, Result > Open File... "
                    "(the focus asks nothing)",
                    kWelded, [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_about");
                        QPointer<QWidget> about = &p.forms().about();
                        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
                        askMinimise(about);
                        act([&] { click(p.main().menuBar(), Qt::LeftButton,
                                        p.main().menuBar()->actionGeometry(
                                            p.main().findChild<QMenu *>("mnu_main(0)")->menuAction()).center()); });
                        settle();
                        if (QWidget *menu = QApplication::activePopupWidget())
                            QTest::keyClick(menu, Qt::Key_Escape);
                        settle();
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

    // Help > About ZEMLO... shows the box as the user wants it whatever
    // state it was left in: over the main window that the user brought to
    // the front, and active (the keys go to it).
    list.push_back({"Help > About ZEMLO..., form_main brought to the front, Help > About ZEMLO... again: on top "
                    "and active > OK",
                    kPlate, [](Program &p) {
                        command(&p.main(), {"mnu_main(6)"}, "mnu_about");
                        QPointer<QWidget> about = &p.forms().about();
                        ASSERT_TRUE(zemlo::testing::onScreen(about, "the About box"));
                        ASSERT_TRUE(zemlo::testing::activateInWindowManager(&p.main(), "form_main"));
                        command(&p.main(), {"mnu_main(6)"}, "mnu_about");
                        ASSERT_TRUE(about) << "Help > About ZEMLO... closed the box";
                        ASSERT_TRUE(zemlo::testing::waitFor(
                            [&] {
                                QString active;
                                return about->isActiveWindow() &&
                                       zemlo::testing::runXTool("xdotool", {"getactivewindow"}, &active) &&
                                       active.trimmed() == QString::number(about->winId());
                            },
                            "the About box active after Help > About ZEMLO..."));
                        QString stacking;
                        ASSERT_TRUE(zemlo::testing::runXTool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}, &stacking));
                        const auto at = [&stacking](QWidget *w) {
                            return stacking.indexOf(QString("0x%1").arg(w->winId(), 0, 16));
                        };
                        EXPECT_GT(at(about), at(&p.main())) << "the About box stands under form_main: "
                                                            << stacking.toStdString();
                        act([&] { click(about->findChild<QWidget *>("cmd_about")); });
                    },
                    false, true});
}

} // namespace

void helpPaths(std::vector<Path> &list)
{
    // Help.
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
}

void desktopPaths(std::vector<Path> &list)
{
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
                            settle();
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
}

} // namespace zemlo::paths
