#pragma once

#include "processor/ParameterTable.h"

#include <cstdint>

namespace qor::lv2
{
inline constexpr const char* pluginUri = "https://korvi.audio/plugins/qor-narve";
inline constexpr const char* uiUri = "https://korvi.audio/plugins/qor-narve:UI";

/** The state's keys: the saved document, and the preset name on its own (what the
    bundle's factory presets carry beside their port values). The two older ones are
    those that release 1.0.0's framework client read and wrote. */
inline constexpr const char* documentKey = "https://korvi.audio/plugins/qor-narve#document";
inline constexpr const char* presetNameKey = "https://korvi.audio/plugins/qor-narve#presetName";
inline constexpr const char* legacyStateKey = "https://korvi.audio/plugins/qor-narve:StateString";
inline constexpr const char* legacyProgramKey = "https://korvi.audio/plugins/qor-narve:Program";

/** The audio ports, at the indices release 1.0.0 gave them (hosts keep connections by index). */
enum AudioPort : uint32_t
{
    inputLeft,
    inputRight,
    sidechainLeft,
    sidechainRight,
    outputLeft,
    outputRight,
    audioPortCount
};

/** What the editor's meters show, as output control ports after the audio ports. */
enum class Meter : uint32_t
{
    gainReduction,
    inputPeak,
    outputPeak,
    detectorLevel,
    gateGain,
    gateOpen,
    count
};

/** The output control ports come first after the audio ports, the meters and then the
    latency, and the parameters after them. Release 1.0.0 had control ports of its own at
    those indices ("freeWheeling" at 9 and "enabled" at 10), and hosts that keep a
    plug-in's controls by index, as Ardour does, hand a session of that release their
    values back at the same indices: only output ports there, which hosts never set,
    keep those values off the parameters. */
inline constexpr uint32_t firstMeterPort = audioPortCount;
inline constexpr uint32_t meterCount = static_cast<uint32_t> (Meter::count);

constexpr uint32_t portOf (Meter m) noexcept { return firstMeterPort + static_cast<uint32_t> (m); }

inline constexpr uint32_t latencyPort = firstMeterPort + meterCount;
inline constexpr uint32_t firstParameterPort = latencyPort + 1;

constexpr uint32_t portOf (Parameter p) noexcept { return firstParameterPort + static_cast<uint32_t> (indexOf (p)); }

inline constexpr uint32_t portCount = firstParameterPort + static_cast<uint32_t> (parameterCount);

constexpr bool isMeterPort (uint32_t port) noexcept { return port >= firstMeterPort && port < latencyPort; }
constexpr bool isParameterPort (uint32_t port) noexcept { return port >= firstParameterPort && port < portCount; }

static_assert (firstParameterPort > 10, "no parameter at the indices of release 1.0.0's control ports");

/** A meter port's description: symbol, name, range and unit (an LV2 units name, or
    empty), and whether it is a switch. */
struct MeterRow
{
    Meter meter;
    const char* symbol;
    const char* name;
    float minimum, maximum, defaultValue;
    const char* unit;
    bool toggled;
};

// clang-format off
inline constexpr MeterRow meterRows[] = {
    { Meter::gainReduction, "gain_reduction", "Gain Reduction", 0.0f, 60.0f, 0.0f, "db", false },
    { Meter::inputPeak, "input_peak", "Input Peak", -120.0f, 12.0f, -120.0f, "db", false },
    { Meter::outputPeak, "output_peak", "Output Peak", -120.0f, 12.0f, -120.0f, "db", false },
    { Meter::detectorLevel, "detector_level", "Detector Level", -120.0f, 12.0f, -120.0f, "db", false },
    { Meter::gateGain, "gate_gain", "Gate Gain", -80.0f, 0.0f, 0.0f, "db", false },
    { Meter::gateOpen, "gate_open", "Gate Open", 0.0f, 1.0f, 1.0f, "", true },
};
// clang-format on

static_assert (std::size (meterRows) == meterCount, "every meter has one row");

constexpr const MeterRow& rowOf (Meter m) noexcept { return meterRows[static_cast<uint32_t> (m)]; }

/** The peaks and levels shown on the meter ports are in dB from this floor up. */
inline constexpr float meterFloorDb = -120.0f;
} // namespace qor::lv2
