#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace qor
{
/** A named set of parameter values in real units (choice index, 0/1, dB, ms, %). */
struct FactoryPreset
{
    juce::String name;
    std::vector<std::pair<juce::String, float>> values;
};

/** The twelve factory presets, in program order. */
std::vector<FactoryPreset> makeFactoryPresets();
} // namespace qor
