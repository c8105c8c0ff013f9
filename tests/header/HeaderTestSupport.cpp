/*
 * Moves the test program's home into a temporary folder and supplies the header tests with
 * fixtures, rendering and menu reading. A global gtest environment sets the folder up before the
 * first test and deletes it after the last. The file-scope home is what documents() and
 * PresetFixture build on, so both need that environment's SetUp to have run.
 */
#include "HeaderTestSupport.h"

#include "editor/PlatformShell.h"
#include "ui/Palette.h"

#include <cstdlib>

namespace qor::test
{
namespace
{
    juce::File home;

    /** HOME and the XDG folders point at a fresh temporary folder before JUCE first looks
        them up, so presets and the theme file never reach the real user's Documents. */
    class TemporaryHome : public testing::Environment
    {
    public:
        void SetUp() override
        {
            home = juce::File::createTempFile ("-narve-header-home");
            ASSERT_TRUE (home.createDirectory());
            const auto path = home.getFullPathName();

            // The final 1 overwrites variables that are already set; otherwise an XDG path from
            // the user's session would win over the temporary one.
            for (const auto& [name, value] : {std::pair<const char*, juce::String>{"HOME", path},
                                              {"XDG_CONFIG_HOME", path + "/.config"},
                                              {"XDG_DATA_HOME", path + "/.local/share"},
                                              {"XDG_CACHE_HOME", path + "/.cache"},
                                              {"XDG_DOCUMENTS_DIR", path + "/Documents"}})
                ::setenv (name, value.toRawUTF8(), 1);

            // Tests what the platform code really resolves, and abort() ends the program before a
            // test can write presets elsewhere.
            if (! platform::documentsFolder().isAChildOf (home))
            {
                std::fputs ("Documents folder is not inside the temporary home\n", stderr);
                std::abort();
            }
        }

        void TearDown() override { home.deleteRecursively(); }
    };

    // Registration runs as a static initialiser, ahead of the tests. gtest owns the environment
    // and deletes it.
    [[maybe_unused]] auto* const temporaryHome = testing::AddGlobalTestEnvironment (new TemporaryHome);
} // namespace

juce::File documents() { return home.getChildFile ("Documents"); }

// gtest constructs the fixture, processor included, before SetUp, so the folder is removed after
// the processor exists.
void PresetFixture::SetUp() { documents().deleteRecursively(); }

ScopedTheme::ScopedTheme (bool light)
    : previous (lightTheme.load())
{
    lightTheme.store (light);
    accents() = {juce::Colour (0xff4fb8ff), juce::Colour (0xff2effc0)};
}

ScopedTheme::~ScopedTheme() { lightTheme.store (previous); }

std::unique_ptr<qor_default::Header> makeHeader (int width)
{
    auto header =
        std::make_unique<qor_default::Header> ("QOR-NARVE", juce::CharPointer_UTF8 ("VOCAL COMPRESSOR \xc2\xb7 GATE"));
    header->setBounds (0, 0, width, 92);
    return header;
}

juce::Image render (juce::Component& component, juce::Colour background)
{
    // A component without a size still gets a valid one-pixel image to draw on.
    juce::Image image (juce::Image::ARGB, juce::jmax (component.getWidth(), 1), juce::jmax (component.getHeight(), 1),
                       true);
    juce::Graphics g (image);
    g.fillAll (background);
    // Passing true ignores the component's own alpha level.
    component.paintEntireComponent (g, true);
    return image;
}

int channelDistance (juce::Colour a, juce::Colour b)
{
    // The channels promote to int, so differences may be negative before abs. For 0xff102030 and
    // 0xff142830 they are 4, 8, 0 and 0, giving 8.
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}

bool MenuEntry::operator== (const MenuEntry& other) const
{
    return kind == other.kind && id == other.id && text == other.text && ticked == other.ticked
        && enabled == other.enabled;
}

void PrintTo (const MenuEntry& entry, std::ostream* out)
{
    // Indexed by Kind, so the order must follow the enum.
    const char* kinds[] = {"item", "header", "separator"};
    *out << kinds[entry.kind] << " " << entry.id << " \"" << entry.text << "\"" << (entry.ticked ? " ticked" : "")
         << (entry.enabled ? "" : " disabled");
}

std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        const auto kind = item.isSeparator ? MenuEntry::separator
            : item.isSectionHeader         ? MenuEntry::sectionHeader
                                           : MenuEntry::item;
        entries.push_back ({kind, item.itemID, item.text, item.isTicked, item.isEnabled});
    }

    return entries;
}

bool canOpenWindows()
{
    // An empty DISPLAY counts as unset. No connection is tried.
    const auto* display = std::getenv ("DISPLAY");
    return display != nullptr && *display != 0;
}
} // namespace qor::test
