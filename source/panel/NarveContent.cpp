#include "panel/NarveContent.h"

#include "editor/PresetMenu.h"
#include "panel/PanelBackdrop.h"
#include "panel/PanelValueText.h"
#include "panel/TransferCurve.h"
#include "processor/NarveProcessor.h"

namespace
{
using qor::qor_default::Knob;
using qor::qor_default::Meter;

/** A knob of the panel, with the value text the panel shows for its parameter. */
Knob panelKnob (NarveProcessor& processor, const char* parameterId, const char* title, int diameter,
                bool bipolar = false)
{
    return { processor.getParameterTree(), parameterId, title, diameter, qor::knobValueText (parameterId), bipolar };
}

juce::String headerSubtitle() { return juce::String::fromUTF8 ("VOCAL COMPRESSOR \xc2\xb7 GATE"); }
} // namespace

NarveContent::NarveContent (NarveProcessor& p, std::function<void()> onThemeChanged)
    : processor (p)
    , header ("QOR-NARVE", headerSubtitle())
    , threshold (panelKnob (p, "threshold", "THRESHOLD", 118))
    , ratio (panelKnob (p, "ratio", "RATIO", 118))
    , attack (panelKnob (p, "attack", "ATTACK", 70))
    , release (panelKnob (p, "release", "RELEASE", 70))
    , knee (panelKnob (p, "knee", "KNEE", 70))
    , makeup (panelKnob (p, "makeup", "MAKEUP", 70))
    , gateThreshold (panelKnob (p, "gatethr", "THRESHOLD", 96))
    , gateRange (panelKnob (p, "gaterange", "RANGE", 64))
    , gateHold (panelKnob (p, "gatehold", "HOLD", 64))
    , mix (panelKnob (p, "mix", "MIX", 76))
    , output (panelKnob (p, "output", "OUTPUT", 76, true))
    , modeSelector (p.getParameterTree(), "mode", { "COMP", "GATE", "COMP + GATE" })
    , styleSelector (p.getParameterTree(), "style", { "CLEAN", "PUNCH", "OPTO" })
    , sidechainHpf (p.getParameterTree(), "schpf", "SIDECHAIN HPF 120 Hz")
    , externalSidechain (p.getParameterTree(), "extsc", "EXTERNAL SIDECHAIN")
    , autoRelease (p.getParameterTree(), "autorel", "AUTO RELEASE")
    , inMeter (Meter::level, "IN")
    , grMeter (Meter::gainReduction, "GR")
    , outMeter (Meter::level, "OUT")
{
    for (auto* child : std::initializer_list<juce::Component*> {
             &header,        &transfer,      &threshold,         &ratio,       &attack,  &release, &knee,
             &makeup,        &gateThreshold, &gateRange,         &gateHold,    &mix,     &output,  &modeSelector,
             &styleSelector, &sidechainHpf,  &externalSidechain, &autoRelease, &inMeter, &grMeter, &outMeter })
        addAndMakeVisible (child);

    wireHeader (std::move (onThemeChanged));
    setSize (1100, 700);
}

void NarveContent::wireHeader (std::function<void()> onThemeChanged)
{
    header.themeToggle.onToggle = std::move (onThemeChanged);
    showCurrentPresetName();

    auto& bank = processor.getPresetBank();
    header.presetBox.onClick = [this, &bank]
    { qor::showPresetMenu (bank, header.presetBox, [this] { showCurrentPresetName(); }); };
    header.previousButton.onClick = [this, &bank]
    {
        bank.stepPreset (-1);
        showCurrentPresetName();
    };
    header.nextButton.onClick = [this, &bank]
    {
        bank.stepPreset (1);
        showCurrentPresetName();
    };
    header.menuButton.onClick = [this] { header.showMenu(); };
}

void NarveContent::showCurrentPresetName()
{
    header.presetBox.setName (processor.getPresetBank().getCurrentPresetName());
}

void NarveContent::resized()
{
    header.setBounds (0, 0, getWidth(), 92);
    transfer.setBounds (21, 134, 388, 344);

    threshold.setBounds (450, 136, 150, 158);
    ratio.setBounds (634, 136, 150, 158);

    Knob* const smallKnobs[] = { &attack, &release, &knee, &makeup };

    for (int i = 0; i < 4; ++i)
        smallKnobs[i]->setBounds (428 + 94 * i, 330, 96, 110);

    gateThreshold.setBounds (916, 136, 96, 136);
    gateRange.setBounds (866, 330, 96, 104);
    gateHold.setBounds (966, 330, 96, 104);

    modeSelector.setBounds (44, 530, 330, 36);
    styleSelector.setBounds (44, 598, 330, 36);

    sidechainHpf.setBounds (410, 528, 240, 22);
    externalSidechain.setBounds (410, 564, 240, 22);
    autoRelease.setBounds (410, 600, 240, 22);

    mix.setBounds (662, 514, 96, 116);
    output.setBounds (760, 514, 96, 116);

    inMeter.setBounds (887, 510, 40, 132);
    grMeter.setBounds (937, 510, 40, 132);
    outMeter.setBounds (987, 510, 40, 132);
}

void NarveContent::paint (juce::Graphics& g)
{
    qor::paintPanelBackdrop (g, static_cast<float> (getWidth()), static_cast<float> (getHeight()));
}

void NarveContent::updateDisplays()
{
    auto& engine = processor.getEngine();
    ballistics.tick (engine, inMeter, grMeter, outMeter);

    detectorDb = qor::smoothDetectorLevel (detectorDb, engine.detectorLevelDb.load());
    transfer.setState (processor.currentSettings(), detectorDb, ballistics.grDb, engine.gateGainDb.load(),
                       engine.gateOpen.load());

    applyModeDimming();
}

void NarveContent::applyModeDimming()
{
    const auto mode = juce::roundToInt (processor.getParameterTree().getRawParameterValue ("mode")->load());

    if (mode == lastMode)
        return;

    lastMode = mode;

    // Dimmed controls stay enabled: they still take the mouse and drive their parameters.
    // setAlpha leaves a component whose opacity does not change untouched.
    const auto compressorAlpha = mode == 1 ? dimmedAlpha : 1.0f;
    const auto gateAlpha = mode == 0 ? dimmedAlpha : 1.0f;

    for (auto* c : std::initializer_list<juce::Component*> { &threshold, &ratio, &attack, &release, &knee, &makeup,
                                                             &autoRelease, &styleSelector })
        c->setAlpha (compressorAlpha);

    for (auto* c : std::initializer_list<juce::Component*> { &gateThreshold, &gateRange, &gateHold })
        c->setAlpha (gateAlpha);
}
