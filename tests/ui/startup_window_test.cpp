/*
 * Checks the state that load() leaves behind, in the program state and in the widgets, then the
 * geometry of the main window and the separation of names between the windows. The tests build
 * their own Program and call load() on the main window first, because the factors, colours and
 * secondary windows they inspect are set up by then. Geometry is compared in twips, 15 to a pixel.
 * The last test relies on the second window and the about box being Qt children of the main
 * window, which is what lets a careless lookup stray into them.
 */
#include "ui_fixture.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "shell/startup.h"
#include "platform/gui/build.h"
#include "mainwindow/gui/window_mirror.h"
#include "mainwindow/main_window_model.h"
#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <map>

using namespace zemlo;
using namespace zemlo::ui;
using namespace zemlo::platform::gui;
using zemlo::ui::testing::Program;

TEST(StartupWindow, DefaultsReadBackFromTheModelAndTheControls)
{
    Program p;
    FormMain &w = p.forms->main();
    w.load();
    const model::ProgramState &s = p.state;

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(s.uiState.idle, 1);
    EXPECT_EQ(s.uiState.toolTipMode, 0);
    EXPECT_EQ(s.analysisOptions.growthMethod, 3);
    // The two option sets start with different values, 3 above and 1 here, so a start-up step that
    // copied one over the other would fail this pair.
    EXPECT_EQ(s.pendingOptions.growthMethod, 1);
    EXPECT_EQ(s.mcsOptions.sampleSize, 10000);
    EXPECT_EQ(s.colours.geometry, 8454016); // a display of more than 256 colours
    EXPECT_EQ(s.units.lengthFactor, 1.0f);  // no settings file: SI
    EXPECT_EQ(s.dataPaths.workFolder, shell::withTrailingSeparator(s.dataPaths.currentFolder));

    // Control texts.
    const QString mark = QString::fromStdString(shell::noDistributionMark());
    EXPECT_EQ(mark, QString::fromUtf8("{\u2013}"));
    struct Text { const char *name; int index; QString text; };
    // An index of -1 means a control outside any control array; 0 and above pick the element, so
    // "load_distr" with 3 is load_distr(3).
    const Text texts[] = {
        {"No_simult", -1, "10000"}, {"txt_wrt", -1, "10000"},   {"dN_CGlaw", 1, "of  3"},
        {"load_distr", 0, mark},    {"load_distr", 3, mark},   {"dN_distr", 8, mark},
        {"Crack_distr", 1, mark},
    };
    for (const auto &t : texts)
        EXPECT_EQ(controlText(w.control(t.name, t.index)), t.text) << t.name << t.index;
    EXPECT_EQ(w.control("cmd_analysis_next")->toolTip(), "Check the Input Parameters");

    // Disabled commands.
    for (const char *name : {"mnu_form", "mnu_prnsum", "mnu_calculate", "mnu_calculations", "mnu_fatigue",
                             "mnu_loading", "mnu_crack_load", "mnu_aN_wrt", "mnu_main(3)"})
        EXPECT_FALSE(w.action(name)->isEnabled()) << name;
    EXPECT_TRUE(w.action("mnu_target")->isEnabled());
    EXPECT_FALSE(w.control("chk_rnf_cyc")->isEnabled());
    EXPECT_FALSE(w.control("chk_equ_stress")->isEnabled());
    EXPECT_FALSE(qobject_cast<QCheckBox *>(w.control("Chk_JX"))->isChecked());
    // Menu marks: tool tips shown, SI units.
    EXPECT_TRUE(w.action("mnu_tool(0)")->isChecked());
    EXPECT_FALSE(w.action("mnu_tool(1)")->isChecked());
    EXPECT_TRUE(w.action("mnu_units(0)")->isChecked());
    EXPECT_FALSE(w.action("mnu_units(1)")->isChecked());

    // The second window and the about box are loaded and hidden.
    ASSERT_TRUE(p.forms->showLoaded());
    ASSERT_TRUE(p.forms->aboutLoaded());
    // Asking for a window that is not loaded creates it, so the two loaded checks above must come
    // before show() and about() are called; after them they would pass whatever start-up did.
    FormShow &second = p.forms->show();
    EXPECT_FALSE(second.isVisible());
    EXPECT_FALSE(p.forms->about().isVisible());
    EXPECT_FALSE(second.action("mnu_prt_form")->isEnabled());
    EXPECT_EQ(second.Comb_geom->currentIndex(), 0);
    EXPECT_EQ(second.geom_distr->text(), mark);

    // Pane colours painted.
    EXPECT_EQ(backColour(w.control("pic_geom")), 8454016);
    // Three default colours are spread over both windows: 8454016 also on CLOt(2) and txt_geom[6],
    // 8454143 on dNCt and Graphics[1], 16777088 on Subjt and pic_diag.
    EXPECT_EQ(backColour(w.control("dNCt")), 8454143);
    EXPECT_EQ(backColour(w.control("CLOt", 2)), 8454016);
    EXPECT_EQ(backColour(w.control("Subjt")), 16777088);
    EXPECT_EQ(backColour(w.Graphics[1]), 8454143);
    EXPECT_EQ(backColour(second.pic_diag), 16777088);
    EXPECT_EQ(backColour(second.txt_geom[6]), 8454016);
}

