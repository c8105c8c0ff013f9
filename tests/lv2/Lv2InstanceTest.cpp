// The LV2 instance as hosts drive it: any block length, the ports, the meters, the state.
#include "LockCounter.h"
#include "Lv2TestHost.h"
#include "processor/CountingAllocator.h"
#include "processor/NarveProcessor.h"
#include "processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

namespace
{
using namespace qor::test;
using qor::Parameter;
using qor::lv2::Meter;

/** The factory preset's values on the instance's ports, as a host applies an LV2 preset. */
void setPortsToProgram (ConnectedInstance& plugin, int program)
{
    NarveProcessor reference;
    reference.setCurrentProgram (program);
    const auto values = valuesOf (reference);
    // Copies by position, so valuesOf and the controls must list the parameters in the same order.
    std::copy (values.begin(), values.end(), plugin.controls.begin());
}

/** The in-process processor's output for the take, in blocks of 512. */
juce::AudioBuffer<float> renderThrough (NarveProcessor& processor, const juce::AudioBuffer<float>& take,
                                        const juce::AudioBuffer<float>& sidechain)
{
    setLayout (processor, channelSet (stereo), channelSet (stereo));
    processor.prepareToPlay (48000.0, 512);

    // Channels 0 and 1 carry the take, 2 and 3 the sidechain; ch % 2 maps both pairs to source
    // channels 0 and 1. An empty sidechain buffer means silence on the second pair.
    juce::AudioBuffer<float> buffer (4, take.getNumSamples());
    for (int ch = 0; ch < 4; ++ch)
        if (ch < 2 || sidechain.getNumChannels() > 0)
            buffer.copyFrom (ch, 0, ch < 2 ? take : sidechain, ch % 2, 0, take.getNumSamples());
        else
            buffer.clear (ch, 0, take.getNumSamples());

    for (int offset = 0; offset < take.getNumSamples(); offset += 512)
    {
        // The last block may be shorter: 24000 frames make 46 blocks of 512 and one of 448.
        const int length = std::min (512, take.getNumSamples() - offset);
        // This buffer refers to the samples of the big one from offset on and copies nothing, so
        // the processor's output lands in place of its input.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 4, offset, length);
        process (processor, block);
    }

    // Leaves out channels 2 and 3, which belong to the sidechain.
    juce::AudioBuffer<float> output (2, take.getNumSamples());
    output.copyFrom (0, 0, buffer, 0, 0, take.getNumSamples());
    output.copyFrom (1, 0, buffer, 1, 0, take.getNumSamples());
    return output;
}

/** The same for the program's values. */
juce::AudioBuffer<float> referenceRender (const juce::AudioBuffer<float>& take,
                                          const juce::AudioBuffer<float>& sidechain, int program,
                                          bool externalSidechain)
{
    NarveProcessor processor;
    processor.setCurrentProgram (program);
    // Set after the program, because choosing a program may set this switch as well.
    setValue (processor, "extsc", externalSidechain ? 1.0f : 0.0f);
    return renderThrough (processor, take, sidechain);
}

// The largest sample difference over the first two channels. The length comes from a, so b needs
// at least as many samples.
float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));

    return largest;
}

struct BlockCase
{
    const char* description;
    // Lengths of successive run calls, repeated until the take is used up: { 1, 7, 300, 5000, 64,
    // 0, 2 } covers 5374 frames a round, so 24000 frames need more than four rounds. The 0 stands
    // for a call without frames.
    std::vector<int> blocks;
    bool inPlace, externalSidechain;
};

// GoogleTest finds this overload by its name and prints the description for a failing case, where
// it would otherwise dump the struct's bytes.
void PrintTo (const BlockCase& c, std::ostream* os) { *os << c.description; }

class AnyBlockLength : public testing::TestWithParam<BlockCase>
{
protected:
    // The sidechain differs from the take in level and pitch, so detecting on the wrong one
    // changes the result. Both signals are handed over in every case, also with the switch off,
    // when the sidechain must have no effect.
    const juce::AudioBuffer<float> take = makeSine (2, 24000, 0.7f, 220.0f);
    const juce::AudioBuffer<float> sidechain = makeSine (2, 24000, 0.9f, 90.0f);
    static constexpr int trapTight = 3;
};

