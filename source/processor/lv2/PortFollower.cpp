/*
 * Keeps the parameter values in step with the host's ports while letting restored values outlast
 * ports that sit at their defaults. follow first tries a cheap comparison of all ports and goes
 * through them one by one only when that fails; restored and a null port both force the longer
 * way. The members are plain, so follow and restored must not run at the same time.
 */
#include "processor/lv2/PortFollower.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qor::lv2
{
std::optional<float> valueInRange (Parameter p, float portValue) noexcept
{
    // Comes before the clamp, which would let NaN through and turn an infinity into an end of the
    // range.
    if (! std::isfinite (portValue))
        return std::nullopt;

    const auto& row = rowOf (p);
    const auto value = std::clamp (portValue, row.travel.start, row.travel.end);

    if (row.kind != ParameterKind::continuous)
        return std::round (value);

    return value;
}

PortFollower::PortFollower() noexcept
{
    for (int i = 0; i < parameterCount; ++i)
        current[static_cast<size_t> (i)] = rowOf (static_cast<Parameter> (i)).defaultValue;
}

bool PortFollower::follow (const float* const* ports) noexcept
{
    // Most blocks find every port as the block before did, bit for bit.
    movedLastTime = ! (allSeen && samePorts (ports));

    if (! movedLastTime)
        return false;

    bool changed = false;
    allSeen = true;

    for (size_t i = 0; i < current.size(); ++i)
    {
        if (ports[i] == nullptr)
        {
            allSeen = false;
            continue;
        }

        const float port = *ports[i];
        const bool moved = ! portSeen[i] || port != lastPort[i];

        if (! moved)
            continue;

        const auto p = static_cast<Parameter> (i);
        // Read before portSeen is set. With a default of 0.5 and a restored 0.7, a port at 0.5
        // leaves 0.7 running; moved to 0.6 and back to 0.5, it is followed both times.
        const bool firstLookAfterRestore = ! portSeen[i] && stateHolds[i];
        portSeen[i] = true;
        lastPort[i] = port;

        // A port still at its default leaves the restored value in place.
        if (firstLookAfterRestore && port == rowOf (p).defaultValue)
            continue;

        stateHolds[i] = false;

        // A port that moves from 12 to 15 above a maximum of 10 gives 10 both times, so nothing is
        // reported as changed.
        if (const auto value = valueInRange (p, port); value.has_value() && *value != current[i])
        {
            current[i] = *value;
            changed = true;
        }
    }

    return changed;
}

// Reads through every pointer without a null check, so follow must test allSeen first. Comparing
// bits lets a port that stays at the same NaN count as unchanged.
bool PortFollower::samePorts (const float* const* ports) const noexcept
{
    std::uint32_t differences = 0;

    for (size_t i = 0; i < lastPort.size(); ++i)
    {
        std::uint32_t now, before;
        std::memcpy (&now, ports[i], sizeof now);
        std::memcpy (&before, &lastPort[i], sizeof before);
        differences |= now ^ before;
    }

    return differences == 0;
}

void PortFollower::restored (const RawParameterValues& values) noexcept
{
    allSeen = false;
    current = values;
    // Makes the stale lastPort entries harmless: each port counts as moved at its next look.
    portSeen.fill (false);
    stateHolds.fill (true);
}
} // namespace qor::lv2
