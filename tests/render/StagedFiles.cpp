/*
 * Turns a folder tree into comparable text, and makes writes into a folder fail on demand. The
 * snapshot walks the tree recursively, every entry appending to one shared string. For the fault,
 * the constructor tries to mount a tmpfs and remembers whether that worked; turnOn, turnOff and
 * the destructor branch on that flag, so each undoes the mechanism that was really used. Files a
 * test needs beforehand go in between construction and turnOn.
 */
#include "StagedFiles.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace render_test
{
namespace
{
    std::string describeEntry (const std::string& path, const std::string& name)
    {
        struct stat info = {};

        if (::lstat (path.c_str(), &info) != 0)
            return name + " missing\n";

        // The mode is the whole st_mode in decimal, type bits included: a regular file with 0644
        // shows as 33188.
        auto line = name + " mode " + std::to_string (info.st_mode) + " owner " + std::to_string (info.st_uid) + ":"
            + std::to_string (info.st_gid) + " inode " + std::to_string (info.st_ino) + " links "
            + std::to_string (info.st_nlink);

        if (S_ISLNK (info.st_mode))
        {
            // readlink adds no terminator and returns -1 on failure, so the string is built from
            // the length, with a failure giving an empty destination.
            char destination[4096];
            const auto length = ::readlink (path.c_str(), destination, sizeof (destination));
            line += " -> " + std::string (destination, static_cast<size_t> (juce::jmax<ssize_t> (0, length)));
        }
        else if (S_ISREG (info.st_mode))
        {
            std::ifstream file (path, std::ios::binary);
            line += " bytes " + std::string (std::istreambuf_iterator<char> (file), {});
        }

        return line + "\n";
    }

    void describeFolder (const std::string& path, const std::string& prefix, std::string& text)
    {
        std::vector<std::string> names;

        if (auto* folder = ::opendir (path.c_str()))
        {
            while (const auto* entry = ::readdir (folder))
                if (std::string (entry->d_name) != "." && std::string (entry->d_name) != "..")
                    names.push_back (entry->d_name);

            ::closedir (folder);
        }

        // readdir promises no order; without sorting, two equal folders could give different
        // texts.
        std::sort (names.begin(), names.end());

        for (const auto& name : names)
        {
            const auto entryPath = path + "/" + name;
            text += describeEntry (entryPath, prefix + name);
            struct stat info = {};

            // lstat does not follow links, so a link to a folder is not entered and cannot cause
            // an endless walk.
            if (::lstat (entryPath.c_str(), &info) == 0 && S_ISDIR (info.st_mode))
                describeFolder (entryPath, prefix + name + "/", text);
        }
    }
} // namespace

std::string snapshotOf (const juce::File& folder)
{
    std::string text;
    describeFolder (folder.getFullPathName().toStdString(), {}, text);
    return text;
}

FaultyFolder::FaultyFolder (const juce::File& where, Fault kind, long size)
    : folder (where)
    , fault (kind)
    , bytes (size)
{
    folder.createDirectory();
    const auto options = "size=" + std::to_string (bytes);
    // A refused mount is no error here: it selects the fallback below.
    mounted = ::mount ("qor-render-test", folder.getFullPathName().toRawUTF8(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.c_str())
        == 0;

    if (mounted)
        error = fault == Fault::full ? ENOSPC : EROFS;
    else if (fault == Fault::full)
        error = EFBIG;
    else
    {
        // Root bypasses permission bits, so clearing them would stop nothing.
        stageable = ::geteuid() != 0;
        error = EACCES;
    }
}

FaultyFolder::~FaultyFolder()
{
    // The fault must be lifted first, since turnOff works on the folder while it is still mounted.
    turnOff();

    if (mounted)
        ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
}

void FaultyFolder::turnOn()
{
    const auto path = folder.getFullPathName().toRawUTF8();
    on = true;

    // A mounted full folder matches no branch, because the size given at mounting is already its
    // limit.
    if (fault == Fault::full && ! mounted)
        sizeLimit = std::make_unique<qor::test::ScopedFileSizeLimit> (bytes);
    else if (fault == Fault::readOnly && mounted)
        ::mount (nullptr, path, nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr);
    else if (fault == Fault::readOnly)
        ::chmod (path, 0555);
}

void FaultyFolder::turnOff()
{
    if (! on)
        return;

    const auto path = folder.getFullPathName().toRawUTF8();
    on = false;
    sizeLimit.reset();

    // A remount replaces the flags, so leaving out MS_RDONLY restores writing while the other two
    // are repeated to keep them.
    if (fault == Fault::readOnly && mounted)
        ::mount (nullptr, path, nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV, nullptr);
    else if (fault == Fault::readOnly)
        ::chmod (path, 0755);
}
} // namespace render_test
