/*
 * Talks to the POSIX calls directly, handling paths as the bytes of their names and reporting
 * failures as errno values. The status helpers tell what a path names, and folder creation builds
 * on them. Both streams keep their own file offset and use pread and pwrite, so the descriptor's
 * own offset plays no part. Output gathers in a buffer that flush empties; its first error stays,
 * so syncAndClose can answer for all the writes before it.
 */
#include "SystemFiles.h"

#include "FileNames.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace render
{
juce::String systemReason (int error) { return std::strerror (error); }

namespace
{
    FileStatus statusThrough (int (*call) (const char*, struct stat*), const juce::File& file)
    {
        FileStatus status;

        if (call (bytesOfName (file.getFullPathName()).c_str(), &status.info) != 0)
            status.error = errno;

        return status;
    }
} // namespace

FileStatus statusOf (const juce::File& file) { return statusThrough (::stat, file); }

FileStatus linkStatusOf (const juce::File& file) { return statusThrough (::lstat, file); }

// Reads only the mode, so the caller checks exists() first; an unseen file has no mode to name. A
// symbolic link can come only from linkStatusOf, since stat follows links.
juce::String kindOf (const FileStatus& status)
{
    const auto mode = status.info.st_mode;

    if (S_ISDIR (mode))
        return "a folder";

    if (S_ISFIFO (mode))
        return "a named pipe";

    if (S_ISCHR (mode))
        return "a character device";

    if (S_ISBLK (mode))
        return "a block device";

    if (S_ISSOCK (mode))
        return "a socket";

    return S_ISLNK (mode) ? "a symbolic link" : "a regular file";
}

juce::File currentFolder()
{
    char path[PATH_MAX];
    return ::getcwd (path, sizeof (path)) != nullptr ? juce::File (nameFromBytes (path))
                                                     : juce::File::getCurrentWorkingDirectory();
}

// Makes the parents first by calling itself: with only /a there, /a/b/c creates /a/b and then
// /a/b/c. The root is its own parent, which ends the climb.
int createFolder (const juce::File& folder)
{
    if (statusOf (folder).isFolder())
        return 0;

    if (const auto parent = folder.getParentDirectory(); parent != folder)
        if (const auto error = createFolder (parent); error != 0)
            return error;

    // EEXIST counts as success, since another process may create the folder after the check above.
    return ::mkdir (bytesOfName (folder.getFullPathName()).c_str(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

SystemInputStream::SystemInputStream (const juce::File& file)
{
    descriptor = ::open (bytesOfName (file.getFullPathName()).c_str(), O_RDONLY | O_CLOEXEC);

    struct stat info = {};

    if (descriptor < 0 || ::fstat (descriptor, &info) != 0)
        firstError = errno;
    else
        length = info.st_size;
}

SystemInputStream::~SystemInputStream()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

int SystemInputStream::read (void* destination, int bytes)
{
    auto* target = static_cast<char*> (destination);
    int done = 0;

    while (done < bytes && descriptor >= 0)
    {
        const auto got = ::pread (descriptor, target + done, static_cast<size_t> (bytes - done), position);

        if (got < 0 && errno == EINTR)
            continue;

        if (got <= 0)
        {
            if (got < 0 && firstError == 0)
                firstError = errno;

            break;
        }

        done += static_cast<int> (got);
        position += got;
    }

    return done;
}

bool SystemInputStream::setPosition (juce::int64 newPosition)
{
    position = juce::jlimit<juce::int64> (0, length, newPosition);
    return true;
}

SystemOutputStream::SystemOutputStream (int fileDescriptor)
    : descriptor (fileDescriptor)
{
}

SystemOutputStream::~SystemOutputStream()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

bool SystemOutputStream::fail (int error)
{
    if (firstError == 0)
        firstError = error;

    return false;
}

bool SystemOutputStream::writeAt (juce::int64 offset, const char* data, size_t bytes)
{
    while (bytes > 0 && firstError == 0)
    {
        const auto written = ::pwrite (descriptor, data, bytes, offset);

        if (written < 0 && errno == EINTR)
            continue;

        // A write that takes nothing counts as a full disk; retrying it could loop for ever.
        if (written <= 0)
            return fail (written < 0 ? errno : ENOSPC);

        data += written;
        bytes -= static_cast<size_t> (written);
        offset += written;
    }

    return firstError == 0;
}

void SystemOutputStream::flush()
{
    // Kept before setPosition moves bufferStart, so that going back to rewrite a header does not
    // shorten length().
    end = length();
    writeAt (bufferStart, buffer, buffered);
    bufferStart += static_cast<juce::int64> (buffered);
    buffered = 0;
}

bool SystemOutputStream::setPosition (juce::int64 newPosition)
{
    flush();
    bufferStart = newPosition;
    return firstError == 0;
}

bool SystemOutputStream::write (const void* data, size_t bytes)
{
    // With 60000 bytes waiting, 10000 more would pass 65536, so the buffer goes out first and the
    // new bytes start it afresh.
    if (buffered + bytes > bufferSize)
        flush();

    if (bytes >= bufferSize)
    {
        end = juce::jmax (end, bufferStart + static_cast<juce::int64> (bytes));
        const bool ok = writeAt (bufferStart, static_cast<const char*> (data), bytes);
        bufferStart += static_cast<juce::int64> (bytes);
        return ok;
    }

    std::memcpy (buffer + buffered, data, bytes);
    buffered += bytes;
    return firstError == 0;
}

bool SystemOutputStream::syncAndClose()
{
    flush();

    // EINVAL means the descriptor cannot be synced, not that data was lost.
    if (::fsync (descriptor) != 0 && errno != EINVAL)
        fail (errno);

    // Some file systems report a failed write only when the file is closed.
    if (::close (descriptor) != 0)
        fail (errno);

    // Keeps the destructor from closing the number again, when it may belong to another file.
    descriptor = -1;
    return firstError == 0;
}
} // namespace render
