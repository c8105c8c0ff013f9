/*
 * Carries out the edits and the right-click menu that the parameter controls share. Reset, typed
 * text and nudges each work out a normalised value and end in setAsGesture, which clamps it and
 * reports it to the host. The menu joins the host's items, the control's own and the undo steps of
 * an ancestor; its actions run after the building call has returned, so they check first that
 * their component still exists. KeyboardFocusState remembers how the focus arrived and repaints
 * its owner when that changes.
 */
#include "ui/ParameterControl.h"

#include "ui/Palette.h"

#include <cmath>

namespace qor::qor_default
{
namespace
{
    constexpr float plainNudge = 0.01f; // of the normalised travel

    bool isStepped (const juce::RangedAudioParameter& parameter)
    {
        // Only choices and switches count as stepped. A number parameter with a coarse interval
        // does not, and nudge looks after its interval separately.
        return dynamic_cast<const juce::AudioParameterChoice*> (&parameter) != nullptr
            || dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr;
    }

    bool containsDigit (const juce::String& text) { return text.containsAnyOf ("0123456789"); }

    /** Undo and Redo of the history that an ancestor of the control holds, if one does. */
    void addEditSteps (juce::PopupMenu& menu, juce::Component& control)
    {
        auto* steps = control.findParentComponentOfClass<EditSteps>();

        if (steps == nullptr)
            return;

        // EditSteps is not a Component, so the safe pointer is held on the component that
        // implements it.
        juce::Component::SafePointer<juce::Component> holder (dynamic_cast<juce::Component*> (steps));
        const auto run = [holder] (void (EditSteps::*step)())
        {
            return [holder, step]
            {
                // Once the holder is deleted the safe pointer gives null, the cast passes the null
                // on, and the item does nothing.
                if (auto* stillThere = dynamic_cast<EditSteps*> (holder.getComponent()))
                    (stillThere->*step)();
            };
        };

        menu.addSeparator();
        juce::PopupMenu::Item undo ("Undo"), redo ("Redo");
        // Whether the items are enabled is settled here, when the menu is built, and does not
        // change while it is open.
        undo.setEnabled (steps->canUndoStep()).setAction (run (&EditSteps::undoStep));
        redo.setEnabled (steps->canRedoStep()).setAction (run (&EditSteps::redoStep));
        // This is only the text shown beside the item; it binds no key.
        undo.shortcutKeyDescription = juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0).getTextDescription();
        redo.shortcutKeyDescription =
            juce::KeyPress ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0)
                .getTextDescription();
        menu.addItem (std::move (undo));
        menu.addItem (std::move (redo));
    }
} // namespace

juce::String parameterTooltip (const juce::RangedAudioParameter& parameter)
{
    return parameter.getName (64) + ": " + parameter.getCurrentValueAsText();
}

void setAsGesture (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    // The begin and end calls bracket the change so that a host recording automation sees one
    // whole edit. The clamp covers callers whose result falls outside 0 to 1.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalisedValue));
    parameter.endChangeGesture();
}

void resetToDefault (juce::RangedAudioParameter& parameter) { setAsGesture (parameter, parameter.getDefaultValue()); }

bool setFromText (juce::RangedAudioParameter& parameter, const juce::String& text)
{
    const auto typed = text.trim();

    // Choices and switches may be typed as words, since "on" has no digit. For a number parameter
    // "-18 dB" goes through and "abc" is refused.
    if (typed.isEmpty() || (! isStepped (parameter) && ! containsDigit (typed)))
        return false;

    setAsGesture (parameter, parameter.getValueForText (typed));
    return true;
}

