#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qor::qor_default
{
/** Where an editor's keyboard focus goes, so that the host keeps the keys the editor has no
    use for. A press of the mouse anywhere in the editor gives no control the focus: it
    leaves the focus with the editor itself, where every key the editor does not take (it
    takes undo and redo) goes on to the host; only a press in the text field being typed
    into keeps it there. Tab and Shift-Tab alone give a control the focus, moving between
    the controls in order; the editor itself is no stop among them. */
class EditorFocus : private juce::MouseListener
{
public:
    explicit EditorFocus (juce::Component& editor);
    ~EditorFocus() override;

    /** Keeps a click on the component or anything inside it from taking the focus; for
        everything added to the editor. */
    static void keepClicksFromFocusing (juce::Component& component);

    /** The order Tab follows: the framework's, without the editor itself. */
    std::unique_ptr<juce::ComponentTraverser> createTraverser() const;

private:
    void mouseDown (const juce::MouseEvent& event) override;

    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE (EditorFocus)
};
} // namespace qor::qor_default
