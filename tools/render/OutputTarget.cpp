#include "OutputTarget.h"

#include "FileNames.h"
#include "Messages.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <unistd.h>

namespace render
{
namespace
{
    constexpr int mostLinksFollowed = 40; // as the system allows in one path

    /** The real path of bytes, which must name an existing folder or file, or File() with errno set. */
    juce::File realPathOf (const std::string& bytes)
    {
        char resolved[PATH_MAX];
        return ::realpath (bytes.c_str(), resolved) != nullptr ? juce::File (nameFromBytes (resolved)) : juce::File();
    }

    /** Where a symbolic link leads, or File() with errno set. The folder is resolved by the
        system, as ".." after a link in a path leads elsewhere than the text says. */
    juce::File linkDestination (const juce::File& link)
    {
        char text[PATH_MAX];
        const auto length = ::readlink (bytesOfName (link.getFullPathName()).c_str(), text, sizeof (text) - 1);

        if (length < 0)
            return {};

        const std::string destination (text, static_cast<size_t> (length));
        const auto path = destination[0] == '/'
            ? destination
            : bytesOfName (link.getParentDirectory().getFullPathName()) + "/" + destination;
        const auto slash = path.rfind ('/');
        const auto leaf = path.substr (slash + 1);

        if (leaf.empty() || leaf == "." || leaf == "..")
            return realPathOf (path);

        const auto folder = realPathOf (slash == 0 ? "/" : path.substr (0, slash));
        return folder == juce::File() ? folder : folder.getChildFile (nameFromBytes (leaf.c_str()));
    }

    juce::String describeTarget (const OutputTarget& found, const juce::String& role)
    {
        auto text = role + " " + quoted (found.named);

        if (found.target != found.named)
            text << " (a symbolic link to " << quoted (found.target) << ")";

        return text;
    }
} // namespace

OutputTarget findOutputTarget (const juce::File& named, const juce::String& role)
{
    OutputTarget found { named, named, {}, {} };

    for (int followed = 0;; ++followed)
    {
        found.existing = linkStatusOf (found.target);

        if (! found.existing.exists() || ! S_ISLNK (found.existing.info.st_mode))
            break;

        if (followed == mostLinksFollowed)
        {
            found.error = "cannot write " + describeTarget (found, role) + ": " + systemReason (ELOOP);
            return found;
        }

        const auto next = linkDestination (found.target);

        if (next == juce::File())
        {
            found.error =
                "cannot write " + describeTarget (found, role) + ": reading the link failed: " + systemReason (errno);
            return found;
        }

        found.target = next;
    }

    const auto& existing = found.existing;

    if (! existing.exists() && existing.error != ENOENT)
        found.error = "cannot write " + describeTarget (found, role) + ": " + systemReason (existing.error);
    else if (existing.exists() && ! existing.isRegular())
        found.error = describeTarget (found, role) + " is " + kindOf (existing)
            + ", not a file; name a file to write, nothing was written";

    return found;
}
} // namespace render
