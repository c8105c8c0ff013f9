#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace qor
{
/** Flushes denormals to zero for its lifetime. Most hosts run their audio threads that
    way already; then the control register is only read, which costs far less than the
    two writes of juce::ScopedNoDenormals, and that counts with short blocks. */
class DenormalsOff
{
public:
#if defined(__SSE__) || defined(_M_X64)
    DenormalsOff() noexcept
        : before (_mm_getcsr())
    {
        if ((before & flushAndTreatAsZero) != flushAndTreatAsZero)
            _mm_setcsr (before | flushAndTreatAsZero);
    }

    ~DenormalsOff()
    {
        if ((before & flushAndTreatAsZero) != flushAndTreatAsZero)
            _mm_setcsr (before);
    }

private:
    static constexpr unsigned int flushAndTreatAsZero = 0x8040; // FTZ and DAZ
    const unsigned int before;
#else
private:
    juce::ScopedNoDenormals noDenormals;
#endif

    JUCE_DECLARE_NON_COPYABLE (DenormalsOff)
};
} // namespace qor
