/*
 * Draws the preset field from a name and a modified flag, and reports a press through onClick. The
 * setters request a repaint, and paint then works out a new PresetBoxLayout from the box's current
 * bounds and scale, so no positions are stored that could go stale. Mouse, keyboard and
 * accessibility presses all end in the same callback, which may be unset. One focus state decides
 * both whether the ring is drawn and whether Space and Return are taken.
 */
#include "editor/PresetBox.h"

#include "ui/ControlBody.h"
#include "ui/FallbackText.h"
#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"

namespace qor::qor_default
{
namespace
{
    /** The shape of U+25BE, which Poppins lacks, filling area. */
    void fillDownTriangle (juce::Graphics& g, juce::Rectangle<float> area)
    {
        // Y grows downwards, so the two top corners form the flat side and the bottom centre is
        // the tip.
        juce::Path triangle;
        triangle.addTriangle (area.getTopLeft(), area.getTopRight(), { area.getCentreX(), area.getBottom() });
        g.fillPath (triangle);
    }
} // namespace

PresetBox::PresetBox()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (true);
    setTitle ("Preset");
}

void PresetBox::setName (const juce::String& newName)
{
    if (newName == presetName)
        return;

    presetName = newName;
    repaint();
}

void PresetBox::paint (juce::Graphics& g)
{
    const auto& p = palette();
    const auto body = controlBody (*this);
    paintControlBody (g, body, 9.0f, isMouseOver() ? hoverBorder() : p.border);

    const auto layout = PresetBoxLayout::of (*this);
    g.setColour (p.text);
    g.setFont (layout.nameFont (*this, presetName));
    qor::drawTextWithFallback (g, presetName, layout.name, juce::Justification::centredLeft, true);

    g.setColour (p.textDim);
    fillDownTriangle (g, layout.triangle);

    if (modified)
    {
        g.setColour (accents().accentA);
        g.fillEllipse (layout.modifiedMark);
    }

    if (focus.fromKeyboard (*this))
        drawFocusRing (g, getLocalBounds().toFloat(), 9.0f);
}

PresetBoxLayout PresetBoxLayout::of (const juce::Component& box)
{
    const auto body = controlBody (box);
    const auto glyphHeight = legibleHeight (box, nameHeight);
    // The size is in the box's own units, so the pixel minimum is divided by the scale: at 0.5 the
    // mark is 5 / 0.5 = 10 units, which is 5 pixels on the screen; at 1 it stays 6.5.
    const auto markSize = juce::jmax (6.5f, leastMarkPixels / drawnScale (box));

    PresetBoxLayout layout;
    // The right edge stays 10 units inside the body whatever the text size. A glyph height of 12
    // gives a triangle 6 wide and 3.6 high, starting 1.8 above the centre line and so centred on
    // it.
    layout.triangle = { body.getRight() - 10.0f - 0.5f * glyphHeight, body.getCentreY() - 0.15f * glyphHeight,
                        0.5f * glyphHeight, 0.3f * glyphHeight };
    // The name starts at 11 and stops 5 units short of the triangle; in a very narrow box the
    // width stops at 0 instead of going negative.
    layout.name = { 11.0f, body.getY(), juce::jmax (layout.triangle.getX() - 5.0f - 11.0f, 0.0f), body.getHeight() };
    layout.modifiedMark = juce::Rectangle<float> (markSize, markSize)
                              .withCentre ({ layout.triangle.getCentreX(), body.getY() + 2.0f + markSize / 2.0f });
    return layout;
}

juce::Font PresetBoxLayout::nameFont (const juce::Component& box, const juce::String& text) const
{
    const auto full = makeFont (legibleHeight (box, nameHeight), FontWeight::Regular);
    const auto width = widthWithFallback (text, full);

    // An empty name has no width and returns here, which also keeps the division below from
    // dividing by zero.
    if (width <= name.getWidth() || width <= 0.0f)
        return full;

    // Glyph widths grow with the height, so this height makes the name just fit.
    const auto fitting = full.getHeight() * name.getWidth() / width * 0.99f;
    // For a full height of 12, a name 72 wide in a space of 60 gives 12 * 60 / 72 * 0.99 = 9.9;
    // the lower limit takes over when the result falls beneath it.
    return makeFont (juce::jmax (fitting, legibleHeight (box, leastNameHeight)), FontWeight::Regular);
}

void PresetBox::setModified (bool isNowModified)
{
    if (modified == isNowModified)
        return;

    modified = isNowModified;
    repaint();
}

juce::String PresetBox::getTooltip() { return presetName + (modified ? " (modified)" : ""); }

bool PresetBox::keyPressed (const juce::KeyPress& key)
{
    // Returning false lets the key travel on to the parent components, so a box without
    // keyboard-given focus does not swallow Space.
    if (! focus.fromKeyboard (*this) || (key != juce::KeyPress::spaceKey && key != juce::KeyPress::returnKey))
        return false;

    if (onClick != nullptr)
        onClick();

    return true;
}

void PresetBox::focusGained (FocusChangeType cause) { focus.gained (*this, cause); }

void PresetBox::focusLost (FocusChangeType) { focus.lost (*this); }

std::unique_ptr<juce::AccessibilityHandler> PresetBox::createAccessibilityHandler()
{
    /** The shown name (and the modified state) as the box's read-only value. */
    class ShownName : public juce::AccessibilityTextValueInterface
    {
    public:
        explicit ShownName (PresetBox& b)
            : box (b)
        {
        }

        bool isReadOnly() const override { return true; }
        // Asks the box at each query, so a later change of name or modified state is reported
        // without a new handler.
        juce::String getCurrentValueAsString() const override { return box.getTooltip(); }
        void setValueAsString (const juce::String&) override {}

    private:
        PresetBox& box;
    };

    juce::AccessibilityActions actions;
    actions.addAction (juce::AccessibilityActionType::press,
                       [this]
                       {
                           if (onClick != nullptr)
                               onClick();
                       });
    return std::make_unique<juce::AccessibilityHandler> (
        *this, juce::AccessibilityRole::comboBox, std::move (actions),
        juce::AccessibilityHandler::Interfaces { std::make_unique<ShownName> (*this) });
}

// The border colour depends on isMouseOver, so entering and leaving each need a repaint.
void PresetBox::mouseEnter (const juce::MouseEvent&) { repaint(); }

void PresetBox::mouseExit (const juce::MouseEvent&) { repaint(); }

void PresetBox::mouseUp (const juce::MouseEvent&)
{
    // No position test: a press that is dragged off the box still opens the menu.
    if (onClick != nullptr)
        onClick();
}
} // namespace qor::qor_default
