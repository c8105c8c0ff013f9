// qor-narve-lv2-bundle: writes the LV2 bundle's descriptions beside its binary.
//
//   qor-narve-lv2-bundle <bundle folder> <binary's file name>

#include "BundleDescription.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace
{
bool writeFile (const std::string& path, const std::string& text)
{
    std::ofstream file (path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();

    if (! file)
        std::cerr << "qor-narve-lv2-bundle: cannot write " << path << "\n";

    return static_cast<bool> (file);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: qor-narve-lv2-bundle <bundle folder> <binary's file name>\n";
        return 2;
    }

    const std::string folder = argv[1], binary = argv[2];
    using namespace qor::lv2bundle;

    // What the framework's LV2 client wrote into bundles of earlier builds.
    for (const char* stale : { "/dsp.ttl", "/ui.ttl" })
        std::remove ((folder + stale).c_str());

    const bool written = writeFile (folder + "/manifest.ttl", manifest (binary))
        && writeFile (folder + "/qor-narve.ttl", pluginDescription (binary))
        && writeFile (folder + "/presets.ttl", presets());
    return written ? 0 : 1;
}
