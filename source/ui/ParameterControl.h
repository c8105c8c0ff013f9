#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace qor::qor_default
{
/** The parameter's name and its exact value text, for tooltips and screen readers. */
juce::String parameterTooltip (const juce::RangedAudioParameter& parameter);

/** Sets a normalised value as one complete change gesture. */
void setAsGesture (juce::RangedAudioParameter& parameter, float normalisedValue);

/** Returns the parameter to its default as one gesture. */
void resetToDefault (juce::RangedAudioParameter& parameter);

/** Reads typed text with the parameter's own text-to-value, the one hosts use ("-18",
    "−18 dB", "4:1", "50%", "on", "GATE"), and sets the result as one gesture. Text in which
    a number parameter finds no digit is ignored, so that a slip of the keyboard does not
    send the parameter to its default. False when nothing was set. */
bool setFromText (juce::RangedAudioParameter& parameter, const juce::String& text);

/** Moves the parameter by a share of its normalised travel, as one gesture; choices and
    switches move by one step. */
void nudge (juce::RangedAudioParameter& parameter, int direction, bool fine);

/** The editor's undo history as the controls' menus reach it: implemented by the component
    that holds the history, an ancestor of the controls. */
class EditSteps
{
public:
    virtual ~EditSteps() = default;

    virtual bool canUndoStep() const = 0;
    virtual bool canRedoStep() const = 0;
    virtual void undoStep() = 0;
    virtual void redoStep() = 0;
};

/** The right-click menu of a control: the host's own items for the parameter (automation,
    MIDI learn) when the editor runs in a host that offers them, then "Reset to default"
    and "Enter value...", then "Undo" and "Redo" of the editor's history (EditSteps of an
    ancestor), each greyed while there is nothing to undo or redo. */
juce::PopupMenu buildParameterMenu (juce::Component& control, juce::RangedAudioParameter& parameter,
                                    std::function<void()> enterValue);

/** Shows buildParameterMenu at the control; returns at once. */
void showParameterMenu (juce::Component& control, juce::RangedAudioParameter& parameter,
                        std::function<void()> enterValue);

/** The ring a control draws round itself while it has keyboard focus from the keyboard. */
void drawFocusRing (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

/** Whether a control's keyboard focus came by the keyboard (Tab or Shift-Tab). Only then
    does the control show its ring and take its keys: with focus given any other way, such
    as the window coming to the front again, it passes every key on. */
class KeyboardFocusState
{
public:
    void gained (juce::Component& owner, juce::Component::FocusChangeType cause);
    void lost (juce::Component& owner);
    bool fromKeyboard (const juce::Component& owner) const { return byKeyboard && owner.hasKeyboardFocus (false); }

private:
    bool byKeyboard = false;
};

/** Space or Return: the keys that press a control that has the focus from the keyboard. */
inline bool isPressKey (const juce::KeyPress& key)
{
    return key == juce::KeyPress::spaceKey || key == juce::KeyPress::returnKey;
}

/** An accessibility handler for a control that a screen reader presses: a button with the
    component's title. */
std::unique_ptr<juce::AccessibilityHandler> pressableHandler (juce::Component& control, std::function<void()> press);

/** Whether a modifier asks for fine adjustment: Shift, or Ctrl (Cmd on macOS). */
inline bool wantsFineAdjustment (const juce::ModifierKeys& mods) noexcept
{
    return mods.isShiftDown() || mods.isCommandDown() || mods.isCtrlDown();
}

/** How much finer a fine drag, wheel turn or key nudge moves than a plain one. */
constexpr float fineAdjustmentFactor = 0.1f;
} // namespace qor::qor_default
