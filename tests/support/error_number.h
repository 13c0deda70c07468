#pragma once
// The number of the run-time error a call raises.
#include "platform/numbers/errors.h"

namespace zemlo::platform::testing {

// 0 when the call raises none.
template <typename Fn> int errorNumberOf(Fn fn)
{
    try {
        fn();
    } catch (const RuntimeError &e) {
        return e.number();
    }
    return 0;
}

} // namespace zemlo::platform::testing
