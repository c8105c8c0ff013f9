/*
 * Writes a file under a temporary name beside its target and puts it in place only when complete,
 * so a failed render leaves the old file alone. The order is open, write through stream, finish,
 * putInPlace, then keep or restore. Most targets are replaced by a rename, which can be undone; a
 * target written in place has its contents copied over, which cannot. commitTogether takes several
 * files through the later steps as one unit, and the destructor removes a temporary that was never
 * placed.
 */
#include "ReplacedFile.h"

#include "FileNames.h"
#include "Messages.h"
#include "SystemFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace render
{
namespace
{
    constexpr size_t longestName = 255; // bytes in one name, on every file system in use
    constexpr int copyBufferSize = 1 << 16;

    /** ".out.wav.1a2b3c4d.tmp" beside the target, the target's name cut short to fit. */
    juce::File temporaryNameFor (const juce::File& target, juce::Random& random)
    {
        auto leaf = target.getFileName();

        // Counted in bytes, since one character may take several. The leaf keeps at most 239; two
        // dots, eight hex digits and ".tmp" add 14, which makes 253.
        while (bytesOfName (leaf).size() > longestName - 16)
            leaf = leaf.dropLastCharacters (1);

        const auto tag = juce::String::toHexString (random.nextInt()).paddedLeft ('0', 8);
        return target.getSiblingFile ("." + leaf + "." + tag + ".tmp");
    }

    // Returns -1 with errno set on failure. The mode 0666 matters only when flags hold O_CREAT,
    // and the umask reduces it.
    int openForWriting (const juce::File& file, int flags)
    {
        int descriptor = -1;

        do
            descriptor = ::open (bytesOfName (file.getFullPathName()).c_str(), flags | O_WRONLY | O_CLOEXEC, 0666);
        while (descriptor < 0 && errno == EINTR);

        return descriptor;
    }

    // Lets a commit fail before the target is touched, where the copy would otherwise hit the
    // limit midway. A limit that cannot be read counts as none.
    bool fitsTheSizeLimit (juce::int64 size)
    {
        rlimit limit {};
        return ::getrlimit (RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY
            || static_cast<juce::uint64> (size) <= static_cast<juce::uint64> (limit.rlim_cur);
    }
} // namespace

ReplacedFile::ReplacedFile (const OutputTarget& outputTarget, const juce::String& fileRole)
    : target (outputTarget)
    , role (fileRole)
{
}

ReplacedFile::~ReplacedFile()
{
    output.reset();

    if (! placed && temporary != juce::File())
        ::unlink (bytesOfName (temporary.getFullPathName()).c_str());
}

juce::Result ReplacedFile::failure (const juce::String& step, int error) const
{
    return juce::Result::fail ("cannot write " + role + " " + quoted (target.named) + ": " + step
                               + " failed: " + systemReason (error));
}

juce::Result ReplacedFile::open()
{
    juce::Random random;
    int descriptor = -1;

    // O_EXCL makes a name that is already taken fail with EEXIST, and only then is another random
    // name tried; other errors would not go away with a new name.
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt)
    {
        temporary = temporaryNameFor (target.target, random);
        // Registered first, so that a signal after the file appears still removes it.
        removedOnInterrupt.emplace (temporary);
        descriptor = openForWriting (temporary, O_CREAT | O_EXCL);

        if (descriptor < 0 && errno != EEXIST)
            break;
    }

    if (descriptor < 0)
    {
        // Saved first, because the calls below may change errno.
        const auto error = errno;
        removedOnInterrupt.reset();
        // Cleared so that the destructor does not unlink a name this object never created.
        temporary = juce::File();
        return failure ("creating a temporary file in " + quoted (target.target.getParentDirectory()), error);
    }

    output = std::make_unique<SystemOutputStream> (descriptor);
    return juce::Result::ok();
}

// Valid only between a successful open and the end of finish, which destroys the stream.
juce::OutputStream& ReplacedFile::stream() { return *output; }

int ReplacedFile::error() const noexcept { return output != nullptr ? output->error() : 0; }

void ReplacedFile::matchPermissionsAndOwner (int descriptor) const
{
    // With no regular file to imitate, the new one keeps the mode it was created with.
    if (! target.existing.isRegular())
        return;

    const auto& info = target.existing.info;

    // The owner first: changing it clears the set-user-ID bits. Only root may give a file
    // away, so for others it stays theirs.
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid())
        juce::ignoreUnused (::fchown (descriptor, info.st_uid, info.st_gid));

    // The mask drops the file type and keeps the permission, set-ID and sticky bits: 0100644
    // becomes 0644. A failure here or in fchown does not fail the render.
    juce::ignoreUnused (::fchmod (descriptor, info.st_mode & 07777));
}

juce::Result ReplacedFile::finish()
{
    // Kept because the stream is gone by the time the target's room is reserved and its length is
    // set.
    finishedSize = output->length();
    const auto temporaryStep = "writing its temporary file " + quoted (temporary);
    output->flush();

    if (output->error() != 0)
        return failure (temporaryStep, output->error());

    // Set last, as a write by another than root clears the set-user-ID bits.
    matchPermissionsAndOwner (output->getDescriptor());

    // Done before any rename, so the target's name is not given to data whose writing could still
    // fail.
    if (! output->syncAndClose())
        return failure (temporaryStep, output->error());

    output.reset();
    return target.isWrittenInPlace() ? reserveRoomInTarget() : juce::Result::ok();
}

