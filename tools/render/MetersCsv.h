#pragma once

#include "ReplacedFile.h"

#include "engine/DynamicsEngine.h"

#include <juce_core/juce_core.h>

namespace render
{
/** The engine's six published meter values after a block, read as the editor reads them:
    gainReductionPeakDb by exchange with 0. */
struct MeterReading
{
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;
    float gainReductionPeakDb = 0.0f;
    float detectorLevelDb = 0.0f;
    float gateGainDb = 0.0f;
    bool gateOpen = false;

    static MeterReading take (qor::DynamicsEngine& engine);
};

/** The engine's published meter values, one CSV row per host block with the time at the
    block's end in seconds, written to a ReplacedFile that is committed with the output.
    The header names each column's unit. */
class MetersCsv
{
public:
    explicit MetersCsv (const OutputTarget& target);

    /** Creates the temporary file and writes the header. */
    juce::Result open();

    void writeRow (juce::int64 blockIndex, double blockEndSeconds, const MeterReading& reading);

    /** Fails when a row could not be written, naming the file and the system's reason. */
    juce::Result finish();

    ReplacedFile& file() noexcept { return replaced; }

private:
    OutputTarget target;
    ReplacedFile replaced;
};
} // namespace render
