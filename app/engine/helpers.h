#pragma once
// Small helpers that many subsystems call.
#include "platform/numbers/errors.h"

#include <cstdint>
#include <utility>

namespace zemlo::engine {

// The end of a run whose life goes beyond the 32-bit counters of cycles and
// blocks. It is an Overflow by its number (error 6, as callers and the
// stored results know it) with a text of its own, and an error of its own
// type, so that a Monte Carlo pass tells it from any other overflow by what
// it is, not by what it says.
inline constexpr const char *kLifeBeyondCount =
    "The life exceeds the 2147483647 cycles (or blocks) that can be counted.";
class LifeBeyondCount : public platform::RuntimeError {
public:
    LifeBeyondCount() : platform::RuntimeError(platform::ErrorCode::Overflow, kLifeBeyondCount) {}
};
// `value` as a 32-bit count; LifeBeyondCount when it cannot be held.
std::int32_t lifeCount(double value);

// Exchanges two values through a temporary.
template <typename T> void SwapValues(T &first, T &second)
{
    T temporary = first;
    first = second;
    second = temporary;
}

} // namespace zemlo::engine
