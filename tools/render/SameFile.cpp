/*
 * Compares the device and inode numbers that stat reports after following links; a path that stat
 * cannot examine makes the answer false.
 */
#include "SameFile.h"

#include <sys/stat.h>

namespace render
{
bool isSameFile (const juce::File& a, const juce::File& b)
{
    struct stat first = {}, second = {};

    if (::stat (a.getFullPathName().toRawUTF8(), &first) != 0 || ::stat (b.getFullPathName().toRawUTF8(), &second) != 0)
        return false;

    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
} // namespace render
