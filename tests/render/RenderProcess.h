#pragma once

#include "RenderTestSupport.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace render_test
{
/** Arguments as the bytes the program gets, so that a name need not be UTF-8. */
using ByteArguments = std::vector<std::string>;

ByteArguments bytesOf (const juce::StringArray& arguments);

/** A renderer started with its stderr on a pipe; the caller stops it or waits for it. */
class RunningRenderer
{
public:
    explicit RunningRenderer (const ByteArguments& arguments);
    ~RunningRenderer();

    bool started() const noexcept { return pid > 0; }
    void sendSignal (int signalNumber) const;

    /** Reads stderr to its end, then reaps the process: its exit code, or 128 + the signal
        that ended it. */
    RunResult finish();

    /** The signal that ended it, 0 when it exited; valid after finish. */
    int endingSignal() const noexcept { return signalled; }

private:
    pid_t pid = -1;
    int errorPipe = -1;
    int signalled = 0;
};

/** Runs the renderer with these bytes as its arguments and waits for it. */
RunResult runRendererWithBytes (const ByteArguments& arguments);
} // namespace render_test
