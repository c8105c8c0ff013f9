#include "panel/EditHistory.h"

#include "engine/ExactlyEqual.h"

namespace qor
{
namespace
{
    /** One parameter moved from one normalised value to another; replayed as a gesture so
        that hosts record it as they record the user's own. */
    class ParameterChange : public juce::UndoableAction
    {
    public:
        ParameterChange (juce::AudioProcessorParameter& p, float from, float to, bool& replayingFlag)
            : parameter (p)
            , before (from)
            , after (to)
            , replaying (replayingFlag)
        {
        }

        bool perform() override { return set (after); }
        bool undo() override { return set (before); }

    private:
        bool set (float value)
        {
            const juce::ScopedValueSetter<bool> replay (replaying, true);
            parameter.beginChangeGesture();
            parameter.setValueNotifyingHost (value);
            parameter.endChangeGesture();
            return true;
        }

        juce::AudioProcessorParameter& parameter;
        const float before, after;
        bool& replaying;
    };

    bool isLetter (const juce::KeyPress& key, juce::juce_wchar letter)
    {
        return juce::CharacterFunctions::toLowerCase (static_cast<juce::juce_wchar> (key.getKeyCode())) == letter;
    }
} // namespace

EditHistory::EditHistory (juce::AudioProcessor& p)
    : processor (p)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

EditHistory::~EditHistory()
{
    cancelPendingUpdate();

    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

bool EditHistory::undo()
{
    handleAsyncUpdate();
    return history.undo();
}

bool EditHistory::redo()
{
    handleAsyncUpdate();
    return history.redo();
}

bool EditHistory::handleKey (const juce::KeyPress& key)
{
    const auto& mods = key.getModifiers();

    if (! mods.isCommandDown() || mods.isAltDown())
        return false;

    const auto redoKey = (isLetter (key, 'z') && mods.isShiftDown()) || (isLetter (key, 'y') && ! mods.isShiftDown());
    const auto undoKey = isLetter (key, 'z') && ! mods.isShiftDown();

    // With nothing to undo or redo the key is the host's, whose own undo then runs.
    if (redoKey)
        return canRedo() && redo();

    return undoKey && canUndo() && undo();
}

void EditHistory::parameterGestureChanged (int index, bool starting)
{
    // The thread first: hosts call this from their own threads, and everything else
    // here, the replaying flag among it, belongs to the message thread.
    if (! juce::MessageManager::existsAndIsCurrentThread() || replaying)
        return;

    auto* parameter = processor.getParameters()[index];

    if (parameter == nullptr)
        return;

    if (starting)
    {
        valuesAtGestureStart[index] = parameter->getValue();

        if (! stepOpen)
        {
            history.beginNewTransaction();
            stepOpen = true;
            triggerAsyncUpdate();
        }

        return;
    }

    const auto start = valuesAtGestureStart.find (index);

    if (start == valuesAtGestureStart.end())
        return;

    const auto before = start->second, after = parameter->getValue();
    valuesAtGestureStart.erase (start);

    if (! exactlyEqual (before, after))
        history.perform (new ParameterChange (*parameter, before, after, replaying));
}

void EditHistory::handleAsyncUpdate()
{
    // The event in which the step's first gesture began is over; the next gesture starts a new step.
    cancelPendingUpdate();
    stepOpen = false;
}
} // namespace qor
