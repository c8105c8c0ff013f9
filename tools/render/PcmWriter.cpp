/*
 * Writes uncompressed WAV and AIFF files by hand. The sizes and frame counts are unknown until the
 * last block, so writeHeader() puts zeros in their place and remembers where they lie, the write
 * calls append interleaved frames and add up dataBytes, and finish() seeks back to fill the fields
 * in. The stream must therefore be seekable and start at position 0, and no samples may follow
 * finish(), which leaves the position inside the header. WAV stores its numbers little-endian and
 * AIFF big-endian.
 */
#include "PcmWriter.h"

#include <cmath>
#include <cstring>

namespace render
{
namespace
{
    // The most an unsigned 32-bit size field can hold.
    constexpr juce::int64 largestChunk = 0xffffffff;
    // The body of a ds64 chunk: three 64-bit numbers (RIFF size, data size, frame count) and an
    // empty table's 32-bit length, 3 * 8 + 4 = 28.
    constexpr int wavReservedForDs64 = 28;
    constexpr juce::uint32 aifcVersion = 0xa2805140;
    constexpr int extensibleTag = 0xfffe;
    constexpr int frontCentre = 0x4, frontLeftAndRight = 0x3;

    // KSDATAFORMAT_SUBTYPE_IEEE_FLOAT as the file stores it: 00000003-0000-0010-8000-00aa00389b71.
    constexpr unsigned char floatSubFormat[16] = { 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                   0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };

    bool writeTag (juce::OutputStream& stream, const char* tag) { return stream.write (tag, 4); }

