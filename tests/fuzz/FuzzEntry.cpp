// libFuzzer entry for one check of UntrustedInputChecks, chosen at build time by
// QOR_FUZZ_CHECK; a check that reports a problem aborts, so the fuzzer keeps the input.
#include "UntrustedInputChecks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>

namespace
{
qor::fuzz::InputRig& rig()
{
    // Both live until the process ends: the fuzzer leaves through exit(), and JUCE's
    // shutdown would otherwise race the statics' destructors.
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    static auto* instance = new qor::fuzz::InputRig();
    juce::ignoreUnused (juce);
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto problem = rig().QOR_FUZZ_CHECK (data, size);

    if (! problem.empty())
    {
        std::fprintf (stderr, "untrusted input mishandled: %s\n", problem.c_str());
        std::abort();
    }

    return 0;
}
