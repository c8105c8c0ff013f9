// The LV2 plug-in's descriptor: the C entry points hosts call, each handed on to its
// Lv2Instance. Nothing thrown inside crosses back into the host.

#include "processor/lv2/Lv2Instance.h"
#include "processor/lv2/Lv2Ports.h"

#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstring>

namespace
{
using qor::lv2::Lv2Instance;

// The handle is the pointer that instantiate returned, so the cast restores its own type.
Lv2Instance* instanceOf (LV2_Handle handle) { return static_cast<Lv2Instance*> (handle); }

// Walks the host's list up to its null entry; a missing list or feature gives null. The data's
// type isn't checked, so Feature must be the one that the URI stands for.
template <typename Feature>
const Feature* findFeature (const LV2_Feature* const* features, const char* uri)
{
    for (auto* const* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp ((*f)->URI, uri) == 0)
            return static_cast<const Feature*> ((*f)->data);

    return nullptr;
}

LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features)
{
    // Without URID mapping (lv2apply offers none) everything but the state works.
    try
    {
        // The host holds the instance from here until it calls cleanup, which deletes it.
        return new Lv2Instance (sampleRate, findFeature<LV2_URID_Map> (features, LV2_URID__map),
                                findFeature<qor::lv2::InlineDisplayHost> (features, qor::lv2::queueDrawUri));
    }
    catch (...)
    {
        return nullptr;
    }
}

// This call, activate and run need no try block: the instance's methods behind them are noexcept.
void connectPort (LV2_Handle handle, uint32_t port, void* data) { instanceOf (handle)->connectPort (port, data); }
void activate (LV2_Handle handle) { instanceOf (handle)->activate(); }
void run (LV2_Handle handle, uint32_t frames) { instanceOf (handle)->run (frames); }
// Nothing to undo, as activate prepares the runner and the meters afresh each time.
void deactivate (LV2_Handle) {}
void cleanup (LV2_Handle handle) { delete instanceOf (handle); }

LV2_State_Status save (LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state, uint32_t,
                       const LV2_Feature* const*)
{
    try
    {
        return instanceOf (handle)->save (store, state);
    }
    catch (...)
    {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

LV2_State_Status restore (LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state, uint32_t,
                          const LV2_Feature* const*)
{
    try
    {
        // Restored values don't reach the engine here: the instance posts them, and the next run
        // takes them up.
        return instanceOf (handle)->restore (retrieve, state);
    }
    catch (...)
    {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

/** The host's LV2_Inline_Display_Interface: render, called from its GUI thread. */
struct InlineDisplayInterface
{
    // The host reads this struct by its C layout, so the member's place and signature must stay as
    // they are.
    const qor::lv2::InlineDisplay::Surface* (*render) (LV2_Handle, uint32_t width, uint32_t height);
};

const qor::lv2::InlineDisplay::Surface* renderInline (LV2_Handle handle, uint32_t width, uint32_t height)
{
    try
    {
        // Draws from the meter values that run last published, not from the engine.
        return instanceOf (handle)->renderInlineDisplay (width, height);
    }
    catch (...)
    {
        return nullptr;
    }
}

const void* extensionData (const char* uri)
{
    // Static, because the host keeps using the returned pointers after this call.
    static const LV2_State_Interface state { save, restore };
    static const InlineDisplayInterface inlineDisplay { renderInline };

    if (std::strcmp (uri, LV2_STATE__interface) == 0)
        return &state;

    if (std::strcmp (uri, qor::lv2::inlineDisplayUri) == 0)
        return &inlineDisplay;

    return nullptr;
}

// The order is that of LV2_Descriptor's fields. activate, deactivate and cleanup share one
// signature, so the compiler would not notice two of them swapped.
const LV2_Descriptor descriptor { qor::lv2::pluginUri, instantiate, connectPort,  activate, run,
                                  deactivate,          cleanup,     extensionData };
} // namespace

// Hosts count up from 0 until they get null, so this announces a single plug-in.
extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}
