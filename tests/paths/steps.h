#pragma once
// The steps of the window paths that more than one file of the suite takes,
// with their checks, and the path itself: its record, its test and its test
// name, alike in every file of the suite. The window paths are kept in the
// file of the part of the program they walk (file_paths.cpp,
// problem_paths.cpp, table_paths.cpp, result_view_paths.cpp,
// monte_carlo_paths.cpp, desktop_paths.cpp); each file adds its groups of
// paths to the one list that window_paths.cpp registers (see there).
#include "paths/user.h"
#include "paths/window_manager.h"

#include "platform/gui/controls.h"
#include "platform/gui/help_window.h"
#include "platform/gui/painter_surface.h"
#include "support/help_link.h"
#include "support/test_user.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zemlo::paths {

// One path: a job opened, then the steps a user takes from there.
struct Path {
    const char *name;
    const char *job;
    std::function<void(Program &)> take;
    bool endsProgram = false; // the path ends the program: no window is left
    bool needsWindowManager = false; // the path takes steps that only a window manager offers
};

void PrintTo(const Path &path, std::ostream *os);

// The test of a path: on an X server (and with a window manager where the
// path needs one), the job opened, the path taken within two minutes (a hang
// or a crash names the path), and no window left open but the main window.
void takePath(const Path &path);

// The test's name: its number and the path's words, then the job's name.
std::string testName(const ::testing::TestParamInfo<Path> &info);

// The groups of paths of each part of the program, each appended to `list`
// in the order of window_paths.cpp's list (a path's number is its place there).
// file_paths.cpp: files and jobs.
void jobOpenPaths(std::vector<Path> &list);
void runPaths(std::vector<Path> &list);
void writeAnPaths(std::vector<Path> &list);
void saveAndResultMenuPaths(std::vector<Path> &list);
void exitPaths(std::vector<Path> &list);
// problem_paths.cpp: the problem's frames, panes and settings.
void geometryAndFramePaths(std::vector<Path> &list);
void databasePaths(std::vector<Path> &list);
void paneAndSettingsPaths(std::vector<Path> &list);
void geometryClassAndOkPaths(std::vector<Path> &list);
void typedStepAndFocusPaths(std::vector<Path> &list);
// table_paths.cpp: the crack-loading tables and their editor.
void crackLoadingTablePaths(std::vector<Path> &list);
void tableInUsUnitsPaths(std::vector<Path> &list);
// result_view_paths.cpp: the a-N, a-K and SIF views of form_show.
void anViewPaths(std::vector<Path> &list);
void anViewBackPaths(std::vector<Path> &list);
void sifListPaths(std::vector<Path> &list);
// monte_carlo_paths.cpp: the probabilistic job's run, panel and page.
void mcsOptionPaths(std::vector<Path> &list);
void randomVariablePaths(std::vector<Path> &list);
void monteCarloPagePaths(std::vector<Path> &list);
// desktop_paths.cpp: the help window, the About box, and the program on a
// desktop with a window manager.
void helpPaths(std::vector<Path> &list);
void desktopPaths(std::vector<Path> &list);
// frame_key_paths.cpp: the keys typed in the frames (Alt+letters, refused
// entries) and the boxes and windows they close.
void frameKeyPaths(std::vector<Path> &list);
// dialog_frame_paths.cpp: the frame controls of the dialogs the program
// waits on, under a window manager.
void dialogFramePaths(std::vector<Path> &list);
// refusal_key_paths.cpp: a box after the refusal of what is no number.
void refusalKeyPaths(std::vector<Path> &list);
// database_preview_paths.cpp: the Loading Database's previews on the screen.
void databasePreviewPaths(std::vector<Path> &list);
// help_letter_paths.cpp: the help window's buttons by their Alt letters.
void helpLetterPaths(std::vector<Path> &list);
// job_value_paths.cpp: File > Open of a job holding a value a box refuses.
void jobValuePaths(std::vector<Path> &list);

// The steps that the paths of more than one file take.

// The sample jobs of data/.
inline constexpr const char *kPlate = "plate_surface_crack.prs";
inline constexpr const char *kCylinder = "cylinder_surface_crack.prs";
inline constexpr const char *kWelded = "welded_joint_spectrum.prs";
inline constexpr const char *kProbabilistic = "probabilistic_plate.prs";

// A path name made from parts, kept for the run.
inline const char *keep(const std::string &name)
{
    static std::deque<std::string> names;
    return names.emplace_back(name).c_str();
}

inline QWidget *control(Program &p, const char *name, int index = -1) { return p.main().control(name, index); }

// The Alt+letter of a caption ("&Cancel" gives C), none for "&&" alone.
inline QChar acceleratorOf(const QString &caption) { return platform::gui::captionLetter(caption); }

