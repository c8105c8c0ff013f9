#pragma once

#include "engine/DynamicsEngine.h"

namespace qor
{
/** Runs the dynamics engine over a host block of any length: the stream starts at the
    block's settings, later changes of them glide through the gain ramps, and the block
    goes through the engine in pieces of at most the prepared size. What every plug-in
    entry calls on the audio thread; allocates nothing. */
class EngineRunner
{
public:
    EngineRunner();

    /** Resets for a new stream; the next block starts it at its own settings. */
    void prepare (double sampleRate, int numChannels, int maxBlockSize) noexcept;

    /** Processes the main channels in place. settingsChanged tells whether the settings
        differ from the last block's. */
    void process (float* const* main, int numChannels, const float* const* sidechain, int numSidechainChannels,
                  int numSamples, const EngineSettings& settings, bool settingsChanged) noexcept;

    DynamicsEngine& getEngine() noexcept { return engine; }
    const DynamicsEngine& getEngine() const noexcept { return engine; }

private:
    void startStreamAt (const EngineSettings& s) noexcept;

    DynamicsEngine engine;
    bool streamStarting = true;
};
} // namespace qor
