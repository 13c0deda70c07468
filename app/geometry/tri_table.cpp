/*
 * Turns a cylinder side, a crack case and a list index into the t/Ri entries, the selected one and
 * its number. The four-entry lists are fixed text, and the number is read back out of the chosen
 * text, so the two cannot drift apart. Cases without a choice get a single entry whose value is
 * written beside it.
 */
#include "geometry/tri_table.h"

#include "model/geometry.h"
#include "platform/numbers/numtext.h"

namespace zemlo::geometry {

namespace {

const std::vector<std::string> &axialEntries()
{
    static const std::vector<std::string> e{"t/Ri = 0.1", "t/Ri = 0.25", "t/Ri = 0.5", "t/Ri = 1.0"};
    return e;
}

const std::vector<std::string> &circumferentialEntries()
{
    static const std::vector<std::string> e{"t/Ri = 0.1", "t/Ri = 0.2", "t/Ri = 0.4", "t/Ri = 0.6"};
    return e;
}

} // namespace

float tOverRiOfEntry(std::string_view entry)
{
    // "t/Ri = 0.25" leaves "0.25". An entry such as "t/Ri = 10.25" would be read as 0.25, so new
    // entries must keep their number within four characters.
    std::string_view tail = entry.size() > 4 ? entry.substr(entry.size() - 4) : entry;
    return static_cast<float>(platform::val(tail));
}

std::optional<TOverRiList> tOverRiList(model::int16 side, model::int16 cylinderCase, model::int16 listIndex)
{
    using model::CylinderCrackCase;
    using model::CylinderSide;
    if (side != CylinderSide::Internal && side != CylinderSide::External)
        return std::nullopt;
    const std::vector<std::string> *four = nullptr;
    switch (cylinderCase) {
    case CylinderCrackCase::AxialSemiElliptical: four = &axialEntries(); break;
    case CylinderCrackCase::DoubleAxial: break;
    case CylinderCrackCase::CircumferentialSemiElliptical: four = &circumferentialEntries(); break;
    case CylinderCrackCase::Circumferential:
        if (side == CylinderSide::External)
            four = &circumferentialEntries();
        break;
    default: return std::nullopt;
    }
    TOverRiList list;
    // A null pointer here means a valid case with one entry, since bad sides and cases have
    // already returned. The index is ignored, so one left over from a longer list does no harm.
    if (!four) {
        list.entries = {"t/Ri = 1.0"};
        list.selected = 0;
        list.value = 1.0f;
        return list;
    }
    // Guards the subscript below; both lists hold exactly four entries.
    if (listIndex < 0 || listIndex > 3)
        return std::nullopt;
    list.entries = *four;
    list.selected = listIndex;
    list.value = tOverRiOfEntry(list.entries[static_cast<std::size_t>(listIndex)]);
    return list;
}

} // namespace zemlo::geometry
