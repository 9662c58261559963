/*
 * Checks the static registry that groups widgets under keys such as "Box:default", counts the
 * registrations of a key and announces changes once things have been quiet for a while. The
 * registry is shared by all tests, and the fixture clears it in TearDown, so the counts here start
 * from nothing.
 */
#include "common/tool/ToolLabelRegistry.h"

#include "common/ui/components/ComponentScene.h"

namespace quor::common {
namespace {

using Registry = testing::ComponentScene;

TEST_F(Registry, WidgetsOfOneKeyShareOneMemberAndLeaveWithTheLast)
{
    const auto one = create<testing::Box>();
    const auto two = create<testing::Box>();
    const auto record = std::make_shared<ComponentDef>("x");
    ToolLabelRegistry::registerWidget("default", one, record);
    ToolLabelRegistry::registerWidget("default", two, record);
    // The same widget under a second label makes a second member, so three registrations give two
    // members.
    ToolLabelRegistry::registerWidget("big", one, record);
    const std::string key = "Box:default";
    EXPECT_EQ(ToolLabelRegistry::count(key), 2);
    ASSERT_EQ(ToolLabelRegistry::list().size(), 2u);
    EXPECT_EQ(ToolLabelRegistry::list()[0]->id, key);
    // The member refers to its widget weakly, hence the lock, and names the first widget
    // registered rather than the latest.
    EXPECT_EQ(ToolLabelRegistry::list()[0]->component.lock(), one);
    EXPECT_EQ(ToolLabelRegistry::list()[0]->mydata, record);

    ToolLabelRegistry::unregisterWidget("default", *two, record);
    EXPECT_EQ(ToolLabelRegistry::list().size(), 2u);
    ToolLabelRegistry::unregisterWidget("default", *one, record);
    EXPECT_EQ(ToolLabelRegistry::count(key), 0);
    ASSERT_EQ(ToolLabelRegistry::list().size(), 1u);
    EXPECT_EQ(ToolLabelRegistry::list()[0]->id, "Box:big");
    // Repeating the removal must not take the count below zero.
    ToolLabelRegistry::unregisterWidget("default", *one, record);
    EXPECT_EQ(ToolLabelRegistry::count(key), 0) << "an unknown key is no error";
}

TEST_F(Registry, ListenersHearOfABatchOfChangesOnceAfterTheLast)
{
    int changes = 0;
    auto listening = ToolLabelRegistry::addEventListener(ToolLabelRegistry::CHANGE, [&] { ++changes; });
    const auto record = std::make_shared<ComponentDef>("x");
    const auto box = create<testing::Box>();
    ToolLabelRegistry::registerWidget("a", box, record);
    frame(150);
    ToolLabelRegistry::registerWidget("b", box, record);
    frame(150);
    EXPECT_EQ(changes, 0) << "the second change started the wait again";
    // By now 210 have passed since the second change, against 150 at the check before, so the wait
    // lies between the two.
    frame(60);
    EXPECT_EQ(changes, 1);
    ToolLabelRegistry::removeEventListener(ToolLabelRegistry::CHANGE, listening);
    ToolLabelRegistry::registerWidget("c", box, record);
    frame(300);
    EXPECT_EQ(changes, 1);
}

TEST_F(Registry, ThereIsOnlyOneRegistry)
{
    // Uses the registry first, so that the instance constructed below is the second one.
    ToolLabelRegistry::list();
    try {
        ToolLabelRegistry second;
        FAIL() << "a second registry was made";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "singleton error");
    }
}

TEST_F(Registry, AMemberDrawsItsWidgetIntoABitmap)
{
    const auto box = create<display::Quad>(8, 6, 0xFF0000);
    ToolLabelRegistryMember member;
    member.component = box;
    const auto bitmap = member.toBitmap();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 8);
    EXPECT_EQ(bitmap->height(), 6);
    // Clearing the weak reference puts the member in the state of one whose widget is gone; it
    // then yields no bitmap.
    member.component.reset();
    EXPECT_FALSE(member.toBitmap());
}

} // namespace
} // namespace quor::common
