/*
 * Reads the start of a file under a byte limit and hands it on as XML or as settings text. Both
 * readers go through readFileStart, which turns away an empty File and leaves the rest to the
 * platform's readRegularFile; that returns the bytes together with whether they are the whole
 * file. The XML reader refuses a file that goes on past its limit, while the settings reader
 * decodes whatever the first bytes hold.
 */
#include "editor/files/BoundedFileRead.h"

#include "editor/files/StrictUtf8.h"

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qor
{
namespace
{
#if JUCE_WINDOWS
    // Windows keeps pipes and devices out of the file system's folders, so the
    // framework's stream is safe once the path names a file.
    std::optional<FileStart> readRegularFile (const juce::File& file, std::size_t maxBytes)
    {
        if (! file.existsAsFile())
            return std::nullopt;

        juce::FileInputStream in (file);

        if (in.failedToOpen())
            return std::nullopt;

        FileStart start;
        start.bytes.setSize (maxBytes);
        const auto got = in.read (start.bytes.getData(), static_cast<int> (maxBytes));
        // A short file fills only part of the block, so the block shrinks to what came; a negative
        // result gives an empty one.
        start.bytes.setSize (static_cast<size_t> (juce::jmax (0, got)));
        start.wholeFile = in.isExhausted();
        return start;
    }
#else
    // Owns the descriptor so that every return closes it. Copying is deleted because two owners
    // would close the same number twice.
    class Descriptor
    {
    public:
        explicit Descriptor (int d)
            : fd (d)
        {
        }
        ~Descriptor()
        {
            if (fd >= 0)
                ::close (fd);
        }
        Descriptor (const Descriptor&) = delete;
        Descriptor& operator= (const Descriptor&) = delete;

        const int fd;
    };

    /** Reads into the block until it is full or the file ends; false on a read error. */
    bool readUpTo (int fd, juce::MemoryBlock& block, std::size_t limit, std::size_t& got)
    {
        got = 0;

        while (got < limit)
        {
            // A read may bring fewer bytes than asked for, so each turn continues behind those
            // already in the block.
            const auto n = ::read (fd, static_cast<char*> (block.getData()) + got, limit - got);

            if (n < 0 && errno == EINTR)
                continue;

            if (n < 0)
                return false;

            if (n == 0)
                break;

            got += static_cast<std::size_t> (n);
        }

        return true;
    }

    std::optional<FileStart> readRegularFile (const juce::File& file, std::size_t maxBytes)
    {
        // Non-blocking open: a FIFO without a writer would otherwise wait forever here.
        const Descriptor d (::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat info = {};

        // The type is asked of the open descriptor, not of the path, so the file checked is the
        // one read even if the path changes meanwhile.
        if (d.fd < 0 || ::fstat (d.fd, &info) != 0 || ! S_ISREG (info.st_mode))
            return std::nullopt;

        // One byte more than wanted tells whether the file goes on.
        FileStart start;
        start.bytes.setSize (maxBytes + 1);
        std::size_t got = 0;

        if (! readUpTo (d.fd, start.bytes, maxBytes + 1, got))
            return std::nullopt;

        // With maxBytes 4096, a file of 4096 bytes gives got 4096 and is whole; one of 5000 gives
        // 4097, is not whole and is cut to 4096.
        start.wholeFile = got <= maxBytes;
        start.bytes.setSize (juce::jmin (got, maxBytes));
        return start;
    }
#endif
} // namespace

std::optional<FileStart> readFileStart (const juce::File& file, std::size_t maxBytes)
{
    if (file == juce::File())
        return std::nullopt;

    return readRegularFile (file, maxBytes);
}

UntrustedXml readUntrustedXmlFile (const juce::File& file, AttributeNames keptAttributes)
{
    const auto start = readFileStart (file, untrustedXmlLimits::maxBytes);

    if (! start.has_value())
        return { nullptr, "cannot read the file" };

    if (! start->wholeFile)
        return { nullptr, "the file is larger than " + juce::String (untrustedXmlLimits::maxBytes) + " bytes" };

    return parseUntrustedXml (start->bytes.getData(), start->bytes.getSize(), keptAttributes);
}

juce::String loadSettingsText (const juce::File& file)
{
    constexpr std::size_t settingsTextLimit = 4096;
    auto start = readFileStart (file, settingsTextLimit);

    if (! start.has_value() || start->bytes.isEmpty())
        return {};

    const auto* bytes = static_cast<const char*> (start->bytes.getData());
    const auto size = start->bytes.getSize();

    // The mark stays in the data here, as the framework needs it to tell the byte order.
    if (size >= 2
        && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes)
            || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes)))
        return juce::String::createStringFromData (bytes, static_cast<int> (size));

    const auto bomSize = size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes) ? 3u : 0u;
    return decodeUtf8Strictly (bytes + bomSize, size - bomSize);
}
} // namespace qor
