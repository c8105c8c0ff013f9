#pragma once

#include <juce_core/juce_core.h>

namespace render
{
/** Removes a temporary file when a signal ends the program (every signal whose default
    action is to end it), so that a render cut short leaves nothing behind; the signal
    then ends the program as it would have. Holds the path from construction until
    release or destruction. A write past the file size limit fails like any other write
    instead of ending the program. */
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

/** While one lives, a signal that would end the program waits until every such section
    has ended, so that files put into place together are all replaced or none is. Made
    when a signal is already ending the program, it holds back: check proceed(). */
class SignalsWaitForCommit
{
public:
    SignalsWaitForCommit();
    ~SignalsWaitForCommit();

    /** False when a signal came first: the files must stay as they are. */
    bool proceed() const noexcept { return ! stopping; }

    SignalsWaitForCommit (const SignalsWaitForCommit&) = delete;
    SignalsWaitForCommit& operator= (const SignalsWaitForCommit&) = delete;

private:
    bool stopping = false;
};
} // namespace render
