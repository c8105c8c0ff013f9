#include "processor/EngineRunner.h"

#include <algorithm>
#include <utility>

namespace qor
{
EngineRunner::EngineRunner() { engine.prepare (48000.0, 2, 512); }

void EngineRunner::prepare (double sampleRate, int numChannels, int maxBlockSize) noexcept
{
    engine.prepare (sampleRate, std::max (1, numChannels), std::max (1, maxBlockSize));
    streamStarting = true;
}

void EngineRunner::startStreamAt (const EngineSettings& s) noexcept
{
    // Hosts may change parameters after prepareToPlay (a restored state, a preset) or
    // deliver them with the first block (LV2 ports, VST3 parameter changes): the stream
    // starts at those values, so the first block glides nowhere.
    engine.settings = s;
    engine.prepare (engine.getSampleRate(), engine.getNumChannels(), engine.getMaxBlockSize());
}

void EngineRunner::process (float* const* main, int numChannels, const float* const* sidechain,
                            int numSidechainChannels, int numSamples, const EngineSettings& settings,
                            bool settingsChanged) noexcept
{
    // Settings as they were in the last block are the engine's and the ramps' already.
    if (std::exchange (streamStarting, false))
    {
        startStreamAt (settings);
    }
    else if (settingsChanged)
    {
        engine.settings = settings;
        engine.setGainTargets();
    }

    const int subBlockSize = engine.getMaxBlockSize();
    const bool withSidechain = sidechain != nullptr && numSidechainChannels > 0;

    for (int offset = 0; offset < numSamples; offset += subBlockSize)
    {
        float* mainPart[2] = { main[0] + offset, numChannels > 1 ? main[1] + offset : nullptr };
        const float* sidechainPart[2] = { withSidechain ? sidechain[0] + offset : nullptr,
                                          withSidechain && numSidechainChannels > 1 ? sidechain[1] + offset : nullptr };

        engine.process (mainPart, numChannels, withSidechain ? sidechainPart : nullptr,
                        withSidechain ? numSidechainChannels : 0, std::min (numSamples - offset, subBlockSize));
    }
}
} // namespace qor
