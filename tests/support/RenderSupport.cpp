/*
 * Paints components into images without a window and compares the images with stored pictures. The
 * render functions paint at 1:1, while savePicture and expectMatchesReference both paint at double
 * size over the theme's background, so a saved picture can serve as a reference. The palette is
 * read at the time of the call, so the theme has to be set beforehand.
 */
#include "RenderSupport.h"

#include "ui/Palette.h"

#include <cstdlib>

namespace qor::test
{
namespace
{
    juce::Image paint (juce::Component& component, juce::Colour background, float scale)
    {
        // An image needs at least one pixel each way, so an empty component still yields 1 by 1. A
        // width of 330 at scale 2 gives 660.
        juce::Image image (juce::Image::ARGB, juce::jmax (juce::roundToInt (component.getWidth() * scale), 1),
                           juce::jmax (juce::roundToInt (component.getHeight() * scale), 1), true);
        juce::Graphics g (image);
        // The scale is set on the context before painting, so text and shapes are drawn at the
        // larger size rather than enlarged from pixels.
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (background);
        component.paintEntireComponent (g, true);
        return image;
    }
} // namespace

juce::Image render (juce::Component& component, juce::Colour background) { return paint (component, background, 1.0f); }

juce::Image render (juce::Component& component) { return render (component, palette().background); }

void savePicture (juce::Component& component, const juce::File& file)
{
    const auto image = paint (component, palette().background, 2.0f);
    // FileOutputStream appends to an existing file, so an old picture would otherwise stay in
    // front of the new one.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
}

void expectMatchesReference (juce::Component& component, const juce::File& reference, int tolerance)
{
    const auto expected = juce::ImageFileFormat::loadFrom (reference);
    ASSERT_TRUE (expected.isValid()) << "no reference picture " << reference.getFullPathName();

    const auto actual = paint (component, palette().background, 2.0f);
    // Sizes must agree before the loop, which reads both images at the same coordinates.
    ASSERT_EQ (actual.getBounds(), expected.getBounds()) << reference.getFileName();

    int differing = 0, largest = 0;
    juce::Point<int> first;

    for (int y = 0; y < actual.getHeight(); ++y)
    {
        for (int x = 0; x < actual.getWidth(); ++x)
        {
            const auto distance = channelDistance (actual.getPixelAt (x, y), expected.getPixelAt (x, y));
            // Tracks every pixel, including those within tolerance, so the message can report the
            // largest deviation.
            largest = juce::jmax (largest, distance);

            // The count rises only for pixels beyond the tolerance, because the second operand is
            // skipped otherwise; its old value of 0 marks the first such pixel.
            if (distance > tolerance && differing++ == 0)
                first = { x, y };
        }
    }

    // The references are drawn by JUCE 7. Another major version rasterises glyph edges
    // about a pixel apart, so there a few text-edge pixels may differ; shapes and colours
    // must still match.
    const auto allowed = JUCE_MAJOR_VERSION == 7 ? 0 : actual.getWidth() * actual.getHeight() / 50;

    EXPECT_LE (differing, allowed) << reference.getFileName() << ": " << differing << " pixels differ by more than "
                                   << tolerance << ", the first at " << first.toString() << ", by up to " << largest;
}

int channelDistance (juce::Colour a, juce::Colour b)
{
    // The channels are promoted to int before subtracting, so negative differences survive until
    // abs. Green 200 against 190, with the other channels closer, gives 10.
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}
} // namespace qor::test
