#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace qor
{
/** Undo and redo of the parameter changes made in the editor. Each change gesture (a drag,
    a click, a typed value) is recorded from its start value to its end value; gestures that
    begin within one message-thread event, such as the parameters of a preset, form one
    step. Changes without a gesture (host automation) and gestures on other threads are
    not recorded. */
class EditHistory
    : private juce::AudioProcessorParameter::Listener
    , private juce::AsyncUpdater
{
public:
    explicit EditHistory (juce::AudioProcessor& processor);
    ~EditHistory() override;

    bool undo();
    bool redo();
    bool canUndo() const { return history.canUndo(); }
    bool canRedo() const { return history.canRedo(); }

    /** Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo (Cmd on macOS). False, so that the key
        goes on to the host, for other keys and when there is nothing to undo or redo. */
    bool handleKey (const juce::KeyPress& key);

private:
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int index, bool starting) override;
    void handleAsyncUpdate() override;

    juce::AudioProcessor& processor;
    juce::UndoManager history;
    std::map<int, float> valuesAtGestureStart;
    bool stepOpen = false;
    bool replaying = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditHistory)
};
} // namespace qor
