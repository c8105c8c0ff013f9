/*
 * Draws a knob's face in layers from a proportion between 0 and 1. drawKnobFace derives one set of
 * measures from the smaller side of the bounds and hands it to each drawing step, so the face
 * scales as a whole. The steps share one angle convention, which keeps ticks, arc, pointer and dot
 * in line. They run from the back to the front, and later ones cover parts of earlier ones.
 */
#include "ui/LookAndFeel.h"

#include "ui/Palette.h"

namespace qor::qor_default
{
namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;
    constexpr int tickCount = 27;

    /** Angle of a proportion, clockwise from twelve o'clock, over the 270-degree sweep. */
    float angleOf (float proportion) noexcept { return proportion * 1.5f * pi - 0.75f * pi; }

    // The measures the drawing steps share: m is the side of the square face, r its outer radius,
    // ra the radius of the value arc and G the opacity, lowered when the knob is disabled.
    struct Face
    {
        float m, cx, cy, r, ra, G;
        bool light;

        juce::Point<float> at (float radius, float angle) const noexcept
        {
            return { cx + radius * std::sin (angle), cy - radius * std::cos (angle) };
        }
    };

    // A unipolar knob lights the ticks from the start up to the value; a bipolar one lights those
    // between the centre and the value. At 0.75 a bipolar knob lights ticks 13 to 19 of 0 to 26,
    // at 0.25 ticks 7 to 13, and at 0.5 just the centre tick.
    bool tickIsLit (float P, float proportion, bool bipolar) noexcept
    {
        // Keeps a tick lit when the value sits on it but float rounding puts it a hair to the
        // wrong side.
        constexpr float epsilon = 0.0001f;

        if (! bipolar)
            return P <= proportion + epsilon;

        if (proportion >= 0.5f)
            return P >= 0.5f && P <= proportion + epsilon;

        return P >= proportion - epsilon && P <= 0.5f;
    }

    void drawTicks (juce::Graphics& g, const Face& f, float proportion, bool bipolar)
    {
        const auto& accent = accents();

        for (int i = 0; i < tickCount; ++i)
        {
            const auto P = static_cast<float> (i) / static_cast<float> (tickCount - 1);
            // Ticks 0, 5, 10 and so on up to 25 start further in, which makes them longer.
            const auto inner = (i % 5 == 0 ? 0.86f : 0.90f) * f.r;
            const juce::Line<float> line (f.at (inner, angleOf (P)), f.at (0.98f * f.r, angleOf (P)));

            if (tickIsLit (P, proportion, bipolar))
            {
                // The wide faint line is the glow and must come first, so that the sharp line lies
                // on top. P also picks the colour, so a tick keeps its hue whatever the value.
                const auto c = accent.accentA.interpolatedWith (accent.accentB, P);
                g.setColour (c.withAlpha (0.28f * f.G));
                g.drawLine (line, 5.4f);
                g.setColour (c.withAlpha (f.G));
                g.drawLine (line, 1.8f);
            }
            else
            {
                g.setColour (palette().tick.withAlpha (f.G));
                g.drawLine (line, 1.8f);
            }
        }
    }

    void strokeArc (juce::Graphics& g, const Face& f, float from, float to, float thickness)
    {
        juce::Path arc;
        arc.addCentredArc (f.cx, f.cy, f.ra, f.ra, 0.0f, from, to, true);
        g.strokePath (arc,
                      juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void drawArcs (juce::Graphics& g, const Face& f, float proportion, bool bipolar)
    {
        const auto T = juce::jmax (0.04f * f.m, 3.0f);
        g.setColour (palette().track.withAlpha (f.G));
        strokeArc (g, f, angleOf (0.0f), angleOf (1.0f), T);

        // The arc grows from twelve o'clock on a bipolar knob, else from the start of the sweep at
        // -135 degrees.
        const auto s = bipolar ? 0.0f : -0.75f * pi;
        const auto a = angleOf (proportion);

        // The rounded line ends would turn an arc of almost no length into a visible dot.
        if (std::abs (a - s) <= 0.005f)
            return;

        const auto& accent = accents();
        // 0.7071 is the sine of 135 degrees, so the gradient runs between the two ends of the
        // sweep; beyond them the end colours continue.
        juce::ColourGradient gradient (accent.accentA, f.cx - 0.7071f * f.ra, f.cy, accent.accentB,
                                       f.cx + 0.7071f * f.ra, f.cy, false);
        gradient.multiplyOpacity (0.3f * f.G);
        g.setGradientFill (gradient);
        // Below the centre of a bipolar knob a is less than s; ordering them keeps the arc running
        // clockwise.
        strokeArc (g, f, juce::jmin (a, s), juce::jmax (a, s), 2.6f * T);

        // multiplyOpacity acts on the opacity already set, so this undoes the 0.3 of the glow (0.3
        // * 3.3333 = 1) and leaves f.G.
        gradient.multiplyOpacity (3.3333333f);
        g.setGradientFill (gradient);
        strokeArc (g, f, juce::jmin (a, s), juce::jmax (a, s), T);
    }

    void drawShadow (juce::Graphics& g, const Face& f, float C)
    {
        const auto A = 0.03f * f.m;
        // The gradient turns transparent exactly at the edge of the ellipse, so the shadow fades
        // out without a rim. The body then covers its middle.
        const auto reach = 1.25f * C;
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (f.light ? 0.2f : 0.7f), f.cx, f.cy + A,
                                                 juce::Colours::transparentBlack, f.cx + reach, f.cy + A, true));
        g.fillEllipse (f.cx - reach, f.cy - reach + A, 2.0f * reach, 2.0f * reach);
    }

