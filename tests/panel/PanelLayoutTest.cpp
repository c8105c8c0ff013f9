/*
 * Lays the whole panel out on a real processor and checks its geometry, child order, preset
 * buttons, parameter bindings and knob texts. The geometry tests draw on one table,
 * placedControls, which ties a control to its name and card, so a control missing from that table
 * escapes the overlap and card checks. The order of its rows matters too, because one test pairs
 * them by index with a list of expected boxes. The fixture is built anew for each test, so a
 * preset step or a value changed in one does not reach the next.
 */
#include "support/ShellTestSupport.h"

#include "panel/PanelGeometry.h"
#include "panel/PanelValueText.h"
#include "processor/ParameterIds.h"

#include <iterator>
#include <vector>

namespace qor::test
{
namespace
{
    class Panel : public EditorFixture
    {
    protected:
        // The processor comes from the base fixture, so it is built before the content that refers
        // to it and destroyed after it. The callback does nothing, as these tests need no reaction
        // from it.
        NarveContent content { processor, [] {} };
    };

    namespace box = panelGeometry;

    /** A control and the card it belongs to. */
    struct Placed
    {
        const char* name;
        // A reference, not a copy: the content must outlive the rows made from it.
        juce::Component& control;
        box::Box card;
    };

    /** Every control of the panel below the header, with its card. */
    std::vector<Placed> placedControls (NarveContent& c)
    {
        // Keep this order in step with the boxes array in
        // EveryControlStandsAtItsBoxOfThePanelGeometry, which matches these 20 rows by index. The
        // header is left out, so tests that need it name it themselves.
        return {
            { "transfer", c.transfer, box::transferCard },
            { "threshold", c.threshold, box::compressorCard },
            { "ratio", c.ratio, box::compressorCard },
            { "attack", c.attack, box::compressorCard },
            { "release", c.release, box::compressorCard },
            { "knee", c.knee, box::compressorCard },
            { "makeup", c.makeup, box::compressorCard },
            { "gate threshold", c.gateThreshold, box::gateCard },
            { "range", c.gateRange, box::gateCard },
            { "hold", c.gateHold, box::gateCard },
            { "mode", c.modeSelector, box::bottomStrip },
            { "style", c.styleSelector, box::bottomStrip },
            { "sidechain HPF", c.sidechainHpf, box::bottomStrip },
            { "external sidechain", c.externalSidechain, box::bottomStrip },
            { "auto release", c.autoRelease, box::bottomStrip },
            { "mix", c.mix, box::bottomStrip },
            { "output", c.output, box::bottomStrip },
            { "IN meter", c.inMeter, box::bottomStrip },
            { "GR meter", c.grMeter, box::bottomStrip },
            { "OUT meter", c.outMeter, box::bottomStrip },
        };
    }

    /** What of a control takes the mouse and shows its value: a knob's face, else all of it. */
    juce::Rectangle<int> faceOf (juce::Component& control)
    {
        // The slider's bounds are relative to its knob, so the knob's position is added to bring
        // them into the panel's coordinates. A slider at (5, 10) in a knob at (100, 50) gives a
        // face at (105, 60).
        if (auto* knob = dynamic_cast<qor_default::Knob*> (&control))
            return knob->slider.getBounds() + knob->getPosition();

        return control.getBounds();
    }

    /** Neighbouring knobs' margins beside their texts may share a strip this wide. */
    constexpr int sharedMargin = 2;

    bool overlap (juce::Rectangle<int> a, juce::Rectangle<int> b)
    {
        // Both sides of the shared area must exceed the margin. A strip 2 wide and 40 high is
        // accepted, while a shared area of 3 by 3 counts as an overlap.
        const auto shared = a.getIntersection (b);
        return shared.getWidth() > sharedMargin && shared.getHeight() > sharedMargin;
    }
} // namespace

TEST_F (Panel, TheHeaderSpansTheTopAndEveryControlSitsInsideItsCard)
{
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, box::width, box::height));
    EXPECT_EQ (content.header.getBounds(), juce::Rectangle<int> (0, 0, box::width, box::headerHeight));

    for (const auto& placed : placedControls (content))
    {
        // Checked on its own because a control of zero size could still pass as contained in its
        // card.
        EXPECT_FALSE (placed.control.getBounds().isEmpty()) << placed.name;
        EXPECT_TRUE (placed.card.toInt().contains (placed.control.getBounds())) << placed.name;
    }
}

