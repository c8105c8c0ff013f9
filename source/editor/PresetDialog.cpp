#include "editor/PresetDialog.h"

namespace qor
{
PresetDialog::PresetDialog (const juce::String& title, const juce::String& message, juce::Component& target,
                            PresetBank& presetBank)
    : juce::AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, &target)
    , bank (&presetBank)
    , owner (&target)
{
    // The editor's look-and-feel goes with the editor, so the dialog lets go of it as soon
    // as its target is deleted.
    setLookAndFeel (&target.getLookAndFeel());
    target.addComponentListener (this);
    startTimer (bankCheckIntervalMs);
}

PresetDialog::~PresetDialog()
{
    if (owner != nullptr)
        owner->removeComponentListener (this);

    setLookAndFeel (nullptr);
}

void PresetDialog::open (std::function<void (int, PresetDialog&)> onClose)
{
    // The completion runs before the dialog deletes itself, so its fields are still there.
    juce::Component::SafePointer<PresetDialog> safeDialog (this);
    enterModalState (true,
                     juce::ModalCallbackFunction::create (
                         [safeDialog, onClose = std::move (onClose)] (int result)
                         {
                             if (safeDialog != nullptr && onClose != nullptr)
                                 onClose (safeDialog->getBank() != nullptr ? result : 0, *safeDialog);
                         }),
                     true);
}

void PresetDialog::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    owner = nullptr;
    setLookAndFeel (nullptr);
}

void PresetDialog::timerCallback()
{
    // There is nothing left to save to or from once the processor is gone.
    if (bank == nullptr && isCurrentlyModal())
    {
        stopTimer();
        exitModalState (0);
    }
}
} // namespace qor
