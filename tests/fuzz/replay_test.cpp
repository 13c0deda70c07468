// Replays every file of tests/fuzz/corpus/<harness>/ (the seed files and
// every finding of the fuzzers, kept as regressions) through its harness:
// no broken promise, no exception, and within the limits that the fuzzers
// count as findings (a second per input, no allocation above 64 MB).
#include "fuzz/harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <ostream>
#include <sstream>

namespace {

std::atomic<std::size_t> largestAllocation{0};

void noteAllocation(std::size_t size)
{
    std::size_t seen = largestAllocation.load(std::memory_order_relaxed);
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

} // namespace

// Every allocation of this test program passes here, so an input that makes a
// reader ask for a huge block is caught even where the block could be had.
void *operator new(std::size_t size)
{
    noteAllocation(size);
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return operator new(size); }
// The blocks come from malloc above, so free is their pair: g++ takes the
// replaced operator for the library's and would warn of a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace zemlo::fuzz {

// Test names and failures name the harness.
void PrintTo(const Harness &h, std::ostream *os) { *os << h.name; }

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kAllocationLimit = 64u << 20;
// The fuzzers' limit is one second; builds with sanitizers run slower.
#if defined(__SANITIZE_ADDRESS__) || defined(ZEMLO_SANITIZED)
constexpr double kSecondsPerInput = 5.0;
#else
constexpr double kSecondsPerInput = 1.0;
#endif

fs::path corpusRoot() { return fs::path(ZEMLO_SOURCE_DIR) / "tests" / "fuzz" / "corpus"; }

std::string bytesOf(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Replay : public ::testing::TestWithParam<Harness> {};

TEST_P(Replay, EveryCorpusFileKeepsTheReadersPromises)
{
    const Harness &h = GetParam();
    const fs::path folder = corpusRoot() / h.name;
    ASSERT_TRUE(fs::is_directory(folder)) << "no corpus for " << h.name;
    int files = 0;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const std::string bytes = bytesOf(entry.path());
        largestAllocation = 0;
        const auto start = std::chrono::steady_clock::now();
        std::string problem;
        try {
            problem = h.run(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
        } catch (const std::exception &e) {
            problem = std::string("exception: ") + e.what();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string file = entry.path().filename().string();
        EXPECT_EQ(problem, "") << h.name << "/" << file;
        EXPECT_LE(seconds, kSecondsPerInput) << h.name << "/" << file;
        EXPECT_LE(largestAllocation.load(), kAllocationLimit) << h.name << "/" << file;
    }
    EXPECT_GT(files, 0) << "the corpus of " << h.name << " is empty";
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(harnesses()),
                         [](const ::testing::TestParamInfo<Harness> &info) { return std::string(info.param.name); });

} // namespace
} // namespace zemlo::fuzz