TEST_F (Panel, NoTwoControlsOverlap)
{
    const auto controls = placedControls (content);

    for (size_t i = 0; i < controls.size(); ++i)
    {
        // The header has no row in the table, so it is compared with each control here.
        EXPECT_FALSE (overlap (content.header.getBounds(), controls[i].control.getBounds())) << controls[i].name;

        // Starting at i + 1 visits each pair once and never compares a control with itself.
        for (size_t j = i + 1; j < controls.size(); ++j)
        {
            const auto& a = controls[i].control;
            const auto& b = controls[j].control;
            EXPECT_FALSE (overlap (a.getBounds(), b.getBounds())) << controls[i].name << " and " << controls[j].name;
            // Faces get no margin: a single shared pixel fails. Both directions are tested because
            // a knob's face is smaller than its bounds, so a face touching the other's bounds does
            // not imply the reverse.
            EXPECT_FALSE (faceOf (controls[i].control).intersects (b.getBounds()))
                << controls[i].name << "'s face and " << controls[j].name;
            EXPECT_FALSE (faceOf (controls[j].control).intersects (a.getBounds()))
                << controls[j].name << "'s face and " << controls[i].name;
        }
    }
}

// Where each control stands is the panel geometry's: a control moved by the layout code
// alone, or two controls swapped, would still sit inside their cards without overlapping.
TEST_F (Panel, EveryControlStandsAtItsBoxOfThePanelGeometry)
{
    // Same order as the rows of placedControls. The small knobs 0 to 3 are attack, release, knee
    // and makeup.
    const box::Box boxes[] = {
        box::transfer,      box::threshold,     box::ratio,         box::smallKnob (0),     box::smallKnob (1),
        box::smallKnob (2), box::smallKnob (3), box::gateThreshold, box::gateRange,         box::gateHold,
        box::modeSelector,  box::styleSelector, box::sidechainHpf,  box::externalSidechain, box::autoRelease,
        box::mix,           box::output,        box::inMeter,       box::grMeter,           box::outMeter,
    };

    const auto controls = placedControls (content);
    // Stops the test before the loop could index past the end of the shorter list.
    ASSERT_EQ (controls.size(), std::size (boxes));

    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ (controls[i].control.getBounds(), boxes[i].toInt()) << controls[i].name;
}

TEST_F (Panel, ChildrenAreAddedHeaderFirstAndMetersLast)
{
    const auto controls = placedControls (content);
    // The extra one is the header. With the count fixed and each listed control found below, no
    // unlisted child can slip in.
    ASSERT_EQ (content.getNumChildComponents(), static_cast<int> (controls.size()) + 1);
    EXPECT_EQ (content.getChildComponent (0), &content.header);

    for (const auto& placed : controls)
        EXPECT_TRUE (content.getChildren().contains (&placed.control)) << placed.name;

    const auto last = content.getNumChildComponents() - 1;
    EXPECT_EQ (content.getChildComponent (last - 2), &content.inMeter);
    EXPECT_EQ (content.getChildComponent (last - 1), &content.grMeter);
    EXPECT_EQ (content.getChildComponent (last), &content.outMeter);
}

TEST_F (Panel, ThePresetButtonsStepTheBank)
{
    // Calling the handler directly runs it without a mouse event.
    content.header.nextButton.onClick();
    EXPECT_EQ (processor.getPresetBank().getCurrentPresetName(), processor.getPresetBank().getFactoryPresetName (1));

    // From preset 1 the first step back reaches 0 and the second wraps round to 11.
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
        // A knob may have no parameter, so the pointer is tested before its ID is read. Children
        // that are neither a bound knob nor a parameter widget add nothing.
        if (auto* knob = dynamic_cast<qor_default::Knob*> (child); knob != nullptr && knob->getParameter() != nullptr)
            bound.add (knob->getParameter()->getParameterID());
        else if (auto* widget = dynamic_cast<qor_default::ParameterWidget*> (child))
            bound.add (widget->getParameter().getParameterID());
    }

    juce::StringArray expected;

    for (const auto* id : ParameterIds::all)
        expected.add (id);

    // Sorting makes the comparison independent of child order. Duplicates stay in the list, so a
    // parameter with two controls fails just as one without a control does.
    bound.sort (false);
    expected.sort (false);
    EXPECT_EQ (bound, expected);
}

TEST (PanelValueText, KnobsShowThePanelsTexts)
{
    // The bytes are not ASCII, so they must go through CharPointer_UTF8 to be read as one
    // character. A plain hyphen in a knob's text would not match.
    const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));
    // The rows pin the formatting choices: a ratio drops its decimal at 12 and 19.96 but keeps it
    // at 4.0, makeup shows a plus even at zero, an output of 0.04 rounds to an unsigned zero, and
    // the positive gate range reads as a negative level.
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
