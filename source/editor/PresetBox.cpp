#include "editor/PresetBox.h"

#include "ui/ControlBody.h"
#include "ui/FallbackText.h"
#include "ui/Fonts.h"
#include "ui/Palette.h"

namespace qor::qor_default
{
namespace
{
    /** U+25BE, right-aligned and vertically centred in area. Poppins has no glyph for it
        and JUCE 7 has no font fallback, so it is drawn as the glyph's shape. */
    void fillDownTriangle (juce::Graphics& g, juce::Rectangle<float> area, float fontHeight)
    {
        const auto width = 0.5f * fontHeight, height = 0.3f * fontHeight;
        const auto right = area.getRight() - 0.1f * fontHeight;
        const auto top = area.getCentreY() - height / 2.0f;

        juce::Path triangle;
        triangle.addTriangle (right - width, top, right, top, right - width / 2.0f, top + height);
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
    const auto W = body.getWidth(), H = body.getHeight();
    paintControlBody (g, body, 9.0f, isMouseOver() ? hoverBorder() : p.border);

    const auto W2 = juce::jmax (W - 24.0f, 0.0f);
    const juce::Rectangle<float> textArea (12.5f, 0.5f, W2, H);
    const auto fontHeight = 12.0f;
    g.setFont (makeFont (fontHeight, FontWeight::Regular));

    g.setColour (p.textDim);
    g.drawText (label, textArea, juce::Justification::centredLeft, true);

    const auto nameX = 12.5f + labelWidth;
    const auto nameWidth = juce::jmax (juce::jmax (W2 + 12.5f - nameX, 0.0f) - 16.0f, 0.0f);
    g.setColour (p.text);
    qor::drawTextWithFallback (g, presetName, juce::Rectangle<float> (nameX, 0.5f, nameWidth, H),
                               juce::Justification::centredLeft, true);

    g.setColour (p.textDim);
    fillDownTriangle (g, textArea, fontHeight);

    // The modified mark: a small accent dot in the gap before the triangle.
    if (modified)
    {
        const auto markX = textArea.getRight() - 0.6f * fontHeight - 7.0f;
        g.setColour (accents().accentA);
        g.fillEllipse (markX - 2.5f, textArea.getCentreY() - 2.5f, 5.0f, 5.0f);
    }

    if (focus.fromKeyboard (*this))
        drawFocusRing (g, getLocalBounds().toFloat(), 9.0f);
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

void PresetBox::mouseEnter (const juce::MouseEvent&) { repaint(); }

void PresetBox::mouseExit (const juce::MouseEvent&) { repaint(); }

void PresetBox::mouseUp (const juce::MouseEvent&)
{
    // No position test: a press that is dragged off the box still opens the menu.
    if (onClick != nullptr)
        onClick();
}
} // namespace qor::qor_default
