#pragma once

#include "support/VocalSignal.h"

#include <cstdint>

namespace qor::bench
{
// The takes are of the tests' kind of signal, so the oracle and the engine run them alike.
using test::StereoSignal;

/** The takes that both benchmarks, the engine alone and the plug-ins in a host, run.
    Every take is deterministic for a seed. */
enum class Take
{
    busy,              // keeps the compressor and the gate working all the time
    quiet,             // the busy take far below the compressor's threshold
    silenceAfterBurst, // one second of the busy take, then digital silence
    denormalAfterBurst // one second of the busy take, then a tail of denormal samples
};

const char* takeName (Take take) noexcept;

/** A take of the given kind and length. The busy take: band-passed pink noise shaped
    into syllables of 4.3 Hz in phrases of 1.25 s with pauses of 1.25 s between them,
    peaking near -6 dBFS, over a noise floor at -60 dBFS; the right channel is the left
    2 dB lower with a floor of its own. */
StereoSignal makeTake (Take take, double sampleRate, double seconds, std::uint32_t seed);
} // namespace qor::bench
