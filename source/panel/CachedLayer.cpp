#include "panel/CachedLayer.h"

#include "ui/LegibleText.h"
#include "ui/Palette.h"

#include <cmath>

namespace qor
{
namespace
{
    /** Where between device pixels the owner's origin falls when it is painted from its
        top level component at pixelScale. A layer drawn at that offset and copied to the
        whole pixel below it matches what painting directly would give. */
    juce::Point<float> pixelPhase (const juce::Component& owner, float pixelScale)
    {
        const auto* top = owner.getTopLevelComponent();
        const auto origin = top->getLocalPoint (&owner, juce::Point<float>());
        const auto unit = top->getLocalPoint (&owner, juce::Point<float> (1.0f, 0.0f)).getDistanceFrom (origin);

        if (unit <= 0.0f)
            return {};

        const auto device = origin * (pixelScale / unit);
        return { device.x - std::floor (device.x), device.y - std::floor (device.y) };
    }

    /** Float noise in the transforms moves the phase by far less than the renderer resolves. */
    bool samePhase (juce::Point<float> a, juce::Point<float> b) noexcept
    {
        return std::abs (a.x - b.x) < 1.0e-3f && std::abs (a.y - b.y) < 1.0e-3f;
    }
} // namespace

bool CachedLayer::Key::operator== (const Key& other) const noexcept
{
    return width == other.width && height == other.height && pixelScale == other.pixelScale
        && drawnScale == other.drawnScale && samePhase (phase, other.phase) && light == other.light
        && background == other.background && accentA == other.accentA && accentB == other.accentB
        && contentRevision == other.contentRevision;
}

CachedLayer::Key CachedLayer::keyFor (const juce::Component& owner, float pixelScale, juce::uint32 contentRevision)
{
    const auto& accent = accents();
    Key k;
    k.width = owner.getWidth();
    k.height = owner.getHeight();
    k.pixelScale = pixelScale;
    k.drawnScale = drawnScale (owner);
    k.phase = pixelPhase (owner, pixelScale);
    k.light = lightTheme.load();
    k.background = palette().background.getARGB();
    k.accentA = accent.accentA.getARGB();
    k.accentB = accent.accentB.getARGB();
    k.contentRevision = contentRevision;
    return k;
}

void CachedLayer::paint (juce::Graphics& g, const juce::Component& owner, juce::uint32 contentRevision,
                         const Drawing& draw)
{
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (const auto now = keyFor (owner, pixelScale, contentRevision); image.isNull() || ! (now == key))
    {
        key = now;
        redraw (draw);
    }

    // Undoing the scale and the offset the image was drawn at leaves a whole-pixel move,
    // which the renderer does as a plain copy of the pixels.
    const juce::Graphics::ScopedSaveState unchanged (g);
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (
        image, juce::AffineTransform::translation (-key.phase.x, -key.phase.y).scaled (1.0f / key.pixelScale));
}

void CachedLayer::redraw (const Drawing& draw)
{
    // Rounded up, so a last column or row the owner only partly covers is drawn as well.
    const auto pixels = [this] (int units, float phase)
    { return juce::jmax (1, static_cast<int> (std::ceil (static_cast<float> (units) * key.pixelScale + phase))); };

    image = juce::Image (juce::Image::ARGB, pixels (key.width, key.phase.x), pixels (key.height, key.phase.y), true,
                         juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (key.pixelScale).translated (key.phase));
    draw (g);
    ++redraws;
}
} // namespace qor
