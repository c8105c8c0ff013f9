/*
 * Keeps a native window and the editor inside it at one size, whichever of them changes first. The
 * editor's resizing arrives through the component listener, the window's through resized, and each
 * adjusts the other only while the sizes differ.
 */
#include "editor/lv2/EmbeddedEditor.h"

#include "ui/Palette.h"

namespace qor::lv2
{
EmbeddedEditor::EmbeddedEditor (juce::AudioProcessorEditor& e, void* parentWindow, SizeRequest request)
    : editor (e)
    , requestSize (std::move (request))
{
    setOpaque (true);
    addAndMakeVisible (editor);
    setSize (editor.getWidth(), editor.getHeight());
    addToDesktop (0, parentWindow);
    setVisible (true);
    editor.addComponentListener (this);

    if (requestSize)
        requestSize (getWidth(), getHeight());
}

EmbeddedEditor::~EmbeddedEditor()
{
    // The listener goes first, so that the teardown below cannot call back into followEditor. The
    // editor is only detached here, since this class holds a mere reference to it.
    editor.removeComponentListener (this);
    removeChildComponent (&editor);
    removeFromDesktop();
}

void EmbeddedEditor::setSizeFromHost (int width, int height)
{
    editor.setBoundsConstrained ({ 0, 0, width, height });
    followEditor();
}

void EmbeddedEditor::paint (juce::Graphics& g) { g.fillAll (palette().background); }

void EmbeddedEditor::resized()
{
    // The window's size changed from outside (the host resized the native window).
    if (getLocalBounds() != editor.getBounds())
        editor.setBoundsConstrained (getLocalBounds());
}

void EmbeddedEditor::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        followEditor();
}

void EmbeddedEditor::followEditor()
{
    editor.setTopLeftPosition (0, 0);

    // Ends the round trip: setSize below calls resized, which then finds equal bounds.
    if (getWidth() == editor.getWidth() && getHeight() == editor.getHeight())
        return;

    setSize (editor.getWidth(), editor.getHeight());

    if (requestSize)
        requestSize (getWidth(), getHeight());
}
} // namespace qor::lv2