    /** The 80-bit IEEE 754 extended number AIFF keeps its sample rate in. */
    bool writeExtended (juce::OutputStream& stream, double value)
    {
        // 48000 is 0.732421875 * 2^16. The format wants a mantissa in [1, 2), hence exponent - 1:
        // the stored exponent is 15 + 16383 = 16398. Scaling the mantissa by 2^64 sets the top
        // bit, the explicit leading 1 of the format; the cast goes through uint64 because the
        // result exceeds a signed 64-bit number.
        int exponent = 0;
        const auto mantissa = std::frexp (value, &exponent); // value = mantissa * 2^exponent, mantissa in [0.5, 1)
        return stream.writeShortBigEndian (static_cast<short> (exponent - 1 + 16383))
            && stream.writeInt64BigEndian (
                static_cast<juce::int64> (static_cast<juce::uint64> (std::ldexp (mantissa, 64))));
    }
} // namespace

PcmWriter::PcmWriter (juce::OutputStream& output, Container fileContainer, SampleFormat sampleFormat, double rate,
                      int channels, juce::int64 largestRiff)
    : stream (output)
    , container (fileContainer)
    , format (sampleFormat)
    , sampleRate (rate)
    , numChannels (channels)
    , bytesPerSample (sampleFormat.bits / 8)
    , largestRiffSize (largestRiff)
{
}

bool PcmWriter::writeHeader() { return container == Container::wav ? writeWavHeader() : writeAiffHeader(); }

bool PcmWriter::writeWavHeader()
{
    const auto blockAlign = numChannels * bytesPerSample;
    const auto rate = juce::roundToInt (sampleRate);
    // The JUNK chunk, which readers skip, holds room for a ds64 chunk. It must come first, at byte
    // 12, as finishWav() overwrites it there when the file grows too large; without it all the
    // samples would have to move.
    auto ok = writeTag (stream, "RIFF") && stream.writeInt (0) && writeTag (stream, "WAVE") && writeTag (stream, "JUNK")
        && stream.writeInt (wavReservedForDs64) && stream.writeRepeatedByte (0, wavReservedForDs64)
        && writeTag (stream, "fmt ") && stream.writeInt (isExtensibleWav() ? 40 : 16)
        && stream.writeShort (static_cast<short> (isExtensibleWav() ? extensibleTag : 1))
        && stream.writeShort (static_cast<short> (numChannels)) && stream.writeInt (rate)
        && stream.writeInt (rate * blockAlign) && stream.writeShort (static_cast<short> (blockAlign))
        && stream.writeShort (static_cast<short> (format.bits));

    // The extension: valid bits, the speakers, and the sub-format (IEEE float) as a GUID;
    // then the fact chunk with the frame count that every format but integer PCM carries.
    if (isExtensibleWav())
    {
        // 22 counts the bytes after this field: 2 for the valid bits, 4 for the speakers and 16
        // for the GUID. With the field itself and the 16 basic bytes that makes the 40 written
        // above.
        ok = ok && stream.writeShort (22) && stream.writeShort (static_cast<short> (format.bits))
            && stream.writeInt (numChannels == 1 ? frontCentre : frontLeftAndRight)
            && stream.write (floatSubFormat, sizeof (floatSubFormat)) && writeTag (stream, "fact")
            && stream.writeInt (4);
        factFramesAt = stream.getPosition();
        ok = ok && stream.writeInt (0);
    }

    ok = ok && writeTag (stream, "data") && stream.writeInt (0);
    // finishWav() finds the data size at dataStart - 4, so nothing may come between that field and
    // the samples. Without the extension dataStart is 12 + 36 + 24 + 8 = 80.
    dataStart = stream.getPosition();
    return ok;
}

bool PcmWriter::writeAiffHeader()
{
    // The zero sizes need no byte order; finishAiff() writes the real ones big-endian.
    auto ok = writeTag (stream, "FORM") && stream.writeInt (0) && writeTag (stream, isAifc() ? "AIFC" : "AIFF");

    if (isAifc())
        ok = ok && writeTag (stream, "FVER") && stream.writeIntBigEndian (4)
            && stream.writeIntBigEndian (static_cast<int> (aifcVersion));

    // AIFC names its coding: a tag and a Pascal string, padded to an even length.
    const char* const coding = format.floatingPoint ? "fl32" : "NONE";
    const juce::String codingName = format.floatingPoint ? "32-bit float" : "not compressed";
    // The length byte and the text, rounded up to even: "32-bit float" has 12 characters, so (1 +
    // 12 + 1) & ~1 = 14, which is 13 bytes and one of padding.
    const int nameBytes = (1 + codingName.length() + 1) & ~1;
    const int commSize = isAifc() ? 18 + 4 + nameBytes : 18;
    ok = ok && writeTag (stream, "COMM") && stream.writeIntBigEndian (commSize)
        && stream.writeShortBigEndian (static_cast<short> (numChannels));
    commFramesAt = stream.getPosition();
    ok = ok && stream.writeIntBigEndian (0) && stream.writeShortBigEndian (static_cast<short> (format.bits))
        && writeExtended (stream, sampleRate);

    if (isAifc())
        ok = ok && writeTag (stream, coding) && stream.writeByte (static_cast<char> (codingName.length()))
            && stream.write (codingName.toRawUTF8(), static_cast<size_t> (codingName.length()))
            && stream.writeRepeatedByte (0, static_cast<size_t> (nameBytes - 1 - codingName.length()));

    // After the chunk size come SSND's own offset and block size, both 0. They put the size field
    // at dataStart - 12 and count as 8 bytes of the chunk.
    ok = ok && writeTag (stream, "SSND") && stream.writeIntBigEndian (0) && stream.writeIntBigEndian (0)
        && stream.writeIntBigEndian (0);
    dataStart = stream.getPosition();
    return ok;
}

void PcmWriter::putInteger (juce::uint8* destination, juce::uint32 value) const noexcept
{
    // The value is left-justified: its top bytesPerSample bytes are the sample.
    for (int j = 0; j < bytesPerSample; ++j)
    {
        // For 24 bits the shifts are 8, 16, 24 in WAV and 24, 16, 8 in AIFF, so 0x12345600 is
        // stored as 56 34 12 or 12 34 56.
        const int shift = container == Container::wav ? 32 - 8 * bytesPerSample + 8 * j : 24 - 8 * j;
        destination[j] = static_cast<juce::uint8> (value >> shift);
    }

    // 8-bit WAV samples are unsigned, centred on 128.
    if (container == Container::wav && bytesPerSample == 1)
        destination[0] ^= 0x80;
}

void PcmWriter::putFloat (juce::uint8* destination, float value) const noexcept
{
    juce::uint32 bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    const auto ordered = container == Container::wav ? juce::ByteOrder::swapIfBigEndian (bits)
                                                     : juce::ByteOrder::swapIfLittleEndian (bits);
    std::memcpy (destination, &ordered, sizeof (ordered));
}

bool PcmWriter::writeIntegers (const int* const* channels, int numSamples)
{
    const int bytesPerFrame = numChannels * bytesPerSample;

    // The buffer only grows, and its old contents do not matter: each block fills the frames it
    // writes.
    if (numSamples > framesCapacity)
        frames.realloc (static_cast<size_t> ((framesCapacity = numSamples) * bytesPerFrame));

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            putInteger (frames + i * bytesPerFrame + ch * bytesPerSample, static_cast<juce::uint32> (channels[ch][i]));

    return writeFrames (numSamples);
}

bool PcmWriter::writeFloats (const float* const* channels, int numSamples)
{
    const int bytesPerFrame = numChannels * bytesPerSample;

    if (numSamples > framesCapacity)
        frames.realloc (static_cast<size_t> ((framesCapacity = numSamples) * bytesPerFrame));

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            putFloat (frames + i * bytesPerFrame + ch * bytesPerSample, channels[ch][i]);

    return writeFrames (numSamples);
}

bool PcmWriter::writeFrames (int numSamples)
{
    const auto bytes = static_cast<size_t> (numSamples * numChannels * bytesPerSample);
    dataBytes += static_cast<juce::int64> (bytes);
    return stream.write (frames, bytes);
}

bool PcmWriter::finish() { return container == Container::wav ? finishWav() : finishAiff(); }

bool PcmWriter::finishWav()
{
    // Chunks start at even offsets, so odd data get a zero byte. It counts in the RIFF size but
    // not in the data size: one mono 24-bit frame has a data size of 3 and a RIFF size of 72 + 3 +
    // 1 = 76.
    const bool padded = (dataBytes & 1) != 0;

    if (padded && ! stream.writeByte (0))
        return false;

    const auto riffSize = dataStart - 8 + dataBytes + (padded ? 1 : 0);
    const auto frameCount = dataBytes / (numChannels * bytesPerSample);
    const bool rf64 = riffSize > largestRiffSize;

    // Only the extensible header sets factFramesAt. In RF64 the field holds -1, all bits set, and
    // the true count stands in ds64.
    if (factFramesAt > 0
        && ! (stream.setPosition (factFramesAt) && stream.writeInt (rf64 ? -1 : static_cast<int> (frameCount))))
        return false;

    if (! rf64)
        return stream.setPosition (4) && stream.writeInt (static_cast<int> (riffSize))
            && stream.setPosition (dataStart - 4) && stream.writeInt (static_cast<int> (dataBytes));

    // RF64: the 32-bit sizes say "see ds64", which takes the place of the JUNK chunk.
    return stream.setPosition (0) && writeTag (stream, "RF64") && stream.writeInt (-1) && stream.setPosition (12)
        && writeTag (stream, "ds64") && stream.writeInt (wavReservedForDs64) && stream.writeInt64 (riffSize)
        && stream.writeInt64 (dataBytes) && stream.writeInt64 (frameCount) && stream.writeInt (0)
        && stream.setPosition (dataStart - 4) && stream.writeInt (-1);
}

bool PcmWriter::finishAiff()
{
    const bool padded = (dataBytes & 1) != 0;

    if (padded && ! stream.writeByte (0))
        return false;

    const auto formSize = dataStart - 8 + dataBytes + (padded ? 1 : 0);

    // AIFF has no 64-bit form to turn to, so the file is given up here, before any header field is
    // filled in.
    if (formSize > largestChunk)
        return false;

    const auto frameCount = dataBytes / (numChannels * bytesPerSample);
    // Sizes above 2^31 - 1 turn negative in the cast but keep their 32 bits, which readers take as
    // unsigned.
    return stream.setPosition (4) && stream.writeIntBigEndian (static_cast<int> (formSize))
        && stream.setPosition (commFramesAt) && stream.writeIntBigEndian (static_cast<int> (frameCount))
        && stream.setPosition (dataStart - 12) && stream.writeIntBigEndian (static_cast<int> (8 + dataBytes));
}
} // namespace render
