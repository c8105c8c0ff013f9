/*
 * Checks that cached layers and partial repaints leave the picture as it would be without them,
 * and that they save work. Pictures painted through the components are compared with ones drawn
 * directly or in full, while redraw counts tell whether a layer was rebuilt or reused. A recorder
 * in the place of a component's cached image captures the areas it asks to repaint. ScaledPanel
 * nests a component in a scaled panel and a window, which gives layers fractional device
 * positions. Order matters: a layer has to be painted once before its count means anything, and
 * each change is compared with the picture before it.
 */
#include "support/RenderSupport.h"
#include "support/RepaintCounter.h"
#include "support/ScopedTheme.h"
#include "support/ShellTestSupport.h"

#include "panel/Meter.h"
#include "panel/PanelBackdrop.h"
#include "panel/TransferFixedParts.h"
#include "ui/Palette.h"

#include <cmath>

namespace qor::test
{
namespace
{
    /** Collects the areas a component asks to repaint, without painting anything. */
    class RepaintRecorder : public juce::CachedComponentImage
    {
    public:
        // Keeps references to both, so the component and the list have to live until the recorder
        // is removed.
        RepaintRecorder (const juce::Component& componentRecorded, juce::RectangleList<int>& regionToFill)
            : component (componentRecorded)
            , region (regionToFill)
        {
        }

        // JUCE calls this in place of the component's own painting when a parent draws it, so a
        // component with a recorder stays blank unless paintEntireComponent is called on it
        // directly.
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override
        {
            // JUCE calls this when the whole component is affected, hence the local bounds.
            // Returning false ends the request here, and it doesn't travel on to the parent.
            region.add (component.getLocalBounds());
            return false;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            // Areas are in the component's own coordinates. The list merges overlaps, so asking
            // twice for one area doesn't count double.
            region.add (area);
            return false;
        }
        void releaseResources() override {}

    private:
        const juce::Component& component;
        juce::RectangleList<int>& region;
    };

    /** The smallest rectangle around every pixel that differs; the whole image when the
        sizes differ. */
    juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
    {
        // Pictures of different sizes can't be matched pixel by pixel; the non-empty result makes
        // a test that expects no difference fail.
        if (a.getBounds() != b.getBounds())
            return a.getBounds().getUnion (b.getBounds());

        // Starts empty, and getUnion with an empty rectangle returns the other one, so the origin
        // isn't drawn in. Pixels (5, 7) and (9, 3) give { 5, 3, 5, 5 }.
        juce::Rectangle<int> differing;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    differing = differing.getUnion ({ x, y, 1, 1 });

        return differing;
    }

    // Exact, with no tolerance; largestDistance serves the pictures that go through an extra
    // blend.
    bool samePixels (const juce::Image& a, const juce::Image& b) { return differingArea (a, b).isEmpty(); }

    /** The largest difference of any channel of any pixel; the images are the same size. */
    int largestDistance (const juce::Image& a, const juce::Image& b)
    {
        int largest = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                largest = juce::jmax (largest, channelDistance (a.getPixelAt (x, y), b.getPixelAt (x, y)));

        return largest;
    }

    // Rounds up so that a last partial pixel has room: 388 units at 0.77 are 298.76, so 299
    // pixels. The image starts transparent.
    juce::Image blankAtScale (const juce::Component& component, float scale)
    {
        const auto pixels = [scale] (int units)
        { return static_cast<int> (std::ceil (static_cast<float> (units) * scale)); };
        return { juce::Image::ARGB, pixels (component.getWidth()), pixels (component.getHeight()), true };
    }

    /** The panel's own painting (its backdrop, through the cached layer) at a scale. */
    juce::Image paintedPanel (NarveContent& panel, float scale)
    {
        auto image = blankAtScale (panel, scale);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        // Calling paint alone leaves the children out, which drawnBackdrop doesn't draw either.
        // The scale reaches the panel through the context's transform.
        panel.paint (g);
        return image;
    }

