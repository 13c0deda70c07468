// Running out of memory: a creation that fails leaves nothing behind and hands
// out a null handle; a table that cannot grow is never written past its end and
// grows at a later step once memory is there again. This program replaces the
// global allocation functions, so that the library's allocations can be made to
// fail; the sanitizer build checks for leaks and overruns.
#include "../kalvet_fixture.h"
#include "kalvet/kalvet.h"
#include "platform/files/sharedlib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

namespace {

// Allocations still allowed; below 0, any number.
long allowance = -1;

struct Allowance {
    explicit Allowance(long n) { allowance = n; }
    ~Allowance() { allowance = -1; }
};

} // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void *operator new(std::size_t size)
{
    if (allowance == 0)
        throw std::bad_alloc();
    if (allowance > 0)
        --allowance;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

using zemlo::kalvet::Kalvet;
using namespace kalvet_test;

TEST(KalvetMemory, FailedCreationGivesANullHandleAndKeepsNothing)
{
    const zemlo::platform::SharedLibrary lib("kalvet");
    const auto create = lib.function<CreateKalvetFunction>(kCreateKalvetExport);
    const auto destroy = lib.function<DestroyKalvetFunction>(kDestroyKalvetExport);
    const auto step = lib.function<ResidualSifFunction>(kResidualSifExport);
    const Material m;

    // Fail the first, second, ... allocation of a creation until one succeeds.
    int failures = 0;
    for (long allowed = 0;; ++allowed) {
        KalvetHandle h;
        {
            const Allowance limit(allowed);
            h = create();
        }
        if (h) {
            EXPECT_TRUE(std::isfinite(
                step(h, 0.005, 14, 1.4, 14, 1.4, m.E, m.nu, m.kPrime, m.nPrime, m.sy, m.r)));
            destroy(h);
            break;
        }
        ++failures;
        // A null handle is harmless in every later call.
        EXPECT_EQ(step(h, 0.005, 14, 1.4, 14, 1.4, m.E, m.nu, m.kPrime, m.nPrime, m.sy, m.r), 0.0);
        destroy(h);
        ASSERT_LT(allowed, 100);
    }
    EXPECT_GE(failures, 2); // the object and its table at least
}

TEST(KalvetMemory, TableThatCannotGrowIsNotOverrun)
{
    // A table of 40 at a fixed crack length: the 37th step needs it to grow
    // (see the compaction tests).
    Kalvet k(40);
    for (int i = 0; i < 36; ++i)
        step(k, 0.005, 14.0, 1.4, 14.0, 1.4);
    ASSERT_EQ(k.capacity, 40);
    {
        const Allowance none(0);
        for (int i = 0; i < 6; ++i) {
            EXPECT_THROW(step(k, 0.005, 14.0, 1.4, 14.0, 1.4), std::bad_alloc) << i;
            EXPECT_EQ(k.capacity, 40);
            EXPECT_LE(k.pointCount, k.capacity - 1);
        }
    }
    // With memory back, the next step grows the table before it writes.
    const std::int32_t before = k.pointCount;
    const double kr = step(k, 0.005, 14.0, 1.4, 14.0, 1.4);
    EXPECT_TRUE(std::isfinite(kr));
    EXPECT_EQ(k.capacity, 60);
    EXPECT_EQ(k.pointCount, before + 1);
    EXPECT_LE(k.pointCount, k.growThreshold);
    for (std::int32_t i = 0; i < k.pointCount; ++i)
        ASSERT_LE(k.segments[i].stress, 0.0);
}
