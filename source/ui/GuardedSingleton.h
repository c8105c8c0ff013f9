#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace qor
{
/** The slot of a lazily created process-wide object. The first get() builds it under a
    lock; a get() from inside that construction answers null instead of recursing. */
template <typename Object>
class GuardedSingleton
{
public:
    Object* get()
    {
        if (auto* existing = object.load())
            return existing;

        const juce::ScopedLock lock (creationLock);

        if (auto* existing = object.load())
            return existing;

        if (constructing)
            return nullptr;

        constructing = true;
        auto* created = new Object();
        object.exchange (created);
        constructing = false;
        return created;
    }

    /** Called by the object's destructor: empties the slot only if it still holds that object. */
    void release (Object* dying) noexcept { object.compare_exchange_strong (dying, nullptr); }

private:
    std::atomic<Object*> object { nullptr };
    juce::CriticalSection creationLock;
    bool constructing = false;
};
} // namespace qor
