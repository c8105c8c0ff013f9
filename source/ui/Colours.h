#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qor::colours
{
// Fixed colours by name, as 0xAARRGGBB. The themed roles are the palette's (Palette.h).

/** The product's accent pair, which the editor sets for the whole process. */
inline constexpr juce::uint32 productAccentA = 0xff4fb8ff;
inline constexpr juce::uint32 productAccentB = 0xff2effc0;

/** The accent pair a process starts with, before any editor sets the product's. */
inline constexpr juce::uint32 initialAccentA = 0xff24c9ff;
inline constexpr juce::uint32 initialAccentB = 0xffb46bff;

/** A colour for each theme. */
struct Themed
{
    juce::uint32 dark, light;

    juce::Colour forTheme (bool lightTheme) const noexcept { return juce::Colour (lightTheme ? light : dark); }
};

namespace meter
{
    /** Every lit segment of the gain-reduction meter. */
    inline constexpr juce::uint32 gainReduction = 0xffffb547;

    /** A lit level segment in the red zone at the top of the scale. */
    inline constexpr juce::uint32 redZone = 0xffff4d6d;

    /** A segment that is not lit. */
    inline constexpr Themed unlit { 0xff161d29, 0xffdfe4ed };

    /** The level meters' peak marker. */
    inline constexpr Themed peakMarker { 0xe6ffffff, 0xcc121826 };
} // namespace meter
} // namespace qor::colours
