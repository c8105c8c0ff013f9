/*
 * Draws the emblem by treating eleven levels like audio: a gate flattens the quietest, a
 * compressor curve bends the loud ones, and the results become bar heights mirrored about the
 * centre line. The ceiling lines go down first so that the bars cover them, and both use the same
 * gradient span, so their colours line up.
 */
#include "LogoArt.h"

#include "ui/Colours.h"

#include <array>

namespace qor::logo
{
namespace
{
    // The product's accents, whatever the process-wide pair holds while the tool runs.
    const juce::Colour accentA (colours::productAccentA), accentB (colours::productAccentB);

    // Peak levels of the phrase, 0 ... 1, left to right.
    constexpr std::array<float, 11> phrase {
        0.05f, 0.13f, 0.42f, 0.76f, 1.0f, 0.84f, 0.96f, 0.7f, 0.38f, 0.12f, 0.05f
    };

    constexpr float threshold = 0.45f, ratio = 3.0f, gateLevel = 0.1f;
    constexpr float barWidth = 26.0f, gap = 14.0f, centreY = height / 2.0f, maxHalfHeight = 86.0f;

    float compressed (float level) noexcept
    {
        // Level 1.0 becomes 0.45 + 0.55 / 3, about 0.633.
        return level <= threshold ? level : threshold + (level - threshold) / ratio;
    }

    float halfHeightOf (float level) noexcept
    {
        // Scaled so that level 1.0 reaches exactly maxHalfHeight; the threshold then lands at
        // about 61. The lower bound keeps a bar at least as tall as it is wide.
        const auto scale = maxHalfHeight / compressed (1.0f);
        return juce::jmax (compressed (level) * scale, barWidth / 2.0f);
    }

    juce::ColourGradient accentGradient (float left, float right)
    {
        return juce::ColourGradient (accentA, left, 0.0f, accentB, right, 0.0f, false);
    }

    void drawCeiling (juce::Graphics& g, float left, float right)
    {
        const auto offset = halfHeightOf (threshold);
        auto gradient = accentGradient (left, right);
        // An opacity, independent of the threshold that has the same number.
        gradient.multiplyOpacity (0.45f);
        g.setGradientFill (gradient);

        for (const auto y : { centreY - offset, centreY + offset })
            g.fillRoundedRectangle (left - 6.0f, y - 2.0f, right - left + 12.0f, 4.0f, 2.0f);
    }
} // namespace

juce::Image drawLogo()
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);

    const auto count = static_cast<float> (phrase.size());
    // 11 bars and 10 gaps make 286 + 140 = 426, which leaves 37 on either side.
    const auto total = count * barWidth + (count - 1.0f) * gap;
    const auto left = (static_cast<float> (width) - total) / 2.0f;

    drawCeiling (g, left, left + total);
    g.setGradientFill (accentGradient (left, left + total));

    for (size_t i = 0; i < phrase.size(); ++i)
    {
        const auto x = left + static_cast<float> (i) * (barWidth + gap);
        // A gated bar is 26 by 26 with a corner radius of 13, which is a circle.
        const auto half = phrase[i] < gateLevel ? barWidth / 2.0f : halfHeightOf (phrase[i]);
        g.fillRoundedRectangle (x, centreY - half, barWidth, 2.0f * half, barWidth / 2.0f);
    }

    return image;
}
} // namespace qor::logo
