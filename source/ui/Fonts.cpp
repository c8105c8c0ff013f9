#include "ui/Fonts.h"

#include "ui/JuceCompat.h"
#include "ui/SharedGfx.h"

namespace qor
{
namespace
{
    juce::Typeface::Ptr faceForWeight (const SharedGfx& gfx, int weight)
    {
        if (weight >= FontWeight::Bold)
            return gfx.boldFace;

        return weight == FontWeight::Medium ? gfx.mediumFace : gfx.regularFace;
    }
} // namespace

juce::Font makeFont (float height, int weight)
{
    auto* gfx = SharedGfx::instance();

    if (gfx == nullptr)
        return juceCompat::fontOfHeight (height);

    // JUCE 7 has no FontOptions: a Font made from the typeface carries its family and
    // style names the same way, and every other property stays at JUCE's default. Its
    // Windows typefaces span the height over other metrics than elsewhere, which the
    // scale makes up for (JUCE 8's portable metrics make it 1).
    return juceCompat::fontOnTypeface (faceForWeight (*gfx, weight)).withHeight (height * gfx->fontHeightScale);
}
} // namespace qor
