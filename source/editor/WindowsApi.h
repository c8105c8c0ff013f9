#pragma once

// The Windows API for the platform layer, without the min and max macros it would
// otherwise define over std::min and the framework's own.
#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
