#include "support/ShellTestSupport.h"

#include "panel/PanelValueText.h"
#include "processor/ParameterIds.h"

#include <functional>

namespace qor::test
{
namespace
{
    class Panel : public EditorFixture
    {
    protected:
        NarveContent content { processor, [] {} };
    };

    struct ChildBounds
    {
        const char* name;
        std::function<juce::Component&(NarveContent&)> child;
        juce::Rectangle<int> bounds;
    };
} // namespace

TEST_F (Panel, ChildrenSitAtTheirDesignBounds)
{
    const ChildBounds table[] = {
        { "header", [] (NarveContent& c) -> juce::Component& { return c.header; }, { 0, 0, 1100, 92 } },
        { "transfer", [] (NarveContent& c) -> juce::Component& { return c.transfer; }, { 21, 134, 388, 344 } },
        { "threshold", [] (NarveContent& c) -> juce::Component& { return c.threshold; }, { 450, 136, 150, 158 } },
        { "ratio", [] (NarveContent& c) -> juce::Component& { return c.ratio; }, { 634, 136, 150, 158 } },
        { "attack", [] (NarveContent& c) -> juce::Component& { return c.attack; }, { 428, 330, 96, 110 } },
        { "makeup", [] (NarveContent& c) -> juce::Component& { return c.makeup; }, { 710, 330, 96, 110 } },
        { "gate threshold",
          [] (NarveContent& c) -> juce::Component& { return c.gateThreshold; },
          { 916, 136, 96, 136 } },
        { "hold", [] (NarveContent& c) -> juce::Component& { return c.gateHold; }, { 966, 330, 96, 104 } },
        { "style", [] (NarveContent& c) -> juce::Component& { return c.styleSelector; }, { 44, 598, 330, 36 } },
        { "auto release", [] (NarveContent& c) -> juce::Component& { return c.autoRelease; }, { 410, 600, 240, 22 } },
        { "output", [] (NarveContent& c) -> juce::Component& { return c.output; }, { 760, 514, 96, 116 } },
        { "GR meter", [] (NarveContent& c) -> juce::Component& { return c.grMeter; }, { 937, 506, 68, 138 } },
    };

    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 1100, 700));

    for (const auto& row : table)
        EXPECT_EQ (row.child (content).getBounds(), row.bounds) << row.name;
}

TEST_F (Panel, ChildrenAreAddedHeaderFirstAndMetersLast)
{
    ASSERT_EQ (content.getNumChildComponents(), 21);
    EXPECT_EQ (content.getChildComponent (0), &content.header);
    EXPECT_EQ (content.getChildComponent (1), &content.transfer);
    EXPECT_EQ (content.getChildComponent (13), &content.modeSelector);
    EXPECT_EQ (content.getChildComponent (20), &content.outMeter);
}

TEST_F (Panel, ThePresetButtonsStepTheBank)
{
    content.header.nextButton.onClick();
    EXPECT_EQ (processor.getPresetBank().getCurrentPresetName(), processor.getPresetBank().getFactoryPresetName (1));

    content.header.previousButton.onClick();
    content.header.previousButton.onClick();
    EXPECT_EQ (processor.getPresetBank().getCurrentPresetName(), processor.getPresetBank().getFactoryPresetName (11));
}

// Each parameter has one control on the panel, found among its children.
TEST_F (Panel, EveryParameterHasOneControl)
{
    juce::StringArray bound;

    for (auto* child : content.getChildren())
    {
        if (auto* knob = dynamic_cast<qor_default::Knob*> (child); knob != nullptr && knob->getParameter() != nullptr)
            bound.add (knob->getParameter()->getParameterID());
        else if (auto* widget = dynamic_cast<qor_default::ParameterWidget*> (child))
            bound.add (widget->getParameter().getParameterID());
    }

    juce::StringArray expected;

    for (const auto* id : ParameterIds::all)
        expected.add (id);

    bound.sort (false);
    expected.sort (false);
    EXPECT_EQ (bound, expected);
}

TEST (PanelValueText, KnobsShowThePanelsTexts)
{
    const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));
    const struct
    {
        const char* parameterId;
        float value;
        juce::String text;
    } table[] = {
        { "ratio", 19.96f, "20 : 1" },
        { "ratio", 4.0f, "4.0 : 1" },
        { "ratio", 12.0f, "12 : 1" },
        { "attack", 5.0f, "5.0 ms" },
        { "release", 80.0f, "80 ms" },
        { "threshold", -18.0f, minus + "18.0 dB" },
        { "knee", 6.0f, "6.0 dB" },
        { "makeup", 0.0f, "+0.0 dB" },
        { "makeup", 5.0f, "+5.0 dB" },
        { "gatethr", -52.0f, minus + "52.0 dB" },
        { "gaterange", 30.0f, minus + "30 dB" },
        { "gatehold", 60.0f, "60 ms" },
        { "mix", 100.0f, "100 %" },
        { "output", 0.04f, "0.0 dB" },
        { "output", 3.5f, "+3.5 dB" },
    };

    for (const auto& row : table)
        EXPECT_EQ (knobValueText (row.parameterId) (row.value), row.text) << row.parameterId << " " << row.value;
}
} // namespace qor::test
