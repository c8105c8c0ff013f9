#include "engine/DetectorInput.h"

#include <algorithm>
#include <cmath>

namespace qor
{
namespace
{
    // One loop per channel count and filter setting, so the sample loop carries no
    // branches. The filters are copied into locals for the loop: their states then stay
    // in registers instead of making a round trip through memory every sample.
    template <int numChannels, bool highPass>
    void measureLevels (SidechainFilter* filters, const float* const* sources, int offset, int count,
                        float* levels) noexcept
    {
        SidechainFilter local[2];
        std::copy (filters, filters + numChannels, local);

        for (int i = 0; i < count; ++i)
        {
            float level = 0.0f;

            for (int j = 0; j < numChannels; ++j)
            {
                float d = sources[j][offset + i];

                if constexpr (highPass)
                    d = local[j].processHighPass (d);

                level = std::max (level, std::abs (d));
            }

            levels[i] = level;
        }

        std::copy (local, local + numChannels, filters);
    }
} // namespace

void DetectorInput::prepare (double sampleRate) noexcept
{
    for (auto& filter : filters)
        filter.setup (sampleRate);
}

void DetectorInput::measure (const float* const* sources, int numChannels, int offset, int count, bool highPass,
                             float* levels) noexcept
{
    if (numChannels >= 2)
        (highPass ? measureLevels<2, true> : measureLevels<2, false>) (filters, sources, offset, count, levels);
    else if (numChannels == 1)
        (highPass ? measureLevels<1, true> : measureLevels<1, false>) (filters, sources, offset, count, levels);
    else
        std::fill (levels, levels + count, 0.0f);
}
} // namespace qor
