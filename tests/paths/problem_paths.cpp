// The window paths of the problem's definition: the geometry frame and its
// view, the frames of the Analysis and Settings menus with their Cancel and
// OK, the material and loading databases of Data Services, the pop-up menus
// of the panes, the settings, the K-a target's step and the values typed in
// US units, and where the focus of form_main goes after a frame or a view.
#include "paths/steps.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zemlo::paths {

namespace {

// Data Services of the Analysis menu's `item`, Browse chosen and OK.
void browseDatabase(Program &p, const char *item)
{
    command(&p.main(), {"mnu_main(1)"}, item);
    choose(p, "chk_Input_Dbase");
    act([&] { click(control(p, "cmd_data_do")); });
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

} // namespace

void geometryAndFramePaths(std::vector<Path> &list)
{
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
}

void databasePaths(std::vector<Path> &list)
{
    // Data Services: each kind, its OK into the database frames (the table
    // editor: see table_paths.cpp).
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
    // The Data Services frame stays beneath a database frame that its browse
    // opened; its "&Cancel" must not answer Alt+C beside the database
    // frame's "&Close" (the letter would only move the focus between them).
    for (const auto &[words, item, name] : std::vector<std::tuple<const char *, const char *, const char *>>{
             {"Analysis > Loading Data... > Browse, OK > loading database > Alt+C", "mnu_loading", "frm_Load_Dbase"},
             {"Analysis > Material Data... > Browse, OK > material database > Alt+C", "mnu_fatigue",
              "frm_Fatigue_Dbase"}})
        list.push_back({words, kWelded, [item, name](Program &p) {
                            browseDatabase(p, item);
                            QWidget *f = control(p, name);
                            ASSERT_TRUE(f->isVisible()) << name;
                            expectNoSharedAccelerators(&p.main(), std::string("form_main under ") + name);
                            ASSERT_TRUE(zemlo::testing::activate(f, name));
                            act([&] { key(f, Qt::Key_C, Qt::AltModifier); });
                            // The letter clicks its button as a press does, a moment later.
                            zemlo::testing::waitFor([f] { return !f->isVisible(); }, "Alt+C closing the frame");
                            EXPECT_FALSE(f->isVisible())
                                << name << " stays open after Alt+C (focus on "
                                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                : std::string("nothing"))
                                << ")";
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
}

void paneAndSettingsPaths(std::vector<Path> &list)
{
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
}

void geometryClassAndOkPaths(std::vector<Path> &list)
{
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
}

void typedStepAndFocusPaths(std::vector<Path> &list)
{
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
                        // The SIF list is modal: it goes back with its Back.
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate", {modalWindow("form_show", [](QWidget *w) {
                                    EXPECT_TRUE(static_cast<ui::FormShow *>(w)->List1->isVisible()) << "no SIF list";
                                    menu(w, {"mnu_return"}, "mnu_back");
                                })});
                        EXPECT_TRUE(std::filesystem::exists(table)) << "no a-K table";
                        EXPECT_FALSE(p.show().isVisible()) << "the SIF list stays after its Back";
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
                        command(&p.main(), {"mnu_main(3)", "mnu_aN_wrt"}, "mnu_aN_write(0)",
                                {chooseFile(p.file("run.pro"))});
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        if (p.forms().showLoaded() && p.show().isVisible())
                            back(p);
                        command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {chooseFile(p.file("run.pro"))});
                        ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no a-N view";
                        back(p);
                        expectQuietFocus(p);
                        command(&p.main(), {"mnu_main(4)"}, "mnu_aN_op", {cancelFileDialog()});
                        expectQuietFocus(p);
                    }});
}

} // namespace zemlo::paths
