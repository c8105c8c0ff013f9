#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor
{
/** The panel's backdrop (paintPanelBackdrop) drawn once into an image at the resolution
    it is shown at, and copied from there on every later paint. The image is drawn again
    whenever the panel's size, the drawn scale, the theme or the accents change. */
class BackdropLayer
{
public:
    void paint (juce::Graphics& g, const juce::Component& panel);

    /** How many times the image has been drawn, for tests. */
    int getRedrawCount() const noexcept { return redraws; }

private:
    /** Everything the backdrop's pixels depend on. */
    struct Key
    {
        int width = 0, height = 0;
        float pixelScale = 0.0f, drawnScale = 0.0f;
        bool light = false;
        juce::uint32 background = 0, accentA = 0, accentB = 0;

        bool operator== (const Key& other) const noexcept;
    };

    static Key keyFor (const juce::Component& panel, float pixelScale);
    void redraw (const juce::Component& panel);

    juce::Image image;
    Key key;
    int redraws = 0;
};
} // namespace qor
