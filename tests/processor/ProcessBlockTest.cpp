/*
 * Runs the processor block by block as a host would and checks the audio, the published meter
 * values and the streams' edge cases. Most tests set parameters, prepare the processor, process a
 * synthetic signal and then read the buffer or the engine's meters. Several compare two
 * processors, or two ways of delivering one signal, so that a single difference in setup explains
 * any difference in the result. Some call process without prepareToPlay and so rely on the
 * constructor having prepared the engine.
 */
#include "ProcessorTestSupport.h"

#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace qor::test;
using Set = juce::AudioChannelSet;

bool buffersEqual (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // The loops follow the size of a, so b must have at least as many channels and samples. The
    // callers pass a buffer and a copy of it.
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (! qor::exactlyEqual (a.getSample (ch, i), b.getSample (ch, i)))
                return false;

    return true;
}

TEST (ProcessBlock, ConstructionPreparesTheEngineForDefaultStreams)
{
    NarveProcessor processor;
    const auto& engine = processor.getEngine();
    EXPECT_EQ (engine.getSampleRate(), 48000.0);
    EXPECT_EQ (engine.getNumChannels(), 2);
    EXPECT_EQ (engine.getMaxBlockSize(), 512);
}

TEST (ProcessBlock, EmptyBlockKeepsThePublishedMeters)
{
    NarveProcessor processor;
    auto loud = makeSine (2, 512, 0.8f);
    process (processor, loud);
    const float peak = processor.getEngine().inputPeak.load();

    juce::AudioBuffer<float> empty (2, 0);
    process (processor, empty);
    EXPECT_EQ (processor.getEngine().inputPeak.load(), peak);
    // Without this the equality above would also hold if no peak had ever been published.
    EXPECT_GT (peak, 0.7f);
}

TEST (ProcessBlock, ClearsBufferChannelsBeyondTheInputs)
{
    NarveProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    // Two channels more than the default stereo input. They are filled with a signal below, so
    // silence afterwards shows that they were cleared.
    juce::AudioBuffer<float> buffer (4, 256);

    for (int ch = 0; ch < 4; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, 256);

    process (processor, buffer);

    EXPECT_GT (peakOf (buffer, 0, 0, 256), 0.0f);
    EXPECT_GT (peakOf (buffer, 1, 0, 256), 0.0f);
    EXPECT_EQ (peakOf (buffer, 2, 0, 256), 0.0f);
    EXPECT_EQ (peakOf (buffer, 3, 0, 256), 0.0f);
}

// A loud burst fills only the first 512 samples. Two quiet markers straddle the
// start of the last sub-block: 0.05 at 1535 belongs to the third, 0.025 at 1536 to the last.
juce::AudioBuffer<float> makeBurstThenQuiet()
{
    auto buffer = makeSine (2, 2000, 1.0f);

    for (int ch = 0; ch < 2; ++ch)
    {
        // 2000 samples split into sub-blocks starting at 0, 512, 1024 and 1536, the last one 464
        // long.
        buffer.clear (ch, 512, 2000 - 512);
        buffer.setSample (ch, 1535, 0.05f);
        buffer.setSample (ch, 1536, 0.025f);
        // A small constant rather than silence, so that a test can tell from the level whether the
        // tail was processed.
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch, 1537), 0.001f, 2000 - 1537);
    }

    return buffer;
}

struct HostPieceReductions
{
    // The largest reduction over the whole signal, and the one reached within the last 464
    // samples.
    float allPieces, lastPieceAlone;
};

// The same signal delivered by the host itself as 512 + 512 + 512 + 464.
HostPieceReductions reductionsOfHostSizedPieces()
{
    NarveProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    auto& peak = processor.getEngine().gainReductionPeakDb;
    auto buffer = makeBurstThenQuiet();
    float allPieces = 0.0f;

    for (int start = 0; start < 2000; start += 512)
    {
        const int length = juce::jmin (512, 2000 - start);
        // Refers to the samples of the large buffer from start onwards; nothing is copied.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, start, length);

        // Just before the last piece the peak so far is taken out and reset to zero. What the
        // meter holds after the loop then belongs to the last piece alone.
        if (start == 1536)
            allPieces = peak.exchange (0.0f);

        process (processor, piece);
    }

    return { juce::jmax (allPieces, peak.load()), peak.load() };
}

