// The LV2 plug-in's state as a host hands it back: whatever the session file held.
#include "UntrustedInputChecks.h"

#include "lv2/Lv2TestHost.h"
#include "processor/PresetName.h"

#include <cmath>
#include <cstring>

namespace qor::fuzz
{
namespace
{
    /** The input as one property: its first byte picks the key, the rest is the value. */
    void putProperty (test::Lv2TestHost& host, const std::uint8_t* data, std::size_t size)
    {
        const std::string value (reinterpret_cast<const char*> (data) + 1, size - 1);

        switch (data[0] % 4)
        {
            case 0:
                host.putString (lv2::documentKey, value);
                break;
            case 1:
                host.putString (lv2::legacyStateKey, value);
                break;
            case 2:
            {
                int32_t program = 0;
                std::memcpy (&program, value.data(), std::min (value.size(), sizeof program));
                host.putInt (lv2::legacyProgramKey, program);
                break;
            }
            default:
                host.putString (lv2::presetNameKey, value);
                break;
        }
    }

    std::string valuesAreSound (const RawParameterValues& values)
    {
        for (const auto& row : parameterRows::table)
        {
            const auto value = values[static_cast<size_t> (indexOf (row.parameter))];

            if (! std::isfinite (value) || value < row.travel.start || value > row.travel.end)
                return std::string (row.id) + ": value " + std::to_string (value);
        }

        return {};
    }

    void runBlock (test::ConnectedInstance& plugin)
    {
        juce::AudioBuffer<float> block (2, 64);
        block.clear();
        plugin.render (block, {}, { 64 });
    }
} // namespace

std::string InputRig::checkLv2State (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};

    test::Lv2TestHost host;
    test::ConnectedInstance plugin (host);
    plugin.control (Parameter::threshold) = -33.0f;
    runBlock (plugin);
    const auto before = plugin.instance.currentValues();

    putProperty (host, data, size);
    const bool taken = host.restore (plugin.instance) == LV2_STATE_SUCCESS;
    runBlock (plugin);
    const auto after = plugin.instance.currentValues();

    if (auto problem = valuesAreSound (after); ! problem.empty())
        return problem;

    if (! taken && after != before)
        return "a state that was not taken changed the values";

    if (const auto name = plugin.instance.getPresetName(); cleanPresetName (name) != name)
        return "the preset name kept characters a name may not hold";

    // What the instance saves now reopens as it is.
    if (host.save (plugin.instance) != LV2_STATE_SUCCESS)
        return "the state cannot be saved";

    test::ConnectedInstance reopened (host);

    if (host.restore (reopened.instance) != LV2_STATE_SUCCESS)
        return "the saved state does not reopen";

    runBlock (reopened);

    if (reopened.instance.currentValues() != after
        || reopened.instance.getPresetName() != plugin.instance.getPresetName())
        return "the saved state reopens with other values or another name";

    return {};
}
} // namespace qor::fuzz
