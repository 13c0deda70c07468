// The watch each window keeps on its frame while a window manager takes it
// on (it fits the client area inside the frame once drawn): it ends as soon
// as the window stands framed on the screen, and never starts where no
// window manager runs (no frame is ever drawn there), so that the program
// is idle once its windows stand, whatever the load. Under a window manager
// the window is still fitted to the size and place its view asks.
#include "paths/steps.h"
#include "paths/window_manager.h"
#include "support/test_user.h"

#include "platform/gui/controls.h"
#include "ui/form_main.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace zemlo::paths {

// Apart from the names of the other path files, with which a unit may hold it.
namespace frame_watch {

namespace {

// The frame watch of window `w`, when it has one.
QTimer *frameWatchOf(QWidget *w)
{
    QObject *fit = w->findChild<QObject *>("frameFit", Qt::FindDirectChildrenOnly);
    return fit ? fit->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::string sizeText(QSize s) { return std::to_string(s.width()) + " x " + std::to_string(s.height()); }

// The windows of the program shown whose frame watch runs.
std::string watchedWindows()
{
    std::string names;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (QTimer *t = top->isVisible() ? frameWatchOf(top) : nullptr; t && t->isActive())
            names += (names.empty() ? "" : ", ") + zemlo::testing::describe(top);
    return names;
}

// The frame watches once `window` stands on the screen: none running without
// a window manager; with one, the watch of `window` ends once it stands
// framed (its frame known, it is fitted: it has no more to watch), and the
// window stands at the size and place its view asks.
void expectWatchEnded(QWidget *window, const std::string &view)
{
    ASSERT_TRUE(zemlo::testing::onScreen(window, view));
    if (!windowManagerRuns()) {
        EXPECT_EQ(watchedWindows(), "") << view << " stands on a screen that no window manager frames, and the "
                                        << "frame watch of these windows runs";
        return;
    }
    QPointer<QTimer> watch = frameWatchOf(window);
    ASSERT_TRUE(watch) << view << " has no frame fit";
    zemlo::testing::waitFor([&] { return !watch || !watch->isActive(); },
                            "the frame watch of " + view + " to end once it stands framed");
    expectStoredOutside(window, view);
}

std::vector<Path> watchPaths()
{
    return {
        {"Help > About ZEMLO...: its frame watch ends once it stands framed, and never runs without a window "
         "manager > Return",
         kPlate,
         [](Program &p) {
             expectWatchEnded(&p.main(), "form_main");
             command(&p.main(), {"mnu_main(6)"}, "mnu_about");
             ASSERT_TRUE(p.forms().aboutLoaded());
             QPointer<QWidget> about = &p.forms().about();
             expectWatchEnded(about, "the About box");
             ASSERT_TRUE(zemlo::testing::activate(about, "the About box for its Return"));
             key(about, Qt::Key_Return);
             zemlo::testing::waitFor([&] { return about.isNull() || !about->isVisible(); },
                                     "Return to close the About box");
             EXPECT_TRUE(zemlo::testing::waitIdle("once the About box is closed by Return"));
         }},
        {"Result > Open File... (a-N view) > Back: the second window's frame watch ends once it stands framed, "
         "and never runs without a window manager",
         kPlate,
         [](Program &p) {
             openAnView(p);
             expectWatchEnded(&p.show(), "the a-N view");
             back(p);
             expectWatchEnded(&p.main(), "form_main after the a-N view's Back");
             EXPECT_TRUE(zemlo::testing::waitIdle("after the a-N view's Back"));
         }},
        // A view that sets a window's width and then its height sizes it
        // twice before the window system reports either: the first report
        // comes while the second size is already on the screen. The window
        // stands at the size asked all the same (no frame is read into the
        // difference where no window manager draws one).
        {"form_main sized by its view twice in a row, then back: stands at each size asked", kPlate,
         [](Program &p) {
             using namespace platform::gui;
             QWidget *main = &p.main();
             expectWatchEnded(main, "form_main");
             const float width = twWidth(main), height = twHeight(main);
             for (const auto &[w, h, view] : {std::tuple{width - 1500.0f, height - 1200.0f, "form_main made smaller"},
                                              std::tuple{width, height, "form_main sized back"}}) {
                 setTwWidth(main, w);
                 setTwHeight(main, h);
                 EXPECT_TRUE(zemlo::testing::waitIdle(std::string("once ") + view));
                 expectStoredOutside(main, view);
                 EXPECT_EQ(watchedWindows(), "") << view;
             }
         }},
        // A view hides a window and places it anew at once; the window
        // manager lets it go only then, and the X server reports where it
        // left it, unframed, after the new place (which Qt keeps to itself
        // while the window is hidden). The window shows there and, on a busy
        // machine, is framed before the program reads an event: the frame
        // fit puts the frame's corner where the view asks, counting the
        // frame the window system reports now.
        {"Result > Open File... (a-N view), hidden and placed anew, let go by the window manager, then shown "
         "and framed while the program is busy: stands where its view asks > Back",
         kPlate,
         [](Program &p) {
             using namespace platform::gui;
             openAnView(p);
             QWidget *view = &p.show();
             expectWatchEnded(view, "the a-N view");
             const QString id = QString::number(view->winId());
             // Hidden and placed anew at once, as a view does; the program
             // reads no event until the window manager has let it go.
             view->hide();
             setTwGeometry(view, twLeft(view) + 900.0f, twTop(view) + 600.0f, twWidth(view) - 1800.0f,
                           twHeight(view) - 1200.0f);
             QDeadlineTimer letGo(zemlo::testing::kWaitMs);
             QString frame, state;
             while (!letGo.hasExpired() &&
                    !(zemlo::testing::runXTool("xwininfo", {"-id", id, "-children"}, &state) &&
                      state.contains("Parent window id") && state.contains("(the root window)")))
                 ;
             ASSERT_FALSE(letGo.hasExpired()) << "the a-N view let go by the window manager";
             EXPECT_TRUE(zemlo::testing::waitIdle("once the a-N view is hidden"));
             view->show();
             // The program reads no event until the X server has the window
             // framed and on the screen.
             QDeadlineTimer bound(zemlo::testing::kWaitMs);
             while (!bound.hasExpired() &&
                    !(zemlo::testing::runXTool("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}, &frame) &&
                      frame.contains('=') &&
                      zemlo::testing::runXTool("xwininfo", {"-id", id}, &state) && state.contains("IsViewable")))
                 ;
             ASSERT_FALSE(bound.hasExpired()) << "the a-N view framed and on the screen: waited "
                                              << zemlo::testing::kWaitMs << " ms";
             expectStoredOutside(view, "the a-N view placed anew and shown again");
             back(p);
         },
         false, true},
        // A window manager that has quit leaves its marks behind: the root
        // window still says which hints it honours, a window still carries
        // the frame widths it was told. With no window manager on the
        // display no window has a frame whatever those say: form_main placed
        // again by its view keeps the size asked, and no watch starts.
        {"form_main placed again among the marks a window manager left when it quit: keeps the size asked",
         kPlate,
         [](Program &p) {
             if (windowManagerRuns())
                 return;
             using namespace platform::gui;
             QWidget *main = &p.main();
             ASSERT_TRUE(zemlo::testing::onScreen(main, "form_main"));
             const QString id = QString::number(main->winId());
             struct Marks {
                 QString window;
                 ~Marks()
                 {
                     zemlo::testing::runXTool("xprop", {"-root", "-remove", "_NET_SUPPORTED"});
                     zemlo::testing::runXTool("xprop", {"-id", window, "-remove", "_NET_FRAME_EXTENTS"});
                 }
             } marks{id};
             std::string error;
             ASSERT_TRUE(zemlo::testing::runXTool(
                 "xprop", {"-root", "-f", "_NET_SUPPORTED", "32a", "-set", "_NET_SUPPORTED", "_NET_FRAME_EXTENTS"},
                 nullptr, &error))
                 << error;
             ASSERT_TRUE(zemlo::testing::runXTool(
                 "xprop", {"-id", id, "-f", "_NET_FRAME_EXTENTS", "32c", "-set", "_NET_FRAME_EXTENTS", "6,6,28,6"},
                 nullptr, &error))
                 << error;
             EXPECT_TRUE(zemlo::testing::waitIdle("once form_main carries a left frame's widths"));
             const QSize asked(static_cast<int>(std::lround(outerWidthTwips(main) / designTwipsPerPixel)),
                               static_cast<int>(std::lround(outerHeightTwips(main) / designTwipsPerPixel)));
             setTwGeometry(main, twLeft(main), twTop(main), twWidth(main), twHeight(main));
             EXPECT_TRUE(zemlo::testing::waitIdle("once form_main is placed again"));
             EXPECT_EQ(sizeText(main->size()), sizeText(asked)) << "form_main placed again without a window manager";
             EXPECT_EQ(watchedWindows(), "") << "form_main placed again without a window manager";
         }},
    };
}

class FrameWatch : public ::testing::TestWithParam<Path> {};

TEST_P(FrameWatch, Take) { takePath(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Watch, FrameWatch, ::testing::ValuesIn(watchPaths()), testName);

} // namespace

} // namespace frame_watch

} // namespace zemlo::paths
