#pragma once
// Every heap allocation of a benchmark program passes through a counting
// operator new (the libraries loaded at run time included), so a benchmark can
// report how many allocations its timed work made.
#include <cstdint>

namespace zemlo::bench {

// Allocations made by the process so far.
std::int64_t allocationCount();

} // namespace zemlo::bench
