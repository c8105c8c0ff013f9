#include "InterruptCleanup.h"

#include "CommandLine.h"
#include "FileNames.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace render
{
namespace
{
    // The handler may run at any moment, so the paths live in fixed storage and are only
    // read there once their slot says they are complete. A batch writes one output per
    // job at once; a single render an output and a meters file.
    constexpr int slotCount = maximumJobs + 2;
    constexpr size_t longestPath = 4096;

    enum SlotState : int
    {
        freeSlot,
        beingFilled,
        inUse
    };

    struct Slot
    {
        std::atomic<int> state { freeSlot };
        char path[longestPath] {};
    };

    Slot slots[slotCount];

    // A signal that arrives while files are being put into place is noted here and acted
    // on by the last commit to end; each side writes its own flag before it reads the
    // other's, so at least one of them sees both.
    std::atomic<int> commitsUnderWay { 0 };
    std::atomic<int> pendingSignal { 0 };

    // Their default action ends the program, as it does for the real-time signals; the
    // faults cannot wait for a commit.
    constexpr int endingSignals[] = { SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE,   SIGALRM, SIGTERM,   SIGUSR1,
                                      SIGUSR2, SIGXCPU, SIGPOLL, SIGVTALRM, SIGPROF, SIGSTKFLT, SIGPWR };
    constexpr int faultSignals[] = { SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGTRAP };

    static_assert (std::atomic<int>::is_always_lock_free, "the signal handler uses the atomics");

    void removeTemporaryFiles() noexcept
    {
        for (auto& slot : slots)
            if (slot.state.load() == inUse)
                ::unlink (slot.path);
    }

    /** In a handler the signal stays blocked until it returns, and then ends the program. */
    void raiseWithDefaultAction (int signalNumber) noexcept
    {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset (&action.sa_mask);
        ::sigaction (signalNumber, &action, nullptr);
        ::raise (signalNumber);
    }

    extern "C" void removeAndStop (int signalNumber)
    {
        int none = 0;
        pendingSignal.compare_exchange_strong (none, signalNumber);

        if (commitsUnderWay.load() > 0)
            return;

        removeTemporaryFiles();
        raiseWithDefaultAction (signalNumber);
    }

    extern "C" void removeAndCrash (int signalNumber)
    {
        removeTemporaryFiles();
        raiseWithDefaultAction (signalNumber);
    }

    void install (int signalNumber, void (*handler) (int))
    {
        struct sigaction action = {};
        action.sa_handler = handler;
        sigfillset (&action.sa_mask); // no other handler runs while one reads the slots
        ::sigaction (signalNumber, &action, nullptr);
    }

    void installHandlersOnce()
    {
        static const bool installed = []
        {
            for (const auto signalNumber : endingSignals)
                install (signalNumber, removeAndStop);

            for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber)
                install (signalNumber, removeAndStop);

            for (const auto signalNumber : faultSignals)
                install (signalNumber, removeAndCrash);

            ::signal (SIGXFSZ, SIG_IGN);
            return true;
        }();
        juce::ignoreUnused (installed);
    }

    [[noreturn]] void stopForPendingSignal() noexcept
    {
        const auto signalNumber = pendingSignal.load();
        removeTemporaryFiles();
        raiseWithDefaultAction (signalNumber);
        ::_exit (128 + signalNumber); // not reached: the signal ends the program
    }
} // namespace

RemovedOnInterrupt::RemovedOnInterrupt (const juce::File& file)
{
    installHandlersOnce();
    const auto path = bytesOfName (file.getFullPathName());

    if (path.size() >= longestPath)
        return;

    // Files are registered from several threads at once: a slot is taken by exchange.
    for (int i = 0; i < slotCount; ++i)
    {
        int expected = freeSlot;

        if (! slots[i].state.compare_exchange_strong (expected, beingFilled))
            continue;

        std::memcpy (slots[i].path, path.c_str(), path.size() + 1);
        slots[i].state = inUse;
        slot = i;
        return;
    }
}

RemovedOnInterrupt::~RemovedOnInterrupt() { release(); }

void RemovedOnInterrupt::release() noexcept
{
    if (slot >= 0)
        slots[slot].state = freeSlot;

    slot = -1;
}

SignalsWaitForCommit::SignalsWaitForCommit()
{
    installHandlersOnce();
    commitsUnderWay.fetch_add (1);
    stopping = pendingSignal.load() != 0;
}

SignalsWaitForCommit::~SignalsWaitForCommit()
{
    const bool last = commitsUnderWay.fetch_sub (1) == 1;

    if (last && pendingSignal.load() != 0)
        stopForPendingSignal();
}
} // namespace render