// No two controls that a user reaches by Alt+letter on `window` (a frame or
// a window) as it shows now (its buttons, check and option boxes, labels of
// boxes) share their letter: else the letter moves the focus between them
// instead of acting.
inline void expectNoSharedAccelerators(QWidget *window, const std::string &what)
{
    std::map<QChar, QString> seen;
    const auto take = [&](QChar c, const QString &who) {
        if (c.isNull())
            return;
        auto [at, fresh] = seen.emplace(c, who);
        EXPECT_TRUE(fresh) << what << ": " << at->second.toStdString() << " and " << who.toStdString()
                           << " share Alt+" << QString(c).toStdString();
    };
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled())
            take(acceleratorOf(b->text()), b->objectName() + " \"" + b->text() + "\"");
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->isVisible() && l->buddy() && l->buddy()->isVisible())
            take(acceleratorOf(l->text()), l->objectName() + " \"" + l->text() + "\"");
}

// Each button of `frame` answers its Alt+letter at the first press: no
// other control shown on its window (a button or a box's label outside the
// frame) has the letter. A title of the window's menu bar may share it, as
// the button then takes it (the menu answers it once the frame is closed).
inline void expectFrameLettersAnswer(QWidget *frame, const std::string &what)
{
    QWidget *window = frame->window();
    for (QAbstractButton *b : frame->findChildren<QAbstractButton *>()) {
        const QChar c = acceleratorOf(b->text());
        if (c.isNull() || !b->isVisible() || !b->isEnabled())
            continue;
        for (QAbstractButton *other : window->findChildren<QAbstractButton *>())
            if (other != b && other->window() == window && other->isVisible() && other->isEnabled() &&
                acceleratorOf(other->text()) == c)
                ADD_FAILURE() << what << ": " << b->objectName().toStdString() << " \"" << b->text().toStdString()
                              << "\" shares Alt+" << QString(c).toStdString() << " with "
                              << other->objectName().toStdString() << " \"" << other->text().toStdString()
                              << "\" beside the frame";
        for (QLabel *l : window->findChildren<QLabel *>())
            if (l->window() == window && l->isVisible() && l->buddy() && l->buddy()->isVisible() &&
                acceleratorOf(l->text()) == c)
                ADD_FAILURE() << what << ": " << b->objectName().toStdString() << " shares Alt+"
                              << QString(c).toStdString() << " with the label " << l->objectName().toStdString();
    }
}

