#include "ui/ValueEntry.h"

#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/ParameterControl.h"

namespace qor::qor_default
{
ValueEntry::ValueEntry (juce::RangedAudioParameter& p)
    : parameter (p)
{
    setVisible (false);
    setJustification (juce::Justification::centred);
    setSelectAllWhenFocused (true);
    setEscapeAndReturnKeysConsumed (true);
    onReturnKey = [this] { commit(); };
    onEscapeKey = [this] { close(); };
}

ValueEntry::~ValueEntry() { juce::Desktop::getInstance().removeFocusChangeListener (this); }

void ValueEntry::open (juce::Rectangle<int> area)
{
    const auto& p = palette();
    setColour (juce::TextEditor::backgroundColourId, p.control);
    setColour (juce::TextEditor::textColourId, p.text);
    setColour (juce::TextEditor::outlineColourId, accents().accentA);
    setColour (juce::TextEditor::focusedOutlineColourId, accents().accentA);
    setColour (juce::TextEditor::highlightColourId, accents().accentA.withAlpha (0.35f));
    setColour (juce::CaretComponent::caretColourId, p.text);
    setFont (legibleFont (*this, 12.5f, FontWeight::Regular));
    setIndents (2, 0);

    if (! isOpen())
        focusBefore = focusToReturnTo();

    setBounds (area);
    setText (parameter.getCurrentValueAsText(), false);
    setVisible (true);
    toFront (false);
    selectAll();
    juce::Desktop::getInstance().addFocusChangeListener (this);
    grabKeyboardFocus();
}

juce::Component* ValueEntry::focusToReturnTo() const
{
    if (auto* focused = getCurrentlyFocusedComponent())
        return focused;

    // The window is behind another for now (the menu that opened the field): the focus
    // goes back to the editor, which holds it between clicks.
    return findParentComponentOfClass<juce::AudioProcessorEditor>();
}

void ValueEntry::globalFocusChanged (juce::Component* focused)
{
    // A window that comes to the front gives the focus back to what had it before it went
    // behind (the editor, when a menu opened the field), without telling the field it lost it.
    if (isOpen() && focused != nullptr && focused != this && focused->isParentOf (this))
        grabKeyboardFocus();
}

bool ValueEntry::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        close();
        return true;
    }

    return juce::TextEditor::keyPressed (key);
}

void ValueEntry::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);

    // A field already hidden by Return or Escape has finished its edit, so nothing is committed
    // here.
    if (isOpen())
        commit();
}

void ValueEntry::commit()
{
    // Read before close, which empties the field.
    const auto typed = getText();
    close();
    setFromText (parameter, typed);
}

void ValueEntry::close()
{
    // Hidden first, so the focus change that follows does not commit a second time. The
    // framework then hands the focus to the control; it goes back to where it was instead,
    // so that a control never keeps a focus it did not get from the keyboard.
    setVisible (false);
    setText ({}, false);
    juce::Desktop::getInstance().removeFocusChangeListener (this);

    if (auto* owner = getParentComponent())
    {
        if (focusBefore != nullptr && focusBefore->isShowing() && owner->hasKeyboardFocus (true))
            focusBefore->grabKeyboardFocus();

        owner->repaint();
    }

    if (onClose)
        onClose();
}
} // namespace qor::qor_default
