#pragma once

#include "engine/Compressor.h"
#include "engine/EngineSettings.h"
#include "engine/Gate.h"

namespace qor
{
/** The gate's and the compressor's setups for a call, made again only when a setting
    they read or the sample rate has changed since the last call. Made from the same
    values, a setup comes out the same, so keeping it changes no result; it saves the
    exponentials of the coefficients, which cost most with short blocks. */
class StageSetups
{
public:
    /** The next refresh makes both setups afresh. */
    void invalidate() noexcept { valid = false; }

    /** Made since the last invalidate. */
    bool isValid() const noexcept { return valid; }

    void refresh (const EngineSettings& settings, float sampleRate, Gate& gate) noexcept;

    const Gate::Setup& forGate() const noexcept { return gateSetup; }
    const Compressor::Setup& forCompressor() const noexcept { return compressorSetup; }

private:
    bool madeFrom (const EngineSettings& settings, float sampleRate) const noexcept;

    Gate::Setup gateSetup {};
    Compressor::Setup compressorSetup {};
    EngineSettings madeFor;
    float madeForRate = 0.0f;
    bool valid = false;
};
} // namespace qor
