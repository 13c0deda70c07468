// The window paths of the crack-loading tables: the table editor that Data
// Services' Edit opens, a table saved and opened again, and a table chosen
// in US units.
#include "paths/steps.h"

#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zemlo::paths {

// Appends the window paths that drive the Data Services frame and the table editor in form_show by
// clicks, menu commands and file dialogs, then check both the windows and the program's state. The
// calls here only store the steps; each lambda runs later, when takePath has opened the job. The
// steps depend on their order: form_show has to be left before the next command goes to a menu of
// form_main.
void crackLoadingTablePaths(std::vector<Path> &list)
{
    // Data Services' OK into the table editor.
    list.push_back({"Analysis > Crack Loading... > Non-linear, Edit > OK > table editor > Cancel > Back", kPlate,
                    [](Program &p) {
                        // An ASSERT inside a helper returns from that helper alone. The wrapper
                        // ends the path too, so no later step uses a form_show that is not loaded.
                        ASSERT_NO_FATAL_FAILURE(openTableEditor(p));
                        act([&] { click(p.show().cmd_CLO_canc); });
                        EXPECT_TRUE(p.show().frm_diag2->isVisible()) << "Cancel of the edit leaves the editor";
                        command(&p.show(), {"mnu_return"}, "mnu_back");
                        EXPECT_FALSE(p.show().isVisible()) << "the table editor stays open after Back";
                        // frame() expects the frame to be shown, so it is called only if Back has
                        // left Data Services open; either outcome is accepted.
                        if (control(p, "frm_data_serv")->isVisible())
                            frame(p, "frm_data_serv", "cmd_data_cancel");
                    }});
    // A crack-loading table in x/t ending at 0.8, saved by Data Services and
    // opened again: the editor shows it in x/t, and Select takes it so.
    list.push_back({"Analysis > Crack Loading... > Non-linear, Save > file; Non-linear, Open > file > table editor > "
                    "Select",
                    kPlate, [](Program &p) {
                        // A reference to the live state, not a copy: the values set here are what
                        // Save writes, and the checks after Select read what the program put back.
                        model::CrackLoading &cl = p.state().crackLoading;
                        cl.name = "Bending";
                        cl.kind = model::CrackLoadingKind::Table;
                        // The two points stand at indices 1 and 2, so a count of 2 is also the
                        // last index used.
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
                        // The menu command is repeated only if saving has closed the frame; the
                        // options chosen next are on it.
                        if (!control(p, "frm_data_serv")->isVisible())
                            command(&p.main(), {"mnu_main(1)"}, "mnu_crack_load");
                        choose(p, "chk_nonlin");
                        choose(p, "chk_input");
                        // This must come after the save and before the load, or the checks for
                        // Relative would pass on the values set above.
                        cl.coordinateMode = cl.valueMode = model::TableMode::Absolute; // to see them come back
                        act([&] { click(control(p, "cmd_data_do")); }, {chooseFile(file)});
                        ASSERT_TRUE(p.forms().showLoaded() && p.show().isVisible()) << "no table editor";
                        EXPECT_TRUE(p.show().chk_Coor[1]->isChecked()) << "the co-ordinates are not x/t";
                        act([&] { click(p.show().cmd_CLO_OK); }); // "&Select"
                        EXPECT_FALSE(p.show().isVisible()) << "the table editor stays open after Select";
                        EXPECT_EQ(cl.coordinateMode, model::TableMode::Relative);
                        EXPECT_EQ(cl.valueMode, model::TableMode::Relative);
                        // A relative co-ordinate must not be scaled by a thickness on its way
                        // through the file and the editor.
                        EXPECT_DOUBLE_EQ(cl.x[2], 0.8);
                        if (control(p, "frm_data_serv")->isVisible())
                            frame(p, "frm_data_serv", "cmd_data_cancel");
                    }});
}

// Compares two runs in US units, with a table chosen in between, to show that the displayed C is
// not read back into the stored one.
void tableInUsUnitsPaths(std::vector<Path> &list)
{
    // In US units a table chosen in Data Services leaves the material as it was.
    list.push_back({"Settings > Units > US, Run > Calculate, Crack Loading... > Non-linear, Open > table > Select, Run > Calculate", kPlate,
                    [](Program &p) {
                        command(&p.main(), {"mnu_main(2)", "mnu_UN"}, "mnu_units(1)");
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        // Copied by value, since the second run writes its own life into
                        // runResult.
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
                        // With n = 3, 6.9E-12 is multiplied by 1.0988 cubed (ksi root inch to MPa
                        // root metre) and divided by 0.0254 (inch to metre), giving 3.604E-10.
                        EXPECT_EQ(c->text().toStdString(), "3.604E-10");
                        command(&p.main(), {"mnu_main(3)"}, "mnu_calculate");
                        // Compared exactly on purpose: converting the box's four digits back would
                        // give about 6.8995E-12, not the stored value.
                        EXPECT_EQ(p.state().nominal.c, 6.9e-12) << "the run read the C box as typed";
                        // The new table may change the life, so only a lower bound is set. Reading
                        // 3.604E-10 as an SI value would make C about 52 times larger and the life
                        // shorter in proportion, far below half.
                        EXPECT_GT(p.state().runResult.life[model::LifeUnit::Cycles], 0.5 * life);
                        if (p.forms().showLoaded() && p.show().isVisible())
                            command(&p.show(), {"mnu_return"}, "mnu_back");
                    }});
}

} // namespace zemlo::paths
