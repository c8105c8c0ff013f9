#include "UiTestSupport.h"

#include "ui/LookAndFeel.h"
#include "ui/Palette.h"

namespace qor::test
{
namespace
{
    constexpr int size = 241; // odd, so the vertical tick covers whole pixels
    constexpr float pi = juce::MathConstants<float>::pi;
    constexpr float centre = size / 2.0f, r = size / 2.0f - 3.0f;

    juce::Image drawFace (float proportion, bool bipolar, bool enabled = true)
    {
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        g.fillAll (palette().background);
        qor_default::LookAndFeel::drawKnobFace (g, { 0.0f, 0.0f, (float) size, (float) size }, proportion, bipolar,
                                                false, enabled);
        return image;
    }

    /** The pixel at radius and angle (radians, clockwise from twelve o'clock). */
    juce::Colour pixelAt (const juce::Image& image, float radius, float angle)
    {
        return image.getPixelAt ((int) std::floor (centre + radius * std::sin (angle)),
                                 (int) std::floor (centre - radius * std::cos (angle)));
    }

    // Lit ticks and the value arc are accent-bright; the unlit tick and the track are dark.
    bool isLit (juce::Colour c) { return c.getBrightness() > 0.5f; }

    float tickAngle (int i) { return (static_cast<float> (i) / 26.0f * 1.5f - 0.75f) * pi; }
} // namespace

TEST (KnobFace, LightsTheTicksAndTheArcOfTheValue)
{
    struct Row
    {
        bool bipolar;
        float proportion;
        int firstLit, lastLit;
        float arcFrom, arcTo; // degrees; equal when there is no arc
    };

    const Row rows[] = {
        { false, 0.0f, 0, 0, -135.0f, -135.0f }, { false, 1.0f, 0, 26, -135.0f, 135.0f },
        { false, 0.5f, 0, 13, -135.0f, 0.0f },   { true, 0.5f, 13, 13, 0.0f, 0.0f },
        { true, 0.25f, 7, 13, -67.5f, 0.0f },    { true, 0.75f, 13, 19, 0.0f, 67.5f },
    };

    const ScopedTheme dark (false);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << (row.bipolar ? "bipolar " : "unipolar ") << row.proportion);
        const auto image = drawFace (row.proportion, row.bipolar);

        for (int i = 0; i < 27; ++i)
            EXPECT_EQ (isLit (pixelAt (image, 0.95f * r, tickAngle (i))), i >= row.firstLit && i <= row.lastLit)
                << "tick " << i;

        // Probe the arc away from its ends (round caps, glow) and from the end dot.
        const auto dotAngle = (row.proportion * 270.0f) - 135.0f;

        for (float degrees = -120.0f; degrees <= 120.0f; degrees += 15.0f)
        {
            const auto nearEnd = std::abs (degrees - row.arcFrom) < 12.0f || std::abs (degrees - row.arcTo) < 12.0f;

            if (nearEnd || std::abs (degrees - dotAngle) < 20.0f)
                continue;

            const auto inside = degrees > row.arcFrom && degrees < row.arcTo;
            EXPECT_EQ (isLit (pixelAt (image, 0.78f * r, degrees * pi / 180.0f)), inside) << degrees << " degrees";
        }
    }
}

TEST (KnobFace, TooSmallDrawsNothing)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    qor_default::LookAndFeel::drawKnobFace (g, { 0.0f, 0.0f, 40.0f, 9.5f }, 0.5f, false, true, true);

    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

TEST (KnobFace, DisabledFadesTheTicksButNotTheShadow)
{
    const ScopedTheme dark (false);
    const auto enabled = drawFace (1.0f, false, true);
    const auto disabled = drawFace (1.0f, false, false);
    const auto background = palette().background;

    // The upright tick, drawn as a glow at 0.28 G and a line at G with G = 0.45.
    const auto lit = pixelAt (enabled, 0.95f * r, 0.0f);
    const auto coverage = 1.0f - (1.0f - 0.28f * 0.45f) * (1.0f - 0.45f);
    EXPECT_COLOUR_NEAR (pixelAt (disabled, 0.95f * r, 0.0f), background.interpolatedWith (lit, coverage), 3);

    // Between body and track only the shadow paints, the same in both.
    EXPECT_EQ (pixelAt (disabled, 0.70f * r, pi), pixelAt (enabled, 0.70f * r, pi));
}
} // namespace qor::test
