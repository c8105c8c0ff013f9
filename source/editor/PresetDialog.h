#pragma once

#include "processor/PresetBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor
{
/** The preset library's dialogs (save, rename, delete): an alert window over a target
    component, in the target's look-and-feel while that exists, holding the preset bank
    weakly. When the host deletes the processor while the dialog is open, the dialog closes
    as if cancelled. */
class PresetDialog
    : public juce::AlertWindow
    , private juce::ComponentListener
    , private juce::Timer
{
public:
    PresetDialog (const juce::String& title, const juce::String& message, juce::Component& target, PresetBank& bank);
    ~PresetDialog() override;

    /** The bank, or null once its processor has been deleted. */
    PresetBank* getBank() const { return bank.get(); }

    /** Shows the dialog without blocking; it deletes itself once closed, after
        onClose has run with the button's result (0 for Escape or when the bank went). */
    void open (std::function<void (int result, PresetDialog& dialog)> onClose);

    static constexpr int confirmResult = 1;

private:
    void componentBeingDeleted (juce::Component& component) override;
    void timerCallback() override;

    const juce::WeakReference<PresetBank> bank;
    juce::Component::SafePointer<juce::Component> owner;

    static constexpr int bankCheckIntervalMs = 100;
};
} // namespace qor
