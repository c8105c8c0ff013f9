// The built LV2 module's editor opened and closed as a host does, inside a window of the
// test's own on the X server, with plug-in instances made and removed around it.

#include "HostSupport.h"

#include <gtest/gtest.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <algorithm>
#include <dlfcn.h>

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xlib.h>

namespace qor::host
{
namespace
{
    /** The module, loaded for the test's whole run as a host loads it. */
    struct Module
    {
        Module()
        {
            const auto path = builtLv2Bundle().getChildFile ("libQOR-NARVE.so").getFullPathName();
            handle = dlopen (path.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

            if (handle == nullptr)
                return;

            using PluginEntry = const LV2_Descriptor* (*) (uint32_t);
            using EditorEntry = const LV2UI_Descriptor* (*) (uint32_t);
            plugin = reinterpret_cast<PluginEntry> (dlsym (handle, "lv2_descriptor")) (0);
            editor = reinterpret_cast<EditorEntry> (dlsym (handle, "lv2ui_descriptor")) (0);
        }

        void* handle = nullptr;
        const LV2_Descriptor* plugin = nullptr;
        const LV2UI_Descriptor* editor = nullptr;
    };

    /** A window of the test's own that editors are embedded in. */
    struct HostWindow
    {
        HostWindow()
            : display (XOpenDisplay (nullptr))
        {
            if (display == nullptr)
                return;

            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1200, 800, 0, 0, 0);
            XMapWindow (display, window);
            XSync (display, False);
        }

        ~HostWindow()
        {
            if (display == nullptr)
                return;

            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }

        /** Whether the window holds this one, directly. */
        bool holds (Window child) const
        {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            XQueryTree (display, window, &root, &parent, &children, &count);
            const bool found = std::find (children, children + count, child) != children + count;
            XFree (children);
            return found;
        }

        Display* display;
        Window window = 0;
    };

    void ignoreWrite (LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {}

    class Lv2EditorLifetime : public testing::Test
    {
    protected:
        void SetUp() override
        {
            if (host.display == nullptr)
                GTEST_SKIP() << "no X display";

            ASSERT_NE (module.plugin, nullptr) << dlerror();
            ASSERT_NE (module.editor, nullptr);
        }

        LV2_Handle makePlugin() { return module.plugin->instantiate (module.plugin, sampleRate, "", noFeatures); }

        /** Opens an editor on the plug-in, gives it some of the host's turns, closes it. */
        void openAndClose (LV2_Handle plugin)
        {
            LV2_Feature parent { LV2_UI__parent, reinterpret_cast<void*> (host.window) };
            LV2_Feature access { LV2_INSTANCE_ACCESS_URI, plugin };
            const LV2_Feature* features[] = { &parent, &access, nullptr };
            LV2UI_Widget widget = nullptr;
            auto* editor =
                module.editor->instantiate (module.editor, lv2Uri, "", ignoreWrite, nullptr, &widget, features);
            ASSERT_NE (editor, nullptr);
            EXPECT_TRUE (host.holds (reinterpret_cast<Window> (widget))) << "the editor's window is inside the host's";

            const auto* idle =
                static_cast<const LV2UI_Idle_Interface*> (module.editor->extension_data (LV2_UI__idleInterface));
            ASSERT_NE (idle, nullptr);

            for (int turn = 0; turn < 10; ++turn)
                EXPECT_EQ (idle->idle (editor), 0);

            module.editor->cleanup (editor);
        }

        const LV2_Feature* noFeatures[1] = { nullptr };
        Module module;
        HostWindow host;
    };
} // namespace

TEST_F (Lv2EditorLifetime, PluginInstancesOutliveEditorsAndComeAfterThem)
{
    auto* first = makePlugin();
    openAndClose (first);
    openAndClose (first);

    // One made after the editors closed and took the framework's runtime down with them,
    // then both removed: what the first left with the runtime must not touch the second.
    auto* second = makePlugin();
    module.plugin->cleanup (first);
    module.plugin->cleanup (second);

    auto* third = makePlugin();
    openAndClose (third);
    module.plugin->cleanup (third);
}
} // namespace qor::host
