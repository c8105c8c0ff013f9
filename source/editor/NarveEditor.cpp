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
    tooltips.emplace (this, tooltipDelayMs);
}

NarveEditor::~NarveEditor()
{
    stopTimer();
    removeChildComponent (content.get());
    content.reset();
}

void NarveEditor::onEditorTick() { content->updateDisplays(); }

void NarveEditor::onSightChanged (bool inSight)
{
    if (inSight)
        tooltips.emplace (this, tooltipDelayMs);
    else
        tooltips.reset();
}

bool NarveEditor::keyPressed (const juce::KeyPress& key) { return content->keyPressed (key); }
