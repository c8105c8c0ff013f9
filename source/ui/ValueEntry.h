#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace qor::qor_default
{
/** The inline field in which a value is typed: it opens over a control's value text with
    the current text selected, sets the parameter from the typed text on Return or when
    focus moves away (setFromText), and closes unchanged on Escape, handing the keyboard
    focus back to where it was when the field opened. Hidden while closed. While open it
    keeps the focus that its window hands back to an ancestor on coming to the front again
    (as after a menu that opened it), so that typing reaches it without a click. */
class ValueEntry
    : public juce::TextEditor
    , private juce::FocusChangeListener
{
public:
    explicit ValueEntry (juce::RangedAudioParameter& parameter);
    ~ValueEntry() override;

    void open (juce::Rectangle<int> area);
    bool isOpen() const noexcept { return isVisible(); }

    /** Called once the field has closed, committed or not. */
    std::function<void()> onClose;

    bool keyPressed (const juce::KeyPress& key) override;
    void focusLost (FocusChangeType cause) override;

private:
    void globalFocusChanged (juce::Component* focused) override;
    juce::Component* focusToReturnTo() const;
    void commit();
    void close();

    juce::RangedAudioParameter& parameter;
    juce::Component::SafePointer<juce::Component> focusBefore;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueEntry)
};
} // namespace qor::qor_default
