/*
 * Tests programs and presets: what the factory programs set, which program is reported as current,
 * and what the host is told while values change. A table of expected presets is compared with the
 * parameters after setCurrentProgram, and listeners record the gestures and value changes a
 * program sends. The last tests combine a program change with a state restore before the next
 * audio block, where the later of the two has to win.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace qor::test;

// One factory preset in real units. The parameters without a field are autorel, schpf, extsc and
// output; expectedValues supplies fixed values for the first three.
struct PresetRow
{
    const char* name;
    float mode, style, threshold, ratio, attack, release, knee, makeup, gateThreshold, gateRange, gateHold, mix;
};

// Indices into the choice lists of the mode and style parameters, written as floats so they fit
// the table and compare directly with raw values.
constexpr float comp = 0, gate = 1, compGate = 2;
constexpr float clean = 0, punch = 1, opto = 2;

// clang-format off
const PresetRow factoryRows[] = {
    { "Default",             comp,     clean, -18, 4,    5,   80,  6,  0,   -52, 30, 60,  100 },
    { "Record Safe",         compGate, clean, -14, 4,    3,   60,  6,  2,   -55, 25, 80,  100 },
    { "Rap Vocal Upfront",   compGate, punch, -20, 5,    8,   70,  4,  5,   -50, 30, 60,  100 },
    { "Trap Tight",          compGate, clean, -22, 6,    2,   50,  3,  6,   -48, 35, 50,  100 },
    { "Reggaeton Punch",     compGate, punch, -19, 4.5f, 10,  60,  5,  4.5f,-50, 30, 60,  100 },
    { "R&B Smooth",          compGate, opto,  -20, 3,    12,  150, 9,  4,   -55, 20, 90,  100 },
    { "Pop Polish",          comp,     clean, -18, 3.5f, 6,   90,  8,  3.5f,-52, 30, 60,  100 },
    { "Gentle Leveler",      comp,     opto,  -16, 2,    15,  200, 12, 2,   -52, 30, 60,  100 },
    { "Parallel Punch",      comp,     punch, -30, 8,    15,  60,  3,  8,   -52, 30, 60,  45 },
    { "Backing Vocals Glue", compGate, opto,  -22, 3,    10,  120, 10, 3,   -50, 25, 70,  100 },
    { "Noise Gate Only",     gate,     clean, -18, 4,    5,   80,  6,  0,   -50, 40, 60,  100 },
    { "Kill The Room",       compGate, clean, -18, 4,    5,   80,  6,  2,   -45, 45, 100, 100 },
};
// clang-format on

std::map<std::string, float> expectedValues (const PresetRow& r)
{
    // Output is left out because a program must not touch it. Extsc is expected at 0, its default,
    // as a program resets it without setting a value of its own.
    return { { "mode", r.mode },
             { "style", r.style },
             { "threshold", r.threshold },
             { "ratio", r.ratio },
             { "attack", r.attack },
             { "release", r.release },
             { "knee", r.knee },
             { "makeup", r.makeup },
             { "autorel", 1.0f },
             { "gatethr", r.gateThreshold },
             { "gaterange", r.gateRange },
             { "gatehold", r.gateHold },
             { "schpf", 1.0f },
             { "extsc", 0.0f },
             { "mix", r.mix } };
}

TEST (Programs, ListTheTwelveFactoryPresets)
{
    NarveProcessor processor;
    ASSERT_EQ (processor.getNumPrograms(), 12);

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (processor.getProgramName (i), factoryRows[i].name);

    // Indices on either side of the valid range 0 to 11 give an empty name.
    EXPECT_EQ (processor.getProgramName (12), "");
    EXPECT_EQ (processor.getProgramName (-1), "");
}

class FactoryPreset : public testing::TestWithParam<int>
{
};

TEST_P (FactoryPreset, SetsItsValuesAndNameButLeavesOutputAlone)
{
    const int index = GetParam();
    const auto& row = factoryRows[index];
    NarveProcessor processor;
    // Moves two parameters off their defaults beforehand. Output has to keep 3.5, while extsc has
    // to return to 0, which could not be seen if it started there.
    setValue (processor, "output", 3.5f);
    setValue (processor, "extsc", 1.0f);

    processor.setCurrentProgram (index);

    for (const auto& [id, value] : expectedValues (row))
        EXPECT_NEAR (valueOf (processor, id.c_str()), value, 1.0e-4f) << id;

    EXPECT_FLOAT_EQ (valueOf (processor, "output"), 3.5f);
    EXPECT_EQ (processor.getPresetBank().getCurrentPresetName(), row.name);
    EXPECT_EQ (processor.getCurrentProgram(), index);
}

INSTANTIATE_TEST_SUITE_P (All, FactoryPreset, testing::Range (0, 12));

TEST (Programs, DefaultPresetRestoresEveryParameterDefaultButOutput)
{
    NarveProcessor processor;
    // Program 8 is Parallel Punch, which differs from the defaults in threshold, ratio and mix
    // among others, so program 0 has real changes to undo.
    processor.setCurrentProgram (8);
    setValue (processor, "output", -4.0f);
    processor.setCurrentProgram (0);

    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        const auto id = ranged->getParameterID();
        const float expected = id == "output" ? -4.0f : ranged->convertFrom0to1 (ranged->getDefaultValue());
        EXPECT_NEAR (valueOf (processor, id.toRawUTF8()), expected, 1.0e-4f) << id;
    }
}

// Starting from Parallel Punch proves the reset: its threshold of -30, ratio of 8 and makeup of 8
// must not linger once the gate preset is chosen.
TEST (Programs, NoiseGateOnlyLeavesTheCompressorAtItsDefaults)
{
    NarveProcessor processor;
    processor.setCurrentProgram (8);
    processor.setCurrentProgram (10);

    const auto s = processor.currentSettings();
    EXPECT_EQ (s.mode, qor::Mode::gate);
    EXPECT_EQ (s.style, qor::Style::clean);
    EXPECT_FLOAT_EQ (s.makeupDb, 0.0f);
    EXPECT_NEAR (s.thresholdDb, -18.0f, 1.0e-4f);
    EXPECT_NEAR (s.ratio, 4.0f, 1.0e-4f);
    EXPECT_NEAR (s.attackMs, 5.0f, 1.0e-4f);
    EXPECT_NEAR (s.releaseMs, 80.0f, 1.0e-4f);
    EXPECT_NEAR (s.kneeDb, 6.0f, 1.0e-4f);
}

class OutOfRangeProgram : public testing::TestWithParam<int>
{
};

TEST_P (OutOfRangeProgram, ChangesNothingNotEvenTheName)
{
    NarveProcessor processor;
    processor.setCurrentProgram (3);
    // An output of 2 together with program 3 makes the state differ from the defaults and from the
    // plain preset, so either a reset or a reapplied program would be noticed.
    setValue (processor, "output", 2.0f);
    const auto before = valuesOf (processor);

    processor.setCurrentProgram (GetParam());

    EXPECT_EQ (valuesOf (processor), before);
    EXPECT_EQ (processor.getPresetBank().getCurrentPresetName(), "Trap Tight");
}

INSTANTIATE_TEST_SUITE_P (Indices, OutOfRangeProgram, testing::Values (12, -1));

// Hosts (the VST3 wrapper among them) pass a program change on only when it differs from
// getCurrentProgram, so the answer must follow the preset in effect.
TEST (Programs, CurrentProgramFollowsThePresetInEffect)
{
    NarveProcessor processor;
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    processor.setCurrentProgram (3);
    // Saves the state while Trap Tight is the current name; the restored processor below must work
    // out program 3 from it.
    juce::MemoryBlock trapTight;
    processor.getStateInformation (trapTight);

    // Sets the name alone and no values. It matches no factory preset, so the last program index
    // has to stay.
    processor.getPresetBank().setCurrentPresetName ("Warm Vox");
    EXPECT_EQ (processor.getCurrentProgram(), 3) << "a user preset leaves the last factory program";

    NarveProcessor restored;
    restored.setStateInformation (trapTight.getData(), static_cast<int> (trapTight.getSize()));
    EXPECT_EQ (restored.getCurrentProgram(), 3) << "a restored name picks its factory program";

    // Choosing a program after a restore must replace the index that the restore picked.
    restored.setCurrentProgram (0);
    EXPECT_EQ (restored.getCurrentProgram(), 0);
}

TEST (Programs, ChangeProgramNameDoesNothing)
{
    NarveProcessor processor;
    processor.changeProgramName (3, "Renamed");
    EXPECT_EQ (processor.getProgramName (3), "Trap Tight");
    EXPECT_EQ (processor.getPresetBank().getCurrentPresetName(), "Default");
}

// Finding by name ignores case, so "trap tight" gives 3. An unknown or empty name gives -1 rather
// than falling back to the default preset.
TEST (PresetBank, FindsAFactoryPresetByNameIgnoringCase)
{
    NarveProcessor processor;
    const auto& bank = processor.getPresetBank();
    EXPECT_EQ (bank.findFactoryPreset ("Kill The Room"), 11);
    EXPECT_EQ (bank.findFactoryPreset ("trap tight"), 3);
    EXPECT_EQ (bank.findFactoryPreset ("Shout"), -1);
    EXPECT_EQ (bank.findFactoryPreset (""), -1);
}

// Ids are matched with their case, unlike preset names. Exempt does not mean untouched for extsc:
// the factory preset tests expect a program to reset it, while output is left alone.
TEST (PresetBank, ExemptsOutputAndExternalSidechainByExactId)
{
    NarveProcessor processor;
    const auto& bank = processor.getPresetBank();
    EXPECT_TRUE (bank.isPresetExempt ("output"));
    EXPECT_TRUE (bank.isPresetExempt ("extsc"));
    EXPECT_FALSE (bank.isPresetExempt ("Output"));
    EXPECT_FALSE (bank.isPresetExempt ("mix"));
}

// Records gesture and value events of every parameter, per parameter index.
class GestureRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureRecorder (NarveProcessor& p)
        : processor (p)
    {
        // Registers one listener with the whole parameter list. The processor has to outlive the
        // recorder, which the tests ensure by declaring it first.
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~GestureRecorder() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    // One character per event, in order of arrival: '(' for a gesture start, 'v' for a value, ')'
    // for a gesture end. Reading with [] adds an empty entry for a parameter that sent nothing.
    std::map<int, std::string> events;

private:
    void parameterValueChanged (int index, float) override { events[index] += 'v'; }
    void parameterGestureChanged (int index, bool starting) override { events[index] += starting ? '(' : ')'; }

    NarveProcessor& processor;
};

// Expects an id from the layout, as the lookup result is used without a null check.
int indexOf (NarveProcessor& processor, const char* id)
{
    return processor.getParameterTree().getParameter (id)->getParameterIndex();
}

TEST (PresetGestures, SetParameterFromPresetWrapsTheChangeInOneGesture)
{
    NarveProcessor processor;
    GestureRecorder recorder (processor);
    qor::PresetBank::setParameterFromPreset (*processor.getParameterTree().getParameter ("ratio"), 8.0f);

    EXPECT_EQ (recorder.events[indexOf (processor, "ratio")], "(v)");
    // Exactly one entry means that no other parameter sent an event.
    EXPECT_EQ (recorder.events.size(), 1u);
    EXPECT_NEAR (valueOf (processor, "ratio"), 8.0f, 1.0e-4f);
}

// A program runs in two passes, first a reset and then the preset's values, so an ordinary
// parameter shows "(v)(v)". Extsc takes part in the reset alone and output in neither. A new
// processor already holds the defaults, so the first v in a pair also shows that a reset to an
// unchanged value is still announced.
TEST (PresetGestures, FactoryPresetResetsThenAppliesEachParameterInItsOwnGestures)
{
    NarveProcessor processor;
    GestureRecorder recorder (processor);
    processor.setCurrentProgram (3);

    for (const auto* id : qor::ParameterIds::all)
    {
        const std::string name (id);
        const char* expected = name == "output" ? "" : name == "extsc" ? "(v)" : "(v)(v)";
        EXPECT_EQ (recorder.events[indexOf (processor, id)], expected) << id;
    }
}
} // namespace

namespace
{
/** Counts the value notifications one parameter sends, and the last value. */
struct NotificationCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float newValue) override
    {
        ++count;
        last = newValue;
    }
    void parameterGestureChanged (int, bool) override {}

    int count = 0;
    // Normalised values lie between 0 and 1, so -1 marks that no notification has arrived.
    float last = -1.0f;
};

