#pragma once

#include "editor/ScaledEditor.h"

#include <memory>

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

    NarveContent& getContent() noexcept { return *content; }

private:
    std::unique_ptr<NarveContent> content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NarveEditor)
};
