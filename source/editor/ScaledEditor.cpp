#include "editor/ScaledEditor.h"

#include "editor/UserFiles.h"
#include "ui/ApplyPalette.h"
#include "ui/Palette.h"

namespace qor::qor_default
{
namespace
{
    /** JUCE resolves every font that names no typeface through the default look-and-feel,
        not through the component's own, so the alert window and text field of the save
        dialog would fall back to a system face. While an editor is open its look-and-feel
        is the default one; the newest editor wins. The typeface cache is cleared each time
        because it keeps whatever face the previous default returned. */
    void makeDefault (juce::LookAndFeel& laf)
    {
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == &laf)
            return;

        juce::LookAndFeel::setDefaultLookAndFeel (&laf);
        juce::Typeface::clearTypefaceCache();
    }

    void releaseDefault (juce::LookAndFeel& laf)
    {
        if (&juce::LookAndFeel::getDefaultLookAndFeel() != &laf)
            return;

        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    void repaintTree (juce::Component& component)
    {
        component.repaint();

        for (auto* child : component.getChildren())
            repaintTree (*child);
    }
} // namespace

ScaledEditor::ScaledEditor (juce::AudioProcessor& audioProcessor)
    : juce::AudioProcessorEditor (audioProcessor)
{
    applyPalette (lookAndFeel);

    // Without a theme file the theme already in use in this process stays.
    const auto file = themeFile();

    if (file.existsAsFile())
        lightTheme = readsAsLightTheme (file);

    applyPalette (lookAndFeel);
    setLookAndFeel (&lookAndFeel);
    makeDefault (lookAndFeel);
}

ScaledEditor::~ScaledEditor()
{
    stopTimer();
    writePendingWidth();
    // An open menu still paints with this editor's look-and-feel; close it first.
    juce::PopupMenu::dismissAllActiveMenus();
    releaseDefault (lookAndFeel);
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

void ScaledEditor::resized()
{
    if (content == nullptr)
        return;

    // Only the width sets the scale; the aspect ratio keeps the height in step.
    content->setBounds (0, 0, designWidth, designHeight);
    const auto scale = static_cast<float> (getWidth()) / static_cast<float> (designWidth);
    content->setTransform (juce::AffineTransform::scale (scale));

    if (initialised)
    {
        sizeDirty = true;
        saveCountdown = saveDelayTicks;
    }
}

void ScaledEditor::timerCallback()
{
    onEditorTick();
    paintPendingRepaints();

    if (! sizeDirty || saveCountdown < 1)
        return;

    if (--saveCountdown == 0)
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
