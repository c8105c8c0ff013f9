/*
 * Compares device and inode numbers together, since an inode number is unique only within one file
 * system.
 */
#include "SameFile.h"

#include "SystemFiles.h"

namespace render
{
bool isSameFile (const juce::File& a, const juce::File& b)
{
    const auto first = statusOf (a), second = statusOf (b);
    return first.exists() && second.exists() && first.info.st_dev == second.info.st_dev
        && first.info.st_ino == second.info.st_ino;
}
} // namespace render
