#pragma once
// Small helpers that many subsystems call.
#include <cstdint>
#include <utility>

namespace zemlo::engine {

// The end of a run whose life goes beyond the 32-bit counters of cycles and
// blocks: an Overflow with a text of its own.
inline constexpr const char *kLifeBeyondCount =
    "The life exceeds the 2147483647 cycles (or blocks) that can be counted.";
// `value` as a 32-bit count; the error above when it cannot be held.
std::int32_t lifeCount(double value);

// Exchanges two values through a temporary.
template <typename T> void SwapValues(T &first, T &second)
{
    T temporary = first;
    first = second;
    second = temporary;
}

} // namespace zemlo::engine
