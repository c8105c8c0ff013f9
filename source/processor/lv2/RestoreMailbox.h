#pragma once

#include "processor/SettingsFromParameters.h"

#include <atomic>
#include <cstdint>

namespace qor::lv2
{
/** Hands a restored state's values to the audio thread without a lock: one writer at a
    time (the restoring thread), read by the audio thread at the start of a block. The
    sequence number is odd while a write is under way; a reader that sees it change
    during its read leaves the values for the next block. */
class RestoreMailbox
{
public:
    /** The writer: the values are delivered to the next take. */
    void post (const RawParameterValues& values) noexcept
    {
        const auto start = sequence.load (std::memory_order_relaxed) + 1; // odd: writing
        sequence.store (start, std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_release);

        for (size_t i = 0; i < values.size(); ++i)
            slots[i].store (values[i], std::memory_order_relaxed);

        sequence.store (start + 1, std::memory_order_release);
    }

    /** The reader: true, with the values, when a post arrived since the last take. */
    bool take (RawParameterValues& values) noexcept
    {
        const auto before = sequence.load (std::memory_order_acquire);

        if (before == taken || (before & 1u) != 0)
            return false;

        for (size_t i = 0; i < values.size(); ++i)
            values[i] = slots[i].load (std::memory_order_relaxed);

        std::atomic_thread_fence (std::memory_order_acquire);

        if (sequence.load (std::memory_order_relaxed) != before)
            return false;

        taken = before;
        return true;
    }

private:
    std::atomic<std::uint32_t> sequence { 0 };
    std::array<std::atomic<float>, parameterCount> slots {};
    std::uint32_t taken = 0; // the reader's
};
} // namespace qor::lv2
