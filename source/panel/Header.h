#pragma once

#include "editor/PresetBox.h"
#include "ui/IconButton.h"
#include "ui/ThemeToggle.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor::qor_default
{
/** The band across the top of the panel: logo, wordmark and subtitle, the preset box with
    its previous and next buttons, the theme toggle and the menu button. It lays these out
    and paints the band; the owner installs what the children do. */
class Header : public juce::Component
{
public:
    Header (const juce::String& productName, const juce::String& subtitle);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Opens the header menu at the menu button; returns at once. */
    void showMenu();

    PresetBox presetBox;
    IconButton previousButton { IconKind::leftChevron };
    IconButton nextButton { IconKind::rightChevron };
    IconButton menuButton { IconKind::gear };
    ThemeToggle themeToggle;

private:
    int presetBoxWidth = 150;
    juce::String productName, subtitle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Header)
};

/** The result of the header menu's one item, which opens the maker's site. */
inline constexpr int visitMakerSiteItem = 5;

/** The header menu: "Visit " and the maker's site name. */
juce::PopupMenu createHeaderMenu();

/** The address a header menu result opens: the maker's site for its item, else none. */
juce::URL headerMenuAddress (int result);

/** Opens the address of a header menu result, if it has one, in the default browser. */
void handleHeaderMenuResult (int result);

/** The logo for a theme: decodes it and makes the light-theme recolouring into the shared
    slots on the first call, then only picks one of them. */
const juce::Image& headerLogo (bool light);

/** The wordmark's three runs on one baseline, centred on centreX. */
struct WordmarkRuns
{
    juce::String texts[3];
    float x[3] = {};
    float baseline = 0.0f;
};

/** "QO", "R-" and the part of productName after its first "-", laid out in font. */
WordmarkRuns layoutWordmark (const juce::String& productName, float centreX, const juce::Font& font);

/** The horizontal extent of a line of text laid out in font. */
float wordmarkTextWidth (const juce::String& text, const juce::Font& font);
} // namespace qor::qor_default
