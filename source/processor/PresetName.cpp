#include "processor/PresetName.h"

namespace qor
{
namespace
{
    /** A character XML 1.0 allows in a document that is no C0 or C1 control, tab aside. */
    bool isKeptInName (juce::juce_wchar c)
    {
        return c == '\t' || (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
            || (c >= 0x10000 && c <= 0x10ffff);
    }
} // namespace

juce::String cleanPresetName (const juce::String& name)
{
    juce::String cleaned;
    int length = 0;

    // Stops at the cap, so a name of any length costs one pass at most.
    for (auto p = name.getCharPointer(); ! p.isEmpty() && length < maxPresetNameLength;)
    {
        const auto c = p.getAndAdvance();

        if (isKeptInName (c))
        {
            cleaned += c;
            ++length;
        }
    }

    return cleaned;
}
} // namespace qor
