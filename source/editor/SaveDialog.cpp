#include "editor/SaveDialog.h"

#include "editor/PresetLibrary.h"

namespace qor
{
namespace
{
    constexpr int saveResult = 1;
    constexpr const char* nameField = "name";

    /** The dialog in the look of the editor it opens over. The editor's look-and-feel goes
        with the editor, so the dialog lets go of it as soon as its target is deleted. */
    class SaveDialogWindow
        : public juce::AlertWindow
        , private juce::ComponentListener
    {
    public:
        explicit SaveDialogWindow (juce::Component& target)
            : juce::AlertWindow ("Save preset", "Name for your preset:", juce::MessageBoxIconType::NoIcon, &target)
            , owner (&target)
        {
            setLookAndFeel (&target.getLookAndFeel());
            target.addComponentListener (this);
        }

        ~SaveDialogWindow() override
        {
            if (owner != nullptr)
                owner->removeComponentListener (this);

            setLookAndFeel (nullptr);
        }

    private:
        void componentBeingDeleted (juce::Component& component) override
        {
            component.removeComponentListener (this);
            owner = nullptr;
            setLookAndFeel (nullptr);
        }

        juce::Component::SafePointer<juce::Component> owner;
    };
} // namespace

juce::String suggestedPresetName (const juce::String& currentPresetName)
{
    return currentPresetName == "Default" ? juce::String ("My preset") : currentPresetName;
}

void completeSaveDialog (int result, const juce::String& typedName, PresetBank& bank,
                         const juce::Component::SafePointer<juce::Component>& target,
                         const std::function<void()>& onPresetChanged)
{
    if (result != saveResult || ! saveUserPreset (bank, typedName))
        return;

    if (target != nullptr && onPresetChanged != nullptr)
        onPresetChanged();
}

void showSaveDialog (PresetBank& bank, juce::Component& target, std::function<void()> onPresetChanged)
{
    auto* dialog = new SaveDialogWindow (target);
    dialog->addTextEditor (nameField, suggestedPresetName (bank.getCurrentPresetName()), {}, false);
    dialog->addButton ("SAVE", saveResult, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("CANCEL", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The completion runs before the dialog deletes itself, so the typed text is still there.
    juce::Component::SafePointer<juce::AlertWindow> safeDialog (dialog);
    juce::Component::SafePointer<juce::Component> safeTarget (&target);
    dialog->enterModalState (
        true,
        juce::ModalCallbackFunction::create (
            [&bank, safeDialog, safeTarget, onPresetChanged = std::move (onPresetChanged)] (int result)
            {
                const auto typed =
                    safeDialog != nullptr ? safeDialog->getTextEditorContents (nameField) : juce::String();
                completeSaveDialog (result, typed, bank, safeTarget, onPresetChanged);
            }),
        true);
}
} // namespace qor
