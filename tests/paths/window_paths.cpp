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
#include "paths/user.h"

#include "platform/gui/painter_surface.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace zemlo::paths {

namespace {

// The sample jobs of data/.
constexpr const char *kPlate = "plate_surface_crack.prs";
constexpr const char *kCylinder = "cylinder_surface_crack.prs";
constexpr const char *kWelded = "welded_joint_spectrum.prs";
constexpr const char *kProbabilistic = "probabilistic_plate.prs";

struct Path {
    const char *name;
    const char *job;
    std::function<void(Program &)> take;
};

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

class WindowPaths : public ::testing::TestWithParam<Path> {
protected:
    static void SetUpTestSuite()
    {
        std::signal(SIGSEGV, died);
        std::signal(SIGABRT, died);
        std::signal(SIGALRM, died);
    }
    static void TearDownTestSuite() { alarm(0); }
};

TEST_P(WindowPaths, Take)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    const Path &path = GetParam();
    std::snprintf(currentPath, sizeof currentPath, "%s (%s)", path.name, path.job);
    alarm(120);
    Program p;
    openJob(p, path.job);
    ASSERT_FALSE(HasFailure()) << "the job did not open";
    path.take(p);
    expectNothingLeftOpen(p.forms());
    alarm(0);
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

INSTANTIATE_TEST_SUITE_P(Paths, WindowPaths, ::testing::ValuesIn(paths()), testName);

} // namespace

} // namespace zemlo::paths
