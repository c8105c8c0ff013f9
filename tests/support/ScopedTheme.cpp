/*
 * Swaps the process-wide theme flag for a test's lifetime, so nested scopes must end in reverse
 * order.
 */
#include "ScopedTheme.h"

#include "ui/Colours.h"
#include "ui/Palette.h"

namespace qor::test
{
ScopedTheme::ScopedTheme (bool light)
    : previous (lightTheme.load())
{
    lightTheme.store (light);
    accents() = { juce::Colour (colours::productAccentA), juce::Colour (colours::productAccentB) };
}

ScopedTheme::~ScopedTheme() { lightTheme.store (previous); }
} // namespace qor::test
