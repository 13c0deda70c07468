// The libFuzzer entry of one harness, chosen when the program is built.
#include "fuzz/harness.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const zemlo::fuzz::Harness *harness = zemlo::fuzz::findHarness(ZEMLO_FUZZ_HARNESS);
    if (harness == nullptr) {
        std::fprintf(stderr, "no harness named %s\n", ZEMLO_FUZZ_HARNESS);
        std::abort();
    }
    const std::string problem = harness->run(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", ZEMLO_FUZZ_HARNESS, problem.c_str());
        std::abort();
    }
    return 0;
}
