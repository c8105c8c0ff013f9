#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor
{
/** Part of a component's painting drawn once into an image at the resolution it is shown
    at, and copied from there on every later paint. The image is drawn again whenever the
    component's size, its drawn scale, the pixel grid it lands on, the theme, the accents or
    the owner's own revision of what it draws change. */
class CachedLayer
{
public:
    using Drawing = std::function<void (juce::Graphics&)>;

    /** Copies the layer into g, first drawing it with draw when it is out of date.
        contentRevision is the owner's count of changes to what draw paints. */
    void paint (juce::Graphics& g, const juce::Component& owner, juce::uint32 contentRevision, const Drawing& draw);

    /** How many times the image has been drawn, for tests. */
    int getRedrawCount() const noexcept { return redraws; }

private:
    /** Everything the layer's pixels depend on. */
    struct Key
    {
        int width = 0, height = 0;
        float pixelScale = 0.0f, drawnScale = 0.0f;
        juce::Point<float> phase;
        bool light = false;
        juce::uint32 background = 0, accentA = 0, accentB = 0;
        juce::uint32 contentRevision = 0;

        bool operator== (const Key& other) const noexcept;
    };

    static Key keyFor (const juce::Component& owner, float pixelScale, juce::uint32 contentRevision);
    void redraw (const Drawing& draw);

    juce::Image image;
    Key key;
    int redraws = 0;
};
} // namespace qor
