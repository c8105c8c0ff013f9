#pragma once

#include "editor/EditorFocus.h"
#include "editor/WindowWidth.h"
#include "ui/LookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace qor::qor_default
{
/** An editor that lays its one content component out once at 1100 x 700 and scales it
    uniformly to the window, keeps the window at that aspect ratio between 0.6 and 1.6 of
    it, remembers the width between openings, installs the product's look-and-feel and the
    stored theme, keeps clicks from giving its controls the keyboard focus (EditorFocus), and
    offers every 33 ms timer tick to the derived editor. */
class ScaledEditor
    : public juce::AudioProcessorEditor
    , public juce::Timer
{
public:
    explicit ScaledEditor (juce::AudioProcessor& audioProcessor);
    ~ScaledEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    /** Called at the start of every timer tick while the editor can be seen: not while
        its window is minimised, unmapped or embedded in a hidden window, or it or a parent
        component is hidden. */
    virtual void onEditorTick() {}

    /** Called when the editor goes out of sight or comes back into it, so that what polls
        for it (a tooltip window) can stop and start again. */
    virtual void onSightChanged (bool /*inSight*/) {}

    /** Re-themes the editor after the process-wide theme has changed: the look-and-feel's
        colour table first, then a repaint of everything below the editor. */
    void onThemeChanged();

    static constexpr int designWidth = windowWidth::design, designHeight = 700;
    static constexpr int minimumWidth = windowWidth::minimum, minimumHeight = 420;
    static constexpr int maximumWidth = windowWidth::maximum, maximumHeight = 1120;
    static constexpr int timerIntervalMs = 33;
    static constexpr int saveDelayTicks = 30;

    /** How many ticks apart the window system is asked whether the window is on screen;
        while it is not, the ticks themselves come that far apart. */
    static constexpr int sightCheckTicks = 8;
    static constexpr int outOfSightIntervalMs = timerIntervalMs * sightCheckTicks;

    /** The window height that keeps the design aspect ratio at this width. */
    static int heightForWidth (int width) noexcept;

protected:
    /** Shows content scaled to the window; called once by the derived constructor, when
        the content has all its components. */
    void setScaledContent (juce::Component& content);

    qor::qor_default::LookAndFeel lookAndFeel;

    /** In a window, but minimised, hidden or unmapped there. */
    bool isOutOfSight();

private:
    void paintPendingRepaints();

    /** Writes the width now if a resize is still waiting to be stored. */
    void writePendingWidth();

    EditorFocus focus { *this };
    juce::Component* content = nullptr;
    bool initialised = false;
    bool sizeDirty = false;
    int saveCountdown = 0;
    bool windowOnScreen = true;
    int sightCheckCountdown = 0;
    bool outOfSight = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaledEditor)
};
} // namespace qor::qor_default
