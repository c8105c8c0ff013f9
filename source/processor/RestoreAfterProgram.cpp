#include "processor/RestoreAfterProgram.h"

#include "engine/ExactlyEqual.h"

namespace qor
{
namespace
{
    int countOf (const juce::Array<juce::AudioProcessorParameter*>& parameters)
    {
        return juce::jmin (parameters.size(), ParameterIds::count);
    }
} // namespace

void RestoreAfterProgram::stateRestored (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                                         std::uint32_t generationAfter) noexcept
{
    if (! programSinceLastBlock.load())
        return;

    for (int i = 0; i < countOf (parameters); ++i)
        restored[static_cast<size_t> (i)].store (parameters.getUnchecked (i)->getValue());

    restoredGeneration = generationAfter;
    repeatPending = true;
}

void RestoreAfterProgram::startBlock (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                                      ParameterBatches& batches) noexcept
{
    // Each flag is written only when it is set: a store or exchange is a locked
    // instruction, paid on every block otherwise. A flag set just after its load counts
    // for the next block, as it would had it been set just after the store.
    if (programSinceLastBlock.load())
        programSinceLastBlock = false;

    if (! (repeatPending.load() && repeatPending.exchange (false))
        || ! batches.beginOnAudioThread (restoredGeneration.load()))
        return;

    for (int i = 0; i < countOf (parameters); ++i)
    {
        auto* parameter = parameters.getUnchecked (i);
        const auto value = restored[static_cast<size_t> (i)].load();

        // A host may have replayed the program's values into this block: set the restored
        // one again. Where the value stands, telling the listeners replaces whatever the
        // plug-in client still holds to report.
        if (! exactlyEqual (parameter->getValue(), value))
            parameter->setValueNotifyingHost (value);
        else
            parameter->sendValueChangedMessageToListeners (value);
    }

    batches.endOnAudioThread();
}
} // namespace qor
