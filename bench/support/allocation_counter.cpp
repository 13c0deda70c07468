/*
 * Replaces the global operator new and delete to keep running figures of heap use. Each new counts
 * one call, then adds the block's usable size to the live bytes and raises the peak if it is
 * passed; delete takes the same size off again. The counters are relaxed atomics, so threads lose
 * no updates, but figures read together need not belong to one instant.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <sys/resource.h>

namespace {
std::atomic<std::int64_t> allocations{0};
std::atomic<std::int64_t> live{0};
std::atomic<std::int64_t> peak{0};

void held(std::int64_t bytes)
{
    const std::int64_t now = live.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::int64_t top = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads top, so the loop ends once this thread has stored its value or
    // another has stored one at least as high.
    while (now > top && !peak.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
    }
}

void release(void *p)
{
    // The size has to be read before free, while the block is still valid.
    if (p)
        live.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
} // namespace

std::int64_t zemlo::bench::allocationCount() { return allocations.load(std::memory_order_relaxed); }
std::int64_t zemlo::bench::liveBytes() { return live.load(std::memory_order_relaxed); }
std::int64_t zemlo::bench::peakBytes() { return peak.load(std::memory_order_relaxed); }
// Restarts from the bytes still held, not from zero, since they count towards the next peak.
void zemlo::bench::resetPeakBytes() { peak.store(live.load(std::memory_order_relaxed), std::memory_order_relaxed); }

std::int64_t zemlo::bench::peakResidentBytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

// The replacements pair malloc with free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void *operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory, so an empty request
    // asks for one byte.
    if (void *p = std::malloc(size ? size : 1)) {
        held(static_cast<std::int64_t>(malloc_usable_size(p)));
        return p;
    }
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void *p) noexcept { release(p); }
void operator delete[](void *p) noexcept { release(p); }
void operator delete(void *p, std::size_t) noexcept { release(p); }
void operator delete[](void *p, std::size_t) noexcept { release(p); }
