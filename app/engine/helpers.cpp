/*
 * Converts a computed life to a 32-bit count and throws where the cast would overflow.
 */
#include "engine/helpers.h"

#include <limits>

namespace zemlo::engine {

std::int32_t lifeCount(double value)
{
    // The negated range test also rejects NaN, which fails every comparison.
    if (!(value <= std::numeric_limits<std::int32_t>::max() && value >= std::numeric_limits<std::int32_t>::min()))
        throw LifeBeyondCount();
    return static_cast<std::int32_t>(value);
}

} // namespace zemlo::engine
