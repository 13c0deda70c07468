#include "loading/display_menu.h"

namespace zemlo::loading {

DisplayMenuItems OpenFinalCrackMenu(model::ProgramState &s)
{
    s.displayMenu.source = model::DisplayMenuSource::FinalCrack;
    DisplayMenuItems items;
    items.caption[0] = "Final crack";
    items.caption[1] = "Final life";
    items.visible = {true, true, false, false};
    for (int i = 0; i < 4; ++i)
        items.checked[static_cast<std::size_t>(i)] = i == s.runSettings.endCriterion;
    return items;
}

void ClickDisplayMenuItem(model::ProgramState &s, int index, const DisplayMenuActions &actions)
{
    switch (s.displayMenu.source) {
    case model::DisplayMenuSource::FinalCrack:
        // The end criterion does not depend on the loading: no test of it here.
        if (index == 0 || index == 1) {
            s.runSettings.endCriterion = static_cast<model::int16>(index);
            if (actions.refreshMiscellanea)
                actions.refreshMiscellanea();
        }
        break;
    default:
        // The material and loading panes switch here once they are built.
        break;
    }
}

} // namespace zemlo::loading
