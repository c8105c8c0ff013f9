#pragma once

#include "processor/UntrustedXml.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

namespace qor
{
/** The first bytes of a file, and whether they are all of it. */
struct FileStart
{
    juce::MemoryBlock bytes;
    bool wholeFile = false;
};

/** Reads at most maxBytes from the start of a regular file without ever blocking:
    folders, pipes, devices and sockets (also behind a link) are refused before a byte
    is read. Nothing when the file is missing, unreadable or not a regular file. */
std::optional<FileStart> readFileStart (const juce::File& file, std::size_t maxBytes);

/** A document file read as outside input, with only the attributes named: nothing, and
    why, when the file is missing, no regular file, larger than untrustedXmlLimits::maxBytes
    or not one complete XML document. */
UntrustedXml readUntrustedXmlFile (const juce::File& file, AttributeNames keptAttributes);

/** The text of a small settings file: its first four kilobytes, decoded as the
    framework's whole-file loader would (UTF-16 after a byte-order mark, else UTF-8), but
    strictly: a byte of no well-formed UTF-8 sequence reads as U+FFFD, never as a digit.
    Empty when the file is missing or no regular file. */
juce::String loadSettingsText (const juce::File& file);
} // namespace qor
