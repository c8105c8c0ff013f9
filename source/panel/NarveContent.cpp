/*
 * Builds the editor's panel and keeps it current. The constructor ties the controls to the
 * processor's parameter tree, shows them, wires the header and the meters, and sets the size,
 * which triggers the layout. From then on updateDisplays() is the periodic path: engine values go
 * through the ballistics to the meters and the transfer display, then the dimming and the modified
 * mark are refreshed. Clicks arrive through callbacks that capture this, and keys go to the edit
 * history.
 */
#include "panel/NarveContent.h"

#include "editor/PresetMenu.h"
#include "panel/PanelBackdrop.h"
#include "panel/PanelGeometry.h"
#include "panel/PanelValueText.h"
#include "panel/TransferCurve.h"
#include "processor/NarveProcessor.h"
#include "processor/PluginIdentity.h"

namespace
{
using qor::qor_default::Knob;
using qor::qor_default::Meter;

using qor::Parameter;

/** A knob of the panel, with the value text the panel shows for its parameter. */
Knob panelKnob (NarveProcessor& processor, Parameter parameter, const char* title, int diameter, bool bipolar = false)
{
    return {
        processor.getParameterTree(), qor::idOf (parameter), title, diameter, qor::knobValueText (parameter), bipolar
    };
}

qor::qor_default::Segmented panelSelector (NarveProcessor& processor, Parameter parameter)
{
    // The explicit count bounds the copy into the StringArray, so the selector's entries follow
    // the parameter's own choices in number and order.
    const auto& choices = qor::rowOf (parameter).choices;
    return { processor.getParameterTree(), qor::idOf (parameter), juce::StringArray (choices.names, choices.count) };
}

qor::qor_default::Toggle panelToggle (NarveProcessor& processor, Parameter parameter, const char* label)
{
    return { processor.getParameterTree(), qor::idOf (parameter), label };
}

// The two escaped bytes are the UTF-8 form of a middle dot, which is why the text goes through
// fromUTF8. The space after them also ends the hex escape; a letter from A to F there would be
// read as part of it.
juce::String headerSubtitle() { return juce::String::fromUTF8 ("VOCAL COMPRESSOR \xc2\xb7 GATE"); }
} // namespace

NarveContent::NarveContent (NarveProcessor& p, std::function<void()> onThemeChanged)
    : processor (p)
    , header (qor::identity::productName, headerSubtitle())
    , threshold (panelKnob (p, Parameter::threshold, "THRESHOLD", 118))
    , ratio (panelKnob (p, Parameter::ratio, "RATIO", 118))
    , attack (panelKnob (p, Parameter::attack, "ATTACK", 70))
    , release (panelKnob (p, Parameter::release, "RELEASE", 70))
    , knee (panelKnob (p, Parameter::knee, "KNEE", 70))
    , makeup (panelKnob (p, Parameter::makeup, "MAKEUP", 70))
    , gateThreshold (panelKnob (p, Parameter::gateThreshold, "THRESHOLD", 96))
    , gateRange (panelKnob (p, Parameter::gateRange, "RANGE", 64))
    , gateHold (panelKnob (p, Parameter::gateHold, "HOLD", 64))
    , mix (panelKnob (p, Parameter::mix, "MIX", 76))
    , output (panelKnob (p, Parameter::output, "OUTPUT", 76, true))
    , modeSelector (panelSelector (p, Parameter::mode))
    , styleSelector (panelSelector (p, Parameter::style))
    , sidechainHpf (panelToggle (p, Parameter::sidechainHpf, "SIDECHAIN HPF 120 Hz"))
    , externalSidechain (panelToggle (p, Parameter::externalSidechain, "EXTERNAL SIDECHAIN"))
    , autoRelease (panelToggle (p, Parameter::autoRelease, "AUTO RELEASE"))
    , inMeter (Meter::level, "IN")
    , grMeter (Meter::gainReduction, "GR")
    , outMeter (Meter::level, "OUT")
    , history (p)
{
    // The children are members, so the panel registers them without owning them. A new control has
    // to be added here to be seen, in resized() to get bounds and in setTabOrder() to get its
    // place in the tab order.
    for (auto* child : std::initializer_list<juce::Component*> {
             &header,        &transfer,      &threshold,         &ratio,       &attack,  &release, &knee,
             &makeup,        &gateThreshold, &gateRange,         &gateHold,    &mix,     &output,  &modeSelector,
             &styleSelector, &sidechainHpf,  &externalSidechain, &autoRelease, &inMeter, &grMeter, &outMeter })
        addAndMakeVisible (child);

    wireHeader (std::move (onThemeChanged));
    wireMeters();
    setTabOrder();
    // Growing from the initial empty size makes JUCE call resized() at once, before the
    // constructor returns, so every control it places must already exist.
    setSize (qor::panelGeometry::width, qor::panelGeometry::height);
}