TEST_P (AnyBlockLength, SoundsAsTheProcessorDoes)
{
    const auto& c = GetParam();
    Lv2TestHost host;
    ConnectedInstance plugin (host);
    setPortsToProgram (plugin, trapTight);
    // Follows the preset, which writes the ports from the first one on and would overwrite an
    // earlier setting.
    plugin.control (Parameter::externalSidechain) = c.externalSidechain ? 1.0f : 0.0f;

    const auto expected = referenceRender (take, sidechain, trapTight, c.externalSidechain);
    const auto output = plugin.render (take, sidechain, c.blocks, c.inPlace);
    EXPECT_LE (maxDifference (output, expected), 1.0e-6f);
    // Without this check, a preset that does nothing would let the comparison above pass for an
    // instance that merely copies its input.
    EXPECT_GT (maxDifference (output, take), 0.05f) << "the take went through unchanged";
    EXPECT_EQ (plugin.latency, 0.0f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Blocks, AnyBlockLength, testing::Values (
    BlockCase { "OneFrameAtATime",         { 1 },                         false, false },
    BlockCase { "SixteenFrames",           { 16 },                        false, false },
    BlockCase { "VaryingFromCallToCall",   { 1, 7, 300, 5000, 64, 0, 2 }, false, false },
    BlockCase { "InPlace",                 { 128, 33 },                   true,  false },
    BlockCase { "LongerThanEnginePieces",  { 10000 },                     false, true },
    BlockCase { "ExternalSidechain",       { 256, 3 },                    false, true }));
// clang-format on

TEST (LockCounter, CountsALockTakenWhileItLives)
{
    std::mutex mutex;
    long locks = 0;
    {
        // The counter has to exist before the lock is taken. The count is read inside the scope,
        // while both are alive.
        LockCounter counter;
        const std::scoped_lock lock (mutex);
        locks = counter.locks();
    }
    EXPECT_EQ (locks, 1);
}

TEST (Lv2Instance, RunAllocatesNothingAndTakesNoLock)
{
    Lv2TestHost host;
    ConnectedInstance plugin (host);
    const auto take = makeSine (2, 4096, 0.7f);
    // Runs the instance once before anything is counted, so work done on a first run stays out of
    // the result.
    plugin.render (take, {}, { 512 });

    // A restored state for the audio thread to take up in the next block.
    NarveProcessor source;
    source.setCurrentProgram (5);
    host.putString (qor::lv2::legacyStateKey, saveOf (source).toBase64Encoding().toStdString());
    ASSERT_EQ (host.restore (plugin.instance), LV2_STATE_SUCCESS);

    juce::AudioBuffer<float> input (take), output (2, 8192);
    // The ports stay connected to the start of these buffers for all the runs below, so the
    // longest run, 4096 frames, must fit into each of them. The take itself serves as the
    // sidechain.
    plugin.connect (input.getWritePointer (0), input.getWritePointer (1), output.getWritePointer (0),
                    output.getWritePointer (1), take.getReadPointer (0), take.getReadPointer (1));
    // Starting at -1 makes the checks fail if the counted section leaves a value unset.
    long allocations = -1, locks = -1;
    {
        AllocationCounter counter;
        LockCounter lockCounter;
        // Changed ports and the waiting state both fall into the counted section, so taking them
        // up must neither allocate nor lock.
        plugin.control (Parameter::threshold) = -40.0f;
        plugin.control (Parameter::mode) = 2.0f;

        for (const uint32_t frames : { 1u, 16u, 700u, 4096u, 0u })
            plugin.instance.run (frames);

        // Both counts are taken before the expectations run, so that nothing GoogleTest does is
        // counted.
        allocations = counter.allocations();
        locks = lockCounter.locks();
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (locks, 0);

    // Saving, which is not the audio thread's, does lock: the counter sees the instance's locks.
    LockCounter savingLocks;
    // A zero lock count above would also come from a wrapper that is not linked in; a save that
    // does lock rules this out.
    host.save (plugin.instance);
    EXPECT_GT (savingLocks.locks(), 0);
    // The mode port was set to 2 after the restore, so its new value has to win over the one in
    // the restored state.
    EXPECT_EQ (plugin.instance.currentValues()[0], 2.0f) << "the ports were not read";
}

TEST (Lv2Instance, MeterPortsShowWhatTheEditorsMetersShow)
{
    Lv2TestHost host;
    ConnectedInstance plugin (host);
    plugin.control (Parameter::threshold) = -40.0f;
    // A sine of 0.5 peaks near -6 dB, 34 dB above the threshold. At 10:1 about 3.4 dB of that
    // would remain, a reduction of some 30 dB, so the limit of 20 leaves room for how the detector
    // reads the level.
    plugin.control (Parameter::ratio) = 10.0f;
    plugin.render (makeSine (2, 9600, 0.5f), {}, { 64 });

    EXPECT_GT (plugin.meter (Meter::gainReduction), 20.0f);
    // 20 * log10 (0.5) is about -6.02 dB.
    EXPECT_NEAR (plugin.meter (Meter::inputPeak), 20.0f * std::log10 (0.5f), 0.1f);
    EXPECT_LT (plugin.meter (Meter::outputPeak), plugin.meter (Meter::inputPeak) - 20.0f);
    EXPECT_GT (plugin.meter (Meter::detectorLevel), -12.0f);
    EXPECT_EQ (plugin.meter (Meter::gateOpen), 1.0f);

    // The gate on its own closes in silence; nothing is reduced any more.
    plugin.control (Parameter::mode) = 1.0f;
    // A long stretch of silence gives the gate time to close and the meters time to fall back
    // before they are read.
    juce::AudioBuffer<float> silence (2, 48000);
    silence.clear();
    plugin.render (silence, {}, { 512 });
    EXPECT_EQ (plugin.meter (Meter::gateOpen), 0.0f);
    EXPECT_LT (plugin.meter (Meter::gateGain), -20.0f);
    EXPECT_EQ (plugin.meter (Meter::gainReduction), 0.0f);
    // Silence has no finite level in decibels, so the meter must stop exactly at its floor.
    EXPECT_EQ (plugin.meter (Meter::inputPeak), qor::lv2::meterFloorDb);
}

TEST (Lv2State, SavesTheProcessorsDocumentAndReopensIt)
{
    Lv2TestHost host;
    ConnectedInstance plugin (host);
    setPortsToProgram (plugin, 8);
    plugin.control (Parameter::output) = -3.5f;
    // The instance reads its ports when it runs, so a short render has to come before the save.
    plugin.render (makeSine (2, 64, 0.1f), {}, { 64 });
    plugin.instance.setPresetName ("Parallel Punch");
    ASSERT_EQ (host.save (plugin.instance), LV2_STATE_SUCCESS);

    // The same document the processor saves for these values.
    NarveProcessor reference;
    reference.setCurrentProgram (8);
    setValue (reference, "output", -3.5f);
    const auto blob = saveOf (reference);
    // The document's text begins 8 bytes into the blob and is read up to its terminating null.
    const auto expected = juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8);
    EXPECT_EQ (juce::String (host.stringAt (qor::lv2::documentKey)), expected);

    // Shares the host and therefore the stored state. It is compared before it has run, so the
    // values must come from the restore and not from its ports.
    ConnectedInstance reopened (host);
    ASSERT_EQ (host.restore (reopened.instance), LV2_STATE_SUCCESS);
    EXPECT_EQ (reopened.instance.getPresetName(), "Parallel Punch");
    const auto values = reopened.instance.currentValues();
    EXPECT_EQ (std::vector<float> (values.begin(), values.end()),
               std::vector<float> (plugin.controls.begin(), plugin.controls.end()));
}

struct LegacyCase
{
    const char* description;
    // Chooses the key the host offers: the program number alone, or the whole state string with
    // its edited values.
    bool asProgram;
};

class ReleaseOneState : public testing::TestWithParam<LegacyCase>
{
};

TEST_P (ReleaseOneState, LoadsAndSoundsTheSame)
{
    NarveProcessor saved;
    // Program 3 gives the expected name, while the two edits differ from a plain preset and show
    // whether the string's values were used. The program case stores the number 3 instead and is
    // checked by name.
    saved.setCurrentProgram (3);
    setValue (saved, "threshold", -10.0f);
    setValue (saved, "ratio", 2.0f);

    Lv2TestHost host;
    if (GetParam().asProgram)
        host.putInt (qor::lv2::legacyProgramKey, 3);
    else
        host.putString (qor::lv2::legacyStateKey, saveOf (saved).toBase64Encoding().toStdString());

    ConnectedInstance plugin (host);
    ASSERT_EQ (host.restore (plugin.instance), LV2_STATE_SUCCESS);
    EXPECT_EQ (plugin.instance.getPresetName(), "Trap Tight");

    if (! GetParam().asProgram)
    {
        // The ports stay at their defaults, as a 1.0.0 session has none: the state holds.
        const auto take = makeSine (2, 24000, 0.7f, 220.0f);
        // The block lengths differ, 256 against 512, which must make no difference to the sound.
        EXPECT_LE (maxDifference (plugin.render (take, {}, { 256 }), renderThrough (saved, take, {})), 1.0e-6f);
        const auto values = plugin.instance.currentValues();
        EXPECT_EQ (values[static_cast<size_t> (qor::indexOf (Parameter::threshold))], -10.0f);
        EXPECT_EQ (values[static_cast<size_t> (qor::indexOf (Parameter::ratio))], 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P (Keys, ReleaseOneState,
                          testing::Values (LegacyCase { "StateString", false }, LegacyCase { "Program", true }),
                          [] (const auto& row) { return std::string (row.param.description); });

TEST (Lv2State, AFactoryPresetNamesItselfAndLeavesTheValuesToThePorts)
{
    Lv2TestHost host;
    ConnectedInstance plugin (host);
    // The render makes -33 the running value. The restore then offers a preset name and no values,
    // so the name must change while the threshold stays.
    plugin.control (Parameter::threshold) = -33.0f;
    plugin.render (makeSine (2, 64, 0.1f), {}, { 64 });
    host.putString (qor::lv2::presetNameKey, "Trap Tight");
    ASSERT_EQ (host.restore (plugin.instance), LV2_STATE_SUCCESS);
    EXPECT_EQ (plugin.instance.getPresetName(), "Trap Tight");
    EXPECT_EQ (plugin.instance.currentValues()[static_cast<size_t> (qor::indexOf (Parameter::threshold))], -33.0f);
}

TEST (Lv2State, WhatItCannotReadLeavesTheInstanceAsItWas)
{
    // In order: a document cut off inside a tag, text that is no XML, a size prefix beyond the
    // range of a 32-bit int with four characters of data behind it, and a string without a size.
    const std::pair<const char*, std::string> hostile[] = {
        { qor::lv2::documentKey, "<QORNARVE><PARAM id=\"threshold\" value=\"-5\"" },
        { qor::lv2::documentKey, "not a document" },
        { qor::lv2::legacyStateKey, "4000000000.AAAA" },
        { qor::lv2::legacyStateKey, "garbage" },
    };

    for (const auto& [key, text] : hostile)
    {
        // A new host for each text, so that no key from the previous round is still stored.
        Lv2TestHost host;
        ConnectedInstance plugin (host);
        plugin.control (Parameter::threshold) = -33.0f;
        plugin.render (makeSine (2, 64, 0.1f), {}, { 64 });
        host.putString (key, text);
        host.restore (plugin.instance);
        // A restored state is taken up by the next block, so a wrongly accepted one would show
        // after this render.
        plugin.render (makeSine (2, 64, 0.1f), {}, { 64 });
        EXPECT_EQ (plugin.instance.currentValues()[static_cast<size_t> (qor::indexOf (Parameter::threshold))], -33.0f)
            << text;
    }

    Lv2TestHost empty;
    ConnectedInstance plugin (empty);
    // A host that stores nothing gets its own status, distinct from success.
    EXPECT_EQ (empty.restore (plugin.instance), LV2_STATE_ERR_NO_PROPERTY);
}
} // namespace

namespace
{
TEST (Lv2InlineDisplay, DrawsTheReductionForTheMixerStrip)
{
    struct Requests
    {
        int count = 0;
    } requests;
    // The lambda has to be a plain function pointer and cannot capture, so the count is reached
    // through the handle. The display host is declared before the instance, which is given a
    // pointer to it, and so outlives it.
    const qor::lv2::InlineDisplayHost displayHost { &requests,
                                                    [] (void* handle) { ++static_cast<Requests*> (handle)->count; } };
    qor::test::Lv2TestHost host;
    qor::lv2::Lv2Instance instance (48000.0, &host.getMap(), &displayHost);
    std::array<float, qor::parameterCount> controls {};

    // Begins with the defaults from the parameter table; the low threshold set afterwards makes
    // the reduction large enough to see.
    for (const auto& row : qor::parameterRows::table)
        controls[static_cast<size_t> (qor::indexOf (row.parameter))] = row.defaultValue;

    controls[static_cast<size_t> (qor::indexOf (qor::Parameter::threshold))] = -40.0f;

    // Port numbers follow the parameter index without gaps. The instance gets the address of each
    // element, so the array must stay in place while it runs.
    for (uint32_t i = 0; i < qor::parameterCount; ++i)
        instance.connectPort (qor::lv2::firstParameterPort + i, &controls[i]);

    // Connects the main inputs and outputs and leaves the sidechain without a buffer.
    auto take = qor::test::makeSine (2, 512, 0.5f);
    juce::AudioBuffer<float> out (2, 512);
    instance.connectPort (qor::lv2::inputLeft, take.getWritePointer (0));
    instance.connectPort (qor::lv2::inputRight, take.getWritePointer (1));
    instance.connectPort (qor::lv2::outputLeft, out.getWritePointer (0));
    instance.connectPort (qor::lv2::outputRight, out.getWritePointer (1));
    instance.activate();

    // 200 blocks of 512 are 102400 frames, about 2.1 seconds at 48 kHz.
    for (int block = 0; block < 200; ++block)
        instance.run (512);

    // About thirty requests a second at most, while the meters move.
    EXPECT_GT (requests.count, 0);
    // Thirty a second over that time makes 64; the factor of two allows 128.
    EXPECT_LE (requests.count, 2 * 200 * 512 * 30 / 48000);

    // Offers 80 by 100 pixels; the drawing takes the full width and 20 rows of the height.
    const auto* surface = instance.renderInlineDisplay (80, 100);
    ASSERT_NE (surface, nullptr);
    EXPECT_EQ (surface->width, 80);
    EXPECT_EQ (surface->height, 20);
    // A pixel takes four bytes, so a row needs at least 320; it may be padded, which is why rows
    // are addressed by the stride.
    EXPECT_GE (surface->stride, 4 * 80);

    // The reduction bar runs in from the right edge, in the meter's amber.
    const auto pixelAt = [surface] (int x, int y)
    {
        juce::uint32 argb;
        // Copies the four bytes out, since the surface data is a byte pointer and a cast would
        // rest on its alignment.
        std::memcpy (&argb, surface->data + y * surface->stride + 4 * x, sizeof argb);
        return juce::Colour (argb);
    };
    // Samples the middle row four pixels in from the right, at x 76 and y 10. High red with low
    // blue tells amber from a grey or white background.
    const auto reductionRight = pixelAt (surface->width - 4, surface->height / 2);
    EXPECT_GT (reductionRight.getRed(), 200) << reductionRight.toDisplayString (true);
    EXPECT_LT (reductionRight.getBlue(), 120) << reductionRight.toDisplayString (true);

    EXPECT_EQ (instance.renderInlineDisplay (4, 4), nullptr) << "no room";
}
} // namespace
