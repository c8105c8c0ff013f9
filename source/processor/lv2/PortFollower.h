#pragma once

#include "processor/SettingsFromParameters.h"

namespace qor::lv2
{
/** The parameters' values as the engine runs them, from the host's input ports.

    A port's value is taken when the host moves it. After a restored state, the state's
    value holds for every port the host has left at its default, until the host moves
    that port; a port the host has set to anything else wins at once. Values outside a
    parameter's range are brought inside it; a port holding no number is ignored. */
class PortFollower
{
public:
    PortFollower() noexcept;

    /** Reads the ports (null ones are left out); true when a value changed. */
    bool follow (const float* const* ports) noexcept;

    /** The state's values take over, as described above. */
    void restored (const RawParameterValues& values) noexcept;

    /** Whether the last follow found a port that was not as the one before saw it. */
    bool portsMoved() const noexcept { return movedLastTime; }

    /** A port was connected anew: the next block looks at every port again. */
    void portsConnected() noexcept { allSeen = false; }

    const RawParameterValues& values() const noexcept { return current; }

private:
    /** Every port as it was, to the bit; only while every port has been seen. */
    bool samePorts (const float* const* ports) const noexcept;

    RawParameterValues current {}, lastPort {};
    bool allSeen = false; // every port connected and seen since the last restore
    bool movedLastTime = false;
    std::array<bool, parameterCount> portSeen {}, stateHolds {};
};

/** A port's value brought into the parameter's range: choices and switches to their
    nearest step. Empty for a value that is no number. */
std::optional<float> valueInRange (Parameter p, float portValue) noexcept;
} // namespace qor::lv2
