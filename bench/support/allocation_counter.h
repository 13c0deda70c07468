#pragma once
// Every heap allocation of a benchmark program passes through a counting
// operator new (the libraries loaded at run time included), so a benchmark can
// report how many allocations its timed work made and how much of the heap it
// held at most.
#include <cstdint>

namespace zemlo::bench {

// Allocations made by the process so far.
std::int64_t allocationCount();

// Bytes held by operator new now, and the most held since the last
// resetPeakBytes() (or the start).
std::int64_t liveBytes();
std::int64_t peakBytes();
void resetPeakBytes();

// The process's peak resident set so far, in bytes.
std::int64_t peakResidentBytes();

} // namespace zemlo::bench
