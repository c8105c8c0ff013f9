#include "ScopedTheme.h"

#include "ui/Palette.h"

namespace qor::test
{
ScopedTheme::ScopedTheme (bool light)
    : previous (lightTheme.load())
{
    lightTheme.store (light);
    accents() = { juce::Colour (0xff4fb8ff), juce::Colour (0xff2effc0) };
}

ScopedTheme::~ScopedTheme() { lightTheme.store (previous); }
} // namespace qor::test
