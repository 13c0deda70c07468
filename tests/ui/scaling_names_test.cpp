// Every control that the scaling tables name exists on form_main: a table
// name the window lacks is passed over silently at start-up, so a renamed or
// forgotten control would keep its design size on every screen.
#include "ui_fixture.h"

#include "layout/gui/scaling_window.h"
#include "layout/scaling.h"
#include "platform/gui/controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace zemlo;

namespace {

// Controls of the tables that the window does not have yet, because the
// frames that hold them are still being built: the material database frame
// and a caption of the loading stress entry. Remove a name here when its control lands;
// the test fails for a name that is listed but present, so the list only
// shrinks.
const std::set<std::string> kNotYetBuilt = {
    // The material database frame (frm_Fatigue_Dbase): its buttons, boxes,
    // labels, the set grid Text2..Text9 with its lines, and the tag dN_distr(9).
    "cmd_Fatigue_Db_Cancel", "cmd_Fatigue_Db_Del", "cmd_Fatigue_Db_More", "cmd_Fatigue_Db_Prev",
    "cmd_fatigue_Db_Next", "cmd_fatigue_Db_OK", "txt_Fatigue_Db", "Txt1_Fatigue_DB", "refer_txt", "Label21",
    "Line1", "Line2", "Line6", "Line7", "Line5(0)", "dN_distr(9)", "DB_CGlaw(0)", "DB_CGlaw(1)", "Label20(0)",
    "Label20(1)", "Label20(2)", "Label20(3)", "Label22(0)", "Label22(1)", "Label22(2)", "Label22(3)",
    "Label22(4)", "Label22(5)", "Label22(6)", "Label22(7)", "Label28(0)", "Label28(1)", "Label28(2)",
    "Line3(0)", "Line3(1)", "Line3(2)", "Line3(3)", "Line3(4)", "Line3(5)", "Line3(6)", "Line3(7)", "Line3(8)",
    "Text2(0)", "Text2(1)", "Text2(2)", "Text2(3)", "Text2(4)", "Text2(5)", "Text3(0)", "Text3(1)", "Text3(2)",
    "Text3(3)", "Text3(4)", "Text3(5)", "Text4(0)", "Text4(1)", "Text4(2)", "Text4(3)", "Text4(4)", "Text4(5)",
    "Text5(0)", "Text5(1)", "Text5(2)", "Text5(3)", "Text5(4)", "Text5(5)", "Text6(0)", "Text6(1)", "Text6(2)",
    "Text6(3)", "Text6(4)", "Text6(5)", "Text7(0)", "Text7(1)", "Text7(2)", "Text7(3)", "Text7(4)", "Text7(5)",
    "Text8(0)", "Text8(1)", "Text8(2)", "Text8(3)", "Text8(4)", "Text8(5)", "Text9(0)", "Text9(1)", "Text9(2)",
    "Text9(3)", "Text9(4)", "Text9(5)",
    // The fourth scaling-factor caption of the loading stress entry.
    "SHscal(3)",
};

std::string key(const std::string &name, int index)
{
    return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

} // namespace

TEST(ScalingTables, EveryNamedControlIsOnTheMainWindow)
{
    ui::testing::LoadedMainWindow p;
    layout::gui::WidgetScalingTarget window(&p.main);
    std::set<std::string> missing, listedButPresent;
    for (const layout::ScalingMember &member : layout::scalingMembers())
        for (const layout::ScaleStep &step : layout::scaleTableOf(member.name))
            for (int i = step.first; i <= step.last; ++i)
                for (const layout::ScaleControl &c : step.controls) {
                    if (c.onlyAt >= 0 && c.onlyAt != i)
                        continue;
                    const std::string k = key(c.name, i);
                    const bool present = window.has(c.name, i);
                    if (!present && !kNotYetBuilt.count(k))
                        missing.insert(std::string(member.name) + ": " + k);
                    if (present && kNotYetBuilt.count(k))
                        listedButPresent.insert(k);
                }
    for (const std::string &m : missing)
        ADD_FAILURE() << "not on form_main: " << m;
    for (const std::string &k : listedButPresent)
        ADD_FAILURE() << "built now, take it off the list: " << k;
}
