#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qor
{
/** The sixteen automatable parameters, flat, in host order. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** Skew that puts centre at the middle of the normalised travel of start ... end. */
float skewForCentre (float start, float end, float centre) noexcept;
} // namespace qor
