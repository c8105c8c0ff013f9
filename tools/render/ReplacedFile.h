#pragma once

#include "InterruptCleanup.h"
#include "OutputTarget.h"

#include <memory>
#include <optional>
#include <vector>

namespace render
{
/** A file a render writes, written first to a hidden temporary file in its target's folder
    and put into place only when everything the render writes is complete (see
    commitTogether). A replaced file keeps its permission bits and, where the process may
    set it, its owner; a file with other hard links is written in place once complete, so
    that every name keeps showing it. Without a commit the target is never touched and the
    temporary file goes with this object. */
class ReplacedFile
{
public:
    ReplacedFile (const OutputTarget& target, const juce::String& role);
    ~ReplacedFile();

    /** Creates the temporary file. */
    juce::Result open();

    /** Where the content goes between open and finish. */
    juce::OutputStream& stream();

    /** Writes the temporary file to the disk and closes it, and for a file written in
        place makes sure the target has room for it; changes nothing the user has. */
    juce::Result finish();

    /** Puts the finished file into place; after a failure the target is as it was, except
        that a copy in place may have stopped partway (the message says so). */
    juce::Result putInPlace();

    /** Puts back the file that putInPlace replaced by renaming; nothing for a copy in place. */
    void restore();

    /** Forgets what restore needs, once every file of the render is in place. */
    void keep();

    bool isWrittenInPlace() const noexcept { return target.isWrittenInPlace(); }

    /** The first error of the writes to stream(), 0 while there is none. */
    int error() const noexcept;

    ReplacedFile (const ReplacedFile&) = delete;
    ReplacedFile& operator= (const ReplacedFile&) = delete;

private:
    juce::Result failure (const juce::String& step, int error) const;
    juce::Result renameIntoPlace();
    juce::Result copyIntoPlace();
    juce::Result reserveRoomInTarget();
    void matchPermissionsAndOwner (int descriptor) const;

    OutputTarget target;
    juce::String role;
    juce::File temporary;
    std::optional<RemovedOnInterrupt> removedOnInterrupt;
    std::unique_ptr<SystemOutputStream> output;
    juce::int64 finishedSize = 0;
    juce::File backup; // the replaced file under a second name while the others are put into place
    bool placed = false;
};

/** Finishes every file, then puts them all into place with signals held back until the
    last is; when one fails, those already in place are put back. */
juce::Result commitTogether (const std::vector<ReplacedFile*>& files);
} // namespace render
