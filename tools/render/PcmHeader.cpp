/*
 * Works out where the samples of a WAV or AIFF file start, how they are coded and how many whole
 * frames there are. readPcmHeader picks the format from the first 12 bytes, then one of two loops
 * walks the chunks, filling the PcmLayout as it meets them. The channel count, sample rate and bit
 * depth are checked before the frame size is used as a divisor. Errors are sentence fragments
 * beginning with "its" or "it", for the caller to put after a file name.
 */
#include "PcmHeader.h"

#include <cmath>

namespace render
{
namespace
{
    constexpr double lowestSampleRate = 1000.0;
    constexpr double highestSampleRate = 768000.0;
    constexpr juce::uint32 unknownSize = 0xffffffff; // an RF64 data chunk takes its size from ds64

    // Packs four characters with the first in the top byte, the order readIntBigEndian gives, so a
    // tag compares directly with an ID read from the stream.
    juce::uint32 tag (const char* name) { return juce::ByteOrder::bigEndianInt (name); }

    juce::Result failure (const juce::String& text) { return juce::Result::fail (text); }

    struct Chunk
    {
        juce::uint32 id = 0;
        juce::uint32 size = 0;
        juce::int64 contentStart = 0;

        // Chunks start on even offsets, so an odd size is followed by a pad byte: content at 20
        // with size 5 puts the next header at 26. The sum is 64-bit, so a size near 4 GB does not
        // wrap.
        juce::int64 next() const noexcept { return contentStart + size + (size & 1); }
    };

    /** The chunk header at the stream's position, or false when fewer than 8 bytes remain. */
    bool readChunkHeader (juce::InputStream& stream, bool bigEndian, Chunk& chunk)
    {
        if (stream.getTotalLength() - stream.getPosition() < 8)
            return false;

        // The ID is read big-endian in both formats to match tag(); only the size follows the
        // file's byte order.
        chunk.id = static_cast<juce::uint32> (stream.readIntBigEndian());
        chunk.size = static_cast<juce::uint32> (bigEndian ? stream.readIntBigEndian() : stream.readInt());
        chunk.contentStart = stream.getPosition();
        return true;
    }

    /** The first bytes of a chunk's content, which must hold at least minimum bytes. */
    bool readContent (juce::InputStream& stream, const Chunk& chunk, size_t minimum, juce::MemoryBlock& content)
    {
        // Capped at 64 bytes so that a huge size in the header cannot cause a huge allocation. The
        // fields parsed here all lie within the first 40 bytes, so callers check getSize() only
        // for what lies beyond minimum.
        const auto wanted = static_cast<size_t> (juce::jmin<juce::uint32> (chunk.size, 64));

        if (wanted < minimum)
            return false;

        content.setSize (wanted, true);
        return stream.read (content.getData(), static_cast<int> (wanted)) == static_cast<int> (wanted);
    }

    juce::String hex (int value) { return "0x" + juce::String::toHexString (value).paddedLeft ('0', 4); }

    juce::Result checkChannelsAndRate (const PcmLayout& layout)
    {
        if (layout.numChannels <= 0)
            return failure ("its header gives " + juce::String (layout.numChannels) + " channels");

        // Written as a negated "in range" test so that NaN is refused too; infinity fails the
        // upper bound.
        if (! (layout.sampleRate >= lowestSampleRate && layout.sampleRate <= highestSampleRate))
            return failure ("its header gives a sample rate of " + juce::String (layout.sampleRate) + " Hz; "
                            + juce::String (lowestSampleRate) + " to " + juce::String (highestSampleRate)
                            + " Hz can be read");

        return juce::Result::ok();
    }

    juce::Result checkBitDepth (const PcmLayout& layout)
    {
        const auto bits = layout.bitsPerSample;
        const bool supported =
            layout.floatingPoint ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);

        if (! supported)
            return failure ("its header gives a bit depth of " + juce::String (bits) + " for "
                            + (layout.floatingPoint ? "float samples; 32 or 64 can be read"
                                                    : "integer samples; 8, 16, 24 or 32 can be read"));