    /** The backdrop drawn directly, with no layer in between. */
    juce::Image drawnBackdrop (NarveContent& panel, float scale)
    {
        auto image = blankAtScale (panel, scale);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        paintPanelBackdrop (g, panel);
        return image;
    }

    /** A component inside a panel drawn at a scale, in a window as a host shows it, so that
        at most scales the component's origin falls between device pixels. */
    struct ScaledPanel
    {
        // The component is borrowed and has to outlive this object, whose destructor takes it out
        // of the panel again.
        ScaledPanel (juce::Component& placed, juce::Rectangle<int> bounds, float scale)
            : child (placed)
        {
            window.setSize (1100, 700);
            window.addAndMakeVisible (panel);
            panel.setBounds (0, 0, 1100, 700);
            panel.addAndMakeVisible (child);
            child.setBounds (bounds);
            setScale (scale);
        }

        ~ScaledPanel()
        {
            panel.removeChildComponent (&child);
            window.removeChildComponent (&panel);
        }

        void setScale (float newScale)
        {
            scale = newScale;
            // The transform sits on the panel, so the child's origin is scaled too: 357, 131 lands
            // at 214.2, 78.6 for a scale of 0.6, and on whole pixels at 1.0.
            panel.setTransform (juce::AffineTransform::scale (scale));
        }

        /** The panel's background under the component, as in the editor. */
        juce::Image backdropImage() const
        {
            // Window-sized at every scale, so pictures from before and after a scale change can be
            // compared. What reaches past 1100 × 700 is cut off: at 1.6 the display's right edge
            // would be at 745 × 1.6 = 1192.
            juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
            juce::Graphics (image).fillAll (palette().background);
            return image;
        }

        /** The component painted through the window over the panel's background, as a
            host's window paints it. */
        juce::Image painted()
        {
            auto image = backdropImage();
            juce::Graphics g (image);
            // Starting at the window applies the panel's transform and the child's clipping on the
            // way down.
            window.paintEntireComponent (g, true);
            return image;
        }

        juce::Component& child;
        juce::Component window, panel;
        float scale = 1.0f;
    };

    /** A transfer display placed as the panel places it. */
    struct ScaledDisplay
    {
        explicit ScaledDisplay (float scale)
            : scaled (display, { 357, 131, 388, 344 }, scale)
        {
        }

        void setScale (float newScale) { scaled.setScale (newScale); }
        juce::Image painted() { return scaled.painted(); }

        /** The same display's fixed parts drawn directly over the same background, with no
            layer in between. */
        juce::Image drawnDirectly (const EngineSettings& settings)
        {
            auto image = scaled.backdropImage();
            juce::Graphics g (image);
            // Moves first and scales after, as the panel's transform does to a child: x = 357
            // becomes 214.2 at 0.6. Scaling first would leave the origin at 357.
            g.addTransform (juce::AffineTransform::translation (display.getPosition().toFloat()).scaled (scaled.scale));
            // Painting through a parent clips a component to its bounds, so the direct drawing has
            // to be clipped as well.
            g.reduceClipRegion (display.getLocalBounds());
            paintTransferFixedParts (g, display, settings);
            return image;
        }

        // Has to stay declared before scaled, which uses it in its constructor and destructor:
        // members are built in this order and destroyed in reverse.
        NarveTransfer display;
        ScaledPanel scaled;
    };

    /** COMP mode and no signal: the display shows its fixed parts only. */
    EngineSettings quietCompSettings()
    {
        // The mode alone doesn't hide the dot; the caller also has to pass a detector level at or
        // below −60 dB, such as the −120 used below.
        EngineSettings settings;
        settings.mode = Mode::comp;
        settings.thresholdDb = -24.0f;
        return settings;
    }

