/*
 * Replaces the global new and delete operators for the whole program that links it, so that tests
 * can count heap use. The operators funnel into two allocating helpers and one releasing helper,
 * which add to shared counters only while the calling thread is armed. An AllocationCounter zeroes
 * the counts and arms its thread, and its destructor disarms it. The counts are shared, so use one
 * counter at a time and do not nest them.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// Only the armed thread counts, so framework threads cannot disturb a measurement.
thread_local bool armed = false;
std::atomic<long> allocationCount { 0 };
std::atomic<long> deallocationCount { 0 };

// Counts the request before trying it, so a failed one counts too.
void* allocate (std::size_t size)
{
    if (armed)
        ++allocationCount;

    // malloc (0) may return null, which would look like a failure, while new must give a real
    // pointer even for size 0.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (armed)
        ++allocationCount;

    const auto align = static_cast<std::size_t> (alignment);
    // aligned_alloc wants a multiple of the alignment, so 100 bytes at 64 become (100 + 63) / 64 *
    // 64 = 128. Size 0 stays 0 here and is raised to one full alignment below.
    const auto rounded = (size + align - 1) / align * align;

    if (auto* p = std::aligned_alloc (align, rounded == 0 ? align : rounded))
        return p;

    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    // Deleting null is legal and frees nothing, so it is not counted.
    if (p == nullptr)
        return;

    if (armed)
        ++deallocationCount;

    // free() takes memory from both malloc and aligned_alloc, which lets the plain and aligned
    // deletes share this function.
    std::free (p);
}
} // namespace

namespace qor::test
{
AllocationCounter::AllocationCounter() noexcept
{
    allocationCount = 0;
    deallocationCount = 0;
    // Armed last, once both counts are zero.
    armed = true;
}

AllocationCounter::~AllocationCounter() noexcept { armed = false; }

long AllocationCounter::allocations() const noexcept { return allocationCount.load(); }
long AllocationCounter::deallocations() const noexcept { return deallocationCount.load(); }
} // namespace qor::test

// clang-format off
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms turn the exception into null; letting it out of a noexcept function would end
// the program.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, a); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, a); } catch (...) { return nullptr; }
}

// Every form must be replaced along with new, so that memory from the helpers above goes back
// through free(). The size and alignment arguments are not needed for that.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
// clang-format on
