#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor::platform
{
/** Whether the system has the peer's window on screen: false while the window, or a window
    it is embedded in, is unmapped (X11) or hidden (Windows). The framework itself reports
    only a minimised window. True when the system cannot tell. */
bool isWindowOnScreen (juce::ComponentPeer& peer);
} // namespace qor::platform
