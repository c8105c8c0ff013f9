#pragma once

#include "processor/ParameterBatches.h"
#include "processor/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace qor
{
/** Keeps a restored state ahead of the program change a host sent just before it.

    A host reopening a session may choose the session's program and then restore the
    session's state, with no audio block between them. The program's parameter
    notifications wait in the plug-in client for the next block and would reach the host
    after the restore, bringing the program's values back. So when a restore follows a
    program change before any block, the next block first repeats every restored value:
    the host hears those last. A program change or restore made after the restore, on
    any thread, supersedes the repeat. */
class RestoreAfterProgram
{
public:
    /** After every program change, on the thread that made it. */
    void programChanged() noexcept { programSinceLastBlock = true; }

    /** After every restore, on the thread that made it, still inside the restore's batch:
        generationAfter is the generation that batch will leave behind. */
    void stateRestored (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                        std::uint32_t generationAfter) noexcept;

    /** At the start of every block, on the audio thread: repeats the restored values once
        when a restore is waiting for it and nothing has changed since. Allocates nothing
        and takes no lock; the parameters' own listener calls run as for host automation. */
    void startBlock (const juce::Array<juce::AudioProcessorParameter*>& parameters, ParameterBatches& batches) noexcept;

private:
    std::atomic<bool> programSinceLastBlock { false };
    std::atomic<bool> repeatPending { false };
    std::atomic<std::uint32_t> restoredGeneration { 0 };
    std::array<std::atomic<float>, ParameterIds::count> restored {};
};
} // namespace qor
