/*
 * Checks how the editor picks its window width on opening, scales its content and stores a new
 * width, around a design size of 1100 by 700. A stored width is taken up when an editor opens; a
 * resize is written back after a quiet period or on closing. The tests call timerCallback
 * directly, so they count ticks instead of waiting.
 */
#include "support/ShellTestSupport.h"

#include "editor/UserFiles.h"

#include <optional>

namespace qor::test
{
namespace
{
    struct WindowSizeCase
    {
        std::optional<std::string> fileContent; // none: no window-size file
        int width, height;
    };

    // GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
    // WindowSizeCase.
    void PrintTo (const WindowSizeCase& c, std::ostream* out)
    {
        *out << (c.fileContent ? "\"" + *c.fileContent + "\"" : std::string ("no file"));
    }

    class WindowSize
        : public EditorFixture
        , public testing::WithParamInterface<WindowSizeCase>
    {
    };

    /** A host resizing the editor to this width at the design aspect. */
    void resizeTo (NarveEditor& editor, int width)
    {
        editor.setSize (width, qor_default::ScaledEditor::heightForWidth (width));
    }
} // namespace

TEST_P (WindowSize, OpensAtTheStoredWidthWithinItsLimitsElseTheDesignWidth)
{
    if (const auto& content = GetParam().fileContent)
        writeFile (windowSizeFile(), *content);

    const auto editor = openEditor();

    EXPECT_EQ (editor->getWidth(), GetParam().width);
    EXPECT_EQ (editor->getHeight(), GetParam().height);
}

// Heights are width * 700 / 1100, rounded: 1200 gives 763.6, so 764. The limits 660 and 1760 are
// accepted, while 659 and 1761 fall back to the design width instead of being clamped. White space
// before a number and text after it are ignored.
INSTANTIATE_TEST_SUITE_P (Files, WindowSize,
                          testing::Values (WindowSizeCase { std::nullopt, 1100, 700 },
                                           WindowSizeCase { "1200", 1200, 764 }, WindowSizeCase { " 900\n", 900, 573 },
                                           WindowSizeCase { "1000", 1000, 636 }, WindowSizeCase { "660", 660, 420 },
                                           WindowSizeCase { "1760", 1760, 1120 }, WindowSizeCase { "659", 1100, 700 },
                                           WindowSizeCase { "1761", 1100, 700 }, WindowSizeCase { "2000", 1100, 700 },
                                           WindowSizeCase { "1200px", 1200, 764 }, WindowSizeCase { "wide", 1100, 700 },
                                           WindowSizeCase { "", 1100, 700 }));

TEST_F (EditorFixture, OpeningTickingAndClosingWithoutAResizeWritesNoWidth)
{
    writeBytes (windowSizeFile(), "1200");
    {
        const auto editor = openEditor();

        for (int tick = 0; tick < 60; ++tick)
            editor->timerCallback();
    }
    EXPECT_EQ (readBytes (windowSizeFile()), "1200");

    // Rewriting the same 1200 would go unnoticed above, so this half starts without a file, where
    // a write would leave one behind.
    windowSizeFile().deleteFile();
    openEditor().reset();
    EXPECT_FALSE (windowSizeFile().exists());
}

TEST_F (EditorFixture, ClosingRightAfterAResizeStillStoresTheWidth)
{
    auto editor = openEditor();
    resizeTo (*editor, 1320);
    // One tick is short of the thirty, so the width is still pending and closing has to store it.
    editor->timerCallback();
    editor.reset();

    EXPECT_EQ (readBytes (windowSizeFile()), "1320");
}

TEST_F (EditorFixture, TheWidthIsWrittenThirtyTicksAfterTheLastResize)
{
    const auto editor = openEditor();
    const auto tick = [&editor] (int count)
    {
        for (int i = 0; i < count; ++i)
            editor->timerCallback();
    };

    resizeTo (*editor, 1234);
    tick (29);
    EXPECT_FALSE (windowSizeFile().exists());
    tick (1);
    EXPECT_EQ (readBytes (windowSizeFile()), "1234");

    // A resize while one is pending starts the quiet period again.
    resizeTo (*editor, 1300);
    tick (20);
    resizeTo (*editor, 1400);
    tick (29);
    // By now 49 ticks have passed since the resize to 1300; a countdown that had not restarted
    // would have written already.
    EXPECT_EQ (readBytes (windowSizeFile()), "1234");
    tick (1);
    EXPECT_EQ (readBytes (windowSizeFile()), "1400");

    windowSizeFile().deleteFile();
    // One resize gives one write: with nothing pending, even twice the quiet period must not bring
    // the file back.
    tick (60);
    EXPECT_FALSE (windowSizeFile().exists());
}

TEST_F (EditorFixture, ContentIsLaidOutAtTheDesignSizeAndOnlyScaled)
{
    const auto editor = openEditor();
    auto& content = editor->getContent();
    EXPECT_TRUE (content.getTransform().isIdentity());

    resizeTo (*editor, 880);

    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 880, 560));
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 1100, 700));
    // 880 / 1100 = 0.8: the content keeps its own bounds, and the transform alone fits it to the
    // window.
    EXPECT_EQ (content.getTransform(), juce::AffineTransform::scale (0.8f));
    EXPECT_EQ (content.getBoundsInParent(), juce::Rectangle<int> (0, 0, 880, 560));
}

TEST_F (EditorFixture, WindowIsResizableAtTheDesignAspectBetweenItsLimits)
{
    const auto editor = openEditor();
    auto* constrainer = editor->getConstrainer();

    ASSERT_NE (constrainer, nullptr);
    EXPECT_TRUE (editor->isResizable());
    EXPECT_EQ (constrainer->getMinimumWidth(), 660);
    EXPECT_EQ (constrainer->getMinimumHeight(), 420);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1760);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1120);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1100.0 / 700.0);
}
} // namespace qor::test