    class PaintWhatChanged : public EditorFixture
    {
    protected:
        // processor comes from the base class, so it exists before content is built and until
        // after content is destroyed.
        NarveContent content { processor, [] {} };
    };
} // namespace

TEST_F (PaintWhatChanged, TheBackdropLayerShowsEachThemeChange)
{
    // Declared outside the block, so the dark picture can still be compared once its theme has
    // ended.
    juce::Image dark;

    {
        const ScopedTheme theme (false);
        dark = paintedPanel (content, 0.7f);
        EXPECT_EQ (differingArea (dark, drawnBackdrop (content, 0.7f)), juce::Rectangle<int>());
    }

    const ScopedTheme theme (true);
    // Read between the two themes' paintings: the scale stays at 0.7, so the one redraw expected
    // next is due to the theme.
    const auto redraws = content.getBackdrop().getRedrawCount();
    const auto light = paintedPanel (content, 0.7f);
    EXPECT_EQ (content.getBackdrop().getRedrawCount(), redraws + 1);
    // Without this check, a layer and a direct drawing that both ignored the theme would pass.
    EXPECT_FALSE (samePixels (light, dark));
    EXPECT_EQ (differingArea (light, drawnBackdrop (content, 0.7f)), juce::Rectangle<int>());
}

TEST_F (PaintWhatChanged, TheBackdropLayerShowsEachScaleChangeAndIsKeptOtherwise)
{
    const ScopedTheme theme (false);

    // No scale repeats, so the first painting at each needs a new layer and the second has to
    // reuse it.
    for (const auto scale : { 0.6f, 0.77f, 1.0f, 1.6f })
    {
        EXPECT_EQ (differingArea (paintedPanel (content, scale), drawnBackdrop (content, scale)),
                   juce::Rectangle<int>())
            << scale;

        // Read after the first painting at this scale, so the redraw which that one needs isn't
        // held against the second.
        const auto redraws = content.getBackdrop().getRedrawCount();
        EXPECT_EQ (differingArea (paintedPanel (content, scale), drawnBackdrop (content, scale)),
                   juce::Rectangle<int>())
            << scale;
        EXPECT_EQ (content.getBackdrop().getRedrawCount(), redraws) << "drawn again at " << scale;
    }
}

TEST_F (PaintWhatChanged, ASettingsChangeRepaintsTheWholeTransferDisplayAndALiveMoveOnlyAroundTheDot)
{
    auto& display = content.transfer;
    juce::RectangleList<int> repainted;
    // The display takes ownership of the recorder and deletes it when another cached image or null
    // is set.
    display.setCachedComponentImage (new RepaintRecorder (display, repainted));

    EngineSettings settings;
    settings.mode = Mode::compGate;
    display.setState (settings, -30.0f, 3.0f, 0.0f, true);
    // Drops what the first state asked for, so the next call is measured alone.
    repainted.clear();

    display.setState (settings, -20.0f, 3.0f, 0.0f, true);
    // The box around all requested areas. It has to span the dot's old and new place, about 53
    // pixels apart in x for 10 dB, and still stay under a tenth of the display: 13,347 of 133,472
    // pixels at 388 × 344.
    const auto liveArea = repainted.getBounds();
    EXPECT_FALSE (liveArea.isEmpty());
    EXPECT_LT (liveArea.getWidth() * liveArea.getHeight(), display.getWidth() * display.getHeight() / 10);

    repainted.clear();
    settings.thresholdDb -= 6.0f;
    display.setState (settings, -20.0f, 3.0f, 0.0f, true);
    // Also holds when several areas cover the display together.
    EXPECT_TRUE (repainted.containsRectangle (display.getLocalBounds()));

    // The display outlives the local list, so the recorder has to go before the list does.
    display.setCachedComponentImage (nullptr);
}

TEST_F (PaintWhatChanged, PaintingOnlyTheRepaintedAreasGivesTheSamePictureAsPaintingItAll)
{
    const ScopedTheme theme (false);
    NarveTransfer display;
    display.setBounds (0, 0, 388, 344);
    juce::Component window;
    window.setSize (388, 344);
    window.addAndMakeVisible (display);
    // An invisible component passes on no repaint requests, so without this the recorder would
    // collect nothing from the display.
    window.setVisible (true);

    juce::RectangleList<int> repainted;
    window.setCachedComponentImage (new RepaintRecorder (window, repainted));

    EngineSettings settings;
    settings.mode = Mode::compGate;
    display.setState (settings, -30.0f, 3.0f, 0.0f, true);

    juce::Image kept (juce::Image::ARGB, 388, 344, true);
    // Paints onto the picture kept so far, clipped to the recorded areas. The clip has to be set
    // before the fill, or the background would wipe what should be kept.
    const auto paintRepainted = [&]
    {
        juce::Graphics g (kept);
        g.reduceClipRegion (repainted);
        g.fillAll (palette().background);
        // Called on the window itself, this goes past the recorder's empty paint.
        window.paintEntireComponent (g, true);
        // Emptied after painting, so the next pass is clipped to what the next change asks for.
        repainted.clear();
    };
    // kept starts transparent, so the first pass has to cover the whole window.
    repainted.add (window.getLocalBounds());
    paintRepainted();

    // The dot moves along the curve and the gate closes.
    display.setState (settings, -12.0f, 5.0f, -8.0f, false);
    // The outputs are −30 − 3 = −33 and −12 − 5 − 8 = −25 dB, so the dot goes from about (194,
    // 180) to (290, 140). Too small an area at either end would leave a piece of the old dot or
    // cut off the new one.
    paintRepainted();

    juce::Image whole (juce::Image::ARGB, 388, 344, true);
    {
        juce::Graphics g (whole);
        g.fillAll (palette().background);
        window.paintEntireComponent (g, true);
    }

    EXPECT_EQ (differingArea (kept, whole), juce::Rectangle<int>());
    // The list is declared after window and so destroyed before it; the recorder has to be gone by
    // then.
    window.setCachedComponentImage (nullptr);
    window.removeChildComponent (&display);
}

TEST_F (PaintWhatChanged, TheTransferLayerLooksAsPaintingDirectlyAtEveryScaleAndTheme)
{
    const auto settings = quietCompSettings();

    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);

