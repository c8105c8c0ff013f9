#include "processor/ParameterLayout.h"

#include "processor/ParameterIds.h"
#include "processor/ValueText.h"

#include <cmath>

namespace qor
{
namespace
{
    using TextFunction = juce::String (*) (float, int);
    constexpr int versionHint = 1;

    juce::ParameterID idFor (const char* id) { return { id, versionHint }; }

    std::unique_ptr<juce::AudioParameterFloat> makeFloat (const char* id, const char* name,
                                                          juce::NormalisableRange<float> range, float defaultValue,
                                                          TextFunction text)
    {
        return std::make_unique<juce::AudioParameterFloat> (
            idFor (id), name, range, defaultValue,
            juce::AudioParameterFloatAttributes().withStringFromValueFunction (text));
    }

    juce::NormalisableRange<float> linear (float start, float end, float step)
    {
        return { start, end, step, 1.0f, false };
    }

    juce::NormalisableRange<float> centred (float start, float end, float step, float centre)
    {
        return { start, end, step, skewForCentre (start, end, centre), false };
    }

    std::unique_ptr<juce::AudioParameterChoice> makeChoice (const char* id, const char* name, juce::StringArray choices)
    {
        return std::make_unique<juce::AudioParameterChoice> (idFor (id), name, choices, 0);
    }

    std::unique_ptr<juce::AudioParameterBool> makeBool (const char* id, const char* name, bool defaultValue)
    {
        return std::make_unique<juce::AudioParameterBool> (idFor (id), name, defaultValue);
    }
} // namespace

float skewForCentre (float start, float end, float centre) noexcept
{
    return std::log (0.5f) / std::log ((centre - start) / (end - start));
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    namespace id = ParameterIds;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (makeChoice (id::mode, "Mode", { "COMP", "GATE", "COMP + GATE" }),
                makeChoice (id::style, "Style", { "CLEAN", "PUNCH", "OPTO" }),
                makeFloat (id::threshold, "Threshold", linear (-60.0f, 0.0f, 0.1f), -18.0f, signedDbText),
                makeFloat (id::ratio, "Ratio", centred (1.0f, 20.0f, 0.1f, 4.0f), 4.0f, ratioText),
                makeFloat (id::attack, "Attack", centred (0.1f, 100.0f, 0.01f, 10.0f), 5.0f, millisecondsText),
                makeFloat (id::release, "Release", centred (10.0f, 1000.0f, 0.1f, 120.0f), 80.0f, millisecondsText),
                makeFloat (id::knee, "Knee", linear (0.0f, 18.0f, 0.1f), 6.0f, unsignedDbText),
                makeFloat (id::makeup, "Makeup", linear (0.0f, 24.0f, 0.1f), 0.0f, signedDbText),
                makeBool (id::autoRelease, "Auto Release", true),
                makeFloat (id::gateThreshold, "Gate Threshold", linear (-80.0f, -20.0f, 0.1f), -52.0f, signedDbText),
                makeFloat (id::gateRange, "Gate Range", linear (0.0f, 80.0f, 0.1f), 30.0f, negatedDbText),
                makeFloat (id::gateHold, "Gate Hold", linear (0.0f, 500.0f, 1.0f), 60.0f, millisecondsText),
                makeBool (id::sidechainHpf, "Sidechain HPF 120 Hz", true),
                makeBool (id::externalSidechain, "External Sidechain", false),
                makeFloat (id::mix, "Mix", linear (0.0f, 100.0f, 0.1f), 100.0f, percentText),
                makeFloat (id::output, "Output", linear (-12.0f, 12.0f, 0.1f), 0.0f, signedDbText));

    return layout;
}
} // namespace qor
