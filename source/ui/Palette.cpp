#include "ui/Palette.h"

namespace qor
{
std::atomic<bool> lightTheme { false };

namespace
{
    const Palette& darkPalette()
    {
        static const Palette p { juce::Colour (0xffe9eef8), juce::Colour (0xff7c879a), juce::Colour (0xff4a5568),
                                 juce::Colour (0xff1c2432), juce::Colour (0xff10151f), juce::Colour (0xff0a0d14),
                                 juce::Colour (0xff05080d), juce::Colour (0x0effffff), juce::Colour (0xff1a2230),
                                 juce::Colour (0xff0b1018), juce::Colour (0xff070a10), juce::Colour (0xff2b3546),
                                 juce::Colour (0xff151c28) };
        return p;
    }

    const Palette& brightPalette()
    {
        static const Palette p { juce::Colour (0xff121826), juce::Colour (0xff667085), juce::Colour (0xff9aa3b5),
                                 juce::Colour (0xffd6dce8), juce::Colour (0xffffffff), juce::Colour (0xfff5f7fc),
                                 juce::Colour (0xfff3f5fa), juce::Colour (0x13141e46), juce::Colour (0xffdde2ec),
                                 juce::Colour (0xffeef1f7), juce::Colour (0xffe7ebf3), juce::Colour (0xffc6cdda),
                                 juce::Colour (0xffdfe4ed) };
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
    static AccentPair pair { juce::Colour (0xff24c9ff), juce::Colour (0xffb46bff) };
    return pair;
}
} // namespace qor
