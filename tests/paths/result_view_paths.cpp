// The window paths of the result views of form_show: the a-N view, its list
// and the a-K diagram and list by the pop-up, their commands, the panes
// after the view, and the SIF table list and diagram of the K-a target.
#include "paths/steps.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QImage>
#include <QLineEdit>
#include <QMargins>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zemlo::paths {

namespace {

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

} // namespace

void anViewPaths(std::vector<Path> &list)
{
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
                        // The a-K list is modal, as every numeric list.
                        command(&p.show(), {"mnu_prt1"}, "mnu_an_list", {modalWindow("form_show", [&p](QWidget *w) {
                                    expectModalOver(w, &p.main());
                                    EXPECT_TRUE(p.show().List1->isVisible()) << "no a-K list";
                                    act([&] { click(p.show().cmd_draw); }, {modalDiagram(p)});
                                })});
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
                        // The picture is of the window's outside: its client
                        // area and the frame the window system reports round
                        // it now (none without a window manager).
                        const QImage bitmap(QString::fromStdString(p.file("view.bmp")));
                        const QWindow *window = p.show().windowHandle();
                        ASSERT_NE(window, nullptr);
                        const QMargins frame = windowManagerRuns() ? window->frameMargins() : QMargins();
                        EXPECT_EQ(bitmap.size(), p.show().size().grownBy(frame))
                            << "the picture is not of the window's outside";
                        back(p);
                    }});
    list.push_back({"a-N view > Results > Print Setup... > Cancel > Back", kPlate, [](Program &p) {
                        openAnView(p);
                        command(&p.show(), {"mnu_prt1"}, "mnu_prtopt", {cancelDialog("the printer dialog")});
                        if (p.show().isVisible())
                            back(p);
                    }});
}

void anViewBackPaths(std::vector<Path> &list)
{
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
}

void sifListPaths(std::vector<Path> &list)
{
    // The K-a target: the SIF table list after the run, the SIF diagram by Draw.
    list.push_back({"Define Problem > K-a Diagram > OK, Calculate > SIF list > Draw > SIF diagram > Back", kPlate,
                    [](Program &p) {
                        calculateSifList(p, [&p](ui::FormShow &list) {
                            act([&] { click(list.cmd_draw); }, {modalDiagram(p)});
                        });
                        EXPECT_FALSE(p.show().isVisible());
                    }});
}

} // namespace zemlo::paths