        for (const auto scale : { 0.6f, 0.77f, 1.0f, 1.6f })
        {
            // A new display for each theme and scale, so no layer is carried over from the last
            // round.
            ScaledDisplay scaled (scale);
            // The level of −120 dB keeps the dot out, since drawnDirectly draws the fixed parts
            // alone.
            scaled.display.setState (settings, -120.0f, 0.0f, 0.0f, true);
            // Only where the layer's translucent edges (anti-aliased text and frame outline)
            // are blended over the backdrop a second time can a channel round a few steps
            // apart; a layer a fraction of a pixel off moves whole edges by 100 and more.
            EXPECT_LE (largestDistance (scaled.painted(), scaled.drawnDirectly (settings)), 4)
                << scale << (light ? " light" : " dark");
        }
    }
}

TEST_F (PaintWhatChanged, TheTransferLayerShowsEachThemeScaleAndSettingsChangeAndNothingElse)
{
    auto settings = quietCompSettings();
    const ScopedTheme dark (false);
    ScaledDisplay scaled (0.6f);
    auto& display = scaled.display;
    display.setState (settings, -120.0f, 0.0f, 0.0f, true);
    // Draws the layer for the first time; otherwise that redraw would be counted against the dot's
    // move below.
    auto before = scaled.painted();

    // Every change shows; only those the fixed parts depend on draw the layer again.
    const auto expectShown = [&] (const char* change, bool redrawn)
    {
        // Read after the change is made and before painting, so the redraw has to happen during
        // the painting.
        const auto redraws = display.getFixedParts().getRedrawCount();
        const auto after = scaled.painted();
        EXPECT_EQ (display.getFixedParts().getRedrawCount(), redraws + (redrawn ? 1 : 0)) << change;
        EXPECT_FALSE (samePixels (after, before)) << change;
        // Each picture becomes the base for the next change, so a step shows just its own effect.
        before = after;
    };

    // From −120 to −30 dB the dot appears, drawn over a layer that is reused.
    display.setState (settings, -30.0f, 2.0f, 0.0f, true);
    expectShown ("the live dot moved", false);

    settings.thresholdDb = -12.0f;
    display.setState (settings, -30.0f, 2.0f, 0.0f, true);
    expectShown ("the threshold moved", true);

    settings.mode = Mode::compGate;
    display.setState (settings, -30.0f, 2.0f, 0.0f, true);
    expectShown ("the mode changed", true);

    scaled.setScale (1.6f);
    expectShown ("the scale changed", true);

    {
        const ScopedTheme light (true);
        // Has to paint inside this block, since the dark theme is back once light is destroyed.
        expectShown ("the theme changed", true);
    }
}

