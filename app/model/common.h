#pragma once
// Shared conventions of the model records; see README.md in this folder.
//
// Index rule: arrays are indexed as their records define them. An array
// "1 to N" is declared with N + 1 elements and element 0 stays unused.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zemlo::model {

using int16 = std::int16_t;
using int32 = std::int32_t;

// Where the current material or loading came from.
struct DataSource {
    enum : int16 { Database = 1, Keyboard = 2 };
};

} // namespace zemlo::model
