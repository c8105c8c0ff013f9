#pragma once

#include "SystemFiles.h"

namespace render
{
/** The file a render writes for the name it was given: through symbolic links to the file
    they lead to, so that the links stay; what it is now, when it exists. */
struct OutputTarget
{
    juce::File named;  // as given
    juce::File target; // the file written; named unless named is a link
    FileStatus existing;
    juce::String error; // why it cannot be written, naming it; empty when it can

    bool ok() const noexcept { return error.isEmpty(); }

    /** An existing file with other hard links keeps them only if written in place. */
    bool isWrittenInPlace() const noexcept { return existing.isRegular() && existing.info.st_nlink > 1; }
};

/** Finds the file behind a name a render writes; anything but a regular file or a name
    not taken yet is refused (a folder, a device, a link that leads nowhere it can write).
    role is "output", "meters file". */
OutputTarget findOutputTarget (const juce::File& named, const juce::String& role);
} // namespace render
