#pragma once

#include "engine/DynamicsEngine.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace render
{
/** The engine's published meter values, one CSV row per host block, written to a hidden
    temporary file beside the target and moved into place only on commit. */
class MetersCsv
{
public:
    explicit MetersCsv (const juce::File& target);

    /** Creates the temporary file and writes the header. */
    juce::Result open();

    /** Reads the values as the editor does: gainReductionPeakDb by exchange with 0. */
    void writeRow (juce::int64 blockIndex, qor::DynamicsEngine& engine);

    juce::Result commit();

private:
    juce::Result writeFailure() const;

    juce::TemporaryFile temporary;
    std::unique_ptr<juce::FileOutputStream> stream;
};
} // namespace render
