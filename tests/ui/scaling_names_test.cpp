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
// parts that hold them are still being built (none at present). Add a name
// only while its control is being built and remove it when the control
// lands; the test fails for a name that is listed but present, so the list
// only shrinks.
const std::set<std::string> kNotYetBuilt = {};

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
