/*
 * Drives a tab group built from a widget record with three buttons and checks which view shows,
 * which button is selected and what onTabChange reports. The fixture gives the group a parent
 * before a test adds tabs, because a view from outside that parent is put into it. Tabs are
 * changed through setSelectedTab() or by a button's onRelease, and both ways lead to the same
 * visible view and the same signal.
 */
#include "common/ui/widgets/TabGroup.h"

#include "ComponentScene.h"

namespace quor::common {
namespace {

struct Tabs : testing::ComponentScene {
    std::shared_ptr<display::Sprite> screen = create<display::Sprite>();
    std::shared_ptr<TabGroup> tabs;
    std::vector<std::shared_ptr<display::Sprite>> views;

    void SetUp() override
    {
        ComponentScene::SetUp();
        // The names tab1 to tab3 are those of the members asserted below, so the record has to be
        // in use before the group is created.
        useWidgets(record(std::string(TabGroup::QUALIFIED_NAME),
            widget("tab1", names::QuorButton, "tab") + widget("tab2", names::QuorButton, "tab", R"(x="100")")
                + widget("tab3", names::QuorButton, "tab", R"(x="200")")));
        tabs = create<TabGroup>();
        ASSERT_TRUE(tabs->tab1 && tabs->tab2 && tabs->tab3);
        screen->addChild(tabs);
        stage().addChild(screen);
        for (int made = 0; made < 3; ++made) {
            views.push_back(create<display::Sprite>());
        }
    }

    void addThree()
    {
        tabs->addTab("Friends", views[0]);
        tabs->addTab("World", views[1]);
        tabs->addTab("Me", views[2]);
    }
};

TEST_F(Tabs, TheButtonsShowOnlyAsTabsAreAdded)
{
    EXPECT_FALSE(tabs->tab1->visible());
    tabs->addTab("Friends", views[0]);
    EXPECT_TRUE(tabs->tab1->visible());
    EXPECT_FALSE(tabs->tab2->visible());
    EXPECT_EQ(tabs->tab1->label(), "Friends");
}

TEST_F(Tabs, AfterThreeTabsOnlyTheFirstViewShowsAndSelectingTheThirdShowsItAlone)
{
    std::vector<std::int32_t> changes;
    tabs->onTabChange.add([&](std::int32_t index) { changes.push_back(index); });
    addThree();
    EXPECT_TRUE(views[0]->visible());
    EXPECT_FALSE(views[1]->visible());
    EXPECT_FALSE(views[2]->visible());
    EXPECT_TRUE(tabs->tab1->isSelected());
    EXPECT_FALSE(tabs->tab3->isSelected());

    tabs->setSelectedTab(2);
    EXPECT_FALSE(views[0]->visible());
    EXPECT_FALSE(views[1]->visible());
    EXPECT_TRUE(views[2]->visible());
    EXPECT_TRUE(tabs->tab3->isSelected());
    EXPECT_FALSE(tabs->tab1->isSelected());
    // The listener was there before addThree(), so the single entry shows that adding tabs and
    // showing the first view send no change.
    EXPECT_EQ(changes, std::vector<std::int32_t>{2});
    EXPECT_EQ(views[2]->parent(), screen) << "put into the tab group's parent";
}

TEST_F(Tabs, AViewAlreadyInsideTheParentStaysWhereItIs)
{
    const auto holder = create<display::Sprite>();
    screen->addChild(holder);
    // The holder is inside the group's parent, so this view is already a descendant of it, though
    // not a direct child.
    holder->addChild(views[1]);
    addThree();
    tabs->setSelectedTab(1);
    EXPECT_EQ(views[1]->parent(), holder);
}

TEST_F(Tabs, ReleasingATabButtonSelectsItsTab)
{
    std::vector<std::int32_t> changes;
    tabs->onTabChange.add([&](std::int32_t index) { changes.push_back(index); });
    addThree();
    tabs->tab2->onRelease.dispatch();
    EXPECT_TRUE(views[1]->visible());
    EXPECT_EQ(changes, std::vector<std::int32_t>{1});
}

TEST_F(Tabs, AFourthTabIsRefusedAndAnUnknownIndexChangesNothing)
{
    addThree();
    const auto extra = create<display::Sprite>();
    tabs->addTab("More", extra);
    EXPECT_EQ(tabs->tabCount(), 3u);
    EXPECT_EQ(logged("Too many tabs, these tabs are stupid, and only allow for three max"), 1);

    // With three tabs the valid indexes are 0 to 2; these two lie just outside either end.
    tabs->setSelectedTab(3);
    tabs->setSelectedTab(-1);
    EXPECT_TRUE(views[0]->visible());
    EXPECT_FALSE(extra->parent());
}

} // namespace
} // namespace quor::common
