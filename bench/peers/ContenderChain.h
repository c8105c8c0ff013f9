#pragma once

#include "Contenders.h"
#include "Lv2Plugin.h"

#include <memory>
#include <string>
#include <vector>

namespace qor::bench
{
/** The instances of one contender's stages, run in series block by block: the first
    from the caller's input, each further one from the previous one's output. */
class ContenderChain
{
public:
    /** Instantiates and configures every stage; check isValid. */
    ContenderChain (Lv2World& world, const Contender& contender, double sampleRate, int maxBlockSize);

    /** Every stage instantiated with two audio inputs and outputs. */
    bool isValid() const noexcept { return problem.empty(); }

    /** Why a stage cannot run here; empty if all can. */
    const std::string& getProblem() const noexcept { return problem; }

    /** Processes numFrames <= the largest block from in to out. */
    void run (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numFrames);

private:
    std::vector<std::unique_ptr<Lv2Plugin>> stages;
    // Two pairs of channels between the stages, used in turn: a stage's output, the next
    // one's input.
    std::vector<float> between[2][2];
    std::string problem;
};
} // namespace qor::bench
