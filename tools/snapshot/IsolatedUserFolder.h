#pragma once

#include <juce_core/juce_core.h>

namespace snapshot
{
/** Points HOME and the XDG folders at a fresh temporary folder for the life of the object,
    so the editor's theme, window-size and preset files live there and the picture does not
    depend on (or change) the user's own. Must exist before JUCE first looks up a user folder. */
class IsolatedUserFolder
{
public:
    IsolatedUserFolder();
    ~IsolatedUserFolder();

    bool isReady() const noexcept { return ready; }

private:
    juce::File home;
    bool ready = false;

    JUCE_DECLARE_NON_COPYABLE (IsolatedUserFolder)
};
} // namespace snapshot
