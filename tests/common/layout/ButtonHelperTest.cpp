/*
 * Checks how the helper prepares a button: it takes the one it is given or makes one in the
 * default style, then applies label, release handler and parent as far as they are supplied.
 */
#include "common/layout/ButtonHelper.h"
#include "common/assets/defs/ButtonDef.h"

#include "common/ui/components/ComponentScene.h"

namespace quor::common {
namespace {

using Buttons = testing::ComponentScene;

TEST_F(Buttons, AGivenButtonGetsTheLabelTheHandlerAndTheTopOfTheParent)
{
    const auto parent = create<display::Sprite>();
    parent->addChild(create<testing::Box>());
    const auto given = create<QuorButton>(std::make_shared<ButtonDef>());
    int released = 0;
    const auto button = ButtonHelper::createButton(
        parent.get(), "Play", [&] { ++released; }, given);
    EXPECT_EQ(button, given);
    EXPECT_EQ(button->label(), "Play");
    // The box already sits at index 0, so index 1 means the button was added last and is drawn
    // above it.
    EXPECT_EQ(parent->getChildAt(1), button);
    button->onRelease.dispatch();
    EXPECT_EQ(released, 1);
}

TEST_F(Buttons, AnEmptyOrAbsentLabelLeavesTheCaptionAsItWas)
{
    const auto given = create<QuorButton>(std::make_shared<ButtonDef>());
    given->setLabel("Keep");
    // A null parent and an empty handler are accepted too; the button then simply stays without a
    // parent.
    ButtonHelper::createButton(nullptr, "", {}, given);
    EXPECT_EQ(given->label(), "Keep");
    ButtonHelper::createButton(nullptr, std::nullopt, {}, given);
    EXPECT_EQ(given->label(), "Keep");
    EXPECT_FALSE(given->parent());
}

TEST_F(Buttons, WithoutAButtonANewOneInTheDefaultStyleIsMade)
{
    // The new button takes its style from the definition with the id "default", so the
    // configuration has to hold one.
    useConfig(R"(<buttons><def id="default" skinWidth="120" skinHeight="44"/></buttons>)");
    const auto button = ButtonHelper::createButton(nullptr, "Go");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->id(), "default");
    EXPECT_EQ(button->label(), "Go");
}

} // namespace
} // namespace quor::common
