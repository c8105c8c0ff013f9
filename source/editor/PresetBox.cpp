#include "editor/PresetBox.h"

#include "ui/ControlBody.h"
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

PresetBox::PresetBox() { setMouseCursor (juce::MouseCursor::PointingHandCursor); }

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
    g.drawText (presetName, juce::Rectangle<float> (nameX, 0.5f, nameWidth, H), juce::Justification::centredLeft, true);

    g.setColour (p.textDim);
    fillDownTriangle (g, textArea, fontHeight);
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
