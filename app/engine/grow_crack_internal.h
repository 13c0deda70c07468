#pragma once
// What the growth loop shares with the end of its run: the title of the
// run's messages.
#include <string>

namespace zemlo::engine::detail {

extern const std::string TitleAnalysis;

} // namespace zemlo::engine::detail
