/*
 * Checks the options menu in two ways: which index a released entry reports, and how entries and
 * background are laid out. Each menu is created with its list of screen entries, added to the root
 * and settled before its buttons are read, as the positions are compared after layout.
 */
#include "solitaire/view/lowernav/ActionMenu.h"
#include "ShippedScene.h"

#include "common/ui/QuorButton.h"

namespace quor::solitaire::test {
namespace {

using ActionMenuTest = ShippedScene;

TEST_F(ActionMenuTest, TheStoreAndSettingsComeFirstAndScreenEntriesReportTheirOwnPlace)
{
    // The list given to the menu, the position of the button to release, and the index the
    // listener should receive.
    struct Case {
        std::vector<std::string> custom;
        std::size_t released;
        int raised;
    };
    // The two built-in entries take positions 0 and 1 and report OWN_ENTRY. A screen entry reports
    // its position minus 2, so releasing button 3 of {"pass", "quit"} raises 1.
    const std::vector<Case> cases{
        {{}, 0, ActionMenu::OWN_ENTRY},
        {{}, 1, ActionMenu::OWN_ENTRY},
        {{"pass", "quit"}, 2, 0},
        {{"pass", "quit"}, 3, 1},
        {{"new_game"}, 2, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.released);
        auto menu = create<ActionMenu>(test.custom);
        root->addChild(menu);
        settle();
        ASSERT_EQ(menu->entryButtons().size(), 2 + test.custom.size());
        // Collected in a vector so that a release reported twice fails as well as a wrong index.
        std::vector<int> raised;
        menu->onCustomMenuSelect.add([&raised](int index) { raised.push_back(index); });
        menu->entryButtons()[test.released]->onRelease.dispatch();
        EXPECT_EQ(raised, std::vector<int>{test.raised});
        menu->removeFromParent(true);
        EXPECT_EQ(menu->onCustomMenuSelect.numListeners(), 0U) << "disposal drops every listener";
    }
}

TEST_F(ActionMenuTest, EntriesStackDownTheBackgroundWhichNeverShrinksBelowItsLeast)
{
    auto small = create<ActionMenu>();
    root->addChild(small);
    settle();
    const auto& entries = small->entryButtons();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0]->y(), small->PAD_TOP + small->SPACING);
    EXPECT_EQ(entries[1]->y(), entries[0]->y() + entries[0]->height() + small->SPACING);
    EXPECT_EQ(entries[0]->x(), small->PAD_LEFT);
    // HEIGHT_OFFSET is added back because the minimum applies to the background, whose height
    // differs from the display height by that amount.
    EXPECT_GE(small->getDisplayHeight() + small->HEIGHT_OFFSET, ActionMenu::MIN_HEIGHT);
    EXPECT_GE(small->width(), ActionMenu::MIN_WIDTH);

    auto table = create<ActionMenu>(std::vector<std::string>{"pass", "quit"});
    root->addChild(table);
    settle();
    const auto& last = table->entryButtons().back();
    // With four entries the background is sized by its content: the bottom edge of the last entry
    // plus PAD_BOTTOM, cut to a whole number.
    EXPECT_EQ(table->getDisplayHeight() + table->HEIGHT_OFFSET,
        static_cast<int>(last->y() + last->height() + table->PAD_BOTTOM));
    EXPECT_EQ(ActionMenu::iconFor("quit"), "ingame-icon_small_optionbar_exit");
    // A name without an icon gives an empty string.
    EXPECT_EQ(ActionMenu::iconFor("chat"), "");
}

} // namespace
} // namespace quor::solitaire::test