TEST_F (PaintWhatChanged, AMeterRedrawsItsLayersOnlyForThemeAndScaleChanges)
{
    const ScopedTheme dark (false);
    qor_default::Meter meter { qor_default::Meter::level, "IN" };
    ScaledPanel scaled (meter, { 37, 21, 68, 138 }, 1.0f);
    const auto paint = [&] { return scaled.painted(); };

    meter.setLevels (0.3f, 0.4f);
    // The first painting builds both layers, so the counts compared below start from layers that
    // exist.
    auto before = paint();
    const auto expectShown = [&] (const char* change, bool redrawn)
    {
        // Counted apart, so that either layer redrawn too often or not at all fails by itself.
        const auto dark = meter.getDarkLayer().getRedrawCount(), lit = meter.getLitLayer().getRedrawCount();
        const auto after = paint();
        EXPECT_EQ (meter.getDarkLayer().getRedrawCount(), dark + (redrawn ? 1 : 0)) << change;
        EXPECT_EQ (meter.getLitLayer().getRedrawCount(), lit + (redrawn ? 1 : 0)) << change;
        EXPECT_FALSE (samePixels (after, before)) << change;
        before = after;
    };

    // New levels have to change the picture while both layers are reused.
    meter.setLevels (0.5f, 0.7f);
    expectShown ("the level rose", false);
    meter.setLevels (0.8f, 0.9f);
    expectShown ("the level rose again", false);

    // The levels stay as they are from here on, so what changes comes from the scale and then from
    // the theme.
    scaled.setScale (0.6f);
    expectShown ("the scale changed", true);

    {
        const ScopedTheme light (true);
        expectShown ("the theme changed", true);
    }
}

TEST_F (PaintWhatChanged, ASteadyInputRepaintsNothing)
{
    constexpr double sampleRate = 48000.0;
    // Three blocks make 1584 samples, exactly 33 ms at 48 kHz.
    constexpr int blockSize = 528;
    processor.prepareToPlay (sampleRate, blockSize);
    // JUCE passes input and output in one buffer, so it needs as many channels as the larger side
    // has.
    juce::AudioBuffer<float> buffer (
        juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;
    // Counted in cycles and carried over blocks and ticks; starting again at 0 would put jumps in
    // the tone. A tick is 440 × 0.033 = 14.52 cycles, so ticks begin at different points of the
    // wave and the displays still have to hold still.
    double phase = 0.0;

    // A 440 Hz tone at -18 dBFS, a tick's worth of it (33 ms) before each tick.
    const auto playOneTick = [&]
    {
        for (int block = 0; block < 3; ++block)
        {
            // The processor's output comes back in this buffer, so the last block's result has to
            // go. Channels beyond those that get the tone stay silent.
            buffer.clear();

            // phase advances once per sample, outside the channel loop, so the channels carry the
            // same value. The level is 20 × log10 (0.126) = −18 dB.
            for (int i = 0; i < blockSize; ++i, phase += 440.0 / sampleRate)
                for (int c = 0; c < juce::jmin (processor.getMainBusNumInputChannels(), 2); ++c)
                    buffer.setSample (
                        c, i, 0.126f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * phase)));

            processor.processBlock (buffer, midi);
        }

        // Called by hand after the audio, so ticks follow the samples played and not the clock.
        content.updateDisplays();
    };

    // About 5 s of tone, for the levels and the gain to settle.
    for (int i = 0; i < 150; ++i)
        playOneTick();

    // Attached only now, so repaints from the settling don't count. The 60 ticks that follow are
    // about 2 s.
    RepaintCounter repaints (content);

    for (int i = 0; i < 60; ++i)
        playOneTick();

    EXPECT_EQ (repaints.count(), 0);
    processor.releaseResources();
}
} // namespace qor::test
