#pragma once

#include "support/FileTestSupport.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

namespace render_test
{
/** Everything about the entries under a folder that a render must leave as it was: each
    one's name (its bytes), type, permission bits, owner, inode and link count, a link's
    destination and a file's bytes; one line each, in name order. */
std::string snapshotOf (const juce::File& folder);

/** A folder on which writes fail as on a full or a read-only disk. Where the test may mount
    one it is a small tmpfs of its own; elsewhere a plain folder, with a file size limit for
    every process while the fault is on (full), or without its write bits (read only, which
    root ignores: then the fault cannot be staged). */
class FaultyFolder
{
public:
    enum class Fault
    {
        full,
        readOnly
    };

    FaultyFolder (const juce::File& folder, Fault fault, long bytes);
    ~FaultyFolder();

    /** False when the fault cannot be staged here. */
    bool canStage() const noexcept { return stageable; }

    /** The errno a write there fails with once the fault is on. */
    int reason() const noexcept { return error; }

    /** Files staged before are kept; writes fail from now on. */
    void turnOn();
    void turnOff();

private:
    juce::File folder;
    Fault fault;
    long bytes;
    bool mounted = false, stageable = true, on = false;
    int error = 0;
    std::unique_ptr<qor::test::ScopedFileSizeLimit> sizeLimit;
};
} // namespace render_test