TEST (ProcessBlock, LongBlockRunsInSubBlocksOfThePreparedSize)
{
    NarveProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    auto buffer = makeBurstThenQuiet();
    process (processor, buffer);

    const auto& engine = processor.getEngine();
    // The input peak is that of the last sub-block. A split one sample earlier would give 0.05,
    // one sample later 0.001.
    EXPECT_EQ (engine.inputPeak.load(), 0.025f);
    EXPECT_EQ (engine.outputPeak.load(), peakOf (buffer, 0, 1536, 2000));
    EXPECT_LT (engine.outputPeak.load(), peakOf (buffer, 0, 0, 2000));
    // The tail enters at 0.001 and is still held down by the reduction from the burst. Unprocessed
    // samples would stay at 0.001 and fail.
    EXPECT_LT (buffer.getSample (0, 1999), 0.00099f) << "the tail of the block was not processed";

    const auto reference = reductionsOfHostSizedPieces();
    // Unlike the input peak, the reduction must cover all sub-blocks. The next line makes sure
    // that the last one alone could not have produced this value.
    EXPECT_FLOAT_EQ (engine.gainReductionPeakDb.load(), reference.allPieces);
    EXPECT_GT (engine.gainReductionPeakDb.load(), reference.lastPieceAlone + 1.0f);
}

TEST (ProcessBlock, ExternalSidechainWithoutASidechainBusChangesNothing)
{
    NarveProcessor plain, external;
    setValue (external, "extsc", 1.0f);
    auto a = makeSine (2, 4096, 0.5f);
    auto b = a;

    for (auto* p : { &plain, &external })
        p->prepareToPlay (48000.0, 512);

    process (plain, a);
    process (external, b);

    // The compressor must really be working, or equal outputs would say nothing about the
    // detector's source.
    EXPECT_GT (plain.getEngine().gainReductionPeakDb.load(), 1.0f);
    EXPECT_TRUE (buffersEqual (a, b));
}

// Main channels at -40 dBFS, a 0.5 sine on the mono sidechain (channel 2).
float detectorLevelWithMonoSidechain (bool externalOn, float& reductionDb)
{
    NarveProcessor processor;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns a float.
    EXPECT_TRUE (setLayout (processor, Set::stereo(), Set::mono()));
    setValue (processor, "extsc", externalOn ? 1.0f : 0.0f);
    processor.prepareToPlay (48000.0, 512);

    // Channels 0 and 1 are the main pair; channel 2 is overwritten with the loud sine below.
    auto buffer = makeSine (3, 4800, 0.01f);
    auto loud = makeSine (1, 4800, 0.5f);
    buffer.copyFrom (2, 0, loud, 0, 0, 4800);
    process (processor, buffer);

    reductionDb = processor.getEngine().gainReductionPeakDb.load();
    return processor.getEngine().detectorLevelDb.load();
}

TEST (ProcessBlock, EnabledMonoSidechainDrivesTheDetection)
{
    float reductionDb = 0.0f;
    // A sine with a peak of 0.5 is about -6 dBFS. The reduction is written to reductionDb by the
    // same call, so it is checked before the next call replaces it.
    EXPECT_NEAR (detectorLevelWithMonoSidechain (true, reductionDb), -6.0f, 1.5f);
    EXPECT_GT (reductionDb, 5.0f);

    EXPECT_NEAR (detectorLevelWithMonoSidechain (false, reductionDb), -40.0f, 1.5f);
    EXPECT_EQ (reductionDb, 0.0f);
}

TEST (ProcessBlock, MakeupHasNoEffectInGateMode)
{
    NarveProcessor flat, boosted;
    juce::AudioBuffer<float> a = makeSine (2, 4096, 0.1f), b = a;

    for (auto* p : { &flat, &boosted })
    {
        setValue (*p, "mode", 1.0f);
        p->prepareToPlay (48000.0, 512);
    }

    // The one difference between the two processors.
    setValue (boosted, "makeup", 12.0f);
    process (flat, a);
    process (boosted, b);
    EXPECT_TRUE (buffersEqual (a, b));
}

