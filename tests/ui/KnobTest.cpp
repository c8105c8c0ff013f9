/*
 * Builds knobs on a live parameter tree and checks their layout, their response to host
 * automation, the text they paint and the double-click reset. The formatter handed to a knob
 * stores the value it receives in the fixture, so a test renders the knob off screen and then
 * reads which number was painted.
 */
#include "UiTestSupport.h"

#include "ui/Knob.h"
#include "ui/LookAndFeel.h"

namespace qor::test
{
namespace
{
    struct KnobTest : ParameterFixture
    {
        std::unique_ptr<qor_default::Knob> makeKnob (const juce::String& id, int diameter)
        {
            return std::make_unique<qor_default::Knob> (
                state, id, "THRESHOLD", diameter,
                [this] (float v)
                {
                    lastFormatted = v;
                    return juce::String (v, 1);
                },
                false);
        }

        // Starts far from the values the tests expect, so a formatter that is not called fails the
        // check.
        float lastFormatted = 1000.0f;
    };
} // namespace

TEST_F (KnobTest, DefaultSizeAndSliderPlacementFollowTheDiameter)
{
    struct Row
    {
        int diameter, givenWidth;
        int width, height, sliderX;
    };

    // Height is the diameter plus 40, as in 64 + 40 = 104. The slider is centred: (96 - 64) / 2 =
    // 16, and (150 - 118) / 2 = 16 once widened.
    const Row rows[] = { { 64, 0, 96, 104, 16 }, { 118, 0, 118, 158, 0 }, { 118, 150, 150, 158, 16 } };

    for (const auto& row : rows)
    {
        auto knob = makeKnob ("threshold", row.diameter);

        // A given width of 0 keeps the knob's default width.
        if (row.givenWidth > 0)
            knob->setSize (row.givenWidth, knob->getHeight());

        EXPECT_EQ (knob->getWidth(), row.width);
        EXPECT_EQ (knob->getHeight(), row.height);
        EXPECT_EQ (knob->slider.getBounds(), juce::Rectangle<int> (row.sliderX, 0, row.diameter, row.diameter));
    }
}

TEST_F (KnobTest, HostAutomationMovesTheSliderAndRepaintsTheText)
{
    auto knob = makeKnob ("threshold", 70);
    RepaintCounter repaints (*knob);

    automate ("threshold", -30.0f);
    EXPECT_NEAR (knob->slider.getValue(), -30.0, 1e-3);
    EXPECT_GE (repaints.count(), 1);
}

TEST_F (KnobTest, PaintsTheValueAndResetsToTheDefaultOnDoubleClick)
{
    auto knob = makeKnob ("threshold", 70);
    automate ("threshold", -42.5f);
    render (*knob);
    EXPECT_NEAR (lastFormatted, -42.5f, 1e-3f);

    EXPECT_TRUE (knob->slider.isDoubleClickReturnEnabled());
    EXPECT_NEAR (knob->slider.getDoubleClickReturnValue(), -18.0, 1e-3);
}

TEST_F (KnobTest, AnUnknownParameterLeavesTheSliderUnboundButStillPaints)
{
    auto knob = makeKnob ("nosuchparameter", 70);
    EXPECT_FALSE (knob->slider.isDoubleClickReturnEnabled());

    // With no parameter behind the slider, its own value has to reach the formatter.
    knob->slider.setValue (0.25);
    render (*knob);
    EXPECT_FLOAT_EQ (lastFormatted, 0.25f);
}
} // namespace qor::test
