// The state string of release 1.0.0's LV2 plug-in, and strings that only look like one.
#include "processor/lv2/LegacyState.h"

#include <gtest/gtest.h>

namespace
{
std::optional<juce::MemoryBlock> decode (const std::string& text)
{
    return qor::lv2::decodeLegacyState (text.c_str(), text.size());
}

TEST (LegacyState, ReadsTheFrameworksBase64Form)
{
    const juce::MemoryBlock blob ("QORNARVE state", 14);
    const auto decoded = decode (blob.toBase64Encoding().toStdString());
    ASSERT_TRUE (decoded.has_value());
    EXPECT_EQ (*decoded, blob);
}

TEST (LegacyState, RefusesWhatIsNotInThatForm)
{
    for (const std::string text :
         { "", ".", "12", "x12.abc", "0.", "-5.AAAA", "99999999999.AAAA", "1000000000.AAAA", "40.AAAA" })
        EXPECT_FALSE (decode (text).has_value()) << "'" << text << "'";
}
} // namespace