juce::AudioBuffer<float> makeConstant (int samples, float value)
{
    juce::AudioBuffer<float> buffer (1, samples);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), value, samples);
    return buffer;
}

// A quiet constant keeps both the compressor and (with no range) the gate at unity,
// so the output is the input times the makeup ramp alone.
TEST (ProcessBlock, LeavingGateModeGlidesTheMakeupInOverThirtyMilliseconds)
{
    NarveProcessor processor;
    ASSERT_TRUE (setLayout (processor, Set::mono(), Set::disabled()));
    setValue (processor, "mode", 1.0f);
    setValue (processor, "makeup", 6.0f);
    setValue (processor, "gaterange", 0.0f);
    processor.prepareToPlay (48000.0, 512);

    constexpr float level = 0.01f;
    auto gated = makeConstant (4800, level);
    process (processor, gated);
    // Shows the starting point: with 6 dB of makeup set, gate mode still passes the level
    // unchanged.
    ASSERT_NEAR (gated.getSample (0, 4799), level, 1.0e-6f);

    setValue (processor, "mode", 0.0f);
    // Twice the length of the ramp, so the second half shows the settled gain.
    auto block = makeConstant (2880, level);
    process (processor, block);

    constexpr int rampSamples = 1440; // 30 ms at 48 kHz
    const float target = level * juce::Decibels::decibelsToGain (6.0f);
    const auto out = [&block] (int i) { return block.getSample (0, i); };
    EXPECT_GT (out (0), level);
    // The ramp is even in decibels, so halfway the gain is the square root of the final one, about
    // 1.41 for 6 dB. A ramp linear in gain would give about 1.50 and fail.
    EXPECT_NEAR (out (rampSamples / 2 - 1), level * std::sqrt (target / level), level * 2.0e-3f);
    EXPECT_LT (out (rampSamples - 2), out (rampSamples - 1));
    EXPECT_NEAR (out (rampSamples - 1), target, target * 1.0e-4f);
    // Exact equality: once it has arrived, the gain must not drift.
    EXPECT_EQ (out (2879), out (rampSamples - 1));
}

TEST (ProcessBlock, NoTailNoLatencyNoMidi)
{
    NarveProcessor processor;
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getName(), "QOR-NARVE");

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 3);
    auto buffer = makeSine (2, 64, 0.1f);
    processor.processBlock (buffer, midi);
    // Guards the dereference of begin below, which needs an event in the buffer.
    ASSERT_EQ (midi.getNumEvents(), 1);
    EXPECT_TRUE ((*midi.begin()).getMessage().isNoteOn());
}
} // namespace

// After a preset or a restored state, a new stream starts at those values: no ramp
// glides from the values of the last block, also when they change after prepareToPlay.
TEST (ProcessBlock, StreamStartsTheRampsAtTheCurrentValues)
{
    NarveProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    auto earlier = makeSine (2, 512, 0.3f);
    process (processor, earlier);

    processor.prepareToPlay (48000.0, 512);
    // Set after prepareToPlay on purpose: the ramps have to pick up their start values at the
    // first block, not while preparing.
    setValue (processor, "makeup", 9.0f);
    setValue (processor, "mix", 60.0f);
    setValue (processor, "output", -4.0f);
    // Only 64 samples, far fewer than the 1440 of a 30 ms glide, so a ramp started here would
    // still be moving when it is read.
    auto first = makeSine (2, 64, 0.01f);
    process (processor, first);

    const auto ramps = processor.getEngine().getGainRamps();
    EXPECT_FALSE (ramps.moving);
    EXPECT_FLOAT_EQ (ramps.makeup, std::pow (10.0f, 9.0f / 20.0f));
    EXPECT_FLOAT_EQ (ramps.output, std::pow (10.0f, -4.0f / 20.0f));
    EXPECT_FLOAT_EQ (ramps.mix, 0.6f);
}
