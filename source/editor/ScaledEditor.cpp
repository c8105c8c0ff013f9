#include "editor/ScaledEditor.h"

#include "editor/PlatformWindow.h"
#include "editor/UserFiles.h"
#include "ui/ApplyPalette.h"
#include "ui/Palette.h"

namespace qor::qor_default
{
namespace
{
    void repaintTree (juce::Component& component)
    {
        component.repaint();

        for (auto* child : component.getChildren())
            repaintTree (*child);
    }

    /** Closes the open menus drawn with this look-and-feel, which are this editor's: the
        framework leaves a menu open when its target is deleted while the process has the
        focus. Other instances' menus have looks of their own and stay open. Each menu is
        dismissed as Escape dismisses it, so the framework hands the focus on as usual. */
    void closeMenusDrawnWith (const juce::LookAndFeel& look)
    {
        auto& modal = *juce::ModalComponentManager::getInstance();
        juce::Array<juce::Component::SafePointer<juce::Component>> menus;

        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* component = modal.getModalComponent (i);
                component != nullptr && component->getName() == "menu" && &component->getLookAndFeel() == &look)
                menus.add (component);

        for (auto& menu : menus)
            if (menu != nullptr)
                menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }
} // namespace

ScaledEditor::ScaledEditor (juce::AudioProcessor& audioProcessor)
    : juce::AudioProcessorEditor (audioProcessor)
{
    // Without a theme file the theme already in use in this process stays.
    const auto file = themeFile();

    if (file.existsAsFile())
        lightTheme = readsAsLightTheme (file);

    applyPalette (lookAndFeel);
    // Only this editor's own components take its look-and-feel; the process default stays
    // as it is, so opening and closing editors never changes another instance's look.
    setLookAndFeel (&lookAndFeel);
}

ScaledEditor::~ScaledEditor()
{
    stopTimer();
    writePendingWidth();
    // Dialogs hold this look-and-feel weakly and fall back once it goes; menus close.
    closeMenusDrawnWith (lookAndFeel);
    setLookAndFeel (nullptr);
}

void ScaledEditor::paintPendingRepaints()
{
#if JUCE_WINDOWS
    // JUCE 7 hands a Windows window its repaints on the display's vertical blank, which
    // never comes under Wine (its WaitForVBlank is a stub): without this the editor would
    // show its first picture for good. On Windows itself it only paints a little earlier.
    if (auto* peer = getPeer())
        peer->performAnyPendingRepaintsNow();
#endif
}

int ScaledEditor::heightForWidth (int width) noexcept
{
    return juce::roundToInt (static_cast<float> (width) * static_cast<float> (designHeight)
                             / static_cast<float> (designWidth));
}

void ScaledEditor::setScaledContent (juce::Component& newContent)
{
    content = &newContent;
    addAndMakeVisible (newContent);
    EditorFocus::keepClicksFromFocusing (*this);

    setResizable (true, true);
    setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);

    if (auto* aspectConstrainer = getConstrainer())
        aspectConstrainer->setFixedAspectRatio (static_cast<double> (designWidth) / static_cast<double> (designHeight));

    // Runs resized() before initialised is set, so the opening size is never stored.
    const auto width = readWindowWidth (windowSizeFile());
    setSize (width, heightForWidth (width));

    initialised = true;
    startTimer (timerIntervalMs);
}

void ScaledEditor::paint (juce::Graphics& g) { g.fillAll (palette().background); }

std::unique_ptr<juce::ComponentTraverser> ScaledEditor::createKeyboardFocusTraverser()
{
    return focus.createTraverser();
}

void ScaledEditor::resized()
{
    if (content == nullptr)
        return;

    // Only the width sets the scale; the aspect ratio keeps the height in step.
    content->setBounds (0, 0, designWidth, designHeight);
    const auto scale = static_cast<float> (getWidth()) / static_cast<float> (designWidth);
    content->setTransform (juce::AffineTransform::scale (scale));

    // Menus and tooltips are drawn at the scale of the control they belong to.
    lookAndFeel.setDrawnScale (scale);

    if (initialised)
    {
        sizeDirty = true;
        saveCountdown = saveDelayTicks;
    }
}

bool ScaledEditor::isOutOfSight()
{
    auto* peer = getPeer();

    // An editor in no window of its own (drawn into an image) is never out of sight.
    if (peer == nullptr)
        return false;

    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return true;

    // Whether the window is minimised, unmapped or in a hidden window, only the window
    // system can tell, at the cost of a round trip to its server, so it is asked only every
    // few ticks (every tick while out of sight, when the ticks are that far apart).
    if (outOfSight || --sightCheckCountdown <= 0)
    {
        windowOnScreen = ! peer->isMinimised() && platform::isWindowOnScreen (*peer);
        sightCheckCountdown = sightCheckTicks;
    }

    return ! windowOnScreen;
}

void ScaledEditor::timerCallback()
{
    // A window out of sight shows nothing, so its displays wait until it shows again, and
    // the editor wakes only to see whether it does.
    if (const auto hidden = isOutOfSight(); hidden != outOfSight)
    {
        outOfSight = hidden;
        startTimer (hidden ? outOfSightIntervalMs : timerIntervalMs);
        onSightChanged (! hidden);
    }

    if (! outOfSight)
    {
        onEditorTick();
        paintPendingRepaints();
    }

    if (! sizeDirty || saveCountdown < 1)
        return;

    saveCountdown -= outOfSight ? sightCheckTicks : 1;

    if (saveCountdown <= 0)
    {
        writeWindowWidth (getWidth());
        sizeDirty = false;
    }
}

void ScaledEditor::writePendingWidth()
{
    if (! sizeDirty)
        return;

    writeWindowWidth (getWidth());
    sizeDirty = false;
}

void ScaledEditor::onThemeChanged()
{
    applyPalette (lookAndFeel);
    sendLookAndFeelChange();
    repaint();

    if (content != nullptr)
        repaintTree (*content);
}
} // namespace qor::qor_default
