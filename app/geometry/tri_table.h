#pragma once
// The t/Ri choices of a cylinder crack: the entries that the geometry view's
// list offers for a side and crack case, the entry chosen by a list index and
// its value. One table for the sketch, the list and the geometry commit.
#include "model/common.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemlo::geometry {

struct TOverRiList {
    std::vector<std::string> entries; // "t/Ri = 0.1", ...; one entry for the through cracks
    model::int16 selected = 0;        // the entry chosen
    float value = 1.0f;               // t/Ri of that entry
};

// The list of a cylinder side (Internal 1, External 2) and crack case (1 to 4)
// with the entry at `listIndex` chosen. The internal double axial and full
// circumferential cracks and the external axial through crack offer the one
// entry "t/Ri = 1.0", chosen whatever the index. Empty for a side or case out
// of range, and for an index outside 0 to 3 where the list has four entries.
std::optional<TOverRiList> tOverRiList(model::int16 side, model::int16 cylinderCase, model::int16 listIndex);

// The value of an entry: the number in its last four characters (" 0.1" of
// "t/Ri = 0.1" gives 0.1), in single precision.
float tOverRiOfEntry(std::string_view entry);

} // namespace zemlo::geometry
