#pragma once

#include "panel/Header.h"
#include "processor/NarveProcessor.h"
#include "support/RenderSupport.h"
#include "support/ScopedTheme.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>
#include <vector>

namespace qor::test
{
/** A fresh processor whose preset bank the tests drive, with no Documents folder yet. */
class PresetFixture : public CleanDocuments
{
protected:
    NarveProcessor processor;
    PresetBank& bank = processor.getPresetBank();
};

/** The panel's header at the given width, 92 high. */
std::unique_ptr<qor_default::Header> makeHeader (int width);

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
