/*
 * Runs the detector input, the gate and the compressor's detector over one chunk, and in the same
 * loop the envelopes of the chunk before, whose static reductions must be complete by then. The
 * run-time switches are read once per chunk: a chain of templates fixes them one after another and
 * ends in a single instance of runLoop. Filters, gate and compressor state are carried from chunk
 * to chunk by copying them in at the start of the loop and back at its end.
 */
#include "engine/FrontStages.h"

#include "engine/DetectorInput.h"
#include "engine/EnvelopePair.h"
#include "engine/VectorClones.h"

namespace qor
{
namespace
{
    // The compressor's detector in the loop: none when the compressor is out of the signal path.
    enum class DetectorStage
    {
        none,
        peak,
        meanSquare
    };

    // Chosen by withEnvelopes. The value none also covers the first chunk of a call, which has no
    // chunk before it.
    enum class Envelopes
    {
        none,
        fast,
        programDependent
    };

    /** The envelopes of the chunk before, for the loop: none, the fast one alone on the
        loop's copy of the compressor state, or both as a pair. Each steps toward a static
        reduction (next) or, for a chunk whose static reductions are all 0, releases. */
    template <Envelopes envelopes>
    struct EnvelopeRun
    {
        // Does nothing, so that runLoop can construct and store an EnvelopeRun without a
        // condition. The member next must still exist, because the lambda in runLoop is compiled
        // even where nothing calls it.
        EnvelopeRun (const Compressor::State&, const Compressor::Setup&) noexcept {}
        float next (Compressor::State&, float) noexcept { return 0.0f; }
        float release (Compressor::State&) noexcept { return 0.0f; }
        void storeInto (Compressor::State&) const noexcept {}
    };

    template <>
    struct EnvelopeRun<Envelopes::fast>
    {
        EnvelopeRun (const Compressor::State&, const Compressor::Setup& s) noexcept
            : setup (s)
        {
        }

        float next (Compressor::State& state, float staticReductionDb) noexcept
        {
            return Compressor::nextReduction<false> (state, staticReductionDb, setup);
        }

        float release (Compressor::State& state) noexcept { return Compressor::nextRelease<false> (state, setup); }

        // Nothing to hand back: each step has already updated the state passed in.
        void storeInto (Compressor::State&) const noexcept {}

        // A reference, so the setup must outlive this object; runLoop declares its local copy
        // first.
        const Compressor::Setup& setup;
    };

    template <>
    struct EnvelopeRun<Envelopes::programDependent>
    {
        // Copies both envelopes into the pair. From here until storeInto, those in the compressor
        // state are out of date, which is why next and release ignore the state they are given.
        EnvelopeRun (const Compressor::State& state, const Compressor::Setup& setup) noexcept
            : pair (state, setup)
        {
        }

        float next (Compressor::State&, float staticReductionDb) noexcept { return pair.next (staticReductionDb); }
        float release (Compressor::State&) noexcept { return pair.nextRelease(); }
        void storeInto (Compressor::State& state) const noexcept { pair.storeInto (state); }

        EnvelopePair pair;
    };

    // The loop, one instance per combination of channel count, filter switch, gate,
    // compressor detector and envelopes, so that it carries no branches for them.
    // Everything the loop reads or updates is copied into locals first: the compiler can
    // then keep it in registers instead of reloading it after every store of a result.
    template <int numChannels, bool highPass, bool withGate, DetectorStage detector, Envelopes envelopes,
              bool releasing>
    [[gnu::flatten]] float runLoop (const FrontChunk& c, SidechainFilter* filters, Gate::State& gate,
                                    Compressor::State& compressor) noexcept
    {
        DetectorInput<numChannels, highPass> input (c.sources, c.offset, filters);
        Gate::State g = gate;
        Compressor::State comp = compressor;
        // The pointer is null when the gate is out of the path, so it is dereferenced only under
        // withGate.
        const auto gateSetup = withGate ? *c.gate : Gate::Setup {};
        // The envelopes use this setup too. That holds because they are only ever instantiated
        // together with a detector.
        const auto compressorSetup = detector != DetectorStage::none ? *c.compressor : Compressor::Setup {};
        float level = 0.0f;
        float* const gateGainDb = c.gateGainDb;
        float* const compressorDetector = c.compressorDetector;
        EnvelopeRun<envelopes> previous (comp, compressorSetup);
        const float* const previousStatic = c.previousStaticReductionDb;
        float* const previousReduction = c.previousReductionDb;
        const int end = c.count;
        // One step of the previous chunk's envelopes, shared by the main loop and the tail after
        // it. When releasing, the static reductions are known to be 0 and are not read.
        const auto nextEnvelopes = [&previous, &comp, previousStatic] (int i)
        {
            if constexpr (releasing)
                return previous.release (comp);
            else
                return previous.next (comp, previousStatic[i]);
        };

        for (int i = 0; i < end; ++i)
        {
            level = input.levelAt (i);

            if constexpr (withGate)
                gateGainDb[i] = Gate::next (g, level, gateSetup);

            if constexpr (detector == DetectorStage::peak)
                compressorDetector[i] = Compressor::nextPeak (comp, level, compressorSetup);
            else if constexpr (detector == DetectorStage::meanSquare)
                compressorDetector[i] = Compressor::nextMeanSquare (comp, level, compressorSetup);

            // Here i counts samples of the chunk before, while above it counts samples of this
            // one. Writing up to end is within bounds only if the previous chunk is at least as
            // long, which holds because only the last chunk of a call can be short.
            if constexpr (envelopes != Envelopes::none)
                previousReduction[i] = nextEnvelopes (i);
        }

        // The rest of a previous chunk that is longer than this one: with 32 samples there and 10
        // here, the loop above covers 0 to 9 and this one 10 to 31. Without it the gains of those
        // samples would lack their reductions and the envelopes would lag behind.
        if constexpr (envelopes != Envelopes::none)
            for (int i = end; i < c.previousCount; ++i)
                previousReduction[i] = nextEnvelopes (i);

        // Must come before comp is copied back, or the steps made in the pair would be lost.
        previous.storeInto (comp);

        input.storeFilters (filters);
        gate = g;
        compressor = comp;
        // The level of the chunk's last sample, or 0 for an empty chunk.
        return level;
    }

