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

    // The compressor's envelopes over the static reductions of the chunk before, run in
    // the same loop (when the compressor runs and there is such a chunk): a chain of
    // their own, which then overlaps the front stages' chains instead of following them.
    // At least count values; the envelopes take every one of them.
    const float* previousStaticReductionDb = nullptr;
    float* previousReductionDb = nullptr;
    int previousCount = 0;
    bool previousWithoutStaticReduction = false; // its static reductions all 0
};

/** Runs the front stages over a chunk, sample by sample, in one loop, and with them the
    envelopes of the chunk before if given: their dependency chains then overlap instead
    of following one another. Each chain does the same arithmetic in the same order as
    on its own. Returns the detector level of the chunk's last sample. */
float runFrontStages (const FrontChunk& chunk, SidechainFilter* filters, Gate::State& gate,
                      Compressor::State& compressor) noexcept;
} // namespace qor
