/*
 * Hosts LV2 effects through lilv: a world loads the bundles, finds plug-ins and hands out URIDs,
 * and an instance built on it checks features, instantiates, connects the ports and activates. A
 * failing step leaves its reason in problem and returns, so presets, settings and runs need an
 * instance without one. Presets and settings write into the floats the control ports are connected
 * to, while parameters given by URI become events in the atom input buffer, which is reset after
 * each run. The instance keeps a reference to the world, which has to outlive it.
 */
#include "Lv2Plugin.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace qor::bench
{
namespace
{
    // The C callback behind uridMap: the handle is the Lv2World that its constructor stored there.
    LV2_URID mapUri (LV2_URID_Map_Handle handle, const char* uri) { return static_cast<Lv2World*> (handle)->map (uri); }

    /** A lilv node that frees itself. */
    struct Node
    {
        Node (LilvWorld* w, const char* uri)
            : node (lilv_new_uri (w, uri))
        {
        }
        ~Node() { lilv_node_free (node); }
        // A copy would free the same lilv node twice.
        Node (const Node&) = delete;
        Node& operator= (const Node&) = delete;

        LilvNode* node;
    };

    constexpr size_t atomBufferBytes = 64 * 1024;

#if defined(__SSE__)
    // Ordinary arithmetic raises these flags, by an inexact result for instance, so they must not
    // count as a changed environment.
    constexpr unsigned exceptionFlags = 0x3f; // the sticky flags, left as they are

    /** The SSE control bits: rounding, exception masks, flushing denormals to zero. */
    unsigned floatControlBits() noexcept { return _mm_getcsr() & ~exceptionFlags; }
#else
    unsigned floatControlBits() noexcept { return 0; }
#endif
} // namespace

// The control bits are read before any bundle is loaded. They belong to the constructing thread,
// as SSE keeps this register per thread.
Lv2World::Lv2World (const std::string& extraBundle)
    : world (lilv_world_new())
    , floatControl (floatControlBits())
{
    // Plug-ins receive a pointer to uridMap, and through it this address, so the world must stay
    // where it is.
    uridMap.handle = this;
    uridMap.map = mapUri;
    lilv_world_load_all (world);

    if (! extraBundle.empty())
    {
        // lilv expects a bundle's URI to end in a slash: /tmp/x.lv2 becomes /tmp/x.lv2/, and a
        // path that has one stays as it is.
        auto path = extraBundle;

        if (path.back() != '/')
            path += '/';

        LilvNode* bundle = lilv_new_file_uri (world, nullptr, path.c_str());
        lilv_world_load_bundle (world, bundle);
        lilv_node_free (bundle);
    }
}

Lv2World::~Lv2World() { lilv_world_free (world); }

void Lv2World::restoreFloatEnvironment() const noexcept
{
#if defined(__SSE__)
    // Only the control bits are put back; the exception flags raised so far are merged in from the
    // current register.
    if (floatControlBits() != floatControl)
        _mm_setcsr (floatControl | (_mm_getcsr() & exceptionFlags));
#endif
}

// Gives null for a URI that no loaded bundle describes. The world owns the result, so callers do
// not free it.
const LilvPlugin* Lv2World::findPlugin (const std::string& uri) const
{
    Node node (world, uri.c_str());
    return lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), node.node);
}

LV2_URID Lv2World::map (const std::string& uri)
{
    const auto found = urids.find (uri);

    if (found != urids.end())
        return found->second;

    // LV2 reserves 0 for "no URID", so numbering starts at 1. Entries are never removed, so size +
    // 1 is always unused: with two URIs known, the third gets 3.
    const auto urid = static_cast<LV2_URID> (urids.size() + 1);
    urids.emplace (uri, urid);
    return urid;
}

