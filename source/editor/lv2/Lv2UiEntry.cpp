// The LV2 editor's descriptor: the C entry points hosts call, each handed on to its
// EditorInstance. Nothing thrown inside crosses back into the host.

#include "editor/lv2/EditorInstance.h"
#include "processor/lv2/Lv2Ports.h"

#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <cstring>

namespace
{
using qor::lv2::EditorHost;
using qor::lv2::EditorInstance;

// The handle is the pointer instantiate returned, so the cast holds only for handles made by this
// descriptor.
EditorInstance* instanceOf (LV2UI_Handle handle) { return static_cast<EditorInstance*> (handle); }

// Walks the host's feature array up to its closing null pointer. A missing array, a missing
// feature and a feature without data all give nullptr.
const void* featureData (const LV2_Feature* const* features, const char* uri)
{
    for (auto* const* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp ((*f)->URI, uri) == 0)
            return (*f)->data;

    return nullptr;
}

// Gathers what the host offers. A feature it lacks stays null, and instantiate insists only on the
// parent window among them.
EditorHost editorHostFrom (LV2UI_Write_Function write, LV2UI_Controller controller, const LV2_Feature* const* features)
{
    EditorHost host;
    host.write = write;
    host.controller = controller;
    host.parentWindow = const_cast<void*> (featureData (features, LV2_UI__parent));
    host.resize = static_cast<const LV2UI_Resize*> (featureData (features, LV2_UI__resize));
    host.touch = static_cast<const LV2UI_Touch*> (featureData (features, LV2_UI__touch));
    host.plugin =
        static_cast<qor::lv2::Lv2Instance*> (const_cast<void*> (featureData (features, LV2_INSTANCE_ACCESS_URI)));
    return host;
}

LV2UI_Handle instantiate (const LV2UI_Descriptor*, const char* pluginUri, const char*, LV2UI_Write_Function write,
                          LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    const auto host = editorHostFrom (write, controller, features);

    if (pluginUri == nullptr || std::strcmp (pluginUri, qor::lv2::pluginUri) != 0 || write == nullptr
        || host.parentWindow == nullptr || widget == nullptr)
        return nullptr;

    // A constructor that throws becomes the null handle that tells the host no editor was made.
    try
    {
        auto* editor = new EditorInstance (host);
        *widget = editor->widget();
        return editor;
    }
    catch (...)
    {
        return nullptr;
    }
}

/** Runs one of the host's calls; what it throws stays here. */
template <typename Call>
void guarded (Call&& call) noexcept
{
    // The function is noexcept, so an exception that got past the catch would end the host's
    // process.
    try
    {
        call();
    }
    catch (...)
    {
    }
}

void cleanup (LV2UI_Handle handle)
{
    guarded ([handle] { delete instanceOf (handle); });
}

void portEvent (LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
{
    guarded ([=] { instanceOf (handle)->portEvent (port, size, format, buffer); });
}

int idle (LV2UI_Handle handle)
{
    guarded ([handle] { instanceOf (handle)->idle(); });
    // Zero asks the host to go on calling idle; any other value would mean that the editor was
    // closed. It is returned even when the turn threw.
    return 0;
}

int resize (LV2UI_Feature_Handle handle, int width, int height)
{
    guarded ([=] { instanceOf (handle)->resizeFromHost (width, height); });
    return 0;
}

const void* extensionData (const char* uri)
{
    // Both tables are static because the host keeps using the pointers after this call returns.
    static const LV2UI_Idle_Interface idleInterface { idle };
    // Hosts call ui_resize on this one with the editor's own handle.
    static const LV2UI_Resize resizeInterface { nullptr, resize };

    if (std::strcmp (uri, LV2_UI__idleInterface) == 0)
        return &idleInterface;

    if (std::strcmp (uri, LV2_UI__resize) == 0)
        return &resizeInterface;

    // Null tells the host that the extension is not supported.
    return nullptr;
}

// Filled by position, so the order must stay that of LV2UI_Descriptor's fields.
const LV2UI_Descriptor descriptor { qor::lv2::uiUri, instantiate, cleanup, portEvent, extensionData };
} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
    // Hosts count the index up from 0 until they get null, so they find exactly one editor here.
    return index == 0 ? &descriptor : nullptr;
}
