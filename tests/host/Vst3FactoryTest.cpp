// The VST3 module's own factory, read through the SDK interfaces a VST3 host uses.

#include "HostSupport.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/vsttypes.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using namespace Steinberg;

juce::File findModuleBinary()
{
    const auto binaries =
        qor::host::builtVst3Bundle().getChildFile ("Contents").findChildFiles (juce::File::findFiles, true, "*.so");
    return binaries.size() == 1 ? binaries.getFirst() : juce::File();
}

/** The module opened as a Linux VST3 host opens it: ModuleEntry, then the factory. */
class Vst3Module
{
public:
    Vst3Module()
    {
        if (! library.open (findModuleBinary().getFullPathName()))
            return;

        moduleEntry = reinterpret_cast<EntryFunction> (library.getFunction ("ModuleEntry"));
        moduleExit = reinterpret_cast<ExitFunction> (library.getFunction ("ModuleExit"));
        getPluginFactory = reinterpret_cast<FactoryFunction> (library.getFunction ("GetPluginFactory"));

        if (moduleEntry != nullptr && moduleExit != nullptr && moduleEntry (library.getNativeHandle()))
            entered = true;

        if (entered && getPluginFactory != nullptr)
            factory = getPluginFactory();

        if (factory != nullptr)
            factory->queryInterface (IPluginFactory2_iid, reinterpret_cast<void**> (&factory2));
    }

    ~Vst3Module()
    {
        if (factory2 != nullptr)
            factory2->release();

        if (factory != nullptr)
            factory->release();

        if (entered)
            moduleExit();
    }

    using EntryFunction = bool (*) (void*);
    using ExitFunction = bool (*)();
    using FactoryFunction = IPluginFactory* (*) ();

    juce::DynamicLibrary library;
    EntryFunction moduleEntry = nullptr;
    ExitFunction moduleExit = nullptr;
    FactoryFunction getPluginFactory = nullptr;
    bool entered = false;
    IPluginFactory* factory = nullptr;
    IPluginFactory2* factory2 = nullptr;
};

std::string identityCodesOf (const TUID cid) { return std::string (cid + 8, cid + 16); }

TEST (Vst3Module, IsNamedAfterTheProductAndExportsTheEntryPoints)
{
    EXPECT_EQ (qor::host::builtVst3Bundle().getFileName(), "QOR-NARVE.vst3");
    EXPECT_EQ (findModuleBinary().getFileName(), "QOR-NARVE.so");

    Vst3Module module;
    EXPECT_NE (module.getPluginFactory, nullptr);
    EXPECT_NE (module.moduleEntry, nullptr);
    EXPECT_NE (module.moduleExit, nullptr);
    EXPECT_TRUE (module.entered);
}

TEST (Vst3Module, FactoryNamesTheVendorWithoutWebAddressOrMail)
{
    Vst3Module module;
    ASSERT_NE (module.factory, nullptr);

    PFactoryInfo info {};
    ASSERT_EQ (module.factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "KORVI");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
}

/** Every class the factory lists. Besides ours it may list classes of the framework's
    own (JUCE 8 adds a "Plugin Compatibility Class"), which hosts that do not know their
    category pass over. */
std::vector<PClassInfo2> classesOf (IPluginFactory2& factory)
{
    std::vector<PClassInfo2> classes (static_cast<size_t> (juce::jmax (0, factory.countClasses())));

    for (size_t i = 0; i < classes.size(); ++i)
        if (factory.getClassInfo2 (static_cast<int32> (i), &classes[i]) != kResultOk)
            return {};

    return classes;
}

/** The one class of the category among the classes, or nullptr when there are none or several. */
const PClassInfo2* onlyClassOf (const std::vector<PClassInfo2>& classes, const char* category)
{
    const PClassInfo2* found = nullptr;

    for (const auto& info : classes)
    {
        if (std::strcmp (info.category, category) != 0)
            continue;

        if (found != nullptr)
            return nullptr;

        found = &info;
    }

    return found;
}

TEST (Vst3Module, OffersOneProcessorAndOneControllerClass)
{
    Vst3Module module;
    ASSERT_NE (module.factory2, nullptr);
    const auto classes = classesOf (*module.factory2);
    const auto* processor = onlyClassOf (classes, "Audio Module Class");
    const auto* controller = onlyClassOf (classes, "Component Controller Class");
    ASSERT_NE (processor, nullptr);
    ASSERT_NE (controller, nullptr);

    for (const auto* info : { processor, controller })
    {
        SCOPED_TRACE (info->category);
        EXPECT_EQ (info->cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ (info->name, "QOR-NARVE");
        EXPECT_EQ (info->classFlags, 0u);
        EXPECT_STREQ (info->subCategories, "Fx|Dynamics");
        EXPECT_STREQ (info->vendor, "KORVI");
        EXPECT_STREQ (info->version, "1.0.0");
        // Both identifiers end in the manufacturer code and the plug-in code.
        EXPECT_EQ (identityCodesOf (info->cid), "KRVIQNRV");
    }

    EXPECT_NE (std::memcmp (processor->cid, controller->cid, sizeof (TUID)), 0);
}

// The string names the VST3 SDK the module was built with (JUCE 7.0.5 carries 3.7.2),
// so it is checked against that SDK's own constant rather than a fixed text.
TEST (Vst3Module, ClassesCarryTheSdkVersionString)
{
    Vst3Module module;
    ASSERT_NE (module.factory2, nullptr);
    const auto classes = classesOf (*module.factory2);

    for (const auto* category : { "Audio Module Class", "Component Controller Class" })
    {
        const auto* info = onlyClassOf (classes, category);
        ASSERT_NE (info, nullptr) << category;
        EXPECT_STREQ (info->sdkVersion, kVstVersionString) << category;
    }
}
} // namespace