Lv2Plugin::Lv2Plugin (Lv2World& w, const std::string& uri, double sampleRate, int maxBlockSize)
    : world (w)
    , plugin (w.findPlugin (uri))
    , maxBlock (maxBlockSize)
    , rate (static_cast<float> (sampleRate))
{
    // instance stays null and activated false on this path, which leaves the destructor nothing to
    // release.
    if (plugin == nullptr)
    {
        problem = "not installed";
        return;
    }

    blockLengths[0] = 1;
    blockLengths[1] = maxBlockSize;
    const auto intType = world.map (LV2_ATOM__Int);
    const auto floatType = world.map (LV2_ATOM__Float);
    // The options hold pointers to blockLengths and rate, not their values, so those members must
    // keep their addresses and outlive the instance. Largest and nominal length share one entry,
    // and the zeroed option ends the array.
    options = {
        { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), intType,
          &blockLengths[0] },
        { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType,
          &blockLengths[1] },
        { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__nominalBlockLength), sizeof (int32_t), intType,
          &blockLengths[1] },
        { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_PARAMETERS__sampleRate), sizeof (float), floatType, &rate },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };

    const auto addFeature = [this] (const char* featureUri, void* data)
    {
        // Each feature has its own allocation, so the raw pointers in features stay good while
        // featureStore grows.
        featureStore.push_back (std::make_unique<LV2_Feature> (LV2_Feature { featureUri, data }));
        features.push_back (featureStore.back().get());
    };
    addFeature (LV2_URID__map, &world.uridMap);
    addFeature (LV2_OPTIONS__options, options.data());
    addFeature (LV2_BUF_SIZE__boundedBlockLength, nullptr);
    addFeature (LV2_CORE__hardRTCapable, nullptr);
    // LV2 reads the feature array up to a null pointer, which is why missingFeature tests for null
    // before it looks at a URI.
    features.push_back (nullptr);

    problem = missingFeature();

    if (! problem.empty())
        return;

    instance = lilv_plugin_instantiate (plugin, sampleRate, features.data());
    // Comes before the null check, so a failed instantiation cannot leave its floating-point
    // settings behind either.
    world.restoreFloatEnvironment();

    if (instance == nullptr)
    {
        problem = "its instantiation failed";
        return;
    }

    // Needs the instance, and fills the port lists that the next check reads.
    connectPorts();

    // run uses entries 0 and 1 of both lists without checking. An instance refused here was never
    // activated, so the destructor frees it without deactivating.
    if (inputs.size() < 2 || outputs.size() < 2)
    {
        problem = "it has fewer than two audio inputs or outputs";
        return;
    }

    lilv_instance_activate (instance);
    world.restoreFloatEnvironment();
    activated = true;
}

// Compares what the plug-in requires with what the constructor put in features, so it has to run
// after those are filled. Only the first missing feature is named; an empty text means none is
// missing.
std::string Lv2Plugin::missingFeature() const
{
    std::string missing;
    LilvNodes* required = lilv_plugin_get_required_features (plugin);

    LILV_FOREACH (nodes, it, required)
    {
        const std::string uri = lilv_node_as_uri (lilv_nodes_get (required, it));
        const bool given = std::any_of (features.begin(), features.end(),
                                        [&uri] (const LV2_Feature* f) { return f != nullptr && uri == f->URI; });

        if (! given && missing.empty())
            missing = "it needs the host feature " + uri;
    }

    lilv_nodes_free (required);
    return missing;
}

Lv2Plugin::~Lv2Plugin()
{
    if (activated)
        lilv_instance_deactivate (instance);

    if (instance != nullptr)
        lilv_instance_free (instance);
}

