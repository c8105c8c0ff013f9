#pragma once

#include "editor/ScaledEditor.h"

#include <memory>
#include <optional>

class NarveProcessor;
class NarveContent;

/** The plug-in's editor: the product's accents and the main panel in the scaled shell;
    every tick moves the panel's displays. */
class NarveEditor : public qor::qor_default::ScaledEditor
{
public:
    explicit NarveEditor (NarveProcessor& narveProcessor);
    ~NarveEditor() override;

    void onEditorTick() override;
    void onSightChanged (bool inSight) override;

    // The pointer entering and leaving the editor or any of its controls.
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    /** Keys no control took go to the panel, which takes undo and redo while there is
        something to undo or redo; every other key goes on to the host. */
    bool keyPressed (const juce::KeyPress& key) override;

    NarveContent& getContent() noexcept { return *content; }

private:
    std::unique_ptr<NarveContent> content;

    // Shows the controls' tooltips inside the editor, unscaled, in its look-and-feel. It
    // and the desktop's pointer tracking it starts poll the pointer several times a second,
    // so it exists only while the pointer is over the editor and the editor is in sight.
    std::optional<juce::TooltipWindow> tooltips;
    static constexpr int tooltipDelayMs = 700;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NarveEditor)
};
