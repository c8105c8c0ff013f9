/*
 * Builds a contender's plug-ins in stage order, then passes each audio block through them; a stage
 * that fails ends the build and leaves a problem text, so validity must be checked before running.
 */
#include "ContenderChain.h"

#include <cstdio>

namespace qor::bench
{
ContenderChain::ContenderChain (Lv2World& world, const Contender& contender, double sampleRate, int maxBlockSize)
{
    // Sized once for the largest block, which is why run must not be given more frames than that.
    for (auto& pair : between)
        for (auto& channel : pair)
            channel.assign (static_cast<size_t> (maxBlockSize), 0.0f);

    for (const auto& stage : contender.stages)
    {
        stages.push_back (std::make_unique<Lv2Plugin> (world, stage.uri, sampleRate, maxBlockSize));
        auto& plugin = *stages.back();

        // The failed stage stays in the list, so a non-empty list does not mean a usable chain.
        if (! plugin.isValid())
        {
            problem = stage.uri + ": " + plugin.getProblem();
            return;
        }

        // A missing preset only warns, and the settings come afterwards so they can override
        // preset values.
        if (! stage.preset.empty() && ! plugin.applyPreset (stage.preset))
            std::fprintf (stderr, "%s: no preset \"%s\"\n", contender.label.c_str(), stage.preset.c_str());

        if (const auto unknown = plugin.configure (stage.settings); ! unknown.empty())
        {
            problem = stage.uri + ": it has no control port \"" + unknown + "\"";
            return;
        }
    }
}

void ContenderChain::run (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numFrames)
{
    const float* left = inLeft;
    const float* right = inRight;

    for (size_t i = 0; i < stages.size(); ++i)
    {
        // Every stage but the last writes between the stages; a stage never reads the
        // buffer it writes, so no plug-in is asked to work in place.
        const bool last = i + 1 == stages.size();
        // With three stages, the first writes pair 0, the second reads it and writes pair 1, and
        // the third reads pair 1 and writes the caller's output.
        float* toLeft = last ? outLeft : between[i % 2][0].data();
        float* toRight = last ? outRight : between[i % 2][1].data();
        stages[i]->run (left, right, toLeft, toRight, numFrames);
        left = toLeft;
        right = toRight;
    }
}
} // namespace qor::bench
