/*
 * Creates the Poppins typefaces and the fallback faces from font data compiled into the program,
 * and gives access to a shared SharedGfx through a guarded slot. The constructor makes the three
 * weights at once, while glyph coverage and fallback faces wait for the first call to
 * fallbackFaces(). The destructor leaves the slot first and then drops what it holds.
 */
#include "ui/SharedGfx.h"

#include "ui/FontMetrics.h"

#include "ui/GuardedSingleton.h"

#include <QorBinaryData.h>

namespace qor
{
namespace
{
    GuardedSingleton<SharedGfx>& slot()
    {
        // A static inside the function is built on first use, so the slot does not depend on the
        // order in which source files initialise their globals.
        static GuardedSingleton<SharedGfx> s;
        return s;
    }

    juce::Typeface::Ptr faceFrom (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
    }

    float platformHeightScale ([[maybe_unused]] const char* data, [[maybe_unused]] int size)
    {
#if JUCE_WINDOWS
        // Only Windows reads a factor from the font data; elsewhere the arguments go unused and
        // the factor is 1.
        return windowsHeightScale (data, static_cast<size_t> (size));
#else
        return 1.0f;
#endif
    }

#if QOR_FALLBACK_FACES_COMPILED_IN
    CoveredFace coveredFace (const char* data, int size)
    {
        const auto bytes = static_cast<size_t> (size);
        // The face, its coverage and its measures all come from the same bytes, so they cannot
        // describe different fonts.
        return { faceFrom (data, size), GlyphCoverage (data, bytes), heightPerEm (data, bytes),
                 platformHeightScale (data, size) };
    }
#endif
} // namespace

SharedGfx::SharedGfx()
    : regularFace (faceFrom (QorBinaryData::Poppins_400Regular_ttf, QorBinaryData::Poppins_400Regular_ttfSize))
    , mediumFace (faceFrom (QorBinaryData::Poppins_500Medium_ttf, QorBinaryData::Poppins_500Medium_ttfSize))
    , boldFace (faceFrom (QorBinaryData::Poppins_700Bold_ttf, QorBinaryData::Poppins_700Bold_ttfSize))
{
    fontHeightScale =
        platformHeightScale (QorBinaryData::Poppins_400Regular_ttf, QorBinaryData::Poppins_400Regular_ttfSize);
}

const FallbackFaces& SharedGfx::fallbackFaces()
{
    // Built once and kept until the destructor, so the returned reference is good for as long as
    // this object lives.
    if (fallback == nullptr)
    {
        // The three Poppins weights have the same characters.
        const auto* poppins = QorBinaryData::Poppins_400Regular_ttf;
        const auto poppinsSize = static_cast<size_t> (QorBinaryData::Poppins_400Regular_ttfSize);

        fallback = std::make_unique<FallbackFaces>();
        // When the fallback faces are not compiled in, the Poppins coverage and height are all
        // that is filled in here.
        fallback->poppins = GlyphCoverage (poppins, poppinsSize);
        fallback->poppinsHeightPerEm = heightPerEm (poppins, poppinsSize);
#if QOR_FALLBACK_FACES_COMPILED_IN
        fallback->fallbacks.push_back (coveredFace (QorBinaryData::DejaVuSans_ttf, QorBinaryData::DejaVuSans_ttfSize));
        // Before Droid Sans Fallback, which has three Hangul syllables of its own.
        fallback->fallbacks.push_back (
            coveredFace (QorBinaryData::HangulFallback_ttf, QorBinaryData::HangulFallback_ttfSize));
        fallback->fallbacks.push_back (
            coveredFace (QorBinaryData::DroidSansFallbackFull_ttf, QorBinaryData::DroidSansFallbackFull_ttfSize));
#endif
    }

    return *fallback;
}

SharedGfx::~SharedGfx()
{
    // Done before any member is emptied, so that the slot does not go on offering a half-cleared
    // object.
    slot().release (this);
    logoImageLight = {};
    logoImage = {};
    compositeFaces.clear();
    fallback = nullptr;
    // Typeface pointers are reference counted: this gives up only this object's share, and a font
    // that still holds the face keeps it alive.
    boldFace = nullptr;
    mediumFace = nullptr;
    regularFace = nullptr;
}

SharedGfx* SharedGfx::instance() { return slot().get(); }

// Points into the program's static data, so the caller must not free it; logoPngSize() gives its
// length.
const void* SharedGfx::logoPngData() noexcept { return QorBinaryData::logo_png; }

int SharedGfx::logoPngSize() noexcept { return QorBinaryData::logo_pngSize; }
} // namespace qor
