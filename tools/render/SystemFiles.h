#pragma once

#include <juce_core/juce_core.h>

#include <sys/stat.h>

namespace render
{
/** The system's words for an errno value: "No space left on device". */
juce::String systemReason (int error);

/** What a path names, as stat (or lstat) sees it; error is 0 when it was seen. */
struct FileStatus
{
    int error = 0;
    struct stat info = {};

    bool exists() const noexcept { return error == 0; }
    bool isRegular() const noexcept { return exists() && S_ISREG (info.st_mode); }
    bool isFolder() const noexcept { return exists() && S_ISDIR (info.st_mode); }
};

FileStatus statusOf (const juce::File& file);
FileStatus linkStatusOf (const juce::File& file);

/** "a folder", "a named pipe", "a character device", ... for what is no regular file. */
juce::String kindOf (const FileStatus& status);

/** The working folder, by the bytes of its name. */
juce::File currentFolder();

/** Creates the folder and any missing folders above it; 0, or the errno of the failure. */
int createFolder (const juce::File& folder);

/** A file read through its descriptor, by the bytes of its name; the first error is kept. */
class SystemInputStream : public juce::InputStream
{
public:
    explicit SystemInputStream (const juce::File& file);
    ~SystemInputStream() override;

    bool openedOk() const noexcept { return descriptor >= 0; }
    int error() const noexcept { return firstError; }

    juce::int64 getTotalLength() override { return length; }
    bool isExhausted() override { return position >= length; }
    int read (void* destination, int bytes) override;
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 newPosition) override;

private:
    int descriptor = -1;
    int firstError = 0;
    juce::int64 length = 0, position = 0;
};

/** Writes to an open descriptor that it then owns, through a buffer; the first error is
    kept and every later write fails, so a caller may check once at the end. */
class SystemOutputStream : public juce::OutputStream
{
public:
    explicit SystemOutputStream (int descriptor);
    ~SystemOutputStream() override;

    int error() const noexcept { return firstError; }
    int getDescriptor() const noexcept { return descriptor; }

    void flush() override;
    bool setPosition (juce::int64 newPosition) override;
    juce::int64 getPosition() override { return bufferStart + static_cast<juce::int64> (buffered); }

    /** The file's length: the end of the furthest write, wherever the position is now. */
    juce::int64 length() const noexcept { return juce::jmax (end, bufferStart + static_cast<juce::int64> (buffered)); }
    bool write (const void* data, size_t bytes) override;

    /** Flushes the file to the disk and closes it; false (with the error kept) on failure. */
    bool syncAndClose();

private:
    bool fail (int error);
    bool writeAt (juce::int64 offset, const char* data, size_t bytes);

    static constexpr size_t bufferSize = 1 << 16;

    int descriptor = -1;
    int firstError = 0;
    juce::HeapBlock<char> buffer { bufferSize };
    juce::int64 bufferStart = 0; // where in the file the buffer goes
    size_t buffered = 0;
    juce::int64 end = 0;
};
} // namespace render
