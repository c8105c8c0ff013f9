#pragma once

#include "ui/FallbackText.h"

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace qor
{
/** The typefaces and logo images that every editor in the process shares. Created on
    first use and deleted when JUCE shuts its GUI support down. */
class SharedGfx : public juce::DeletedAtShutdown
{
public:
    SharedGfx();
    ~SharedGfx() override;

    /** The one instance; null only when asked from inside its own construction. */
    static SharedGfx* instance();

    juce::Typeface::Ptr regularFace, mediumFace, boldFace;

    /** Factor by which font heights are raised so the faces draw at the same size on
        every platform (see windowsHeightScale); 1 where no correction is needed. The
        three weights share their metrics. */
    float fontHeightScale = 1.0f;

    /** Poppins's coverage and the typefaces for the characters it lacks, loaded on the
        first call (they are large and most sessions never need them). Where JUCE falls
        back to system typefaces by itself (JUCE 8), none are compiled in. */
    const FallbackFaces& fallbackFaces();

    /** Each base typeface with the fallback faces behind it (fontWithFallbackFaces). */
    std::map<const juce::Typeface*, juce::Typeface::Ptr> compositeFaces;

    // Filled by the header's first paint and kept so the work is done once per process.
    juce::Image logoImage, logoImageLight;

    /** The embedded logo PNG (500 x 200, RGBA) for the header to decode. */
    static const void* logoPngData() noexcept;
    static int logoPngSize() noexcept;

private:
    std::unique_ptr<FallbackFaces> fallback;

    JUCE_DECLARE_NON_COPYABLE (SharedGfx)
};
} // namespace qor