        return juce::Result::ok();
    }

    /** Format tag 1 (integer PCM), 3 (IEEE float), or the extensible form of either. */
    juce::Result readWavFormat (const juce::MemoryBlock& fmt, PcmLayout& layout)
    {
        const auto* bytes = static_cast<const juce::uint8*> (fmt.getData());
        auto formatTag = static_cast<int> (juce::ByteOrder::littleEndianShort (bytes));
        layout.numChannels = juce::ByteOrder::littleEndianShort (bytes + 2);
        layout.sampleRate = juce::ByteOrder::littleEndianInt (bytes + 4);
        const int blockAlign = juce::ByteOrder::littleEndianShort (bytes + 12);
        layout.bitsPerSample = juce::ByteOrder::littleEndianShort (bytes + 14);

        constexpr int extensible = 0xfffe;

        if (formatTag == extensible)
        {
            // The sub-format GUID begins with the plain format tag.
            if (fmt.getSize() < 40)
                return failure ("its extensible fmt chunk is cut short");

            formatTag = juce::ByteOrder::littleEndianShort (bytes + 24);
        }

        if (formatTag != 1 && formatTag != 3)
            return failure ("its format tag is " + hex (formatTag)
                            + "; only integer PCM (0x0001) and IEEE float (0x0003) can be read");

        layout.floatingPoint = formatTag == 3;
        // Only 8-bit WAV samples are unsigned; the wider integers are two's complement.
        layout.unsignedBytes = layout.bitsPerSample == 8;

        if (auto result = checkChannelsAndRate (layout); result.failed())
            return result;

        if (auto result = checkBitDepth (layout); result.failed())
            return result;

        // Frames are later stepped through by bytesPerFrame(), so a different block align would
        // read samples from the wrong places. Two channels of 24 bits must give 2 * 3 = 6.
        if (blockAlign != layout.bytesPerFrame())
            return failure ("its block align of " + juce::String (blockAlign) + " bytes does not fit "
                            + juce::String (layout.numChannels) + " channels of " + juce::String (layout.bitsPerSample)
                            + " bits");

        return juce::Result::ok();
    }

    // Needs a checked layout, as bytesPerFrame() must not be zero, and dataOffset already set.
    // Both counts round down to whole frames. With 4-byte frames, 1000 bytes claimed from offset
    // 44 in a 444-byte file give 250 frames claimed and 100 present.
    void setFrames (PcmLayout& layout, juce::int64 dataBytesClaimed, juce::int64 fileSize)
    {
        const auto bytesPerFrame = layout.bytesPerFrame();
        layout.framesClaimed = dataBytesClaimed / bytesPerFrame;
        layout.framesPresent = juce::jmin (layout.framesClaimed,
                                           juce::jmax<juce::int64> (0, fileSize - layout.dataOffset) / bytesPerFrame);
    }

    juce::Result readWavHeader (juce::InputStream& stream, bool rf64, PcmLayout& layout)
    {
        // Stays -1 until a ds64 chunk is read, so a missing one can be told from a size of zero.
        juce::int64 rf64DataSize = -1;
        bool haveFormat = false;
        Chunk chunk;
        // Skips the container tag, its size and the form tag, 4 bytes each.
        stream.setPosition (12);

        while (readChunkHeader (stream, false, chunk))
        {
            if (chunk.id == tag ("ds64") && rf64)
            {
                juce::MemoryBlock ds64;

                if (! readContent (stream, chunk, 16, ds64))
                    return failure ("its ds64 chunk is cut short");

                // The data size is the second 64-bit field of ds64, after the RIFF size.
                rf64DataSize = static_cast<juce::int64> (
                    juce::ByteOrder::littleEndianInt64 (static_cast<const char*> (ds64.getData()) + 8));
            }
            else if (chunk.id == tag ("fmt "))
            {
                juce::MemoryBlock fmt;

                if (! readContent (stream, chunk, 16, fmt))
                    return failure ("its fmt chunk is cut short");

                if (auto result = readWavFormat (fmt, layout); result.failed())
                    return result;

                haveFormat = true;
            }
            else if (chunk.id == tag ("data"))
            {
                // The walk ends at the data chunk, and setFrames needs the frame size, so fmt has
                // to come first.
                if (! haveFormat)
                    return failure ("its data chunk comes before any fmt chunk");

                layout.dataOffset = chunk.contentStart;
                // The 64-bit size is used only when the 32-bit field holds the marker. An RF64
                // file with an ordinary size there keeps that size.
                const bool sizeInDs64 = rf64 && chunk.size == unknownSize && rf64DataSize >= 0;
                setFrames (layout, sizeInDs64 ? rf64DataSize : chunk.size, stream.getTotalLength());
                return juce::Result::ok();
            }

            stream.setPosition (chunk.next());
        }

        return failure (haveFormat ? "its header ends before the data chunk" : "its header ends before the fmt chunk");
    }

