#pragma once

#include "engine/EngineSettings.h"
#include "panel/CachedLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The compressor and gate's static input-to-output curve with the gate threshold, the gate
    state and a live dot where the signal sits on the curve. It keeps the last state it
    painted and repaints only when a new one differs visibly: all of it when a drawn
    parameter moves, otherwise only around the dot and the gate badge. What stays put
    between parameter changes (frame, grid, curve, labels) is a cached layer. */
class NarveTransfer : public juce::Component
{
public:
    NarveTransfer() = default;

    /** Takes a new parameter snapshot and the live values; repaints only when a drawn
        parameter moves by more than 0.0001, the detector level by more than 0.3 dB, the
        reduction by more than 0.1 dB, the gate gain by more than 0.5 dB, or the mode or
        gate state changes. Otherwise nothing is stored. */
    void setState (const qor::EngineSettings& settings, float detectorDb, float grDb, float gateGainDb, bool gateOpen);

    void paint (juce::Graphics& g) override;

    /** The live values of the state last accepted. */
    struct Live
    {
        float detectorDb = -120.0f;
        float grDb = 0.0f;
        float gateGainDb = 0.0f;
        bool gateOpen = true;
    };

    const Live& getLive() const noexcept { return live; }

    const qor::CachedLayer& getFixedParts() const noexcept { return fixedParts; }

private:
    void repaintLiveDot();

    qor::EngineSettings settings;
    Live live;
    qor::CachedLayer fixedParts;
    juce::uint32 settingsRevision = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NarveTransfer)
};