// Saves Trap Tight with its threshold moved from -22 to -10. Because the state and the program
// disagree on that one value, the tests below can tell which of them won.
juce::MemoryBlock tweakedTrapTight()
{
    NarveProcessor source;
    source.setCurrentProgram (3);
    qor::test::setValue (source, "threshold", -10.0f);
    juce::MemoryBlock state;
    source.getStateInformation (state);
    return state;
}

// A host reopening a session chooses its program and then restores its state, with no
// block between: the first block tells the host every restored value again, so the
// program's queued notifications cannot bring its values back.
TEST (Programs, RestoreRightAfterAProgramIsRepeatedInTheNextBlock)
{
    // The second pass is the control: after a restore with no program before it, the blocks must
    // send no notification.
    for (const bool programFirst : { true, false })
    {
        SCOPED_TRACE (programFirst ? "program, then restore" : "restore alone");
        NarveProcessor processor;
        processor.prepareToPlay (48000.0, 64);
        auto* threshold = processor.getParameterTree().getParameter ("threshold");
        const auto state = tweakedTrapTight();

        if (programFirst)
            processor.setCurrentProgram (3);

        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

        NotificationCounter counter;
        // Attached after the program and the restore, so their own notifications are not counted.
        // The write that follows uses setValue, which does not call listeners, leaving just what
        // the blocks send.
        threshold->addListener (&counter);

        // The host replays the program's value into the first block, before it runs.
        threshold->setValue (threshold->convertTo0to1 (-22.0f));

        // Two blocks show that the repeat happens once: the count must be 1 after both, not 2.
        for (int block = 0; block < 2; ++block)
        {
            auto buffer = qor::test::makeSine (2, 64, 0.1f);
            qor::test::process (processor, buffer);
        }

        // The counter is local to this pass and has to be detached before it goes out of scope.
        threshold->removeListener (&counter);
        EXPECT_EQ (counter.count, programFirst ? 1 : 0);

        if (programFirst)
        {
            // The host's replay put -22 back, so finding -10 here means the block sent the
            // restored value again.
            EXPECT_EQ (counter.last, threshold->convertTo0to1 (-10.0f));
            EXPECT_EQ (qor::test::valueOf (processor, "threshold"), -10.0f);
        }
    }
}