void NarveContent::wireHeader (std::function<void()> onThemeChanged)
{
    header.themeToggle.onToggle = std::move (onThemeChanged);
    showCurrentPresetName();

    auto& bank = processor.getPresetBank();
    // The capture refers to the bank itself, not to the local name, so it stays valid after this
    // method returns for as long as the processor's bank lives. The inner callback lets the menu
    // have the shown name refreshed.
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

void NarveContent::setTabOrder()
{
    // By meaning rather than by position: the header, the compressor, the gate, then the
    // bottom strip from left to right, each group in the order it is read.
    int order = 0;

    // The count is raised before use, so the header gets 1 and the output knob 17; JUCE takes 0 to
    // mean no explicit order. The transfer display and the meters are left out and keep that
    // default.
    for (auto* c : std::initializer_list<juce::Component*> {
             &header, &threshold, &ratio, &attack, &release, &knee, &makeup, &gateThreshold, &gateRange, &gateHold,
             &modeSelector, &styleSelector, &sidechainHpf, &externalSidechain, &autoRelease, &mix, &output })
        c->setExplicitFocusOrder (++order);
}

void NarveContent::wireMeters()
{
    // A click clears this meter's clip flag alone and refreshes the readouts at once instead of
    // waiting for the next tick. The flag comes back with the next peak at or above clipLevel.
    inMeter.onReadoutClick = [this]
    {
        ballistics.inClipped = false;
        ballistics.showReadouts (inMeter, grMeter, outMeter);
    };
    outMeter.onReadoutClick = [this]
    {
        ballistics.outClipped = false;
        ballistics.showReadouts (inMeter, grMeter, outMeter);
    };
}

void NarveContent::showCurrentPresetName()
{
    // A save may have rewritten the file of the name shown, so the preset is looked up afresh.
    presetMatch.forget();
    // The name goes into the box first, because showWhetherModified() reads it back from there as
    // the preset to compare with.
    header.presetBox.setName (processor.getPresetBank().getCurrentPresetName());
    showWhetherModified();
}

void NarveContent::showWhetherModified()
{
    auto& box = header.presetBox;
    box.setModified (presetMatch.isModified (processor.getPresetBank(), box.getPresetName()));
}

// The result tells JUCE whether the key was used; on false the key press is offered to the parent
// component.
bool NarveContent::keyPressed (const juce::KeyPress& key) { return history.handleKey (key); }

void NarveContent::resized()
{
    namespace box = qor::panelGeometry;
    // Only the header takes the component's actual width. Everything below uses fixed design
    // coordinates, so another panel size would not move it.
    header.setBounds (0, 0, getWidth(), box::headerHeight);
    transfer.setBounds (box::transfer.toInt());

    threshold.setBounds (box::threshold.toInt());
    ratio.setBounds (box::ratio.toInt());

    // The order of this array decides the positions: index 0 puts attack at x = 428, and index 3
    // puts makeup at 428 + 94 * 3 = 710.
    Knob* const smallKnobs[] = { &attack, &release, &knee, &makeup };

    for (int i = 0; i < 4; ++i)
        smallKnobs[i]->setBounds (box::smallKnob (i).toInt());

    gateThreshold.setBounds (box::gateThreshold.toInt());
    gateRange.setBounds (box::gateRange.toInt());
    gateHold.setBounds (box::gateHold.toInt());

    modeSelector.setBounds (box::modeSelector.toInt());
    styleSelector.setBounds (box::styleSelector.toInt());

    sidechainHpf.setBounds (box::sidechainHpf.toInt());
    externalSidechain.setBounds (box::externalSidechain.toInt());
    autoRelease.setBounds (box::autoRelease.toInt());

    mix.setBounds (box::mix.toInt());
    output.setBounds (box::output.toInt());

    inMeter.setBounds (box::inMeter.toInt());
    grMeter.setBounds (box::grMeter.toInt());
    outMeter.setBounds (box::outMeter.toInt());
}

void NarveContent::paint (juce::Graphics& g)
{
    // The revision is a constant 0, since nothing in the backdrop depends on a parameter;
    // NarveTransfer passes a counter in the same place.
    backdrop.paint (g, *this, 0, [this] (juce::Graphics& layer) { qor::paintPanelBackdrop (layer, *this); });
}

void NarveContent::updateDisplays()
{
    auto& engine = processor.getEngine();
    // The ballistics go first, because setState() below takes the grDb they have just smoothed.
    // Swapping the two would leave the dot one tick behind the GR meter.
    ballistics.tick (engine, inMeter, grMeter, outMeter);

    detectorDb = qor::smoothDetectorLevel (detectorDb, engine.detectorLevelDb.load());
    transfer.setState (processor.currentSettings(), detectorDb, ballistics.grDb, engine.gateGainDb.load(),
                       engine.gateOpen.load());

    applyModeDimming();
    showWhetherModified();
}

void NarveContent::applyModeDimming()
{
    const auto mode =
        juce::roundToInt (processor.getParameterTree().getRawParameterValue (qor::idOf (Parameter::mode))->load());

    // lastMode starts at -1, which is no choice index, so the first tick gets past this check and
    // sets the opacities. Later ticks go on only when the mode has changed.
    if (mode == lastMode)
        return;

    lastMode = mode;

    // Dimmed controls stay enabled: they still take the mouse and drive their parameters.
    // setAlpha leaves a component whose opacity does not change untouched.
    const auto& traits = qor::modeTraits (mode);
    const auto compressorAlpha = traits.runsCompressor ? 1.0f : dimmedAlpha;
    const auto gateAlpha = traits.runsGate ? 1.0f : dimmedAlpha;

    // Auto release and the style selector dim with the compressor's knobs. The mode selector, the
    // sidechain switches, mix and output are in neither list, so their opacity does not depend on
    // the mode.
    for (auto* c : std::initializer_list<juce::Component*> { &threshold, &ratio, &attack, &release, &knee, &makeup,
                                                             &autoRelease, &styleSelector })
        c->setAlpha (compressorAlpha);

    for (auto* c : std::initializer_list<juce::Component*> { &gateThreshold, &gateRange, &gateHold })
        c->setAlpha (gateAlpha);
}
