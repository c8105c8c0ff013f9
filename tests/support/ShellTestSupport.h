#pragma once

#include "editor/NarveEditor.h"
#include "panel/NarveContent.h"
#include "processor/NarveProcessor.h"
#include "support/FileTestSupport.h"

#include <memory>

namespace qor::test
{
/** A fresh processor and a Documents folder that starts empty; editors open on demand. */
class EditorFixture : public CleanDocuments
{
protected:
    std::unique_ptr<NarveEditor> openEditor() { return std::make_unique<NarveEditor> (processor); }

    /** Sets a parameter in real units, as host automation would. */
    void automate (const juce::String& id, float value);

    NarveProcessor processor;
};

/** Replaces the file with exactly these bytes; an empty text leaves an empty file. */
void writeFile (const juce::File& file, const std::string& bytes);

/** Keeps the process-wide theme of one test from leaking into the next. */
class ScopedThemeRestore
{
public:
    ScopedThemeRestore();
    ~ScopedThemeRestore();

private:
    bool previous;
};
} // namespace qor::test
