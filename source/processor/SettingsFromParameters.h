#pragma once

#include "engine/EngineSettings.h"
#include "engine/FiniteSettings.h"
#include "processor/ParameterTable.h"

#include <array>

namespace qor
{
/** The engine's reading of the parameters: valueOf (Parameter) gives a parameter's value
    in its real units, nearestIndex (float) rounds a choice's value to its index. Each
    parameter is read once. A template so that the same reading makes the settings from
    the live values and, at compile time, from the table's defaults. */
template <typename ValueOf, typename NearestIndex>
constexpr EngineSettings settingsFromParameters (ValueOf valueOf, NearestIndex nearestIndex) noexcept
{
    using P = Parameter;
    const auto on = [&valueOf] (Parameter p) { return valueOf (p) > 0.5f; };

    EngineSettings s;
    s.mode = nearestIndex (valueOf (P::mode));
    s.style = nearestIndex (valueOf (P::style));
    s.thresholdDb = valueOf (P::threshold);
    s.ratio = valueOf (P::ratio);
    s.attackMs = valueOf (P::attack);
    s.releaseMs = valueOf (P::release);
    s.kneeDb = valueOf (P::knee);
    s.makeupDb = valueOf (P::makeup);
    s.autoRelease = on (P::autoRelease);
    s.gateThresholdDb = valueOf (P::gateThreshold);
    s.gateRangeDb = valueOf (P::gateRange);
    s.gateHoldMs = valueOf (P::gateHold);
    s.sidechainHpf = on (P::sidechainHpf);
    s.externalSidechain = on (P::externalSidechain);
    s.mix = valueOf (P::mix) * 0.01f;
    s.outputDb = valueOf (P::output);
    return s;
}

namespace settingsChecks
{
    constexpr int exactIndex (float value) noexcept { return static_cast<int> (value); }

    constexpr bool everyParameterReadOnce() noexcept
    {
        int reads[parameterCount] {};
        settingsFromParameters (
            [&reads] (Parameter p)
            {
                ++reads[indexOf (p)];
                return 0.0f;
            },
            exactIndex);

        for (const auto count : reads)
            if (count != 1)
                return false;

        return true;
    }

    constexpr bool defaultsAreTheEnginesDefaults() noexcept
    {
        const auto fromTable = settingsFromParameters ([] (Parameter p) { return rowOf (p).defaultValue; }, exactIndex);
        return sameSettings (fromTable, EngineSettings {});
    }

    static_assert (everyParameterReadOnce(), "the engine reads every parameter, each once");
    static_assert (defaultsAreTheEnginesDefaults(), "EngineSettings starts at the parameters' defaults");
} // namespace settingsChecks

/** Every parameter's value in its real units, in layout order. */
using RawParameterValues = std::array<float, parameterCount>;

/** The settings of a whole set of values; a choice takes its nearest index. */
inline EngineSettings settingsFromRawValues (const RawParameterValues& values) noexcept
{
    const auto raw = [&values] (Parameter p) { return values[static_cast<size_t> (indexOf (p))]; };
    const auto nearestIndex = [] (float value) { return juce::roundToInt (value); };
    return finiteSettings (settingsFromParameters (raw, nearestIndex));
}
} // namespace qor
