#pragma once
// The rule of the sample size, the number of simulations of a Monte Carlo
// run: at least 100, and no more than the results page can read back. The
// MCS Options box applies it to what is typed, the job open to what a file
// holds.
#include "model/box_refusal.h"
#include "model/state.h"
#include "montecarlo/resultsfile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zemlo::montecarlo {

inline constexpr const char *kSampleSizeBox = "No_simult";
inline constexpr const char *kSampleSizeTitle = "Number of Simulations";
inline constexpr const char *kSampleSizeTooSmall = "Sorry, Data is Incorrect! (No<100)";
// A sample larger than the results page can read back.
inline constexpr const char *kSampleSizeTooLarge =
    "Sorry, Data is Incorrect! (No>10000000: the results page reads back at most 10000000 results)";

// The refusal of a sample size n (a count already rounded to an integer),
// or nothing where the box takes it.
inline std::optional<std::string> SampleSizeRefusal(std::int64_t n)
{
    if (n < 100)
        return std::string(kSampleSizeTooSmall);
    if (n > kMaxSampleSize)
        return std::string(kSampleSizeTooLarge);
    return std::nullopt;
}

// The stored sample size where its box would refuse it.
inline std::optional<model::BoxRefusal> StoredSampleSizeRefusal(const model::ProgramState &s)
{
    if (auto m = SampleSizeRefusal(s.mcsOptions.sampleSize))
        return model::BoxRefusal{kSampleSizeBox, *m, kSampleSizeTitle};
    return std::nullopt;
}

} // namespace zemlo::montecarlo
