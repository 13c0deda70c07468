#include "engine/helpers.h"

#include "platform/numbers/errors.h"

#include <limits>

namespace zemlo::engine {

std::int32_t lifeCount(double value)
{
    if (!(value <= std::numeric_limits<std::int32_t>::max() && value >= std::numeric_limits<std::int32_t>::min()))
        throw platform::RuntimeError(platform::ErrorCode::Overflow, kLifeBeyondCount);
    return static_cast<std::int32_t>(value);
}

} // namespace zemlo::engine