TEST(StartupWindow, WindowSizeAndLayoutFactorsReadBackFromTheWindow)
{
    struct Case { int px, py; };
    const Case screens[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}, {1280, 800}};
    for (const auto &c : screens) {
        // A fresh Program for each screen size, so no factor or placement carries over from the
        // case before.
        Program p(c.px, c.py);
        FormMain &w = p.forms->main();
        w.load();
        // The placement is asked for in twips: a screen of 1024 x 768 pixels goes in as 15360 x
        // 11520.
        shell::MainWindowPlacement want = shell::mainWindowPlacement(c.px * 15.0f, c.py * 15.0f);
        // Qt sizes are whole pixels: within 15 twips.
        EXPECT_NEAR(p.state.layoutScale.x * 12000, want.width, 15) << c.px;
        // The factors are 1 for a window of 12000 x 9000 twips (800 x 600 pixels), so multiplying
        // back gives the window size. The tolerance is one pixel.
        EXPECT_NEAR(p.state.layoutScale.y * 9000, want.height, 15) << c.px;
        EXPECT_FLOAT_EQ(twLeft(&w), want.left) << c.px; // the window manager may move it
        EXPECT_FLOAT_EQ(twTop(&w), want.top) << c.px;
        // The frames are placed with the factors read back.
        const float x = p.state.layoutScale.x;
        // Expected positions use the factor from the state, not want.width / 12000: the two can
        // differ by the pixel rounding, which the exact float comparison would not forgive.
        EXPECT_FLOAT_EQ(twLeft(w.control("frm_analysis")), 1250 * x) << c.px;
        EXPECT_FLOAT_EQ(twWidth(w.control("frm_settings")), 5415 * x) << c.px;
    }
}

TEST(StartupWindow, ResizeKeepsTheTitleLabelsCentred)
{
    Program p;
    FormMain &w = p.forms->main();
    w.load();
    for (int width : {640, 1000}) {
        w.resize(width, 500);
        for (int i = 1; i <= 4; ++i) {
            QWidget *title = w.control(QString("Label%1").arg(i));
            // Compares centres, so the label's own width does not matter: at 640 pixels the middle
            // is 640 * 15 / 2 = 4800 twips.
            EXPECT_NEAR(twLeft(title) + twWidth(title) / 2, width * 15.0 / 2, 0.5) << i;
        }
    }
}