// Gives each port a buffer and records its index. Audio ports are listed in index order, so the
// first two of a direction become left and right in run.
void Lv2Plugin::connectPorts()
{
    LilvWorld* w = world.world;
    Node audio (w, LV2_CORE__AudioPort), control (w, LV2_CORE__ControlPort), atom (w, LV2_ATOM__AtomPort),
        input (w, LV2_CORE__InputPort);

    const auto numPorts = lilv_plugin_get_num_ports (plugin);
    // Sized once, here: the plug-in keeps pointers to the elements, and a later resize could move
    // them from under it.
    controlValues.assign (numPorts, 0.0f);
    std::vector<float> defaults (numPorts, 0.0f);
    lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());
    silence.assign (static_cast<size_t> (maxBlock), 0.0f);
    scratch.assign (static_cast<size_t> (maxBlock), 0.0f);
    sequenceType = world.map (LV2_ATOM__Sequence);
    chunkType = world.map (LV2_ATOM__Chunk);
    atomIn.assign (atomBufferBytes / sizeof (uint64_t), 0);
    atomOut.assign (atomBufferBytes / sizeof (uint64_t), 0);

    for (uint32_t i = 0; i < numPorts; ++i)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index (plugin, i);
        const bool isInput = lilv_port_is_a (plugin, port, input.node);

        if (lilv_port_is_a (plugin, port, audio.node))
        {
            // Connected to the caller's buffers at each run; silence and scratch until then.
            (isInput ? inputs : outputs).push_back (i);
            lilv_instance_connect_port (instance, i, isInput ? silence.data() : scratch.data());
        }
        else if (lilv_port_is_a (plugin, port, control.node))
        {
            // lilv reports NaN for a port without a default; such a port starts at 0.
            controlValues[i] = std::isnan (defaults[i]) ? 0.0f : defaults[i];
            // Control outputs are entered too, and the plug-in writes their values into the same
            // array.
            controlBySymbol[lilv_node_as_string (lilv_port_get_symbol (plugin, port))] = i;
            lilv_instance_connect_port (instance, i, &controlValues[i]);
        }
        else if (lilv_port_is_a (plugin, port, atom.node))
        {
            (isInput ? hasAtomIn : hasAtomOut) = true;
            // Atom ports of one direction share one buffer.
            lilv_instance_connect_port (instance, i, isInput ? atomIn.data() : atomOut.data());
        }
        else
        {
            lilv_instance_connect_port (instance, i, nullptr);
        }
    }

    // Gives both atom buffers valid headers before the first run. It uses sequenceType and
    // chunkType, so they are mapped above.
    prepareAtomPorts();
}

// Compares the first label of each related preset and stops at the first exact match; if that
// one's state cannot be loaded, the result is false. A preset overwrites control values, so
// settings meant to go on top of it are configured afterwards.
bool Lv2Plugin::applyPreset (const std::string& label)
{
    LilvWorld* w = world.world;
    Node presetClass (w, LV2_PRESETS__Preset), labelPredicate (w, "http://www.w3.org/2000/01/rdf-schema#label");
    LilvNodes* presets = lilv_plugin_get_related (plugin, presetClass.node);
    bool applied = false;

    LILV_FOREACH (nodes, it, presets)
    {
        const LilvNode* preset = lilv_nodes_get (presets, it);
        // The preset's own data, its label included, may lie in a file that is not read until this
        // call.
        lilv_world_load_resource (w, preset);
        LilvNodes* labels = lilv_world_find_nodes (w, preset, labelPredicate.node, nullptr);
        const bool matches = labels != nullptr && lilv_nodes_size (labels) > 0
            && label == lilv_node_as_string (lilv_nodes_get_first (labels));
        lilv_nodes_free (labels);

        if (! matches)
            continue;

        if (LilvState* state = lilv_state_new_from_world (w, &world.uridMap, preset))
        {
            // Port values go to the control ports, the rest to the plug-in's state interface.
            const auto setPortValue =
                [] (const char* symbol, void* self, const void* value, uint32_t size, uint32_t type)
            {
                // The lambda captures nothing, since lilv takes a plain function pointer; the
                // object arrives through self.
                auto& plugin = *static_cast<Lv2Plugin*> (self);
                const auto port = plugin.controlBySymbol.find (symbol);

                if (port == plugin.controlBySymbol.end())
                    return;

                auto& control = plugin.controlValues[port->second];

                // The value is untyped bytes, so both type and size must match before it is read.
                // Values of other types leave the control as it was.
                if (type == plugin.world.map (LV2_ATOM__Float) && size == sizeof (float))
                    std::memcpy (&control, value, sizeof (float));
                else if (type == plugin.world.map (LV2_ATOM__Double) && size == sizeof (double))
                    control = static_cast<float> (*static_cast<const double*> (value));
                else if (type == plugin.world.map (LV2_ATOM__Int) && size == sizeof (int32_t))
                    control = static_cast<float> (*static_cast<const int32_t*> (value));
            };
            lilv_state_restore (state, instance, setPortValue, this, 0, features.data());
            lilv_state_free (state);
            applied = true;
        }

        break;
    }

    lilv_nodes_free (presets);
    return applied;
}

