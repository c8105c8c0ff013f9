#include "InterruptCleanup.h"

#include "CommandLine.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace render
{
namespace
{
    // The handler may run at any moment, so the paths live in fixed storage and are only
    // read there once their slot says they are complete. A batch writes one output per
    // job at once; a single render an output and a meters file.
    constexpr int slotCount = maximumJobs + 2;
    constexpr size_t longestPath = 4096;

    enum SlotState : int
    {
        freeSlot,
        beingFilled,
        inUse
    };

    struct Slot
    {
        std::atomic<int> state { freeSlot };
        char path[longestPath] {};
    };

    Slot slots[slotCount];

    extern "C" void removeAndStop (int signalNumber)
    {
        for (auto& slot : slots)
            if (slot.state.load() == inUse)
                ::unlink (slot.path);

        std::signal (signalNumber, SIG_DFL);
        std::raise (signalNumber);
    }

    void installHandlersOnce()
    {
        static const bool installed = []
        {
            struct sigaction action = {};
            action.sa_handler = removeAndStop;
            sigemptyset (&action.sa_mask);
            ::sigaction (SIGINT, &action, nullptr);
            ::sigaction (SIGTERM, &action, nullptr);
            return true;
        }();
        juce::ignoreUnused (installed);
    }
} // namespace

RemovedOnInterrupt::RemovedOnInterrupt (const juce::File& file)
{
    installHandlersOnce();
    const auto* path = file.getFullPathName().toRawUTF8();

    if (std::strlen (path) >= longestPath)
        return;

    // Files are registered from several threads at once: a slot is taken by exchange.
    for (int i = 0; i < slotCount; ++i)
    {
        int expected = freeSlot;

        if (! slots[i].state.compare_exchange_strong (expected, beingFilled))
            continue;

        std::strcpy (slots[i].path, path);
        slots[i].state = inUse;
        slot = i;
        return;
    }
}

RemovedOnInterrupt::~RemovedOnInterrupt() { release(); }

void RemovedOnInterrupt::release() noexcept
{
    if (slot >= 0)
        slots[slot].state = freeSlot;

    slot = -1;
}
} // namespace render
