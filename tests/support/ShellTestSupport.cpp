/*
 * Sets parameters, writes files and restores the theme for tests that open the whole editor.
 */
#include "ShellTestSupport.h"

#include "ui/Palette.h"

namespace qor::test
{
void EditorFixture::automate (const juce::String& id, float value)
{
    // The id must name an existing parameter, as the pointer is used unchecked. The host side
    // takes values from 0 to 1.
    auto* parameter = processor.getParameterTree().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void writeFile (const juce::File& file, const std::string& bytes)
{
    if (! bytes.empty())
        return writeBytes (file, bytes);

    // Replacing with no data would delete the file.
    file.deleteFile();
    ASSERT_TRUE (file.create());
}

ScopedThemeRestore::ScopedThemeRestore()
    : previous (lightTheme.load())
{
}

ScopedThemeRestore::~ScopedThemeRestore() { lightTheme.store (previous); }
} // namespace qor::test
