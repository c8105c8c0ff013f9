/*
 * Checks that the mode parameter fades the controls that have no effect in that mode, and that
 * fading is purely visual. The fixture builds the panel content on the processor it inherits, and
 * the tests set the mode through automate, then call updateDisplays by hand as one tick. Opacity
 * changes in that call, so expectations about a new mode have to come after it.
 */
#include "support/ShellTestSupport.h"

#include <vector>

namespace qor::test
{
namespace
{
    // The plain values of the mode parameter, cast to float where they are handed to automate.
    constexpr int comp = 0, gate = 1, compGate = 2;

    // Components keep their opacity in 8 bits.
    constexpr float alphaStep = 1.0f / 255.0f;

    // Press and current position are separate because a slider measures its drag from the press.
    // The event counts as dragged once the two differ.
    juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position, juce::Point<float> pressedAt)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(),
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                                 &component, now, pressedAt, now, 1, position != pressedAt);
    }

    /** Presses in the middle of the slider, drags straight up by distance and lets go. */
    void dragUpwards (juce::Slider& slider, float distance)
    {
        // Calls the slider's handlers directly, without hit testing. The press has to come first,
        // as it sets the point the drag is measured from; y grows downwards, so moving up
        // subtracts the distance.
        const auto start = slider.getLocalBounds().getCentre().toFloat();
        const auto end = start.translated (0.0f, -distance);
        slider.mouseDown (mouseAt (slider, start, start));
        slider.mouseDrag (mouseAt (slider, end, start));
        slider.mouseUp (mouseAt (slider, end, start));
    }

    class ModeDimming : public EditorFixture
    {
    protected:
        // Can hand out non-const pointers from a const method because it goes through the
        // reference c; the same list built from content would not compile.
        std::vector<juce::Component*> compressorGroup() const
        {
            return {
                &c.threshold, &c.ratio, &c.attack, &c.release, &c.knee, &c.makeup, &c.autoRelease, &c.styleSelector
            };
        }

        std::vector<juce::Component*> gateGroup() const { return { &c.gateThreshold, &c.gateRange, &c.gateHold }; }

        std::vector<juce::Component*> neverDimmed() const
        {
            return { &c.mix, &c.output, &c.modeSelector, &c.sidechainHpf, &c.externalSidechain };
        }

        // An opacity of 0.35 is stored as 89 / 255 = 0.349, hence the tolerance of one step. Full
        // opacity has an exact 8-bit value, so the controls that never dim are compared exactly.
        void expectAlphas (float compressorAlpha, float gateAlpha)
        {
            for (auto* control : compressorGroup())
                EXPECT_NEAR (control->getAlpha(), compressorAlpha, alphaStep)
                    << "child " << content.getIndexOfChildComponent (control);

            for (auto* control : gateGroup())
                EXPECT_NEAR (control->getAlpha(), gateAlpha, alphaStep);

            for (auto* control : neverDimmed())
                EXPECT_EQ (control->getAlpha(), 1.0f);
        }

        NarveContent content { processor, [] {} };
        NarveContent& c = content;
    };
} // namespace

TEST_F (ModeDimming, TheFirstTickDimsTheGateInCompMode)
{
    // Nothing is dimmed before the first tick, so the change below is the work of updateDisplays
    // and not of the constructor.
    expectAlphas (1.0f, 1.0f);

    content.updateDisplays();

    expectAlphas (1.0f, 0.35f);
}

TEST_F (ModeDimming, AHostSideModeChangeDimsAndUndimsWithinOneTick)
{
    // Each step starts from the opacities the one before left, so controls have to come back to 1
    // as well as fade: going from comp to gate swaps both groups in a single tick.
    const struct
    {
        int mode;
        float compressorAlpha, gateAlpha;
    } steps[] = { { gate, 0.35f, 1.0f }, { compGate, 1.0f, 1.0f }, { comp, 1.0f, 0.35f }, { gate, 0.35f, 1.0f } };

    content.updateDisplays();

    for (const auto& step : steps)
    {
        automate ("mode", static_cast<float> (step.mode));
        content.updateDisplays();
        SCOPED_TRACE (step.mode);
        expectAlphas (step.compressorAlpha, step.gateAlpha);
    }
}

TEST_F (ModeDimming, DimmedControlsStayEnabledAndStillDriveTheirParameters)
{
    automate ("mode", static_cast<float> (gate));
    content.updateDisplays();
    // Stops the test if the ratio is not dimmed, since the drag below would then prove nothing.
    ASSERT_NEAR (content.ratio.getAlpha(), 0.35f, alphaStep);

    for (auto* control : compressorGroup())
        EXPECT_TRUE (control->isEnabled());

    // Read before the drag because the default is not assumed; the check only needs the ratio to
    // start below its maximum, so that dragging up can raise it.
    const auto before = processor.getParameterTree().getRawParameterValue ("ratio")->load();
    dragUpwards (content.ratio.slider, 60.0f);

    EXPECT_GT (processor.getParameterTree().getRawParameterValue ("ratio")->load(), before);
}
} // namespace qor::test