// The window code of the subsystems finds the controls of a window by name
// (and index in a control array) in the window's client area: each name there
// names one widget, and a name that both windows use finds each window's own
// (form_show and the about box are Qt children of form_main). Every way of
// looking a name up on form_main finds none of the other windows' objects.
TEST(StartupWindow, EachControlNameOnAWindowNamesOneWidget)
{
    Program p;
    FormMain &w = p.forms->main();
    w.load();
    FormShow &show = p.forms->show();
    for (QMainWindow *window : {static_cast<QMainWindow *>(&w), static_cast<QMainWindow *>(&show)}) {
        std::map<QString, int> count;
        // Searches from the central widget because form_show and the about box hang below
        // form_main itself; a search from the window would count their controls too. Unnamed
        // widgets and Qt's internal "qt_" ones are left out, since their names may repeat.
        for (const QWidget *c : window->centralWidget()->findChildren<QWidget *>())
            if (!c->objectName().isEmpty() && !c->objectName().startsWith("qt_"))
                ++count[c->objectName()];
        for (const auto &[name, n] : count)
            EXPECT_EQ(n, 1) << window->objectName().toStdString() << ": " << name.toStdString();
    }
    std::map<QString, int> actions;
    // This search does start at the window and so reaches the actions of its child windows;
    // ownedBy() drops those, or mnu_hlp_cont would be counted twice.
    for (const QAction *a : w.findChildren<QAction *>())
        if (!a->objectName().isEmpty() && platform::gui::ownedBy(a, w))
            ++actions[a->objectName()];
    for (const auto &[name, n] : actions)
        EXPECT_EQ(n, 1) << "action " << name.toStdString();
    // Help > Contents and Copy Screen are on both windows: each finds its own.
    for (const char *name : {"mnu_hlp_cont", "mnu_CopyScreen"}) {
        EXPECT_TRUE(platform::gui::ownedBy(w.action(name), w)) << name;
        EXPECT_TRUE(platform::gui::ownedBy(platform::gui::findAction(show, name), show)) << name;
        EXPECT_NE(w.action(name), platform::gui::findAction(show, name)) << name;
    }
    for (const char *name : {"pic_geom", "pic_CLO", "Label1"}) {
        EXPECT_EQ(platform::gui::find(w, name), w.control(name)) << name;
        EXPECT_TRUE(w.centralWidget()->isAncestorOf(platform::gui::find(w, name))) << name;
        EXPECT_TRUE(show.centralWidget()->isAncestorOf(platform::gui::find(show, name))) << name;
    }

    FormAbout &about = p.forms->about();
    // Walks up the parent chain and counts the root itself as under the root; a null object is
    // under nothing.
    auto under = [](const QObject *o, const QObject *root) {
        for (; o; o = o->parent())
            if (o == root)
                return true;
        return false;
    };
    // Null is not elsewhere: a lookup on form_main may find nothing or its own object, but not one
    // of the other windows'.
    auto elsewhere = [&](const QObject *o) { return o && (under(o, &show) || under(o, &about)); };
    mainwindow::MainWindowModel adopted;
    mainwindow::gui::WindowMirror mirror(adopted, &w, w.client());
    // Must run before the loop, which asks the mirror and its model about names after the main
    // window has been taken in.
    mirror.adoptWindow();
    int names = 0;
    for (QWidget *other : {static_cast<QWidget *>(&show), static_cast<QWidget *>(&about)}) {
        // Precondition of the loop below: if the windows were not children of form_main, searches
        // through its children could not reach them and the checks would prove nothing.
        ASSERT_EQ(other->parent(), &w);
        for (const QObject *o : other->findChildren<QObject *>()) {
            const QString name = o->objectName();
            if (name.isEmpty() || name.startsWith("qt_"))
                continue;
            ++names;
            const std::string at = name.toStdString();
            EXPECT_FALSE(elsewhere(platform::gui::find(w, name))) << at;
            EXPECT_FALSE(elsewhere(w.control(name))) << at;
            EXPECT_FALSE(elsewhere(platform::gui::control(&w, name))) << at;
            EXPECT_FALSE(elsewhere(platform::gui::findAction(w, name))) << at;
            EXPECT_FALSE(elsewhere(platform::gui::findMenu(w, name))) << at;
            EXPECT_FALSE(elsewhere(platform::gui::ownChild<QObject>(w, name))) << at;
            EXPECT_FALSE(elsewhere(w.action(name))) << at;
            EXPECT_FALSE(elsewhere(mirror.widget(at))) << at;
            EXPECT_FALSE(elsewhere(mirror.action(at))) << at;
            // The main window's model takes in only the main window's names.
            if (!platform::gui::ownChild<QObject>(w, name)) {
                // Asked only for names form_main lacks; a shared one such as mnu_hlp_cont may
                // rightly be known from form_main's own object.
                EXPECT_FALSE(adopted.known(at)) << at;
            }
        }
    }
    // Guards against an empty pass: with few or no named children the loop above would succeed
    // without testing much.
    EXPECT_GT(names, 100);
    // The reverse direction, by listing instead of by name, so objects without a name are covered
    // as well.
    for (const QObject *o : platform::gui::ownChildren<QObject>(w))
        EXPECT_FALSE(elsewhere(o)) << o->objectName().toStdString();
}