// A frame of form_main opened by a menu command: shown, then closed with its
// button `close`, which leaves form_main usable. The frame's Alt+letters
// are its own, on its window and beside the menu bar.
inline void frame(Program &p, const char *name, const char *close)
{
    QWidget *f = control(p, name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_TRUE(f->isVisible()) << name << " is not shown";
    expectNoSharedAccelerators(f, name);
    expectFrameLettersAnswer(f, name);
    QWidget *button = control(p, close);
    ASSERT_NE(button, nullptr) << close;
    act([&] { click(button); });
    EXPECT_FALSE(f->isVisible()) << name << " stays open after " << close;
    EXPECT_TRUE(usable(&p.main()));
}

// The user's guide opened by Help > Contents: its window shows the contents
// page, a click on a link shows that page, and Close leaves the window the
// command came from usable.
inline void readTheGuide(QWidget *from)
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
inline Answer modalShow(Program &p, std::function<void(ui::FormShow &)> inside, std::function<QWidget *(ui::FormShow &)> close)
{
    return modalWindow("form_show", [&p, inside, close](QWidget *w) {
        auto &show = static_cast<ui::FormShow &>(*w);
        expectModalOver(&show, &p.main());
        expectNoSharedAccelerators(&show, "form_show");
        if (inside)
            inside(show);
        click(close(show));
    });
}

// The geometry view of form_show: modal over form_main, its sketch and
// dimension boxes shown.
inline void expectGeometryView(ui::FormShow &show)
{
    EXPECT_TRUE(show.pic_geom->isVisible()) << "the geometry sketch is not shown";
    EXPECT_TRUE(show.cmd_ok->isVisible() && show.cmd_cancel->isVisible());
}

// A click on an option button (on its circle, where it takes clicks).
inline void choose(Program &p, const char *option)
{
    QWidget *b = control(p, option);
    ASSERT_NE(b, nullptr) << option;
    act([&] { click(b, Qt::LeftButton, QPoint(8, b->height() / 2)); });
    EXPECT_TRUE(b->property("checked").toBool()) << option << " is not chosen";
}

// The random-variable panel of form_show.
inline void expectPanel(ui::FormShow &show)
{
    EXPECT_TRUE(show.frm_rand->isVisible()) << "the random-variable panel is not shown";
    EXPECT_TRUE(show.cmd_ok->isVisible() && show.cmd_cancel->isVisible());
}

// A pop-up menu that a click has asked for: on a loaded machine (a window
// manager framing it) it shows a moment after the click's events are done.
inline void waitForPopup(const std::string &what)
{
    zemlo::testing::waitFor([] { return QApplication::activePopupWidget() != nullptr; }, what);
}

// form_main takes the keyboard, as a click into it gives it on a desktop,
// within the test user's bound.
inline void takeKeyboard(Program &p)
{
    EXPECT_TRUE(zemlo::testing::activate(&p.main(), "form_main")) << "form_main takes no keyboard";
}

// The a-N view of a run of the job: Write a-N to a file, Calculate, and
// the file opened by Result > Open File... (the window that the run may
// have shown first goes back to form_main).
inline void openAnView(Program &p)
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
inline void back(Program &p)
{
    command(&p.show(), {"mnu_return"}, "mnu_back");
    EXPECT_FALSE(p.show().isVisible());
    EXPECT_TRUE(p.main().isVisible());
}

inline Answer pictured(Answer a, const std::string &what);

// The Monte Carlo page of a run of the probabilistic job (its message
// pictured where ZEMLO_SCREENSHOT_DIR is set).
inline void openMcsPage(Program &p)
{
    command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
    act([&] { click(control(p, "cmd_MCS_opt(0)")); },
        {pictured(message("No of Simulations"), "the simulation results")});
    ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no Monte Carlo page";
    EXPECT_TRUE(p.show().pic_diag->isVisible());
}

// A command of a pop-up menu opened by a right click on `on`: `item`, or
// without one the first item offered that is not checked.
inline void popupCommand(QWidget *on, const char *item)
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
inline void expectQuietFocus(Program &p)
{
    settle();
    QWidget *f = p.main().focusWidget();
    const std::string at = f ? f->objectName().toStdString() : "(none)";
    EXPECT_NE(p.state().materialData.name, "???") << "the material was dropped (focus in " << at << ")";
    QAction *run = p.main().findChild<QAction *>("mnu_main(3)");
    EXPECT_TRUE(run && run->isEnabled()) << "Run is disabled (focus in " << at << ")";
}

// Analysis > Crack Loading > Non-linear, Open, and the short table of the
// test data chosen: the table editor shows it.
inline void openShortTable(Program &p)
{
    command(&p.main(), {"mnu_main(1)"}, "mnu_crack_load");
    choose(p, "chk_nonlin");
    choose(p, "chk_input");
    const std::string table = std::string(ZEMLO_DATA_DIR) + "/../tests/data/cracktables/short.clo";
    act([&] { click(control(p, "cmd_data_do")); }, {chooseFile(table)});
    ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no table editor";
}

// Define Problem > K-a Diagram > OK, then Run > Calculate: the SIF table
// list shows, modal over form_main; `inside` runs with it and must close it.
inline void calculateSifList(Program &p, std::function<void(ui::FormShow &)> inside)
{
    command(&p.main(), {"mnu_main(1)"}, "mnu_target");
    choose(p, "chk_Ka_diagr");
    act([&] { click(control(p, "cmd_analysis_done")); });
    command(&p.main(), {"mnu_main(3)"}, "mnu_calculate", {modalWindow("form_show", [&p, inside](QWidget *w) {
                auto &list = static_cast<ui::FormShow &>(*w);
                EXPECT_TRUE(list.List1->isVisible()) << "no SIF list";
                expectModalOver(&list, &p.main());
                inside(list);
            })});
}

// The table editor of Analysis > Crack Loading > Non-linear, Edit (on the
// accepted crack loading): form_show shown, form_main hidden.
inline void openTableEditor(Program &p)
{
    command(&p.main(), {"mnu_main(1)"}, "mnu_crack_load");
    choose(p, "chk_nonlin");
    choose(p, "chk_edit");
    act([&] { click(control(p, "cmd_data_do")); });
    ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no table editor";
    EXPECT_TRUE(p.show().frm_diag2->isVisible());
}

// `a`, with a picture of the whole screen taken first when
// ZEMLO_SCREENSHOT_DIR is set (to look at the window and its question).
inline Answer pictured(Answer a, const std::string &what)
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

// A box clicked into and its text selected, then `keys` (xdotool's words)
// typed on the keyboard through the X server, as fast as it takes them.
inline void typeThroughX(QLineEdit *box, const char *keys, std::vector<Answer> answers = {})
{
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(zemlo::testing::activate(box, "the window of " + box->objectName().toStdString()));
    act([&] { click(box); });
    key(box, Qt::Key_A, Qt::ControlModifier);
    act([&] { typeOnKeyboard(keys); }, std::move(answers));
    settle();
}

} // namespace zemlo::paths