void nudge (juce::RangedAudioParameter& parameter, int direction, bool fine)
{
    const auto& range = parameter.getNormalisableRange();
    // This is in the parameter's own units, while getValue() is normalised; the code below uses
    // both.
    const auto value = parameter.convertFrom0to1 (parameter.getValue());

    if (isStepped (parameter))
    {
        // With four choices, indices 0 to 3, a step up from 3 gives 4 and is clamped back to 3, so
        // nudging stops at the ends and does not wrap.
        const auto next = juce::jlimit (range.start, range.end, std::round (value) + static_cast<float> (direction));
        setAsGesture (parameter, parameter.convertTo0to1 (next));
        return;
    }

    // At least one step of the range, so that a fine nudge still moves a coarse range.
    const auto share = plainNudge * (fine ? fineAdjustmentFactor : 1.0f);
    // The share is added to the normalised value, 0.01 plain or 0.001 fine, so on a skewed range
    // the same nudge is a different amount in units along the travel.
    auto next = parameter.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter.getValue() + share * direction));

    // On a linear range of 0 to 100 with interval 1, a fine nudge up from 50 asks for 50.1, less
    // than one step away, so the target becomes 51. Without this, snapping would return it to 50
    // and the key would seem dead.
    if (range.interval > 0.0f && std::abs (next - value) < range.interval)
        next = value + range.interval * static_cast<float> (direction);

    // The step above can overshoot, from 100 to 101 for example, so the target is clamped before
    // it is snapped.
    setAsGesture (parameter,
                  parameter.convertTo0to1 (range.snapToLegalValue (juce::jlimit (range.start, range.end, next))));
}

juce::PopupMenu buildParameterMenu (juce::Component& control, juce::RangedAudioParameter& parameter,
                                    std::function<void()> enterValue)
{
    juce::PopupMenu menu;

    // The control may sit outside an editor, the editor may have no host context, and the host may
    // offer no menu. In each case the menu simply starts with the control's own items.
    if (auto* editor = control.findParentComponentOfClass<juce::AudioProcessorEditor>())
        if (auto* host = editor->getHostContext())
            if (const auto hostMenu = host->getContextMenuForParameter (&parameter))
            {
                menu = hostMenu->getEquivalentPopupMenu();

                if (menu.getNumItems() > 0)
                    menu.addSeparator();
            }

    // The parameter is held as a plain pointer and touched only while the control exists, so it
    // has to outlive the control.
    juce::Component::SafePointer<juce::Component> stillThere (&control);
    auto* target = &parameter;
    menu.addItem ("Reset to default",
                  [stillThere, target]
                  {
                      if (stillThere != nullptr)
                          resetToDefault (*target);
                  });
    menu.addItem ("Enter value...",
                  [stillThere, enterValue = std::move (enterValue)]
                  {
                      if (stillThere != nullptr && enterValue != nullptr)
                          enterValue();
                  });
    addEditSteps (menu, control);
    return menu;
}

void showParameterMenu (juce::Component& control, juce::RangedAudioParameter& parameter,
                        std::function<void()> enterValue)
{
    auto menu = buildParameterMenu (control, parameter, std::move (enterValue));
    // The popup is not a child of the control and would not inherit its look, so it is handed over
    // here.
    menu.setLookAndFeel (&control.getLookAndFeel());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&control));
}

void drawFocusRing (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    g.setColour (accents().accentA.withAlpha (0.9f));
    // Half of the 1.5 line width is taken off each side, so the outer edge of the ring lies on the
    // area's edge and is not clipped.
    g.drawRoundedRectangle (area.reduced (0.75f), cornerSize, 1.5f);
}

std::unique_ptr<juce::AccessibilityHandler> pressableHandler (juce::Component& control, std::function<void()> press)
{
    return std::make_unique<juce::AccessibilityHandler> (
        control, juce::AccessibilityRole::button,
        juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, std::move (press)));
}

void KeyboardFocusState::gained (juce::Component& owner, juce::Component::FocusChangeType cause)
{
    // Any other cause, a mouse click included, clears the flag even if Tab had set it before.
    byKeyboard = cause == juce::Component::focusChangedByTabKey;
    owner.repaint();
}

void KeyboardFocusState::lost (juce::Component& owner)
{
    byKeyboard = false;
    owner.repaint();
}
} // namespace qor::qor_default
