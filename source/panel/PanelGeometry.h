#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qor::panelGeometry
{
/** A rectangle in the panel's design units (1100 x 700). */
struct Box
{
    int x, y, w, h;

    constexpr int right() const noexcept { return x + w; }
    constexpr int bottom() const noexcept { return y + h; }

    juce::Rectangle<int> toInt() const noexcept { return { x, y, w, h }; }
    juce::Rectangle<float> toFloat() const noexcept { return toInt().toFloat(); }
};

inline constexpr int width = 1100, height = 700;

/** The header spans the panel's width. */
inline constexpr int headerHeight = 92;

// The four cards and the strip of section titles along their tops.
inline constexpr float cardRadius = 14.0f;
inline constexpr Box transferCard { 21, 108, 388, 372 };
inline constexpr Box compressorCard { 424, 108, 412, 372 };
inline constexpr Box gateCard { 851, 108, 228, 372 };
inline constexpr Box bottomStrip { 21, 497, 1058, 152 };

inline constexpr int titleTop = 120, titleHeight = 14;

/** A title centred over the whole width of its card. */
constexpr Box titleAcross (const Box& card) noexcept { return { card.x, titleTop, card.w, titleHeight }; }

inline constexpr Box transferTitle { 40, titleTop, 200, titleHeight };

// The top cards' contents.
inline constexpr Box transfer { 21, 134, 388, 344 };
inline constexpr Box threshold { 450, 136, 150, 158 };
inline constexpr Box ratio { 634, 136, 150, 158 };

/** The i-th of the row of attack, release, knee and makeup. */
constexpr Box smallKnob (int i) noexcept { return { 428 + 94 * i, 330, 96, 110 }; }

inline constexpr Box gateThreshold { 916, 136, 96, 136 };
inline constexpr Box gateRange { 866, 330, 96, 104 };
inline constexpr Box gateHold { 966, 330, 96, 104 };

// The bottom strip: mode and style, the switches, mix and output, the meters.
inline constexpr Box modeTitle { 44, 512, 200, 14 };
inline constexpr Box modeSelector { 44, 530, 330, 36 };
inline constexpr Box styleTitle { 44, 580, 200, 14 };
inline constexpr Box styleSelector { 44, 598, 330, 36 };

inline constexpr Box dividers[] = { { 392, 516, 1, 114 }, { 646, 516, 1, 114 } };

inline constexpr Box sidechainHpf { 410, 528, 240, 22 };
inline constexpr Box externalSidechain { 410, 564, 240, 22 };
inline constexpr Box autoRelease { 410, 600, 240, 22 };

inline constexpr Box mix { 662, 514, 96, 116 };
inline constexpr Box output { 760, 514, 96, 116 };

/** Each meter with its readout above and its own scale right of its bar. */
inline constexpr Box inMeter { 868, 506, 68, 138 };
inline constexpr Box grMeter { 937, 506, 68, 138 };
inline constexpr Box outMeter { 1006, 506, 68, 138 };

// The footer under the bottom strip, across the panel's width.
inline constexpr int footerTop = 664, footerHeight = 36, footerMargin = 26;

static_assert (outMeter.right() < bottomStrip.right() && inMeter.x > output.right(), "the meters stay in their corner");
} // namespace qor::panelGeometry
