#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace qor
{
class PresetBank;
}

namespace qor::lv2
{
/** Keeps the preset name the editor shows (its shadow processor's) and the plug-in's,
    which the plug-in saves with its state, the same: each change of either is passed to
    the other; when both changed between two calls, the editor's wins. Message thread. */
class PresetNameLink
{
public:
    using ReadName = std::function<juce::String()>;
    using WriteName = std::function<void (const juce::String&)>;

    /** Starts with the plug-in's name in the shadow. */
    PresetNameLink (PresetBank& shadowBank, ReadName readPluginName, WriteName writePluginName);

    void poll();

private:
    PresetBank& shadowBank;
    ReadName readPluginName;
    WriteName writePluginName;
    juce::String agreed;

    JUCE_DECLARE_NON_COPYABLE (PresetNameLink)
};
} // namespace qor::lv2
