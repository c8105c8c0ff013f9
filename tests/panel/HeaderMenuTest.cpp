/*
 * Checks the header's menu as data, without opening it: the single entry it offers, and which
 * result codes lead to an address.
 */
#include "support/HeaderTestSupport.h"

#include "panel/Header.h"
#include "panel/MakerSite.h"

namespace qor::test
{
TEST (HeaderMenu, HasOneItemThatVisitsTheMakersSite)
{
    const std::vector<MenuEntry> expected { { MenuEntry::item, 5, juce::String ("Visit ") + makerSite::name, false,
                                              true } };

    EXPECT_EQ (entriesOf (qor_default::createHeaderMenu()), expected);
}

TEST (HeaderMenu, OnlyItsItemOpensAnAddress)
{
    EXPECT_EQ (qor_default::headerMenuAddress (5).toString (false), makerSite::address);

    // 0 is what a JUCE menu returns when dismissed. The others are ids the menu doesn't use, among
    // them both neighbours of 5.
    for (const auto dismissedOrOther : { 0, -1, 1, 4, 6, 5000 })
        EXPECT_TRUE (qor_default::headerMenuAddress (dismissedOrOther).isEmpty()) << dismissedOrOther;
}
} // namespace qor::test
