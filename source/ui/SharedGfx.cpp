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
        static GuardedSingleton<SharedGfx> s;
        return s;
    }

    juce::Typeface::Ptr faceFrom (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
    }
} // namespace

SharedGfx::SharedGfx()
    : regularFace (faceFrom (QorBinaryData::Poppins_400Regular_ttf, QorBinaryData::Poppins_400Regular_ttfSize))
    , mediumFace (faceFrom (QorBinaryData::Poppins_500Medium_ttf, QorBinaryData::Poppins_500Medium_ttfSize))
    , boldFace (faceFrom (QorBinaryData::Poppins_700Bold_ttf, QorBinaryData::Poppins_700Bold_ttfSize))
{
#if JUCE_WINDOWS
    fontHeightScale = windowsHeightScale (QorBinaryData::Poppins_400Regular_ttf,
                                          static_cast<size_t> (QorBinaryData::Poppins_400Regular_ttfSize));
#endif
}

SharedGfx::~SharedGfx()
{
    slot().release (this);
    logoImageLight = {};
    logoImage = {};
    boldFace = nullptr;
    mediumFace = nullptr;
    regularFace = nullptr;
}

SharedGfx* SharedGfx::instance() { return slot().get(); }

const void* SharedGfx::logoPngData() noexcept { return QorBinaryData::logo_png; }

int SharedGfx::logoPngSize() noexcept { return QorBinaryData::logo_pngSize; }
} // namespace qor