juce::Result ReplacedFile::reserveRoomInTarget()
{
    const auto step = "making room for the render in it";

    if (! fitsTheSizeLimit (finishedSize))
        return failure (step, EFBIG);

    const int descriptor = openForWriting (target.target, 0);

    if (descriptor < 0)
        return failure (step, errno);

    // Blocks taken beyond the end, so the copy cannot run out of room halfway; a file
    // system that cannot take them is copied to without.
    const auto room = finishedSize - target.existing.info.st_size;
    // An old size of 1000 and a new one of 1500 reserve 500 bytes from offset 1000; a new size of
    // 800 needs nothing. FALLOC_FL_KEEP_SIZE leaves the visible length alone, so the target still
    // reads as before if the commit stops here.
    const bool reserved =
        room <= 0 || ::fallocate (descriptor, FALLOC_FL_KEEP_SIZE, target.existing.info.st_size, room) == 0;
    // Read before close can change it; it has a meaning only when reserved is false.
    const auto error = errno;
    ::close (descriptor);

    if (! reserved && error != EOPNOTSUPP && error != ENOSYS)
        return failure (step, error);

    return juce::Result::ok();
}

juce::Result ReplacedFile::putInPlace()
{
    auto result = target.isWrittenInPlace() ? copyIntoPlace() : renameIntoPlace();

    if (result.wasOk())
    {
        // Set only on success: it stops the destructor from unlinking the temporary and allows
        // restore to act.
        placed = true;
        removedOnInterrupt.reset();
    }

    return result;
}

juce::Result ReplacedFile::renameIntoPlace()
{
    const auto targetBytes = bytesOfName (target.target.getFullPathName());

    // A second name for the file being replaced lets restore put it back, links and all.
    if (target.existing.isRegular())
    {
        juce::Random random;
        const auto candidate = temporaryNameFor (target.target, random);

        // A refused link is no error: the rename goes ahead with backup left empty.
        if (::link (targetBytes.c_str(), bytesOfName (candidate.getFullPathName()).c_str()) == 0)
            backup = candidate;
    }

    if (::rename (bytesOfName (temporary.getFullPathName()).c_str(), targetBytes.c_str()) != 0)
    {
        const auto error = errno;
        // The target was not replaced, so the extra name is surplus and is removed.
        keep();
        return failure ("putting it in place of the old file", error);
    }

    return juce::Result::ok();
}

// Overwrites the existing file instead of renaming over it, so its other hard links show the new
// contents too.
juce::Result ReplacedFile::copyIntoPlace()
{
    const auto step = "copying the render into it in place (it has other hard links; it may now be incomplete)";
    SystemInputStream source (temporary);
    // Opened without O_TRUNC, which would give back the blocks that reserveRoomInTarget took.
    const int descriptor = openForWriting (target.target, 0);

    if (! source.openedOk() || descriptor < 0)
        return failure ("opening the files for copying", source.openedOk() ? errno : source.error());

    SystemOutputStream destination (descriptor);
    juce::HeapBlock<char> buffer (copyBufferSize);

    // Ends on 0 at the end of the file and on a negative result; source.error() below tells the
    // two apart.
    for (int got = 0; (got = source.read (buffer, copyBufferSize)) > 0;)
        destination.write (buffer, static_cast<size_t> (got));

    destination.flush();
    // Cuts off the tail of a longer old file: 800 new bytes over 1000 old ones leave 800.
    const int truncateError = ::ftruncate (descriptor, finishedSize) == 0 ? 0 : errno;

    if (const auto error = source.error() != 0 ? source.error() : destination.error(); error != 0 || truncateError != 0)
        return failure (step, error != 0 ? error : truncateError);

    if (! destination.syncAndClose())
        return failure (step, destination.error());

    ::unlink (bytesOfName (temporary.getFullPathName()).c_str());
    return juce::Result::ok();
}

// Undoes a rename: the old file returns from its backup name, or a target that did not exist
// before is deleted.
void ReplacedFile::restore()
{
    if (! placed || target.isWrittenInPlace())
        return;

    const auto targetBytes = bytesOfName (target.target.getFullPathName());

    if (backup != juce::File())
        ::rename (bytesOfName (backup.getFullPathName()).c_str(), targetBytes.c_str());
    else if (! target.existing.exists())
        ::unlink (targetBytes.c_str());

    backup = juce::File();
}

// Makes the replacement final by dropping the backup name, after which restore has no old file to
// bring back. Does nothing without a backup.
void ReplacedFile::keep()
{
    if (backup != juce::File())
        ::unlink (bytesOfName (backup.getFullPathName()).c_str());

    backup = juce::File();
}

juce::Result commitTogether (const std::vector<ReplacedFile*>& files)
{
    // Every file is finished before any target is replaced, so a full disk or write error in one
    // leaves all the old files in place.
    for (auto* file : files)
        if (auto result = file->finish(); result.failed())
            return result;

    // Lives until the function returns, so it spans the renames, any restoring and the removal of
    // the backups.
    const SignalsWaitForCommit signalsWait;

    if (! signalsWait.proceed())
        return juce::Result::fail ("stopped by a signal before the files were put into place");

    // Renames first: only they can be undone, so a copy in place comes last.
    std::vector<ReplacedFile*> order;

    for (auto* file : files)
        if (! file->isWrittenInPlace())
            order.push_back (file);

    for (auto* file : files)
        if (file->isWrittenInPlace())
            order.push_back (file);

    for (size_t i = 0; i < order.size(); ++i)
    {
        if (auto result = order[i]->putInPlace(); result.failed())
        {
            // Only the files before i were placed: if the third fails, the first two are restored,
            // while the third has dealt with its own backup.
            for (size_t j = 0; j < i; ++j)
                order[j]->restore();

            return result;
        }
    }

    // Waits until the last file is in place, since each backup may be needed up to then.
    for (auto* file : files)
        file->keep();

    return juce::Result::ok();
}
} // namespace render
