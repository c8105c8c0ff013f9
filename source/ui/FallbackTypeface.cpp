#include "ui/FallbackTypeface.h"

#include "ui/SharedGfx.h"

namespace qor
{
namespace
{
    /** A glyph of fallback face k (from 1) is numbered k * faceStride + its own number. */
    constexpr int faceStride = 0x10000;

    /** One typeface made of a base face and the fallback faces. Outlines and advances of a
        fallback face are scaled so that its em matches the base face's. It carries the base
        face's names: for the base face's characters it draws the same glyphs under the same
        numbers, so fonts on either may share the glyph cache. */
    class CompositeTypeface : public juce::Typeface
    {
    public:
        CompositeTypeface (juce::Typeface::Ptr baseFace, const FallbackFaces& fallbackFaces, float baseHeightScale)
            : juce::Typeface (baseFace->getName(), baseFace->getStyle())
            , base (std::move (baseFace))
            , faces (fallbackFaces)
        {
            for (const auto& f : faces.fallbacks)
                scales.push_back (faces.poppinsHeightPerEm > 0.0f
                                      ? f.heightPerEm * f.heightScale / (faces.poppinsHeightPerEm * baseHeightScale)
                                      : 1.0f);
        }

        float getAscent() const override { return base->getAscent(); }
        float getDescent() const override { return base->getDescent(); }
        float getHeightToPointsFactor() const override { return base->getHeightToPointsFactor(); }

        float getStringWidth (const juce::String& text) override
        {
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            getGlyphPositions (text, glyphs, offsets);
            return offsets.isEmpty() ? 0.0f : offsets.getLast();
        }

        void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                                juce::Array<float>& xOffsets) override
        {
            xOffsets.add (0.0f);

            // Runs of characters in one face keep that face's kerning.
            for (auto t = text.getCharPointer(); ! t.isEmpty();)
            {
                const auto face = faceFor (*t);
                juce::String run;

                while (! t.isEmpty() && faceFor (*t) == face)
                    run += juce::String::charToString (t.getAndAdvance());

                addRun (face, run, glyphs, xOffsets);
            }
        }

        bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override
        {
            const auto face = glyphNumber / faceStride;

            if (face == 0 || face > static_cast<int> (faces.fallbacks.size()))
                return base->getOutlineForGlyph (glyphNumber, path);

            const auto scale = scales[static_cast<size_t> (face - 1)];

            if (! faces.fallbacks[static_cast<size_t> (face - 1)].face->getOutlineForGlyph (glyphNumber % faceStride,
                                                                                            path))
                return false;

            path.applyTransform (juce::AffineTransform::scale (scale));
            return true;
        }

    private:
        /** 0 for the base face, k for fallback face k - 1. */
        int faceFor (juce::juce_wchar c) const
        {
            if (faces.poppins.covers (c))
                return 0;

            for (size_t i = 0; i < faces.fallbacks.size(); ++i)
                if (faces.fallbacks[i].face != nullptr && faces.fallbacks[i].coverage.covers (c))
                    return static_cast<int> (i) + 1;

            return 0;
        }

        void addRun (int face, const juce::String& run, juce::Array<int>& glyphs, juce::Array<float>& xOffsets)
        {
            auto* typeface = face == 0 ? base.get() : faces.fallbacks[static_cast<size_t> (face - 1)].face.get();
            const auto scale = face == 0 ? 1.0f : scales[static_cast<size_t> (face - 1)];
            const auto start = xOffsets.getLast();

            juce::Array<int> runGlyphs;
            juce::Array<float> runOffsets;
            typeface->getGlyphPositions (run, runGlyphs, runOffsets);

            for (int i = 0; i < runGlyphs.size(); ++i)
                glyphs.add (face * faceStride + runGlyphs.getUnchecked (i));

            for (int i = 1; i < runOffsets.size(); ++i)
                xOffsets.add (start + scale * runOffsets.getUnchecked (i));
        }

        juce::Typeface::Ptr base;
        const FallbackFaces& faces;
        std::vector<float> scales;
    };
} // namespace

juce::Font fontWithFallbackFaces (const juce::Font& font)
{
    auto* gfx = SharedGfx::instance();
    auto base = font.getTypefacePtr();

    if (gfx == nullptr || base == nullptr)
        return font;

    auto& composite = gfx->compositeFaces[base.get()];

    if (composite == nullptr)
        composite = new CompositeTypeface (base, gfx->fallbackFaces(), gfx->fontHeightScale);

    return juce::Font (composite).withHeight (font.getHeight());
}
} // namespace qor
