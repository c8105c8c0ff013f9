#include "MetersCsv.h"

#include "Messages.h"

#include <cmath>
#include <cstdio>

namespace render
{
namespace
{
    // No meter resolves a billionth of its unit; below that a value is the remainder of a
    // decay towards zero, and shows as 0 (never -0).
    constexpr double smallestShown = 1.0e-9;

    // Nine significant digits bring every float back exactly.
    juce::String exact (float value)
    {
        if (std::abs (value) < smallestShown)
            return "0";

        char text[32];
        std::snprintf (text, sizeof (text), "%.9g", static_cast<double> (value));
        return text;
    }

    // Twelve digits tell every sample of a render of days apart.
    juce::String seconds (double value)
    {
        char text[32];
        std::snprintf (text, sizeof (text), "%.12g", value);
        return text;
    }
} // namespace

MeterReading MeterReading::take (qor::DynamicsEngine& engine)
{
    return { engine.inputPeak.load(),       engine.outputPeak.load(), engine.gainReductionPeakDb.exchange (0.0f),
             engine.detectorLevelDb.load(), engine.gateGainDb.load(), engine.gateOpen.load() };
}

MetersCsv::MetersCsv (const OutputTarget& outputTarget)
    : target (outputTarget)
    , replaced (outputTarget, "meters file")
{
}

juce::Result MetersCsv::open()
{
    if (auto result = replaced.open(); result.failed())
        return result;

    replaced.stream() << "block,time [s],inputPeak [linear],outputPeak [linear],gainReductionPeakDb [dB],"
                         "detectorLevelDb [dB],gateGainDb [dB],gateOpen [0 or 1]\n";
    return juce::Result::ok();
}

void MetersCsv::writeRow (juce::int64 blockIndex, double blockEndSeconds, const MeterReading& reading)
{
    juce::String row;
    row << blockIndex << ',' << seconds (blockEndSeconds) << ',' << exact (reading.inputPeak) << ','
        << exact (reading.outputPeak) << ',' << exact (reading.gainReductionPeakDb) << ','
        << exact (reading.detectorLevelDb) << ',' << exact (reading.gateGainDb) << ',' << (reading.gateOpen ? 1 : 0)
        << '\n';
    replaced.stream() << row;
}

juce::Result MetersCsv::finish()
{
    if (const auto error = replaced.error(); error != 0)
        return juce::Result::fail ("cannot write meters file " + quoted (target.named)
                                   + ": writing a row failed: " + systemReason (error));

    return juce::Result::ok();
}
} // namespace render
