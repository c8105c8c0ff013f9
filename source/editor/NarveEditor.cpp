/*
 * Sets the shared accents and the palette before building the panel, then hands the panel to the
 * scaled shell by reference while keeping ownership. Ticks and keys pass straight on to the panel.
 * The tooltip window comes with the pointer and goes when the pointer leaves or the editor drops
 * out of sight.
 */
#include "editor/NarveEditor.h"

#include "panel/NarveContent.h"
#include "processor/NarveProcessor.h"
#include "ui/ApplyPalette.h"
#include "ui/Colours.h"
#include "ui/Palette.h"

NarveEditor::NarveEditor (NarveProcessor& narveProcessor)
    : ScaledEditor (narveProcessor)
{
    auto& accent = qor::accents();
    accent.accentA = juce::Colour (qor::colours::productAccentA);
    accent.accentB = juce::Colour (qor::colours::productAccentB);
    qor::applyPalette (lookAndFeel);

    content = std::make_unique<NarveContent> (narveProcessor, [this] { onThemeChanged(); });
    setScaledContent (*content);
    // With true, events of nested controls arrive here too, not only the editor's own.
    addMouseListener (this, true);
}

NarveEditor::~NarveEditor()
{
    // A tick dereferences content, so ticks must end before the panel goes.
    stopTimer();
    removeChildComponent (content.get());
    content.reset();
}

void NarveEditor::onEditorTick() { content->updateDisplays(); }

void NarveEditor::onSightChanged (bool inSight)
{
    if (! inSight)
        tooltips.reset();
}

void NarveEditor::mouseEnter (const juce::MouseEvent&)
{
    if (! tooltips.has_value())
        tooltips.emplace (this, tooltipDelayMs);
}

void NarveEditor::mouseExit (const juce::MouseEvent& event)
{
    // Going from one control to the next leaves one inside the editor; a tip under the
    // pointer must not go while it handles its own event.
    if (tooltips.has_value() && event.eventComponent != &*tooltips
        && ! getScreenBounds().contains (event.getScreenPosition()))
        tooltips.reset();
}

bool NarveEditor::keyPressed (const juce::KeyPress& key) { return content->keyPressed (key); }
