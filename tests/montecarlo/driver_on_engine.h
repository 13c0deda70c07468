#pragma once
// The Monte Carlo driver run on the engine's own passes, as the program runs
// a probabilistic job, for the tests that check its passes against the exact
// growth.
#include "engine/analysis_pass.h"
#include "engine/context.h"
#include "montecarlo/driver.h"
#include "platform/files/host.h"

#include "engine/growth_fixture.h"

#include <string>
#include <vector>

namespace zemlo::montecarlo::testing {

// The engine's pass over `s`; `calculate` runs the driver with a pass that
// wraps `enginePass`.
struct DriverOnEngine {
    explicit DriverOnEngine(model::ProgramState &s) : ctx(s), enginePass(ctx, engineHost, passView) {}

    // Runs the calculation of `s` through `pass`, every message answered by
    // its default; the messages shown, the driver's first, then the passes'.
    std::vector<std::string> calculate(model::ProgramState &s, RunPass &pass, RunControl &control)
    {
        platform::ScriptedHost host;
        platform::HostScope scope(host);
        struct QuietView : RunView {
        } view;
        engine::SetBlockCycles(s);
        RunCalculation(s, control, pass, view);
        std::vector<std::string> messages;
        for (const auto &m : host.messages)
            messages.push_back(m.text);
        for (const auto &m : engineHost.messages)
            messages.push_back(m.text);
        return messages;
    }

    engine::EngineContext ctx;
    engine::testing::RecordingHost engineHost;
    engine::PassView passView;
    engine::AnalysisPass enginePass;
};

} // namespace zemlo::montecarlo::testing
