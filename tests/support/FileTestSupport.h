#pragma once

#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <string>
#include <sys/resource.h>

namespace qor::test
{
void writeBytes (const juce::File& file, const std::string& bytes);
std::string readBytes (const juce::File& file);

/** The names of the entries in a folder, sorted. */
juce::StringArray entriesOf (const juce::File& folder);

/** Makes every file write of this process fail past the given size while it lives:
    zero refuses the first byte, a small limit cuts a write short. */
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (long bytes);
    ~ScopedFileSizeLimit();

private:
    rlim_t previousSoft = 0;
    void (*previousHandler) (int) = nullptr;
};
} // namespace qor::test
