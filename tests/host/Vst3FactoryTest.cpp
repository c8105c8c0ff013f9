// The VST3 module's own factory, read through the SDK interfaces a VST3 host uses.

#include "HostSupport.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/vsttypes.h>

#include <gtest/gtest.h>

#include <cstring>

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

TEST (Vst3Module, OffersOneProcessorAndOneControllerClass)
{
    Vst3Module module;
    ASSERT_NE (module.factory2, nullptr);
    ASSERT_EQ (module.factory2->countClasses(), 2);

    const char* categories[] = { "Audio Module Class", "Component Controller Class" };
    PClassInfo2 classes[2] {};

    for (int32 i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (categories[i]);
        auto& info = classes[i];
        ASSERT_EQ (module.factory2->getClassInfo2 (i, &info), kResultOk);
        EXPECT_STREQ (info.category, categories[i]);
        EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ (info.name, "QOR-NARVE");
        EXPECT_EQ (info.classFlags, 0u);
        EXPECT_STREQ (info.subCategories, "Fx|Dynamics");
        EXPECT_STREQ (info.vendor, "KORVI");
        EXPECT_STREQ (info.version, "1.0.0");
        // Both identifiers end in the manufacturer code and the plug-in code.
        EXPECT_EQ (identityCodesOf (info.cid), "KRVIQNRV");
    }

    EXPECT_NE (std::memcmp (classes[0].cid, classes[1].cid, sizeof (TUID)), 0);
}

// The string names the VST3 SDK the module was built with (JUCE 7.0.5 carries 3.7.2),
// so it is checked against that SDK's own constant rather than a fixed text.
TEST (Vst3Module, ClassesCarryTheSdkVersionString)
{
    Vst3Module module;
    ASSERT_NE (module.factory2, nullptr);

    for (int32 i = 0; i < module.factory2->countClasses(); ++i)
    {
        PClassInfo2 info {};
        ASSERT_EQ (module.factory2->getClassInfo2 (i, &info), kResultOk);
        EXPECT_STREQ (info.sdkVersion, kVstVersionString) << info.category;
    }
}
} // namespace
