/*
 * Drives an editor from test code without a real mouse, keyboard or host. Mouse helpers build
 * events with mouseAt and call the component's handlers directly, while parameter helpers go
 * through the processor's parameter tree. Work that JUCE posts to its message queue happens only
 * once endOfEvent runs, so a test that depends on such work must call it before checking.
 */
#include "HandlingTestSupport.h"

#include "ui/JuceCompat.h"

namespace qor::test
{
void endOfEvent()
{
    // JUCE offers no public way to run its loop for a while without modal loops, so this
    // calls the step its own dispatch loop is made of.
    for (int i = 0; i < 100 && juceCompat::dispatchNextMessage (true); ++i)
    {
    }
}

void typeAndPress (juce::TextEditor& field, const juce::String& text, int keyCode)
{
    field.setText (text);
    field.keyPressed (juce::KeyPress (keyCode));
    // TextEditor reports Return and Escape through posted messages, so its callbacks have not run
    // yet when keyPressed returns.
    endOfEvent();
}

// The id must name an existing parameter, as the result is a reference.
juce::RangedAudioParameter& EditorHandling::parameter (const juce::String& id)
{
    return *processor.getParameterTree().getParameter (id);
}

float EditorHandling::valueOf (const juce::String& id)
{
    return processor.getParameterTree().getRawParameterValue (id)->load();
}

void EditorHandling::automate (const juce::String& id, float value)
{
    auto& p = parameter (id);
    // The host side works in 0 to 1, so the real value is converted first: on a linear range of 0
    // to 10, 5 is sent as 0.5.
    p.setValueNotifyingHost (p.convertTo0to1 (value));
}

// Keeps modifiers such as shift that are already in mods and adds the button to them.
juce::ModifierKeys withLeftButton (juce::ModifierKeys mods)
{
    return mods.withFlags (juce::ModifierKeys::leftButtonModifier);
}

juce::ModifierKeys rightButton() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }

juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods, int clicks,
                          std::optional<juce::Point<float>> pressedAt)
{
    // Each event gets its own time: the slider ignores a wheel event with the time of the last.
    static auto tick = juce::Time::getCurrentTime();
    tick += juce::RelativeTime::milliseconds (10);
    // Without pressedAt the press counts as made at position, and the final argument, whether the
    // mouse was dragged, becomes false.
    const auto down = pressedAt.value_or (position);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             tick, down, tick, clicks, position != down);
}

void click (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods)
{
    component.mouseDown (mouseAt (component, position, mods));
    component.mouseUp (mouseAt (component, position, mods));
}

void drag (juce::Component& component, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods)
{
    component.mouseDown (mouseAt (component, from, mods));
    component.mouseDrag (mouseAt (component, to, mods, 1, from));
    // The release still carries the starting point, so the component sees the same drag distance
    // as in the drag event.
    component.mouseUp (mouseAt (component, to, mods, 1, from));
}

juce::StringArray menuTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;

    // The iterator stays on the top level, so the contents of submenus are not listed.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().isSeparator ? juce::String ("-") : it.getItem().text);

    return texts;
}

void chooseMenuItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && it.getItem().action != nullptr)
        {
            it.getItem().action();
            return;
        }

    ADD_FAILURE() << "no item " << text;
}
} // namespace qor::test
