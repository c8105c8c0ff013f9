#pragma once

#include "processor/EngineRunner.h"
#include "processor/SettingsFromParameters.h"
#include "processor/lv2/InlineDisplay.h"
#include "processor/lv2/MeterHold.h"
#include "processor/lv2/PortFollower.h"
#include "processor/lv2/RestoreMailbox.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class NarveProcessor;

namespace qor::lv2
{
/** One instance of the LV2 plug-in: the ports, the engine that runs them and the state.

    The audio thread (run) reads the parameter ports, runs the engine on the port
    buffers and writes the meter ports; it allocates nothing and takes no lock. The
    state and the preset name belong to the other threads (save, restore, the editor
    through instance access), which share a mutex among themselves only; what crosses
    to the audio thread crosses through atomics. */
class Lv2Instance
{
public:
    /** Without a URID map the instance keeps no state; without a display host it is
        asked for no inline display. */
    Lv2Instance (double sampleRate, const LV2_URID_Map* map, const InlineDisplayHost* displayHost = nullptr);
    ~Lv2Instance();

    void connectPort (uint32_t port, void* data) noexcept;
    void activate() noexcept;
    void run (uint32_t frames) noexcept;

    LV2_State_Status save (LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    /** The values the engine runs, in real units: the ports', or a restored state's
        where the host left its ports at their defaults. Any thread. */
    RawParameterValues currentValues() const noexcept;

    /** The meters for the host's mixer strip. The host's GUI thread. */
    const InlineDisplay::Surface* renderInlineDisplay (uint32_t maxWidth, uint32_t maxHeight);

    /** The name of the preset in effect, saved with the state. Not the audio thread. */
    juce::String getPresetName() const;
    void setPresetName (const juce::String& name);

private:
    void takeRestoredValues() noexcept;
    void publishCurrentValues() noexcept;
    RawParameterValues valuesToSave() const noexcept;
    void writeMeterPorts() noexcept;
    void askForDrawing (const std::array<float, meterCount>& shown) noexcept;
    void setDocumentValues (const RawParameterValues& values);
    juce::String documentText (const RawParameterValues& values, const juce::String& name);
    bool restoreDocument (const void* data, std::size_t size, bool legacyEncoding);
    bool restoreProgram (int index);
    bool restoreThrough (const void* blob, int size);

    // The framework's runtime, counted across instances and editors: the last of them to
    // go takes it down and frees what it made. First, so that it outlives the document.
    juce::ScopedJuceInitialiser_GUI runtime;

    const double sampleRate;
    struct Urids
    {
        LV2_URID document, presetName, legacyState, legacyProgram, atomString, atomInt;
    } urids {};
    bool hasState = false;

    // Ports, connected by the host.
    std::array<const float*, 2> mainIn {}, sidechainIn {};
    std::array<float*, 2> mainOut {};
    std::array<const float*, parameterCount> parameterPorts {};
    std::array<float*, meterCount> meterPorts {};
    float* latency = nullptr;

    // Audio thread only.
    EngineRunner runner;
    PortFollower follower;
    EngineSettings settings;
    bool settingsChanged = true;
    MeterHold meters;
    InlineDisplayHost displayHost;
    int framesSinceDrawing = 0;
    std::array<float, meterCount> lastDrawn {};

    // Crossing threads: the values the engine runs, and the port values they follow
    // (NaN for a port not looked at since the instance began or a state was restored).
    std::array<std::atomic<float>, parameterCount> publishedValues, publishedPorts;
    RestoreMailbox restored;
    std::array<std::atomic<float>, meterCount> publishedMeters {};

    // Not the audio thread: the state document's reader and writer, and the name.
    mutable std::mutex documentLock;
    std::unique_ptr<NarveProcessor> document;
    juce::String presetName;
    InlineDisplay inlineDisplay; // the host's GUI thread
};
} // namespace qor::lv2