    /** An 80-bit IEEE 754 extended number, as AIFF stores its sample rate. */
    double readExtended (const juce::uint8* bytes)
    {
        const int exponent = ((bytes[0] & 0x7f) << 8) | bytes[1];
        const auto mantissa = juce::ByteOrder::bigEndianInt64 (bytes + 2);
        // The mantissa is an integer whose top bit stands for 1, hence the extra 63 on top of the
        // exponent bias. For 44100 the exponent is 16398 and the mantissa 44100 * 2^48, so the
        // scale is 2^(16398 - 16383 - 63) = 2^-48.
        const auto magnitude = std::ldexp (static_cast<double> (mantissa), exponent - 16383 - 63);
        return (bytes[0] & 0x80) != 0 ? -magnitude : magnitude;
    }

    /** The sample coding an AIFC file names; plain AIFF is big-endian integers. */
    juce::Result readCompression (juce::uint32 compression, PcmLayout& layout)
    {
        if (compression == tag ("NONE") || compression == tag ("twos"))
            return juce::Result::ok();

        if (compression == tag ("sowt"))
        {
            layout.bigEndian = false;
            return juce::Result::ok();
        }

        if (compression == tag ("fl32") || compression == tag ("FL32") || compression == tag ("fl64")
            || compression == tag ("FL64"))
        {
            // Only the kind of sample is set here; the width still comes from the COMM chunk and
            // is checked by checkBitDepth.
            layout.floatingPoint = true;
            return juce::Result::ok();
        }

        // The fifth byte stays zero and ends the string.
        char name[5] = {};

        for (int i = 0; i < 4; ++i)
            name[i] = static_cast<char> ((compression >> (24 - 8 * i)) & 0xff);

        return failure ("its compression type is '" + juce::String (name)
                        + "'; only uncompressed integer and float samples can be read");
    }

    juce::Result readAiffCommon (const juce::MemoryBlock& comm, bool aifc, PcmLayout& layout, juce::int64& frames)
    {
        const auto* bytes = static_cast<const juce::uint8*> (comm.getData());
        layout.numChannels = static_cast<juce::int16> (juce::ByteOrder::bigEndianShort (bytes));
        frames = juce::ByteOrder::bigEndianInt (bytes + 2);
        layout.bitsPerSample = static_cast<juce::int16> (juce::ByteOrder::bigEndianShort (bytes + 6));
        layout.sampleRate = readExtended (bytes + 8);
        // Set before readCompression, which turns it off again for little-endian "sowt" data.
        layout.bigEndian = true;

        if (aifc)
        {
            // AIFC adds a 4-byte compression type after the 18 bytes that plain AIFF has.
            if (comm.getSize() < 22)
                return failure ("its COMM chunk is cut short");

            if (auto result = readCompression (juce::ByteOrder::bigEndianInt (bytes + 18), layout); result.failed())
                return result;
        }

        // Integer samples fill whole bytes; the container is the next multiple of 8.
        if (! layout.floatingPoint && layout.bitsPerSample > 0)
            layout.bitsPerSample = (layout.bitsPerSample + 7) / 8 * 8;

        // Checked after the rounding above, so a 20-bit file counts as (20 + 7) / 8 * 8 = 24 bits
        // and is accepted.
        if (auto result = checkChannelsAndRate (layout); result.failed())
            return result;

        return checkBitDepth (layout);
    }

