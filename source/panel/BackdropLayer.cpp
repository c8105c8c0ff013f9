#include "panel/BackdropLayer.h"

#include "panel/PanelBackdrop.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"

#include <cmath>

namespace qor
{
bool BackdropLayer::Key::operator== (const Key& other) const noexcept
{
    return width == other.width && height == other.height && pixelScale == other.pixelScale
        && drawnScale == other.drawnScale && light == other.light && background == other.background
        && accentA == other.accentA && accentB == other.accentB;
}

BackdropLayer::Key BackdropLayer::keyFor (const juce::Component& panel, float pixelScale)
{
    const auto& accent = accents();
    return { panel.getWidth(),         panel.getHeight(),       pixelScale,
             drawnScale (panel),       lightTheme.load(),       palette().background.getARGB(),
             accent.accentA.getARGB(), accent.accentB.getARGB() };
}

void BackdropLayer::paint (juce::Graphics& g, const juce::Component& panel)
{
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (const auto now = keyFor (panel, pixelScale); image.isNull() || ! (now == key))
    {
        key = now;
        redraw (panel);
    }

    // Undoing the scale the image was drawn at leaves a whole-pixel move, which the
    // renderer does as a plain copy of the pixels.
    const juce::Graphics::ScopedSaveState unchanged (g);
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / key.pixelScale));
}

void BackdropLayer::redraw (const juce::Component& panel)
{
    // Rounded up, so a last column or row the panel only partly covers is drawn as well.
    const auto pixels = [this] (int units)
    { return juce::jmax (1, static_cast<int> (std::ceil (static_cast<float> (units) * key.pixelScale))); };

    image = juce::Image (juce::Image::ARGB, pixels (key.width), pixels (key.height), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (key.pixelScale));
    paintPanelBackdrop (g, panel);
    ++redraws;
}
} // namespace qor
