#pragma once

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qor::bench
{
/** The host's side of LV2 that every plug-in here needs: one lilv world with the
    system's bundles and any extra bundle, and the URID map the plug-ins share. */
class Lv2World
{
public:
    /** Loads every installed bundle and, if given, the bundle folder extraBundle. */
    explicit Lv2World (const std::string& extraBundle);
    ~Lv2World();

    Lv2World (const Lv2World&) = delete;
    Lv2World& operator= (const Lv2World&) = delete;

    const LilvPlugin* findPlugin (const std::string& uri) const;
    LV2_URID map (const std::string& uri);

    /** Puts back the floating-point environment the world was made in, should a plug-in
        have left its own (one that flushes denormals to zero, say): every plug-in then
        starts every call from the same one and pays for whatever it changes itself. */
    void restoreFloatEnvironment() const noexcept;

    LilvWorld* world = nullptr;
    LV2_URID_Map uridMap {};

private:
    std::map<std::string, LV2_URID> urids;
    unsigned floatControl; // the SSE control and status register's control bits
};

/** One instance of an LV2 effect with two main audio inputs and outputs, run block by
    block on separate input and output buffers. Control inputs take their defaults unless
    set by symbol; further audio inputs (a sidechain) hear silence; a control atom input,
    if there is one, carries patch:Set messages for parameters given by URI. */
class Lv2Plugin
{
public:
    struct Setting
    {
        std::string name; // a control port's symbol, or a parameter's URI for patch:Set
        float value;
    };

    /** Instantiates for a sample rate and a largest block; check isValid. */
    Lv2Plugin (Lv2World& world, const std::string& uri, double sampleRate, int maxBlockSize);
    ~Lv2Plugin();

    Lv2Plugin (const Lv2Plugin&) = delete;
    Lv2Plugin& operator= (const Lv2Plugin&) = delete;

    bool isValid() const noexcept { return problem.empty(); }

    /** Why the instance cannot run here (a feature this host lacks, say); empty if it can. */
    const std::string& getProblem() const noexcept { return problem; }

    /** Applies the plug-in's preset of this label; false if it has none such. */
    bool applyPreset (const std::string& label);

    /** Control ports now; parameters with the next run. Returns the first setting that
        names neither a control port nor, where the plug-in takes any, a parameter; empty
        when there is none such. */
    std::string configure (const std::vector<Setting>& settings);

    /** Processes numFrames <= the largest block from in to out. */
    void run (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numFrames);

private:
    std::string missingFeature() const;
    void connectPorts();
    void queuePatchSet (LV2_URID property, float value);
    void prepareAtomPorts();

    Lv2World& world;
    const LilvPlugin* plugin = nullptr;
    LilvInstance* instance = nullptr;
    bool activated = false;
    int maxBlock = 0;
    std::string problem;

    std::vector<std::unique_ptr<LV2_Feature>> featureStore;
    std::vector<const LV2_Feature*> features;
    std::vector<LV2_Options_Option> options;
    int32_t blockLengths[2] = {};
    float rate = 0.0f;

    std::vector<float> controlValues;
    std::map<std::string, uint32_t> controlBySymbol;
    std::vector<uint32_t> inputs, outputs;
    std::vector<float> silence, scratch;

    // Atom sequence buffers, 8-byte aligned.
    std::vector<uint64_t> atomIn, atomOut;
    bool hasAtomIn = false, hasAtomOut = false;
    LV2_URID sequenceType = 0, chunkType = 0; // mapped once: the map is no real-time call
    std::vector<std::pair<LV2_URID, float>> pendingSets;
};
} // namespace qor::bench
