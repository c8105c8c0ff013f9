#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace qor
{
/** Makes a change of many parameters (a program, a restored state, a preset file) one
    event for every reader.

    Writers hold the lock for the whole change, so changes and saves on other threads
    never interleave; the generation is odd while a change runs and moves on when it
    ends. The audio thread takes no lock: it keeps a snapshot of the parameters only when
    the generation was even and the same before and after it read them. It may also make
    one change of its own, claimed by moving the generation from a value it saw to odd;
    writers and saves wait for such a change to end. */
class ParameterBatches
{
public:
    /** One change of many parameters, from construction to destruction; nests. */
    class Batch
    {
    public:
        explicit Batch (ParameterBatches& b)
            : batches (b)
            , guard (b.lock)
        {
            if (batches.depth++ == 0)
                batches.claimFromWriter();
        }

        ~Batch()
        {
            if (--batches.depth == 0)
                batches.generation.fetch_add (1);
        }

        Batch (const Batch&) = delete;
        Batch& operator= (const Batch&) = delete;

    private:
        ParameterBatches& batches;
        std::lock_guard<std::recursive_mutex> guard;
    };

    /** Runs read (a save) with no change half done. Never on the audio thread; read may run
        again when the audio thread's own change overlapped it. */
    template <typename Read>
    void readWhole (Read&& read)
    {
        const std::lock_guard<std::recursive_mutex> guard (lock);

        for (;;)
        {
            const auto before = generation.load();

            if (! noneRunning (before))
            {
                std::this_thread::yield();
                continue;
            }

            read();

            if (generation.load() == before)
                return;
        }
    }

    /** On the audio thread: starts its own change, but only when the generation is still
        seen, so nothing changed since then. Lock-free; endOnAudioThread must follow a true. */
    bool beginOnAudioThread (std::uint32_t seen) noexcept
    {
        return noneRunning (seen) && generation.compare_exchange_strong (seen, seen + 1);
    }

    void endOnAudioThread() noexcept { generation.fetch_add (1); }

    /** The generation now: a snapshot read between two equal, even generations is whole. */
    std::uint32_t currentGeneration() const noexcept { return generation.load(); }

    static bool noneRunning (std::uint32_t g) noexcept { return (g & 1u) == 0; }

private:
    void claimFromWriter() noexcept
    {
        for (auto g = generation.load();; g = generation.load())
        {
            if (noneRunning (g) && generation.compare_exchange_weak (g, g + 1))
                return;

            std::this_thread::yield();
        }
    }

    std::recursive_mutex lock;
    std::atomic<std::uint32_t> generation { 0 };
    int depth = 0; // guarded by lock
};
} // namespace qor
