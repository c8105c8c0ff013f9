#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace qor::lv2
{
/** A window inside one of the host's windows that holds an editor and is always the
    editor's size: the editor's own resizing resizes the window and asks the host to
    follow; a size the host asks for is one the editor's limits and aspect ratio allow. */
class EmbeddedEditor
    : public juce::Component
    , private juce::ComponentListener
{
public:
    using SizeRequest = std::function<void (int width, int height)>;

    /** requestSize may be empty when the host takes no size requests. */
    EmbeddedEditor (juce::AudioProcessorEditor& editor, void* parentWindow, SizeRequest requestSize);
    ~EmbeddedEditor() override;

    /** The native window, the one the host embeds. */
    void* nativeWindow() const { return getWindowHandle(); }

    /** The host asks for a size: the editor takes the nearest it allows. */
    void setSizeFromHost (int width, int height);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void followEditor();

    juce::AudioProcessorEditor& editor;
    SizeRequest requestSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedEditor)
};
} // namespace qor::lv2
