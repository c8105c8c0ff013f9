#include "MetersCsv.h"

#include <cstdio>

namespace render
{
namespace
{
    // Nine significant digits bring every float back exactly.
    juce::String exact (float value)
    {
        char text[32];
        std::snprintf (text, sizeof (text), "%.9g", static_cast<double> (value));
        return text;
    }
} // namespace

MetersCsv::MetersCsv (const juce::File& target)
    : temporary (target, juce::TemporaryFile::useHiddenFile)
{
}

juce::Result MetersCsv::open()
{
    stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    if (stream->failedToOpen())
        return writeFailure();

    *stream << "block,inputPeak,outputPeak,gainReductionPeakDb,detectorLevelDb,gateGainDb,gateOpen\n";
    return juce::Result::ok();
}

void MetersCsv::writeRow (juce::int64 blockIndex, qor::DynamicsEngine& engine)
{
    juce::String row;
    row << blockIndex << ',' << exact (engine.inputPeak.load()) << ',' << exact (engine.outputPeak.load()) << ','
        << exact (engine.gainReductionPeakDb.exchange (0.0f)) << ',' << exact (engine.detectorLevelDb.load()) << ','
        << exact (engine.gateGainDb.load()) << ',' << (engine.gateOpen.load() ? 1 : 0) << '\n';
    *stream << row;
}

juce::Result MetersCsv::commit()
{
    stream->flush();
    const bool written = stream->getStatus().wasOk();
    stream.reset();

    if (! written || ! temporary.overwriteTargetFileWithTemporary())
        return writeFailure();

    return juce::Result::ok();
}

juce::Result MetersCsv::writeFailure() const
{
    return juce::Result::fail ("cannot write '" + temporary.getTargetFile().getFullPathName() + "'");
}
} // namespace render
