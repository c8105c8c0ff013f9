/*
 * Keeps both colour themes in one table, where each row names a Palette member with its dark and
 * light ARGB values, and builds one Palette per theme from it. palette() looks at the atomic
 * lightTheme flag on each call and returns a reference to the matching one, so a reference kept
 * across a theme switch still shows the old theme. The accent pair is separate, changeable state
 * that both themes share.
 */
#include "ui/Palette.h"

#include "ui/Colours.h"

#include <iterator>

namespace qor
{
std::atomic<bool> lightTheme { false };

namespace
{
    struct RoleColours
    {
        // clang-format 14 and 19 space a pointer to member differently; held as written.
        // clang-format off
        juce::Colour Palette::*role;
        // clang-format on
        juce::uint32 dark, light;
    };

    // clang-format off
    constexpr RoleColours roles[] = {
        // role                  dark        light
        { &Palette::text,        0xffe9eef8, 0xff121826 },
        { &Palette::textDim,     0xff7c879a, 0xff667085 },
        { &Palette::textFaint,   0xff4a5568, 0xff9aa3b5 },
        { &Palette::border,      0xff1c2432, 0xffd6dce8 },
        { &Palette::cardTop,     0xff10151f, 0xffffffff },
        { &Palette::cardBottom,  0xff0a0d14, 0xfff5f7fc },
        { &Palette::well,        0xff05080d, 0xfff3f5fa },
        { &Palette::grid,        0x0effffff, 0x13141e46 },
        { &Palette::toggleOff,   0xff1a2230, 0xffdde2ec },
        { &Palette::control,     0xff0b1018, 0xffeef1f7 },
        { &Palette::background,  0xff070a10, 0xffe7ebf3 },
        { &Palette::tick,        0xff2b3546, 0xffc6cdda },
        { &Palette::track,       0xff151c28, 0xffdfe4ed },
    };
    // clang-format on

    constexpr bool eachRoleOnce() noexcept
    {
        for (size_t i = 0; i < std::size (roles); ++i)
            for (size_t j = i + 1; j < std::size (roles); ++j)
                if (roles[i].role == roles[j].role)
                    return false;

        return true;
    }

    // Palette holds nothing but juce::Colour members, so its size counts its roles: thirteen rows
    // for thirteen colours. Together with the next check, a role added without a row, or a row
    // copied by mistake, stops the build instead of leaving a colour transparent.
    static_assert (std::size (roles) * sizeof (juce::Colour) == sizeof (Palette), "every role has its row");
    static_assert (eachRoleOnce(), "no role has two rows");

    Palette paletteFor (bool light)
    {
        Palette p;

        for (const auto& row : roles)
            p.*row.role = juce::Colour (light ? row.light : row.dark);

        return p;
    }

    const Palette& darkPalette()
    {
        static const Palette p = paletteFor (false);
        return p;
    }

    const Palette& brightPalette()
    {
        static const Palette p = paletteFor (true);
        return p;
    }
} // namespace

const Palette& palette()
{
    // Both tables exist from the first call, so a theme switch never builds one mid-paint.
    const auto& dark = darkPalette();
    const auto& bright = brightPalette();
    return lightTheme.load() ? bright : dark;
}

AccentPair& accents()
{
    // Built from the initial accents on the first call. Callers write through the returned
    // reference, and later paints pick up the change.
    static AccentPair pair { juce::Colour (colours::initialAccentA), juce::Colour (colours::initialAccentB) };
    return pair;
}
juce::Colour valueTextColour()
{
    const auto& p = palette();
    // Goes 30 per cent of the way from text to textDim: on the dark theme red runs from 233
    // towards 124 and lands near 200.
    return p.text.interpolatedWith (p.textDim, 0.3f);
}
} // namespace qor