    void drawBody (juce::Graphics& g, const Face& f, float C, bool hot)
    {
        // The radial gradient starts up and to the left of the centre, as if lit from there. It
        // spans about 2.55 C, while the far rim lies about 1.47 C away, so the darkest part of the
        // body reaches roughly 58 percent of the gradient.
        const auto gx = f.cx - 0.24f * C, gy = f.cy - 0.4f * C;
        juce::ColourGradient body (juce::Colour (f.light ? 0xffffffff : 0xff3a4558), gx, gy,
                                   juce::Colour (f.light ? 0xffcfd5e2 : 0xff05070b), gx + 1.8f * C, gy + 1.8f * C,
                                   true);
        body.addColour (0.5, juce::Colour (f.light ? 0xfff1f3f8 : 0xff1a2130));
        body.multiplyOpacity (f.G);
        g.setGradientFill (body);
        g.fillEllipse (f.cx - C, f.cy - C, 2.0f * C, 2.0f * C);

        // The product peaks at 1.6 * 0.45 = 0.72, within the 0 to 1 that withAlpha accepts.
        const auto k = hot ? 1.6f : 1.0f, b = f.light ? 0.35f : 0.45f;
        g.setColour (accents().accentA.withAlpha (k * b * f.G));
        g.drawEllipse (f.cx - C, f.cy - C, 2.0f * C, 2.0f * C, 1.5f);
    }

    void drawCap (juce::Graphics& g, const Face& f)
    {
        const auto rc = 0.52f * f.r;
        juce::ColourGradient cap (juce::Colour (f.light ? 0xffffffff : 0xff262f42), f.cx, f.cy - rc,
                                  juce::Colour (f.light ? 0xffe6eaf2 : 0xff090c13), f.cx, f.cy + rc, false);
        cap.multiplyOpacity (f.G);
        g.setGradientFill (cap);
        g.fillEllipse (f.cx - rc, f.cy - rc, 2.0f * rc, 2.0f * rc);

        // The cast selects the withAlpha overload that takes 0 to 255; a plain int would be
        // ambiguous between it and the float one.
        g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (f.light ? 230 : 18)));
        g.drawEllipse (f.cx - rc, f.cy - rc, 2.0f * rc, 2.0f * rc, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (f.light ? 230 : 15)));
        g.fillEllipse (f.cx - 0.3f * f.r, f.cy - 0.41f * f.r, 0.6f * f.r, 0.16f * f.r);
    }

    void drawPointerAndDot (juce::Graphics& g, const Face& f, float proportion)
    {
        const auto a = angleOf (proportion);
        g.setColour (juce::Colour (f.light ? 0xff1a2133 : 0xffffffff).withAlpha (f.G));
        // The pointer ends at 0.5 r, just inside the cap's edge at 0.52 r.
        g.drawLine ({ f.at (0.2f * f.r, a), f.at (0.5f * f.r, a) }, juce::jmax (0.045f * f.m, 3.0f));

        const auto d = juce::jmax (0.026f * f.m, 2.5f);
        // The dot's centre lies on the value arc, at the end that marks the value.
        const auto dot = f.at (f.ra, a);
        const auto disc = [dot] (float diameter)
        { return juce::Rectangle<float> (diameter, diameter).withCentre (dot); };

        const auto accentB = accents().accentB;
        g.setColour (accentB.withAlpha (0.45f * f.G));
        g.fillEllipse (disc (4.2f * d));
        g.setColour (juce::Colours::white.withAlpha (f.G));
        g.fillEllipse (disc (2.0f * d));
        g.setColour (accentB.withAlpha (f.G));
        g.drawEllipse (disc (2.0f * d), 1.5f);
    }
} // namespace

void LookAndFeel::drawKnobFace (juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, bool bipolar,
                                bool hot, bool enabled)
{
    const auto m = juce::jmin (bounds.getWidth(), bounds.getHeight());

    // At a side of 10 the outer radius is down to 2 pixels; anything smaller is left blank, which
    // also keeps the radii positive.
    if (m < 10.0f)
        return;

    // Leaves 3 pixels around the ticks. A side of 106 gives r = 50, the arc at 39, the body at 32
    // and the cap at 26.
    const auto r = m / 2.0f - 3.0f;
    const Face f {
        m, bounds.getCentreX(), bounds.getCentreY(), r, 0.78f * r, enabled ? 1.0f : 0.45f, lightTheme.load()
    };
    const auto C = 0.64f * r;

    drawTicks (g, f, proportion, bipolar);
    drawArcs (g, f, proportion, bipolar);
    drawShadow (g, f, C);
    drawBody (g, f, C, hot);
    drawCap (g, f);
    drawPointerAndDot (g, f, proportion);
}
} // namespace qor::qor_default
