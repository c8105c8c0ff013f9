#include "editor/EditorFocus.h"

#include <algorithm>

namespace qor::qor_default
{
namespace
{
    /** The framework's keyboard order, stepping over the editor: the editor holds the focus
        between clicks, but Tab goes from it straight to the first control. */
    class ControlsTraverser : public juce::KeyboardFocusTraverser
    {
    public:
        explicit ControlsTraverser (juce::Component& editorToSkip)
            : editor (editorToSkip)
        {
        }

        juce::Component* getNextComponent (juce::Component* current) override
        {
            auto* next = juce::KeyboardFocusTraverser::getNextComponent (current);
            return next == &editor ? juce::KeyboardFocusTraverser::getNextComponent (next) : next;
        }

        juce::Component* getPreviousComponent (juce::Component* current) override
        {
            auto* previous = juce::KeyboardFocusTraverser::getPreviousComponent (current);
            return previous == &editor ? juce::KeyboardFocusTraverser::getPreviousComponent (previous) : previous;
        }

        std::vector<juce::Component*> getAllComponents (juce::Component* parent) override
        {
            auto all = juce::KeyboardFocusTraverser::getAllComponents (parent);
            all.erase (std::remove (all.begin(), all.end(), &editor), all.end());
            return all;
        }

    private:
        juce::Component& editor;
    };
} // namespace

EditorFocus::EditorFocus (juce::Component& editorToFocus)
    : editor (editorToFocus)
{
    editor.setWantsKeyboardFocus (true);
    editor.addMouseListener (this, true);
}

EditorFocus::~EditorFocus() { editor.removeMouseListener (this); }

void EditorFocus::keepClicksFromFocusing (juce::Component& component)
{
    component.setMouseClickGrabsKeyboardFocus (false);

    for (auto* child : component.getChildren())
        keepClicksFromFocusing (*child);
}

std::unique_ptr<juce::ComponentTraverser> EditorFocus::createTraverser() const
{
    return std::make_unique<ControlsTraverser> (editor);
}

void EditorFocus::mouseDown (const juce::MouseEvent& event)
{
    // Also takes the focus from a control that Tab gave it, so that the next Space is the host's.
    auto* field = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
    const auto pressedInField =
        field != nullptr && (field == event.eventComponent || field->isParentOf (event.eventComponent));

    if (! pressedInField && editor.isShowing())
        editor.grabKeyboardFocus();
}
} // namespace qor::qor_default
