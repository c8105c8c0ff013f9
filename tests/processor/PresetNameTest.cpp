// Preset names from outside (a saved state, a preset file's name, a typed name) as the
// program keeps them.

#include "processor/PresetName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
juce::String fromUtf32 (const std::u32string& text)
{
    // juce_wchar and char32_t are both 32 bits wide but distinct types, hence the cast. Reading
    // stops at the first null, so a case cannot contain one.
    return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::juce_wchar*> (text.c_str())));
}

struct NameCase
{
    std::u32string given, kept;
};

// The 300 repeated characters show that the cap counts code points, not bytes. The last row shows
// that control characters go before the cap applies: its 1000 leading ones use up none of the
// length.
const std::vector<NameCase> nameCases {
    { U"Warm Vox", U"Warm Vox" },
    { U"R&B \"Smooth\" <1>", U"R&B \"Smooth\" <1>" },
    { U"Tab\tkept", U"Tab\tkept" },
    { U"Lead\x01Vox\x07 Bell\x0c Form\x1b Esc", U"LeadVox Bell Form Esc" },
    { U"Two\r\nLines", U"TwoLines" },
    { U"Del\x7f C1\x85\x9f end", U"Del C1 end" },
    { U"Non\xfffe char\xffff acters", U"Non char acters" },
    { U"Caf\xe9 \x65e5\x672c \x1f3a4 \xfffd", U"Caf\xe9 \x65e5\x672c \x1f3a4 \xfffd" },
    { U"\x01\x02\x03", U"" },
    { std::u32string (300, U'\x1f3a4'), std::u32string (qor::maxPresetNameLength, U'\x1f3a4') },
    { std::u32string (250000, U'`'), std::u32string (qor::maxPresetNameLength, U'`') },
    { std::u32string (1000, U'\x01') + U"Late", U"Late" },
};

TEST (PresetName, KeepsWhatXmlCarriesAndAnEditorShowsUpToTheCap)
{
    for (const auto& c : nameCases)
    {
        const auto cleaned = qor::cleanPresetName (fromUtf32 (c.given));
        const auto expected = fromUtf32 (c.kept);
        // The message is cut to 40 characters, as one case is 250000 long.
        EXPECT_EQ (cleaned, expected) << fromUtf32 (c.given).substring (0, 40);
        EXPECT_EQ (qor::cleanPresetName (cleaned), cleaned) << "cleaning a cleaned name changes nothing";
    }
}
} // namespace
