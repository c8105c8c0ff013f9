#pragma once

#include "editor/NarveEditor.h"
#include "panel/NarveContent.h"
#include "processor/NarveProcessor.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace qor::test
{
/** A processor with its editor open, as a host would show it. */
class EditorHandling : public CleanDocuments
{
protected:
    NarveContent& panel() { return editor->getContent(); }
    juce::RangedAudioParameter& parameter (const juce::String& id);

    /** The parameter's value in real units. */
    float valueOf (const juce::String& id);

    /** Sets a parameter in real units, as host automation would (no gesture). */
    void automate (const juce::String& id, float value);

    NarveProcessor processor;
    std::unique_ptr<NarveEditor> editor = std::make_unique<NarveEditor> (processor);
};

/** A mouse event on component at position with these modifiers (left button unless the
    modifiers name another), counting clicks, for a press that began at pressedAt. */
juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods = {},
                          int clicks = 1, std::optional<juce::Point<float>> pressedAt = std::nullopt);

juce::ModifierKeys withLeftButton (juce::ModifierKeys mods = {});
juce::ModifierKeys rightButton();

/** A click: press and release at the same place. */
void click (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods = withLeftButton());

/** Drags from one place to another in one movement, then releases. */
void drag (juce::Component& component, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods);

/** Delivers what is waiting on the message queue, as the loop between two user events does. */
void endOfEvent();

/** Types into a text field and presses a key, then lets the field's callbacks run. */
void typeAndPress (juce::TextEditor& field, const juce::String& text, int keyCode);

/** A typed-value field that has closed: hidden, or already let go by its control (which
    happens once the event that closed it is over). */
inline bool isClosed (const juce::Component::SafePointer<juce::TextEditor>& field)
{
    return field == nullptr || ! field->isVisible();
}

/** The texts of a menu's items and separators ("-"), in order. */
juce::StringArray menuTexts (const juce::PopupMenu& menu);

/** Runs the action of the menu item with this text. */
void chooseMenuItem (const juce::PopupMenu& menu, const juce::String& text);
} // namespace qor::test
