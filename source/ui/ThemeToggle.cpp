/*
 * Draws a two-sided switch, moon on the left and sun on the right, and flips the process-wide
 * theme flag. A mouse release, an accepted key and a press from a screen reader all end in
 * toggle(), so they behave alike. No copy of the theme is kept here: both paint() and toggle()
 * load the shared flag afresh.
 */
#include "ui/ThemeToggle.h"

#include "editor/UserFiles.h"
#include "ui/ControlBody.h"
#include "ui/Palette.h"

namespace qor::qor_default
{
namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;

    /** A disc cut by a second, offset disc: what is left inside the clip is a crescent. */
    void fillMoon (juce::Graphics& g, juce::Point<float> m)
    {
        // The clip is narrowed to the disc below; restoring the saved state on return keeps the
        // sun, drawn next, from being cut by it.
        const juce::Graphics::ScopedSaveState saved (g);
        juce::Path disc;
        disc.addEllipse (juce::Rectangle<float> (12.0f, 12.0f).withCentre (m));
        g.reduceClipRegion (disc);

        // With even-odd filling the overlap of the two discs counts twice and stays empty. The
        // second disc's centre lies 3.3 right of and 3.1 above the first, so the crescent is left
        // at the lower left; the clip hides the part that sticks out.
        auto crescent = disc;
        crescent.addEllipse (m.x - 2.2f, m.y - 8.6f, 11.0f, 11.0f);
        crescent.setUsingNonZeroWinding (false);
        g.fillPath (crescent);
    }

    void drawSun (juce::Graphics& g, juce::Point<float> s)
    {
        g.fillEllipse (juce::Rectangle<float> (6.6f, 6.6f).withCentre (s));

        for (int i = 0; i < 8; ++i)
        {
            const auto a = static_cast<float> (i) * pi / 4.0f;
            // y grows downwards, hence the minus: i = 0 gives (0, -1), straight up, and i = 2
            // gives (1, 0), to the right.
            const juce::Point<float> direction (std::sin (a), -std::cos (a));
            g.drawLine ({ s + direction * 5.2f, s + direction * 7.2f }, 1.5f);
        }
    }
} // namespace

ThemeToggle::ThemeToggle()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (true);
}

void ThemeToggle::paint (juce::Graphics& g)
{
    const auto light = lightTheme.load();
    const auto body = controlBody (*this);
    const auto W = body.getWidth(), H = body.getHeight();
    paintControlBody (g, body, 9.0f, palette().border);

    // A body 62 wide gives w = 56 and half = 28: the left pill spans 4.5 to 30.5 and the right
    // 32.5 to 58.5. The clamps keep sizes from going negative in a tiny body.
    const auto w = juce::jmax (W - 6.0f, 0.0f), half = w / 2.0f, h = juce::jmax (H - 6.0f, 0.0f);
    const juce::Rectangle<float> left (4.5f, 3.5f, juce::jmax (half - 2.0f, 0.0f), h);
    const juce::Rectangle<float> right (half + 4.5f, 3.5f, juce::jmax (w - half - 2.0f, 0.0f), h);

    const auto& pill = light ? right : left;
    const auto& accent = accents();
    g.setGradientFill (
        juce::ColourGradient (accent.accentA, pill.getTopLeft(), accent.accentB, pill.getBottomRight(), false));
    g.fillRoundedRectangle (pill, 7.0f);

    g.setColour (light ? juce::Colour (0xff8a93a6) : juce::Colours::white);
    fillMoon (g, left.getCentre());
    g.setColour (light ? juce::Colours::white : juce::Colour (0xff6b7487));
    drawSun (g, right.getCentre());

    if (focus.fromKeyboard (*this))
        drawFocusRing (g, getLocalBounds().toFloat(), 9.0f);
}

// No position test: any release after a press on the toggle switches the theme.
void ThemeToggle::mouseUp (const juce::MouseEvent&) { toggle(); }

bool ThemeToggle::keyPressed (const juce::KeyPress& key)
{
    if (! focus.fromKeyboard (*this) || ! isPressKey (key))
        return false;

    toggle();
    return true;
}

void ThemeToggle::focusGained (FocusChangeType cause) { focus.gained (*this, cause); }

void ThemeToggle::focusLost (FocusChangeType) { focus.lost (*this); }

std::unique_ptr<juce::AccessibilityHandler> ThemeToggle::createAccessibilityHandler()
{
    return pressableHandler (*this, [this] { toggle(); });
}

void ThemeToggle::toggle()
{
    const auto nowLight = ! lightTheme.load();
    lightTheme.store (nowLight);
    writeThemeFile (nowLight);

    // Last, so that the callback already finds the new theme in the flag.
    if (onToggle != nullptr)
        onToggle();
}
} // namespace qor::qor_default
