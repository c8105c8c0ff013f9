#pragma once

#include "editor/lv2/HostDrivenMessages.h"

#include <lv2/ui/ui.h>

#include <cstdint>
#include <memory>

class NarveProcessor;

namespace juce
{
class AudioProcessorEditor;
}

namespace qor::lv2
{
class EmbeddedEditor;
class Lv2Instance;
class PortBridge;
class PresetNameLink;

/** What the host handed the editor when it made it. */
struct EditorHost
{
    LV2UI_Write_Function write = nullptr;
    LV2UI_Controller controller = nullptr;
    void* parentWindow = nullptr;
    const LV2UI_Resize* resize = nullptr; // may be null, as may the two below
    const LV2UI_Touch* touch = nullptr;
    Lv2Instance* plugin = nullptr; // the plug-in itself, where the host gives instance access
};

/** One open LV2 editor: the product's editor on a shadow processor of its own, in a
    window inside the host's, with the shadow's parameters and meters tied to the host's
    ports. Every call comes from the host's GUI thread. */
class EditorInstance
{
public:
    explicit EditorInstance (const EditorHost& host);
    ~EditorInstance();

    LV2UI_Widget widget() const;

    void portEvent (uint32_t port, uint32_t size, uint32_t format, const void* buffer);

    /** The host's turn for the editor: its messages and window events, then what it
        has for the host and the plug-in. */
    void idle();

    /** A size the host asks for. */
    void resizeFromHost (int width, int height);

private:
    void connectPorts();
    void linkPresetName (Lv2Instance& plugin);
    void writePort (uint32_t port, float value);
    void touchPort (uint32_t port, bool grabbed);
    void requestSize (int width, int height);
    void firstIdle();

    HostDrivenMessages messages; // up first and down last: the rest lives inside the runtime
    EditorHost host;
    std::unique_ptr<NarveProcessor> shadow;
    std::unique_ptr<PortBridge> bridge;
    std::unique_ptr<PresetNameLink> presetName;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<EmbeddedEditor> window;
    bool idledBefore = false;
};
} // namespace qor::lv2
