/*
 * Gives a self-painted control its menu, typed entry, focus ring and screen-reader access around
 * one parameter. mouseDown notes a popup click and opens the menu; a derived mouseUp then asks
 * isMenuRelease before it acts, so the same click does not also change the value. Text from a
 * screen reader goes through setFromText, and focus events go to KeyboardFocusState, whose answer
 * decides whether the ring is drawn.
 */
#include "ui/ParameterWidget.h"

namespace qor::qor_default
{
namespace
{
    /** The parameter's value as a screen reader reads it, and typed text it sets. */
    class ParameterValue : public juce::AccessibilityTextValueInterface
    {
    public:
        explicit ParameterValue (juce::RangedAudioParameter& p)
            : parameter (p)
        {
        }

        bool isReadOnly() const override { return false; }
        juce::String getCurrentValueAsString() const override { return parameter.getCurrentValueAsText(); }
        // Text that setFromText refuses leaves the value as it was; its result is not passed on.
        void setValueAsString (const juce::String& newValue) override { setFromText (parameter, newValue); }

    private:
        juce::RangedAudioParameter& parameter;
    };
} // namespace

ParameterWidget::ParameterWidget (juce::RangedAudioParameter& p)
    : parameter (p)
{
    setWantsKeyboardFocus (true);
    setTitle (parameter.getName (64));
}

ParameterWidget::~ParameterWidget() = default;

void ParameterWidget::mouseDown (const juce::MouseEvent& event)
{
    menuClick = event.mods.isPopupMenu();

    if (menuClick)
        showParameterMenu (*this, parameter, [this] { enterValue(); });
}

bool ParameterWidget::isMenuRelease (const juce::MouseEvent& event)
{
    // The press is remembered because the modifiers can change before the release: after a
    // Ctrl-click on macOS, Ctrl may already be up and the release alone would look plain.
    const auto wasMenu = menuClick || event.mods.isPopupMenu();
    menuClick = false;
    return wasMenu;
}

void ParameterWidget::focusGained (FocusChangeType cause) { focus.gained (*this, cause); }

void ParameterWidget::focusLost (FocusChangeType) { focus.lost (*this); }

void ParameterWidget::paintOverChildren (juce::Graphics& g)
{
    if (focus.fromKeyboard (*this))
        drawFocusRing (g, getLocalBounds().toFloat(), focusRingCorner());
}

juce::String ParameterWidget::getTooltip() { return parameterTooltip (parameter); }

void ParameterWidget::enterValue()
{
    // The field is at most 120 wide: a control 200 wide gets it centred from x = 40, and one 80
    // wide gets its full width.
    entry.open (getLocalBounds().withSizeKeepingCentre (juce::jmin (getWidth(), 120), getHeight()));
}

std::unique_ptr<juce::AccessibilityHandler> ParameterWidget::createAccessibilityHandler()
{
    juce::AccessibilityActions actions;
    actions.addAction (juce::AccessibilityActionType::press, [this] { press(); });
    return std::make_unique<juce::AccessibilityHandler> (
        *this, accessibilityRole(), std::move (actions),
        juce::AccessibilityHandler::Interfaces { std::make_unique<ParameterValue> (parameter) });
}
} // namespace qor::qor_default