    juce::Result readAiffHeader (juce::InputStream& stream, bool aifc, PcmLayout& layout)
    {
        juce::int64 commFrames = -1, soundBytes = -1;
        Chunk chunk;
        stream.setPosition (12);

        // COMM and SSND may come in either order, so the walk goes on until both are found and the
        // frames are worked out only after the loop.
        while ((commFrames < 0 || soundBytes < 0) && readChunkHeader (stream, true, chunk))
        {
            if (chunk.id == tag ("COMM"))
            {
                juce::MemoryBlock comm;

                if (! readContent (stream, chunk, 18, comm))
                    return failure ("its COMM chunk is cut short");

                if (auto result = readAiffCommon (comm, aifc, layout, commFrames); result.failed())
                    return result;
            }
            else if (chunk.id == tag ("SSND"))
            {
                if (chunk.size < 8 || stream.getTotalLength() - chunk.contentStart < 8)
                    return failure ("its SSND chunk is cut short");

                // SSND content opens with an offset and a block size, 4 bytes each; the samples
                // start offset bytes after those 8. The size is widened to 64 bits before
                // subtracting, so an offset larger than the chunk gives 0 bytes, not a wrapped
                // number.
                const auto offset = static_cast<juce::uint32> (stream.readIntBigEndian());
                layout.dataOffset = chunk.contentStart + 8 + offset;
                soundBytes = juce::jmax<juce::int64> (0, static_cast<juce::int64> (chunk.size) - 8 - offset);
            }

            stream.setPosition (chunk.next());
        }

        if (commFrames < 0)
            return failure ("it has no COMM chunk");

        if (soundBytes < 0)
            return failure ("it has no SSND chunk");

        // COMM's frame count and SSND's size can disagree; the smaller wins, and setFrames then
        // limits it to what the file holds.
        setFrames (layout, juce::jmin (soundBytes, commFrames * layout.bytesPerFrame()), stream.getTotalLength());
        return juce::Result::ok();
    }

    // Gives 0 when the block is too short, which equals none of the tags compared with it.
    juce::uint32 tagAt (const juce::MemoryBlock& bytes, size_t offset)
    {
        return bytes.getSize() >= offset + 4
            ? juce::ByteOrder::bigEndianInt (static_cast<const char*> (bytes.getData()) + offset)
            : 0;
    }
} // namespace

// Looks at the container tag alone, so other RIFF or FORM files pass too; readPcmHeader then
// checks the form tag and refuses them with a reason.
bool looksLikePcmFile (const juce::MemoryBlock& firstBytes)
{
    const auto container = tagAt (firstBytes, 0);
    return container == tag ("RIFF") || container == tag ("RF64") || container == tag ("FORM");
}

// Expects a freshly constructed layout: the WAV path never sets bigEndian, and plain AIFF never
// sets floatingPoint. On failure the layout may be partly filled.
juce::Result readPcmHeader (juce::InputStream& stream, PcmLayout& layout)
{
    juce::MemoryBlock start;
    // Rewinds, so the stream may already have been read from to inspect its first bytes.
    stream.setPosition (0);
    stream.readIntoMemoryBlock (start, 12);

    const auto container = tagAt (start, 0);
    const auto form = tagAt (start, 8);

    if ((container == tag ("RIFF") || container == tag ("RF64")) && form == tag ("WAVE"))
        return readWavHeader (stream, container == tag ("RF64"), layout);

    if (container == tag ("FORM") && (form == tag ("AIFF") || form == tag ("AIFC")))
        return readAiffHeader (stream, form == tag ("AIFC"), layout);

    return failure (start.getSize() < 12 ? "its header is cut short" : "it is neither a WAV nor an AIFF file");
}
} // namespace render
