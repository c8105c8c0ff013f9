/*
 * Starts the renderer with posix_spawn, its stderr on a pipe and its stdout discarded, so that a
 * test can signal it while it runs or pass it names that are not UTF-8. The constructor leaves pid
 * at -1 on failure, which started reports and which must be checked before finish. After finish
 * has reaped the child, pid is -1 again, so the destructor kills just a child nobody waited for.
 */
#include "RenderProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace render_test
{
ByteArguments bytesOf (const juce::StringArray& arguments)
{
    ByteArguments bytes;

    for (const auto& argument : arguments)
        bytes.push_back (argument.toStdString());

    return bytes;
}

RunningRenderer::RunningRenderer (const ByteArguments& arguments)
{
    std::vector<std::string> words { QOR_RENDER_PROGRAM };
    words.insert (words.end(), arguments.begin(), arguments.end());

    // These pointers lead into words, which must not grow or change until the spawn is done.
    std::vector<char*> argv;

    for (auto& word : words)
        argv.push_back (word.data());

    argv.push_back (nullptr);

    int ends[2];

    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 puts on stderr stays
    // open there.
    if (::pipe2 (ends, O_CLOEXEC) != 0)
        return;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    if (posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;

    // The parent's write end has to be closed as well, or the read in finish would never see the
    // end of the stream.
    posix_spawn_file_actions_destroy (&actions);
    ::close (ends[1]);
    errorPipe = ends[0];
}

RunningRenderer::~RunningRenderer()
{
    if (pid > 0)
    {
        ::kill (pid, SIGKILL);
        ::waitpid (pid, nullptr, 0);
    }

    if (errorPipe >= 0)
        ::close (errorPipe);
}

void RunningRenderer::sendSignal (int signalNumber) const { ::kill (pid, signalNumber); }

RunResult RunningRenderer::finish()
{
    RunResult result;
    std::string text;
    char buffer[4096];

    // Reading comes before waiting: a child blocked on a full pipe would never exit.
    for (;;)
    {
        const auto got = ::read (errorPipe, buffer, sizeof (buffer));

        if (got < 0 && errno == EINTR)
            continue;

        if (got <= 0)
            break;

        text.append (buffer, static_cast<size_t> (got));
    }

    int status = 0;

    if (::waitpid (pid, &status, 0) == pid)
    {
        signalled = WIFSIGNALED (status) ? WTERMSIG (status) : 0;
        // An exit with 2 gives 2; a child ended by SIGKILL, signal 9, gives 137.
        result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + signalled;
    }

    // The system may give the reaped number to another process, so the destructor must no longer
    // signal it.
    pid = -1;
    result.text = withoutDebugBanner (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())));
    return result;
}

RunResult runRendererWithBytes (const ByteArguments& arguments)
{
    RunningRenderer renderer (arguments);
    return renderer.started() ? renderer.finish() : RunResult {};
}
} // namespace render_test
