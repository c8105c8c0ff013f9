#include "RenderSupport.h"

#include "ui/Palette.h"

#include <cstdlib>

namespace qor::test
{
namespace
{
    juce::Image paint (juce::Component& component, juce::Colour background, float scale)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (juce::roundToInt (component.getWidth() * scale), 1),
                           juce::jmax (juce::roundToInt (component.getHeight() * scale), 1), true);
        juce::Graphics g (image);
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
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
}

int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}
} // namespace qor::test
