/*
 * Draws the strip meters into an image that is remade only when its size changes, and returns a
 * view of its pixels that the next call draws over.
 */
#include "processor/lv2/InlineDisplay.h"

#include <algorithm>

namespace qor::lv2
{
const InlineDisplay::Surface* InlineDisplay::render (std::uint32_t maxWidth, std::uint32_t maxHeight,
                                                     const StripReadings& readings)
{
    const auto width = static_cast<int> (std::min<std::uint32_t> (maxWidth, 4096));
    // An offer of 200 by 100 gives 50 rows, 40 by 100 gives 16, and 40 by 12 gives 12.
    const auto height =
        std::min (static_cast<int> (std::min<std::uint32_t> (maxHeight, 4096)), std::max (16, width / 4));

    if (width < 8 || height < 8)
        return nullptr;

    // A software image, whose pixels stay where they are: the host reads them later.
    if (image.getWidth() != width || image.getHeight() != height)
        image = juce::Image (juce::Image::ARGB, width, height, false, juce::SoftwareImageType());

    {
        // The scope ends the drawing before the pixels are read.
        juce::Graphics g (image);
        drawStripMeters (g, image.getBounds().toFloat(), readings);
    }

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    surface = { pixels.data, width, height, pixels.lineStride };
    return &surface;
}
} // namespace qor::lv2
