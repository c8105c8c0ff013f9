// Program changes, restores and saves on one thread while another processes or saves:
// every snapshot the audio path takes and every saved state is one whole preset.

#include "ProcessorTestSupport.h"

#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using namespace qor::test;

constexpr int trapTight = 3, rbSmooth = 5;
constexpr int changes = 1500;

// Compares without tolerance, as both sides come from the same preset. A setting left out of this
// list could be torn unnoticed, so new fields must be added here.
bool sameSettings (const qor::EngineSettings& a, const qor::EngineSettings& b)
{
    return a.mode == b.mode && a.style == b.style && qor::exactlyEqual (a.thresholdDb, b.thresholdDb)
        && qor::exactlyEqual (a.ratio, b.ratio) && qor::exactlyEqual (a.attackMs, b.attackMs)
        && qor::exactlyEqual (a.releaseMs, b.releaseMs) && qor::exactlyEqual (a.kneeDb, b.kneeDb)
        && qor::exactlyEqual (a.makeupDb, b.makeupDb) && a.autoRelease == b.autoRelease
        && qor::exactlyEqual (a.gateThresholdDb, b.gateThresholdDb) && qor::exactlyEqual (a.gateRangeDb, b.gateRangeDb)
        && qor::exactlyEqual (a.gateHoldMs, b.gateHoldMs) && a.sidechainHpf == b.sidechainHpf
        && a.externalSidechain == b.externalSidechain && qor::exactlyEqual (a.mix, b.mix)
        && qor::exactlyEqual (a.outputDb, b.outputDb);
}

struct Preset
{
    qor::EngineSettings settings;
    juce::MemoryBlock state;
    juce::String savedText; // the XML of the state: values and name together
};

juce::String textOf (const juce::MemoryBlock& state)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
    // An unreadable state gives an empty text, which matches neither preset and so counts as torn.
    return xml != nullptr ? xml->toString (juce::XmlElement::TextFormat().singleLine()) : juce::String();
}

Preset presetOf (int program)
{
    // A processor of its own, touched by one thread, gives the reference that the concurrent
    // results are held against.
    NarveProcessor processor;
    processor.setCurrentProgram (program);
    Preset preset { processor.currentSettings(), {}, {} };
    processor.getStateInformation (preset.state);
    preset.savedText = textOf (preset.state);
    return preset;
}

/** Alternates between the two presets on its own thread until stopped, by program
    changes and, with restores, also by restoring their states. */
class Switcher
{
public:
    // The thread starts here and keeps references, so the processor and both presets must outlive
    // this object.
    Switcher (NarveProcessor& p, const Preset& a, const Preset& b, bool withRestores)
        : thread ([&p, &a, &b, withRestores, this] { alternate (p, a, b, withRestores); })
    {
    }

    // Waits for the remaining changes, so that the closing brace in a test is the point where the
    // second thread has ended.
    ~Switcher() { thread.join(); }

    std::atomic<bool> done { false };

private:
    void alternate (NarveProcessor& p, const Preset& a, const Preset& b, bool withRestores)
    {
        for (int i = 0; i < changes; ++i)
        {
            // With restores, four steps repeat: program a, program b, restore a, restore b. Each
            // step thus switches to the other preset.
            const bool first = i % 2 == 0;

            if (withRestores && i % 4 >= 2)
            {
                const auto& state = (first ? a : b).state;
                p.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            }
            else
            {
                p.setCurrentProgram (first ? trapTight : rbSmooth);
            }
        }

        done = true;
    }

    // Declared after the flag, since members are initialised in this order and the new thread
    // writes to the flag.
    std::thread thread;
};

TEST (WholeChanges, AudioPathSeesEveryProgramChangeAndRestoreWhole)
{
    const auto a = presetOf (trapTight), b = presetOf (rbSmooth);
    NarveProcessor processor;
    // Starts on one of the two presets, so blocks processed before the first switch also match.
    processor.setCurrentProgram (trapTight);
    processor.prepareToPlay (48000.0, 32);
    int blocks = 0, torn = 0;

    {
        Switcher switcher (processor, a, b, true);

        while (! switcher.done)
        {
            auto buffer = makeSine (2, 32, 0.1f);
            process (processor, buffer);
            const auto& used = processor.getEngine().settings;
            // The sum adds 0 for a match with either preset and 1 for a mixture.
            torn += sameSettings (used, a.settings) || sameSettings (used, b.settings) ? 0 : 1;
            ++blocks;
        }
    }

    EXPECT_EQ (torn, 0) << "of " << blocks << " blocks";
    // Without a single block, the zero above would prove nothing.
    EXPECT_GT (blocks, 0);
}

TEST (WholeChanges, EverySaveIsOnePresetWithItsOwnName)
{
    const auto a = presetOf (trapTight), b = presetOf (rbSmooth);
    NarveProcessor processor;
    processor.setCurrentProgram (trapTight);
    int saves = 0, torn = 0;

    {
        Switcher switcher (processor, a, b, true);

        while (! switcher.done)
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            const auto text = textOf (state);
            // The text holds name and values together, so the values of one preset under the
            // other's name count as torn.
            torn += text == a.savedText || text == b.savedText ? 0 : 1;
            ++saves;
        }
    }

    EXPECT_EQ (torn, 0) << "of " << saves << " saves";
    EXPECT_GT (saves, 0);
}
} // namespace
