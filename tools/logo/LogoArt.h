#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qor::logo
{
constexpr int width = 500, height = 200;

/** The emblem on transparency: a vocal phrase as mirrored bars, its loud middle held
    under a ceiling and its quiet ends gated to dots, shaded from the first accent to the
    second. */
juce::Image drawLogo();
} // namespace qor::logo
