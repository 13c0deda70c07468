// The user's moves of the windows under a window manager (openbox): a
// window dragged by its title bar stands where the user leaves it, at any
// moment after it shows (within a second of its showing as after seven),
// also on a place it had before (the place of the last drop, a screen
// corner); the
// About box stands where the program placed it, a drag of its title bar
// moves nothing; the second window keeps the size its view gives it, a drag
// of its corner sizes nothing, and its view stays whole.
//
// The drags go through the X server to the window manager, as a user's
// mouse does (xdotool, through the shared test user's bounded runner); each
// wait is bounded and fails naming the path and the window.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"
#include "support/test_user.h"

#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

namespace zemlo::paths {

// Apart from the names of the other path files, with which a unit may hold it.
namespace moves {

namespace {

std::string where(const QRect &r)
{
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x " +
           std::to_string(r.height()) + ")";
}

QMargins frameOf(QWidget *w) { return w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins(); }

// The window with its frame, as the user sees it, in the screen's pixels.
QRect outerOf(QWidget *w) { return w->geometry().marginsAdded(frameOf(w)); }

// Waits until `w` has stood still for half a second (its place and size as
// the window system last told them), 10 s at most.
QRect standing(QWidget *w, const std::string &what)
{
    QRect last = outerOf(w);
    QDeadlineTimer still(500);
    zemlo::testing::waitFor(
        [&] {
            if (outerOf(w) != last) {
                last = outerOf(w);
                still.setRemainingTime(500);
            }
            return still.hasExpired();
        },
        what + " to stand still");
    return last;
}

// A drag with the left mouse button from `from` by `by` (screen pixels): the
// press, a first small step past the window manager's drag threshold, then
// the rest, and the release, each after a moment as a hand makes them.
bool drag(QPoint from, QPoint by, const std::string &what)
{
    const auto n = [](int v) { return QString::number(v); };
    const QPoint mid = from + QPoint(by.x() > 0 ? 12 : -12, by.y() > 0 ? 12 : -12), to = from + by;
    std::string error;
    if (zemlo::testing::runXTool("xdotool", {"mousemove", n(from.x()), n(from.y()), "sleep", "0.1", "mousedown", "1",
                                             "sleep", "0.15", "mousemove", n(mid.x()), n(mid.y()), "sleep", "0.15",
                                             "mousemove", n(to.x()), n(to.y()), "sleep", "0.15", "mouseup", "1"},
                                 nullptr, &error))
        return true;
    ADD_FAILURE() << error << " (" << what << ")";
    return false;
}

// A drag of `w`'s title bar by `by`: from a third of its width, clear of the
// icon and the buttons.
bool dragTitleBar(QWidget *w, QPoint by, const std::string &what)
{
    const QRect outer = outerOf(w);
    const int title = frameOf(w).top();
    if (title <= 0) {
        ADD_FAILURE() << "no title bar on " << what;
        return false;
    }
    return drag(QPoint(outer.left() + outer.width() / 3, outer.top() + title / 2), by, "drag " + what);
}

// A drag of `w`'s bottom right corner (its frame's last pixel) by `by`.
bool dragCorner(QWidget *w, QPoint by, const std::string &what)
{
    const QRect outer = outerOf(w);
    return drag(outer.bottomRight() - QPoint(1, 1), by, "drag the corner of " + what);
}

bool near(const QPoint &a, const QPoint &b, int by) { return std::abs(a.x() - b.x()) <= by && std::abs(a.y() - b.y()) <= by; }

// How far a window may stand from the pointer's offset: the window manager
// lets a window's edge stick at the screen's and other windows' edges.
constexpr int kEdgeResistance = 24;

// The user drags `w` by its title bar by `by`, then waits: it stands where
// the drag left it (or, for a window the user does not move, where it stood),
// and stays there.
void expectDragStands(QWidget *w, QPoint by, bool moves, const std::string &what)
{
    // Where the window stands once the window manager has taken it on (a
    // loaded machine frames it late, and the frame's corner then goes to the
    // window's place): that is where the user finds it.
    const QRect before = standing(w, what + " before the drag");
    if (!dragTitleBar(w, by, what))
        return;
    // A window the user moves leaves its place first: on a loaded machine
    // the window manager may take the drag's last steps well after the
    // mouse is released, so stillness alone could be the stillness before.
    if (moves)
        zemlo::testing::waitFor([&] { return outerOf(w).topLeft() != before.topLeft(); },
                                what + " to leave " + where(before) + " after the drag");
    const QRect after = standing(w, what + " after the drag");
    // Any putting back has come once the program is idle (the frame's watch
    // ended, every event of the window manager's taken).
    zemlo::testing::waitIdle(what + " after the drag");
    const QRect later = standing(w, what + " a moment after the drag");
    EXPECT_EQ(later.size(), before.size()) << what << ": a move changed its size from " << where(before) << " to "
                                           << where(later);
    if (moves) {
        EXPECT_TRUE(near(after.topLeft(), before.topLeft() + by, kEdgeResistance) &&
                    after.topLeft() != before.topLeft())
            << what << ": dragged by (" << by.x() << ", " << by.y() << ") from " << where(before) << ", it stands at "
            << where(after);
        EXPECT_EQ(later.topLeft(), after.topLeft())
            << what << ": put back from where the user left it " << where(after) << " to " << where(later);
    } else {
        EXPECT_EQ(after.topLeft(), before.topLeft())
            << what << ": moved by the user from " << where(before) << " to " << where(after);
        EXPECT_EQ(later.topLeft(), before.topLeft()) << what << ": it stands at " << where(later) << ", not at "
                                                     << where(before);
    }
}

// The screen, saved as `what` where ZEMLO_SCREENSHOT_DIR is set (to look
// at the window where the drag left it).
void picture(const std::string &what)
{
    if (const char *dir = std::getenv("ZEMLO_SCREENSHOT_DIR"); dir && *dir)
        zemlo::testing::savedScreen(what);
}

// Drags `w` within a second of its showing, and again once it has shown for
// seven seconds.
void dragEarlyAndLate(QWidget *w, bool moves, const std::string &what)
{
    ASSERT_TRUE(zemlo::testing::onScreen(w, what));
    QElapsedTimer shown;
    shown.start();
    expectDragStands(w, QPoint(70, 60), moves, what + " (dragged at once)");
    const qint64 left = 7000 - shown.elapsed();
    if (left > 0)
        zemlo::testing::pause(static_cast<int>(left));
    expectDragStands(w, QPoint(-50, 40), moves, what + " (dragged after 7 s)");
    picture("dragged");
}

// The user drags the second window's bottom right corner: the window keeps
// its size and place (so the view laid out for that size stays whole).
void expectCornerSizesNothing(QWidget *w, const std::string &what)
{
    const QRect before = standing(w, what);
    if (!dragCorner(w, QPoint(-120, -90), what))
        return;
    zemlo::testing::waitIdle(what + " after the corner drag");
    const QRect after = standing(w, what + " after the corner drag");
    picture("corner_dragged");
    // Its size unchanged, the view laid out for it stays whole on it.
    EXPECT_TRUE(after == before) << what << ": its corner dragged, it went from " << where(before) << " to "
                                 << where(after);
}

// The user drops `w` (by its title bar) with its frame's corner at `to`, or,
// with `cornered`, a little past the screen's top left corner, where the
// window manager pulls it into the corner; then waits: it stays where the
// drop left it. Gives where that is.
QPoint dropStays(QWidget *w, QPoint to, bool cornered, const std::string &what)
{
    const QRect before = standing(w, what + " before the drop");
    const QPoint target = cornered ? QPoint(-10, -10) : to;
    if (!dragTitleBar(w, target - before.topLeft(), what))
        return {};
    const QRect after = standing(w, what + " after the drop");
    if (cornered)
        EXPECT_TRUE(near(after.topLeft(), QPoint(0, 0), kEdgeResistance))
            << what << ": dropped in the screen's corner, it stands at " << where(after);
    else
        EXPECT_TRUE(near(after.topLeft(), to, kEdgeResistance))
            << what << ": dropped at (" << to.x() << ", " << to.y() << "), it stands at " << where(after);
    // Any putting back has come once the program is idle.
    zemlo::testing::waitIdle(what + " after the drop");
    const QRect later = standing(w, what + " a moment after the drop");
    EXPECT_EQ(later.topLeft(), after.topLeft())
        << what << ": put back from where the user dropped it " << where(after) << " to " << where(later);
    picture("dropped");
    return after.topLeft();
}

// The user drops `w` with its frame's corner at each of `places` in turn,
// and each time minimises it and brings it back (a window that offers no
// minimise answers the window manager's by coming straight back, the others
// come back by a restore from the task list): each time it comes back where
// the user dropped it, and stays there.
void expectPlaceKeptThroughMinimise(QWidget *w, std::initializer_list<QPoint> places, bool restores,
                                    const std::string &what)
{
    ASSERT_TRUE(zemlo::testing::onScreen(w, what));
    for (const QPoint &to : places) {
        const std::string at = what + " dropped at (" + std::to_string(to.x()) + ", " + std::to_string(to.y()) + ")";
        const QPoint dropped = dropStays(w, to, false, at);
        if (restores) {
            minimise(w);
            restore(w);
        } else {
            askMinimise(w);
        }
        ASSERT_TRUE(zemlo::testing::onScreen(w, at + " back from its minimise"));
        // Any putting back has come once the program is idle.
        zemlo::testing::waitIdle(at + " back from its minimise");
        const QRect back = standing(w, at + " back from its minimise");
        picture("back_from_minimise");
        EXPECT_EQ(back.topLeft(), dropped) << at << ": minimised and back, it stands at " << where(back)
                                           << ", not where the user left it";
    }
}

// The user moves `w` with its frame's corner to `to`: by a drag of its
// title bar under a window manager; without one (no title bar to drag) by
// the X server's own move, as a desktop tool makes it. Gives where it stands.
QPoint movedTo(QWidget *w, QPoint to, const std::string &what)
{
    if (windowManagerRuns())
        return dropStays(w, to, false, what);
    const auto n = [](int v) { return QString::number(v); };
    std::string error;
    if (!zemlo::testing::runXTool("xdotool", {"windowmove", n(w->winId()), n(to.x()), n(to.y())}, nullptr, &error)) {
        ADD_FAILURE() << error << " (move " << what << ")";
        return {};
    }
    zemlo::testing::waitFor([&] { return outerOf(w).topLeft() == to; }, what + " at its new place");
    return standing(w, what + " moved").topLeft();
}

std::vector<Path> movePaths()
{
    std::vector<Path> list{
        {"Help > About ZEMLO...: drags of its title bar move nothing > OK", "plate_surface_crack.prs",
         [](Program &p) {
             command(&p.main(), {"mnu_main(6)"}, "mnu_about");
             ASSERT_TRUE(p.forms().aboutLoaded());
             QWidget *about = &p.forms().about();
             dragEarlyAndLate(about, false, "the About box");
             act([&] { click(about->findChild<QWidget *>("cmd_about")); });
         }},
        {"Distribution tag (random-variable panel): dragged at once and after 7 s > Cancel",
         "probabilistic_plate.prs",
         [](Program &p) {
             act([&] { click(p.main().control("dN_distr", 0)); },
                 {modalWindow("form_show", [&p](QWidget *w) {
                     dragEarlyAndLate(w, true, "the random-variable panel");
                     expectCornerSizesNothing(w, "the random-variable panel");
                     click(p.show().cmd_cancel);
                 })});
         }},
        {"Result > Open File... (a-N view): dragged at once and after 7 s, its corner dragged > Back",
         "plate_surface_crack.prs",
         [](Program &p) {
             openAnView(p);
             dragEarlyAndLate(&p.show(), true, "the a-N view");
             expectCornerSizesNothing(&p.show(), "the a-N view");
             back(p);
         }},
        // A drop on a place the window had before (where the user left it
        // the time before, or the corner the window manager pulls it into)
        // is a drop like any other.
        {"Result > Open File... (a-N view): dropped, Back, opened again, dropped on the same place > Back",
         "plate_surface_crack.prs",
         [](Program &p) {
             openAnView(p);
             ASSERT_TRUE(zemlo::testing::onScreen(&p.show(), "the a-N view"));
             const QPoint first = dropStays(&p.show(), QPoint(120, 104), false, "the a-N view");
             back(p);
             command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {chooseFile(p.file("run.pro"))});
             ASSERT_TRUE(p.show().isVisible()) << "no a-N view";
             ASSERT_TRUE(zemlo::testing::onScreen(&p.show(), "the a-N view opened again"));
             zemlo::testing::waitIdle("the a-N view opened again");
             dropStays(&p.show(), first, false, "the a-N view opened again");
             back(p);
         }},
        {"Distribution tag (random-variable panel): dropped in the screen's corner, Cancel, opened again, "
         "cornered again > Cancel",
         "probabilistic_plate.prs",
         [](Program &p) {
             for (const char *what : {"the random-variable panel", "the random-variable panel opened again"})
                 act([&] { click(p.main().control("dN_distr", 0)); },
                     {modalWindow("form_show", [&p, what](QWidget *w) {
                         ASSERT_TRUE(zemlo::testing::onScreen(w, what));
                         dropStays(w, {}, true, what);
                         click(p.show().cmd_cancel);
                     })});
         }},
        // The second window loaded afresh draws its diagram as the one
        // used before does at the same size: the client area it is laid out
        // for is the one it has once framed.
        {"Result > Open File... (a-N view, a fresh second window) > Back > again: the same diagram",
         "plate_surface_crack.prs",
         [](Program &p) {
             QRect drawn[2], client[2];
             for (int i = 0; i < 2; ++i) {
                 if (i == 0)
                     openAnView(p);
                 else
                     command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {chooseFile(p.file("run.pro"))});
                 ASSERT_TRUE(zemlo::testing::onScreen(&p.show(), "the a-N view"));
                 standing(&p.show(), "the a-N view");
                 drawn[i] = QRect(p.show().pic_diag->mapTo(&p.show(), QPoint(0, 0)), p.show().pic_diag->size());
                 client[i] = p.show().geometry();
                 back(p);
             }
             EXPECT_EQ(client[0].size(), client[1].size());
             EXPECT_EQ(drawn[0], drawn[1]) << "the fresh window's diagram " << where(drawn[0])
                                           << ", the one used before " << where(drawn[1]);
         }},
        {"form_main: dragged by its title bar", "plate_surface_crack.prs",
         [](Program &p) {
             dragEarlyAndLate(&p.main(), true, "form_main");
         }},
        // A window minimised and back stands where the user left it: only a
        // window the program places anew goes to the program's place.
        {"form_main: dropped, minimised and restored, three times", kPlate,
         [](Program &p) {
             expectPlaceKeptThroughMinimise(&p.main(), {{220, 161}, {80, 71}, {120, 91}}, true, "form_main");
         }},
        {"Result > Open File... (a-N view): dropped, a minimise asked, dropped again, a minimise asked > Back",
         kPlate,
         [](Program &p) {
             openAnView(p);
             expectPlaceKeptThroughMinimise(&p.show(), {{274, 211}, {90, 60}}, false, "the a-N view");
             back(p);
         }},
        {"Monte Carlo page: dropped, a minimise asked, dropped again, a minimise asked > Back", kProbabilistic,
         [](Program &p) {
             openMcsPage(p);
             expectPlaceKeptThroughMinimise(&p.show(), {{120, 124}, {60, 40}}, false, "the Monte Carlo page");
             back(p);
         }},
    };
    // A user's drags and the frame's corner are the window manager's.
    for (Path &path : list)
        path.needsWindowManager = true;
    // A window hidden and shown again without being placed anew stands where
    // the user left it, with a window manager or without.
    list.push_back({"form_main: moved, Result > Open File... (a-N view) > Back, moved again, the view again > Back",
                    kPlate, [](Program &p) {
                        for (const QPoint to : {QPoint(150, 120), QPoint(60, 40)}) {
                            const std::string what = "form_main moved to (" + std::to_string(to.x()) + ", " +
                                                     std::to_string(to.y()) + ")";
                            ASSERT_TRUE(zemlo::testing::onScreen(&p.main(), what));
                            const QPoint moved = movedTo(&p.main(), to, what);
                            if (to == QPoint(150, 120))
                                openAnView(p);
                            else
                                command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {chooseFile(p.file("run.pro"))});
                            ASSERT_TRUE(p.show().isVisible()) << "no a-N view";
                            back(p);
                            ASSERT_TRUE(zemlo::testing::onScreen(&p.main(), what + ", after the view's Back"));
                            zemlo::testing::waitIdle(what + ", after the view's Back");
                            const QRect back = standing(&p.main(), what + ", after the view's Back");
                            picture("main_after_back");
                            EXPECT_EQ(back.topLeft(), moved) << what << ": after the view's Back it stands at "
                                                             << where(back) << ", not where the user left it";
                        }
                    }});
    return list;
}

class WindowMoves : public ::testing::TestWithParam<Path> {};

TEST_P(WindowMoves, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Moves, WindowMoves, ::testing::ValuesIn(movePaths()), testName);

} // namespace

} // namespace moves

} // namespace zemlo::paths
