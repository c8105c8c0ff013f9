#pragma once

#include "panel/Header.h"
#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>
#include <vector>

namespace qor::test
{
/** The Documents folder of the temporary home that the whole test program runs in. */
juce::File documents();

/** A fresh processor whose preset bank the tests drive, with no Documents folder yet. */
class PresetFixture : public testing::Test
{
protected:
    void SetUp() override;

    NarveProcessor processor;
    PresetBank& bank = processor.getPresetBank();
};

/** Sets the theme and the product's accents for one test and restores the theme after. */
class ScopedTheme
{
public:
    explicit ScopedTheme (bool light);
    ~ScopedTheme();

private:
    bool previous;
};

/** The panel's header at the given width, 92 high. */
std::unique_ptr<qor_default::Header> makeHeader (int width);

/** The component with its children, painted 1:1 over a plain colour. */
juce::Image render (juce::Component& component, juce::Colour background);

/** The largest difference of one colour channel, alpha included. */
int channelDistance (juce::Colour a, juce::Colour b);

/** One line of a popup menu as the user sees it. */
struct MenuEntry
{
    enum Kind
    {
        item,
        sectionHeader,
        separator
    };

    Kind kind = item;
    int id = 0;
    juce::String text;
    bool ticked = false;
    bool enabled = true;

    bool operator== (const MenuEntry& other) const;
};

void PrintTo (const MenuEntry& entry, std::ostream* out);

/** The top-level lines of a menu, in order. */
std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu);

/** Whether windows can be opened: the dialog tests need an X display (for example Xvfb). */
bool canOpenWindows();
} // namespace qor::test

#define EXPECT_COLOUR_NEAR(actual, expected, tolerance)                                                                \
    EXPECT_LE (qor::test::channelDistance ((actual), (expected)), (tolerance))                                         \
        << "actual " << (actual).toDisplayString (true) << ", expected " << (expected).toDisplayString (true)
