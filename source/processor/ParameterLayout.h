#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace qor
{
/** The sixteen automatable parameters, flat, in host order. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** Typed text read as the parameter reads it, in its real units (a choice's index, a
    switch's 0 or 1) but not clamped into its range, so that a caller can refuse a value
    outside it; empty when the text holds no value of that parameter. */
std::optional<double> parseParameterText (const juce::RangedAudioParameter& parameter, const juce::String& text);

/** Skew that puts centre at the middle of the normalised travel of start ... end. */
float skewForCentre (float start, float end, float centre) noexcept;
} // namespace qor
