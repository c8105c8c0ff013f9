/*
 * Tests how the editor's controls answer clicks, keys, typed values, tooltips, screen readers and
 * Tab, on the panel that the EditorHandling fixture provides. Clicks, keys and menu choices go to
 * the controls directly, without a user's focus or mouse, and their effect is read back as the
 * value of the parameter behind the control.
 */
#include "support/HandlingTestSupport.h"

#include "ui/ParameterControl.h"

#include <vector>

namespace qor::test
{
namespace
{
    // Asks the two self-painting kinds of control for a new handler, which the caller then owns. A
    // control of any other type gives null.
    std::unique_ptr<juce::AccessibilityHandler> makeAccessibility (juce::Component& control)
    {
        if (auto* widget = dynamic_cast<qor_default::ParameterWidget*> (&control))
            return widget->createAccessibilityHandler();

        if (auto* box = dynamic_cast<qor_default::PresetBox*> (&control))
            return box->createAccessibilityHandler();

        return nullptr;
    }
} // namespace

TEST_F (EditorHandling, TogglesFlipOnAClickAndIgnoreARightClick)
{
    auto& toggle = panel().autoRelease;
    // Starts switched on, so the change to 0 below can be put down to the click.
    ASSERT_FLOAT_EQ (valueOf ("autorel"), 1.0f);

    // The release of a right-click (its press opens the menu) does not flip it.
    toggle.mouseUp (mouseAt (toggle, { 10.0f, 11.0f }, rightButton()));
    EXPECT_FLOAT_EQ (valueOf ("autorel"), 1.0f);
    click (toggle, { 10.0f, 11.0f });
    EXPECT_FLOAT_EQ (valueOf ("autorel"), 0.0f);
}

// Keys reach a control only where Tab gave it the focus (HostKeysTest); any other way they
// go on to the host untouched.
TEST_F (EditorHandling, WithoutTheFocusFromTheKeyboardNoControlTakesAKey)
{
    auto& p = panel();
    auto menus = 0;
    p.header.presetBox.onClick = [&menus] { ++menus; };
    // One parameter for each of the three value controls in the list below; the preset box has
    // none, so its clicks are counted instead.
    const auto values = [this] { return std::vector<float> { valueOf ("schpf"), valueOf ("style"), valueOf ("mix") }; };
    const auto before = values();

    // A false answer is what makes JUCE pass the key on, so unchanged values alone would not be
    // enough.
    for (auto* control : std::initializer_list<juce::Component*> { &p.sidechainHpf, &p.styleSelector, &p.mix.slider,
                                                                   &p.header.presetBox })
        for (const auto key :
             { juce::KeyPress::spaceKey, juce::KeyPress::returnKey, juce::KeyPress::upKey, juce::KeyPress::rightKey })
            EXPECT_FALSE (control->keyPressed (juce::KeyPress (key))) << control->getTitle() << " " << key;

    EXPECT_EQ (values(), before);
    EXPECT_EQ (menus, 0);
}

TEST_F (EditorHandling, SwitchesAndSelectorsTakeTypedValuesFromTheirMenu)
{
    struct Case
    {
        qor_default::ParameterWidget* widget;
        const char* id;
        const char* typed;
        float expected;
    };

    // The case of typed text does not matter: "comp + gate" selects the choice shown as COMP +
    // GATE, index 2. The last entry leaves the mode at 1, so the reset further down has something
    // to undo.
    for (const auto& c : { Case { &panel().sidechainHpf, "schpf", "off", 0.0f },
                           Case { &panel().modeSelector, "mode", "comp + gate", 2.0f },
                           Case { &panel().modeSelector, "mode", "GATE", 1.0f } })
    {
        SCOPED_TRACE (c.typed);
        const auto menu =
            qor_default::buildParameterMenu (*c.widget, c.widget->getParameter(), [w = c.widget] { w->enterValue(); });
        chooseMenuItem (menu, "Enter value...");
        // The chosen item ran enterValue, after which the text field is expected as the widget's
        // first child.
        auto* entry = dynamic_cast<juce::TextEditor*> (c.widget->getChildComponent (0));
        ASSERT_NE (entry, nullptr);
        ASSERT_TRUE (entry->isVisible());
        typeAndPress (*entry, c.typed, juce::KeyPress::returnKey);
        EXPECT_FLOAT_EQ (valueOf (c.id), c.expected);
    }

    const auto menu = qor_default::buildParameterMenu (panel().modeSelector, parameter ("mode"), {});
    chooseMenuItem (menu, "Reset to default");
    EXPECT_FLOAT_EQ (valueOf ("mode"), 0.0f);
}

TEST_F (EditorHandling, EveryControlHasATooltipATitleAndAValueForScreenReaders)
{
    // Set first, because tooltips and spoken values follow the parameters' present values: a gate
    // range of 40 reads as minus 40 dB.
    automate ("gaterange", 40.0f);
    automate ("extsc", 1.0f);
    automate ("mode", 2.0f);

    struct Case
    {
        juce::Component* control;
        const char* tooltip;
        const char* title;
        const char* value;
    };

    // The three escaped bytes are the UTF-8 minus sign. The literal is split after them because
    // the digits of 40 would otherwise be read as part of the last hex escape.
    for (const auto& c : { Case { &panel().gateRange.slider,
                                  "Gate Range: \xe2\x88\x92"
                                  "40 dB",
                                  "Gate Range", nullptr },
                           Case { &panel().externalSidechain, "External Sidechain: On", "External Sidechain", "On" },
                           Case { &panel().modeSelector, "Mode: COMP + GATE", "Mode", "COMP + GATE" },
                           Case { &panel().header.presetBox, "Default", "Preset", "Default" } })
    {
        SCOPED_TRACE (c.title);
        // Tooltips come through a separate interface, so a control that lacks it gives null and
        // stops the test here.
        auto* tipped = dynamic_cast<juce::TooltipClient*> (c.control);
        ASSERT_NE (tipped, nullptr);
        EXPECT_EQ (tipped->getTooltip(), juce::String::fromUTF8 (c.tooltip));
        EXPECT_TRUE (c.control->getWantsKeyboardFocus());

        EXPECT_EQ (c.control->getTitle(), c.title);

        // The slider's own handler is JUCE's; the self-painted controls make theirs. A
        // component without a window gives out no handler, so it is made here directly.
        if (c.value != nullptr)
        {
            const auto handler = makeAccessibility (*c.control);
            ASSERT_NE (handler, nullptr);
            ASSERT_NE (handler->getValueInterface(), nullptr);
            EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), c.value);
        }
    }
}

TEST_F (EditorHandling, TabReachesThePresetBoxAndEveryControl)
{
    const auto traverser = editor->createKeyboardFocusTraverser();
    const auto reachable = traverser->getAllComponents (editor.get());
    auto& p = panel();

    // Checks that each control is among the reachable ones; their Tab order is not tested.
    for (auto* control : std::initializer_list<juce::Component*> {
             &p.header.presetBox, &p.threshold.slider, &p.ratio.slider, &p.attack.slider, &p.release.slider,
             &p.knee.slider, &p.makeup.slider, &p.gateThreshold.slider, &p.gateRange.slider, &p.gateHold.slider,
             &p.mix.slider, &p.output.slider, &p.modeSelector, &p.styleSelector, &p.sidechainHpf, &p.externalSidechain,
             &p.autoRelease })
        EXPECT_NE (std::find (reachable.begin(), reachable.end(), control), reachable.end()) << control->getTitle();
}
} // namespace qor::test
