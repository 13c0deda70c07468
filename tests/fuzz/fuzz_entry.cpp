// The libFuzzer entry of one harness, chosen when the program is built.
#include "fuzz/harness.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const zemlo::fuzz::Harness *harness = zemlo::fuzz::findHarness(ZEMLO_FUZZ_HARNESS);
    if (harness == nullptr) {
        std::fprintf(stderr, "no harness named %s\n", ZEMLO_FUZZ_HARNESS);
        std::abort();
    }
    // A finding keeps its reason: the broken promise, or the exception that
    // left the harness, is printed (and kept in the run's log) before the
    // abort that libFuzzer saves the input for.
    std::string problem;
    try {
        problem = harness->run(data, size);
    } catch (const std::exception &e) {
        problem = std::string("an exception left the harness: ") + e.what();
    } catch (...) {
        problem = "an exception of no standard kind left the harness";
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "FINDING %s: %s\n", ZEMLO_FUZZ_HARNESS, problem.c_str());
        std::fflush(stderr);
        std::abort();
    }
    return 0;
}
