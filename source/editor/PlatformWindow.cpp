// The framework's X11 declarations (its display connection and the X functions it loads)
// come with its header only when asked for before the first include.
#if defined(__linux__) || defined(__FreeBSD__)
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "editor/PlatformWindow.h"

#include "editor/WindowsApi.h"

namespace qor::platform
{
bool isWindowOnScreen (juce::ComponentPeer& peer)
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return true;

    // Viewable: mapped, and so is every window above it up to the root.
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes {};

    if (juce::X11Symbols::getInstance()->xGetWindowAttributes (
            display, static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle())),
            &attributes)
        == 0)
        return true;

    return attributes.map_state == IsViewable;
#elif JUCE_WINDOWS
    // Visible: the window and every parent it has carry the visible style.
    return IsWindowVisible (static_cast<HWND> (peer.getNativeHandle())) != FALSE;
#else
    juce::ignoreUnused (peer);
    return true;
#endif
}
} // namespace qor::platform
