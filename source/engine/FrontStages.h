#pragma once

#include "engine/Compressor.h"
#include "engine/Gate.h"
#include "engine/SidechainFilter.h"

namespace qor
{
/** One chunk of the front stages: the per-sample recurrences that come before the
    compressor's logarithm, namely the detector input with its filters, the whole gate
    and the compressor's detector. */
struct FrontChunk
{
    const float* const* sources; // the detector's channels
    int numChannels, offset, count;
    bool highPass;
    const Gate::Setup* gate;             // null when the gate is out of the signal path
    const Compressor::Setup* compressor; // null when the compressor is out of the signal path

    // Results, count values each: the gate's gain state in dB (when the gate runs) and
    // the compressor's detector value for its logarithm (when the compressor runs).
    float *gateGainDb, *compressorDetector;
};

/** Runs the front stages over a chunk, sample by sample, in one loop: their dependency
    chains then overlap instead of following one another. Returns the detector level of
    the chunk's last sample. */
float runFrontStages (const FrontChunk& chunk, SidechainFilter* filters, Gate::State& gate,
                      Compressor::State& compressor) noexcept;
} // namespace qor
