#pragma once

#include "panel/StripMeters.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace qor::lv2
{
/** The inline display's feature (the host's) and interface (ours). */
inline constexpr const char* queueDrawUri = "http://harrisonconsoles.com/lv2/inlinedisplay#queue_draw";
inline constexpr const char* inlineDisplayUri = "http://harrisonconsoles.com/lv2/inlinedisplay#interface";

/** The host's side of the inline display, laid out as its LV2_Inline_Display feature:
    a request to draw again, which may be made from the audio thread. */
struct InlineDisplayHost
{
    void* handle = nullptr;
    void (*queueDraw) (void* handle) = nullptr;
};

/** The picture of the meters that hosts with an inline display (Ardour's mixer strip)
    ask for from their GUI thread. The pixels belong to the instance until it goes. */
class InlineDisplay
{
public:
    /** The host's view of the pixels: 32-bit ARGB, premultiplied, in native byte order
        (laid out as the host's LV2_Inline_Display_Image_Surface). */
    struct Surface
    {
        unsigned char* data = nullptr;
        int width = 0, height = 0, stride = 0;
    };

    /** Draws the readings at most maxWidth × maxHeight, as wide as allowed and a quarter
        as high (at least 16 pixels, where there is room). */
    const Surface* render (std::uint32_t maxWidth, std::uint32_t maxHeight, const StripReadings& readings);

private:
    juce::Image image;
    Surface surface;
};
} // namespace qor::lv2
