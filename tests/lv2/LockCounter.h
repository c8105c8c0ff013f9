#pragma once

namespace qor::test
{
/** Counts the mutex locks taken on this thread while it lives. The test binary wraps
    pthread_mutex_lock and pthread_mutex_trylock at link time, which catches every
    std::mutex and juce::CriticalSection in the code linked into it. */
class LockCounter
{
public:
    LockCounter() noexcept;
    ~LockCounter() noexcept;

    long locks() const noexcept;

    LockCounter (const LockCounter&) = delete;
    LockCounter& operator= (const LockCounter&) = delete;
};
} // namespace qor::test
