/*
 * Writes warnings to stderr in list order, which keeps them out of stdout.
 */
#include "Messages.h"

#include <iostream>

namespace render
{
void printWarnings (const juce::StringArray& warnings)
{
    for (const auto& warning : warnings)
        std::cerr << "qor-narve-render: warning: " << warning << "\n";
}
} // namespace render
