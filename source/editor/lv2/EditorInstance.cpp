/*
 * Runs one open editor on a shadow processor and carries values between that and the host. Port
 * values from the host go through the bridge to the shadow's parameters and meters; changes made
 * in the editor come back through the bridge's write and touch callbacks. Each idle turn
 * dispatches messages first and then sends what they left waiting.
 */
#include "editor/lv2/EditorInstance.h"

#include "editor/lv2/EmbeddedEditor.h"
#include "editor/lv2/PortBridge.h"
#include "editor/lv2/PresetNameLink.h"
#include "processor/NarveProcessor.h"
#include "processor/lv2/Lv2Instance.h"

namespace qor::lv2
{
namespace
{
    // Hosts call idle some 30 times a second; a turn leaves most of that to the host.
    constexpr double idleBudgetMs = 12.0;
} // namespace

EditorInstance::EditorInstance (const EditorHost& editorHost)
    : host (editorHost)
    , shadow (std::make_unique<NarveProcessor>())
{
    connectPorts();

    // Before the editor, whose preset box shows the name from its first picture on.
    if (host.plugin != nullptr)
        linkPresetName (*host.plugin);

    editor.reset (shadow->createEditorIfNeeded());
    window = std::make_unique<EmbeddedEditor> (*editor, host.parentWindow,
                                               [this] (int width, int height) { requestSize (width, height); });
}

void EditorInstance::connectPorts()
{
    PortBridge::WritePort write = [this] (uint32_t port, float value) { writePort (port, value); };
    PortBridge::TouchPort touch;

    // Without the touch feature the callback stays empty and the bridge skips it, which is why
    // touchPort can use host.touch without asking again.
    if (host.touch != nullptr)
        touch = [this] (uint32_t port, bool grabbed) { touchPort (port, grabbed); };

    bridge = std::make_unique<PortBridge> (*shadow, std::move (write), std::move (touch));
}

void EditorInstance::linkPresetName (Lv2Instance& plugin)
{
    PresetNameLink::ReadName read = [&plugin] { return plugin.getPresetName(); };
    PresetNameLink::WriteName save = [&plugin] (const juce::String& name) { plugin.setPresetName (name); };
    presetName = std::make_unique<PresetNameLink> (shadow->getPresetBank(), std::move (read), std::move (save));
}

EditorInstance::~EditorInstance()
{
    // Taken down in the reverse order of making: the window refers to the editor, the editor to
    // the shadow, and the bridge still listens to the shadow's parameters. The message runtime, a
    // member, outlives this body.
    messages.takeCallingThread();
    window.reset();
    editor.reset();
    presetName.reset();
    bridge.reset();
    shadow.reset();
}

LV2UI_Widget EditorInstance::widget() const { return window->nativeWindow(); }

void EditorInstance::portEvent (uint32_t port, uint32_t size, uint32_t format, const void* buffer)
{
    // Format 0 is LV2's plain float for a control port; other formats are ignored.
    if (format != 0 || size != sizeof (float) || buffer == nullptr)
        return;

    messages.takeCallingThread();
    bridge->portEvent (port, *static_cast<const float*> (buffer));
}

void EditorInstance::idle()
{
    messages.takeCallingThread();

    if (! idledBefore)
        firstIdle();

    // The editor ticks inside the dispatch.
    bridge->holdMeters();
    messages.dispatchPending (idleBudgetMs);
    // After the dispatch, so that changes marked by the editor's messages reach the host in the
    // same turn.
    bridge->flush();

    if (presetName != nullptr)
        presetName->poll();
}

void EditorInstance::firstIdle()
{
    // By now the host has told the editor its ports' values.
    idledBefore = true;

    if (host.plugin != nullptr)
        bridge->adoptRunningValues (host.plugin->currentValues());
}

void EditorInstance::resizeFromHost (int width, int height)
{
    messages.takeCallingThread();
    window->setSizeFromHost (width, height);
}

void EditorInstance::writePort (uint32_t port, float value)
{
    host.write (host.controller, port, sizeof (float), 0, &value);
}

void EditorInstance::touchPort (uint32_t port, bool grabbed)
{
    // The host may offer the feature with no function in it.
    if (host.touch->touch != nullptr)
        host.touch->touch (host.touch->handle, port, grabbed);
}

void EditorInstance::requestSize (int width, int height)
{
    if (host.resize != nullptr && host.resize->ui_resize != nullptr)
        host.resize->ui_resize (host.resize->handle, width, height);
}
} // namespace qor::lv2
