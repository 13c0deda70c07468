#pragma once
// Small helpers that many subsystems call.
#include <utility>

namespace zemlo::engine {

// Exchanges two values through a temporary.
template <typename T> void SwapValues(T &first, T &second)
{
    T temporary = first;
    first = second;
    second = temporary;
}

} // namespace zemlo::engine