// A change made after such a restore, before the next block, is the newer one: the
// block does not bring the restored values back over it.
TEST (Programs, ChangeAfterTheRestoreIsNotUndoneByTheRepeat)
{
    const auto state = tweakedTrapTight();

    for (const bool byProgram : { true, false })
    {
        SCOPED_TRACE (byProgram ? "then a program change" : "then a preset restore of another program");
        NarveProcessor processor;
        processor.prepareToPlay (48000.0, 64);
        // A program followed by a restore is the sequence that makes the next block repeat the
        // restored values. Whatever comes after it has to cancel or replace that repeat.
        processor.setCurrentProgram (3);
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

        // A second processor on program 5 serves as the reference and also provides the state for
        // the second case.
        NarveProcessor other;
        other.setCurrentProgram (5);
        juce::MemoryBlock otherState;
        other.getStateInformation (otherState);

        if (byProgram)
            processor.setCurrentProgram (5);
        else
            processor.setStateInformation (otherState.getData(), static_cast<int> (otherState.getSize()));

        auto buffer = qor::test::makeSine (2, 64, 0.1f);
        qor::test::process (processor, buffer);

        // Both cases must end at program 5's threshold of -20. A repeat that was still pending
        // from the first restore would bring back -10.
        EXPECT_EQ (qor::test::valueOf (processor, "threshold"), qor::test::valueOf (other, "threshold"));
        EXPECT_EQ (processor.getPresetBank().getCurrentPresetName(), other.getPresetBank().getCurrentPresetName());
    }
}
} // namespace
