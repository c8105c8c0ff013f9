#pragma once

#include <juce_core/juce_core.h>

namespace render
{
/** Removes a temporary file when the program is stopped by SIGINT or SIGTERM, so that a
    render cut short leaves nothing behind; the signal then ends the program as it would
    have. Holds the path from construction until release or destruction. */
class RemovedOnInterrupt
{
public:
    explicit RemovedOnInterrupt (const juce::File& file);
    ~RemovedOnInterrupt();

    /** The file has been moved into place or removed: no longer removed on a signal. */
    void release() noexcept;

    RemovedOnInterrupt (const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator= (const RemovedOnInterrupt&) = delete;

private:
    int slot = -1;
};
} // namespace render
