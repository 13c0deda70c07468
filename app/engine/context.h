#pragma once
// What one life computation works on: the program's state and the binding of
// the stress intensity factor libraries.
#include "engine/libraries.h"
#include "model/state.h"

namespace zemlo::engine {

struct EngineContext {
    explicit EngineContext(model::ProgramState &s) : state(s) {}
    EngineContext(model::ProgramState &s, Libraries libs) : state(s), libraries(std::move(libs)) {}

    model::ProgramState &state;
    Libraries libraries;
};

} // namespace zemlo::engine