// A name is looked up as a control symbol first. Failing that, a plug-in with an atom input gets
// it as a parameter URI, so no name is reported as unknown there. An unknown name does not stop
// the settings after it from being applied.
std::string Lv2Plugin::configure (const std::vector<Setting>& settings)
{
    std::string unknown;

    for (const auto& setting : settings)
    {
        const auto port = controlBySymbol.find (setting.name);

        if (port != controlBySymbol.end())
            controlValues[port->second] = setting.value;
        else if (hasAtomIn)
            pendingSets.emplace_back (world.map (setting.name), setting.value);
        else if (unknown.empty())
            unknown = setting.name;
    }

    // Builds the events now, which empties pendingSets, so the call at the end of run has no
    // messages to forge or URIs to map.
    prepareAtomPorts();
    return unknown;
}

// Resets both atom buffers for the next run. Without it, the input would deliver the same events
// again in the next block, and the output would still carry the header the plug-in wrote.
void Lv2Plugin::prepareAtomPorts()
{
    auto* in = reinterpret_cast<LV2_Atom_Sequence*> (atomIn.data());
    in->atom.type = sequenceType;
    // An atom's size leaves out its own 8-byte header, so an empty sequence has size 8, its body
    // alone.
    in->atom.size = sizeof (LV2_Atom_Sequence_Body);
    in->body.unit = 0;
    in->body.pad = 0;

    if (! pendingSets.empty())
    {
        for (const auto& [property, value] : pendingSets)
            queuePatchSet (property, value);

        pendingSets.clear();
    }

    // An output sequence announces its capacity as a chunk.
    auto* out = reinterpret_cast<LV2_Atom*> (atomOut.data());
    // The plug-in overwrites this header with its sequence, so it is set anew each time. The
    // capacity is 65536 - 8 = 65528 bytes.
    out->type = chunkType;
    out->size = static_cast<uint32_t> (atomBufferBytes - sizeof (LV2_Atom));
}

void Lv2Plugin::queuePatchSet (LV2_URID property, float value)
{
    // Appends one event to the input sequence with the forge.
    auto* in = reinterpret_cast<LV2_Atom_Sequence*> (atomIn.data());
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, &world.uridMap);
    // The size lacks the header, so adding it gives the end of the data. On an empty sequence used
    // is 16; the event takes 72 bytes and the new size is 16 + 72 - 8 = 80. A second event starts
    // at 88 and makes it 152.
    const auto used = sizeof (LV2_Atom) + in->atom.size;
    auto* bytes = reinterpret_cast<uint8_t*> (atomIn.data());
    lv2_atom_forge_set_buffer (&forge, bytes + lv2_atom_pad_size (static_cast<uint32_t> (used)),
                               atomBufferBytes - lv2_atom_pad_size (static_cast<uint32_t> (used)));

    // An event is a time stamp followed by its atom, so this comes before the object. Frame 0
    // applies the change from the start of the block.
    lv2_atom_forge_frame_time (&forge, 0);
    LV2_Atom_Forge_Frame frame;
    // While frame is open, the forge adds each key and value to the object's size; the pop ends
    // that.
    lv2_atom_forge_object (&forge, &frame, 0, world.map (LV2_PATCH__Set));
    lv2_atom_forge_key (&forge, world.map (LV2_PATCH__property));
    lv2_atom_forge_urid (&forge, property);
    lv2_atom_forge_key (&forge, world.map (LV2_PATCH__value));
    lv2_atom_forge_float (&forge, value);
    lv2_atom_forge_pop (&forge, &frame);

    in->atom.size =
        static_cast<uint32_t> (lv2_atom_pad_size (static_cast<uint32_t> (used)) + forge.offset - sizeof (LV2_Atom));
}

// numFrames must not exceed maxBlock, because silence and scratch, which serve any further audio
// ports, are only that long.
void Lv2Plugin::run (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numFrames)
{
    lilv_instance_connect_port (instance, inputs[0], const_cast<float*> (inLeft));
    lilv_instance_connect_port (instance, inputs[1], const_cast<float*> (inRight));
    lilv_instance_connect_port (instance, outputs[0], outLeft);
    lilv_instance_connect_port (instance, outputs[1], outRight);
    // Placed directly before the run, so that settings left by another plug-in on this thread do
    // not carry over into it.
    world.restoreFloatEnvironment();
    lilv_instance_run (instance, static_cast<uint32_t> (numFrames));
    prepareAtomPorts();
}
} // namespace qor::bench
