/*
 * Builds a header to test and turns popup menus into plain values. entriesOf flattens a menu into
 * MenuEntry records, which the equality operator compares and PrintTo spells out when a GoogleTest
 * comparison fails, so a test can hold a whole menu against an expected list.
 */
#include "HeaderTestSupport.h"

#include <cstdlib>

namespace qor::test
{
std::unique_ptr<qor_default::Header> makeHeader (int width)
{
    auto header =
        std::make_unique<qor_default::Header> ("QOR-NARVE", juce::CharPointer_UTF8 ("VOCAL COMPRESSOR \xc2\xb7 GATE"));
    header->setBounds (0, 0, width, 92);
    return header;
}

bool MenuEntry::operator== (const MenuEntry& other) const
{
    return kind == other.kind && id == other.id && text == other.text && ticked == other.ticked
        && enabled == other.enabled;
}

// GoogleTest finds this by its name and the argument's namespace. A ticked entry prints as: item 3
// "Soft" ticked.
void PrintTo (const MenuEntry& entry, std::ostream* out)
{
    // Indexed by MenuEntry::Kind, so the order must follow that enum.
    const char* kinds[] = { "item", "header", "separator" };
    *out << kinds[entry.kind] << " " << entry.id << " \"" << entry.text << "\"" << (entry.ticked ? " ticked" : "")
         << (entry.enabled ? "" : " disabled");
}

std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Separator is tested first, then section header; whatever is neither counts as an item.
        const auto kind = item.isSeparator ? MenuEntry::separator
            : item.isSectionHeader         ? MenuEntry::sectionHeader
                                           : MenuEntry::item;
        entries.push_back ({ kind, item.itemID, item.text, item.isTicked, item.isEnabled });
    }

    return entries;
}

bool canOpenWindows()
{
    const auto* display = std::getenv ("DISPLAY");
    // An empty DISPLAY counts as none. Only the variable is examined; no connection to the display
    // is tried.
    return display != nullptr && *display != 0;
}
} // namespace qor::test
