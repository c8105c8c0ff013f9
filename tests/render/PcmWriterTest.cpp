// The WAV writer's RF64 form, which only files past 4 GB take, made small: the size limit
// lowered, the file read back by the framework's reader and by the renderer's own.

#include "PcmWriter.h"
#include "PcmHeader.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace render_test
{
namespace
{
    using render::Container;
    using render::SampleFormat;

    // Channel 0 climbs from 0 towards 0.5 and channel 1 from -0.25 towards 0.25. No two channels
    // hold the same samples, so swapped or doubled channels show up in a comparison, and with one
    // or two channels all values stay inside full scale.
    juce::AudioBuffer<float> ramp (int channels, int frames)
    {
        juce::AudioBuffer<float> samples (channels, frames);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < frames; ++i)
                samples.setSample (ch, i, 0.5f * static_cast<float> (i) / static_cast<float> (frames) - 0.25f * ch);

        return samples;
    }

    // The writer is driven in its order of header, samples, finish, and the stream closes on
    // return, so callers can read the file straight away. An ASSERT that fails here ends only this
    // helper; the calling test runs on.
    void writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& samples, juce::int64 largestRiffSize)
    {
        juce::FileOutputStream stream (file);
        ASSERT_TRUE (stream.openedOk());
        render::PcmWriter writer (stream, Container::wav, SampleFormat { 32, true }, 22050.0, samples.getNumChannels(),
                                  largestRiffSize);
        ASSERT_TRUE (writer.writeHeader());
        ASSERT_TRUE (writer.writeFloats (samples.getArrayOfReadPointers(), samples.getNumSamples()));
        ASSERT_TRUE (writer.finish());
    }

    TEST (PcmWriter, WavPastTheRiffLimitIsRf64ThatReadersRead)
    {
        ScratchFolder scratch;
        const auto samples = ramp (2, 1000);
        // 2 channels of 1000 frames at 4 bytes make 8000 bytes of audio, twice the limit of 4000
        // given here.
        writeFloatWav (scratch / "big.wav", samples, 4000);

        juce::MemoryBlock bytes;
        ASSERT_TRUE ((scratch / "big.wav").loadFileAsData (bytes));
        EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), 4), "RF64");

        expectSameAudio (readAudio (scratch / "big.wav").samples, samples);

        auto stream = (scratch / "big.wav").createInputStream();
        render::PcmLayout layout;
        ASSERT_TRUE (render::readPcmHeader (*stream, layout).wasOk());
        EXPECT_EQ (layout.framesClaimed, 1000);
        EXPECT_EQ (layout.framesPresent, 1000);
    }

    TEST (PcmWriter, WavWithinTheRiffLimitStaysRiff)
    {
        ScratchFolder scratch;
        const auto samples = ramp (1, 100);
        // This is the largest size a RIFF header's 32-bit field can hold. 100 mono frames take 400
        // bytes of audio, so the file stays far below it.
        writeFloatWav (scratch / "small.wav", samples, 0xffffffff);

        juce::MemoryBlock bytes;
        ASSERT_TRUE ((scratch / "small.wav").loadFileAsData (bytes));
        EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), 4), "RIFF");
        expectSameAudio (readAudio (scratch / "small.wav").samples, samples);
    }
    // Reads four bytes without checking the block's length, so the offset must lie at least four
    // bytes before its end.
    juce::uint32 littleEndianAt (const juce::MemoryBlock& bytes, size_t offset)
    {
        return juce::ByteOrder::littleEndianInt (static_cast<const char*> (bytes.getData()) + offset);
    }

    TEST (PcmWriter, FloatWavHasTheExtensibleHeaderAndAFactChunk)
    {
        ScratchFolder scratch;
        const auto samples = ramp (2, 300);
        writeFloatWav (scratch / "float.wav", samples, 0xffffffff);

        juce::MemoryBlock bytes;
        ASSERT_TRUE ((scratch / "float.wav").loadFileAsData (bytes));
        const auto tagAt = [&bytes] (size_t offset)
        { return std::string (static_cast<const char*> (bytes.getData()) + offset, 4); };

        // RIFF, WAVE, the JUNK room for ds64 (36 bytes), then fmt and fact.
        constexpr size_t fmt = 48;
        // The first 12 bytes are RIFF, the size and WAVE, and 12 + 36 = 48. The offsets below
        // count from here, so a wrong tag ends the test.
        ASSERT_EQ (tagAt (fmt), "fmt ");
        EXPECT_EQ (littleEndianAt (bytes, fmt + 4), 40u);
        // The format tag is 16 bits wide and shares these four bytes with the channel count: two
        // channels read as 0x0002fffe, and the mask keeps the low half.
        EXPECT_EQ (littleEndianAt (bytes, fmt + 8) & 0xffff, 0xfffeu) << "WAVE_FORMAT_EXTENSIBLE";
        // The channel mask has one bit for each speaker, and bits 0 and 1 together make 3.
        EXPECT_EQ (littleEndianAt (bytes, fmt + 28), 3u) << "front left and right";
        // Only the first four bytes of the 16-byte sub-format GUID are compared; they carry the
        // format code.
        EXPECT_EQ (littleEndianAt (bytes, fmt + 32), 3u) << "the IEEE float sub-format";

        // 8 bytes of tag and size and the 40 of the body put the next chunk at 96.
        constexpr size_t fact = fmt + 8 + 40;
        ASSERT_EQ (tagAt (fact), "fact");
        EXPECT_EQ (littleEndianAt (bytes, fact + 4), 4u);
        // Two channels of 300 samples still count as 300, not 600.
        EXPECT_EQ (littleEndianAt (bytes, fact + 8), 300u) << "frames per channel";

        expectSameAudio (readAudio (scratch / "float.wav").samples, samples);
        auto stream = (scratch / "float.wav").createInputStream();
        render::PcmLayout layout;
        ASSERT_TRUE (render::readPcmHeader (*stream, layout).wasOk());
        EXPECT_TRUE (layout.floatingPoint);
        EXPECT_EQ (layout.framesClaimed, 300);
    }
} // namespace
} // namespace render_test
