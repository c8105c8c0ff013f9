#pragma once

namespace qor::test
{
/** Counts the global operator new and delete calls made on this thread while it
    lives. The test binary replaces the global operators to make this possible. */
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter() noexcept;

    long allocations() const noexcept;
    long deallocations() const noexcept;

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;
};
} // namespace qor::test