    // Turn the run-time choices into template arguments, one choice at a time.

    struct Work
    {
        // References and pointers only, so the loop's results reach the caller's own state.
        const FrontChunk& chunk;
        SidechainFilter* filters;
        Gate::State& gate;
        Compressor::State& compressor;
    };

    template <int numChannels, bool highPass, bool withGate, DetectorStage detector, Envelopes envelopes>
    float withEnvelopeTargets (const Work& w) noexcept
    {
        // With static reductions of 0 throughout, the envelopes can only release, so that loop
        // needs no attack/release choice.
        if (w.chunk.previousWithoutStaticReduction)
            return runLoop<numChannels, highPass, withGate, detector, envelopes, true> (w.chunk, w.filters, w.gate,
                                                                                        w.compressor);

        return runLoop<numChannels, highPass, withGate, detector, envelopes, false> (w.chunk, w.filters, w.gate,
                                                                                     w.compressor);
    }

    template <int numChannels, bool highPass, bool withGate, DetectorStage detector>
    float withEnvelopes (const Work& w) noexcept
    {
        const auto& c = w.chunk;

        // A null result pointer is the sign that there is no chunk before whose envelopes are due.
        if (c.previousReductionDb == nullptr)
            return runLoop<numChannels, highPass, withGate, detector, Envelopes::none, false> (c, w.filters, w.gate,
                                                                                               w.compressor);

        // The compressor pointer is not null here, since withDetector turns off earlier without
        // one. The previous chunk is stepped with the current setup, which is the same one because
        // setups are made at most once per call.
        if (c.compressor->programDependentRelease)
            return withEnvelopeTargets<numChannels, highPass, withGate, detector, Envelopes::programDependent> (w);

        return withEnvelopeTargets<numChannels, highPass, withGate, detector, Envelopes::fast> (w);
    }

    template <int numChannels, bool highPass, bool withGate>
    float withDetector (const Work& w) noexcept
    {
        using D = DetectorStage;

        // Goes straight to the loop, past withEnvelopes, which reads the compressor setup.
        if (w.chunk.compressor == nullptr)
            return runLoop<numChannels, highPass, withGate, D::none, Envelopes::none, false> (w.chunk, w.filters,
                                                                                              w.gate, w.compressor);

        static_assert (detectorKinds == 2, "a new detector kind needs its loop here");

        if (w.chunk.compressor->detector == Detector::peak)
            return withEnvelopes<numChannels, highPass, withGate, D::peak> (w);

        // Whatever is not peak lands here, so a third kind would silently run as mean square but
        // for the assertion above.
        return withEnvelopes<numChannels, highPass, withGate, D::meanSquare> (w);
    }

    template <int numChannels, bool highPass>
    float withGate (const Work& w) noexcept
    {
        return w.chunk.gate != nullptr ? withDetector<numChannels, highPass, true> (w)
                                       : withDetector<numChannels, highPass, false> (w);
    }

    template <int numChannels>
    float withFilter (const Work& w) noexcept
    {
        return w.chunk.highPass ? withGate<numChannels, true> (w) : withGate<numChannels, false> (w);
    }
} // namespace

// The helpers make 110 loops in all: 5 pairings of channels and filter, times 2 for the gate,
// times 11 for detector and envelopes (1 without a compressor, 5 for each detector kind). A
// further switch multiplies that.
[[gnu::flatten]] QOR_VECTOR_CLONES float runFrontStages (const FrontChunk& chunk, SidechainFilter* filters,
                                                         Gate::State& gate, Compressor::State& compressor) noexcept
{
    const Work work { chunk, filters, gate, compressor };

    // More than two channels are treated as two.
    if (chunk.numChannels >= 2)
        return withFilter<2> (work);

    if (chunk.numChannels == 1)
        return withFilter<1> (work);

    // Without channels there is nothing to filter, but the loop still has to run so that the
    // previous chunk's envelopes are finished and the states move on.
    return withGate<0, false> (work);
}
} // namespace qor
