#pragma once

#include "editor/PresetMatch.h"
#include "panel/CachedLayer.h"
#include "panel/EditHistory.h"
#include "panel/Header.h"
#include "panel/Meter.h"
#include "panel/MeterBallistics.h"
#include "panel/NarveTransfer.h"
#include "ui/Knob.h"
#include "ui/Segmented.h"
#include "ui/Toggle.h"

#include <functional>

class NarveProcessor;

/** The editor's one content component, laid out and painted at 1100 x 700: the header,
    the transfer display, every control in its card and the three meters. Each tick it
    moves the meters and the transfer display and dims what the current mode leaves out. */
class NarveContent
    : public juce::Component
    , public qor::qor_default::EditSteps
{
public:
    NarveContent (NarveProcessor& processor, std::function<void()> onThemeChanged);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Undo and redo while there is something to undo or redo (EditHistory::handleKey). */
    bool keyPressed (const juce::KeyPress& key) override;

    /** One editor tick: meters, transfer display, mode dimming, then the preset box's
        modified mark. */
    void updateDisplays();

    qor::EditHistory& getEditHistory() noexcept { return history; }

    // The controls' menus offer the history's undo and redo.
    bool canUndoStep() const override { return history.canUndo(); }
    bool canRedoStep() const override { return history.canRedo(); }
    void undoStep() override { history.undo(); }
    void redoStep() override { history.redo(); }

    static constexpr float dimmedAlpha = 0.35f;

private:
    NarveProcessor& processor;

public:
    qor::qor_default::Header header;
    NarveTransfer transfer;

    qor::qor_default::Knob threshold, ratio, attack, release, knee, makeup;
    qor::qor_default::Knob gateThreshold, gateRange, gateHold;
    qor::qor_default::Knob mix, output;

    qor::qor_default::Segmented modeSelector, styleSelector;
    qor::qor_default::Toggle sidechainHpf, externalSidechain, autoRelease;

    qor::qor_default::Meter inMeter, grMeter, outMeter;

    const qor::CachedLayer& getBackdrop() const noexcept { return backdrop; }

private:
    void wireHeader (std::function<void()> onThemeChanged);
    void wireMeters();
    void setTabOrder();
    void showCurrentPresetName();
    void applyModeDimming();
    void showWhetherModified();

    qor::CachedLayer backdrop;
    qor::MeterBallistics ballistics;
    float detectorDb = -120.0f;
    int lastMode = -1;

    qor::EditHistory history;
    qor::PresetMatch presetMatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NarveContent)
};
