/*
 * Gathers the theme's colours in a table of JUCE colour ids and writes them into a look-and-feel
 * in one pass. It stores plain colour values, so a later change of theme or accents shows there
 * only after applyPalette runs again.
 */
#include "ui/ApplyPalette.h"

#include "ui/Palette.h"

namespace qor
{
void applyPalette (juce::LookAndFeel& laf)
{
    // Read once, so that the window background and the menu highlight's alpha follow the same
    // theme.
    const auto light = lightTheme.load();
    const auto& p = palette();
    const auto accentA = accents().accentA;
    const auto windowBackground = juce::Colour (light ? 0xffffffff : 0xff0b1018);

    // The uint8 cast selects withAlpha's byte overload, where 0x59 is 89 of 255, about 35 %; the
    // float overload takes 0 to 1.
    const std::pair<int, juce::Colour> entries[] = {
        { juce::PopupMenu::backgroundColourId, windowBackground },
        { juce::PopupMenu::textColourId, p.text },
        { juce::PopupMenu::highlightedBackgroundColourId, accentA.withAlpha (light ? 0.18f : 0.22f) },
        { juce::PopupMenu::highlightedTextColourId, p.text },
        { juce::PopupMenu::headerTextColourId, p.textDim },
        { juce::Label::textColourId, p.text },
        { juce::TextEditor::textColourId, p.text },
        { juce::TextEditor::backgroundColourId, p.control },
        { juce::TextEditor::outlineColourId, p.border },
        { juce::TextEditor::focusedOutlineColourId, accentA },
        { juce::TextEditor::highlightColourId, accentA.withAlpha (static_cast<juce::uint8> (0x59)) },
        { juce::CaretComponent::caretColourId, accentA },
        { juce::TextButton::textColourOffId, p.text },
        { juce::TextButton::textColourOnId, juce::Colour (0xffffffff) },
        { juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000) },
        { juce::AlertWindow::backgroundColourId, windowBackground },
        { juce::AlertWindow::textColourId, p.text },
        { juce::AlertWindow::outlineColourId, accentA },
    };

    for (const auto& [id, colour] : entries)
        laf.setColour (id, colour);
}
} // namespace qor
