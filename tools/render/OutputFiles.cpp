/*
 * Turns blocks of float samples into an audio file that is ready to be committed. open() creates
 * the file and sets up one of two encoders on its stream: the framework's FLAC writer, or
 * PcmWriter for the other containers. write() hands float formats straight to PcmWriter, and
 * quantises integer formats channel by channel first. finish() closes the encoder and reports what
 * went wrong; committing is left to whoever holds file(). The calls must come in that order.
 */
#include "OutputFiles.h"

#include "Messages.h"

namespace render
{
namespace
{
    constexpr int flacQualityIndex = 5; // the encoder's usual compression level

    /** Hands the framework's FLAC writer, which deletes the stream it is given, a stream
        that it may delete while the file stays open for the final checks. */
    class ForwardingStream : public juce::OutputStream
    {
    public:
        explicit ForwardingStream (juce::OutputStream& destination)
            : target (destination)
        {
        }

        void flush() override { target.flush(); }
        bool setPosition (juce::int64 position) override { return target.setPosition (position); }
        juce::int64 getPosition() override { return target.getPosition(); }
        bool write (const void* data, size_t bytes) override { return target.write (data, bytes); }

    private:
        juce::OutputStream& target;
    };
} // namespace

AudioFileWriter::AudioFileWriter (const OutputTarget& outputTarget, Container fileContainer, SampleFormat sampleFormat)
    : target (outputTarget)
    , container (fileContainer)
    , format (sampleFormat)
    , replaced (outputTarget, "output")
{
}

AudioFileWriter::~AudioFileWriter()
{
    // The writers hold the file's stream; they go before it.
    flac.reset();
    pcm.reset();
}

juce::Result AudioFileWriter::writeFailure() const
{
    // An error of 0 means the file recorded no failed write, so the refusal is put down to the
    // encoder.
    const auto error = replaced.error();
    return juce::Result::fail ("cannot write output " + quoted (target.named) + ": writing the audio failed: "
                               + (error != 0 ? systemReason (error) : "the encoder refused the samples"));
}

juce::Result AudioFileWriter::open (double sampleRate, int numChannels)
{
    if (auto result = replaced.open(); result.failed())
        return result;

    auto& stream = replaced.stream();

    // One quantiser per channel, as each keeps its own count of clipped samples. Float formats get
    // none, so clippedSamples() is 0 for them.
    if (! format.floatingPoint)
        quantisers.assign (static_cast<size_t> (numChannels), Quantiser (format.bits));

    if (container == Container::flac)
    {
        flac.reset (juce::FlacAudioFormat().createWriterFor (new ForwardingStream (stream), sampleRate,
                                                             static_cast<unsigned int> (numChannels), format.bits, {},
                                                             flacQualityIndex));
        return flac != nullptr ? juce::Result::ok() : writeFailure();
    }

    pcm = std::make_unique<PcmWriter> (stream, container, format, sampleRate, numChannels);
    return pcm->writeHeader() ? juce::Result::ok() : writeFailure();
}

bool AudioFileWriter::write (const float* const* channels, int numChannels, int numSamples)
{
    // With FLAC, pcm is null, so a float format must not be paired with it; chooseSampleFormat()
    // yields only 16 or 24-bit integers there.
    if (format.floatingPoint)
        return pcm->writeFloats (channels, numSamples);

    integers.resize (static_cast<size_t> (numChannels));
    integerRows.resize (static_cast<size_t> (numChannels));

    for (size_t ch = 0; ch < integers.size(); ++ch)
    {
        auto& row = integers[ch];

        // Rows only grow, so a shorter last block allocates nothing; numSamples tells the encoder
        // how much of a row counts.
        if (row.size() < static_cast<size_t> (numSamples))
            row.resize (static_cast<size_t> (numSamples));

        quantisers[ch].quantise (channels[ch], row.data(), numSamples);
        // Set again for each block, because growing a row may move its storage.
        integerRows[ch] = row.data();
    }

    return writeIntegers (numSamples);
}

bool AudioFileWriter::writeIntegers (int numSamples)
{
    if (flac != nullptr)
        return flac->write (integerRows.data(), numSamples);

    return pcm->writeIntegers (integerRows.data(), numSamples);
}

juce::int64 AudioFileWriter::clippedSamples() const noexcept
{
    juce::int64 total = 0;

    for (const auto& quantiser : quantisers)
        total += quantiser.clippedSamples();

    return total;
}

juce::Result AudioFileWriter::finish()
{
    // The FLAC writer completes its header as it goes; the others patch theirs in now.
    flac.reset();
    const bool finished = pcm == nullptr || pcm->finish();
    pcm.reset();

    // Asked before finished: a failed write can also make pcm->finish() return false, and only
    // without one is the size limit to blame.
    if (replaced.error() != 0)
        return writeFailure();

    if (! finished)
        return juce::Result::fail ("cannot write output " + quoted (target.named) + ": its data outgrow what "
                                   + "an AIFF file can hold (4 GB); write a .wav file, which becomes RF64");

    return juce::Result::ok();
}
} // namespace render
