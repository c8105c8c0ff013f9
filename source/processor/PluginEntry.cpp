#include "processor/NarveProcessor.h"

// The framework's plug-in clients call this once per instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new NarveProcessor(); }
