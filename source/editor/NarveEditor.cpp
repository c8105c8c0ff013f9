#include "editor/NarveEditor.h"

#include "panel/NarveContent.h"
#include "processor/NarveProcessor.h"
#include "ui/ApplyPalette.h"
#include "ui/Palette.h"

NarveEditor::NarveEditor (NarveProcessor& narveProcessor)
    : ScaledEditor (narveProcessor)
{
    auto& accent = qor::accents();
    accent.accentA = juce::Colour (0xff4fb8ffu);
    accent.accentB = juce::Colour (0xff2effc0u);
    qor::applyPalette (lookAndFeel);

    content = std::make_unique<NarveContent> (narveProcessor, [this] { onThemeChanged(); });
    setScaledContent (*content);
}

NarveEditor::~NarveEditor()
{
    stopTimer();
    writePendingWidth();
    removeChildComponent (content.get());
    content.reset();
}

void NarveEditor::onEditorTick() { content->updateDisplays(); }
